// Quantities held and the values of investment accounts: the quantity rule, the full
// recalculation, the adjustments by quantity and by price, and their refusals.
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/ZelInvariants.h"

#include <functional>

using zeltest::Tx;
using zeltest::errorOf;

namespace {

// The missing variant, passed for the account when a call covers every account and for any
// argument left out.
const rt::Variant none = rt::Variant::missing();

// Fixture with investment accounts 1 and 2, fund account 3 and items 1 and 2; latest stores an
// item's latest price, which the valuations multiply by the quantity held.
class InvestmentBalancesTest : public zeltest::BalancesTest {
protected:
    void SetUp() override
    {
        BalancesTest::SetUp();
        account(1, zelATInvestment);
        account(2, zelATInvestment);
        account(3, zelATSavings, 0);
        item(1);
        item(2);
    }
    void latest(int32_t itemNumber, double value)
    {
        db->Execute(QStringLiteral("INSERT INTO LatestPriceInfo (AccountItemNumber,LatestPrice) VALUES (?,?)"), {itemNumber, value});
    }
};

// Account 1 holds 100 bought, less 40 sold and 10 transferred to account 2, plus 5 reinvested,
// with the split and share-split rows bringing it to 53; the void and scheduled buys of 1000 do
// not count, and account 2 holds the 10 moved in.
TEST_F(InvestmentBalancesTest, QuantityHeldFollowsTheQuantityRule)
{
    tx({.type = zelTTBuy, .account = 1, .item = 1, .quantity = 100});
    tx({.type = zelTTSell, .account = 1, .item = 1, .quantity = 40});
    tx({.type = zelTTTransfer, .account = 1, .item = 1, .other = 2, .quantity = 10});
    tx({.type = zelTTReinvestDivident, .account = 1, .item = 1, .quantity = 5});
    tx({.type = zelTTDecrease, .account = 1, .item = 1, .recordType = zelTRTSplit, .quantity = 2});
    tx({.type = zelTTSplitShares, .account = 1, .item = 1, .quantity = 1, .price = 2});
    tx({.type = zelTTBuy, .account = 1, .item = 1, .recordType = zelTRTVoid, .quantity = 1000});
    tx({.type = zelTTBuy, .account = 1, .item = 1, .recordType = zelTRTPaymentCalendar, .quantity = 1000});
    tx({.type = zelTTDivident, .account = 2, .item = 2, .other = 3, .total = 9});

    EXPECT_EQ(zel().TotalQuantity(db, 1, 1), 53);
    EXPECT_EQ(zel().TotalQuantity(db, 2, 1), 10);
    EXPECT_EQ(zel().TotalQuantity(db, 2, 2), 0);  // only a dividend: counted, no quantity
    // Account 1 has no row for item 2, which is an error rather than a quantity of 0.
    EXPECT_EQ(errorOf([&] { zel().TotalQuantity(db, 1, 2); }), zelENHasNotTransaction);
}

// Account 1 is valued at 10 × 12.5 = 125, its 7 of item 2 adding nothing without a latest price;
// account 2 holds 3 × 12.5 = 37.5.
TEST_F(InvestmentBalancesTest, FullRecalculationValuesOnlyItemsWithALatestPrice)
{
    tx({.type = zelTTBuy, .account = 1, .item = 1, .quantity = 10});
    tx({.type = zelTTBuy, .account = 1, .item = 2, .quantity = 7});
    tx({.type = zelTTBuy, .account = 2, .item = 1, .quantity = 3});
    latest(1, 12.5);

    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
    EXPECT_EQ(balanceOf(1), cur(125));
    EXPECT_EQ(balanceOf(2), cur(37.5));

    // With no latest prices left, recalculating account 1 alone gives 0.
    db->Execute(QStringLiteral("DELETE FROM LatestPriceInfo"));
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransaction, db, 1));
    EXPECT_EQ(balanceOf(1), cur(0));
}

// From 10 × 2 = 20, a quantity change of -4 on item 1 takes off 4 × 2 to give 12, one on item 2
// with no latest price leaves 12, a price rise of 0.5 adds 10 × 0.5 for the 10 the rows hold,
// giving 17, and a fall of 1 takes 10 off, leaving 7.
TEST_F(InvestmentBalancesTest, AdjustmentsMoveTheValueByTheirIncrement)
{
    tx({.type = zelTTBuy, .account = 1, .item = 1, .quantity = 10});
    latest(1, 2);
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
    ASSERT_EQ(balanceOf(1), cur(20));

    // Quantity change: + quantity times latest price; nothing for an item without a latest price.
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, -4, 1));
    EXPECT_EQ(balanceOf(1), cur(12));
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, 5, 2));
    EXPECT_EQ(balanceOf(1), cur(12));

    // Price change for all accounts: only accounts holding the item move.
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemPriceChangeForAllAccount, db, none, zelFTVOTNone, 0.5, 1));
    EXPECT_EQ(balanceOf(1), cur(17));
    EXPECT_EQ(balanceOf(2), cur(0));
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemPriceChange, db, 1, zelFTVOTNone, -1, 1));
    EXPECT_EQ(balanceOf(1), cur(7));
}

// The holding of 1e12 at price 1 is valued at 1e12; a price rise of 1e9, a quantity change of 1e18
// and a full recalculation at price 1e9 each push the value past what the currency holds, raise
// Overflow and leave the stored balance as before.
TEST_F(InvestmentBalancesTest, AnOverflowOfTheValueIsRaisedAndUndone)
{
    tx({.type = zelTTBuy, .account = 1, .item = 1, .quantity = 1e12});
    latest(1, 1);
    ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransaction, db, 1));
    const rt::Currency before = balanceOf(1);

    EXPECT_EQ(errorOf([&] { zel().CalcBalance(zelCBTInvestmentAccountItemPriceChangeForAllAccount, db, none, zelFTVOTNone, 1e9, 1); }),
              rt::err::Overflow);
    EXPECT_EQ(errorOf([&] { zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, 1e18, 1); }),
              rt::err::Overflow);
    db->Execute(QStringLiteral("UPDATE LatestPriceInfo SET LatestPrice=?"), dao::Params{1e9});
    EXPECT_EQ(errorOf([&] { zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db); }), rt::err::Overflow);
    EXPECT_EQ(balanceOf(1), before);
}

// Investment kinds refuse fund account 3, unknown item 9 and a change that is no number with
// zelENInvalidPara, and a missing item or change with zelENWantingPara.
TEST_F(InvestmentBalancesTest, RefusedArguments)
{
    struct Case { const char* what; std::function<bool()> call; long error; };
    const std::vector<Case> cases = {
        {"quantity change of a fund account", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 3, zelFTVOTNone, 1, 1); }, zelENInvalidPara},
        {"price change of a fund account", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemPriceChange, db, 3, zelFTVOTNone, 1, 1); }, zelENInvalidPara},
        {"recalculation of a fund account", [&] { return zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransaction, db, 3); }, zelENInvalidPara},
        {"unknown item", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, 1, 9); }, zelENInvalidPara},
        {"change that is no number", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, QStringLiteral("x"), 1); }, zelENInvalidPara},
        {"no item", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemPriceChangeForAllAccount, db, none, zelFTVOTNone, 1); }, zelENWantingPara},
        {"no change", [&] { return zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, 1, zelFTVOTNone, none, 1); }, zelENWantingPara},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.what;
}

} // namespace
