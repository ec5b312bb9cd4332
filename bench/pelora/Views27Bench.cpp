// Showing the first view, a chart-report details view and a month of the payment calendar on a
// large household file, each against one plain pass over the file's transaction rows (a SUM over
// TransactionRecord, which the database layer runs at raw SQLCipher speed).
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora --benchmark_filter=Views27
#include "bench/zel/HouseholdGenerator.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modStart.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modFinanceOfTheDay.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "ravlet/clsRavlet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

long views27Transactions() {
    const QByteArray v = qgetenv("LUMARIN_BENCH_TRANSACTIONS");
    return v.isEmpty() ? 100000 : v.toLong();
}

// The program started once on the household file (the same file as the start-up benchmark's).
frmMain& started() {
    static rt::test::ScriptedSeam seam;
    static QTemporaryDir data;
    static frmMain* f = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/lumarin-bench-startup-%1.zel").arg(views27Transactions());
        if (!QFileInfo::exists(path))
            zelbench::generateHousehold(path, views27Transactions());
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(path);
        modStart::Start();
        QApplication::processEvents();
        MainWindow()->resize(1100, 760);
        return MainWindow();
    }();
    return *f;
}

void BM_Views27_PlainPassOverTransactions(benchmark::State& state) {
    started();
    for (auto _ : state) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT COUNT(*), SUM(Total) FROM TransactionRecord"),
                                                  dao::dbOpenSnapshot);
        benchmark::DoNotOptimize(rs->Fields(0));
        rs->Close();
    }
}
BENCHMARK(BM_Views27_PlainPassOverTransactions)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views27_FinanceOfTheDay(benchmark::State& state) {
    frmMain& f = started();
    for (auto _ : state) {
        f.GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        f.repaint();
    }
}
BENCHMARK(BM_Views27_FinanceOfTheDay)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three parts of the first view apart.
void BM_Views27_FinanceOfTheDayFigures(benchmark::State& state) {
    started();
    for (auto _ : state)
        UpdateFinanceOfTheDayFigures();
}
BENCHMARK(BM_Views27_FinanceOfTheDayFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

// The six income and expense figures of the first view (previous period, current period, today),
// each summed by the database (/0) and in one reading, from one walk over every day's rows (/1).
void BM_Views27_SixIncomeExpenseTotals(benchmark::State& state) {
    started();
    clsRavlet& rv = gRavlet();
    const rt::Date today = rt::Today();
    const FinanceOfTheDayRanges r = FinanceOfTheDayRangesOf(today);
    const auto six = [&] {
        benchmark::DoNotOptimize(rv.TotalIncome(gDb, r.PreviousFirst, r.PreviousLast));
        benchmark::DoNotOptimize(rv.TotalExpenses(gDb, r.PreviousFirst, r.PreviousLast));
        benchmark::DoNotOptimize(rv.TotalIncome(gDb, r.CurrentFirst, r.CurrentLast));
        benchmark::DoNotOptimize(rv.TotalExpenses(gDb, r.CurrentFirst, r.CurrentLast));
        benchmark::DoNotOptimize(rv.TotalIncome(gDb, today, today));
        benchmark::DoNotOptimize(rv.TotalExpenses(gDb, today, today));
    };
    for (auto _ : state) {
        if (state.range(0)) {
            const clsRavlet::OneReading reading(rv);
            six();
        } else {
            six();
        }
    }
}
BENCHMARK(BM_Views27_SixIncomeExpenseTotals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views27_ChartOfTheDay(benchmark::State& state) {
    started();
    for (auto _ : state)
        ShowChartOfTheDay();
}
BENCHMARK(BM_Views27_ChartOfTheDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Views27_DueAlert(benchmark::State& state) {
    started();
    for (auto _ : state)
        UpdateDueTransactionAlert();
}
BENCHMARK(BM_Views27_DueAlert)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first spending-habits definition ("where the money goes"), as a chart.
void BM_Views27_ChartReportDetails(benchmark::State& state) {
    frmMain& f = started();
    const int32_t n = rt::CLng(gDb->OpenRecordset(QStringLiteral("SELECT TOP 1 ChartReportSubTypeNumber FROM ChartReportSubType "
                                                                 "WHERE ChartReportType= 0 ORDER BY ChartReportSubTypeNumber"),
                                                  dao::dbOpenSnapshot)
                                   ->Fields(0));
    for (auto _ : state) {
        f.GotoWindow(wndChartReportDetails, rt::Variant(n), rt::Variant::null(), rt::Variant::null(), false);
        f.repaint();
    }
}
BENCHMARK(BM_Views27_ChartReportDetails)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views27_PaymentCalendarMonth(benchmark::State& state) {
    frmMain& f = started();
    for (auto _ : state) {
        f.GotoWindow(wndPaymentCalendar, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        f.repaint();
    }
    state.counters["rows"] = f.msgPC(1)->Rows();
}
BENCHMARK(BM_Views27_PaymentCalendarMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
