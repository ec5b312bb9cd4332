/*
 * Looks up a kind number in one table of series kinds and turns that kind's builder output into a
 * chart row or a two-column report. FindOneSeriesKind searches the fixed table plus
 * RecordSeriesKinds. RunOneSeriesBuilder calls the kind's builder and converts its Variant arrays
 * into Entry values. DrawOneSeriesChart and WriteOneSeriesReport then feed those entries to the
 * chart control or to a ReportLayout. A builder error does not stop either path: it is handed to
 * the context's noteFailure and the kind is shown without data.
 */
#include "ravlet/output/OneSeriesOutput.h"

#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/runtime/Error.h"
#include "ravlet/builders/AccountBalances.h"
#include "ravlet/builders/CashFlow.h"
#include "ravlet/builders/CategoryTotals.h"
#include "ravlet/builders/DebtorsCreditors.h"
#include "ravlet/builders/IncomeVsSpending.h"
#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/PortfolioValue.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/totals/BalanceTotals.h"
#include "zel/clsZel.h"

namespace ravlet {

namespace {

using RangeBuilder = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Date, rt::Variant&,
                                      rt::Variant&, int32_t, rt::Variant*);
using BalanceBuilder = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Variant&, rt::Variant&,
                                        int32_t, rt::Variant*);

// Adapts a builder that needs both ends of the range, reading ravlet, db, from and to from the
// context at call time; the function pointer is captured by value, so the returned
// OneSeriesBuilder does not depend on the caller's variable.
OneSeriesBuilder overRange(RangeBuilder builder)
{
    return [builder](const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t mode, rt::Variant* k) {
        return builder(c.ravlet, c.db, c.from, c.to, a, l, mode, k);
    };
}

// Balances are taken at the end of the range; its start only shows in the caption.
OneSeriesBuilder atEnd(BalanceBuilder builder)
{
    // Same adaptation for builders that take a single date: only c.to is passed, so c.from never
    // reaches the builder.
    return [builder](const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t mode, rt::Variant* k) {
        return builder(c.ravlet, c.db, c.to, a, l, mode, k);
    };
}

// The two totals kinds: two fixed entries and their difference as the total line.
rt::Currency twoTotals(rt::Currency first, const QString& firstLabel, rt::Currency second, const QString& secondLabel,
                       rt::Variant& amounts, rt::Variant& labels, rt::Variant* kinds)
{
    // Both entries go in through addData, so neither is a heading or separator. For example,
    // income 500 and expenses 320 give two data entries and a returned total of 180.
    EntryList list;
    list.addData(first, firstLabel);
    list.addData(second, secondLabel);
    list.toArrays(amounts, labels, kinds);
    return first - second;
}

// The mode parameter is unnamed and unused, so the chart and the report get the same two entries.
rt::Currency incomeAndExpenses(const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t, rt::Variant* k)
{
    return twoTotals(c.ravlet.TotalIncome(c.db, c.from, c.to), QStringLiteral("收入"),
                     c.ravlet.TotalExpenses(c.db, c.from, c.to), QStringLiteral("支出"), a, l, k);
}

rt::Currency assetsAndLiabilities(const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t, rt::Variant* k)
{
    // The figures of TotalAssets and TotalLiabilities, from one reading of the balances.
    ScopedRecordset accounts(c.db, QStringLiteral("Account"), dao::dbOpenTable);
    // Both sides come from one pass over the Account table at c.to, so assets and liabilities are
    // read as of the same date.
    const totals::BothSides sides = totals::totalsOfBalances(c.ravlet, c.db, accounts.ptr(), c.to);
    return twoTotals(sides.assets, QStringLiteral("资产"), sides.liabilities, QStringLiteral("负债"), a, l, k);
}

// The portfolio value per item type: its separators are the entries without a label.
rt::Currency portfolioTotals(const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t mode, rt::Variant* k)
{
    rt::Variant amounts, labels;
    rt::Currency total;
    // This builder takes no date range, and the total is the builder's own out value rather than a
    // sum of the entries below.
    GetPortfolioValueTotalsData(c.ravlet, c.db, amounts, labels, mode, total);
    EntryList list;
    // Labels are read from 1 through ubound only when they form a one-dimensional array; otherwise
    // n is 0, the list stays empty and RunOneSeriesBuilder later marks the kind failed. Amounts
    // are read as one row, (1, i).
    const int n = labels.isArray() && labels.dimensions() == 1 ? labels.ubound() : 0;
    for (int i = 1; i <= n; ++i) {
        const QString label = labels(i).toString();
        if (label.isEmpty())
            list.addSeparator(amounts(1, i).toDouble());
        else
            list.add(amounts(1, i).toDouble(), label, rvEKData);
    }
    list.toArrays(a, l, k);
    return total;
}

