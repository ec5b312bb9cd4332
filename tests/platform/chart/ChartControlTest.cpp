// The chart control: how the grid of values and labels becomes series, points, legend entries and
// titles, the Repaint switch, the errors of bad property values and the mouse and focus events.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsView>
#include <QChart>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include "platform/chart/ChartControl.h"
#include "platform/forms/TextBox.h"
#include "tests/platform/chart/ChartTestSupport.h"

using chart::ChartControl;
using chart::ChartGrid;
using charttest::expectError;

namespace {

// One drawn series, whatever its kind: bar set, line or pie.
struct Drawn {
    // The label of a bar set, or the name of a line or pie series.
    QString name;
    QList<double> values;
    QStringList sliceLabels;  // pies only
    // The defaulted comparison checks name, values in order and slice labels, so one EXPECT_EQ on
    // a list of these checks every series at once.
    bool operator==(const Drawn&) const = default;
};

// Walks the chart's series in order: a bar series gives one entry per bar set, so one QBarSeries
// with three sets gives three entries; a line gives one entry of its points' y values; a pie gives
// one entry with each slice's value and label. Series of any other kind are left out.
QList<Drawn> drawnSeries(const QChart* chart) {
    QList<Drawn> out;
    for (QAbstractSeries* s : chart->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(s)) {
            for (QBarSet* set : bars->barSets()) {
                Drawn d{set->label(), {}, {}};
                for (int i = 0; i < set->count(); ++i)
                    d.values.append(set->at(i));
                out.append(d);
            }
        } else if (auto* line = qobject_cast<QLineSeries*>(s)) {
            Drawn d{line->name(), {}, {}};
            // Only heights are compared; the x positions of line points are not checked.
            for (const QPointF& p : line->points())
                d.values.append(p.y());
            out.append(d);
        } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
            Drawn d{pie->name(), {}, {}};
            for (QPieSlice* slice : pie->slices()) {
                // The r x m pie case expects the slice built from -4 to read 4, so this reads the
                // value as the pie holds it, not as it was given.
                d.values.append(slice->value());
                d.sliceLabels.append(slice->label());
            }
            out.append(d);
        }
    }
    return out;
}

// The labels of the first horizontal axis that is a bar-category or category axis; empty when
// there is none, as the pie cases and the 1 x n line case expect.
QStringList categoryLabels(const QChart* chart) {
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        if (auto* bar = qobject_cast<QBarCategoryAxis*>(axis))
            return bar->categories();
        if (auto* cat = qobject_cast<QCategoryAxis*>(axis))
            return cat->categoriesLabels();
    }
    return {};
}

// Null when the chart has no vertical axis or its first one is not a value axis.
QValueAxis* valueAxis(const QChart* chart) {
    const auto axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// Fills the chart as the chart steps do: repaint off, data, labels, repaint on.
void fill(ChartControl& c, int type, const ChartGrid& data, const QStringList& rowLabels,
          const QStringList& columnLabels) {
    // Repaint goes off first so that none of the steps below is drawn on its own;
    // NothingIsDrawnWhileRepaintIsOff shows the old chart stays until Repaint is on again.
    c.setRepaint(false);
    // Zero rows and columns before the new data, as the shape test reuses one control for every
    // case.
    c.setRowCount(0);
    c.setColumnCount(0);
    c.setChartType(type);
    c.setChartData(data);
    for (int r = 0; r < rowLabels.size(); ++r) {
        // Rows and columns count from 1: setRow chooses the row that setRowLabel then names, so
        // label r goes to row r + 1.
        c.setRow(r + 1);
        c.setRowLabel(rowLabels[r]);
    }
    for (int col = 0; col < columnLabels.size(); ++col) {
        c.setColumn(col + 1);
        c.setColumnLabel(columnLabels[col]);
    }
    // Turning Repaint on builds the series, axes and titles from everything set above.
    c.setRepaint(true);
}

// One data shape: what is filled in, the series expected as drawn, and the category axis labels
// expected.
struct ShapeCase {
    const char* what;
    int type;
    ChartGrid data;
    QStringList rowLabels, columnLabels;
    QList<Drawn> expected;
    QStringList categories;
};

} // namespace

