#pragma once
// SIGINT and SIGTERM as a file descriptor that becomes readable, so the serve loop can wait
// for the program and for the end in one poll (POSIX).

namespace orvo::sim {

// Installs the handlers; the descriptor to poll, or -1.
int installStopSignal();
bool stopRequested();

}  // namespace orvo::sim
