// The chart-and-report data builders on household files of 10,000 and 100,000 transactions, each
// figure also given as a ratio (x_pass) to one plain SQLCipher pass that reads every transaction
// row the builder's side of the file holds (BM_PlainPass): the least any builder that reads the
// transactions must do.
//
//   bench_ravlet --benchmark_filter='/10000$'      the smaller file only
//
// The files are the data-file library benchmark's households (same generator, seed and folder,
// $LUMARIN_BENCH_DIR or lumarin-bench-zel in the temporary folder), made on first use and kept.
// Builders only read, so every benchmark works on the one file, opened once.
#include "bench/zel/HouseholdGenerator.h"

#include "platform/db/Collation.h"
#include "ravlet/builders/AccountBalances.h"
#include "ravlet/builders/ActivityOverTime.h"
#include "ravlet/builders/CashFlow.h"
#include "ravlet/builders/CategoryTotals.h"
#include "ravlet/builders/DebtorsCreditors.h"
#include "ravlet/builders/IncomeVsSpending.h"
#include "ravlet/builders/InvestmentPerformance.h"
#include "ravlet/builders/PortfolioValue.h"
#include "ravlet/builders/PriceHistory.h"
#include "ravlet/clsRavlet.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>

namespace {

constexpr uint32_t kSeed = 20060101;
// Both the seed and this version are part of the file name, so changing either one names, and
// generates, a different file.
constexpr int kGeneratorVersion = 4;  // the data-file library benchmark's files

QString benchFolder()
{
    // Uses LUMARIN_BENCH_DIR when it is set, otherwise lumarin-bench-zel in the temporary folder.
    // mkpath creates the folder if it is missing and does nothing if it exists.
    const QString folder = qEnvironmentVariableIsSet("LUMARIN_BENCH_DIR")
                               ? qEnvironmentVariable("LUMARIN_BENCH_DIR")
                               : QDir::temp().filePath(QStringLiteral("lumarin-bench-zel"));
    QDir().mkpath(folder);
    return folder;
}

QString householdPath(long n)
{
    // With n = 10000 the name is household-10000-s20060101-g4.zel.
    const QString path =
        QDir(benchFolder()).filePath(QStringLiteral("household-%1-s%2-g%3.zel").arg(n).arg(kSeed).arg(kGeneratorVersion));
    if (!QFile::exists(path)) {
        // Generates into a .part file and renames it only when generation is done, so the final
        // name only ever points at a whole file. A .part file left by an interrupted run is
        // removed at the next try.
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        zelbench::generateHousehold(part, n, kSeed);
        QFile::rename(part, path);
    }
    return path;
}

// The file of n transactions, opened once for every benchmark of that size.
const dao::DatabasePtr& household(long n)
{
    // One open database per size, kept for the whole run; map insertion leaves the returned
    // references valid.
    static std::map<long, dao::DatabasePtr> open;
    auto found = open.find(n);
    if (found != open.end())
        return found->second;
    const dao::DatabasePtr db = dao::DBEngine::Workspaces(0).OpenDatabase(
        householdPath(n), true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    return open.emplace(n, db).first->second;
}

clsRavlet& library()
{
    // One clsRavlet shared by every builder; its Zel date format is set again to yyyy-M-d on every
    // call.
    static clsRavlet ravlet;
    ravlet.objZel().SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    return ravlet;
}

// A plain SQLCipher connection to a file, keyed once and kept open, as the builders' database is.
sqlite3* plainConnection(const QString& path)
{
    // Connections are cached per path and never closed, so only the first pass on a file pays for
    // opening and keying.
    static std::map<QString, sqlite3*> open;
    auto found = open.find(path);
    if (found != open.end())
        return found->second;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = zel::ZelAccessCode().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    dao::installCollationAndFunctions(db);
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
    return open.emplace(path, db).first->second;
}

// One plain pass over every transaction row: step through the rows reading the fields a builder
// reads, sum the amounts.
double plainPass(const QString& path)
{
    sqlite3* db = plainConnection(path);
    sqlite3_stmt* s = nullptr;
    // The statement is prepared and finalized on every pass, so its preparation is part of the
    // measured time.
    sqlite3_prepare_v2(db,
                       "SELECT TransactionType,TransactionRecordType,TransactionDate,AccountNumber,"
                       "ToOrFundAccountNumber,CategoryNumber,SubCategoryNumber,PayeeNumber,Total FROM TransactionRecord",
                       -1, &s, nullptr);
    int64_t sum = 0;
    // Adds Total, both type columns and the whole part of the date, so each column is actually
    // read. The sum means nothing beyond keeping the work from being optimized away.
    while (sqlite3_step(s) == SQLITE_ROW)
        sum += sqlite3_column_int64(s, 8) + sqlite3_column_int(s, 0) + sqlite3_column_int(s, 1) +
               int64_t(sqlite3_column_double(s, 2));
    sqlite3_finalize(s);
    return double(sum);
}

// Best pass time per size, shared by BM_PlainPass, which writes it, and passTime, which reads it
// or fills it in.
std::map<long, double>& passTimes()
{
    static std::map<long, double> t;
    return t;
}

// Wall-clock seconds for one call of f, using steady_clock.
double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double passTime(long n)
{
    // When BM_PlainPass has already run for this size, its best time is used as it stands.
    auto found = passTimes().find(n);
    if (found != passTimes().end())
        return found->second;
    const QString path = householdPath(n);
    // One untimed pass first, so the timed ones find the connection keyed and its cache warm. The
    // best of three then becomes the reference; 1e9 only seeds the minimum.
    benchmark::DoNotOptimize(plainPass(path));  // keyed and cached first, as the builders' file is
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, seconds([&] { benchmark::DoNotOptimize(plainPass(path)); }));
    return passTimes()[n] = best;
}

void BM_PlainPass(benchmark::State& state)
{
    const long n = state.range(0);
    const QString path = householdPath(n);
    // Untimed warm-up pass, for the same reason as in passTime.
    benchmark::DoNotOptimize(plainPass(path));
    double best = 1e9;
    for (auto _ : state) {
        const double t = seconds([&] { benchmark::DoNotOptimize(plainPass(path)); });
        best = std::min(best, t);
        // Feeds the manual timing that SIZES turns on.
        state.SetIterationTime(t);
    }
    // Overwrites whatever passTime may have cached for this size.
    passTimes()[n] = best;
}

// A builder timed on the file of n transactions, with its ratio to the plain pass.
void runBuilder(benchmark::State& state, const std::function<void(clsRavlet&, const dao::DatabasePtr&)>& build)
{
    const long n = state.range(0);
    // The file is opened and the pass time measured before the loop, so neither counts in the
    // builder's time.
    const dao::DatabasePtr& db = household(n);
    clsRavlet& ravlet = library();
    const double pass = passTime(n);
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        const double t = seconds([&] { build(ravlet, db); });
        state.SetIterationTime(t);
        total += t;
        ++runs;
    }
    state.counters["ms"] = total / runs * 1000.0;
    // The mean builder time divided by the best pass. For example, a 0.12 s mean against a 0.04 s
    // pass gives x_pass = 3.
    state.counters["x_pass"] = total / runs / pass;
}

