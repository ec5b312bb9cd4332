#pragma once
// What the chart-and-report library's benchmarks share: the household files of the data-file
// library's benchmark (same generator, seed and folder, $LUMARIN_BENCH_DIR or lumarin-bench-zel in
// the temporary folder), made on first use, kept and opened once; the library object; the plain
// SQLCipher pass over the transactions that every figure is compared with (x_pass); and the timing
// of one operation on the file of n transactions.
#include "bench/zel/HouseholdGenerator.h"

#include "platform/db/Collation.h"
#include "ravlet/clsRavlet.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include "bench/Samples.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>

namespace ravletbench {

constexpr uint32_t kSeed = 20060101;
constexpr int kGeneratorVersion = 4;  // the data-file library benchmark's files

inline QString benchFolder()
{
    const QString folder = qEnvironmentVariableIsSet("LUMARIN_BENCH_DIR")
                               ? qEnvironmentVariable("LUMARIN_BENCH_DIR")
                               : QDir::temp().filePath(QStringLiteral("lumarin-bench-zel"));
    QDir().mkpath(folder);
    return folder;
}

inline QString householdPath(long n)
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

// The file of n transactions, opened once for every benchmark of that size.
inline const dao::DatabasePtr& household(long n)
{
    static std::map<long, dao::DatabasePtr> open;
    auto found = open.find(n);
    if (found != open.end())
        return found->second;
    const dao::DatabasePtr db = dao::DBEngine::Workspaces(0).OpenDatabase(
        householdPath(n), true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    return open.emplace(n, db).first->second;
}

inline clsRavlet& library()
{
    static clsRavlet ravlet;
    ravlet.objZel().SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    return ravlet;
}

// A plain SQLCipher connection to a file, keyed once and kept open, as the builders' database is.
inline sqlite3* plainConnection(const QString& path)
{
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
// reads, sum the amounts. NaN when the file could not be read to its end (another connection of
// the process holding it exclusively, say): a pass that read nothing is no reference.
inline double plainPass(const QString& path)
{
    sqlite3* db = plainConnection(path);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT TransactionType,TransactionRecordType,TransactionDate,AccountNumber,"
                           "ToOrFundAccountNumber,CategoryNumber,SubCategoryNumber,PayeeNumber,Total FROM TransactionRecord",
                           -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return std::nan("");
    }
    int64_t sum = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        sum += sqlite3_column_int64(s, 8) + sqlite3_column_int(s, 0) + sqlite3_column_int(s, 1) +
               int64_t(sqlite3_column_double(s, 2));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? double(sum) : std::nan("");
}

inline std::map<long, double>& passTimes()
{
    static std::map<long, double> t;
    return t;
}

inline double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plain pass of file n: the median of its runs (of BM_PlainPass when it ran, else of three),
// so that a builder's median is divided by a typical pass, not the best of the process.
inline double passTime(long n)
{
    auto found = passTimes().find(n);
    if (found != passTimes().end())
        return found->second;
    const QString path = householdPath(n);
    // Keyed and cached first, as the builders' file is; no ratio against a pass that failed.
    if (std::isnan(plainPass(path)))
        return passTimes()[n] = std::nan("");
    benchsupport::Samples runs;
    for (int i = 0; i < 3; ++i)
        runs.add(seconds([&] { benchmark::DoNotOptimize(plainPass(path)); }));
    return passTimes()[n] = runs.median();
}

inline void BM_PlainPass(benchmark::State& state)
{
    const long n = state.range(0);
    const QString path = householdPath(n);
    if (std::isnan(plainPass(path))) {
        state.SkipWithError("the plain pass could not read the file: run it before anything opens the file exclusively");
        return;
    }
    benchsupport::Samples runs;
    for (auto _ : state) {
        const double t = seconds([&] { benchmark::DoNotOptimize(plainPass(path)); });
        runs.add(t);
        state.SetIterationTime(t);
    }
    passTimes()[n] = runs.median();
    state.counters["ms"] = runs.median() * 1000.0;
}

// A builder timed on the file of n transactions: the median of its runs (ms) and its ratio to
// the plain pass's median (x_pass).
inline void runBuilder(benchmark::State& state, const std::function<void(clsRavlet&, const dao::DatabasePtr&)>& build)
{
    const long n = state.range(0);
    const dao::DatabasePtr& db = household(n);
    clsRavlet& ravlet = library();
    const double pass = passTime(n);
    benchsupport::Samples runs;
    for (auto _ : state) {
        const double t = seconds([&] { build(ravlet, db); });
        state.SetIterationTime(t);
        runs.add(t);
    }
    state.counters["ms"] = runs.median() * 1000.0;
    state.counters["x_pass"] = runs.median() / pass;
}

} // namespace ravletbench
