// The data-file library on household files of 1,000, 10,000 and 100,000 transactions, each
// figure given as a ratio to plain SQLCipher programs over the same file (RawLimit.cpp): the
// recalculation limit that reads every transaction once and writes every running balance once
// (BM_Limit, x_limit), the floor of an opening that rewrites nothing, open, key, read every row
// once (BM_LimitOpen, x_open_floor), and the floor of a write at the start of the largest
// register, every one of its running balances read and written once (BM_LimitRewrite,
// x_rewrite).
//
//   bench_zel --benchmark_filter='/1000$|/10000$'      the two smaller files only
//
// The files are generated once (seeded, so always the same) into $LUMARIN_BENCH_DIR, or a folder
// of the system's temporary folder, and kept there for the next run; each benchmark works on a
// copy of its own. Every figure is the time of the operation alone (manual timing): copying,
// opening for a write benchmark and undoing a write are left out, and one whole iteration runs
// untimed first. Each figure is the median of its iterations (op_ms, and op_cpu_ms, the
// operation's own processor time) and each ratio the median against the median of its limit's
// runs (x_limit and x_limit_cpu ...). The time column of the table is the mean of the
// iterations and its CPU column also counts the untimed preparation: read the counters.
#include "bench/zel/HouseholdGenerator.h"
#include "bench/zel/RawLimit.h"
#include "tests/zel/ZelInvariants.h"
#include "bench/Samples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>

namespace {

constexpr uint32_t kSeed = 20060101;
constexpr int kGeneratorVersion = 4;  // raise when the generator or the library writes different files
const rt::Variant M = rt::Variant::missing();

QString benchFolder()
{
    const QString folder = qEnvironmentVariableIsSet("LUMARIN_BENCH_DIR")
                               ? qEnvironmentVariable("LUMARIN_BENCH_DIR")
                               : QDir::temp().filePath(QStringLiteral("lumarin-bench-zel"));
    QDir().mkpath(folder);
    return folder;
}

QString connect() { return QStringLiteral(";pwd=") + zel::ZelAccessCode(); }

dao::DatabasePtr openPlain(const QString& path)
{
    return dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, connect());
}

struct Source {
    QString path;
    zelbench::Household facts;
};

// The generated file of n transactions, made on first use.
const Source& household(long n)
{
    static std::map<long, Source> sources;
    auto found = sources.find(n);
    if (found != sources.end())
        return found->second;
    Source s;
    s.path = QDir(benchFolder()).filePath(QStringLiteral("household-%1-s%2-g%3.zel").arg(n).arg(kSeed).arg(kGeneratorVersion));
    if (!QFile::exists(s.path)) {
        const QString part = s.path + QStringLiteral(".part");
        QFile::remove(part);
        zelbench::generateHousehold(part, n, kSeed);
        QFile::rename(part, s.path);
    }
    const dao::DatabasePtr db = openPlain(s.path);
    s.facts = zelbench::describeHousehold(db);
    db->Close();
    return sources.emplace(n, s).first->second;
}

// A fresh copy of the file of n transactions for one benchmark.
QString workCopy(long n, const QString& tag)
{
    const QString copy = QDir(benchFolder()).filePath(QStringLiteral("work-%1-%2.zel").arg(tag).arg(n));
    QFile::remove(copy);
    if (!QFile::copy(household(n).path, copy))
        throw std::runtime_error("cannot copy the household file");
    return copy;
}

// The wall-clock and the processor time of one run of f. On a machine that others load heavily
// the processor time of this thread is the steadier figure.
struct Cost {
    double wall = 0, cpu = 0;
    Cost& operator+=(const Cost& c) { wall += c.wall; cpu += c.cpu; return *this; }
};

double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Cost cost(const std::function<void()>& f)
{
    const double cpu = threadCpu();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), threadCpu() - cpu};
}

// The limits of the file of n transactions, every run kept: a figure is divided by the median
// of its limit's runs (three when no benchmark of that limit ran), as its own figure is a median.
enum class Limit { Recalculation, OpenAndRead, Rewrite };

struct LimitRuns {
    benchsupport::Samples wall, cpu;
    void add(const Cost& c)
    {
        wall.add(c.wall);
        cpu.add(c.cpu);
    }
};

std::map<std::pair<Limit, long>, LimitRuns>& limits() { static std::map<std::pair<Limit, long>, LimitRuns> l; return l; }

