// How long the editor window takes to tell whether its configuration has unsaved changes: the
// title's changed mark asks this at most once per short interval while the user types. Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_window_bench
//   QT_QPA_PLATFORM=offscreen build/bench/orvo_window_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "model/ConfigFile.h"
#include "support/ScriptedPrompts.h"

namespace {

void unsavedChangesOfTheDefaultConfiguration(benchmark::State& state) {
    QTemporaryDir appDir;
    QFile::copy(ORVO_DATA_DIR "/Values.i", appDir.filePath("Values.ini"));
    orvo::ScriptedPrompts prompts;
    orvo::TfrmMain window(appDir.path(), &prompts);
    orvo::readConfigFile(ORVO_DATA_DIR "/Default.b", window.buffer());
    window.editor().apply(window.buffer());
    window.editor().collect(window.buffer());
    window.buffer().image().snapshot();
    for (auto _ : state) benchmark::DoNotOptimize(window.hasUnsavedChanges());
}
BENCHMARK(unsavedChangesOfTheDefaultConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
