// Running balances of fund accounts: the counting rule, the signs, the three register orders, the
// recalculation from a place in the order, and the refusals.
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/ZelInvariants.h"

#include <functional>

using zeltest::Tx;
using zeltest::errorOf;

namespace {

// The missing variant, passed wherever an argument of CalcBalance is left out, such as the account
// of a rebuild that names every account.
const rt::Variant none = rt::Variant::missing();

// Fixture for fund accounts; rebuildAll stores every account's running balances and balance in one
// call, so a test has stored values that a later check or a recalculation from a place can be
// compared with.
class FundBalancesTest : public zeltest::BalancesTest {
protected:
    // The order defaults to by date; the account is passed as missing because this kind of call
    // covers every account.
    bool rebuildAll(int order = zelFTVOTByDate)
    {
        return zel().CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, none, order);
    }
};

// Traced in date order: account 1 starts at 100, the decrease of 30 on 3 January gives 70, the
// transfer of 20 out on the 4th gives 50 and the increase of 50 on the 5th gives 100; account 2
// takes the 20 in, pays 500 for the buy (-480), takes 200 from the sell (-280) and 10 from the
// dividend (-270).
TEST_F(FundBalancesTest, SignsOfEveryKindOfRowInEachAccount)
{
    account(1, zelATSavings, 100);
    account(2, zelATCash, 0);
    account(3, zelATLiability, -500);
    account(8, zelATInvestment);
    item(1);
    const int32_t up = tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 5), .total = 50});
    const int32_t down = tx({.type = zelTTDecrease, .account = 1, .date = day(2002, 1, 3), .total = 30});
    const int32_t transfer = tx({.type = zelTTTransfer, .account = 1, .other = 2, .date = day(2002, 1, 4), .total = 20});
    const int32_t liability = tx({.type = zelTTIncrease, .account = 3, .total = 200});
    // Investment rows paid from or into account 2; the investment account itself gets no row.
    const int32_t buy = tx({.type = zelTTBuy, .account = 8, .item = 1, .other = 2, .date = day(2002, 2, 1),
                            .quantity = 10, .price = 50, .total = 500});
    const int32_t sell = tx({.type = zelTTSell, .account = 8, .item = 1, .other = 2, .date = day(2002, 2, 2),
                             .quantity = 4, .price = 50, .total = 200});
    const int32_t dividend = tx({.type = zelTTDivident, .account = 8, .item = 1, .other = 2, .date = day(2002, 2, 3), .total = 10});
    // Void and scheduled rows never count.
    tx({.type = zelTTIncrease, .account = 1, .recordType = zelTRTVoid, .total = 1000});
    tx({.type = zelTTIncrease, .account = 1, .recordType = zelTRTPaymentCalendar, .total = 1000});

    ASSERT_TRUE(rebuildAll());

    EXPECT_EQ(runningBalance(down, 1).toCurrency(), cur(70));
    EXPECT_EQ(runningBalance(transfer, 1).toCurrency(), cur(50));
    EXPECT_EQ(runningBalance(up, 1).toCurrency(), cur(100));
    EXPECT_EQ(runningBalance(transfer, 2).toCurrency(), cur(20));
    EXPECT_EQ(runningBalance(buy, 2).toCurrency(), cur(-480));
    EXPECT_EQ(runningBalance(sell, 2).toCurrency(), cur(-280));
    EXPECT_EQ(runningBalance(dividend, 2).toCurrency(), cur(-270));
    EXPECT_EQ(runningBalance(liability, 3).toCurrency(), cur(-300));  // no sign is reversed by type
    // The investment account is named by the buy but keeps no running balance, so the read comes
    // back null.
    EXPECT_TRUE(runningBalance(buy, 8).isNull());
    EXPECT_EQ(balanceOf(1), cur(100));
    EXPECT_EQ(balanceOf(2), cur(-270));
    EXPECT_EQ(balanceOf(3), cur(-300));
    // Three rows in account 1, four in account 2 and one in account 3 make eight; the void and
    // scheduled rows add none.
    EXPECT_EQ(zeltest::countRows(db, QStringLiteral("BalanceInfo")), 8);
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));
}

