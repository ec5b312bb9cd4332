// The investment kinds: portfolio value by investment account and by item type, performance by
// account and by type, and the price histories of all items and of the items of one account.
#include "ravlet/output/InvestmentOutput.h"

#include "platform/chart/ChartControl.h"
#include "platform/runtime/Error.h"
#include "ravlet/builders/InvestmentPerformance.h"
#include "ravlet/builders/PortfolioValue.h"
#include "ravlet/builders/PriceHistory.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/output/OneSeriesOutput.h"
#include "ravlet/output/TextTableOutput.h"
#include "zel/clsZel.h"

namespace ravlet {

namespace {

// A chart of one row from a builder's chart-mode amounts (1 To 1, 1 To n) and labels, titled with
// the definition's title alone.
void drawOneRow(ChartReportContext& c, bool ok, const rt::Variant& amounts, const rt::Variant& labels, bool percent)
{
    // The footnote is set first, so a chart without data or with a failed builder still shows its
    // date range.
    c.chart->setFootnoteText(GetDateRangeCaption(c.zel, c.from, c.to));
    // No labels means no data. The entries stay unfilled, but the title below is still set.
    if (ok && !TextsOf(labels).isEmpty()) {
        rt::Variant a, l, k;
        EntriesToArrays(amounts, labels, false, a, l, &k);
        std::vector<Entry> entries;
        // Reads the converted arrays from index 1 up to the labels' upper bound. The amounts are
        // taken from row 1.
        for (int i = 1; i <= l.ubound(); ++i)
            entries.push_back({a(1, i).toDouble(), l(i).toString(), rvEKData});
        FillOneRowChart(c, entries, percent);
    }
    c.chart->setTitleText(c.title);
}

// Rows of dates by columns of items: one series per item over the dates.
void drawPriceGrid(ChartReportContext& c, bool ok, const rt::Variant& amounts, const QStringList& dates,
                   const QStringList& items)
{
    c.chart->setFootnoteText(GetDateRangeCaption(c.zel, c.from, c.to));
    // Data are drawn only when both dates and items are present. Otherwise the chart keeps only
    // its footnote.
    if (ok && !dates.isEmpty() && !items.isEmpty()) {
        chart::ChartGrid values;
        // The amounts are read as (date, item) from 1, giving one grid row per date and one column
        // per item.
        for (int r = 1; r <= dates.size(); ++r) {
            QList<double> row;
            for (int j = 1; j <= items.size(); ++j)
                row.push_back(amounts(r, j).toDouble());
            values.push_back(row);
        }
        chart::ChartGrid scaled;
        // The false argument gives "元" as the axis unit, because prices are money, not
        // percentages.
        const QString axisTitle = ScaleChartValues(values, scaled, false);
        c.chart->setChartData(scaled);
        for (int r = 1; r <= dates.size(); ++r) {
            c.chart->setRow(r);
            c.chart->setRowLabel(dates[r - 1]);
        }
        for (int j = 1; j <= items.size(); ++j) {
            c.chart->setColumn(j);
            c.chart->setColumnLabel(
                c.zel.LimitedStr(items[j - 1], c.legendFont, float(c.chart->Width() / 2), false, 0, false, true));
        }
        c.chart->setValueAxisTitle(axisTitle);
    }
}

// Per date its line, then a line per item with its price; an empty line between dates.
void writePriceGrid(ChartReportContext& c, const QString& titleLine, bool ok, const rt::Variant& amounts,
                    const QStringList& dates, const QStringList& items)
{
    ReportLayout layout(*c.report, c.reportWidth, c.reportFonts);
    // The heading block and column widths come before the data check, so a failed or empty history
    // still writes its heading.
    layout.headingBlock(titleLine, GetDateRangeCaption(c.zel, c.from, c.to));
    layout.setColumns({GetColumnByteWidth(dates, QStringLiteral("日期")), GetColumnByteWidth(items, QStringLiteral("投资项目")),
                       kAmountColumnBytes});
    if (!ok || dates.isEmpty())
        return;
    layout.write(layout.cells({QStringLiteral("日期"), QStringLiteral("投资项目"), QStringLiteral("价格")}, 2) + kCrLf);
    // After the column titles come a rule and then a blank line before the first date.
    layout.write(layout.rule() + kCrLf + kCrLf);
    for (int r = 1; r <= dates.size(); ++r) {
        layout.write(dates[r - 1] + kCrLf);
        for (int j = 1; j <= items.size(); ++j) {
            // The line starts at the item column: an empty date cell, the item, the price padded to
            // the price column.
            layout.write(layout.cells({QString(), items[j - 1], FormatMoney(amounts(r, j).toDouble())}, 2));
            // No line break follows the last item of the last date, so the report does not end on
            // an empty line.
            if (r < dates.size() || j < items.size())
                layout.write(kCrLf);
        }
        if (r < dates.size())
            layout.write(kCrLf);
    }
}

std::optional<int32_t> firstParameter(const ChartReportContext& c)
{
    // A Missing, Null or Empty parameter gives no account, and so does a value that fails to
    // convert below.
    if (c.parameter1.isMissing() || c.parameter1.isNull() || c.parameter1.isEmpty())
        return std::nullopt;
    try {
        return c.parameter1.toLong();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

} // namespace

bool ShowInvestmentKind(ChartReportContext& c)
{
    const bool chart = c.chartOrReport == 0;
    // The one mode value tells every builder in this switch whether to prepare chart arrays or
    // report arrays.
    const int32_t mode = chart ? rvChartMode : rvReportMode;
    switch (c.kind) {
    case 13:
    case 14: {
        rt::Variant amounts, labels, quantities, prices, values;
        rt::Currency total;
        // An error from the builder leaves ok false and is kept as the context's failure. The
        // output below is still written without data.
        const bool ok = RunBuilder(c, [&] {
            if (c.kind == 13)
                GetPortfolioByInvestmentAccountData(c.ravlet, c.db, amounts, labels, quantities, prices, values, mode, total);
            else
                GetPortfolioByInvestmentTypeData(c.ravlet, c.db, amounts, labels, quantities, prices, values, mode, total);
        });
        if (chart) {
            drawOneRow(c, ok, amounts, labels, false);
            return true;
        }
        const QStringList names = TextsOf(labels);
        // The total row puts "合计" under the name and the total under the value, with quantity and
        // price left blank.
        TextTableOptions options{TextTableStyle::Grouped, 3, c.kind == 14,
                                 {QStringLiteral("合计"), QString(), QString(), FormatMoney(total.toDouble())}};
        WriteTextTable(c,
                       {{QStringLiteral("名称"), names}, {QStringLiteral("数量"), TextsOf(quantities)},
                        {QStringLiteral("最新价格"), TextsOf(prices)}, {QStringLiteral("价值"), TextsOf(values)}},
                       options, !ok || names.isEmpty());
        return true;
    }
    case 15:
    case 16: {
        rt::Variant amounts, labels, gains, rates;
        rt::Currency totalRate, totalGain;
        const bool ok = RunBuilder(c, [&] {
            if (c.kind == 15)
                GetPerformanceByInvestmentAccountData(c.ravlet, c.db, amounts, labels, gains, rates, mode, totalRate, totalGain);
            else
                GetPerformanceByInvestmentTypeData(c.ravlet, c.db, amounts, labels, gains, rates, mode, totalRate, totalGain);
        });
        if (chart) {
            drawOneRow(c, ok, amounts, labels, true);
            return true;
        }
        const QStringList names = TextsOf(labels);
        TextTableOptions options{TextTableStyle::Grouped, 1, false,
                                 {QStringLiteral("合计"), FormatMoney(totalGain.toDouble()),
                                  FormatMoney(totalRate.toDouble()) + QStringLiteral("%")}};
        WriteTextTable(c,
                       {{QStringLiteral("名称"), names}, {QStringLiteral("盈亏"), TextsOf(gains)},
                        {QStringLiteral("收益率"), TextsOf(rates)}},
                       options, !ok || names.isEmpty());
        return true;
    }
    case 17:
    case 26: {
        // Kind 17 has no account parameter, so it is given 0. Kind 26 without a usable first
        // parameter gets nothing.
        const std::optional<int32_t> account = c.kind == 26 ? firstParameter(c) : std::optional<int32_t>(0);
        rt::Variant amounts, dates, items;
        // Without an account, the builder is never run, so ok is false and no failure is recorded.
        const bool ok = account && RunBuilder(c, [&] {
            if (c.kind == 17)
                GetInvestmentPriceHistoryData(c.ravlet, c.db, c.from, c.to, amounts, dates, items, mode);
            else
                GetAccountPriceHistoryData(c.ravlet, c.db, *account, c.from, c.to, amounts, dates, items, mode);
        });
        // The account's name in the title (26); its type's name too in the report.
        QString chartTitle = c.title, reportTitle = c.title;
        // When the account has no row, both titles stay the definition's plain title.
        if (c.kind == 26 && account) {
            ForEachRow(c.db, QStringLiteral("SELECT AccountName,AccountType FROM Account WHERE AccountNumber=%1").arg(NumberText(*account)),
                       [&](const dao::Recordset& row) {
                           const QString name = row.Fields(0).toString();
                           chartTitle = c.title + QStringLiteral(":") + name;
                           reportTitle = c.title + QStringLiteral(":") + c.zel.GetAccountTypeInfo(0, row.Fields(1).toLong()).toString()
                                         + QStringLiteral(":") + name;
                       });
        }
        if (chart) {
            drawPriceGrid(c, ok, amounts, TextsOf(dates), TextsOf(items));
            // The title is set after the grid is drawn, so it is the account-qualified title for
            // kind 26.
            c.chart->setTitleText(chartTitle);
        } else if (c.kind == 17 || account) {
            writePriceGrid(c, reportTitle, ok, amounts, TextsOf(dates), TextsOf(items));
        }
        // Both the price-history kinds count as shown whether or not anything was drawn or
        // written.
        return true;
    }
    default:
        // Other kinds return false, so ShowKind goes on to the text-table branch for reports.
        return false;
    }
}

} // namespace ravlet
