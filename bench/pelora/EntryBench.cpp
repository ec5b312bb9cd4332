// Committing one new transaction through the register's entry row, on the largest register of the
// household file: the row filled as a user leaves it, OK pressed, the write through the data-file
// library and the register's refresh around the new row. Dated before every other row of the
// register (every running balance after it moves) and after every other row (none moves). Between
// runs the transaction is deleted again, untimed, so every run starts from the same file.
//
// The reference is a plain SQLCipher pass over the same register: every row of the account with
// its stored running balance, read once.
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build-bench/bench/bench_pelora --benchmark_filter=Entry
#include "bench/pelora/PeloraBenchFile.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modStart.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The generated household, made once and copied for each benchmark.
QString entryHousehold() { return pelorabench::householdFile(); }

int32_t largestAccount(const dao::DatabasePtr& db) {
    return zelbench::detail::scalar(db, QStringLiteral("SELECT TOP 1 AccountNumber FROM BalanceInfo GROUP BY AccountNumber "
                                                       "ORDER BY COUNT(*) DESC"))
        .toLong();
}

// The program started on a copy of the file with the register of its largest account shown.
struct Program {
    QTemporaryDir data;
    rt::test::ScriptedSeam seam;
    QString file;
    int32_t account = 0;
    rt::Date first, last;

    Program() {
        file = data.path() + QStringLiteral("/household.zel");
        QFile::copy(entryHousehold(), file);
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(file);
        modStart::Start();
        QApplication::processEvents();
        account = largestAccount(gDb);
        first = zelbench::detail::scalar(gDb, QStringLiteral("SELECT MIN(TransactionDate) FROM TransactionRecord WHERE "
                                                             "AccountNumber=%1").arg(account)).toDate();
        last = zelbench::detail::scalar(gDb, QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord WHERE "
                                                            "AccountNumber=%1 AND TransactionDate<#1/1/9000#").arg(account)).toDate();
        frmMain& f = *MainWindow();
        f.GotoWindow(wndAccountRegister, rt::Variant(int(account)), rt::Variant::null(), rt::Variant::null(), false);
        if (!f.mnuTransactionViewDateRangeType(0)->Checked())
            f.mnuTransactionViewDateRangeType(0)->action()->trigger();
        QApplication::processEvents();
    }
    ~Program() {
        UnloadMainWindow();
        QApplication::processEvents();
    }

    // A new decrease typed into the row; OK is then the timed part.
    void typeNewTransaction(rt::Date date) {
        frmMain& f = *MainWindow();
        for (int i : f.txcARActivity.indices())
            f.txcARActivity(i)->SetStatus(f.txcARActivity(i)->Tag() == QString::number(zelTTDecrease) ? tarnix::txcDown
                                                                                                        : tarnix::txcUp);
        vbf::FlexGrid* g = RegisterGrid();
        SelectGridRow(0, g, gGridEventsEnabled, false, g->Rows() - 1);
        OnRegisterSelectionChanged();
        BeginEditTransaction(1);
        f.txtARTE(2)->setText(rt::Format(rt::Variant(date), gDateFormat));
        f.txtARTE(5)->setText(QStringLiteral("12.34"));
    }
    // The same decrease written by the library alone, after every other row; its record number.
    rt::Variant writeDecreaseAtEnd() {
        rt::Variant n;
        gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease,
                                                rt::Variant(int(account)), rt::Variant::null(), zelTRTCommon,
                                                rt::Variant(rt::Date(last.serial + 1)), rt::Variant(QString()),
                                                rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
                                                rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
                                                rt::Variant::null(), rt::Variant::null(), 0, rt::Variant(0.0),
                                                rt::Variant(0.0), rt::Variant(rt::Currency::fromRaw(123400)),
                                                rt::Variant(QString()), rt::Variant::missing(), zelFTNone,
                                                rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        return n;
    }
    void deleteNewest() {
        rt::Variant n = zelbench::detail::scalar(gDb, QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord"));
        gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, n, zelTTNone, rt::Variant::missing(),
                                                rt::Variant::missing(), zelTRTNone, rt::Variant::missing(),
                                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                zelTFTNone, rt::Variant::missing(), rt::Variant::missing(),
                                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                zelFTNone, rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        FillRegister();
    }
};

void commitNewTransaction(benchmark::State& state, bool atStart) {
    Program p;
    const rt::Date date = atStart ? rt::Date(p.first.serial - 1) : rt::Date(p.last.serial + 1);
    for (auto _ : state) {
        state.PauseTiming();
        p.typeNewTransaction(date);
        state.ResumeTiming();
        EndEditTransaction(false, true, 0);
        state.PauseTiming();
        if (gEditState != 0)
            state.SkipWithError("the save was refused");
        p.deleteNewest();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(RegisterGrid()->Rows());
}

void BM_EntryCommitAtStart(benchmark::State& state) { commitNewTransaction(state, true); }
void BM_EntryCommitAtEnd(benchmark::State& state) { commitNewTransaction(state, false); }
BENCHMARK(BM_EntryCommitAtStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EntryCommitAtEnd)->Unit(benchmark::kMillisecond)->Iterations(10);

// The parts of a commit on their own: the library's write of the same transaction, and the
// removal of the temporary split rows that closes every edit.
void BM_EntryLibraryWriteAtEnd(benchmark::State& state) {
    Program p;
    for (auto _ : state) {
        rt::Variant n = p.writeDecreaseAtEnd();
        state.PauseTiming();
        p.deleteNewest();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EntryLibraryWriteAtEnd)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EntryRemoveTemporarySplits(benchmark::State& state) {
    Program p;
    for (auto _ : state)
        gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(), rt::Variant::missing(),
                                              rt::Variant::missing(), gFundOrderType);
}
BENCHMARK(BM_EntryRemoveTemporarySplits)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EntryRefreshAfterNew(benchmark::State& state) {
    Program p;
    for (auto _ : state) {
        state.PauseTiming();
        rt::Variant n = p.writeDecreaseAtEnd();
        state.ResumeTiming();
        RefreshRegisterAfterChange(1, n.toLong());
        state.PauseTiming();
        p.deleteNewest();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EntryRefreshAfterNew)->Unit(benchmark::kMillisecond)->Iterations(10);

// The plain pass: the register's rows with their running balances, read once through SQLCipher.
void BM_EntryPlainRegisterRead(benchmark::State& state) {
    const QString path = entryHousehold();
    int32_t account = 0;
    {
        rt::test::ScriptedSeam seam;
        clsZel zel;
        dao::DatabasePtr db = zel.OpenZel(path, zel::ZelAccessCode());
        account = largestAccount(db);
        zel.CloseZel(db);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = zel::ZelAccessCode().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    dao::installCollationAndFunctions(db);
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT T.*, B.Balance FROM TransactionRecord T JOIN BalanceInfo B ON "
                           "B.TransactionRecordNumber=T.TransactionRecordNumber WHERE B.AccountNumber=?",
                           -1, &s, nullptr);
        sqlite3_bind_int(s, 1, account);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(s, c));
            ++rows;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_EntryPlainRegisterRead)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