// Only the parent's 100 moves account 1, to -100; its parts get no running balance there, and the
// transfer part, which names account 2, counts in account 2 as +40.
TEST_F(FundBalancesTest, SplitPartsCountOnlyInTheOtherAccountTheyName)
{
    account(1, zelATChecking, 0);
    account(2, zelATSavings, 0);
    const int32_t parent = tx({.type = zelTTDecrease, .account = 1, .total = 100});
    const int32_t part = tx({.type = zelTTDecrease, .account = 1, .recordType = zelTRTSplit, .total = 60});
    const int32_t transferPart = tx({.type = zelTTTransfer, .account = 1, .other = 2, .recordType = zelTRTSplit, .total = 40});
    // The parts are tied to their parent before the rebuild; an unlinked part makes the rebuild
    // fail, as the last test shows.
    link(parent, part);
    link(parent, transferPart);

    ASSERT_TRUE(rebuildAll());
    EXPECT_EQ(balanceOf(1), cur(-100));
    EXPECT_TRUE(runningBalance(part, 1).isNull());
    EXPECT_TRUE(runningBalance(transferPart, 1).isNull());
    EXPECT_EQ(runningBalance(transferPart, 2).toCurrency(), cur(40));
    EXPECT_EQ(balanceOf(2), cur(40));
}

// Rows on one account whose place differs by order: the balances after each row in that order.
TEST_F(FundBalancesTest, EachRegisterOrderAccumulatesInItsOwnSequence)
{
    account(1, zelATSavings, 0);
    // Number texts compare without regard to letter case: "a" before "B".
    const int32_t r1 = tx({.account = 1, .date = day(2002, 1, 2), .number = QStringLiteral("B"), .total = 1});
    const int32_t r2 = tx({.account = 1, .date = day(2002, 1, 2), .number = QStringLiteral("a"), .total = 10});
    const int32_t r3 = tx({.account = 1, .date = day(2002, 1, 1), .number = QStringLiteral("c"), .total = 100});
    const int32_t r4 = tx({.account = 1, .date = day(2002, 1, 2), .number = QStringLiteral("a"), .total = 1000});

    struct Case { int order; std::vector<int32_t> sequence; };
    // By date, r3 on 1 January comes first, then the 2 January rows by number with r2 before r4,
    // so the balances run 100, 110, 1110, 1111; by number the sequence r2, r4, r1, r3 gives 10,
    // 1010, 1011, 1111.
    for (const Case& c : {Case{zelFTVOTByDate, {r3, r2, r4, r1}}, Case{zelFTVOTByNumber, {r2, r4, r1, r3}},
                          Case{zelFTVOTByEntryOrder, {r1, r2, r3, r4}}}) {
        SCOPED_TRACE(c.order);
        // Each case recalculates account 1 in its own order, replacing what the previous case
        // stored, before the sums are checked.
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 1, c.order));
        // The totals are read back and summed in the case's sequence; with account 1 opened at 0,
        // the running balance after each row must equal the sum so far.
        rt::Currency running;
        for (const int32_t r : c.sequence) {
            running += value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                                                        QStringLiteral("Total"), {r}).toCurrency();
            EXPECT_EQ(runningBalance(r, 1).toCurrency(), running) << "row " << r;
        }
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, c.order));
    }
}

// Rebuilding every account at once mends running balances that no longer belong where they
// stand: one kept for an account a transfer no longer names, one of a row that no longer counts,
// one missing. Account numbers are 16-bit and often negative.
TEST_F(FundBalancesTest, RebuildOfEveryAccountMendsWhatNoLongerBelongs)
{
    // -32768 is the smallest 16-bit value; this account opens at 10, r1 adds 5 (15) and the
    // transfer takes 20 (-5), while account -5 receives those 20.
    account(-32768, zelATSavings, 10);
    account(-5, zelATSavings, 0);
    account(7, zelATCash, 0);
    const int32_t r1 = tx({.account = -32768, .date = day(2003, 1, 1), .total = 5});
    const int32_t r2 = tx({.type = zelTTTransfer, .account = -32768, .other = -5, .date = day(2003, 1, 2), .total = 20});
    const int32_t r3 = tx({.account = 7, .date = day(2003, 1, 3), .total = 3});
    const int32_t r4 = tx({.account = -5, .date = day(2003, 1, 4), .total = 1});
    ASSERT_TRUE(rebuildAll());
    EXPECT_EQ(runningBalance(r2, -32768).toCurrency(), cur(-5));
    EXPECT_EQ(runningBalance(r2, -5).toCurrency(), cur(20));
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));

    setTx(r2, QStringLiteral("ToOrFundAccountNumber=7"));                                // (r2, -5) stands on no side
    setTx(r3, QStringLiteral("TransactionRecordType=%1").arg(zelTRTPaymentCalendar));    // (r3, 7) no longer counts
    // Deleting r1's running balance leaves a gap that the rebuild must fill again, with 15.
    db->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?"), dao::Params{r1});
    ASSERT_TRUE(rebuildAll());
    EXPECT_TRUE(runningBalance(r2, -5).isNull());
    EXPECT_TRUE(runningBalance(r3, 7).isNull());
    EXPECT_EQ(runningBalance(r1, -32768).toCurrency(), cur(15));
    // Account 7 opened at 0 and its own row r3 no longer counts, so the transfer alone gives 20.
    EXPECT_EQ(runningBalance(r2, 7).toCurrency(), cur(20));
    // Account -5 keeps only r4, so its running balance and balance fall from 21 to 1.
    EXPECT_EQ(runningBalance(r4, -5).toCurrency(), cur(1));
    EXPECT_EQ(balanceOf(-5), cur(1));
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));
}

