#pragma once
// A progress bar on standard error for a batch of files: drawn only when standard error is a
// terminal and the batch has been running a moment, so short runs and logs stay clean. Lines
// printed meanwhile go through it, so they never land in the middle of the bar.

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace orvo::cli {

class BatchProgress {
public:
    BatchProgress(QTextStream& out, QTextStream& err, qsizetype total);
    ~BatchProgress();

    // Prints text (whole lines) to standard output or standard error, the bar cleared around it.
    void printOut(const QString& lines);
    void printErr(const QString& lines);
    // One more file done.
    void advance();

private:
    void clearBar();
    void drawBar();

    QTextStream& out_;
    QTextStream& err_;
    const qsizetype total_;
    qsizetype done_ = 0;
    const bool terminal_;
    bool shown_ = false;
    QElapsedTimer sinceStart_;
    qint64 lastDrawMs_ = -1;
};

}  // namespace orvo::cli
