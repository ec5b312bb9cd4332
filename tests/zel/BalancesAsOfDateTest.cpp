// Balances, prices, quantities and values as of a day, and the balance history.
#include "tests/zel/BalancesFixture.h"

using zeltest::Tx;
using zeltest::errorOf;

namespace {

// Three days ten days apart in January 2002, so cases can fall before, on, between and after them.
class AsOfDateTest : public zeltest::BalancesTest {
protected:
    const rt::Date d1 = day(2002, 1, 10);
    const rt::Date d2 = day(2002, 1, 20);
    const rt::Date d3 = day(2002, 1, 30);

    void SetUp() override
    {
        BalancesTest::SetUp();
        // The history labels are dates written in this format, so the label checks below expect
        // 2002-01-20.
        zel().SetZelDateFormat(QStringLiteral("yyyy-mm-dd"));
    }
};

TEST_F(AsOfDateTest, FundBalanceCountsTheEndOfTheDay)
{
    account(1, zelATSavings, 100);
    account(2, zelATChecking, 0);
    // At d2 plus 0.75, so the balance on d2 only reaches 130 if the whole of that day counts.
    tx({.type = zelTTIncrease, .account = 1, .date = d2 + 0.75, .total = 10});  // late on d2
    tx({.type = zelTTDecrease, .account = 1, .date = d3, .total = 1});
    // The voided and scheduled rows of 500 must never count: with either one, account 1 on d1
    // would read 620 rather than 120.
    tx({.type = zelTTIncrease, .account = 1, .recordType = zelTRTVoid, .date = d1, .total = 500});
    tx({.type = zelTTIncrease, .account = 1, .recordType = zelTRTPaymentCalendar, .date = d1, .total = 500});
    const int32_t parent = tx({.type = zelTTDecrease, .account = 2, .date = d1, .total = 30});
    // The split part moves 20 from account 2 to account 1 on d1. Account 1 gets 100 + 20 = 120,
    // and account 2 falls by the parent's 30, to -30.
    const int32_t part = tx({.type = zelTTTransfer, .account = 2, .other = 1, .recordType = zelTRTSplit, .date = d1, .total = 20});
    const int32_t own = tx({.type = zelTTDecrease, .account = 2, .recordType = zelTRTSplit, .date = d1, .total = 10});
    link(parent, part);
    link(parent, own);

    struct Case { int32_t account; rt::Date day; double balance; };
    for (const Case& c : {Case{1, day(2001, 1, 1), 100}, Case{1, d1, 120}, Case{1, d2, 130}, Case{1, d2 + 1, 130},
                          Case{1, d3, 129}, Case{2, d1, -30}}) {
        EXPECT_EQ(zel().AccountBalanceAsOfDate(db, c.account, c.day), cur(c.balance))
            << "account " << c.account << " day " << c.day.serial;
    }
    // Account 9 was never written, so the call is refused rather than read as zero.
    EXPECT_EQ(errorOf([&] { zel().AccountBalanceAsOfDate(db, 9, d1); }), zelENInvalidPara);
}

TEST_F(AsOfDateTest, PricesAndQuantitiesAsOfADay)
{
    account(1, zelATInvestment);
    account(2, zelATInvestment);
    item(1);
    db->Execute(QStringLiteral("INSERT INTO PriceType (PriceTypeNumber,PriceTypeAttr,BasicAccountType,PriceTypeName) VALUES (1, 0, 2,'估价')"));
    price(1, d1, 10);
    // This price of 99 is of price type 1, not the system type 0, so it never becomes the latest
    // price.
    price(1, d2, 99, zelPSTUpdate, 1);
    price(1, d3, 12);
    tx({.type = zelTTBuy, .account = 1, .item = 1, .date = d1, .quantity = 100});
    tx({.type = zelTTSell, .account = 1, .item = 1, .date = d2, .quantity = 30});
    tx({.type = zelTTTransfer, .account = 1, .item = 1, .other = 2, .date = d3, .quantity = 20});

    // The first price is on d1, so on the day before there is no price at all.
    EXPECT_EQ(errorOf([&] { zel().LatestPriceAsOfDate(db, 1, d1 - 1); }), zelENHasNotLatestPrice);
    EXPECT_EQ(zel().LatestPriceAsOfDate(db, 1, d1), 10);
    EXPECT_EQ(zel().LatestPriceAsOfDate(db, 1, d2), 10);  // other price types never count
    EXPECT_EQ(zel().LatestPriceAsOfDate(db, 1, d3), 12);

    EXPECT_EQ(errorOf([&] { zel().TotalQuantityAsOfDate(db, 1, 1, d1 - 1); }), zelENHasNotTransaction);
    EXPECT_EQ(zel().TotalQuantityAsOfDate(db, 1, 1, d1), 100);
    EXPECT_EQ(zel().TotalQuantityAsOfDate(db, 1, 1, d2), 70);
    EXPECT_EQ(zel().TotalQuantityAsOfDate(db, 1, 1, d3), 50);
    EXPECT_EQ(zel().TotalQuantityAsOfDate(db, 2, 1, d3), 20);

    // Values before, on and after changes of price and of quantity.
    struct Case { rt::Date day; double value; };
    // The value is quantity times latest price: 100 × 10 = 1000 on d1, 70 × 10 = 700 on d2, 50 ×
    // 12 = 600 on d3, and 0 before the first buy.
    for (const Case& c : {Case{d1 - 1, 0}, Case{d1, 1000}, Case{d2, 700}, Case{d3 - 1, 700}, Case{d3, 600}, Case{d3 + 100, 600}})
        EXPECT_EQ(zel().AccountBalanceAsOfDate(db, 1, c.day), cur(c.value)) << c.day.serial;
    // The 20 moved on d3 are valued at that day's price: 20 × 12 = 240.
    EXPECT_EQ(zel().AccountBalanceAsOfDate(db, 2, d3), cur(240));
}

TEST_F(AsOfDateTest, HistoryHasAPointPerTransactionAndShowsLiabilitiesNegated)
{
    account(1, zelATCreditCard, 0);
    tx({.type = zelTTIncrease, .account = 1, .date = d1, .total = 50});
    // Three rows on the same day give three points in the history, not one.
    for (const double total : {1.0, 2.0, 3.0})
        tx({.type = zelTTIncrease, .account = 1, .date = d2, .total = total});
    tx({.type = zelTTIncrease, .account = 1, .date = d3 + 1, .total = 1000});

    rt::Variant data, labels;
    zel().AccountBalanceHistory(db, 1, d2, d3, data, labels);
    ASSERT_EQ(rt::UBound(data, 1), 3);
    EXPECT_EQ(rt::UBound(data, 2), 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(labels.at(i).toString(), QStringLiteral("2002-01-20"));
        // Point i adds 1 + … + i to the 50 from d1, giving -51, -53, -56. The credit card's
        // balance is shown negated, and the row of 1000 after d3 is left out.
        EXPECT_EQ(data.at(i, 1).toDouble(), -(50.0 + (i * (i + 1)) / 2));
    }
    // The balance as of a day is not negated: it is the same 56 the last point shows.
    EXPECT_EQ(zel().AccountBalanceAsOfDate(db, 1, d2), cur(56));

    // The window holds no row, whether it starts after d2 or its ends are swapped.
    EXPECT_EQ(errorOf([&] { zel().AccountBalanceHistory(db, 1, d2 + 1, d3, data, labels); }), zelENHasNotTransaction);
    EXPECT_EQ(errorOf([&] { zel().AccountBalanceHistory(db, 1, d3, d1, data, labels); }), zelENHasNotTransaction);
    EXPECT_EQ(errorOf([&] { zel().AccountBalanceHistory(db, 9, d1, d3, data, labels); }), zelENInvalidPara);
}

TEST_F(AsOfDateTest, HistoryOfAnInvestmentAccountIsItsValueOnEachDayItChanges)
{
    account(1, zelATInvestment);
    account(2, zelATSavings, 0);
    item(1);
    price(1, d1, 10);
    tx({.type = zelTTBuy, .account = 1, .item = 1, .other = 2, .date = d1, .quantity = 10, .price = 10, .total = 100});
    tx({.type = zelTTBuy, .account = 1, .item = 1, .other = 2, .date = d2, .quantity = 5, .price = 10, .total = 50});
    price(1, d3, 20);

    rt::Variant data, labels;
    zel().AccountBalanceHistory(db, 1, d2, d3, data, labels);
    // One point on d2 for the second buy and one on d3 for the new price. There is none on d1,
    // which lies before the window.
    ASSERT_EQ(rt::UBound(data, 1), 2);
    EXPECT_EQ(labels.at(1).toString(), QStringLiteral("2002-01-20"));
    // Fifteen units at 10 give 150; at d3's price of 20 they give 300.
    EXPECT_EQ(data.at(1, 1).toDouble(), 150);
    EXPECT_EQ(labels.at(2).toString(), QStringLiteral("2002-01-30"));
    EXPECT_EQ(data.at(2, 1).toDouble(), 300);
}

} // namespace