// The rewrite limit on the largest register of file n, kept open as the library keeps its file;
// each run moves every balance there and the next moves it back.
class RewriteLimit {
public:
    explicit RewriteLimit(long n)
        : copy_(workCopy(n, QStringLiteral("rewrite"))), raw_(copy_, household(n).facts.largestAccount)
    {
        raw_.run(+1);  // the first write of a fresh copy, left out as in every write benchmark
        raw_.run(-1);
    }
    Cost once(long* written = nullptr)
    {
        sign_ = -sign_;
        long rows = 0;
        const Cost c = cost([&] { rows = raw_.run(sign_ * 1234); });
        if (written)
            *written = rows;
        return c;
    }

private:
    QString copy_;
    zelbench::RawBalanceRewrite raw_;
    int sign_ = 1;
};

Cost limitRun(Limit kind, long n, const QString& copy)
{
    switch (kind) {
    case Limit::Recalculation: return cost([&] { zelbench::rawRecalculation(copy); });
    case Limit::OpenAndRead: return cost([&] { zelbench::rawOpenAndRead(copy); });
    case Limit::Rewrite: break;
    }
    throw std::logic_error("no single run of this limit");
}

const LimitRuns& limitRuns(Limit kind, long n)
{
    LimitRuns& runs = limits()[{kind, n}];
    if (runs.wall.empty()) {
        if (kind == Limit::Rewrite) {
            RewriteLimit rewrite(n);
            for (int i = 0; i < 3; ++i)
                runs.add(rewrite.once());
        } else {
            const QString copy = workCopy(n, QStringLiteral("limit"));
            limitRun(kind, n, copy);  // its pages read once
            for (int i = 0; i < 3; ++i)
                runs.add(limitRun(kind, n, copy));
        }
    }
    return runs;
}

const char* ratioName(Limit kind, bool cpu)
{
    switch (kind) {
    case Limit::Recalculation: return cpu ? "x_limit_cpu" : "x_limit";
    case Limit::OpenAndRead: return cpu ? "x_open_floor_cpu" : "x_open_floor";
    case Limit::Rewrite: return cpu ? "x_rewrite_cpu" : "x_rewrite";
    }
    return "";
}

// Runs the timed operation of each iteration after its untimed preparation, sets the manual
// time, and reports the medians of the iterations (op_ms, op_cpu_ms) and their ratios to the
// medians of the limits of file n: always the recalculation limit, and the limits named in
// `against`. Before the first timed iteration one whole iteration runs untimed: the first
// write on a fresh copy of a file pays for the engine's first reading of its pages and its
// journal's first growth, which no later write does. An error of the library ends the benchmark
// with its number and text.
void measure(benchmark::State& state, long n, const std::function<void()>& prepare, const std::function<void()>& operation,
             const std::function<void()>& undo = {}, std::initializer_list<Limit> against = {}, bool warm = true)
{
    benchsupport::Samples wall, cpu;
    try {
        if (warm) {
            if (prepare)
                prepare();
            operation();
            if (undo)
                undo();
        }
        for (auto _ : state) {
            if (prepare)
                prepare();
            const Cost c = cost(operation);
            state.SetIterationTime(c.wall);
            wall.add(c.wall);
            cpu.add(c.cpu);
            if (undo)
                undo();
        }
    } catch (const rt::Error& e) {
        const QString what = QStringLiteral("error %1 %2 (%3)").arg(e.number()).arg(e.description(), e.source());
        state.SkipWithError(what.toStdString().c_str());
        return;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (wall.empty())
        return;
    state.counters["op_ms"] = wall.median() * 1e3;
    state.counters["op_cpu_ms"] = cpu.median() * 1e3;
    if (n <= 0)
        return;
    std::vector<Limit> kinds{Limit::Recalculation};
    kinds.insert(kinds.end(), against.begin(), against.end());
    for (const Limit kind : kinds) {
        const LimitRuns& runs = limitRuns(kind, n);
        state.counters[ratioName(kind, false)] = wall.median() / runs.wall.median();
        state.counters[ratioName(kind, true)] = cpu.median() / runs.cpu.median();
    }
}

// ---- the limit and the whole-file operations ----

// The limits as benchmarks of their own; their runs are the ones the other figures of the file
// are divided by. Each reports its median runs (limit_ms, limit_cpu_ms).
void reportLimit(benchmark::State& state, const LimitRuns& runs)
{
    state.counters["limit_ms"] = runs.wall.median() * 1e3;
    state.counters["limit_cpu_ms"] = runs.cpu.median() * 1e3;
}

void runWholeFileLimit(benchmark::State& state, Limit kind)
{
    const long n = state.range(0);
    const QString copy = workCopy(n, QStringLiteral("limit"));
    LimitRuns& runs = limits()[{kind, n}];
    runs = {};
    limitRun(kind, n, copy);  // its pages read once
    for (auto _ : state) {
        const Cost c = limitRun(kind, n, copy);
        state.SetIterationTime(c.wall);
        runs.add(c);
    }
    reportLimit(state, runs);
}

void BM_Limit(benchmark::State& state)
{
    runWholeFileLimit(state, Limit::Recalculation);
    const long n = state.range(0);
    state.counters["balances"] = double(zelbench::rawRecalculation(workCopy(n, QStringLiteral("limit"))));
    state.counters["largest_register"] = double(household(n).facts.largestRows);
}

void BM_LimitOpen(benchmark::State& state)
{
    runWholeFileLimit(state, Limit::OpenAndRead);
    state.counters["rows"] = double(zelbench::rawOpenAndRead(workCopy(state.range(0), QStringLiteral("limit"))));
}

void BM_LimitRewrite(benchmark::State& state)
{
    const long n = state.range(0);
    RewriteLimit rewrite(n);
    LimitRuns& runs = limits()[{Limit::Rewrite, n}];
    runs = {};
    long written = 0;
    for (auto _ : state) {
        const Cost c = rewrite.once(&written);
        state.SetIterationTime(c.wall);
        runs.add(c);
    }
    reportLimit(state, runs);
    state.counters["balances"] = double(written);
}

void BM_Create(benchmark::State& state)
{
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("work-create.zel"));
    clsZel zel;
    rt::test::ScriptedSeam seam;
    dao::DatabasePtr db;
    measure(state, 0, [&] { QFile::remove(path); },
            [&] {
                db = zel.CreateZel(path, zel::ZelAccessCode(), true);
                if (!db)
                    throw std::runtime_error("CreateZel failed");
            },
            [&] { db->Close(); db.reset(); });
}