// The full span of the data, 2006 to 2025, and the single year 2015 used by the ranged builders.
const rt::Date kFrom = rt::DateSerial(2006, 1, 1);
const rt::Date kTo = rt::DateSerial(2025, 12, 31);
const rt::Date kYearFrom = rt::DateSerial(2015, 1, 1);
const rt::Date kYearTo = rt::DateSerial(2015, 12, 31);

using RangeBuilder = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Date, rt::Variant&,
                                      rt::Variant&, int32_t, rt::Variant*);
using DateBuilder = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Variant&, rt::Variant&, int32_t,
                                     rt::Variant*);

void rangeBuilder(benchmark::State& state, RangeBuilder b, rt::Date from, rt::Date to)
{
    // b, from and to are captured by reference, which works because runBuilder calls the lambda
    // before returning. a and l are made fresh on every call.
    runBuilder(state, [&](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l;
        benchmark::DoNotOptimize(b(r, db, from, to, a, l, 1, nullptr));
    });
}

void dateBuilder(benchmark::State& state, DateBuilder b)
{
    runBuilder(state, [&](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l;
        // The date builders are given kTo as their date.
        benchmark::DoNotOptimize(b(r, db, kTo, a, l, 1, nullptr));
    });
}

void BM_ExpensesByCategory(benchmark::State& s) { rangeBuilder(s, ravlet::GetExpensesByCategoryData, kYearFrom, kYearTo); }
void BM_ExpensesByCategoryAllDates(benchmark::State& s) { rangeBuilder(s, ravlet::GetExpensesByCategoryData, kFrom, kTo); }
void BM_IncomeByCategory(benchmark::State& s) { rangeBuilder(s, ravlet::GetIncomeByCategoryData, kYearFrom, kYearTo); }
void BM_IncomeVsSpending(benchmark::State& s) { rangeBuilder(s, ravlet::GetIncomeVsSpendingData, kYearFrom, kYearTo); }
void BM_CashFlow(benchmark::State& s) { rangeBuilder(s, ravlet::GetCashFlowData, kYearFrom, kYearTo); }
void BM_AccountBalances(benchmark::State& s) { dateBuilder(s, ravlet::GetAccountBalancesData); }
void BM_NetWorth(benchmark::State& s) { dateBuilder(s, ravlet::GetNetWorthData); }
void BM_CurrentAssets(benchmark::State& s) { dateBuilder(s, ravlet::GetCurrentAssetsData); }
void BM_Debtors(benchmark::State& s) { dateBuilder(s, ravlet::GetDebtorData); }
void BM_Creditors(benchmark::State& s) { dateBuilder(s, ravlet::GetCreditorData); }

