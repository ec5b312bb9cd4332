// The price and balance operations a write or a delete calls, in order and with their arguments.
#include "tests/zel/LedgerSupport.h"

using namespace ledgertest;

namespace {

// Dates in the expected calls go through the same `text` helper the support header provides, so
// they match the recorded form exactly.
QString serial(rt::Date d) { return text(d); }

// Expected call strings read "<operation> <kind> <name> <value> ...", with "-" for an argument
// left missing. Here the fund account recalculates from the row whose record number is `key`,
// under register order 2.
QString fund(int32_t account, int32_t key) { return QStringLiteral("CalcBalance 0 account %1 order 2 key %2 item -").arg(account).arg(key); }
QString quantity(int32_t account, double delta, int32_t item)
{
    // The investment account's quantity of `item` moves by `delta`. It is passed as the key, with
    // order -1, so a sell undone shows a positive delta and a buy undone a negative one.
    return QStringLiteral("CalcBalance 3 account %1 order -1 key %2 item %3").arg(account).arg(delta).arg(item);
}
// `priceOf` and `priceOfVoid` name the record whose price is derived. `removedDate` names the item
// and day whose derived price must be found again.
QString priceOf(int32_t record) { return QStringLiteral("UpdatePrice 0 record %1 item - date -").arg(record); }
QString priceOfVoid(int32_t record) { return QStringLiteral("UpdatePrice 2 record %1 item - date -").arg(record); }
QString removedDate(int32_t item, rt::Date d) { return QStringLiteral("UpdatePrice 1 record - item %1 date %2").arg(item).arg(serial(d)); }
// `allPrices` and `allInvest` have no record, item or date. They are the whole-file forms used
// after split groups change.
const QString allPrices = QStringLiteral("UpdatePrice 4 record - item - date -");
const QString allInvest = QStringLiteral("CalcBalance 7 account - order -1 key - item -");

} // namespace

// Every test here reads the list `zel.calls`, which the support fixture fills with one string per
// price or balance operation.
class LedgerFollowUpTest : public LedgerTest {
protected:
    // The calls made by one write.
    QStringList callsOf(Args args)
    {
        // Clearing first makes the result hold only this write's calls, not those of the setup
        // writes before it.
        zel.calls.clear();
        write(args);
        return zel.calls;
    }
    // The highest record number in the file; the expected keys below are built from it.
    int32_t last() { return value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong(); }
};

// Each case shows one new row and exactly the operations it triggers, in the order they must run.
TEST_F(LedgerFollowUpTest, NewRowsRecalculateFromTheirPlace)
{
    const rt::Date d = day(2002, 4, 1);
    // Under the date order (shown as "order 0") the key is the row's date, so recalculation starts
    // at that day.
    EXPECT_EQ(callsOf({.type = zelTTDecrease, .account = kSavings, .date = d, .total = 5, .order = zelFTVOTByDate}),
              QStringList{QStringLiteral("CalcBalance 0 account 1 order 0 key %1 item -").arg(serial(d))});
    // Under the number order the key is the row's number text "A7".
    EXPECT_EQ(callsOf({.type = zelTTDecrease, .account = kSavings, .text = "A7", .order = zelFTVOTByNumber}),
              QStringList{"CalcBalance 0 account 1 order 1 key A7 item -"});
    // A fund transfer recalculates both accounts, the source first, each from the new row.
    EXPECT_EQ(callsOf({.type = zelTTTransfer, .account = kSavings, .other = kCash, .total = 5, .order = 2}),
              QStringList({fund(kSavings, last() + 1), fund(kCash, last() + 1)}));
    // A buy first moves the held quantity, then the paying fund account, and only then derives the
    // price from the new record.
    EXPECT_EQ(callsOf({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = d, .other = kSavings, .quantity = 100,
                       .order = 2}),
              QStringList({quantity(kInvest, 100, kItem), fund(kSavings, last() + 1), priceOf(last() + 1)}));
    // A reinvested dividend has no fund account, so only the quantity and the price follow.
    EXPECT_EQ(callsOf({.type = zelTTReinvestDivident, .account = kInvest, .item = kItem, .quantity = 3, .order = 2}),
              QStringList({quantity(kInvest, 3, kItem), priceOf(last() + 1)}));
    // A cash dividend moves no quantity, so only the receiving fund account is recalculated.
    EXPECT_EQ(callsOf({.type = zelTTDivident, .account = kInvest, .other = kSavings, .total = 3, .order = 2}),
              QStringList{fund(kSavings, last() + 1)});
    // An investment-to-investment transfer takes 4 out of one account and puts 4 into the other,
    // and derives no price.
    EXPECT_EQ(callsOf({.type = zelTTTransfer, .account = kInvest, .item = kItem, .other = kInvest2, .quantity = 4, .order = 2}),
              QStringList({quantity(kInvest, -4, kItem), quantity(kInvest2, 4, kItem)}));
    // Rows that count nowhere call nothing.
    EXPECT_TRUE(callsOf({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit}).isEmpty());
    // Temporary split rows, payment-calendar rows and void rows are all outside every balance, so
    // none of them recalculates anything.
    EXPECT_TRUE(callsOf({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendar,
                         .frequency = 0}).isEmpty());
    EXPECT_TRUE(callsOf({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTVoid}).isEmpty());
    // An investment row without a fund account needs no register order.
    EXPECT_FALSE(callsOf({.type = zelTTBuy, .account = kInvest, .item = kItem, .quantity = 1, .order = zelFTVOTNone}).isEmpty());
}

