// The two-column report and the one-row chart of the one-series kinds on entries made by hand: what
// makes a heading, what keeps its figure, the byte layout of the lines.
#include <gtest/gtest.h>

#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/runtime/Error.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/output/OneSeriesOutput.h"
#include "zel/clsZel.h"

using namespace ravlet;

namespace {

// A builder that hands back fixed entries.
OneSeriesBuilder fixed(std::vector<Entry> entries, double total)
{
    // Ignores the context and the int argument, rebuilds the same list in the given order on every
    // call, and always returns the fixed total, so a test controls both the entries and the total
    // line.
    return [entries, total](const ChartReportContext&, rt::Variant& a, rt::Variant& l, int32_t, rt::Variant* k) {
        EntryList list;
        for (const Entry& e : entries)
            list.add(e.amount, e.label, e.kind);
        list.toArrays(a, l, k);
        return rt::Currency::fromDouble(total);
    };
}

// Owns the object under test and both output controls by value, so every test writes into fresh
// controls.
class OneSeriesReport : public ::testing::Test {
protected:
    OneSeriesKind kind(std::vector<Entry> entries, double total)
    {
        // The format string is 16 characters wide, which matches the 16-byte right-hand cells in
        // the expected text, e.g. 10 blanks + "120.00".
        return {{1}, fixed(std::move(entries), total), QStringLiteral("收支类别"), QStringLiteral("0000000000000.00"),
                QStringLiteral("收支类别"), QStringLiteral("金额"), QStringLiteral("支出合计"), true};
    }
    ChartReportContext context()
    {
        // Spans the file's whole date range; reportWidth 100 is narrower than the page, which the
        // RightMargin check below depends on.
        ChartReportContext c{ravlet, ravlet.objZel(), nullptr};
        c.title = QStringLiteral("标题");
        c.from = ravlet.objZel().zelMinDate();
        c.to = ravlet.objZel().zelMaxDate();
        c.report = &report;
        c.chart = &chartControl;
        c.reportWidth = 100;
        return c;
    }
    clsRavlet ravlet;
    chart::RichTextControl report;
    chart::ChartControl chartControl;
};

TEST_F(OneSeriesReport, HeadingsAreMarkedByTheirKindAndNegativeAmountsKeepTheirFigures)
{
    ChartReportContext c = context();
    WriteOneSeriesReport(kind({{-1, QStringLiteral("支出类别"), rvEKHeading},
                               {120, QStringLiteral("食品"), rvEKData},
                               {-20.5, QStringLiteral("    退款"), rvEKBreakdown},
                               {-1, QString(), rvEKSeparator},
                               {-30, QStringLiteral("所有其他"), rvEKRemainder}},
                              90),
                         c);
    const QString rule12 = QString(12, QChar(0x2500));  // L 8 + 2 + 16 = 26 bytes: 13 characters
    const QString rule = QString(13, QChar(0x2500));
    (void)rule12;
    // Traces each kind: the heading's -1 never prints, only its label and a rule; the separator
    // leaves an empty line; the breakdown and remainder print their negative figures; the total
    // follows two rules and has no trailing line break.
    const QString expected = QStringLiteral("\r\n标题\r\n\r\n\r\n"
                                            "收支类别\t            金额\r\n") + rule + QStringLiteral("\r\n\r\n"
                                            "支出类别\r\n") + rule + QStringLiteral("\r\n"
                                            "食品\t          120.00\r\n"
                                            "    退款\t          -20.50\r\n"
                                            "\r\n"
                                            "所有其他\t          -30.00\r\n\r\n") +
                             rule + QStringLiteral("\r\n") + rule + QStringLiteral("\r\n支出合计\t           90.00");
    // Compared as std::string so that a mismatch is printed readably.
    EXPECT_EQ(report.Text().toStdString(), expected.toStdString());
    // Both tab stops: at the indent and 10 blanks further; the margin is that of the page when wider.
    EXPECT_EQ(report.SelTabCount(), 2);
    EXPECT_GT(report.RightMargin(), 100);
}

TEST_F(OneSeriesReport, AFailedBuilderLeavesTheHeadingBlockOnly)
{
    ChartReportContext c = context();
    OneSeriesKind failing = kind({}, 0);
    // rt::raise never returns, so the lambda needs no return statement despite its declared
    // Currency result.
    failing.builder = [](const ChartReportContext&, rt::Variant&, rt::Variant&, int32_t, rt::Variant*) -> rt::Currency {
        rt::raise(3075, QStringLiteral("查询错误"));
    };
    // No exception reaches the test, so WriteOneSeriesReport has to absorb the raised error and
    // stop after the heading block.
    WriteOneSeriesReport(failing, c);
    EXPECT_EQ(report.Text(), QStringLiteral("\r\n标题\r\n\r\n\r\n"));
    DrawOneSeriesChart(failing, c);
    // With no entries the title still carries a total, formatted as 0.00.
    EXPECT_EQ(chartControl.TitleText(), QStringLiteral("标题:0.00"));
    EXPECT_EQ(chartControl.ColumnCount(), 0);
}

TEST_F(OneSeriesReport, ChartsDrawDataAndRemaindersOnly)
{
    const std::vector<Entry> entries = {{-1, QStringLiteral("资产"), rvEKHeading}, {50, QStringLiteral("现金"), rvEKData},
                                        {-1, QString(), rvEKSeparator},           {50, QStringLiteral("资产合计"), rvEKTotal},
                                        {-20, QStringLiteral("信用卡"), rvEKData},  {5, QStringLiteral("所有其他"), rvEKRemainder}};
    QStringList leftOut;
    // Without the pie flag, data and remainder rows are kept (现金, 信用卡, 所有其他 = 3); heading,
    // separator and total rows are dropped.
    EXPECT_EQ(ChartEntries(entries, false, &leftOut).size(), 3U);
    EXPECT_TRUE(leftOut.isEmpty());
    // With the flag, the negative 信用卡 row is also dropped and its label is reported in leftOut,
    // leaving 现金 and 所有其他.
    const auto pie = ChartEntries(entries, true, &leftOut);
    ASSERT_EQ(pie.size(), 2U);
    EXPECT_EQ(pie[0].label, QStringLiteral("现金"));
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("信用卡")});

    ChartReportContext c = context();
    // Chart type 2 takes the same path as the flagged case above: two columns, with the dropped
    // label named in the footnote.
    c.chartType = 2;
    chartControl.setWidth(6000);
    DrawOneSeriesChart(kind(entries, 35), c);
    ASSERT_EQ(chartControl.ColumnCount(), 2);
    // Columns count from 1; each label is the entry's label, a colon and its amount with two
    // decimals.
    chartControl.setColumn(1);
    EXPECT_EQ(chartControl.ColumnLabel(), QStringLiteral("现金:50.00"));
    EXPECT_EQ(chartControl.TitleText(), QStringLiteral("标题:35.00"));
    EXPECT_TRUE(chartControl.FootnoteText().contains(QStringLiteral("信用卡")));
}

} // namespace
