// A long seeded sequence of mixed writes, each followed by the price and balance calls that the
// ledger makes after it: the stored running balances, balances, values and prices must then equal
// a full recalculation from the transactions, in every register order.
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/ZelInvariants.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelPriceSplit.h"

#include <random>

using zeltest::Tx;

namespace {

const rt::Variant none = rt::Variant::missing();

// A transaction as the simulated ledger last wrote it.
struct Row {
    int32_t number = 0;
    Tx tx;
};

class RandomWritesTest : public zeltest::BalancesTest {
protected:
    // A fixed seed makes every run perform the same sequence of writes, so a failure after some
    // step can be reproduced.
    std::mt19937 rng{20021230};
    int order = zelFTVOTByDate;
    std::vector<Row> rows;  // common rows that may still be edited, voided or deleted

    const std::vector<int32_t> fundAccounts{1, 2, 3};
    // Investment accounts are numbered 8 and up; investment() tells rows apart only by this, so
    // fund accounts must stay below 8.
    const std::vector<int32_t> investmentAccounts{8, 9};
    const std::vector<int32_t> items{1, 2, 3};

    void SetUp() override
    {
        BalancesTest::SetUp();
        // The fund accounts start from different balances, one of them negative, so running
        // balances do not all begin at zero.
        account(1, zelATSavings, 1000);
        account(2, zelATChecking, 0);
        account(3, zelATCreditCard, -50);
        account(8, zelATInvestment);
        account(9, zelATInvestment);
        for (const int32_t i : items)
            item(i);
    }

    // Gives a value from 0 to n - 1; n must be at least 1. run() only edits, voids or deletes once
    // rows holds at least five entries, so the callers that pick a row never pass 0.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <class T> T pickFrom(const std::vector<T>& v) { return v[size_t(pick(int(v.size())))]; }
    // Only sixty consecutive days are used, so many rows share a day and the by-date order has to
    // place rows of the same day correctly.
    rt::Date randomDay() { return day(2002, 1, 1) + pick(60); }
    QString randomNumber()
    {
        // The transaction numbers mix empty text, digits ("10" sorts before "2" as text), letters
        // of both cases and text with an apostrophe, which exercises the by-number order.
        static const QStringList texts{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"),
                                       QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("it's")};
        return texts[pick(texts.size())];
    }
    // pick(most * 100) gives 0 to most * 100 - 1; adding 1 and dividing by 100 gives 0.01 to most
    // in cent steps, e.g. cents(500) is 0.01 to 500.00.
    double cents(int most) { return (1 + pick(most * 100)) / 100.0; }

    // The position of a row in the current register order, from which a partial recalculation
    // starts: its date, its transaction number text, or its record number for entry order.
    rt::Variant keyOf(const Row& r) const
    {
        if (order == zelFTVOTByDate)
            return r.tx.date;
        if (order == zelFTVOTByNumber)
            return r.tx.number;
        return r.number;
    }
    bool investment(const Row& r) const { return *r.tx.account >= 8; }
    static bool quantityType(int type)
    {
        return type == zelTTBuy || type == zelTTSell || type == zelTTReinvestDivident || type == zelTTReinvestInterest;
    }
    // The change in held quantity: a sell of 30 gives -30, a buy or reinvestment of 30 gives +30,
    // and a plain dividend gives 0.
    static double heldChange(const Row& r)
    {
        return r.tx.type == zelTTSell ? -r.tx.quantity : quantityType(r.tx.type) ? r.tx.quantity : 0;
    }

