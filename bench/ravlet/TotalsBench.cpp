// The totals and budget services and the data of subcategory activity, debt balances by payee,
// investment sums and values, payments by payee and upcoming bills, on the household files of
// 10,000 and 100,000 transactions. Each figure is also given as a ratio (x_pass) to one plain
// SQLCipher pass over the transaction rows (BM_PlainPass): the same file opened with its key, every
// row of TransactionRecord stepped through once with the columns the totals read.
//
//   bench_ravlet --benchmark_filter='/10000$'      the smaller file only
//
// The files are the data-file library's benchmark files (same generator, seed and folder
// $LUMARIN_BENCH_DIR), generated on first use and kept for the next run. The operations only read,
// so every iteration works on the same open file; the timing is the operation alone.
#include "bench/zel/HouseholdGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/db/Collation.h"
#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/builders/InvestmentValues.h"
#include "ravlet/builders/PayeeDebtBalances.h"
#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SubCategoryActivity.h"
#include "ravlet/builders/UpcomingBills.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/totals/BudgetTables.h"
#include "zel/ZelAccessCode.h"

namespace {

constexpr uint32_t kSeed = 20060101;
constexpr int kGeneratorVersion = 4;  // the data-file library's benchmark files

QString benchFolder()
{
    const QString folder = qEnvironmentVariableIsSet("LUMARIN_BENCH_DIR")
                               ? qEnvironmentVariable("LUMARIN_BENCH_DIR")
                               : QDir::temp().filePath(QStringLiteral("lumarin-bench-zel"));
    QDir().mkpath(folder);
    return folder;
}

// The generated file of n transactions, made on first use.
QString household(long n)
{
    const QString path =
        QDir(benchFolder()).filePath(QStringLiteral("household-%1-s%2-g%3.zel").arg(n).arg(kSeed).arg(kGeneratorVersion));
    if (!QFile::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        zelbench::generateHousehold(part, n, kSeed);
        QFile::rename(part, path);
    }
    return path;
}

double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Cost {
    double wall = 0, cpu = 0;
};

Cost cost(const std::function<void()>& f)
{
    const double cpu = threadCpu();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), threadCpu() - cpu};
}

// The plain pass over the file of n transactions, with the key already applied: the best of three.
std::map<long, Cost>& passes()
{
    static std::map<long, Cost> p;
    return p;
}

long plainPass(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT TransactionType,TransactionRecordType,TransactionDate,AccountNumber,"
                           "ToOrFundAccountNumber,PayeeNumber,CategoryNumber,SubCategoryNumber,Total FROM TransactionRecord",
                           -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    long rows = 0;
    int64_t sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sum += sqlite3_column_int64(s, 8) + sqlite3_column_int(s, 0);
        ++rows;
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
    return rows;
}

