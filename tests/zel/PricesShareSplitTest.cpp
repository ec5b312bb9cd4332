// The share split: earlier prices and quantities restated in the new shares, the latest price
// refreshed with the values, and the undo by the swapped counts.
#include "tests/zel/BalancesFixture.h"
#include "zel/ZelPriceSplit.h"

using zeltest::Tx;

namespace {

// Fixture with investment account 1 paid from savings account 2, items 1 and 2, and a second price
// type, so a split can be checked against rows and prices on both sides of the split day and for
// both items.
class ShareSplitTest : public zeltest::BalancesTest {
protected:
    const rt::Date before = day(2002, 2, 1);
    const rt::Date splitDay = day(2002, 3, 1);
    const rt::Date after = day(2002, 4, 1);

    void SetUp() override
    {
        BalancesTest::SetUp();
        account(1, zelATInvestment);
        account(2, zelATSavings, 0);
        item(1);
        item(2);
        db->Execute(QStringLiteral("INSERT INTO PriceType (PriceTypeNumber,PriceTypeAttr,BasicAccountType,PriceTypeName) VALUES (1, 0, 2,'估价')"));
    }
    // Reads one column of the transaction row with the given record number, as a double.
    double field(int32_t record, const QString& name)
    {
        return value(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM TransactionRecord WHERE TransactionRecordNumber=?"), name, {record})
            .toDouble();
    }
    double priceRecord(int32_t itemNumber, rt::Date date, int type)
    {
        return value(QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=? AND PriceTypeNumber=?"),
                     QStringLiteral("Price"), {itemNumber, date, type})
            .toDouble();
    }
    // Each row holds 30 shares at 10.5 for 315, so a 2-to-3 split gives 30*3/2=45 shares at
    // 10.5*2/3=7, and the total stays 315.
    int32_t row(int type, int recordType, rt::Date date, int32_t itemNumber = 1)
    {
        return tx({.type = type, .account = 1, .item = itemNumber, .other = 2, .recordType = recordType, .date = date,
                   .quantity = 30, .price = 10.5, .total = 315});
    }
};

TEST_F(ShareSplitTest, RestatesOnlyWhatCameBeforeTheSplitDay)
{
    const int32_t buy = row(zelTTBuy, zelTRTCommon, before);
    const int32_t voided = row(zelTTSell, zelTRTVoid, before);
    const int32_t part = row(zelTTReinvestDivident, zelTRTSplit, before);
    const int32_t scheduled = row(zelTTBuy, zelTRTPaymentCalendar, before);
    const int32_t dividend = row(zelTTDivident, zelTRTCommon, before);
    const int32_t onTheDay = row(zelTTBuy, zelTRTCommon, splitDay);
    const int32_t otherItem = row(zelTTBuy, zelTRTCommon, before, 2);
    price(1, before, 10.5, zelPSTBuy);
    price(1, before, 6, zelPSTUpdate, 1);
    price(1, splitDay, 11);
    price(2, before, 10.5);

    // 2 shares become 3.
    zel::AdjustForShareSplit(zel(), db, 1, splitDay, 2, 3);

    // A common buy, a voided sell and a split part, all dated before the split day, are restated
    // alike.
    for (const int32_t r : {buy, voided, part}) {
        EXPECT_DOUBLE_EQ(field(r, QStringLiteral("Quantity")), 45) << r;
        EXPECT_DOUBLE_EQ(field(r, QStringLiteral("Price")), 7) << r;
        EXPECT_DOUBLE_EQ(field(r, QStringLiteral("Total")), 315) << r;
    }
    // Scheduled rows, dividends, rows on the split day itself and rows of item 2 keep their 30
    // shares at 10.5.
    for (const int32_t r : {scheduled, dividend, onTheDay, otherItem}) {
        EXPECT_DOUBLE_EQ(field(r, QStringLiteral("Quantity")), 30) << r;
        EXPECT_DOUBLE_EQ(field(r, QStringLiteral("Price")), 10.5) << r;
    }
    EXPECT_DOUBLE_EQ(priceRecord(1, before, 0), 7);
    // The type 1 price is restated too: 6*2/3=4.
    EXPECT_DOUBLE_EQ(priceRecord(1, before, 1), 4);
    EXPECT_DOUBLE_EQ(priceRecord(1, splitDay, 0), 11);
    EXPECT_DOUBLE_EQ(priceRecord(2, before, 0), 10.5);

    // Undone by the swapped counts.
    zel::AdjustForShareSplit(zel(), db, 1, splitDay, 3, 2);
    // Swapping the counts multiplies back: 45*2/3=30 shares, 7*3/2=10.5, and the type 1 price
    // 4*3/2=6.
    EXPECT_DOUBLE_EQ(field(buy, QStringLiteral("Quantity")), 30);
    EXPECT_DOUBLE_EQ(field(buy, QStringLiteral("Price")), 10.5);
    EXPECT_DOUBLE_EQ(priceRecord(1, before, 1), 6);
}

TEST_F(ShareSplitTest, LatestPriceAndValueFollowOnlyWhenTheNewestPriceIsOlder)
{
    row(zelTTBuy, zelTRTCommon, before);
    price(1, before, 10);
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUpdateLatestPriceForAllAccountItem, db));
    // 30 shares at the latest price of 10 value the account at 300.
    ASSERT_EQ(balanceOf(1), cur(300));

    // 1 share becomes 2: 60 shares at 5.
    zel::AdjustForShareSplit(zel(), db, 1, splitDay, 1, 2);
    // With no price on or after the split day, the latest price of 10 is halved to 5.
    EXPECT_DOUBLE_EQ(latestPrice(1).toDouble(), 5);
    // The change of price was applied to the restated quantity; the ledger then recomputes the
    // investment accounts, as here.
    EXPECT_EQ(balanceOf(1), cur(0));
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
    // Recomputed from all transactions, 60 shares at 5 give 300 again, and so does the balance as
    // of a date after the split.
    EXPECT_EQ(balanceOf(1), cur(300));
    EXPECT_EQ(zel().AccountBalanceAsOfDate(db, 1, after), cur(300));

    // With a price on the split day the latest price stays, and so does the value.
    price(1, splitDay, 6);
    // The split-day price of 6 becomes the latest price before the second split.
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUpdateLatestPrice, db, rt::Variant::missing(), 1));
    const rt::Currency value = balanceOf(1);
    zel::AdjustForShareSplit(zel(), db, 1, splitDay, 2, 1);
    // The newest price is not older than the split day, so the 2-to-1 split leaves the latest
    // price at 6.
    EXPECT_DOUBLE_EQ(latestPrice(1).toDouble(), 6);
    EXPECT_EQ(balanceOf(1), value);
    // A null database is refused with zelENInvalidPara.
    EXPECT_EQ(zeltest::errorOf([&] { zel::AdjustForShareSplit(zel(), nullptr, 1, splitDay, 1, 2); }), zelENInvalidPara);
}

} // namespace