    Tx randomFundTx()
    {
        Tx t{.type = pickFrom<int>({zelTTIncrease, zelTTDecrease, zelTTTransfer}), .account = pickFrom(fundAccounts),
             .date = randomDay(), .number = randomNumber(), .total = cents(500)};
        if (t.type == zelTTTransfer) {
            t.other = pickFrom(fundAccounts);
            // A transfer needs two different accounts; % 3 + 1 maps 1 to 2, 2 to 3 and 3 to 1, so
            // it never yields the same account.
            if (t.other == t.account)
                t.other = *t.account % 3 + 1;
        }
        return t;
    }
    Tx randomInvestmentTx()
    {
        // Buy appears twice in the list, so about two picks in five are buys.
        Tx t{.type = pickFrom<int>({zelTTBuy, zelTTBuy, zelTTSell, zelTTDivident, zelTTReinvestDivident}),
             .account = pickFrom(investmentAccounts), .item = pickFrom(items), .date = randomDay(), .number = randomNumber()};
        // A reinvested dividend has no fund account; every other investment row also moves cash in
        // a fund account.
        if (t.type != zelTTReinvestDivident)
            t.other = pickFrom(fundAccounts);
        if (t.type == zelTTDivident) {
            t.total = cents(50);
        } else {
            t.quantity = 1 + pick(100);
            t.price = cents(30);
            // The total is quantity times price passed through Currency, e.g. 37 at 0.29 gives
            // 10.73, so it matches the currency value the file stores.
            t.total = rt::Currency::fromDouble(t.quantity * t.price).toDouble();
        }
        return t;
    }