void BM_Generate(benchmark::State& state)
{
    const long n = state.range(0);
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("work-generate-%1.zel").arg(n));
    measure(state, n, [&] { QFile::remove(path); }, [&] { zelbench::generateHousehold(path, n, kSeed); }, {}, {}, false);
}

void BM_Open(benchmark::State& state)
{
    const long n = state.range(0);
    const QString copy = workCopy(n, QStringLiteral("open"));
    clsZel zel;
    rt::test::ScriptedSeam seam;
    dao::DatabasePtr db;
    measure(state, n, {},
            [&] {
                db = zel.OpenZel(copy, zel::ZelAccessCode(), zelFTVOTByDate);
                if (!db)
                    throw std::runtime_error("OpenZel failed");
            },
            [&] { zel.CloseZel(db); db.reset(); }, {Limit::OpenAndRead});
}

// CalcBalance of every fund account's running balances (by date) and every investment value.
void calcEverything(clsZel& zel, const dao::DatabasePtr& db)
{
    zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, M, zelFTVOTByDate);
    zel.CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db, M, zelFTVOTNone);
}

void BM_CalcBalanceAll(benchmark::State& state)
{
    const long n = state.range(0);
    const dao::DatabasePtr db = openPlain(workCopy(n, QStringLiteral("calc")));
    clsZel zel;
    measure(state, n, {}, [&] { calcEverything(zel, db); });
    db->Close();
}

// The register order changed, as the program does it: CalcBalance of every fund account's running
// balances, by number and by date in turn, so that most running balances change each time.
void BM_CalcBalanceOrderChange(benchmark::State& state)
{
    const long n = state.range(0);
    const dao::DatabasePtr db = openPlain(workCopy(n, QStringLiteral("order")));
    clsZel zel;
    int order = zelFTVOTByDate;
    measure(state, n, {}, [&] {
        order = order == zelFTVOTByDate ? zelFTVOTByNumber : zelFTVOTByDate;
        zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, M, order);
    });
    db->Close();
}

// What an opening recalculates, done through the library's members on a file opened with its key:
// every system and latest price from the transactions, then every balance.
void BM_OpenAndRecalc(benchmark::State& state)
{
    const long n = state.range(0);
    const QString copy = workCopy(n, QStringLiteral("opencalc"));
    clsZel zel;
    dao::DatabasePtr db;
    measure(state, n, {},
            [&] {
                db = openPlain(copy);
                zel.UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, db);
                calcEverything(zel, db);
            },
            [&] { db->Close(); db.reset(); }, {Limit::OpenAndRead});
}

