// Start-up of the program to its first painted main window with a large household file, against
// an opening of the same file by the data-file library alone (warm: the file's pages are in the
// page cache, the library's code is loaded).
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora
//
// The household file is generated once into the temporary folder and reused.
//
// The NewProcess benchmarks start a new process as a user starts the program: the benchmark runs
// itself again with --child=<what> <file>, and the time runs from the spawn to the child's line
// saying it is done (loading of the program's libraries, its first OpenZel, the window's load and
// first paint all included; the process's own exit is not). The child also reports how long its
// first and its second OpenZel of the file took, in processor time.
#include "bench/zel/HouseholdGenerator.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modStart.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"

#include "platform/runtime/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <ctime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

long transactions() {
    const QByteArray v = qgetenv("LUMARIN_BENCH_TRANSACTIONS");
    return v.isEmpty() ? 100000 : v.toLong();
}

QString householdFile() {
    const QString path = QDir::tempPath() + QStringLiteral("/lumarin-bench-startup-%1.zel").arg(transactions());
    if (!QFileInfo::exists(path))
        zelbench::generateHousehold(path, transactions());
    return path;
}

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

double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The child's side: does what it is told on the file, says "done" and ends at once.
int runChild(const QString& what, const QString& path) {
    rt::test::ScriptedSeam seam;
    if (what == QLatin1String("openzel")) {
        clsZel zel;
        double t0 = processorMs();
        dao::DatabasePtr db = zel.OpenZel(path, zel::ZelAccessCode());
        const double first = processorMs() - t0;
        std::printf("done\n");
        std::fflush(stdout);
        zel.CloseZel(db);
        t0 = processorMs();
        db = zel.OpenZel(path, zel::ZelAccessCode());
        const double second = processorMs() - t0;
        zel.CloseZel(db);
        std::printf("first %.1f second %.1f\n", first, second);
        std::fflush(stdout);
    } else {
        QTemporaryDir data;
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(path);
        modStart::Start();
        QApplication::processEvents();
        if (!MainWindow())
            return 1;
        MainWindow()->repaint();
        std::printf("done\n");
        std::fflush(stdout);
    }
    std::_Exit(0);
}

// Spawns the child and times it up to its "done"; the child's other lines become counters.
void timeChild(benchmark::State& state, const char* what) {
    const QString path = householdFile();
    double firstOpen = 0, secondOpen = 0;
    for (auto _ : state) {
        QProcess child;
        // A runtime folder of its own: the benchmark process itself holds the one-copy lock.
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child=") + QLatin1String(what), path});
        QByteArray out;
        while (!out.contains("done\n") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        child.waitForFinished(60000);
        out += child.readAllStandardOutput();
        if (!out.contains("done\n")) {
            state.SkipWithError("the child did not finish");
            break;
        }
        const int at = out.indexOf("first ");
        if (at >= 0) {
            const QList<QByteArray> parts = out.mid(at).trimmed().split(' ');
            if (parts.size() >= 4) {
                firstOpen = parts[1].toDouble();
                secondOpen = parts[3].toDouble();
            }
        }
    }
    if (firstOpen > 0) {
        state.counters["first_open_cpu_ms"] = firstOpen;
        state.counters["second_open_cpu_ms"] = secondOpen;
    }
}

void BM_NewProcessOpenZel(benchmark::State& state) { timeChild(state, "openzel"); }
BENCHMARK(BM_NewProcessOpenZel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_NewProcessStartupToFirstPaint(benchmark::State& state) { timeChild(state, "startup"); }
BENCHMARK(BM_NewProcessStartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]).startsWith("--child=")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        rt::Application app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Lumarin"));
        QStandardPaths::setTestModeEnabled(true);
        return runChild(QString::fromLocal8Bit(argv[1] + 8), QString::fromLocal8Bit(argv[2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarin"));
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