const Cost& passCost(long n)
{
    auto found = passes().find(n);
    if (found != passes().end())
        return found->second;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(household(n)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the household file");
    const QByteArray key = zel::ZelAccessCode().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    dao::installCollationAndFunctions(db);
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
    plainPass(db);  // the key derivation and the first page reads are not part of a pass
    Cost best{1e9, 1e9};
    for (int i = 0; i < 3; ++i) {
        const Cost c = cost([&] { plainPass(db); });
        best = {std::min(best.wall, c.wall), std::min(best.cpu, c.cpu)};
    }
    sqlite3_close(db);
    return passes()[n] = best;
}

// The open file of n transactions, one at a time.
struct OpenFile {
    long n = 0;
    dao::DatabasePtr db;
};

OpenFile& opened()
{
    static OpenFile open;
    return open;
}

OpenFile& file(long n)
{
    OpenFile& open = opened();
    if (open.n != n) {
        if (open.db)
            open.db->Close();
        passCost(n);
        open.db = dao::DBEngine::Workspaces(0).OpenDatabase(household(n), true, false,
                                                            QStringLiteral(";pwd=") + zel::ZelAccessCode());
        open.n = n;
    }
    return open;
}

clsRavlet& library()
{
    static clsRavlet ravlet;
    return ravlet;
}

void measure(benchmark::State& state, const std::function<void(const dao::DatabasePtr&)>& operation)
{
    const long n = state.range(0);
    Cost total;
    try {
        const dao::DatabasePtr& db = file(n).db;
        for (auto _ : state) {
            const Cost c = cost([&] { operation(db); });
            state.SetIterationTime(c.wall);
            total.wall += c.wall;
            total.cpu += c.cpu;
        }
    } catch (const rt::Error& e) {
        state.SkipWithError(QStringLiteral("error %1 %2").arg(e.number()).arg(e.description()).toStdString().c_str());
        return;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double runs = double(state.iterations());
    state.counters["op_cpu_ms"] = total.cpu / runs * 1e3;
    state.counters["x_pass"] = total.wall / runs / passCost(n).wall;
    state.counters["x_pass_cpu"] = total.cpu / runs / passCost(n).cpu;
}

const rt::Date kFirst = rt::DateSerial(100, 1, 1), kLast = rt::DateSerial(9999, 12, 31);
const rt::Date kToday = rt::DateSerial(2025, 12, 31);
const rt::Date kYearFrom = rt::DateSerial(2015, 1, 1), kYearTo = rt::DateSerial(2015, 12, 31);

// A number read from the file.
long scalar(const dao::DatabasePtr& db, const char* sql)
{
    return zelbench::detail::scalar(db, QString::fromLatin1(sql)).toLong();
}

void registerAll()
{
    using benchmark::RegisterBenchmark;
    const auto add = [](const char* name, std::function<void(const dao::DatabasePtr&)> op) {
        for (long n : {10000L, 100000L})
            RegisterBenchmark(name, [op](benchmark::State& s) { measure(s, op); })
                ->Arg(n)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    };
    for (long n : {10000L, 100000L})
        RegisterBenchmark("BM_PlainPass", [](benchmark::State& s) {
            for (auto _ : s)
                s.SetIterationTime(passCost(s.range(0)).wall);
            s.counters["best_cpu_ms"] = passCost(s.range(0)).cpu * 1e3;
        })->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
    add("BM_TotalExpenses", [](const dao::DatabasePtr& db) { library().TotalExpenses(db, kFirst, kLast); });
    add("BM_TotalIncome", [](const dao::DatabasePtr& db) { library().TotalIncome(db, kFirst, kLast); });
    add("BM_TotalExpensesOfCategory", [](const dao::DatabasePtr& db) {
        static const long c = scalar(db, "SELECT TOP 1 CategoryNumber FROM TransactionRecord WHERE TransactionType= 11"
                                         " AND CategoryNumber IS NOT NULL GROUP BY CategoryNumber ORDER BY COUNT(*) DESC");
        rt::Date first, last;
        library().TotalExpensesOfCategory(db, kFirst, kLast, int32_t(c), false, &first, &last);
    });
    add("BM_TotalAssetsAndLiabilities", [](const dao::DatabasePtr& db) {
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        library().TotalAssets(db, accounts, kToday);
        library().TotalLiabilities(db, accounts, kToday);
        accounts->Close();
    });
    add("BM_TotalCreditCardDebt", [](const dao::DatabasePtr& db) { library().TotalCreditCardDebt(db, kToday); });
    add("BM_SubCategoryActivity", [](const dao::DatabasePtr& db) {
        static const long s = scalar(db, "SELECT TOP 1 SubCategoryNumber FROM TransactionRecord WHERE SubCategoryNumber IS NOT NULL"
                                         " GROUP BY SubCategoryNumber ORDER BY COUNT(*) DESC");
        rt::Variant amounts, labels;
        ravlet::GetSubCategoryActivityData(library(), db, int32_t(s), kFirst, kLast, amounts, labels);
    });
    add("BM_DebtBalances", [](const dao::DatabasePtr& db) {
        ravlet::debtBalance(db, library().objZel(), ravlet::DebtSide::Debtors, kLast, ravlet::PayeeScope::AllPayees);
        ravlet::debtBalance(db, library().objZel(), ravlet::DebtSide::Creditors, kLast, ravlet::PayeeScope::AllPayees);
    });
    add("BM_InvestmentSums", [](const dao::DatabasePtr& db) {
        ravlet::totalOfBasicAccountType(db, ravlet::MoneyGroup::Outlay, zelBATInvestment);
        ravlet::totalOfBasicAccountType(db, ravlet::MoneyGroup::Receipts, zelBATInvestment);
    });
    add("BM_InvestmentValues", [](const dao::DatabasePtr& db) {
        for (long type = 0; type < 10; ++type)
            ravlet::totalValueOfAccountItemType(db, library().objZel(), type);
        ravlet::totalBalanceWithAssociatedAccounts(db, library().objZel(), zelBATInvestment);
    });
    add("BM_PaymentsByPayee", [](const dao::DatabasePtr& db) {
        rt::Variant amounts, labels;
        ravlet::GetPaymentsByPayeeData(library(), db, kFirst, kLast, amounts, labels, ravlet::rvReportMode);
    });
    add("BM_UpcomingBills", [](const dao::DatabasePtr& db) {
        rt::Variant a, b, c, d, e, f;
        ravlet::GetUpcomingBillsData(library(), db, kFirst, kLast, a, b, c, d, e, f, true, true);
    });
    add("BM_BudgetVsActual", [](const dao::DatabasePtr& db) {
        rt::Variant a, b, c, d;
        ravlet::GetBudgetVsActualData(library(), db, kYearFrom, kYearTo, a, b, c, d);
    });
    add("BM_MonthlyBudget", [](const dao::DatabasePtr& db) {
        std::array<rt::Variant, 14> columns;
        ravlet::GetMonthlyBudgetData(db, columns);
    });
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
    if (opened().db)
        opened().db->Close();
    return 0;
}