void BM_Invariants(benchmark::State& state)
{
    const long n = state.range(0);
    const dao::DatabasePtr db = openPlain(workCopy(n, QStringLiteral("invariants")));
    bool agree = true;
    std::string problems;
    measure(state, n, {}, [&] {
        const ::testing::AssertionResult r = zeltest::DerivedDataAgree(db, zelFTVOTByDate);
        agree = bool(r);
        problems = r.message();
    });
    db->Close();
    if (!agree)
        state.SkipWithError(("derived data disagree: " + problems.substr(0, 300)).c_str());
}

// ---- one account ----

rt::Date positionDate(const zelbench::Household& h, int position)
{
    switch (position) {
    case 0: return h.first;
    case 1: return rt::Date(std::floor((h.first.serial + h.last.serial) / 2));
    default: return h.last;
    }
}

void BM_AsOfDate(benchmark::State& state)
{
    const long n = state.range(0);
    const auto& h = household(n).facts;
    const dao::DatabasePtr db = openPlain(workCopy(n, QStringLiteral("asof")));
    clsZel zel;
    measure(state, n, {}, [&] { benchmark::DoNotOptimize(zel.AccountBalanceAsOfDate(db, h.largestAccount, positionDate(h, 1))); });
    db->Close();
}

void BM_History(benchmark::State& state)
{
    const long n = state.range(0);
    const auto& h = household(n).facts;
    const dao::DatabasePtr db = openPlain(workCopy(n, QStringLiteral("history")));
    clsZel zel;
    measure(state, n, {}, [&] {
        rt::Variant data, labels;
        zel.AccountBalanceHistory(db, h.largestAccount, h.first, h.last, data, labels);
    });
    db->Close();
}

// Writes on the largest register at its start, middle or end (second argument 0, 1, 2).
class RegisterWrites {
public:
    explicit RegisterWrites(long n)
        : h_(household(n).facts), db_(openPlain(workCopy(n, QStringLiteral("write")))),
          rec_(db_->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable))
    {
    }
    ~RegisterWrites()
    {
        rec_->Close();
        db_->Close();
    }

    int32_t add(rt::Date date)
    {
        rt::Variant number = 0;
        zel_.ModifyTransactionRecordTableRecord(zelMTRTNew, db_, rec_, number, zelTTDecrease, h_.largestAccount, M,
                                                zelTRTCommon, date, QStringLiteral("B"), M, M, M, M, M, M, M, M,
                                                zelTFTNone, M, M, rt::Currency::fromDouble(12.34), M, M, zelFTNone, M, M,
                                                zelFTVOTByDate);
        return number.toLong();
    }
    void editTotal(int32_t record, double total)
    {
        rt::Variant number = record;
        zel_.ModifyTransactionRecordTableRecord(zelMTRTEdit, db_, rec_, number, zelTTNone, M, M, zelTRTNone, M, M, M, M,
                                                M, M, M, M, M, M, zelTFTNone, M, M, rt::Currency::fromDouble(total), M, M,
                                                zelFTNone, M, M, zelFTVOTByDate);
    }
    void remove(int32_t record)
    {
        rt::Variant number = record;
        zel_.ModifyTransactionRecordTableRecord(zelMTRTDel, db_, rec_, number, zelTTNone, M, M, zelTRTNone, M, M, M, M, M,
                                                M, M, M, M, M, zelTFTNone, M, M, M, M, M, zelFTNone, M, M, zelFTVOTByDate);
    }
    void editComment(int32_t record, const QString& comment)
    {
        rt::Variant number = record;
        zel_.ModifyTransactionRecordTableRecord(zelMTRTEdit, db_, rec_, number, zelTTNone, M, M, zelTRTNone, M, M, M, M,
                                                M, M, M, M, M, M, zelTFTNone, M, M, M, comment, M, zelFTNone, M, M,
                                                zelFTVOTByDate);
    }
    // An ordinary payment of the register on or after the date, of a category with CategoryAttr
    // `attr`: 0 an unsplit one, 9 a split parent.
    int32_t paymentNear(rt::Date date, int attr = zelCACommon)
    {
        return zelbench::detail::scalar(
                   db_, QStringLiteral("SELECT TOP 1 T.TransactionRecordNumber FROM TransactionRecord AS T,Category AS C "
                                       "WHERE T.CategoryNumber=C.CategoryNumber AND C.CategoryAttr=%3 AND T.AccountNumber=%1 "
                                       "AND T.TransactionType= 11 AND T.TransactionRecordType= 0 AND T.TransactionDate>=%2 "
                                       "ORDER BY T.TransactionDate,T.TransactionRecordNumber")
                            .arg(h_.largestAccount)
                            .arg(std::min(date.serial, h_.last.serial - (attr == zelCACommon ? 40 : 400)), 0, 'f', 0)
                            .arg(attr))
            .toLong();
    }
    rt::Date date(int position) const { return positionDate(h_, position); }

