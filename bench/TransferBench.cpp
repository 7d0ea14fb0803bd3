// How close a whole read and a whole write come to what the wire allows: each run is timed and
// divided by its floor, the bytes of every request and reply at 115200 baud (10 bits a byte)
// plus the unit's reply delay once per exchange (over HID also the waits the unit needs: the
// stale report drained before each request, the gap before a second report). A ratio of 1
// would be a link that never waits longer than it must. Two ways to the emulated unit: orvo-sim
// on a pseudo-terminal through the real serial code, and the in-process HID unit (64-byte
// reports) on the real clock; both paced to 115200 baud (orvo-sim --paced).
//
// A write as the program makes it, verified, with and without the backup before it (the whole
// unit read and saved first, on the same link): the ratio of the two is what the backup costs.
// A verified write with the backup before it, against the recording of its history entry after
// it (this desk's SQLite file; also the shared PostgreSQL store when ORVO_BENCH_POSTGRES or
// ORVO_TEST_POSTGRES names a server): the ratio is what the history costs a write.
// Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_transfer_bench
//   build/bench/orvo_transfer_bench

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "device/ConfigTransfer.h"
#include "device/DeviceLink.h"
#include "device/HidTransport.h"
#include "device/LinkResult.h"
#include "device/SystemPorts.h"
#include "history/HistoryPlaces.h"
#include "history/ProgrammingHistory.h"
#include "HistoryEntrySample.h"
#include "unit/UnitBackup.h"
#include "unit/UnitBeforeWrite.h"
#include "unit/WriteVerify.h"
#include "model/ConfigBuffer.h"
#include "sim/FactoryMemory.h"
#include "sim/InProcessPorts.h"
#include "sim/SimUnit.h"
#include "sim/UnitEngine.h"

using namespace orvo;

