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
//
// A starting child reports where its time went, step by step (wall and processor time of each,
// medians over the runs, printed after the benchmark's line): from the spawn to its main (the
// libraries loaded and their static objects made), the application object (Qt, the platform
// plugin, fonts), the steps of the program's start-up (splash, globals, the window made and
// loaded, shown and painted without a file, the file opened, set up with view 0 filled) and the
// last paint. The "bare" start leaves the first view's contents out (its totals and its chart),
// so that the shell's own cost can be told apart from that view's.
#include "bench/pelora/PeloraBenchFile.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modStart.h"
#include "pelora/ViewInstaller.h"
#include "platform/db/ConnectionMemory.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"

#include "platform/runtime/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>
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

// The machine's monotonic clock in milliseconds: the same clock in the benchmark and its children.
double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The child's steps as they end: name, monotonic time and the process's processor time so far.
struct Mark {
    std::string name;
    double at = 0, processor = 0, faults = 0;
};
std::vector<Mark>& marks() {
    static std::vector<Mark> list;
    return list;
}
double minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_minflt);
}
void mark(const char* name) { marks().push_back({name, monotonicMs(), processorMs(), minorFaults()}); }

// A bare start: the first view is shown without its contents.
bool gBareFirstView = false;
const ViewInstaller bareFirstView([](frmMain& f) {
    if (gBareFirstView)
        f.viewHooks[wndFinanceOfTheDay].show = nullptr;
});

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
        gBareFirstView = what == QLatin1String("startup-bare");
        QTemporaryDir data;
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(path);
        modStart::setStepObserver([](const char* step) { mark(step); });
        modStart::Start();
        QApplication::processEvents();
        if (!MainWindow())
            return 1;
        MainWindow()->repaint();
        mark("painted");
        std::printf("done\n");
        std::fflush(stdout);
        // Each step as "name end_ms processor_ms minor_faults", the names without blanks.
        std::printf("marks");
        for (Mark m : marks()) {
            std::replace(m.name.begin(), m.name.end(), ' ', '_');
            std::printf(" %s %.3f %.3f %.0f", m.name.c_str(), m.at, m.processor, m.faults);
        }
        std::printf("\n");
        std::fflush(stdout);
        // Closed as the program closes it, so that the next child finds a file closed properly
        // (a file left open is checked and its balances recomputed at the next opening).
        CloseDataFile();
    }
    std::_Exit(0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The steps of the starting children: each step's wall and processor time and its minor page
// faults, one value per run.
struct StepTimes {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> wall, processor, faults;

    // One child's marks, measured from the spawn; the first step ends at the child's main.
    void add(double spawned, const QList<QByteArray>& fields) {
        double lastAt = spawned, lastProcessor = 0, lastFaults = 0;
        for (qsizetype i = 0; i + 3 < fields.size(); i += 4) {
            const std::string name = fields[i].toStdString();
            const double at = fields[i + 1].toDouble(), processor = fields[i + 2].toDouble(),
                         faulted = fields[i + 3].toDouble();
            if (!wall.count(name))
                order.push_back(name);
            wall[name].push_back(at - lastAt);
            this->processor[name].push_back(processor - lastProcessor);
            faults[name].push_back(faulted - lastFaults);
            lastAt = at;
            lastProcessor = processor;
            lastFaults = faulted;
        }
    }
    void print(const char* title) const {
        if (order.empty())
            return;
        std::fprintf(stderr, "%s: step, wall ms, processor ms, minor page faults (medians)\n", title);
        double w = 0, p = 0, f = 0;
        for (const std::string& name : order) {
            const double mw = median(wall.at(name)), mp = median(processor.at(name)), mf = median(faults.at(name));
            w += mw;
            p += mp;
            f += mf;
            std::fprintf(stderr, "  %-14s %8.1f %8.1f %8.0f\n", name.c_str(), mw, mp, mf);
        }
        std::fprintf(stderr, "  %-14s %8.1f %8.1f %8.0f\n", "(sum)", w, p, f);
    }
};

// Spawns the child and times it up to its "done"; the child's other lines become counters.
void timeChild(benchmark::State& state, const char* what) {
    const QString path = householdFile();
    QList<QByteArray> figures;
    StepTimes steps;
    for (auto _ : state) {
        QProcess child;
        // A runtime folder of its own: the benchmark process itself holds the one-copy lock.
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        const double spawned = monotonicMs();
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
        const int marked = out.indexOf("marks ");
        if (marked >= 0) {
            const int end = out.indexOf('\n', marked);
            steps.add(spawned, out.mid(marked + 6, end < 0 ? -1 : end - marked - 6).trimmed().split(' '));
        }
    }
    steps.print(what);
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
BENCHMARK(BM_NewProcessStartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same without the first view's contents.
void BM_NewProcessStartupToFirstPaintBare(benchmark::State& state) { timeChild(state, "startup-bare"); }
BENCHMARK(BM_NewProcessStartupToFirstPaintBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// --- the real program, started as a user starts it ----------------------------------------------

// The program's binary: $LUMARIN_PELORA, else the one built beside this benchmark.
QString programBinary() {
    if (qEnvironmentVariableIsSet("LUMARIN_PELORA"))
        return qEnvironmentVariable("LUMARIN_PELORA");
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../pelora/pelora"));
}

// What a process (all its threads) has run and waited to run, in milliseconds, from
// /proc/<pid>/task/*/schedstat; nothing once it has gone.
struct Scheduled {
    double ran = 0, waited = 0;
    bool alive = false;
};
Scheduled scheduledOf(qint64 pid) {
    Scheduled s;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
        if (fields.size() < 2)
            continue;
        s.ran += fields[0].toDouble() / 1e6;
        s.waited += fields[1].toDouble() / 1e6;
        s.alive = true;
    }
    return s;
}

// The warm opening of the same file in this process (median of three), the reference of the goal:
// taken again before every start, so that each start is compared with an opening under the same
// load of the machine.
double warmOpenZelMs(const QString& path) {
    rt::test::ScriptedSeam seam;
    clsZel zel;
    zel.CloseZel(zel.OpenZel(path, zel::ZelAccessCode()));
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        const double start = monotonicMs();
        dao::DatabasePtr db = zel.OpenZel(path, zel::ZelAccessCode());
        runs.push_back(monotonicMs() - start);
        zel.CloseZel(db);
    }
    return median(runs);
}

// The program's start-up trace (pelora/StartupTrace.h) as written so far: one line a step, each
// "name monotonic_ms processor_ms minor_faults".
QList<QList<QByteArray>> readTrace(const QString& path) {
    QList<QList<QByteArray>> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 4)
            lines.push_back(fields);
    }
    return lines;
}