// Its byte width becomes the amount column's width in WriteOneSeriesReport for most kinds; kind 2
// uses a longer text instead.
const QString kAmountTemplate = QStringLiteral("0000000000000.00");

const std::vector<OneSeriesKind>& kindTable()
{
    // Fields in order: kind numbers, builder, label width text, amount width text, label heading,
    // amount heading, total label, titleWithTotal. Several kind numbers may share one entry. A
    // number should appear in just one entry, because FindOneSeriesKind returns the first match.
    static const std::vector<OneSeriesKind> table = {
        {{1, 23, 36, 38, 46, 48, 50, 52}, overRange(&GetExpensesByCategoryData), QStringLiteral("收支类别"),
         kAmountTemplate, QStringLiteral("收支类别"), QStringLiteral("金额"), QStringLiteral("支出合计"), true},
        {{2}, overRange(&GetPaymentsByPayeeData), QStringLiteral("收款合计金额-付款合计金额"),
         QStringLiteral("从此人收款金额-付款给此人金额"), QStringLiteral("收付人"),
         QStringLiteral("付款给此人金额-从此人收款金额"), QStringLiteral("付款合计金额-收款合计金额"), false},
        {{3}, overRange(&GetCashFlowData), QStringLiteral("收入-支出"), kAmountTemplate, QStringLiteral("名称"),
         QStringLiteral("金额"), QStringLiteral("收入-支出"), false},
        {{4, 55, 56, 57}, overRange(&GetIncomeVsSpendingData), QStringLiteral("收入-支出"), kAmountTemplate,
         QStringLiteral("收支类别"), QStringLiteral("金额"), QStringLiteral("收入-支出"), false},
        {{5}, atEnd(&GetNetWorthData), QStringLiteral("净资产"), kAmountTemplate, QStringLiteral("帐户"),
         QStringLiteral("金额"), QStringLiteral("净资产"), true},
        {{6}, atEnd(&GetAccountBalancesData), QStringLiteral("净资产"), kAmountTemplate, QStringLiteral("帐户"),
         QStringLiteral("金额"), QStringLiteral("净资产"), false},
        {{8}, atEnd(&GetDebtorData), QStringLiteral("别人欠我的钱合计"), kAmountTemplate, QStringLiteral("债务人"),
         QStringLiteral("欠我的钱"), QStringLiteral("别人欠我的钱合计"), true},
        {{11}, atEnd(&GetCreditCardDebtData), QStringLiteral("透支额合计"), kAmountTemplate, QStringLiteral("信用卡"),
         QStringLiteral("透支额"), QStringLiteral("透支额合计"), true},
        {{12}, atEnd(&GetCreditorData), QStringLiteral("我欠别人的钱合计"), kAmountTemplate, QStringLiteral("债权人"),
         QStringLiteral("我欠的钱"), QStringLiteral("我欠别人的钱合计"), true},
        {{20, 43}, atEnd(&GetCurrentAssetsData), QStringLiteral("合计"), kAmountTemplate, QStringLiteral("帐户"),
         QStringLiteral("余额"), QStringLiteral("合计"), true},
        {{21, 44}, atEnd(&GetCurrentLiabilitiesData), QStringLiteral("合计"), kAmountTemplate, QStringLiteral("帐户"),
         QStringLiteral("余额"), QStringLiteral("合计"), true},
        {{22, 35, 37, 45, 47, 49, 51}, overRange(&GetIncomeByCategoryData), QStringLiteral("收支类别"),
         kAmountTemplate, QStringLiteral("收支类别"), QStringLiteral("金额"), QStringLiteral("收入合计"), true},
        {{24, 53}, &portfolioTotals, QStringLiteral("投资类型"), kAmountTemplate, QStringLiteral("投资类型"),
         QStringLiteral("价值"), QStringLiteral("合计"), true},
        {{18, 31, 39}, &assetsAndLiabilities, QStringLiteral("净资产"), kAmountTemplate, QStringLiteral("项目"),
         QStringLiteral("金额"), QStringLiteral("净资产"), false},
        {{19, 32, 33, 34, 40, 41, 42}, &incomeAndExpenses, QStringLiteral("纯收入"), kAmountTemplate,
         QStringLiteral("项目"), QStringLiteral("金额"), QStringLiteral("纯收入"), false},
    };
    // Built once on first call, as a copy of the fixed table with the record kinds moved onto the
    // end. Because the vector is static and never changed afterwards, pointers into it stay valid.
    static const std::vector<OneSeriesKind> all = [] {
        std::vector<OneSeriesKind> t = table;
        for (OneSeriesKind& k : RecordSeriesKinds())
            t.push_back(std::move(k));
        return t;
    }();
    return all;
}

} // namespace

