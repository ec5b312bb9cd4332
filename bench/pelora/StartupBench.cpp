// Start-up of the program to its first painted main window with a large household file, against
// an opening of the same file by the data-file library alone (warm: the file's pages are in the
// page cache, the library's code is loaded).
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora
//
// The household file is generated once into the temporary folder and reused.
#include "bench/pelora/PeloraBenchFile.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modStart.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using pelorabench::householdFile;
using pelorabench::transactions;

void BM_OpenZelWarm(benchmark::State& state) {
    const QString path = householdFile();
    rt::test::ScriptedSeam seam;
    clsZel zel;
    zel.CloseZel(zel.OpenZel(path, zel::ZelAccessCode()));  // warm the page cache and the code
    for (auto _ : state) {
        dao::DatabasePtr db = zel.OpenZel(path, zel::ZelAccessCode());
        state.PauseTiming();
        zel.CloseZel(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenZelWarm)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the program's entry to the main window painted with view 0 of the opened file.
void BM_StartupToFirstPaint(benchmark::State& state) {
    const QString path = householdFile();
    rt::test::ScriptedSeam seam;
    QTemporaryDir data;
    modStart::setDataFolder(data.path());
    modStart::setQuitOnUnload(false);
    for (auto _ : state) {
        modStart::setCommandPath(path);
        modStart::Start();
        QApplication::processEvents();
        MainWindow()->repaint();
        state.PauseTiming();
        UnloadMainWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarin"));
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