// An edit first reverses what the stored row counted, then applies the new row, then re-derives
// the prices of both the old day and the new one.
TEST_F(LedgerFollowUpTest, EditUndoesThePreviousRowAndAppliesTheStoredOne)
{
    const rt::Date d1 = day(2002, 4, 1), d2 = day(2002, 5, 1);
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = d1, .other = kSavings,
                               .quantity = 100, .order = 2});
    // Moving the buy from d1 to d2 and from 100 to 150 runs these steps in order: -100, the fund
    // account, +150, the fund account again, then the price of d1 found again, then the price of
    // the edited buy.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = buy, .date = d2, .quantity = 150, .order = 2}),
              QStringList({quantity(kInvest, -100, kItem), fund(kSavings, buy), quantity(kInvest, 150, kItem), fund(kSavings, buy),
                           removedDate(kItem, d1), priceOf(buy)}));
    // A sell of 7 is written here so the next two edits can void it and restore it.
    const int32_t sell = write({.type = zelTTSell, .account = kInvest, .item = kItem, .date = d1, .other = kSavings,
                                .quantity = 7, .order = 2});
    // Voiding reverses the sell, so its quantity comes back as +7, and the record's price goes
    // through the void form.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = sell, .recordType = zelTRTVoid, .order = 2}),
              QStringList({quantity(kInvest, 7, kItem), fund(kSavings, sell), removedDate(kItem, d1), priceOfVoid(sell)}));
    // Restoring applies the sell again as -7, with the normal price form.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = sell, .recordType = zelTRTCommon, .order = 2}),
              QStringList({quantity(kInvest, -7, kItem), fund(kSavings, sell), removedDate(kItem, d1), priceOf(sell)}));
    const int32_t pay = write({.type = zelTTDecrease, .account = kSavings, .order = 2});
    // Moving a payment from kSavings to kCash recalculates the old account and then the new one,
    // each from the payment's own place.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = pay, .account = kCash,
                       .order = 2}), QStringList({fund(kSavings, pay), fund(kCash, pay)}));
}

// Only the last two calls are checked, because what comes before them depends on the rows already
// in the file.
TEST_F(LedgerFollowUpTest, ShareSplitsRecalculateTheirItemAndEveryInvestmentAccount)
{
    QStringList calls = callsOf({.type = zelTTSplitShares, .item = kItem, .date = day(2002, 6, 1), .quantity = 1,
                                 .price = 2, .order = zelFTVOTNone});
    const int32_t s = last();
    // This guards `mid` below, which needs at least two calls.
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"UpdatePrice 3 record - item 1 date -", allInvest}));
    // Editing only the price repeats the same closing pair.
    calls = callsOf({.mode = zelMTRTEdit, .number = s, .price = 3, .order = zelFTVOTNone});
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"UpdatePrice 3 record - item 1 date -", allInvest}));
    // The edit leaves the split with no account and its quantity unchanged, and stores the new
    // price 3.
    EXPECT_EQ(fields(s, {"AccountNumber", "Quantity", "Price"}), QStringList({"AccountNumber=Null", "Quantity=1", "Price=3"}));
}