// A change recalculated from its place gives what a full rebuild gives, in every order, for a
// change before the first row, in the middle and after the last row.
TEST_F(FundBalancesTest, RecalculationFromAPlaceEqualsARebuild)
{
    // Account 1 opens at 10 and gets six rows two days apart: odd ones are increases, even ones
    // transfers to account 2, each numbered with twice its index as text and with a total equal to
    // its index.
    account(1, zelATSavings, 10);
    account(2, zelATSavings, 0);
    for (int i = 1; i <= 6; ++i)
        tx({.type = i % 2 ? zelTTIncrease : zelTTTransfer, .account = 1, .other = i % 2 ? std::nullopt : std::optional<int32_t>(2),
            .date = day(2002, 1, i * 2), .number = QString::number(i * 2), .total = double(i)});

    struct Case { int order; int dayOfMonth; QString number; };
    // Each case places the added transfer by its date, its number text or its entry; the number
    // "it's" also brings a quote character into the key.
    for (const Case& c : {Case{zelFTVOTByDate, 1, QStringLiteral("01")}, Case{zelFTVOTByDate, 7, QStringLiteral("07")},
                          Case{zelFTVOTByNumber, 5, QStringLiteral("5")}, Case{zelFTVOTByNumber, 20, QStringLiteral("it's")},
                          Case{zelFTVOTByEntryOrder, 3, QStringLiteral("3")}, Case{zelFTVOTByEntryOrder, 30, QString()}}) {
        SCOPED_TRACE(QStringLiteral("order %1, day %2, number %3").arg(c.order).arg(c.dayOfMonth).arg(c.number).toStdString());
        // Each case first rebuilds in its own order, so the stored balances, including rows added
        // by earlier cases, follow that order before the new row arrives.
        ASSERT_TRUE(rebuildAll(c.order));
        // The new transfer touches both accounts, so both are recalculated from one key in the
        // form the order sorts by: the date, the number text or the new row's own number.
        const int32_t added = tx({.type = zelTTTransfer, .account = 2, .other = 1, .date = day(2002, 1, c.dayOfMonth),
                                  .number = c.number, .total = 1000});
        const rt::Variant key = c.order == zelFTVOTByDate ? rt::Variant(day(2002, 1, c.dayOfMonth))
                                : c.order == zelFTVOTByNumber ? rt::Variant(c.number) : rt::Variant(added);
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcTransaction, db, 1, c.order, key));
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcTransaction, db, 2, c.order, key));
        // The result must equal what a full rebuild in that order gives.
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, c.order));
    }
}

// A recalculation from a place that an earlier one already covers is left out only while nothing
// else has been written: any write, a rollback, an earlier place or another order brings it back.
TEST_F(FundBalancesTest, RecalculationIsLeftOutOnlyWhileNothingChanged)
{
    // Rebuilt by date, the second row holds 10 + 5 + 7 = 22, kept in right for the checks.
    account(1, zelATSavings, 10);
    const int32_t first = tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 2), .total = 5});
    const int32_t second = tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 4), .total = 7});
    ASSERT_TRUE(rebuildAll());
    auto recalcFrom = [&](int dayOfMonth, int order = zelFTVOTByDate) {
        const rt::Variant key = order == zelFTVOTByDate ? rt::Variant(day(2002, 1, dayOfMonth)) : rt::Variant(first);
        return zel().CalcBalance(zelCBTFundReCalcTransaction, db, 1, order, key);
    };
    // corruptSecond writes a wrong running balance of 0 straight into BalanceInfo, so only a
    // recalculation that actually runs can bring back 22.
    auto corruptSecond = [&] {
        db->Execute(QStringLiteral("UPDATE BalanceInfo SET Balance=0 WHERE TransactionRecordNumber=?"), dao::Params{second},
                    dao::dbFailOnError);
    };
    const rt::Variant right = runningBalance(second, 1);

    // The first recalculation from 3 January covers the second row; the next one from the same
    // place must still run because of the write in between.
    ASSERT_TRUE(recalcFrom(3));
    corruptSecond();
    ASSERT_TRUE(recalcFrom(3));
    EXPECT_EQ(runningBalance(second, 1), right) << "after a write";

    // Inside a transaction the corruption and the recalculation that mends it are both undone by
    // the rollback, and the recalculation after it must run again rather than count as already
    // done.
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    corruptSecond();
    ASSERT_TRUE(recalcFrom(3));
    ws.Rollback();
    ASSERT_TRUE(recalcFrom(3));
    EXPECT_EQ(runningBalance(second, 1), right) << "after a rollback";

    ASSERT_TRUE(recalcFrom(3));
    ws.BeginTrans();
    // The first row's total goes from 5 to 9 and the recalculation starts from 2 January, before
    // the place last covered, so the balance becomes 10 + 9 + 7 = 26.
    db->Execute(QStringLiteral("UPDATE TransactionRecord SET Total=9 WHERE TransactionRecordNumber=?"), dao::Params{first},
                dao::dbFailOnError);
    ASSERT_TRUE(recalcFrom(2));
    EXPECT_EQ(balanceOf(1), cur(26)) << "from an earlier place";
    // The same account recalculated in entry order, keyed by the first row's number, must agree
    // with a rebuild in that order; the rollback then restores the stored data.
    ASSERT_TRUE(recalcFrom(2, zelFTVOTByEntryOrder));
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByEntryOrder)) << "in another order";
    ws.Rollback();
}

