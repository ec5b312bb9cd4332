// Balance totals: accounts count by the sign of their balance on the day; a balance that cannot be
// computed makes the total fail instead of leaving the account out.
#include "tests/ravlet/totals/RavletTestFile.h"

#include <map>

#include "ravlet/clsRavlet.h"
#include "ravlet/totals/BalanceTotals.h"

using namespace totalstest;
using ravlet::totals::BalanceSide;

namespace {

// Balances given by the test, per account, as the library's one pass over every account gives
// them; an account without one fails like a balance the library cannot compute.
class GivenBalances : public clsZel {
public:
    // Balances are keyed by account number; any account without an entry here is reported as a
    // failure.
    std::map<int32_t, rt::Currency> balances;
    // Counts calls, so a test can tell how many times the balances were read.
    int passes = 0;

    // The date is ignored, so the same balances come back for any day.
    zel::AccountBalances AccountBalancesAsOfDate(const dao::DatabasePtr& db, rt::Date) override
    {
        ++passes;
        zel::AccountBalances all;
        // Every account in the table gets either a balance or a failure, so a total sees the whole
        // set of accounts.
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t account = rs->Fields(0).toLong();
            // A missing account is given zelENFatalErr, the number the tests expect to be thrown
            // back by a total.
            if (const auto found = balances.find(account); found != balances.end())
                all.balances[account] = found->second;
            else
                all.failures.emplace(account, rt::Error(zelENFatalErr));
        }
        rs->Close();
        return all;
    }
};

class RavletWith : public clsRavlet {
public:
    // Gives clsRavlet the test's own library object, so its totals read balances from it.
    explicit RavletWith(std::unique_ptr<_clsZel> zel) : clsRavlet(std::move(zel)) {}
};

} // namespace

TEST_F(RavletFileTest, AssetsLiabilitiesAndCardDebtCountBySign)
{
    GivenBalances given;
    // Assets sum the positive balances, whatever the account kind: 500 + 300 + 0.0001 = 800.0001.
    // Liabilities sum the negative ones as a positive amount: 200 + 150 + 0.5 = 350.5. Zero
    // balances count on neither side.
    given.balances = {{kSavings, money("500")}, {kCash, money("-200")}, {kCard, money("-150")}, {kLiability, money("0")},
                      {kCreditor, money("300")}, {kInvest, money("0.0001")}, {kInvest2, money("0")}, {kChecking, money("-0.5")}};
    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    EXPECT_EQ(ravlet::totals::totalOfBalances(db, given, accounts, day(2002, 3, 1), BalanceSide::Assets), money("800.0001"));
    // The total walks the recordset passed in, leaving it at its end and on PrimaryIndex.
    EXPECT_TRUE(accounts->EOF_());
    EXPECT_EQ(accounts->Index(), "PrimaryIndex");
    EXPECT_EQ(given.passes, 1);  // one pass for every account
    EXPECT_EQ(ravlet::totals::totalOfBalances(db, given, accounts, day(2002, 3, 1), BalanceSide::Liabilities), money("350.5"));
    // A second card in credit does not lower the card debt.
    sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (9, 4,'卡2', 0, 0)");
    given.balances[9] = money("75");
    // Only the card's -150 counts, so the debt is 150, not 150 - 75.
    EXPECT_EQ(ravlet::totals::totalCreditCardDebt(db, given, day(2002, 3, 1)), money("150"));
    accounts->Close();
}

TEST_F(RavletFileTest, ABalanceThatCannotBeComputedFailsTheTotal)
{
    GivenBalances given;
    // Only two accounts have balances, so every other account comes back as a failure from the
    // pass.
    given.balances = {{kSavings, money("500")}, {kCash, money("-200")}};
    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    // Each side throws rather than summing the accounts it could read, and the error keeps the
    // number given to the failures.
    for (BalanceSide side : {BalanceSide::Assets, BalanceSide::Liabilities})
        try {
            ravlet::totals::totalOfBalances(db, given, accounts, day(2002, 3, 1), side);
            ADD_FAILURE() << "an incomplete total was given";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), zelENFatalErr);
        }
    // Card debt fails the same way, even though the card's own balance is not the one missing.
    EXPECT_THROW(ravlet::totals::totalCreditCardDebt(db, given, day(2002, 3, 1)), rt::Error);
    accounts->Close();
}

