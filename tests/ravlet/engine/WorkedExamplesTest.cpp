// The reports of small hand-made holdings, line by line as their layouts are worked out: the
// performance report of one account with one item, the price history of two items with short
// names, and a rate too large for a money amount, shown without it instead of without anything.
#include "tests/ravlet/builders/BuilderFixture.h"

#include <QStringList>

#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "ravlet/output/ChartReportText.h"
#include "zel/clsZel.h"

// A namespace of its own: the file is compiled together with others.
namespace workedexamples {

using namespace ravlettest;
using ravlettest::day;

class WorkedExamplesTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        ravlet->objZel().SetZelDateFormat(QStringLiteral("yyyy-M-d"));
        window = std::make_unique<vbf::Form>();
        window->resize(1000, 760);
        auto* panel = new vbf::Frame(window->client());
        panel->setGeometry(0, 0, 1000, 760);
        objChart = new chart::ChartControl(panel);
        objChart->setGeometry(10, 20, 960, 700);
        objReport = new chart::RichTextControl(panel);
        objReport->setGeometry(10, 20, 960, 700);
        rec = db->OpenRecordset(QStringLiteral("ChartReportSubType"), dao::dbOpenTable);
    }
    void TearDown() override
    {
        window.reset();
        rec->Close();
        rec.reset();
        BuilderTest::TearDown();
    }

    // Shows the built-in definition of a kind as a chart (0) or report (1), over all dates (range 0)
    // or March 2002 (range 15); the report's lines, or the chart's title.
    QStringList show(int32_t kind, int32_t mode, int32_t range = 0)
    {
        db->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartOrReportType=?,ChartType= 1,DateRangeType=?,"
                                   "FromDate=?,ToDate=? WHERE ChartReportSubTypeAttr=? AND ChartReportType<> 4"),
                    {mode, range, range == 15 ? rt::Variant(day(2002, 3, 1)) : rt::Variant::null(),
                     range == 15 ? rt::Variant(day(2002, 3, 31)) : rt::Variant::null(), kind},
                    dao::dbFailOnError);
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT ChartReportSubTypeNumber,Title FROM ChartReportSubType WHERE ChartReportSubTypeAttr=%1 "
                           "AND ChartReportType<> 4").arg(kind),
            dao::dbOpenSnapshot);
        const int32_t number = rs->Fields(0).toLong();
        title = rs->Fields(1).toString();
        rs->Close();
        EXPECT_TRUE(ravlet->ShowChartReport(db, rec, number, objChart, objReport));
        return mode == 0 ? QStringList{objChart->TitleText()} : objReport->Text().split(QStringLiteral("\r\n"));
    }

    // Lines compared as one text, so that a difference reads as text.
    static std::string text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }
    static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
    static QString rule(int bytes) { return ravlet::GetRuleLine(bytes); }

    // One investment account holding 100 units of one item at 11.20, bought for 1,000.00, with a
    // dividend of 8.00: a gain of 128.00, a rate of 12.8.
    void oneHolding()
    {
        account(1, zelATSavings, 500, QStringLiteral("现金户"));
        account(5, zelATInvestment, 0, QStringLiteral("证券"));
        associate(5, 1);
        item(1, 0, QStringLiteral("甲"));
        latestPrice(1, 11.2);
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 2), .quantity = 100, .total = 1000});
        tx({.type = zelTTDivident, .account = 5, .item = 1, .other = 1, .date = day(2002, 6, 2), .total = 8});
        setBalance(5, 1120);
    }

    QString title;
    std::unique_ptr<vbf::Form> window;
    chart::ChartControl* objChart = nullptr;
    chart::RichTextControl* objReport = nullptr;
    dao::RecordsetPtr rec;
};

TEST_F(WorkedExamplesTest, PerformanceReportOfOneAccountWithOneItem)
{
    oneHolding();
    const QStringList byAccount = show(15, 1);
    // Name column "证券 合计" (9 bytes), gain and rate columns of 6: a line of 25 bytes.
    const QStringList expected{
        QString(), title, QString(), QString(),
        QStringLiteral("名称\t") + blanks(2) + QStringLiteral("盈亏\t收益率"),
        rule(25), QString(),
        QStringLiteral("证券"), rule(25), QString(),
        QStringLiteral("甲\t128.00\t12.80%"),
        QString(),
        QStringLiteral("证券 合计\t128.00\t12.80%"),
        QString(),
        rule(25), rule(25),
        QStringLiteral("合计\t128.00\t12.80%"),
    };
    EXPECT_EQ(text(byAccount), text(expected));
    // By type the same holding reads the same under the type's name, "股票投资类型 合计" (17 bytes)
    // widening the line to 33.
    const QStringList shownByType = show(16, 1);
    QStringList byType = expected;
    byType[1] = title;
    for (const int line : {5, 8, 14, 15})
        byType[line] = rule(33);
    byType[7] = QStringLiteral("股票投资类型");
    byType[12] = QStringLiteral("股票投资类型 合计\t128.00\t12.80%");
    EXPECT_EQ(text(shownByType), text(byType));
}