// With every running balance and the account's only row deleted, recalculating account 1 finds no
// rows and sets its balance to the opening 42 instead of keeping what the first rebuild stored.
TEST_F(FundBalancesTest, AccountWithoutTransactionsFallsBackToItsOpeningBalance)
{
    account(1, zelATSavings, 42);
    const int32_t t = tx({.account = 1, .total = 5});
    ASSERT_TRUE(rebuildAll());
    db->Execute(QStringLiteral("DELETE FROM BalanceInfo"));
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?"), dao::Params{t});
    ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 1, zelFTVOTByDate));
    EXPECT_EQ(balanceOf(1), cur(42));
}

TEST_F(FundBalancesTest, RefusalsLeaveEverythingAsItWas)
{
    account(1, zelATSavings, 0);
    account(2, zelATSavings, 0);
    account(8, zelATInvestment);
    tx({.account = 1, .total = 5});
    ASSERT_TRUE(rebuildAll());

    // Each case is a call that must fail with the given error as errorOf reports it: a value left
    // out gives zelENWantingPara, a value given but unusable gives zelENInvalidPara.
    struct Case { const char* what; std::function<bool()> call; long error; };
    const std::vector<Case> cases = {
        {"order -1 for a rebuild", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db); }, zelENInvalidPara},
        {"order -1 for a place", [&] { return zel().CalcBalance(zelCBTFundReCalcTransaction, db, 1, zelFTVOTNone, day(2002, 1, 1)); }, zelENInvalidPara},
        {"order out of range", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 1, 3); }, zelENInvalidPara},
        {"no account", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, none, zelFTVOTByDate); }, zelENWantingPara},
        {"no key", [&] { return zel().CalcBalance(zelCBTFundReCalcTransaction, db, 1, zelFTVOTByDate); }, zelENWantingPara},
        {"account not a number", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, QStringLiteral("x"), zelFTVOTByDate); }, zelENInvalidPara},
        {"unknown account", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 99, zelFTVOTByDate); }, zelENInvalidPara},
        {"investment account", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 8, zelFTVOTByDate); }, zelENInvalidPara},
        {"key that is no date", [&] { return zel().CalcBalance(zelCBTFundReCalcTransaction, db, 1, zelFTVOTByDate, QStringLiteral("x")); }, zelENInvalidPara},
        {"unknown kind", [&] { return zel().CalcBalance(8, db, 1, zelFTVOTByDate); }, zelENInvalidPara},
        {"no database", [&] { return zel().CalcBalance(zelCBTFundReCalcAllTransaction, nullptr, 1, zelFTVOTByDate); }, zelENInvalidPara},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.what;

    // A row without a sign for the account fails the whole rebuild, which changes nothing.
    const int32_t other = tx({.type = zelTTIncrease, .account = 2, .total = 7});
    tx({.type = zelTTReinvestDivident, .account = 8, .other = 1, .total = 3});
    EXPECT_EQ(errorOf([&] { rebuildAll(); }), zelENFatalErr);
    // The first rebuild stored one running balance, for account 1; after the failure that row
    // alone remains, account 2 has none and a balance of 0, and no transaction is left open.
    EXPECT_TRUE(runningBalance(other, 2).isNull());
    EXPECT_EQ(balanceOf(2), cur(0));
    EXPECT_EQ(zeltest::countRows(db, QStringLiteral("BalanceInfo")), 1);
    EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);
}

// A split part with no link to a parent makes the whole rebuild fail as fatal.
TEST_F(FundBalancesTest, SplitPartWithoutItsLinkIsAFatalError)
{
    account(1, zelATSavings, 0);
    tx({.account = 1, .recordType = zelTRTSplit, .total = 5});
    EXPECT_EQ(errorOf([&] { rebuildAll(); }), zelENFatalErr);
}

} // namespace