TEST_F(RavletFileTest, BalanceTotalsOfRealTransactionsAtADay)
{
    // Account 1 opens at 1000 and account 4 at -300; these opening balances feed the totals below.
    sql("UPDATE Account SET OpeningBalance= 1000 WHERE AccountNumber= 1");
    sql("UPDATE Account SET OpeningBalance=-300 WHERE AccountNumber= 4");
    write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 1), .total = 50});  // overdrawn cash
    write({.type = zelTTDecrease, .account = kCard, .date = day(2002, 3, 2), .total = 80});
    write({.type = zelTTDecrease, .account = kCard, .date = day(2002, 3, 4), .total = 1});     // after the day
    // The void record of 7 is not counted, so the card debt on 3 March is 80, not 87.
    write({.type = zelTTDecrease, .account = kCard, .recordType = zelTRTVoid, .date = day(2002, 3, 2), .total = 7});
    write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 3, 1), .other = kSavings,
           .quantity = 10, .price = 12.5, .total = 125});
    // The real library works the balances out from the transactions written above.
    RavletWith ravlet(std::make_unique<clsZel>());
    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    // Savings 1000 - 125, investment 10 x 12.5; cash -50, card -80, liability -300.
    EXPECT_EQ(ravlet.TotalAssets(db, accounts, day(2002, 3, 3)), money("1000"));
    // Liabilities on 3 March are the overdrawn cash 50, the card 80 and the liability 300, giving
    // 430.
    EXPECT_EQ(ravlet.TotalLiabilities(db, accounts, day(2002, 3, 3)), money("430"));
    EXPECT_EQ(ravlet.TotalCreditCardDebt(db, day(2002, 3, 3)), money("80"));
    // The card transaction of 4 March counts from that day on: 80 + 1 = 81.
    EXPECT_EQ(ravlet.TotalCreditCardDebt(db, day(2002, 3, 4)), money("81"));
    accounts->Close();
}

TEST_F(RavletFileTest, OneReadingReadsTheBalancesOfADayOnceUntilItEnds)
{
    // Once moved, the object belongs to ravlet; the reference lets the test change balances and
    // read the pass count.
    auto owned = std::make_unique<GivenBalances>();
    GivenBalances& given = *owned;
    given.balances = {{kSavings, money("500")}, {kCash, money("-200")}, {kCard, money("-150")}, {kLiability, money("0")},
                      {kCreditor, money("300")}, {kInvest, money("0.0001")}, {kInvest2, money("0")}, {kChecking, money("-0.5")}};
    RavletWith ravlet(std::move(owned));
    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    // Calls each of the three totals once for the given day.
    const auto allThree = [&](rt::Date at) {
        return std::vector<rt::Currency>{ravlet.TotalAssets(db, accounts, at), ravlet.TotalLiabilities(db, accounts, at),
                                         ravlet.TotalCreditCardDebt(db, at)};
    };
    const std::vector<rt::Currency> expected{money("800.0001"), money("350.5"), money("150")};
    EXPECT_EQ(allThree(day(2002, 3, 1)), expected);
    EXPECT_EQ(given.passes, 3) << "without a reading each total reads the balances";
    {
        // While a reading lasts, the balances of a day are read once and shared by every total, so
        // three totals add only one pass, from 3 to 4.
        const clsRavlet::OneReading reading(ravlet);
        EXPECT_EQ(allThree(day(2002, 3, 1)), expected);
        EXPECT_EQ(given.passes, 4);
        {
            const clsRavlet::OneReading nested(ravlet);
            // The same day at another time of day is the same reading; another day is another.
            EXPECT_EQ(allThree(rt::Date(day(2002, 3, 1).serial + 0.75)), expected);
            EXPECT_EQ(given.passes, 4);
            allThree(day(2002, 3, 2));
            // A new day inside the reading costs one more pass.
            EXPECT_EQ(given.passes, 5);
        }
        allThree(day(2002, 3, 2));
        EXPECT_EQ(given.passes, 5) << "the outer reading still holds";
    }
    // Once the reading has ended the balances are read again: a change shows at once.
    given.balances[kSavings] = money("600");
    // The new balance gives 600 + 300 + 0.0001 = 900.0001, read in a sixth pass.
    EXPECT_EQ(ravlet.TotalAssets(db, accounts, day(2002, 3, 1)), money("900.0001"));
    EXPECT_EQ(given.passes, 6);
    accounts->Close();
}
