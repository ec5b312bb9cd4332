// Price records and latest prices: each kind of UpdatePrice, the day's price mark, user prices,
// and the latest price with the investment values that follow it.
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/ZelInvariants.h"

#include <functional>

using zeltest::Tx;
using zeltest::errorOf;

namespace {

const rt::Variant none = rt::Variant::missing();

class PricesTest : public zeltest::BalancesTest {
protected:
    const rt::Date d1 = day(2002, 3, 1);
    const rt::Date d2 = day(2002, 3, 2);

    void SetUp() override
    {
        BalancesTest::SetUp();
        account(1, zelATInvestment);
        account(2, zelATSavings, 0);
        account(3, zelATSavings, 0);
        item(1);
    }
    int32_t buy(rt::Date date, double unitPrice, int type = zelTTBuy, int recordType = zelTRTCommon)
    {
        return tx({.type = type, .account = 1, .item = 1, .other = 2, .recordType = recordType, .date = date,
                   .quantity = 10, .price = unitPrice, .total = 10 * unitPrice});
    }
    bool byTransaction(int32_t record) { return zel().UpdatePrice(zelUPTAutoUpdateByTransaction, db, record); }
    // What every opening does.
    void recalculateAll()
    {
        ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, db));
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, none, zelFTVOTByDate));
        ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
    }
    double priceOn(rt::Date date) { return systemPrice(1, date).first.toDouble(); }
};

TEST_F(PricesTest, ATransactionsPriceBecomesTheDaysPriceAndStaysAfterReopening)
{
    const int32_t a = buy(d1, 10);
    ASSERT_TRUE(byTransaction(a));
    EXPECT_EQ(priceOn(d1), 10);
    EXPECT_EQ(systemPrice(1, d1).second.toLong(), zelPSTBuy);
    EXPECT_GE(flagOf(a), 128);
    EXPECT_EQ(latestPrice(1).toDouble(), 10);

    // A second buy of the day takes the price and the mark with it, so an opening keeps it.
    const int32_t b = buy(d1, 11);
    ASSERT_TRUE(byTransaction(b));
    EXPECT_EQ(priceOn(d1), 11);
    EXPECT_LT(flagOf(a), 128);
    EXPECT_GE(flagOf(b), 128);
    recalculateAll();
    EXPECT_EQ(priceOn(d1), 11);
    EXPECT_EQ(latestPrice(1).toDouble(), 11);
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));

    // A sell that is the day's marked transaction gives the source sell.
    const int32_t s = buy(d2, 12, zelTTSell);
    ASSERT_TRUE(byTransaction(s));
    EXPECT_EQ(systemPrice(1, d2).second.toLong(), zelPSTSell);
    EXPECT_EQ(latestPrice(1).toDouble(), 12);
}

TEST_F(PricesTest, AVoidedTransactionNeverSetsThePrice)
{
    const int32_t a = buy(d1, 10);
    const int32_t b = buy(d1, 11);
    ASSERT_TRUE(byTransaction(a));
    ASSERT_TRUE(byTransaction(b));

    // Voiding the marked buy hands the mark to the other buy of the day.
    setTx(b, QStringLiteral("TransactionRecordType= 1"));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByVoidTransaction, db, b));
    EXPECT_EQ(priceOn(d1), 10);
    EXPECT_GE(flagOf(a), 128);
    EXPECT_LT(flagOf(b), 128);

    // With no buy left that is not void, the day's derived price goes; so does the latest price.
    setTx(a, QStringLiteral("TransactionRecordType= 1"));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByVoidTransaction, db, a));
    EXPECT_TRUE(systemPrice(1, d1).first.isNull());
    EXPECT_TRUE(latestPrice(1).isNull());
    EXPECT_EQ(flagOf(a) & 128, 0);

    // Asked to take a voided transaction's price, the day is derived again instead.
    ASSERT_TRUE(byTransaction(a));
    EXPECT_TRUE(systemPrice(1, d1).first.isNull());
}

TEST_F(PricesTest, RemovingTheDaysTransactionsFallsBackToTheNewestRemainingPrice)
{
    const int32_t first = buy(d1, 10);
    ASSERT_TRUE(byTransaction(first));
    const int32_t later = buy(d2, 20);
    ASSERT_TRUE(byTransaction(later));
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
    ASSERT_EQ(balanceOf(1), cur(400));

    // The ledger deletes the row, takes its quantity off and re-derives its day: the latest price
    // falls back and the value follows the change of price.
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?"), dao::Params{later});
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, -10, 1));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByDelTransaction, db, none, 1, d2));
    EXPECT_TRUE(systemPrice(1, d2).first.isNull());
    EXPECT_EQ(latestPrice(1).toDouble(), 10);
    EXPECT_EQ(balanceOf(1), cur(100));
}

// The last day a date can hold is a new transaction's default date: the day after it is no date
// of its own, yet prices and balances "as of" that day are derived and answered like any other's.
TEST_F(PricesTest, TheLastDayADateCanHoldIsADayLikeAnyOther)
{
    const rt::Date last = day(9999, 12, 31);
    const int32_t a = buy(last, 10);
    ASSERT_TRUE(byTransaction(a));
    EXPECT_EQ(priceOn(last), 10);
    EXPECT_EQ(zel().LatestPriceAsOfDate(db, 1, last), 10);
    EXPECT_EQ(zel().AccountBalanceAsOfDate(db, 2, last), cur(-100));
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?"), dao::Params{a});
    ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByDelTransaction, db, none, 1, last));
    EXPECT_TRUE(systemPrice(1, last).first.isNull());
}

