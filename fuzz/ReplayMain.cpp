// Runs a fuzz target's entry point once on every file of the folders or files it is given, so
// the test run replays each corpus (and every finding kept in it) without libFuzzer.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>

#include "FuzzTarget.h"

namespace {

bool replayFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int replayed = 0;
    bool readable = true;
    for (const QString& arg : app.arguments().mid(1)) {
        if (!QFileInfo(arg).isDir()) {
            readable = replayFile(arg) && readable;
            ++replayed;
            continue;
        }
        QDirIterator files(arg, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            readable = replayFile(files.next()) && readable;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // A corpus that is missing or empty would make this test pass without replaying anything.
    return readable && replayed > 0 ? 0 : 1;
}