// Where a traced start stands: the steps up to the file's contents shown, and the last painting of
// the window after them (none yet: the window has not been painted with the file's data).
struct TracedStart {
    QList<QByteArray> steps;  // the fields of the steps up to "file_set_up", then "last_paint"
    double mainAt = 0, mainFaults = 0;
    double lastPaintAt = 0, lastPaintProcessor = 0, lastPaintFaults = 0;
    bool shown = false;   // "file_set_up" reached
    bool painted = false;  // painted after it
};
TracedStart tracedStart(const QString& path) {
    TracedStart t;
    for (const QList<QByteArray>& line : readTrace(path)) {
        if (line[0] == "painted") {
            if (!t.shown)
                continue;
            t.painted = true;
            t.lastPaintAt = line[1].toDouble();
            t.lastPaintProcessor = line[2].toDouble();
            t.lastPaintFaults = line[3].toDouble();
            continue;
        }
        if (line[0] == "main") {
            t.mainAt = line[1].toDouble();
            t.mainFaults = line[3].toDouble();
        }
        t.steps << line;
        if (line[0] == "file_set_up")
            t.shown = true;
    }
    if (t.painted)
        t.steps << QByteArray("last_paint") << QByteArray::number(t.lastPaintAt, 'f', 3)
                << QByteArray::number(t.lastPaintProcessor, 'f', 3) << QByteArray::number(t.lastPaintFaults, 'f', 0);
    return t;
}