// A write to a split group recalculates the fund accounts where what the group counts changed,
// each from the first place that changed, and every investment account.
TEST_F(LedgerFollowUpTest, SplitGroupsRecalculateTheAccountsTheyChange)
{
    const rt::Date d = day(2002, 3, 1), later = day(2002, 3, 9);
    // `p` is a split parent from the support header; `buy` and `out` hang off it as parts.
    const int32_t p = splitParent();
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .recordType = zelTRTSplit,
                               .other = kSavings, .quantity = 2, .parent = p});
    const int32_t out = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash,
                               .parent = p});
    // Only the parent's amount changed: its own account alone.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = p, .total = 80, .order = 2}), QStringList({fund(kSavings, p), allInvest}));
    // The comment: nothing counts differently anywhere.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = p, .comment = "x", .order = 2}), QStringList{allInvest});
    // Moving the parent's date moves its parts too. The buy's old day d loses its derived price,
    // and every account the group reaches is recalculated.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = p, .date = later, .order = 2}),
              QStringList({removedDate(kItem, d), priceOf(buy), fund(kSavings, p), fund(kCash, out), allInvest}));
    // Editing the date of one part moves the group back, so now the day `later` is the one
    // re-derived.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = out, .date = d, .order = 2}),
              QStringList({removedDate(kItem, later), priceOf(buy), fund(kSavings, p), fund(kCash, out), allInvest}));
    // Voiding the parent re-derives every price instead of a single day.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTVoid, .order = 2}),
              QStringList({allPrices, fund(kSavings, p), fund(kCash, out), allInvest}));
    // A void split counts nowhere before or after; the price of its dropped buy's day is derived
    // again.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = p, .category = kFood, .order = 2}),
              QStringList({removedDate(kItem, d), allInvest}));
    // Without a register order the write is refused as the rebuild of every account refuses it.
    const int32_t q = splitParent();
    // `errorOf` returns the error number that the write raised.
    EXPECT_EQ(errorOf({.mode = zelMTRTEdit, .number = q, .total = 70, .order = zelFTVOTNone}), zelENInvalidPara);
}

// An increase or decrease part counts nowhere, but voiding or restoring it voids or restores its
// whole split: the parent and each other part are taken out or put in from their own places, and
// a failure of any of those calls leaves the file as it was.
TEST_F(LedgerFollowUpTest, SplitVoidedOrRestoredThroughAnOwnPartMovesWhatTheSplitCounts)
{
    const rt::Date d = day(2002, 3, 1);
    const int32_t p = splitParent();
    const int32_t own = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .category = kFood,
                               .total = 10, .parent = p});
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .recordType = zelTRTSplit,
                               .other = kSavings, .quantity = 2, .parent = p});
    const int32_t out = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash,
                               .parent = p});
    const int32_t into = write({.type = zelTTTransfer, .account = kCard, .recordType = zelTRTSplit, .other = kSavings,
                                .parent = p});
    // An own (increase or decrease) part reaches no other account, so editing its amount calls
    // nothing.
    EXPECT_TRUE(callsOf({.mode = zelMTRTEdit, .number = own, .total = 20, .order = 2}).isEmpty());

    const QString before = snapshot();
    // The hook fails on the first void-form price call, which comes last in the sequence below.
    // The snapshot check then shows that the earlier balance steps were rolled back as well.
    zel.onCall = [](const QString& call) {
        if (call.startsWith(QStringLiteral("UpdatePrice 2")))
            rt::raise(zelENFatalErr);
    };
    EXPECT_EQ(errorOf({.mode = zelMTRTEdit, .number = own, .recordType = zelTRTVoidSplit, .order = 2}), zelENFatalErr);
    EXPECT_EQ(snapshot(), before);
    // With the hook removed, the next write runs to completion.
    zel.onCall = nullptr;

    // Voiding through an own part takes out the parent's account, the buy's quantity (-2), and
    // both transfer parts' other accounts, then re-derives the buy's day.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = own, .recordType = zelTRTVoidSplit, .order = 2}),
              QStringList({fund(kSavings, p), quantity(kInvest, -2, kItem), fund(kCash, out), fund(kCard, into),
                           removedDate(kItem, d), priceOfVoid(buy)}));
    // The parent itself becomes void, not just the part that was edited.
    EXPECT_EQ(field(p, "TransactionRecordType").toLong(), zelTRTVoid);
    // Restoring through the same part runs the same order, with the quantity put back as +2.
    EXPECT_EQ(callsOf({.mode = zelMTRTEdit, .number = own, .recordType = zelTRTSplit, .order = 2}),
              QStringList({fund(kSavings, p), quantity(kInvest, 2, kItem), fund(kCash, out), fund(kCard, into),
                           removedDate(kItem, d), priceOf(buy)}));
    // The other parts are back as split rows too.
    EXPECT_EQ(field(into, "TransactionRecordType").toLong(), zelTRTSplit);
}

