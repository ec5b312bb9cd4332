// A chart or report whose data the file refuses to give is not shown as a household without data:
// the user is told in the program's words with the library's reason, in the chart-and-report
// details view and in finance of the day's chart, and the chart keeps its titles, the report its
// heading block. Once the file reads again the same commands draw without a word.
#include "tests/pelora/views27/Views27Support.h"
#include "tests/support/Settle.h"

#include "pelora/views/modChartReportDetails.h"
#include "tests/ravlet/engine/RefusedReading.h"

namespace {

using views27::ViewsTest;

class ChartReadingRefusedTest : public ViewsTest {
protected:
    QString lastMessage() { return seam.messages.empty() ? QString() : seam.messages.back().prompt; }

    // The Charts menu's item of the first definition of a kind in a group's submenu.
    vbf::Menu* chartsMenuItem(const char* submenu, int32_t attr) {
        for (int i = 0; i < 64; ++i) {
            auto* item = qobject_cast<vbf::Menu*>(main().objectByName(submenu, i));
            if (!item)
                continue;
            const auto row = ReadChartReportRow(item->Tag().toInt());
            if (row && row->Attr == attr)
                return item;
        }
        return nullptr;
    }
};

TEST_F(ChartReadingRefusedTest, FinanceOfTheDaysChartTellsWhyItHasNothingToShow) {
    ASSERT_TRUE(startWithHousehold());
    go(wndFinanceOfTheDay);
    const size_t asked = seam.messages.size();
    {
        // The spending charts list the categories of one type; the file refuses to give them.
        refusedreading::RefusedSelection refused(gDb, QStringLiteral("Category"), QStringLiteral("CategoryType"));
        choose(main().mnuChartOfTheDayChartType(11));  // this month's expenses
        EXPECT_GT(refused.refused(), 0);
    }
    ASSERT_EQ(seam.messages.size(), asked + 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("不能显示今日图表。请与程序开发商联系。\n\n"))) << lastMessage().toStdString();
    EXPECT_FALSE(lastMessage().section(QStringLiteral("\n\n"), 1).trimmed().isEmpty())
        << "the library's reason follows: " << lastMessage().toStdString();
    EXPECT_EQ(seam.messages.back().buttons & 0xF0, rt::vbCritical);
    EXPECT_EQ(main().mscFTD(0)->ColumnCount(), 0);
    EXPECT_FALSE(main().mscFTD(0)->TitleText().isEmpty()) << "the chart keeps its title";
    screenshot(QStringLiteral("view-0-chart-of-the-day-refused.png"));

    // Readable again: another spending chart and the view shown anew draw without a word.
    choose(main().mnuChartOfTheDayChartType(9));  // the last 30 days' expenses
    go(wndFinanceOfTheDay);
    EXPECT_EQ(seam.messages.size(), asked + 1);
    EXPECT_GT(main().mscFTD(0)->ColumnCount(), 0);
}

TEST_F(ChartReadingRefusedTest, DetailsViewTellsWhyTheChartAndTheReportAreEmpty) {
    ASSERT_TRUE(startWithHousehold());
    vbf::Menu* item = chartsMenuItem("mnuChartReportSpendingHabitsTypeSubType", 1);  // where the money goes
    ASSERT_TRUE(item);
    const size_t asked = seam.messages.size();
    {
        refusedreading::RefusedSelection refused(gDb, QStringLiteral("Category"), QStringLiteral("CategoryType"));
        item->action()->trigger();
        testsupport::settle();
        EXPECT_EQ(gCurrentWindow, wndChartReportDetails);
        ASSERT_EQ(seam.messages.size(), asked + 1);
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("不能显示此图形报表。请与程序开发商联系。\n\n")))
            << lastMessage().toStdString();
        EXPECT_FALSE(lastMessage().section(QStringLiteral("\n\n"), 1).trimmed().isEmpty()) << lastMessage().toStdString();
        EXPECT_EQ(main().mscCRD(0)->ColumnCount(), 0);
        EXPECT_FALSE(main().mscCRD(0)->TitleText().isEmpty());

        // Shown as a report, through its button: the heading block alone, and the same word.
        QTest::mousePress(main().txcCRDChartOrReportType(1), Qt::LeftButton);
        testsupport::settle();
        ASSERT_EQ(seam.messages.size(), asked + 2);
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("不能显示此图形报表。")));
        EXPECT_FALSE(main().rtfCRD(0)->isHidden());
        EXPECT_FALSE(main().rtfCRD(0)->Text().contains(QLatin1Char('\t'))) << "no table under the heading block";
        EXPECT_TRUE(main().rtfCRD(0)->Locked());
        screenshot(QStringLiteral("view-14-report-refused.png"));
        EXPECT_GT(refused.refused(), 1);
    }
    // Readable again: the report is written, nobody is told anything.
    QTest::mousePress(main().txcCRDChartOrReportType(0), Qt::LeftButton);
    QTest::mousePress(main().txcCRDChartOrReportType(1), Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(seam.messages.size(), asked + 2);
    EXPECT_TRUE(main().rtfCRD(0)->Text().contains(QLatin1Char('\t')));
}

} // namespace