// Each chart type is tried with one row, one column and several of both; a single row is labelled
// with an empty string.
TEST(ChartControl, EachShapeOfChartDataGivesItsSeriesPointsAndLabels) {
    const QList<ShapeCase> cases{
        {"1 x n bar: one bar per column", chart::kChartBar2d, {{10, -20, 30}}, {""}, {"食品", "交通", "住房"},
         {{"食品", {10}, {}}, {"交通", {-20}, {}}, {"住房", {30}, {}}}, {""}},
        {"n x 1 bar: one series over the rows", chart::kChartBar2d, {{1}, {2}, {3}}, {"一月", "二月", "三月"}, {"余额"},
         {{"余额", {1, 2, 3}, {}}}, {"一月", "二月", "三月"}},
        {"r x m bar: m series over r rows", chart::kChartBar2d, {{1, 2}, {3, 4}, {5, 6}}, {"a", "b", "c"}, {"甲", "乙"},
         {{"甲", {1, 3, 5}, {}}, {"乙", {2, 4, 6}, {}}}, {"a", "b", "c"}},
        {"1 x n line: n one-point series", chart::kChartLine2d, {{5, 6}}, {""}, {"", ""},
         {{"", {5}, {}}, {"", {6}, {}}}, {}},
        {"n x 1 line: one line through n points", chart::kChartLine2d, {{1}, {-2}, {3}, {4}},
         {"2024-1", "2024-2", "2024-3", "2024-4"}, {"现金"}, {{"现金", {1, -2, 3, 4}, {}}},
         {"2024-1", "2024-2", "2024-3", "2024-4"}},
        {"r x m line: m lines over r points", chart::kChartLine2d, {{1, 10}, {2, 20}}, {"d1", "d2"}, {"基金", "股票"},
         {{"基金", {1, 2}, {}}, {"股票", {10, 20}, {}}}, {"d1", "d2"}},
        {"1 x n pie: one pie, a slice per column", chart::kChartPie2d, {{1, 2, 3}}, {""}, {"甲:1.00", "乙:2.00", "丙:3.00"},
         {{"", {1, 2, 3}, {"甲:1.00", "乙:2.00", "丙:3.00"}}}, {}},
        {"n x 1 pie: one pie, a slice per row", chart::kChartPie2d, {{4}, {5}}, {"x", "y"}, {"合计"},
         {{"", {4, 5}, {"x", "y"}}}, {}},
        {"r x m pie: a pie per row", chart::kChartPie2d, {{1, 2}, {3, -4}}, {"r1", "r2"}, {"a", "b"},
         {{"r1", {1, 2}, {"a", "b"}}, {"r2", {3, 4}, {"a", "b"}}}, {}},
    };
    // The same control serves every case; fill's reset keeps the cases apart.
    ChartControl c;
    c.resize(600, 400);
    for (const ShapeCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        fill(c, tc.type, tc.data, tc.rowLabels, tc.columnLabels);
        // RowCount is the number of data rows and ColumnCount the width of the first row.
        EXPECT_EQ(c.RowCount(), tc.data.size());
        EXPECT_EQ(c.ColumnCount(), tc.data.first().size());
        EXPECT_EQ(drawnSeries(c.chart()), tc.expected);
        EXPECT_EQ(categoryLabels(c.chart()), tc.categories);
    }
}

TEST(ChartControl, ChartDataFromAVariantArrayKeepsRowsAndColumnsWhateverTheBounds) {
    // Rows run 1 to 2 and columns 0 to 2, as the loop below fills them; element (2,1) gets 21.
    rt::Variant data = rt::Variant::array(1, 2, 0, 2);
    for (int r = 1; r <= 2; ++r)
        for (int col = 0; col <= 2; ++col)
            data(r, col) = double(r * 10 + col);
    ChartControl c;
    c.setChartData(data);
    // Whatever the array's lower bounds, the grid starts at zero: element (1,0) lands in
    // ChartData()[0][0].
    EXPECT_EQ(c.ChartData(), (ChartGrid{{10, 11, 12}, {20, 21, 22}}));

    // A one-dimensional array and a text element are both refused with a type mismatch.
    expectError(rt::err::TypeMismatch, [&] { c.setChartData(rt::Variant::array(1, 3)); });
    rt::Variant text = rt::Variant::array(1, 1, 1, 1);
    text(1, 1) = QStringLiteral("x");
    expectError(rt::err::TypeMismatch, [&] { c.setChartData(text); });
}

