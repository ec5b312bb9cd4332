// Showing the investment manager, the account manager and an account's details on a large
// household file, through the program's own view switch, against one plain pass of the database
// layer over the rows those views depend on.
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora --benchmark_filter=Views28
//
// The program is started once with the household file (generated into the temporary folder and
// shared with the start-up benchmark); each iteration switches to the view from view 0.
#include "bench/zel/HouseholdGenerator.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modStart.h"
#include "platform/db/Dao.h"
#include "platform/runtime/testing/ScriptedSeam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString views28File() {
    const QByteArray v = qgetenv("LUMARIN_BENCH_TRANSACTIONS");
    const long rows = v.isEmpty() ? 100000 : v.toLong();
    const QString path = QDir::tempPath() + QStringLiteral("/lumarin-bench-startup-%1.zel").arg(rows);
    if (!QFileInfo::exists(path))
        zelbench::generateHousehold(path, rows);
    return path;
}

// The program, started once for every benchmark of this file.
struct RunningProgram {
    rt::test::ScriptedSeam seam;
    QTemporaryDir data;
    RunningProgram() {
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(views28File());
        modStart::Start();
        QApplication::processEvents();
    }
};

frmMain& program() {
    static std::unique_ptr<RunningProgram> running;
    if (!running)
        running = std::make_unique<RunningProgram>();
    return *MainWindow();
}

void showView(benchmark::State& state, int window, const rt::Variant& key) {
    frmMain& f = program();
    for (auto _ : state) {
        state.PauseTiming();
        f.GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        QApplication::processEvents();
        state.ResumeTiming();
        f.GotoWindow(window, key, rt::Variant::null(), rt::Variant::null(), false);
        f.picWindow(window)->repaint();
    }
}

void BM_Views28ShowInvestmentManager(benchmark::State& state) { showView(state, wndInvestmentManager, rt::Variant::null()); }
BENCHMARK(BM_Views28ShowInvestmentManager)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views28ShowAccountManager(benchmark::State& state) { showView(state, wndAccountManager, rt::Variant::null()); }
BENCHMARK(BM_Views28ShowAccountManager)->Unit(benchmark::kMillisecond)->Iterations(5);

// The details of the fund account with the longest register.
void BM_Views28ShowAccountDetails(benchmark::State& state) {
    program();
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT AccountNumber FROM BalanceInfo GROUP BY AccountNumber ORDER BY COUNT(*) DESC"),
        dao::dbOpenSnapshot);
    const rt::Variant largest = rs->Fields(0);
    rs->Close();
    showView(state, wndAccountDetails, largest);
}
BENCHMARK(BM_Views28ShowAccountDetails)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: one pass of the database layer over every transaction row's account, item, type
// and quantity (what the holdings are summed from) and every account row.
void BM_Views28RawPass(benchmark::State& state) {
    program();
    for (auto _ : state) {
        double sum = 0;
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT AccountNumber,AccountItemNumber,TransactionType,Quantity FROM TransactionRecord"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            sum += rs->Fields(3).isNull() ? 0 : rs->Fields(3).toDouble();
        rs->Close();
        rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM Account"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            sum += rs->Fields("Balance").toDouble();
        rs->Close();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Views28RawPass)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
