// The account register of the largest account (about 21,000 rows) of the 100,000-transaction
// household file, driven through the real main window: switching to it, changing its sort order
// and its date range, and refreshing after one edit; against one plain SQLCipher read of the same
// rows with their running balances.
//
//   build-bench/bench/bench_pelora --benchmark_filter=Register
//
// The household file is the one the start-up benchmark generates (and reuses); the register works
// on a copy of it.
#include "bench/pelora/PeloraBenchFile.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modStart.h"
#include "pelora/register/modAccountRegister.h"
#include "platform/db/Collation.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"
#include "zel/ZelEnums.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using pelorabench::householdFile;
using pelorabench::transactions;

// The program started once on a copy of the household file, showing the largest register with
// every date listed.
struct Program {
    QTemporaryDir data;
    QString copy;
    int32_t largest = 0;
    rt::test::ScriptedSeam seam;

    Program() {
        copy = data.path() + QStringLiteral("/household.zel");
        QFile::copy(householdFile(), copy);
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(copy);
        modStart::Start();
        QApplication::processEvents();
        largest = zelbench::describeHousehold(gDb).largestAccount;
        main().GotoWindow(wndAccountRegister, rt::Variant(largest), rt::Variant::null(), rt::Variant::null(), false);
        main().mnuTransactionViewDateRangeType(0)->action()->trigger();
        QApplication::processEvents();
    }
    static frmMain& main() { return *MainWindow(); }
};

Program& program() {
    static Program p;
    return p;
}

void settle() {
    QApplication::processEvents();
    Program::main().repaint();
}

// One plain pass: the register's rows of the account with their running balances, every column
// read once.
void BM_RegisterPlainRead(benchmark::State& state) {
    const int32_t account = program().largest;
    const QString path = program().copy;
    sqlite3* db = nullptr;
    // The program holds the file exclusively: the plain pass reads the original.
    sqlite3_open_v2(QFile::encodeName(householdFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = zel::ZelAccessCode().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    dao::installCollationAndFunctions(db);
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
    const QByteArray sql = QStringLiteral(
        "SELECT T.*, B.Balance FROM TransactionRecord AS T LEFT JOIN BalanceInfo AS B ON "
        "B.TransactionRecordNumber=T.TransactionRecordNumber AND B.AccountNumber=%1 WHERE (T.AccountNumber=%1 OR "
        "T.ToOrFundAccountNumber=%1) AND T.TransactionType<>1 AND T.TransactionRecordType IN (0,1,4,5)").arg(account).toUtf8();
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_value(s, c));
            ++rows;
        }
        sqlite3_finalize(s);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
    (void)path;
}
BENCHMARK(BM_RegisterPlainRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// From the account manager to the largest register filled and painted.
void BM_RegisterSwitchTo(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        Program::main().GotoWindow(wndAccountManager, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        settle();
        state.ResumeTiming();
        Program::main().GotoWindow(wndAccountRegister, rt::Variant(p.largest), rt::Variant::null(), rt::Variant::null(), false);
        settle();
    }
    state.counters["rows"] = double(Program::main().msgAR(0)->Rows() - 2);
}
BENCHMARK(BM_RegisterSwitchTo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fund order changed: every fund account's running balances recomputed in the new order by
// the library, the balance column read again and the grid sorted.
void BM_RegisterFundOrder(benchmark::State& state) {
    program();
    int order = 0;
    for (auto _ : state) {
        order = order == 0 ? 1 : 0;
        Program::main().mnuTransactionViewFundOrderType(order)->action()->trigger();
        settle();
    }
}
BENCHMARK(BM_RegisterFundOrder)->Unit(benchmark::kMillisecond)->Iterations(4);

// The register's own part of an order change: the balance column and the sort, without the
// library's recomputation (the investment orders only sort; here the fund register is re-sorted
// by its record numbers and back).
void BM_RegisterResort(benchmark::State& state) {
    program();
    int order = 0;
    for (auto _ : state) {
        order = order == 0 ? 2 : 0;
        gFundOrderType = order;
        SortRegister();
        settle();
    }
    gFundOrderType = 0;
}
BENCHMARK(BM_RegisterResort)->Unit(benchmark::kMillisecond)->Iterations(6);

// The date range widened from last year's transactions to all dates: a full fill.
void BM_RegisterDateRange(benchmark::State& state) {
    program();
    for (auto _ : state) {
        state.PauseTiming();
        Program::main().mnuTransactionViewDateRangeType(9)->action()->trigger();
        settle();
        state.ResumeTiming();
        Program::main().mnuTransactionViewDateRangeType(0)->action()->trigger();
        settle();
    }
}
BENCHMARK(BM_RegisterDateRange)->Unit(benchmark::kMillisecond)->Iterations(5);

// One transaction in the middle of the register edited by the library (not timed), then the
// register brought up to date: the row, the balance column, the sort, the selection.
void BM_RegisterRefreshAfterEdit(benchmark::State& state) {
    program();
    vbf::FlexGrid* g = Program::main().msgAR(0);
    const int row = g->Rows() / 2;
    const int32_t n = g->RowData(row);
    double amount = 100;
    const rt::Variant M = rt::Variant::missing();
    for (auto _ : state) {
        state.PauseTiming();
        SelectGridRow(0, g, gGridEventsEnabled, false, row);
        amount = amount == 100 ? 200 : 100;
        rt::Variant number(n);
        gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone, M, M, zelTRTNone, M, M,
                                                M, M, M, M, M, M, M, M, zelTFTNone, M, M,
                                                rt::Variant(rt::Currency::fromDouble(amount)), M, M, zelFTNone, M, M,
                                                gFundOrderType);
        state.ResumeTiming();
        RefreshRegisterAfterChange(2, g->Row());
        settle();
    }
}
BENCHMARK(BM_RegisterRefreshAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
