#pragma once
// The pseudo-terminal an emulated unit is served on (POSIX). The unit's side is the master;
// programs open the slave by its path as they would a serial converter.

#include <QByteArray>
#include <QString>

namespace orvo::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair in raw mode; false with `error` set.
    bool open(QString& error);
    QString slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // What the program has sent so far (never blocks).
    QByteArray readAvailable();
    bool writeAll(const QByteArray& bytes);

private:
    int master_ = -1;
    // Held open so the terminal keeps its raw settings and never hangs up between programs.
    int slave_ = -1;
    QString slavePath_;
};

}  // namespace orvo::sim
