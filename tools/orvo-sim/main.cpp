// orvo-sim: an emulated ORVO unit on a pseudo-terminal, for trying and testing the programmer
// without a unit.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <poll.h>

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

// Serves the unit until a stop signal: requests from the terminal in, replies out when due.
void serve(PseudoTerminal& terminal, SimSerialEndpoint& endpoint, int stopFd) {
    QElapsedTimer clock;
    clock.start();
    qsizetype eventsShown = 0;
    while (!stopRequested()) {
        const std::optional<qint64> due = endpoint.nextDueMs();
        const int timeout = due ? int(std::clamp<qint64>(*due - clock.elapsed(), 0, kIdlePollMs)) : kIdlePollMs;
        pollfd fds[2] = {{terminal.masterFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
        ::poll(fds, stopFd >= 0 ? 2 : 1, timeout);
        if (fds[0].revents & POLLIN) endpoint.receiveBytes(terminal.readAvailable(), clock.elapsed());
        const QByteArray replies = endpoint.takeBytes(clock.elapsed());
        if (!replies.isEmpty() && !terminal.writeAll(replies)) printError("a reply could not be written");
        const QStringList& events = endpoint.unit().engine().events();
        for (; eventsShown < events.size(); ++eventsShown) printError(events[eventsShown]);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The build makes the manual page with it (not for users, so not in --help).
    if (app.arguments().size() == 3 && app.arguments()[1] == QLatin1String("--man-page")) {
        QString page;
        QString error;
        if (!simManPage(app.arguments()[2], page, error)) {
            printError(error);
            return kExitInputMissing;
        }
        std::fputs(page.toUtf8().constData(), stdout);
        return 0;
    }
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