// Linear search over every kind; returns nullptr for a number that no entry lists.
const OneSeriesKind* FindOneSeriesKind(int32_t kind)
{
    for (const OneSeriesKind& k : kindTable())
        if (std::find(k.kinds.begin(), k.kinds.end(), kind) != k.kinds.end())
            return &k;
    return nullptr;
}

BuiltSeries RunOneSeriesBuilder(const OneSeriesBuilder& builder, const ChartReportContext& context, int32_t mode)
{
    BuiltSeries built;
    rt::Variant amounts, labels, kinds;
    try {
        // The kinds array is passed in so builders can mark headings, separators and totals; the
        // chart and report paths both rely on those marks.
        built.total = builder(context, amounts, labels, mode, &kinds);
    } catch (const rt::Error& error) {
        // A builder gives "no data" as an empty answer: an error is a real failure. The kind is
        // shown without data and the error goes on to the caller with the context.
        built.total = rt::Currency();
        built.error = error;
        return built;
    }
    // Reads the same 1-through-ubound shape as portfolioTotals; each kind value is narrowed to
    // int32_t.
    const int n = labels.isArray() && labels.dimensions() == 1 ? labels.ubound() : 0;
    for (int i = 1; i <= n; ++i)
        built.entries.push_back({amounts(1, i).toDouble(), labels(i).toString(), int32_t(kinds(i).toLong())});
    // An empty result counts as a failure even without an error. The error path returns earlier
    // with failed still at its default of true.
    built.failed = built.entries.empty();
    return built;
}

std::vector<Entry> ChartEntries(const std::vector<Entry>& entries, bool pie, QStringList* leftOut)
{
    std::vector<Entry> shown;
    for (const Entry& e : entries) {
        // Only data and remainder rows become chart columns; every structural row is skipped.
        if (e.kind == rvEKHeading || e.kind == rvEKSeparator || e.kind == rvEKTotal)
            continue;
        // With a pie, entries A 100 and B -20 draw only A, and "B" is added to leftOut for the
        // footnote.
        if (pie && e.amount < 0) {
            if (leftOut)
                *leftOut << e.label;
            continue;
        }
        shown.push_back(e);
    }
    return shown;
}

void FillOneRowChart(ChartReportContext& c, const std::vector<Entry>& builtEntries, bool percent)
{
    chart::ChartControl& objChart = *c.chart;
    // Chart type 2 is treated as a pie. Type 1 labels columns with the label alone; any other type
    // gets an empty column label.
    const bool pie = c.chartType == 2;
    QStringList leftOut;
    const std::vector<Entry> entries = ChartEntries(builtEntries, pie, &leftOut);
    QString footnote = GetDateRangeCaption(c.zel, c.from, c.to);
    if (!leftOut.isEmpty())
        footnote += (footnote.isEmpty() ? QString() : QStringLiteral("    ")) + QStringLiteral("饼图不能画出负数：")
                    + leftOut.join(QStringLiteral("、")) + QStringLiteral(" 未画出");
    // With nothing to draw, the chart data is left as it was and only the footnote changes.
    if (!entries.empty()) {
        chart::ChartGrid values(1);
        for (const Entry& e : entries)
            values[0].push_back(e.amount);
        chart::ChartGrid scaled;
        const QString axisTitle = ScaleChartValues(values, scaled, percent);
        objChart.setChartData(scaled);
        objChart.setRow(1);
        objChart.setRowLabel(QString());
        // Each column label is cut to half the chart's width in the legend font.
        const float half = float(objChart.Width() / 2);
        for (size_t i = 0; i < entries.size(); ++i) {
            objChart.setColumn(int(i) + 1);
            QString text;
            if (c.chartType == 1)
                text = entries[i].label;
            else if (pie)
                text = entries[i].label + QStringLiteral(":") + FormatMoney(entries[i].amount)
                       + (percent ? QStringLiteral("%") : QString());
            objChart.setColumnLabel(c.zel.LimitedStr(text, c.legendFont, half, false, 0, false, true));
        }
        objChart.setValueAxisTitle(axisTitle);
    }
    objChart.setFootnoteText(footnote);
}

void EntriesToArrays(const rt::Variant& amounts, const rt::Variant& labels, bool byRows, rt::Variant& outAmounts,
                     rt::Variant& outLabels, rt::Variant* outKinds)
{
    EntryList list;
    const int n = labels.isArray() && labels.dimensions() == 1 ? labels.ubound() : 0;
    for (int i = 1; i <= n; ++i)
        list.add((byRows ? amounts(i, 1) : amounts(1, i)).toDouble(), labels(i).toString(), rvEKData);
    list.toArrays(outAmounts, outLabels, outKinds);
}