// The program's binary started on a copy of the household file, as a user starts it (its own
// settings, data and runtime folders, empty; the platform of the environment: under a real X
// server set QT_QPA_PLATFORM=xcb and DISPLAY), timed from the spawn to the settled main window:
// the last painting of the window after the file's contents were shown, once the process has
// neither run nor waited to run for `kQuiet` ms after it. The program tells its steps and its
// paintings through its start-up trace (LUMARIN_STARTUP_TRACE); a process that is idle only
// because it waits for the window system, before it has painted the file's contents, has not
// settled. The process is then ended; each run gets a fresh copy (the copy is left marked open).
// Before each start the warm OpenZel of the same file is timed in this process, so that every
// start is set against an opening of its own moment. Counters, medians of the runs: settled_ms,
// settled_cpu_ms (the program's processor time up to its last painting), settled_faults (its minor
// page faults by then), main_ms and main_faults (from the spawn to the program's main: the
// libraries loaded and relocated, their static objects made), warm_openzel_ms and over_warm_ms
// (each start less its own warm opening: the goal's figure). The steps' medians are printed after
// the benchmark's line.
void BM_ProgramToSettledWindow(benchmark::State& state) {
    constexpr double kQuiet = 300;
    const QString binary = programBinary();
    if (!QFileInfo::exists(binary)) {
        state.SkipWithError("the program's binary was not found: build the target pelora or set LUMARIN_PELORA");
        return;
    }
    const QString source = householdFile();
    std::vector<double> settled, processor, faults, toMain, mainFaults, warm, overWarm;
    StepTimes steps;
    for (auto _ : state) {
        state.PauseTiming();
        const double warmMs = warmOpenZelMs(source);
        QTemporaryDir home;
        const QString copy = home.filePath(QStringLiteral("household.zel"));
        const QString trace = home.filePath(QStringLiteral("startup.trace"));
        QFile::copy(source, copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = home.filePath(QString::fromLatin1(name));
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(name), dir);
        }
        env.insert(QStringLiteral("LUMARIN_STARTUP_TRACE"), trace);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        state.ResumeTiming();
        const double spawned = monotonicMs();
        child.start(binary, {copy});
        child.waitForStarted(10000);
        const qint64 pid = child.processId();
        Scheduled last = scheduledOf(pid);
        double lastActive = monotonicMs();
        TracedStart traced;
        bool timedOut = false;
        while (true) {
            usleep(2000);
            const Scheduled now = scheduledOf(pid);
            const double t = monotonicMs();
            if (!now.alive)
                break;
            if (now.ran != last.ran || now.waited != last.waited)
                lastActive = t;
            last = now;
            if (t - lastActive >= kQuiet) {
                traced = tracedStart(trace);
                if (traced.painted && t - traced.lastPaintAt >= kQuiet)
                    break;
            }
            if (t - spawned > 60000) {
                timedOut = true;
                break;
            }
        }
        state.SetIterationTime(std::max(0.0, traced.lastPaintAt - spawned) / 1e3);
        state.PauseTiming();
        const bool ran = child.state() == QProcess::Running;
        child.kill();
        child.waitForFinished(10000);
        state.ResumeTiming();
        if (!ran || timedOut || !traced.painted) {
            state.SkipWithError(timedOut ? "the window was not painted with the file's contents within a minute"
                                         : "the program ended before its window settled");
            break;
        }
        settled.push_back(traced.lastPaintAt - spawned);
        processor.push_back(traced.lastPaintProcessor);
        faults.push_back(traced.lastPaintFaults);
        toMain.push_back(traced.mainAt - spawned);
        mainFaults.push_back(traced.mainFaults);
        warm.push_back(warmMs);
        overWarm.push_back(traced.lastPaintAt - spawned - warmMs);
        steps.add(spawned, traced.steps);
    }
    steps.print("program");
    state.counters["settled_ms"] = median(settled);
    state.counters["settled_cpu_ms"] = median(processor);
    state.counters["settled_faults"] = median(faults);
    state.counters["main_ms"] = median(toMain);
    state.counters["main_faults"] = median(mainFaults);
    state.counters["warm_openzel_ms"] = median(warm);
    state.counters["over_warm_ms"] = median(overWarm);
}
BENCHMARK(BM_ProgramToSettledWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]).startsWith("--child=")) {
        mark("main");
        dao::PrepareProcessMemory();  // as the program's main does first
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        rt::Application app(argc, argv);
        mark("application");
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