    void store(Row& r)
    {
        // A row with number 0 has not been written yet; tx() inserts it and its record number is
        // kept for later updates.
        if (r.number == 0) {
            r.number = tx(r.tx);
            return;
        }
        // Only date, number, quantity, price, total and record type are rewritten; account, type
        // and item keep their first values, which matches edit() and voidOne(), since they change
        // nothing else.
        db->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionDate=?,TransactionNumber=?,Quantity=?,Price=?,Total=?,"
                                   "TransactionRecordType=? WHERE TransactionRecordNumber=?"),
                    {r.tx.date, r.tx.number, r.tx.quantity, r.tx.price, cur(r.tx.total), r.tx.recordType, r.number});
    }

    // Recalculates account a's running balances from r's position onward in the current order.
    void fromPosition(int32_t a, const Row& r)
    {
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcTransaction, db, a, order, keyOf(r)));
    }

    // The follow-up of a row that is taken away (sign -1) or put in (+1).
    void follow(const Row& r, double sign)
    {
        // For a fund row, both its account and any transfer account are recalculated from the
        // row's position. Called with the old row and then the new one, this covers a row that
        // moved earlier or later.
        if (!investment(r)) {
            fromPosition(*r.tx.account, r);
            if (r.tx.other)
                fromPosition(*r.tx.other, r);
            return;
        }
        // For an investment row, the account's held quantity of the item is adjusted directly by
        // sign times the change, e.g. taking away a buy of 40 passes -40. Rows that hold no
        // quantity skip this.
        if (heldChange(r) != 0) {
            ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentAccountItemQuantityChange, db, *r.tx.account, zelFTVOTNone,
                                          sign * heldChange(r), *r.tx.item));
        }
        // The cash side of an investment row is a fund account, recalculated like any fund row.
        if (r.tx.other)
            fromPosition(*r.tx.other, r);
    }

    void priceFollow(const Row* previous, const Row& stored)
    {
        if (!investment(stored) || !zel::balance::isPriceBearing(stored.tx.type))
            return;
        // After an edit or void, the price taken from the row's old item and day is removed first.
        // The stored row's price is then reapplied, using the void kind when the row is now void.
        if (previous) {
            ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByDelTransaction, db, none, *previous->tx.item, previous->tx.date));
        }
        const int kind = stored.tx.recordType == zelTRTCommon ? zelUPTAutoUpdateByTransaction : zelUPTAutoUpdateByVoidTransaction;
        ASSERT_TRUE(zel().UpdatePrice(kind, db, stored.number));
    }

    void addNew()
    {
        // pick(3) is nonzero two times in three, so two new rows in three are fund transactions.
        Row r{0, pick(3) ? randomFundTx() : randomInvestmentTx()};
        store(r);
        follow(r, 1);
        priceFollow(nullptr, r);
        rows.push_back(r);
    }

    void edit()
    {
        Row& r = rows[size_t(pick(int(rows.size())))];
        // The copy keeps the old values, so the follow-up can take away the row's old effect
        // before applying the new one.
        const Row previous = r;
        r.tx.date = randomDay();
        r.tx.number = randomNumber();
        // A dividend keeps only an amount. Other investment rows get a new quantity and price, and
        // their total is recomputed from them.
        if (investment(r) && r.tx.type != zelTTDivident) {
            r.tx.quantity = 1 + pick(100);
            r.tx.price = cents(30);
            r.tx.total = rt::Currency::fromDouble(r.tx.quantity * r.tx.price).toDouble();
        } else {
            r.tx.total = cents(500);
        }
        store(r);
        follow(previous, -1);
        follow(r, 1);
        priceFollow(&previous, r);
    }

    void voidOne()
    {
        const size_t i = size_t(pick(int(rows.size())));
        // The row leaves rows, so it is never edited again, but it stays in the table as a void
        // row.
        Row r = rows[i];
        rows.erase(rows.begin() + long(i));
        const Row previous = r;
        r.tx.recordType = zelTRTVoid;
        store(r);
        follow(previous, -1);
        priceFollow(&previous, r);
    }

    void deleteOne()
    {
        const size_t i = size_t(pick(int(rows.size())));
        const Row r = rows[i];
        rows.erase(rows.begin() + long(i));
        // The row's BalanceInfo entries are deleted before the transaction row itself. The
        // follow-up then uses the copy r, since the row is gone from the file.
        db->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?"), dao::Params{r.number});
        db->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?"), dao::Params{r.number});
        follow(r, -1);
        if (investment(r) && zel::balance::isPriceBearing(r.tx.type)) {
            ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByDelTransaction, db, none, *r.tx.item, r.tx.date));
        }
    }

    void splitTransaction()
    {
        // The parent is a decrease with no second account. Its two parts, each half of its total,
        // are its own account's part and a transfer to the next account. None of them enter rows,
        // so they are never edited, voided or deleted later.
        Row parent{0, randomFundTx()};
        parent.tx.type = zelTTDecrease;
        parent.tx.other.reset();
        store(parent);
        const int32_t a = *parent.tx.account;
        Tx part = parent.tx;
        part.recordType = zelTRTSplit;
        part.total = parent.tx.total / 2;
        const int32_t own = tx(part);
        part.type = zelTTTransfer;
        part.other = a % 3 + 1;
        const int32_t transfer = tx(part);
        link(parent.number, own);
        link(parent.number, transfer);
        // Both accounts touched by the parts are recalculated from the parent's position.
        fromPosition(a, parent);
        fromPosition(*part.other, parent);
    }

    void userPrice()
    {
        // One time in four a price of a random item and day is deleted; otherwise a user price of
        // 0.01 to 30.00 is written there.
        if (pick(4) == 0)
            ASSERT_TRUE(zel().UpdatePrice(zelUPTDel, db, none, pickFrom(items), randomDay(), 0));
        else
            ASSERT_TRUE(zel().UpdatePrice(zelUPTUserUpdate, db, none, pickFrom(items), randomDay(), 0, zelPSTNone, cents(30)));
    }

    void shareSplit()
    {
        const int32_t i = pickFrom(items);
        const rt::Date date = randomDay();
        // An undo applies the ratio 2 to 1 instead of 1 to 2.
        const bool undo = pick(2) == 0;
        tx({.type = zelTTSplitShares, .account = pickFrom(investmentAccounts), .item = i, .date = date, .quantity = 1, .price = 2});
        zel::AdjustForShareSplit(zel(), db, i, date, undo ? 2 : 1, undo ? 1 : 2);
        // After the split, the item's prices are rebuilt from all its transactions, and every
        // investment account's balances are recalculated.
        ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByAllTransaction, db, none, i));
        ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
        // The split restated earlier quantities and prices: the ledger reads rows as they now stand.
        for (Row& r : rows) {
            // Reading the stored values back lets a later follow(previous, -1) take away the
            // restated quantity, not the one first written.
            const QString sql = QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=?");
            r.tx.quantity = value(sql, QStringLiteral("Quantity"), {r.number}).toDouble();
            r.tx.price = value(sql, QStringLiteral("Price"), {r.number}).toDouble();
        }
    }

    void run(int steps, int checkEvery)
    {
        // Incremental updates start from a full recalculation in the chosen order.
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, none, order));
        // Each write and its follow-up is one workspace transaction, as in the ledger; they are
        // nested in a transaction made durable at each check, so the file is not synced per step.
        dao::Workspace& workspace = dao::DBEngine::Workspaces(0);
        workspace.BeginTrans();
        for (int step = 1; step <= steps; ++step) {
            workspace.BeginTrans();
            // Out of 100: 45 adds, 25 edits, 8 voids, 8 deletes, 6 split transactions, 6 user
            // prices and 2 share splits. While rows holds fewer than five entries, every step
            // adds.
            const int what = pick(100);
            if (rows.size() < 5 || what < 45)
                addNew();
            else if (what < 70)
                edit();
            else if (what < 78)
                voidOne();
            else if (what < 86)
                deleteOne();
            else if (what < 92)
                splitTransaction();
            else if (what < 98)
                userPrice();
            else
                shareSplit();
            // A failed ASSERT in a helper returns only from that helper. The step's transaction
            // and the outer one are both rolled back, and the run stops.
            if (HasFatalFailure()) {
                workspace.Rollback();
                workspace.Rollback();
                return;
            }
            workspace.CommitTrans();
            // The outer transaction is committed before each check and a new one begun after it,
            // so DerivedDataAgree reads the writes made so far.
            if (step % checkEvery == 0) {
                workspace.CommitTrans();
                ASSERT_TRUE(zeltest::DerivedDataAgree(db, order)) << "after step " << step;
                workspace.BeginTrans();
            }
        }
        workspace.CommitTrans();
    }

    // Everything derived, as stored now.
    QString snapshot()
    {
        // Each derived row becomes one line of its field texts, in a fixed key order, so two
        // snapshots are equal only when every stored derived value is.
        QString text;
        for (const QString& sql : {QStringLiteral("SELECT * FROM BalanceInfo ORDER BY TransactionRecordNumber,AccountNumber"),
                                   QStringLiteral("SELECT AccountNumber,Balance FROM Account ORDER BY AccountNumber"),
                                   QStringLiteral("SELECT * FROM LatestPriceInfo ORDER BY AccountItemNumber"),
                                   QStringLiteral("SELECT * FROM PriceRecord ORDER BY AccountItemNumber,PriceDate,PriceTypeNumber"),
                                   QStringLiteral("SELECT TransactionRecordNumber,TransactionFlagType FROM TransactionRecord ORDER BY TransactionRecordNumber")}) {
            dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    text += rs->Fields(i).toString() + QLatin1Char(' ');
                text += QLatin1Char('\n');
            }
            rs->Close();
        }
        return text;
    }

    void expectFullRecalculationChangesNothing()
    {
        // Prices for all items, then fund balances in the current order, then investment balances
        // are all recomputed from scratch. An equal snapshot means the incremental follow-ups left
        // nothing different.
        const QString incremental = snapshot();
        ASSERT_TRUE(zel().UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, db));
        ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, none, order));
        ASSERT_TRUE(zel().CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db));
        EXPECT_EQ(snapshot().toStdString(), incremental.toStdString());
    }
};

TEST_F(RandomWritesTest, ByDate)
{
    order = zelFTVOTByDate;
    // The by-date order runs 1200 steps with a check every 300; the other two orders run 400 steps
    // with a check every 200.
    run(1200, 300);
    expectFullRecalculationChangesNothing();
}

TEST_F(RandomWritesTest, ByNumber)
{
    order = zelFTVOTByNumber;
    run(400, 200);
    expectFullRecalculationChangesNothing();
}

TEST_F(RandomWritesTest, ByEntryOrder)
{
    order = zelFTVOTByEntryOrder;
    run(400, 200);
    expectFullRecalculationChangesNothing();
}

} // namespace