TEST_F(LedgerFollowUpTest, DeleteRemovesTheRowAndWhatDependsOnIt)
{
    const rt::Date d = day(2002, 4, 1);
    const int32_t pay = write({.type = zelTTDecrease, .account = kSavings, .date = d, .total = 5});
    // A balance row and the account's current-record mark both point at `pay`; the delete must
    // remove the first and clear the second.
    sql("INSERT INTO BalanceInfo (TransactionRecordNumber,AccountNumber,Balance) VALUES (?, 1,-5)", {pay});
    sql("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber= 1", {pay});
    // A row left marked by someone else goes with the next delete.
    const int32_t stray = write({.type = zelTTDecrease, .account = kCash, .recordType = zelTRTVoid});
    sql("UPDATE TransactionRecord SET TransactionRecordType= 128 WHERE TransactionRecordNumber=?", {stray});

    const QString before = snapshot();
    // Without a register order the delete is refused, and the snapshot check shows nothing was
    // removed.
    EXPECT_EQ(errorOf({.mode = zelMTRTDel, .number = pay, .order = zelFTVOTNone}), zelENInvalidPara);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(callsOf({.mode = zelMTRTDel, .number = pay, .order = 2}), QStringList{fund(kSavings, pay)});
    EXPECT_EQ(count("TransactionRecord"), 0);
    EXPECT_EQ(count("BalanceInfo"), 0);
    EXPECT_TRUE(value("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber= 1").isNull());

    // A void buy counts nowhere, so deleting it only re-derives its day's price.
    const int32_t voidBuy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .recordType = zelTRTVoid,
                                   .date = d, .quantity = 1});
    EXPECT_EQ(callsOf({.mode = zelMTRTDel, .number = voidBuy, .order = zelFTVOTNone}), QStringList{removedDate(kItem, d)});
    // A buy with no fund account can be deleted without an order: its quantity is taken out and
    // its day re-derived.
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = d, .quantity = 4});
    EXPECT_EQ(callsOf({.mode = zelMTRTDel, .number = buy,
                       .order = zelFTVOTNone}), QStringList({quantity(kInvest, -4, kItem), removedDate(kItem, d)}));

    // A split parent goes with its parts and their links; one part goes alone.
    const int32_t p = splitParent();
    const int32_t a = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t b = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash, .parent = p});
    // Deleting an own part calls nothing; only b's link to the split remains.
    EXPECT_TRUE(callsOf({.mode = zelMTRTDel, .number = a, .order = 2}).isEmpty());
    EXPECT_EQ(count("SplitTransactionInfo"), 1);
    // The parent's Total is 100 even after one of its parts has gone.
    EXPECT_EQ(field(p, "Total").toCurrency(), rt::Currency::fromDouble(100));
    // Deleting the parent recalculates its account and the transfer part's other account, plus
    // every investment account.
    EXPECT_EQ(callsOf({.mode = zelMTRTDel, .number = p, .order = 2}),
              QStringList({fund(kSavings, p), fund(kCash, b), allInvest}));
    // The part b is gone together with its parent, so it has no TransactionType left.
    EXPECT_TRUE(field(b, "TransactionType").isNull());
    EXPECT_EQ(count("SplitTransactionInfo"), 0);
    EXPECT_EQ(count("TransactionRecord"), 0);

    // A share split is taken back before it goes.
    const int32_t s = write({.type = zelTTSplitShares, .item = kItem, .date = d, .quantity = 1, .price = 2});
    // The share split is undone by the same closing pair seen for writes, and then the row is
    // removed.
    const QStringList calls = callsOf({.mode = zelMTRTDel, .number = s, .order = zelFTVOTNone});
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"UpdatePrice 3 record - item 1 date -", allInvest}));
    EXPECT_EQ(count("TransactionRecord"), 0);
}
