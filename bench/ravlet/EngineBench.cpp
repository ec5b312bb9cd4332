// Every kind of chart-and-report definition shown, as a chart and as a report, on the household
// files of 10,000 and 100,000 transactions, drawing included (the chart repaints and the report is
// laid out before the time stops). The files are those of the builder benchmarks beside this one,
// opened once for both.
//
//   bench_ravlet --benchmark_filter='ShowKind.*/10000$'
#include "bench/ravlet/RavletBenchSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/Form.h"
#include "ravlet/clsRavlet.h"

namespace {

struct Shown {
    dao::DatabasePtr db;
    dao::RecordsetPtr definitions;
    clsRavlet ravlet;
    std::unique_ptr<vbf::Form> window = std::make_unique<vbf::Form>();
    chart::ChartControl* chartControl = nullptr;
    chart::RichTextControl* report = nullptr;
    std::map<int, int32_t> numbers;  // kind -> built-in definition
    rt::Variant account, item, payee, category;
};

Shown& shown(long n)
{
    // Kept to the end of the run: its windows must not outlive the application at exit.
    static auto* files = new std::map<long, std::unique_ptr<Shown>>;
    auto& s = (*files)[n];
    if (s)
        return *s;
    s = std::make_unique<Shown>();
    // The builder benchmarks' own opening of the file: a second opening in this process would be
    // refused (3045), theirs holds the file exclusively.
    s->db = ravletbench::household(n);
    s->definitions = s->db->OpenRecordset(QStringLiteral("ChartReportSubType"), dao::dbOpenTable);
    s->window->resize(1000, 760);
    s->chartControl = new chart::ChartControl(s->window->client());
    s->chartControl->setGeometry(0, 0, 1000, 760);
    s->report = new chart::RichTextControl(s->window->client());
    s->report->setGeometry(0, 0, 1000, 760);
    s->window->show();
    const auto first = [&](const char* sql) {
        dao::RecordsetPtr rs = s->db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
        const rt::Variant v = rs->Fields(0);
        rs->Close();
        return v;
    };
    s->account = first("SELECT MIN(AccountNumber) FROM Account WHERE AccountType= 8");
    s->item = first("SELECT MIN(AccountItemNumber) FROM PriceRecord");
    s->payee = first("SELECT MIN(PayeeNumber) FROM Payee");
    s->category = first("SELECT MIN(CategoryNumber) FROM Category");
    dao::RecordsetPtr rs = s->db->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeAttr,ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportType<>4"),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        s->numbers[rs->Fields(0).toLong()] = rs->Fields(1).toLong();
    rs->Close();
    // The last twelve months of the file, as a chart or report definition would show them.
    s->db->Execute(QStringLiteral("UPDATE ChartReportSubType SET DateRangeType= 15,FromDate=?,ToDate=?"),
                   {rt::Variant(rt::DateSerial(2025, 1, 1)), rt::Variant(rt::DateSerial(2025, 12, 31))}, dao::dbFailOnError);
    return *s;
}

void BM_ShowKind(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int mode = int(state.range(1));
    Shown& s = shown(state.range(2));
    const int32_t number = s.numbers.at(kind);
    s.db->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartOrReportType=? WHERE ChartReportSubTypeNumber=?"),
                  {mode, number}, dao::dbFailOnError);
    const rt::Variant parameter = kind == 25 || kind == 26 ? s.account
                                  : kind == 27             ? s.item
                                  : kind == 28             ? s.payee
                                  : kind == 29             ? s.category
                                                           : rt::Variant::missing();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.ravlet.ShowChartReport(s.db, s.definitions, number, s.chartControl, s.report, parameter);
        (mode == 0 ? static_cast<QWidget*>(s.chartControl) : s.report)->grab();  // drawn, not only filled
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["ms"] = total / double(state.iterations()) * 1000.0;
}

const bool registered = [] {
    for (int kind = 1; kind <= 59; ++kind)
        for (int mode : {0, 1}) {
            const bool reportOnly = kind == 7 || kind == 9 || kind == 10 || kind == 54 || kind == 58 || kind == 59;
            if (mode == 0 && reportOnly)
                continue;
            for (long n : {10000L, 100000L})
                benchmark::RegisterBenchmark("ShowKind", BM_ShowKind)->Args({kind, mode, n})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
