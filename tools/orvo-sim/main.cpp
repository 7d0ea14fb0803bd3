// orvo-sim: an emulated ORVO unit on a pseudo-terminal, for trying and testing the programmer
// without a unit.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <ctime>

#include "PseudoTerminal.h"
#include "SimCommandLine.h"
#include "StopSignal.h"
#include "codec/ZoneShift.h"
#include "sim/FactoryMemory.h"
#include "sim/SimSerialEndpoint.h"
#include "sim/SimUnit.h"
#include "sim/UnitMemoryFile.h"

using namespace orvo::sim;

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitInputMissing = 66;
constexpr int kExitOutputFailed = 73;
constexpr int kExitFailed = 1;
constexpr int kIdlePollMs = 1000;

void printError(const QString& text) { std::fprintf(stderr, "orvo-sim: %s\n", qPrintable(text)); }

// Milliseconds since `clock` started, to the nanosecond.
double elapsedMs(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// How long to wait for a request: until the next reply is due (to the microsecond), at most
// the idle poll.
timespec waitUntilDue(std::optional<double> dueMs, double nowMs) {
    const double waitMs = dueMs ? std::clamp(*dueMs - nowMs, 0.0, double(kIdlePollMs)) : double(kIdlePollMs);
    const auto nanoseconds = qint64(waitMs * 1e6);
    return timespec{time_t(nanoseconds / 1000000000), long(nanoseconds % 1000000000)};
}

// Serves the unit until a stop signal: requests from the terminal in, replies out when due.
void serve(PseudoTerminal& terminal, SimSerialEndpoint& endpoint, int stopFd) {
    QElapsedTimer clock;
    clock.start();
    qsizetype eventsShown = 0;
    while (!stopRequested()) {
        const timespec timeout = waitUntilDue(endpoint.nextDueMs(), elapsedMs(clock));
        pollfd fds[2] = {{terminal.masterFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
        ::ppoll(fds, stopFd >= 0 ? 2 : 1, &timeout, nullptr);
        if (fds[0].revents & POLLIN) endpoint.receiveBytes(terminal.readAvailable(), elapsedMs(clock));
        const QByteArray replies = endpoint.takeBytes(elapsedMs(clock));
        if (!replies.isEmpty() && !terminal.writeAll(replies)) printError("a reply could not be written");
        const QStringList& events = endpoint.unit().engine().events();
        for (; eventsShown < events.size(); ++eventsShown) printError(events[eventsShown]);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SimSettings settings;
    QString error;
    bool help = false;
    if (!parseSimArguments(app.arguments(), settings, error, help)) {
        printError(error + "; see orvo-sim --help");
        return kExitUsage;
    }
    if (help) {
        std::fputs(qPrintable(simUsage()), stdout);
        return 0;
    }

    QByteArray memory = factoryMemory();
    const bool loaded = settings.rawImage.isEmpty() ? true : loadRawMemory(settings.rawImage, memory, error);
    if (!loaded || (!settings.configuration.isEmpty() &&
                    !loadConfigurationMemory(settings.configuration, orvo::codec::UtcOffsetMinutes(), memory, error))) {
        printError(error);
        return kExitInputMissing;
    }

    PseudoTerminal terminal;
    if (!terminal.open(error)) {
        printError(error);
        return kExitFailed;
    }
    const int stopFd = installStopSignal();
    SimUnit unit(settings.unit, memory);
    SimSerialEndpoint endpoint(unit);
    std::printf("PORT %s\n", qPrintable(terminal.slavePath()));
    std::fflush(stdout);

    serve(terminal, endpoint, stopFd);

    if (!settings.saveImage.isEmpty() && !saveMemory(settings.saveImage, unit.engine().memory(), error)) {
        printError(error);
        return kExitOutputFailed;
    }
    return 0;
}
