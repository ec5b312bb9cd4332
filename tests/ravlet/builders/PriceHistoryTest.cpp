// Price histories: one item's records, and the rows of several items where a price in force
// changed, the same as a walk over every calendar day would give.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/PriceHistory.h"
#include "zel/clsZel.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

class PriceHistoryTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        // The expected label strings such as 2002-3-1 depend on this format.
        ravlet->objZel().SetZelDateFormat(QStringLiteral("yyyy-M-d"));
        account(1, zelATSavings);
        account(5, zelATInvestment, 0, QStringLiteral("证券"));
        account(6, zelATInvestment, 0, QStringLiteral("基金户"));
        itemType(20, QStringLiteral("自选股"));
        item(1, 20, QStringLiteral("甲"));
        item(2, 20, QStringLiteral("乙"));
        item(3, 20, QStringLiteral("丙"));  // held, but priced only outside the range
        item(4, 20, QStringLiteral("丁"));  // priced, never held
        // 甲 is held in account 5; 乙 and 丙 are held in account 6.
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 2), .quantity = 10, .total = 100});
        // Bought and sold out: still shown.
        tx({.type = zelTTBuy, .account = 6, .item = 2, .other = 1, .date = day(2002, 1, 2), .quantity = 5, .total = 50});
        tx({.type = zelTTSell, .account = 6, .item = 2, .other = 1, .date = day(2002, 1, 9), .quantity = 5, .total = 60});
        tx({.type = zelTTBuy, .account = 6, .item = 3, .other = 1, .date = day(2002, 1, 2), .quantity = 1, .total = 1});
        price(1, day(2002, 3, 1), 10);
        price(1, day(2002, 3, 5), 11);
        price(2, day(2002, 2, 20), 18);  // before the range: in force from the first row on
        price(2, day(2002, 3, 3), 20);
        price(2, day(2002, 3, 4), 20);   // recorded again unchanged: no row
        price(3, day(2002, 4, 2), 7);
        price(4, day(2002, 3, 2), 9);
        // Creates price type 1 for the row below. The walk in RowsEqualTheDayByDayWalk asks
        // GetPriceAsOfDate for type 0.
        db->Execute(QStringLiteral("INSERT INTO PriceType VALUES (1, 0, 2,'用户价格','')"));
        price(1, day(2002, 3, 2), 99, 1);  // a price of another type never counts
    }

    // days holds the row labels, rows one price per item column for each label, and items the
    // column names.
    struct History {
        std::vector<QString> days;
        std::vector<std::vector<double>> rows;
        std::vector<QString> items;
    };
    // amounts is indexed (row, item), both 1-based. The row count comes from labels and the column
    // count from items.
    static History read(const rt::Variant& amounts, const rt::Variant& labels, const rt::Variant& items)
    {
        History h;
        for (int i = 1; i <= rt::UBound(labels); ++i) {
            h.days.push_back(rt::CStr(labels(i)));
            std::vector<double> row;
            for (int j = 1; j <= rt::UBound(items); ++j)
                row.push_back(rt::CDbl(amounts(i, j)));
            h.rows.push_back(row);
        }
        for (int j = 1; j <= rt::UBound(items); ++j)
            h.items.push_back(rt::CStr(items(j)));
        return h;
    }
};

TEST_F(PriceHistoryTest, SeveralItemsGiveARowWherePricesInForceChange)
{
    rt::Variant amounts, labels, items;
    // 丙 is left out because it is priced only in April, and 丁 because it is never held. March 2
    // has only 丁's 9 and the other-type 99, and March 4 repeats 20, so neither day gets a row.
    GetInvestmentPriceHistoryData(*ravlet, db, day(2002, 3, 1), day(2002, 3, 31), amounts, labels, items, rvReportMode);
    const History h = read(amounts, labels, items);
    // Report labels carry the item type before the item name; the chart labels in the next test do
    // not.
    EXPECT_EQ(h.items, (std::vector<QString>{QStringLiteral("自选股:甲"), QStringLiteral("自选股:乙")}));
    EXPECT_EQ(h.days, (std::vector<QString>{QStringLiteral("2002-3-1"), QStringLiteral("2002-3-3"), QStringLiteral("2002-3-5")}));
    EXPECT_EQ(h.rows, (std::vector<std::vector<double>>{{10, 18}, {10, 20}, {11, 20}}));

    // Account 5 holds only 甲, so 乙's change on March 3 adds no row here.
    GetAccountPriceHistoryData(*ravlet, db, 5, day(2002, 3, 1), day(2002, 3, 31), amounts, labels, items, rvChartMode);
    const History one = read(amounts, labels, items);
    EXPECT_EQ(one.items, std::vector<QString>{QStringLiteral("甲")});
    EXPECT_EQ(one.days, (std::vector<QString>{QStringLiteral("2002-3-1"), QStringLiteral("2002-3-5")}));
    EXPECT_EQ(one.rows, (std::vector<std::vector<double>>{{10}, {11}}));
}