namespace {

// One series through the points of the entries: a row per point, named by its label.
void FillPointsChart(ChartReportContext& c, const std::vector<Entry>& entries, const QString& seriesName)
{
    chart::ChartControl& objChart = *c.chart;
    chart::ChartGrid values;
    for (const Entry& e : entries)
        values.push_back({e.amount});
    chart::ChartGrid scaled;
    const QString axisTitle = ScaleChartValues(values, scaled, false);
    objChart.setChartData(scaled);
    for (size_t i = 0; i < entries.size(); ++i) {
        objChart.setRow(int(i) + 1);
        objChart.setRowLabel(entries[i].label);
    }
    objChart.setColumn(1);
    objChart.setColumnLabel(c.zel.LimitedStr(seriesName, c.legendFont, float(objChart.Width() / 2), false, 0, false, true));
    objChart.setValueAxisTitle(axisTitle);
}

} // namespace

void DrawOneSeriesChart(const OneSeriesKind& kind, ChartReportContext& c)
{
    // Kinds without hasRecord always build. For a record kind with no record, the default
    // BuiltSeries is used: failed, zero total and no entries, so only the footnote and title are
    // set.
    const bool record = !kind.hasRecord || kind.hasRecord(c);
    const BuiltSeries built = record ? RunOneSeriesBuilder(kind.builder, c, rvChartMode) : BuiltSeries{};
    if (built.error)
        c.noteFailure(*built.error);
    // Set before filling because FillPointsChart never touches the footnote; FillOneRowChart
    // replaces it, adding the pie note when needed.
    c.chart->setFootnoteText(GetDateRangeCaption(c.zel, c.from, c.to));
    if (!built.failed) {
        if (kind.pointsAsRows)
            FillPointsChart(c, built.entries, kind.seriesName ? kind.seriesName(c) : QString());
        else
            FillOneRowChart(c, built.entries);
    }
    if (kind.titleLine)
        c.chart->setTitleText(kind.titleLine(c, false));
    else
        c.chart->setTitleText(kind.titleWithTotal ? c.title + QStringLiteral(":") + FormatMoney(built.total.toDouble())
                                                  : c.title);
}

void WriteOneSeriesReport(const OneSeriesKind& kind, ChartReportContext& c)
{
    // Unlike the chart, a record kind without its record writes nothing at all, not even the
    // heading.
    if (kind.hasRecord && !kind.hasRecord(c))
        return;
    const BuiltSeries built = RunOneSeriesBuilder(kind.builder, c, rvReportMode);
    if (built.error)
        c.noteFailure(*built.error);
    QStringList labels;
    for (const Entry& e : built.entries)
        labels << e.label;
    ReportLayout layout(*c.report, c.reportWidth, c.reportFonts);
    // The label column fits the widest of all entry labels and the kind's label width text; the
    // amount column is fixed by the template's byte width.
    layout.setColumns({GetColumnByteWidth(labels, kind.labelWidthText), ByteWidth(kind.amountWidthText)});
    layout.headingBlock(kind.titleLine ? kind.titleLine(c, true) : c.title, GetDateRangeCaption(c.zel, c.from, c.to));
    // A failed build still leaves the heading and date caption in the report.
    if (built.failed)
        return;
    layout.write(layout.cells({kind.labelHeading, kind.amountHeading}) + kCrLf);
    layout.write(layout.rule() + kCrLf + kCrLf);
    for (size_t i = 0; i < built.entries.size(); ++i) {
        const Entry& e = built.entries[i];
        // Only the entry's kind makes it a heading: a negative amount keeps its figure.
        if (e.kind == rvEKHeading)
            layout.write(e.label + kCrLf + layout.rule());
        else if (e.kind != rvEKSeparator && !e.label.isEmpty())
            layout.write(layout.cells({e.label, FormatMoney(e.amount)}));
        // Breaks go between entries. After the last entry, a double break is written only if a
        // total block follows.
        if (i + 1 < built.entries.size())
            layout.write(kCrLf);
        else if (kind.totalBlock)
            layout.write(kCrLf + kCrLf);
    }
    if (!kind.totalBlock)
        return;
    // The double rule sets the total line apart. The total is the builder's returned value, not a
    // sum of the printed rows.
    layout.write(layout.rule() + kCrLf);
    layout.write(layout.rule() + kCrLf);
    layout.write(layout.cells({kind.totalLabel, FormatMoney(built.total.toDouble())}));
}

} // namespace ravlet