TEST(ChartControl, NegativeBarsStandBelowZeroOnTheValueAxis) {
    ChartControl c;
    // The axis has to run from at most -1500 to at least 800, so the negative bar stands below
    // zero.
    fill(c, chart::kChartBar2d, {{-1500, 800}}, {""}, {"支出", "收入"});
    const QValueAxis* axis = valueAxis(c.chart());
    ASSERT_NE(axis, nullptr);
    EXPECT_LE(axis->min(), -1500);
    EXPECT_GE(axis->max(), 800);
}

TEST(ChartControl, LegendTitlesAndValueAxisTitleShowWhatWasSet) {
    ChartControl c;
    c.resize(500, 300);
    c.show();
    c.setRepaint(false);
    c.setChartType(chart::kChartBar2d);
    c.setChartData(ChartGrid{{1, 2}});
    c.setColumn(1);
    c.setColumnLabel(QStringLiteral("食品"));  // column 2 stays unnamed
    c.setShowLegend(true);
    QFont legendFont(QStringLiteral("黑体"), 11);
    c.setLegendFont(legendFont);
    c.setTitleText(QStringLiteral("钱用到哪些方面去了？:1,234.50"));
    c.setFootnoteText(QStringLiteral("2024-1-1至2024-1-31"));
    c.setValueAxisTitle(QStringLiteral("单位:十元"));
    c.setRepaint(true);

    // All the settings above are applied together when Repaint comes back on.
    QChart* drawn = c.chart();
    EXPECT_EQ(drawn->title(), QStringLiteral("钱用到哪些方面去了？:1,234.50"));
    EXPECT_EQ(valueAxis(drawn)->titleText(), QStringLiteral("单位:十元"));
    EXPECT_TRUE(valueAxis(drawn)->isTitleVisible());
    // The footnote is drawn by the control's QLabel child, not by the chart.
    const QLabel* footnote = c.findChild<QLabel*>();
    ASSERT_NE(footnote, nullptr);
    EXPECT_EQ(footnote->text(), QStringLiteral("2024-1-1至2024-1-31"));
    EXPECT_FALSE(footnote->isHidden());

    QLegend* legend = drawn->legend();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(c.LegendFont().family(), QStringLiteral("黑体"));
    EXPECT_EQ(legend->font().pointSize(), 11);
    // The font the legend actually resolves to must cover Simplified Chinese, otherwise the
    // legend's labels would not be readable.
    EXPECT_TRUE(QFontDatabase::writingSystems(QFontInfo(legend->font()).family()).contains(QFontDatabase::SimplifiedChinese))
        << "the legend draws 黑体 with an installed Chinese font";
    const auto markers = legend->markers();
    ASSERT_EQ(markers.size(), 2);
    EXPECT_TRUE(markers[0]->isVisible());
    EXPECT_FALSE(markers[1]->isVisible()) << "a column without a label gets no legend entry";

    // With Repaint on, hiding the legend and clearing the footnote take effect at once.
    c.setShowLegend(false);
    c.setFootnoteText(QString());
    EXPECT_FALSE(c.chart()->legend()->isVisible());
    EXPECT_TRUE(footnote->isHidden());
}

TEST(ChartControl, NothingIsDrawnWhileRepaintIsOff) {
    ChartControl c;
    fill(c, chart::kChartBar2d, {{1, 2}}, {""}, {"a", "b"});
    // fill left Repaint on; it is switched off again so that the changes below are held back.
    c.setRepaint(false);
    c.setRowCount(0);
    c.setColumnCount(0);
    c.setTitleText(QStringLiteral("新标题"));
    EXPECT_EQ(drawnSeries(c.chart()).size(), 2) << "the old chart stays until Repaint is on";
    EXPECT_NE(c.chart()->title(), QStringLiteral("新标题"));
    c.setRepaint(true);
    EXPECT_TRUE(c.chart()->series().isEmpty()) << "no rows and no columns: no data";
    EXPECT_EQ(c.chart()->title(), QStringLiteral("新标题"));
}