// The rows are those of the walk over every day of the span with the price in force each day.
TEST_F(PriceHistoryTest, RowsEqualTheDayByDayWalk)
{
    rt::Variant amounts, labels, items;
    GetInvestmentPriceHistoryData(*ravlet, db, day(2002, 1, 1), day(2002, 12, 31), amounts, labels, items, rvChartMode);
    const History h = read(amounts, labels, items);
    ASSERT_EQ(h.items, (std::vector<QString>{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    History walk;
    std::vector<double> last;
    _clsZel& zel = ravlet->objZel();
    // The walk runs from the first price on record (Feb 20) to the last (Apr 2), one serial day at
    // a time. It keeps a row whenever the three prices differ from the row kept before, so its
    // first day is always kept.
    for (rt::Date d = day(2002, 2, 20); !(d > day(2002, 4, 2)); d = rt::Date(d.serial + 1)) {
        std::vector<double> row;
        for (int item : {1, 2, 3})
            row.push_back(GetPriceAsOfDate(zel, db, item, d, 0));
        if (row != last) {
            walk.days.push_back(zel.FormatDate(d));
            walk.rows.push_back(row);
            last = row;
        }
    }
    EXPECT_EQ(h.days, walk.days);
    EXPECT_EQ(h.rows, walk.rows);
}

TEST_F(PriceHistoryTest, OneItemListsItsRecordsInTheRange)
{
    rt::Variant amounts, labels;
    // Unlike the several-item view, both March records of 乙 are listed even though both are 20.
    // The Feb 20 record before the range is not listed.
    GetAccountItemPriceHistoryData(*ravlet, db, 2, day(2002, 3, 1), day(2002, 3, 31), amounts, labels);
    ASSERT_EQ(rt::UBound(labels), 2);
    EXPECT_EQ(rt::CStr(labels(1)), QStringLiteral("2002-3-3"));
    // amounts(2, 1) is the second record's price, the one of March 4.
    EXPECT_EQ(rt::CDbl(amounts(2, 1)), 20);
    GetAccountItemPriceHistoryData(*ravlet, db, 2, day(2003, 1, 1), day(2003, 1, 31), amounts, labels);
    EXPECT_EQ(rt::UBound(labels), 0);
}

TEST_F(PriceHistoryTest, NothingToShowIsEmptyAndAMissingAccountIsRefused)
{
    rt::Variant amounts, labels, items;
    // from is after to, so no day falls in the range.
    GetInvestmentPriceHistoryData(*ravlet, db, day(2002, 3, 31), day(2002, 3, 1), amounts, labels, items, rvChartMode);
    EXPECT_EQ(rt::UBound(labels), 0);
    // Savings account 1 holds no items, so the answer has no item columns.
    GetAccountPriceHistoryData(*ravlet, db, 1, day(2002, 1, 1), day(2002, 12, 31), amounts, labels, items, rvChartMode);
    EXPECT_EQ(rt::UBound(items), 0);
    try {
        GetAccountPriceHistoryData(*ravlet, db, 99, day(2002, 1, 1), day(2002, 12, 31), amounts, labels, items, rvChartMode);
        // Reached only when the call returns instead of throwing.
        ADD_FAILURE() << "a missing account was not refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), zelENInvalidPara);
    }
}

} // namespace
