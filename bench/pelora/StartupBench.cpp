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
// first and its second OpenZel of the file cost: processor time, its system part, minor page
// faults and, where the kernel lets a process count them, millions of user-space instructions.
#include "bench/pelora/PeloraBenchFile.h"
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
#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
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

double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What one opening cost the process: processor time (and its part in the kernel), the pages it
// touched for the first time (minor faults), and the instructions it ran in user space when the
// kernel lets a process count them (they do not depend on the machine's load, the times do).
struct Cost {
    double processor = 0, system = 0, faults = 0, instructions = 0;
};

class CostMeter {
public:
    CostMeter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~CostMeter() {
        if (fd_ >= 0)
            close(fd_);
    }
    Cost now() const {
        Cost c;
        c.processor = processorMs();
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        c.system = u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3;
        c.faults = double(u.ru_minflt);
        long long count = 0;
        if (fd_ >= 0 && read(fd_, &count, sizeof count) == sizeof count)
            c.instructions = double(count);
        return c;
    }
    Cost since(const Cost& start) const {
        const Cost c = now();
        return {c.processor - start.processor, c.system - start.system, c.faults - start.faults,
                c.instructions - start.instructions};
    }

private:
    int fd_ = -1;
};

// The child's side: does what it is told on the file, says "done" and ends at once.
int runChild(const QString& what, const QString& path) {
    rt::test::ScriptedSeam seam;
    if (what == QLatin1String("openzel")) {
        clsZel zel;
        const CostMeter meter;
        Cost start = meter.now();
        dao::DatabasePtr db = zel.OpenZel(path, zel::ZelAccessCode());
        const Cost first = meter.since(start);
        std::printf("done\n");
        std::fflush(stdout);
        zel.CloseZel(db);
        start = meter.now();
        db = zel.OpenZel(path, zel::ZelAccessCode());
        const Cost second = meter.since(start);
        zel.CloseZel(db);
        // Each figure as "name first second".
        std::printf("costs open_cpu_ms %.1f %.1f open_sys_ms %.1f %.1f open_faults %.0f %.0f", first.processor,
                    second.processor, first.system, second.system, first.faults, second.faults);
        if (first.instructions > 0)
            std::printf(" open_minstr %.0f %.0f", first.instructions / 1e6, second.instructions / 1e6);
        std::printf("\n");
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
    QList<QByteArray> figures;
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
        const int at = out.indexOf("costs ");
        if (at >= 0)
            figures = out.mid(at + 6).trimmed().split(' ');
    }
    // The last run's figures, each as the first and the second opening's counter.
    for (qsizetype i = 0; i + 2 < figures.size(); i += 3) {
        const std::string name = figures[i].toStdString();
        state.counters["first_" + name] = figures[i + 1].toDouble();
        state.counters["second_" + name] = figures[i + 2].toDouble();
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