namespace {

constexpr int kReplyDelayMs = 2;
constexpr double kBytesPerMs = 115200.0 / 10 / 1000;

// The waits a HID unit needs besides the wire: the stale report drained before each request,
// and the gap before the second report of a request longer than one report.
double hidWaitsMs(const QByteArray& request) {
    constexpr int kOneReportPayload = HidTransport::kReportBytes - 4;
    return HidTransport::kStaleDrainMs + (request.size() > kOneReportPayload ? HidTransport::kSecondReportGapMs : 0);
}

// The floor of an exchange sequence: what a fresh unit with the same memory answers to the same
// requests, on the wire at full speed, plus the reply delay once per request (and over HID the
// waits of each request).
double floorMs(const QList<QByteArray>& requests, const QByteArray& memory, bool hid) {
    sim::UnitOptions options;
    sim::UnitEngine engine(options, memory);
    qint64 bytes = 0;
    double waits = 0;
    for (const QByteArray& request : requests) {
        bytes += request.size() + 4;
        for (const QByteArray& reply : engine.handle(request)) bytes += reply.size() + 4;
        waits += kReplyDelayMs + (hid ? hidWaitsMs(request) : 0);
    }
    return double(bytes) / kBytesPerMs + waits;
}

ConfigBuffer factoryImage() {
    ConfigBuffer buffer;
    buffer.reset();
    buffer.image().write(0, sim::factoryMemory());
    return buffer;
}

int transfer(bool write, DeviceLink& link) {
    TransferControl control;
    control.utcBiasMinutes = 0;
    if (write) return WriteAll(link, factoryImage(), true, control);
    ConfigBuffer buffer;
    return ReadAll(link, buffer, control);
}

// orvo-sim, paced, on a pseudo-terminal: its port, or empty when it did not start.
QString startPacedSim(QProcess& sim) {
    sim.start(QStringLiteral(ORVO_SIM_PATH), {QStringLiteral("--paced"), QStringLiteral("--latency-ms"), QString::number(kReplyDelayMs)});
    if (!sim.waitForReadyRead(5000)) return {};
    return QString::fromLatin1(sim.readLine()).trimmed().section(' ', 1);
}

// In-process HID unit on the machine's clock.
void hidTransfer(benchmark::State& state, bool write) {
    double ratio = 0;
    for (auto _ : state) {
        sim::UnitOptions options;
        options.latencyMs = kReplyDelayMs;
        options.paced = true;
        sim::SimUnit unit(options, sim::factoryMemory());
        sim::InProcessPorts ports(unit, sim::InProcessPorts::Attach::Hid);
        ReadAheadBuffer readAhead;
        DeviceLink link(ports, systemClock(), readAhead);
        QElapsedTimer timer;
        timer.start();
        if (transfer(write, link) != kLinkOk) state.SkipWithError("the transfer failed");
        ratio = double(timer.elapsed()) / floorMs(unit.engine().requests(), sim::factoryMemory(), true);
    }
    state.counters["ratio_to_floor"] = ratio;
}

// orvo-sim on a pseudo-terminal, through QSerialPort. The floor counts the requests the
// transfer made (the emulator's own request list is not reachable from here; a clean run
// makes the same requests as the in-process unit).
void serialTransfer(benchmark::State& state, bool write) {
    QProcess sim;
    const QString port = startPacedSim(sim);
    if (port.isEmpty()) {
        state.SkipWithError("orvo-sim did not start");
        return;
    }
    double ratio = 0;
    for (auto _ : state) {
        SystemPorts ports(port);
        ReadAheadBuffer readAhead;
        DeviceLink link(ports, systemClock(), readAhead);
        QElapsedTimer timer;
        timer.start();
        if (transfer(write, link) != kLinkOk) state.SkipWithError("the transfer failed");
        const qint64 elapsed = timer.elapsed();
        // The same walk on an in-process unit gives the requests of the floor.
        sim::SimUnit twin(sim::UnitOptions{}, sim::factoryMemory());
        sim::InProcessPorts twinPorts(twin, sim::InProcessPorts::Attach::Serial);
        DeviceLink twinLink(twinPorts);
        transfer(write, twinLink);
        ratio = double(elapsed) / floorMs(twin.engine().requests(), sim::factoryMemory(), false);
    }
    state.counters["ratio_to_floor"] = ratio;
    sim.terminate();
    sim.waitForFinished(3000);
}

// The write of the program on one held link: (the backup's read and file,) the blocks, the
// read-back. Milliseconds, or -1 when a step failed.
double verifiedWriteMs(DeviceLink& link, bool backup, const QString& backupRoot) {
    QElapsedTimer timer;
    timer.start();
    if (link.hold() != kLinkOk) return -1;
    TransferControl control;
    control.utcBiasMinutes = 0;
    bool ok = true;
    if (backup) {
        UnitReading reading;
        readUnitBeforeWrite(link, reading, control);
        QString error;
        BackupFailure failure = BackupFailure::None;
        ok = reading.complete() &&
             !saveBackup(QStringLiteral(ORVO_DATA_DIR "/Values.i"), reading.buffer, backupRoot,
                         link.handshakeSerial(), error, failure)
                  .isEmpty();
    }
    const ConfigBuffer image = factoryImage();
    ok = ok && WriteAll(link, image, true, control) == kLinkOk &&
         VerifyWrite(link, image, true, control).result == kLinkOk;
    link.release();
    return ok ? double(timer.elapsed()) : -1;
}

// orvo-sim on a pseudo-terminal, paced: a verified write with the backup before it, against
// the same write without.
void backupCostOverSerial(benchmark::State& state) {
    QProcess sim;
    const QString port = startPacedSim(sim);
    if (port.isEmpty()) {
        state.SkipWithError("orvo-sim did not start");
        return;
    }
    QTemporaryDir backups;
    double with = 0, without = 0;
    for (auto _ : state) {
        SystemPorts ports(port);
        ReadAheadBuffer readAhead;
        DeviceLink link(ports, systemClock(), readAhead);
        without = verifiedWriteMs(link, false, backups.path());
        with = verifiedWriteMs(link, true, backups.path());
        if (with < 0 || without < 0) state.SkipWithError("the write failed");
    }
    state.counters["write_ms"] = without;
    state.counters["write_with_backup_ms"] = with;
    state.counters["backup_cost_ratio"] = without > 0 ? with / without : 0;
    sim.terminate();
    sim.waitForFinished(3000);
}

// orvo-sim on a pseudo-terminal, paced: a verified write with its backup, then its history entry
// recorded, in each round; the ratio is (write + record) / write.
void historyCostOverSerial(benchmark::State& state, bool shared) {
    QString server = qEnvironmentVariable("ORVO_BENCH_POSTGRES");
    if (server.isEmpty()) server = qEnvironmentVariable("ORVO_TEST_POSTGRES");
    if (shared && server.isEmpty()) {
        state.SkipWithError("no PostgreSQL server: set ORVO_BENCH_POSTGRES=postgresql://...");
        return;
    }
    QProcess sim;
    const QString port = startPacedSim(sim);
    if (port.isEmpty()) {
        state.SkipWithError("orvo-sim did not start");
        return;
    }
    QTemporaryDir dir;
    HistoryPlaces places;
    places.localPath = dir.filePath(QStringLiteral("Verlauf.sqlite"));
    if (shared) {
        places.serverSetting = server;
        places.server.emplace();
        parseHistoryServer(server, *places.server, places.serverProblem);
    }
    ProgrammingHistory history(places);
    history.record(bench::sampleHistoryEntry(QStringLiteral("WARMUP")));  // the tables made once
    double write = 0, record = 0;
    int rounds = 0;
    for (auto _ : state) {
        SystemPorts ports(port);
        ReadAheadBuffer readAhead;
        DeviceLink link(ports, systemClock(), readAhead);
        const double written = verifiedWriteMs(link, true, dir.path());
        if (written < 0) state.SkipWithError("the write failed");
        QElapsedTimer timer;
        timer.start();
        const HistoryOutcome outcome = history.record(bench::sampleHistoryEntry(QStringLiteral("ORV%1").arg(rounds)));
        record += double(timer.nsecsElapsed()) / 1e6;
        write += written;
        ++rounds;
        if (!outcome.recorded || (shared && outcome.uploaded != 1)) state.SkipWithError("the entry was not recorded");
    }
    state.counters["write_with_backup_ms"] = write / rounds;
    state.counters["record_ms"] = record / rounds;
    state.counters["history_cost_ratio"] = write > 0 ? (write + record) / write : 0;
    sim.terminate();
    sim.waitForFinished(3000);
}

void historyCostLocal(benchmark::State& state) { historyCostOverSerial(state, false); }
void historyCostShared(benchmark::State& state) { historyCostOverSerial(state, true); }

void readOverSerial(benchmark::State& state) { serialTransfer(state, false); }
void writeOverSerial(benchmark::State& state) { serialTransfer(state, true); }
void readOverHid(benchmark::State& state) { hidTransfer(state, false); }
void writeOverHid(benchmark::State& state) { hidTransfer(state, true); }

}  // namespace

BENCHMARK(readOverSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(writeOverSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(readOverHid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(writeOverHid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(backupCostOverSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(historyCostLocal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(historyCostShared)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
