#pragma once
// orvo-sim serving a unit on a pseudo-terminal, for the real serial code, and what the
// command line's `orvo read -o` makes of a unit: the file a backup before a write must equal.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace orvo::testing {

class EmulatorProcess {
public:
    explicit EmulatorProcess(const QStringList& arguments) {
        process_.start(QStringLiteral(ORVO_SIM_PATH), arguments);
        if (!process_.waitForStarted(5000)) return;
        QElapsedTimer waited;
        waited.start();
        while (path_.isEmpty() && waited.elapsed() < 5000 && process_.waitForReadyRead(1000)) {
            buffered_ += process_.readAllStandardOutput();
            const qsizetype end = buffered_.indexOf('\n');
            if (buffered_.startsWith("PORT ") && end > 0) path_ = QString::fromUtf8(buffered_.mid(5, end - 5));
        }
    }
    ~EmulatorProcess() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    QString path() const { return path_; }
    QString events() {
        process_.waitForReadyRead(100);
        errors_ += process_.readAllStandardError();
        return QString::fromUtf8(errors_);
    }

private:
    QProcess process_;
    QByteArray buffered_;
    QByteArray errors_;
    QString path_;
};

// `orvo read -o` of the unit on `port`: the file's bytes, empty when the read failed.
inline QByteArray cliReadOut(const QString& port) {
    QTemporaryDir dir;
    const QString out = dir.filePath("read.Orvo");
    QProcess orvo;
    orvo.start(QStringLiteral(ORVO_CLI_PATH), {QStringLiteral("--port"), port, QStringLiteral("read"),
                                               QStringLiteral("-o"), out});
    if (!orvo.waitForFinished(60000) || orvo.exitCode() != 0) return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `orvo read -o` of a unit with this memory (the unit's own, radio times in UTC).
inline QByteArray cliReadOutOfMemory(const QByteArray& memory) {
    QTemporaryDir dir;
    const QString image = dir.filePath("memory.bin");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || file.write(memory) != memory.size()) return {};
    file.close();
    EmulatorProcess emulator({QStringLiteral("--raw"), image});
    return emulator.path().isEmpty() ? QByteArray() : cliReadOut(emulator.path());
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace orvo::testing
