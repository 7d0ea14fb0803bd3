/*
 * Keeps a progress bar on standard error that is erased before each printed block and drawn again
 * after it, so output and bar never mix. advance counts a file and redraws at most every
 * kRedrawMs; the destructor erases the bar, leaving the terminal at the start of a line.
 */
#include "BatchProgress.h"

#include <cstdio>
#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace orvo::cli {
namespace {

constexpr qint64 kQuietStartMs = 500;  // a batch done sooner never shows a bar
constexpr qint64 kRedrawMs = 100;
constexpr int kBarWidth = 30;

}  // namespace

BatchProgress::BatchProgress(QTextStream& out, QTextStream& err, qsizetype total)
    : out_(out), err_(err), total_(total), terminal_(isatty(STDERR_FILENO) == 1) {
    sinceStart_.start();
}

BatchProgress::~BatchProgress() { clearBar(); }

void BatchProgress::printOut(const QString& lines) {
    clearBar();
    out_ << lines;
    out_.flush();
    drawBar();
}

void BatchProgress::printErr(const QString& lines) {
    clearBar();
    err_ << lines;
    err_.flush();
    drawBar();
}

void BatchProgress::advance() {
    ++done_;
    const qint64 now = sinceStart_.elapsed();
    // The first draw is never throttled, because shown_ is still false.
    if (shown_ && now - lastDrawMs_ < kRedrawMs) return;
    drawBar();
}

void BatchProgress::clearBar() {
    if (!shown_) return;
    // A carriage return and the erase-to-end-of-line sequence wipe the bar in place.
    err_ << "\r\033[K";
    err_.flush();
    shown_ = false;
}

void BatchProgress::drawBar() {
    const qint64 now = sinceStart_.elapsed();
    // A total of zero returns here, before the division below.
    if (!terminal_ || done_ >= total_ || now < kQuietStartMs) return;
    // For example, 7 of 20 files fills 7 * 30 / 20 = 10 of the 30 cells.
    const int filled = int(done_ * kBarWidth / total_);
    err_ << "\r[" << QString(filled, u'#') << QString(kBarWidth - filled, u' ') << "] " << done_ << "/" << total_
         << " files";
    err_.flush();
    shown_ = true;
    lastDrawMs_ = now;
}

}  // namespace orvo::cli
