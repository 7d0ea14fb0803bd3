// How long the headless editor takes to turn a complete configuration into controls and back,
// and to walk a record stream. Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_bench && build/bench/orvo_bench

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/UnitTable.h"
#include "settings/AtomicFile.h"
#include "support/ScriptedPrompts.h"

namespace {

struct Editor {
    orvo::HeadlessForm form;
    orvo::ScriptedPrompts prompts;
    orvo::ConfigurationEditor editor{form, prompts};
    orvo::ConfigBuffer buffer;

    Editor() {
        editor.fillLists(ORVO_DATA_DIR "/Values.i");
        orvo::readConfigFile(ORVO_DATA_DIR "/Default.b", buffer);
    }
};

// Filling the editor's 55 choice lists from the value lists file (done before every apply of
// the command line's check, convert and image).
void fillValueLists(benchmark::State& state) {
    Editor e;
    for (auto _ : state) e.editor.fillLists(ORVO_DATA_DIR "/Values.i");
}
BENCHMARK(fillValueLists);

void applyDefaultConfiguration(benchmark::State& state) {
    Editor e;
    for (auto _ : state) benchmark::DoNotOptimize(e.editor.apply(e.buffer));
}
BENCHMARK(applyDefaultConfiguration);

void collectDefaultConfiguration(benchmark::State& state) {
    Editor e;
    e.editor.apply(e.buffer);
    for (auto _ : state) benchmark::DoNotOptimize(e.editor.collect(e.buffer));
}
BENCHMARK(collectDefaultConfiguration);

void walkRecordStream(benchmark::State& state) {
    Editor e;
    QByteArray record;
    for (auto _ : state) {
        e.buffer.rewind();
        int records = 0;
        while (e.buffer.nextRecord(record) > 0) ++records;
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(walkRecordStream);

// Loading a table of per-unit values of N rows, with and without a serial number column: the
// time per row stays flat as N grows (the complexity Google Benchmark prints is O(N)).
void loadUnitTable(benchmark::State& state, bool bySerial) {
    QTemporaryDir dir;
    const QString path = dir.filePath("units.csv");
    QByteArray text = bySerial ? "Seriennummer;Parameter: Identifikation;Ruftypen: Telefonnummer A\n"
                               : "Parameter: Identifikation;Ruftypen: Telefonnummer A\n";
    for (int64_t row = 0; row < state.range(0); ++row) {
        if (bySerial) text += "ORV" + QByteArray::number(row) + ';';
        text += "Haus " + QByteArray::number(row) + ";0441" + QByteArray::number(1000000 + row) + '\n';
    }
    orvo::writeWholeFile(path, text);
    for (auto _ : state) {
        orvo::UnitTable table;
        QString error;
        benchmark::DoNotOptimize(table.load(path, error));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK_CAPTURE(loadUnitTable, byOrder, false)
    ->RangeMultiplier(4)->Range(25000, 400000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(loadUnitTable, bySerial, true)
    ->RangeMultiplier(4)->Range(25000, 400000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
