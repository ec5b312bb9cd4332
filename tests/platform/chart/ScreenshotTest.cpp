// Pictures for a reviewer: a sample chart of each type at a small, a middle and a large size, and the sample
// report, written into the build folder's test-output/chart directory.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include "platform/chart/ChartControl.h"
#include "tests/support/Settle.h"
#include "platform/chart/RichTextControl.h"
#include "tests/platform/chart/ChartTestSupport.h"

using chart::ChartControl;
using chart::ChartGrid;

namespace {

// One chart to draw: the file stem for the PNG name, a chart type constant, the data grid with one
// row per category, row and column labels, and UTF-8 titles.
struct SampleChart {
    const char* file;
    int type;
    ChartGrid data;
    QStringList rowLabels, columnLabels;
    const char* title;
    const char* axisTitle;
};

// The two line-chart series are generated. History has 24 rows of one column with labels "2023-1"
// to "2024-12", for example m=4 gives 12000 + 3600 - 4*2600 = 5200. Prices have 90 rows of two
// columns with labels from "2024-1-1" to "2024-3-30".
QList<SampleChart> sampleCharts() {
    ChartGrid history;
    QStringList months;
    for (int m = 0; m < 24; ++m) {
        history.append(QList<double>{12000 + 900 * m - (m % 5) * 2600.0});
        months.append(QStringLiteral("%1-%2").arg(2023 + m / 12).arg(m % 12 + 1));
    }
    ChartGrid prices;
    QStringList days;
    for (int d = 0; d < 90; ++d) {
        prices.append(QList<double>{1.2 + 0.004 * d + 0.05 * ((d * 7) % 11) / 11.0, 2.5 - 0.003 * d + 0.08 * ((d * 5) % 13) / 13.0});
        days.append(QStringLiteral("2024-%1-%2").arg(d / 30 + 1).arg(d % 30 + 1));
    }
    // The bar data holds a negative amount, -1520. "line-points" is a single row of five columns
    // with empty labels, so the line has only five points.
    return {
        {"bar", chart::kChartBar2d, {{1234.5, 12000, 3560.25, 860, -1520, 2210}}, {""},
         {"食品", "交通", "住房", "医疗保健", "投资损益", "所有其他"}, "钱用到哪些方面去了？:18,344.75", "单位:元"},
        {"line-history", chart::kChartLine2d, history, months, {"招商银行活期"}, "账户余额变化:招商银行活期", "单位:元"},
        {"line-prices", chart::kChartLine2d, prices, days, {"华夏成长", "嘉实增长"}, "投资项目价格变化", "单位:元"},
        {"line-points", chart::kChartLine2d, {{1234.5, 12000, 3560.25, 860, 2210}}, {""}, {"", "", "", "", ""},
         "本月支出:19,864.75", "单位:元"},
        {"pie", chart::kChartPie2d, {{1234.5, 12000, 3560.25, 860, 2210}}, {""},
         {"食品:1,234.50", "交通:12,000.00", "住房:3,560.25", "医疗保健:860.00", "所有其他:2,210.00"},
         "本月支出:19,864.75", "单位:元"},
    };
}

void draw(ChartControl& c, const SampleChart& s) {
    // Repainting is off while the properties change, so the control draws once after the last
    // setter.
    c.setRepaint(false);
    c.setChartType(s.type);
    c.setChartData(s.data);
    for (int r = 0; r < s.rowLabels.size(); ++r) {
        // Rows and columns are numbered from 1: the current row or column is chosen before its
        // label is set.
        c.setRow(r + 1);
        c.setRowLabel(s.rowLabels[r]);
    }
    for (int col = 0; col < s.columnLabels.size(); ++col) {
        c.setColumn(col + 1);
        c.setColumnLabel(s.columnLabels[col]);
    }
    c.setValueAxisTitle(QString::fromUtf8(s.axisTitle));
    c.setTitleText(QString::fromUtf8(s.title));
    c.setFootnoteText(QStringLiteral("2024-1-1至2024-3-31"));
    c.setShowLegend(true);
    c.setRepaint(true);
}

} // namespace

TEST(Screenshots, SampleChartOfEachTypeAtThreeSizes) {
    for (const SampleChart& s : sampleCharts()) {
        // Each chart is drawn in a new control at each of the three sizes.
        for (const QSize size : {QSize(280, 190), QSize(420, 280), QSize(900, 560)}) {
            ChartControl c;
            c.resize(size);
            c.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
            draw(c, s);
            // Waits for pending drawing to finish before the widget is grabbed.
            EXPECT_TRUE(testsupport::settle(&c));
            const QString path = charttest::screenshotPath(
                QStringLiteral("chart-%1-%2x%3.png").arg(QString::fromUtf8(s.file)).arg(size.width()).arg(size.height()));
            EXPECT_TRUE(c.grab().save(path)) << path.toStdString();
        }
    }
}

TEST(Screenshots, SampleReport) {
    QWidget container;
    container.resize(640, 520);
    auto* box = new chart::RichTextControl(&container);
    box->setGeometry(0, 0, 640, 520);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    // The report goes into a box already shown at 640 by 520, so the picture shows the laid-out
    // text.
    charttest::SampleReport::write(*box, container);
    EXPECT_TRUE(testsupport::settle(&container));
    EXPECT_TRUE(container.grab().save(charttest::screenshotPath(QStringLiteral("report.png"))));
}