private:
    const zelbench::Household& h_;
    clsZel zel_;
    dao::DatabasePtr db_;
    dao::RecordsetPtr rec_;
};

void BM_WriteNew(benchmark::State& state)
{
    const long n = state.range(0);
    RegisterWrites w(n);
    const rt::Date date = w.date(int(state.range(1)));
    int32_t added = 0;
    measure(state, n, {}, [&] { added = w.add(date); }, [&] { w.remove(added); }, {Limit::Rewrite});
}

void BM_WriteEdit(benchmark::State& state)
{
    const long n = state.range(0);
    RegisterWrites w(n);
    int32_t record = 0;
    bool odd = false;
    measure(state, n, [&] { if (!record) record = w.paymentNear(w.date(int(state.range(1)))); },
            [&] { w.editTotal(record, (odd = !odd) ? 43.21 : 12.34); }, {}, {Limit::Rewrite});
}

// A change of a split payment in the middle of the register: the ledger then recalculates every
// account, so this one costs as much as an opening's recalculation.
void BM_WriteEditSplit(benchmark::State& state)
{
    const long n = state.range(0);
    RegisterWrites w(n);
    int32_t record = 0;
    bool odd = false;
    measure(state, n, [&] { if (!record) record = w.paymentNear(w.date(1), zelCAReservedSplit); },
            [&] { w.editComment(record, (odd = !odd) ? QStringLiteral("改") : QStringLiteral("再改")); });
}

void BM_WriteDelete(benchmark::State& state)
{
    const long n = state.range(0);
    RegisterWrites w(n);
    const rt::Date date = w.date(int(state.range(1)));
    int32_t added = 0;
    measure(state, n, [&] { added = w.add(date); }, [&] { w.remove(added); }, {}, {Limit::Rewrite});
}

void registerAll()
{
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    RegisterBenchmark("BM_Create", BM_Create)->UseManualTime()->Unit(ms);
    for (const long n : {1000L, 10000L, 100000L}) {
        RegisterBenchmark("BM_Limit", BM_Limit)->Arg(n)->UseManualTime()->Unit(ms)->Iterations(5);
        RegisterBenchmark("BM_LimitOpen", BM_LimitOpen)->Arg(n)->UseManualTime()->Unit(ms)->Iterations(5);
        RegisterBenchmark("BM_LimitRewrite", BM_LimitRewrite)->Arg(n)->UseManualTime()->Unit(ms)->Iterations(7);
        if (n <= 10000)
            RegisterBenchmark("BM_Generate", BM_Generate)->Arg(n)->UseManualTime()->Unit(ms)->Iterations(1);
        RegisterBenchmark("BM_Open", BM_Open)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_OpenAndRecalc", BM_OpenAndRecalc)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_CalcBalanceAll", BM_CalcBalanceAll)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_CalcBalanceOrderChange", BM_CalcBalanceOrderChange)->Arg(n)->UseManualTime()->Unit(ms)
            ->Iterations(4);
        using Fn = void (*)(benchmark::State&);
        const std::pair<const char*, Fn> writes[] = {
            {"BM_WriteNew", BM_WriteNew}, {"BM_WriteEdit", BM_WriteEdit}, {"BM_WriteDelete", BM_WriteDelete}};
        for (const auto& [name, fn] : writes)
            RegisterBenchmark(name, fn)->ArgNames({"n", "at"})->Args({n, 0})->Args({n, 1})->Args({n, 2})
                ->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_WriteEditSplit", BM_WriteEditSplit)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_AsOfDate", BM_AsOfDate)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_History", BM_History)->Arg(n)->UseManualTime()->Unit(ms);
        RegisterBenchmark("BM_Invariants", BM_Invariants)->Arg(n)->UseManualTime()->Unit(ms);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