TEST_F(PricesTest, AUsersPriceOutlivesTheTransactionsOfItsDay)
{
    const int32_t a = buy(d1, 10);
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d1, 0, zelPSTNone, 9.5));
    EXPECT_EQ(systemPrice(1, d1).second.toLong(), zelPSTUpdate);

    ASSERT_TRUE(byTransaction(a));
    EXPECT_EQ(priceOn(d1), 9.5);
    EXPECT_LT(flagOf(a), 128);
    setTx(a, QStringLiteral("TransactionRecordType= 1"));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByVoidTransaction, db, a));
    recalculateAll();
    EXPECT_EQ(priceOn(d1), 9.5);
    EXPECT_EQ(latestPrice(1).toDouble(), 9.5);

    // The user removes it: nothing of the system price type is left.
    ASSERT_TRUE(zel().UpdatePrice(zelUPTDel, db, none, 1, d1, 0));
    EXPECT_TRUE(latestPrice(1).isNull());
    // Removing a record that does not exist is no error.
    EXPECT_TRUE(zel().UpdatePrice(zelUPTDel, db, none, 1, d2, 0));
}

TEST_F(PricesTest, OpeningDropsADerivedPriceOfADayWithOnlyScheduledTransactions)
{
    const int32_t a = buy(d1, 10);
    ASSERT_TRUE(byTransaction(a));
    setTx(a, QStringLiteral("TransactionRecordType= 2"));
    buy(d2, 15);  // never written through kind 0: re-derivation creates no record
    recalculateAll();
    EXPECT_TRUE(systemPrice(1, d1).first.isNull());
    EXPECT_TRUE(systemPrice(1, d2).first.isNull());
    EXPECT_TRUE(latestPrice(1).isNull());
}

TEST_F(PricesTest, LatestPriceIsTheNewestSystemPriceAndMovesTheValues)
{
    tx({.type = zelTTBuy, .account = 1, .item = 1, .quantity = 4});
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d1, 0, zelPSTNone, 12.5));
    db->Execute(QStringLiteral("INSERT INTO PriceType (PriceTypeNumber,PriceTypeAttr,BasicAccountType,PriceTypeName) VALUES (1, 0, 2,'估价')"));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d2, 1, zelPSTNone, 99));

    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    EXPECT_EQ(zel().LatestPrice(rs, 1), 12.5);
    EXPECT_EQ(rs->Index(), QStringLiteral("PrimaryIndex"));
    EXPECT_EQ(rs->Fields(QStringLiteral("AccountItemNumber")).toLong(), 1);
    EXPECT_EQ(errorOf([&] { zel().LatestPrice(rs, 2); }), zelENHasNotLatestPrice);
    rs->Close();

    // The first price moved the value by the whole price; a refresh that changes nothing moves nothing.
    EXPECT_EQ(balanceOf(1), cur(50));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUpdateLatestPrice, db, none, 1));
    ASSERT_TRUE(zel().UpdatePrice(zelUPTUpdateLatestPriceForAllAccountItem, db));
    EXPECT_EQ(balanceOf(1), cur(50));
}

TEST_F(PricesTest, RefusedArgumentsWriteNothing)
{
    const int32_t dividend = tx({.type = zelTTDivident, .account = 1, .item = 1, .other = 2, .total = 5});
    const int32_t noItem = tx({.type = zelTTBuy, .account = 1, .quantity = 1, .price = 1});
    const int32_t fundRow = tx({.type = zelTTIncrease, .account = 2, .item = 1, .price = 1});

    struct Case { const char* what; std::function<bool()> call; long error; };
    const std::vector<Case> cases = {
        {"dividend", [&] { return byTransaction(dividend); }, zelENInvalidPara},
        {"no item", [&] { return byTransaction(noItem); }, zelENInvalidPara},
        {"fund account", [&] { return byTransaction(fundRow); }, zelENInvalidPara},
        {"unknown transaction", [&] { return byTransaction(999); }, zelENInvalidPara},
        {"no transaction", [&] { return zel().UpdatePrice(zelUPTAutoUpdateByVoidTransaction, db); }, zelENWantingPara},
        {"no date", [&] { return zel().UpdatePrice(zelUPTAutoUpdateByDelTransaction, db, none, 1); }, zelENWantingPara},
        {"no price", [&] { return zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d1, 0); }, zelENWantingPara},
        {"price that is no number", [&] { return zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d1, 0, zelPSTNone, QStringLiteral("x")); }, zelENInvalidPara},
        {"source 3", [&] { return zel().UpdatePrice(zelUPTUserUpdate, db, none, 1, d1, 0, 3, 1.0); }, zelENInvalidPara},
        {"unknown item", [&] { return zel().UpdatePrice(zelUPTUserUpdate, db, none, 9, d1, 0, zelPSTNone, 1.0); }, dao::err::RelatedRecordRequired},
        {"kind 9", [&] { return zel().UpdatePrice(9, db); }, zelENInvalidPara},
        {"kind -1", [&] { return zel().UpdatePrice(-1, db); }, zelENInvalidPara},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.what;
    EXPECT_EQ(zeltest::countRows(db, QStringLiteral("PriceRecord")), 0);
    EXPECT_EQ(zeltest::countRows(db, QStringLiteral("LatestPriceInfo")), 0);
    EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);

    // Without a system price type every kind fails first with the fatal error.
    db->Execute(QStringLiteral("UPDATE PriceType SET PriceTypeAttr= 0"));
    EXPECT_EQ(errorOf([&] { zel().UpdatePrice(9, db); }), zelENFatalErr);
}

} // namespace