void BM_CategoryActivity(benchmark::State& state)
{
    runBuilder(state, [](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l;
        // The category with the most rows.
        static const int32_t category = zelbench::detail::scalar(
            db, QStringLiteral("SELECT TOP 1 CategoryNumber FROM TransactionRecord WHERE CategoryNumber IS NOT NULL "
                               "GROUP BY CategoryNumber ORDER BY COUNT(*) DESC")).toLong();
        // The category is a static, so it is looked up once on the first call, from that call's
        // file, and the same number is reused for every size after that.
        ravlet::GetCategoryActivityData(r, db, category, kFrom, kTo, a, l);
    });
}

void BM_PriceHistory(benchmark::State& state)
{
    runBuilder(state, [](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l, i;
        ravlet::GetInvestmentPriceHistoryData(r, db, kFrom, kTo, a, l, i, 1);
    });
}

void BM_PortfolioByAccount(benchmark::State& state)
{
    runBuilder(state, [](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l, q, p, v;
        rt::Currency total;
        ravlet::GetPortfolioByInvestmentAccountData(r, db, a, l, q, p, v, 1, total);
    });
}

void BM_PerformanceByType(benchmark::State& state)
{
    runBuilder(state, [](clsRavlet& r, const dao::DatabasePtr& db) {
        rt::Variant a, l, g, rt_;
        rt::Currency rate, gain;
        ravlet::GetPerformanceByInvestmentTypeData(r, db, a, l, g, rt_, 1, rate, gain);
    });
}

// Runs each benchmark on both sizes with manual time, in milliseconds, for 3 iterations.
#define SIZES ->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
BENCHMARK(BM_PlainPass) SIZES;
BENCHMARK(BM_ExpensesByCategory) SIZES;
BENCHMARK(BM_ExpensesByCategoryAllDates) SIZES;
BENCHMARK(BM_IncomeByCategory) SIZES;
BENCHMARK(BM_IncomeVsSpending) SIZES;
BENCHMARK(BM_CashFlow) SIZES;
BENCHMARK(BM_AccountBalances) SIZES;
BENCHMARK(BM_NetWorth) SIZES;
BENCHMARK(BM_CurrentAssets) SIZES;
BENCHMARK(BM_Debtors) SIZES;
BENCHMARK(BM_Creditors) SIZES;
BENCHMARK(BM_CategoryActivity) SIZES;
BENCHMARK(BM_PriceHistory) SIZES;
BENCHMARK(BM_PortfolioByAccount) SIZES;
BENCHMARK(BM_PerformanceByType) SIZES;

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, so the windows render offscreen without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the benchmark flags, such as --benchmark_filter, out of argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