TEST_F(WorkedExamplesTest, PriceHistoryOfTwoItemsWithShortNames)
{
    account(1, zelATSavings, 500);
    account(5, zelATInvestment, 0, QStringLiteral("证券"));
    item(1, 0, QStringLiteral("甲"));
    item(2, 0, QStringLiteral("乙"));
    for (int32_t i : {1, 2})
        tx({.type = zelTTBuy, .account = 5, .item = i, .other = 1, .date = day(2002, 1, 2), .quantity = 10, .total = 100});
    price(1, day(2002, 3, 1), 10);
    price(2, day(2002, 3, 3), 20);
    const QStringList shown = show(17, 1, 15);
    // Dates of 8 bytes, items 股票:甲 (7 bytes) under 投资项目 (8), prices in 16: a line of 36 bytes.
    const QStringList expected{
        QString(), title, QString(),
        ravlet::GetDateRangeCaption(ravlet->objZel(), day(2002, 3, 1), day(2002, 3, 31)),
        QString(), QString(),
        QStringLiteral("日期\t投资项目\t") + blanks(12) + QStringLiteral("价格"),
        QString(18, QChar(0x2500)), QString(),
        QStringLiteral("2002-3-1"),
        QStringLiteral("\t股票:甲\t") + blanks(11) + QStringLiteral("10.00"),
        QStringLiteral("\t股票:乙\t") + blanks(12) + QStringLiteral("0.00"),
        QString(),
        QStringLiteral("2002-3-3"),
        QStringLiteral("\t股票:甲\t") + blanks(11) + QStringLiteral("10.00"),
        QStringLiteral("\t股票:乙\t") + blanks(11) + QStringLiteral("20.00"),
    };
    EXPECT_EQ(text(shown), text(expected));
}

TEST_F(WorkedExamplesTest, ARateBeyondTheMoneyRangeIsLeftAtZero)
{
    // A cent paid for a holding worth 100,000,000,000: a rate of about 10^15 %, more than a money
    // amount holds (about 9.2 * 10^14).
    account(1, zelATSavings, 500, QStringLiteral("现金户"));
    account(5, zelATInvestment, 0, QStringLiteral("证券"));
    item(1, 0, QStringLiteral("甲"));
    latestPrice(1, 1000000000);
    tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 2), .quantity = 100, .total = 0.01});
    setBalance(5, 100000000000.0);
    for (const int32_t kind : {15, 16}) {
        SCOPED_TRACE(kind);
        const QStringList lines = show(kind, 1);
        ASSERT_GT(lines.size(), 10) << "the report is written";
        // The total rate is left at 0; the rows keep their rate texts.
        const QStringList total = lines.back().split(QLatin1Char('\t'));
        ASSERT_EQ(total.size(), 3) << lines.back().toStdString();
        EXPECT_EQ(total[0], QStringLiteral("合计"));
        EXPECT_EQ(total[1].trimmed(), QStringLiteral("99,999,999,999.99"));
        EXPECT_EQ(total[2].trimmed(), QStringLiteral("0.00%"));
        EXPECT_TRUE(lines[10].endsWith(QStringLiteral(".00%"))) << lines[10].toStdString();
        // The chart makes no column of a rate beyond the range.
        show(kind, 0);
        EXPECT_EQ(objChart->ColumnCount(), 0);
    }
    // Beside an account whose rate can be drawn, only that account is left out.
    account(6, zelATInvestment, 0, QStringLiteral("基金户"));
    item(2, 0, QStringLiteral("乙"));
    latestPrice(2, 11);
    tx({.type = zelTTBuy, .account = 6, .item = 2, .other = 1, .date = day(2002, 1, 2), .quantity = 100, .total = 1000});
    setBalance(6, 1100);
    show(15, 0);
    ASSERT_EQ(objChart->ColumnCount(), 1);
    EXPECT_EQ(objChart->ChartData().value(0).value(0), 10.0);
}

} // namespace workedexamples
