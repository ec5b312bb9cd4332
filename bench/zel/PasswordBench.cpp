// A new file password on the generated households, the way the library changes it (the file
// encrypted again into a copy beside it, the copy read back through a fresh opening and compared,
// then renamed over the file and opened again) against SQLCipher's own rekey in place; and a
// small commit with the journal kept between transactions (the library's) against a journal
// deleted after each one.
//
//   bench_zel --benchmark_filter='Password|JournalCommit'
//
// Every figure is the operation alone on a fresh copy of the file (manual timing).
#include "bench/zel/HouseholdGenerator.h"

#include "platform/db/Connection.h"
#include "zel/ZelAccessCode.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

QString passwordBenchFolder()
{
    const QString folder = qEnvironmentVariableIsSet("LUMARIN_BENCH_DIR")
                               ? qEnvironmentVariable("LUMARIN_BENCH_DIR")
                               : QDir::temp().filePath(QStringLiteral("lumarin-bench-zel"));
    QDir().mkpath(folder);
    return folder;
}

QString passwordConnect(const QString& filePassword = {})
{
    return QStringLiteral(";pwd=") + zel::ZelAccessCode() + filePassword;
}

// A fresh copy of the generated household of n transactions (generated on first use).
QString passwordWorkCopy(long n)
{
    const QString source = QDir(passwordBenchFolder()).filePath(QStringLiteral("password-household-%1.zel").arg(n));
    if (!QFile::exists(source)) {
        const QString part = source + QStringLiteral(".part");
        QFile::remove(part);
        zelbench::generateHousehold(part, n);
        QFile::rename(part, source);
    }
    const QString copy = QDir(passwordBenchFolder()).filePath(QStringLiteral("password-work-%1.zel").arg(n));
    QFile::remove(copy);
    QFile::copy(source, copy);
    return copy;
}

double secondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration opens a fresh copy as the program does (untimed) and times `change` on it.
void timeOnFreshCopy(benchmark::State& state, const std::function<void(const dao::DatabasePtr&)>& change)
{
    const long n = state.range(0);
    for (auto _ : state) {
        const QString path = passwordWorkCopy(n);
        dao::DatabasePtr db = dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, passwordConnect());
        // Every page read once beforehand, as after the opening's recalculation.
        db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"), dao::dbOpenSnapshot)->Close();
        state.SetIterationTime(secondsOf([&] { change(db); }));
        db->Close();
        QFile::remove(path);
    }
}

void BM_PasswordThroughCopy(benchmark::State& state)
{
    timeOnFreshCopy(state, [](const dao::DatabasePtr& db) {
        db->NewPassword(zel::ZelAccessCode(), zel::ZelAccessCode() + QStringLiteral("新1"));
    });
}

void BM_PasswordPlainRekey(benchmark::State& state)
{
    timeOnFreshCopy(state, [](const dao::DatabasePtr& db) {
        const QByteArray key = (zel::ZelAccessCode() + QStringLiteral("新1")).toUtf8();
        if (sqlite3_rekey(db->connection().db(), key.constData(), int(key.size())) != SQLITE_OK)
            throw std::runtime_error("rekey failed");
    });
}

// A hundred one-row commits with the given journal mode.
void commits(benchmark::State& state, const char* journalMode)
{
    const long n = state.range(0);
    for (auto _ : state) {
        const QString path = passwordWorkCopy(n);
        dao::DatabasePtr db = dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, passwordConnect());
        sqlite3_exec(db->connection().db(), journalMode, nullptr, nullptr, nullptr);
        state.SetIterationTime(secondsOf([&] {
            for (int i = 0; i < 100; ++i)
                db->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=%1").arg(i % 2 ? "True" : "False"));
        }));
        db->Close();
        QFile::remove(path);
    }
}

void BM_JournalCommitTruncate(benchmark::State& state) { commits(state, "PRAGMA journal_mode=TRUNCATE"); }
void BM_JournalCommitDelete(benchmark::State& state) { commits(state, "PRAGMA journal_mode=DELETE"); }

BENCHMARK(BM_PasswordThroughCopy)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasswordPlainRekey)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalCommitTruncate)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalCommitDelete)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
