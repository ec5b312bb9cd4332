// Money put into and taken out of investments, and the current investment values.
#include "tests/ravlet/totals/RavletTestFile.h"

#include <functional>

#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/builders/InvestmentValues.h"

using namespace totalstest;
using ravlet::MoneyGroup;

namespace {

// Item 3 is added in SetUp with item type 1; the item-type case expects only this item's rows, so
// the base file's other items belong to another type.
enum : int32_t { kBondItem = 3, kBondType = 1 };

class InvestmentFileTest : public RavletFileTest {
protected:
    void SetUp() override
    {
        RavletFileTest::SetUp();
        sql("INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (3, 1,'国债')");
    }

    // Writes one investment row paid from or into `fund`. A quantity or price of 0 leaves that
    // field at its Args default rather than storing 0, for rows such as expenses, dividends and
    // interest. Scheduled rows also get a monthly frequency.
    int32_t invest(int type, int32_t account, int32_t item, rt::Variant fund, double quantity, double price,
                   const char* total, rt::Date date = day(2002, 3, 1), int recordType = zelTRTCommon)
    {
        Args a{.type = type, .account = account, .item = item, .recordType = recordType, .date = date, .other = fund,
               .total = money(total)};
        if (quantity != 0)
            a.quantity = quantity;
        if (price != 0)
            a.price = price;
        if (recordType == zelTRTPaymentCalendar)
            a.frequency = zelFTMonthly;
        return write(a);
    }
};

// Worked sums for item kItem: outlay 100 + 60 + 1.5 = 161.5 and receipts 30 + 4 = 34. The
// reinvested dividend and the voided and scheduled rows count in neither group. Dates play no
// part, so the 2031 buy counts.
TEST_F(InvestmentFileTest, OutlayAndReceiptsOfItemsAccountsTypesAndTheInvestmentBasicType)
{
    invest(zelTTBuy, kInvest, kItem, kSavings, 10, 10, "100");
    invest(zelTTBuy, kInvest2, kItem, kCash, 5, 12, "60", day(2031, 1, 1));  // after today: the sums know no date
    invest(zelTTOtherExpense, kInvest, kItem, kSavings, 0, 0, "1.5");
    invest(zelTTSell, kInvest, kItem, kSavings, 2, 15, "30");
    invest(zelTTDivident, kInvest2, kItem, kCash, 0, 0, "4");
    invest(zelTTInterest, kInvest, kBondItem, kSavings, 0, 0, "7");
    invest(zelTTBuy, kInvest, kBondItem, kSavings, 1, 1000, "1000");
    // Neither group, or never counted.
    invest(zelTTReinvestDivident, kInvest, kItem, rt::Variant::missing(), 1, 10, "10");
    invest(zelTTBuy, kInvest, kItem, kSavings, 1, 10, "999", day(2002, 3, 1), zelTRTVoid);
    invest(zelTTBuy, kInvest, kItem, kSavings, 1, 10, "999", day(2002, 3, 1), zelTRTPaymentCalendar);

    const struct {
        const char* what;
        std::function<rt::Currency(MoneyGroup)> sum;
        const char* outlay;
        const char* receipts;
    } cases[] = {
        {"item", [&](MoneyGroup g) { return ravlet::totalOfAccountItem(db, g, kItem); }, "161.5", "34"},
        {"item in account", [&](MoneyGroup g) { return ravlet::totalOfAccountItemInAccount(db, g, kInvest, kItem); }, "101.5", "30"},
        {"item type", [&](MoneyGroup g) { return ravlet::totalOfAccountItemType(db, g, kBondType); }, "1000", "7"},
        {"account", [&](MoneyGroup g) { return ravlet::totalOfAccount(db, g, kInvest2); }, "60", "4"},
        {"investment basic type", [&](MoneyGroup g) { return ravlet::totalOfBasicAccountType(db, g, zelBATInvestment); }, "1161.5", "41"},
        {"an item without rows", [&](MoneyGroup g) { return ravlet::totalOfAccountItem(db, g, kItem2); }, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sum(MoneyGroup::Outlay), money(c.outlay)) << c.what;
        EXPECT_EQ(c.sum(MoneyGroup::Receipts), money(c.receipts)) << c.what;
    }
    // A basic type other than investment raises rt::Error instead of giving zero.
    EXPECT_THROW(ravlet::totalOfBasicAccountType(db, MoneyGroup::Outlay, zelBATFund), rt::Error);
}

// Both ends of the range count: the buy on 3/31 is in and the one on 4/1 is out. Totals are
// grouped by the other account, so savings sees 100 out and 30 in, and cash sees 20 out.
TEST_F(InvestmentFileTest, MoneyBetweenInvestmentAndOtherAccountsInARange)
{
    invest(zelTTBuy, kInvest, kItem, kSavings, 10, 10, "100", day(2002, 3, 1));
    invest(zelTTBuy, kInvest, kItem, kCash, 1, 20, "20", day(2002, 3, 31));
    invest(zelTTSell, kInvest, kItem, kSavings, 2, 15, "30", day(2002, 3, 15));
    invest(zelTTDivident, kInvest2, kBondItem, kCash, 0, 0, "4", day(2002, 3, 16));
    invest(zelTTBuy, kInvest, kItem, kSavings, 1, 10, "10", day(2002, 4, 1));
    // Voided and scheduled rows move no money.
    invest(zelTTBuy, kInvest, kItem, kSavings, 1, 10, "999", day(2002, 3, 2), zelTRTVoid);
    invest(zelTTSell, kInvest, kItem, kSavings, 1, 10, "999", day(2002, 3, 2), zelTRTPaymentCalendar);
    const rt::Date from = day(2002, 3, 1), to = day(2002, 3, 31);
    EXPECT_EQ(ravlet::totalWithInvestmentAccountsOfAccount(db, zel, MoneyGroup::Outlay, from, to, kSavings), money("100"));
    EXPECT_EQ(ravlet::totalWithInvestmentAccountsOfAccount(db, zel, MoneyGroup::Outlay, from, to, kCash), money("20"));
    EXPECT_EQ(ravlet::totalWithInvestmentAccountsOfAccount(db, zel, MoneyGroup::Receipts, from, to, kSavings), money("30"));
    EXPECT_EQ(ravlet::totalWithInvestmentAccounts(db, zel, MoneyGroup::Outlay, from, to), money("120"));
    // Receipts 30 from the sale into savings plus the dividend of 4 into cash.
    EXPECT_EQ(ravlet::totalWithInvestmentAccounts(db, zel, MoneyGroup::Receipts, from, to), money("34"));
    // A range whose start is after its end gives zero, not an error.
    EXPECT_EQ(ravlet::totalWithInvestmentAccounts(db, zel, MoneyGroup::Outlay, to, from), rt::Currency());
}

// Account 1 opens with 5000 and pays for all four buys, so its balance is what remains after them.
TEST_F(InvestmentFileTest, ValuesAtTheLatestPricesAndAssociatedFundsCountedOnce)
{
    sql("UPDATE Account SET OpeningBalance= 5000 WHERE AccountNumber= 1");
    invest(zelTTBuy, kInvest, kItem, kSavings, 10, 12.5, "125");
    invest(zelTTBuy, kInvest2, kItem, kSavings, 3, 12.5, "37.5");
    invest(zelTTBuy, kInvest2, kItem2, kSavings, 4, 2.25, "9");
    invest(zelTTBuy, kInvest, kBondItem, kSavings, 1, 1000, "1000");
    // Item 1 at 12.5 in both accounts, item 2 at 2.25.
    EXPECT_EQ(ravlet::totalValueOfAccountItemType(db, zel, 0), money("171.5"));
    // Item 2 without a latest price has no known value: it is never valued at item 1's price.
    sql("DELETE FROM LatestPriceInfo WHERE AccountItemNumber= 2");
    // Only item 1 is left: 125 + 37.5 = 162.5.
    EXPECT_EQ(ravlet::totalValueOfAccountItemType(db, zel, 0), money("162.5"));
    sql("DELETE FROM LatestPriceInfo WHERE AccountItemNumber= 1");
    EXPECT_EQ(ravlet::totalValueOfAccountItemType(db, zel, 0), rt::Currency());
    // The bond keeps its own latest price, which was not deleted, so its 1000 is unaffected.
    EXPECT_EQ(ravlet::totalValueOfAccountItemType(db, zel, kBondType), money("1000"));
    // An item type with no items gives zero.
    EXPECT_EQ(ravlet::totalValueOfAccountItemType(db, zel, 99), rt::Currency());

    const rt::Currency investments = money("125") + money("37.5") + money("9") + money("1000");
    // Each investment account's balance is what was paid into it, so their sum equals all four buy
    // totals.
    EXPECT_EQ(ravlet::totalBalanceOfBasicAccountType(db, zel, zelBATInvestment), investments);
    // No associated accounts are stored yet, so the sum is zero.
    EXPECT_EQ(ravlet::totalBalanceOfAssociatedAccounts(db, zel, zelBATInvestment), rt::Currency());
    // Savings serves both investment accounts: its balance counts once.
    sql("INSERT INTO AssociatedAccountInfo (AccountNumber,AssociatedAccountNumber) VALUES (6, 1)");
    sql("INSERT INTO AssociatedAccountInfo (AccountNumber,AssociatedAccountNumber) VALUES (7, 1)");
    // 5000 − 1171.5 = 3828.5, counted once although both investment accounts name account 1.
    const rt::Currency savings = money("5000") - investments;
    EXPECT_EQ(ravlet::totalBalanceOfAssociatedAccounts(db, zel, zelBATInvestment), savings);
    // Investment balances plus the associated savings give back the opening 5000.
    EXPECT_EQ(ravlet::totalBalanceWithAssociatedAccounts(db, zel, zelBATInvestment), money("5000"));
    EXPECT_EQ(ravlet::totalBalanceOfAssociatedAccounts(db, zel, zelBATFund), rt::Currency());
}

} // namespace