TEST(ChartControl, RowCountAndColumnCountGrowWithZerosAndEmptyLabels) {
    ChartControl c;
    c.setChartData(ChartGrid{{7}});
    // Growing 1 x 1 to 2 x 3 keeps the 7 at [0][0] and fills every new cell with 0.
    c.setRowCount(2);
    c.setColumnCount(3);
    EXPECT_EQ(c.ChartData(), (ChartGrid{{7, 0, 0}, {0, 0, 0}}));
    c.setRow(2);
    c.setColumn(3);
    EXPECT_EQ(c.RowLabel(), QString());
    EXPECT_EQ(c.ColumnLabel(), QString());
    // setData writes at the current Row 2 and Column 3, which is [1][2] counting from zero.
    c.setData(9);
    EXPECT_EQ(c.ChartData()[1][2], 9);
}

TEST(ChartControl, BadPropertyValuesRaiseError380AndChangeNothing) {
    ChartControl c;
    c.setChartData(ChartGrid{{1, 2}});
    c.setChartType(chart::kChartPie2d);
    // Type 2 is refused and the pie type stays; with one row of two columns, Row 2 and Columns 0
    // and 3 are out of range.
    expectError(380, [&] { c.setChartType(2); });
    EXPECT_EQ(c.ChartType(), chart::kChartPie2d);
    expectError(380, [&] { c.setRow(2); });
    expectError(380, [&] { c.setColumn(0); });
    expectError(380, [&] { c.setColumn(3); });
    // A ragged grid is refused and the earlier data is kept unchanged.
    expectError(380, [&] { c.setChartData(ChartGrid{{1, 2}, {3}}); });
    EXPECT_EQ(c.ChartData(), (ChartGrid{{1, 2}}));
    c.setRowCount(0);
    // With no rows there is no current row to label, so the label is refused too.
    expectError(380, [&] { c.setRowLabel(QStringLiteral("x")); });
}

TEST(ChartControl, RightButtonAndFocusReachTheCaller) {
    QWidget window;
    auto* other = new vbf::TextBox(&window);  // the control that has the focus first
    other->setGeometry(0, 310, 100, 20);
    auto* c = new ChartControl(&window);
    c->setGeometry(0, 0, 400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on the text box, so the click must move it to the chart and fire GotFocus
    // exactly once.
    other->setFocus();
    QSignalSpy down(c, &ChartControl::MouseDown);
    QSignalSpy up(c, &ChartControl::MouseUp);
    QSignalSpy focus(c, &ChartControl::GotFocus);
    // Clicks reach the graphics view's viewport; the point is mapped from the control's (40, 20)
    // so that the reported position can be checked.
    QWidget* surface = c->findChild<QGraphicsView*>()->viewport();
    QTest::mouseClick(surface, Qt::RightButton, Qt::ShiftModifier, surface->mapFrom(c, QPoint(40, 20)));
    ASSERT_EQ(up.size(), 1);
    ASSERT_EQ(down.size(), 1);
    // The right button is reported as 2 and Shift as 1.
    EXPECT_EQ(up[0][0].toInt(), 2);
    EXPECT_EQ(up[0][1].toInt(), 1);
    // Positions in twips from the control's corner.
    EXPECT_NEAR(up[0][2].toDouble(), 40 * 1440.0 / c->logicalDpiX(), 1);
    EXPECT_NEAR(up[0][3].toDouble(), 20 * 1440.0 / c->logicalDpiY(), 1);
    EXPECT_EQ(focus.size(), 1);
    // Width is in twips as well: 400 px at 96 dpi is 6000.
    EXPECT_NEAR(c->Width(), 400 * 1440.0 / c->logicalDpiX(), 1);
}
