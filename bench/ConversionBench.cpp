// How long the headless editor takes to turn a complete configuration into controls and back,
// and to walk a record stream. Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_bench && build/bench/orvo_bench

#include <benchmark/benchmark.h>

#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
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

}  // namespace

BENCHMARK_MAIN();
