// Sequences of writes with the real price and balance operations: after each sequence the stored
// running balances, values and prices equal a full recalculation.
#include "tests/zel/LedgerSupport.h"
#include "tests/zel/ZelInvariants.h"

using namespace ledgertest;

// Unlike LedgerFollowUpTest, these tests check stored results, not lists of calls.
class LedgerInvariantTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // Recording is switched off so that the writes run through the price and balance
        // operations themselves.
        zel.record = false;
    }
};

TEST_F(LedgerInvariantTest, FundWritesEditsAndDeletesKeepRunningBalances)
{
    // Rows pile up from one order to the next, so each later round starts with the earlier rows
    // already in the file.
    for (int order : {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder}) {
        // Running balances depend on the register order, so everything is recalculated under the
        // new order before any writes.
        ASSERT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, rt::Variant::missing(), order, rt::Variant::missing(), rt::Variant::missing()));
        // The dates (5th, 3rd, 4th) and numbers (3, 1, 2) put a, b and c in three different
        // sequences for date order, number order and entry order.
        const int32_t a = write({.type = zelTTIncrease, .account = kSavings, .date = day(2002, 1, 5), .text = "3",
                                 .total = 100, .order = order});
        const int32_t b = write({.type = zelTTCheck, .account = kSavings, .date = day(2002, 1, 3), .text = "1",
                                 .total = 30, .order = order});
        const int32_t c = write({.type = zelTTTransfer, .account = kSavings, .date = day(2002, 1, 4), .text = "2",
                                 .other = kCash, .total = 20, .order = order});
        // b moves to the 9th and to 35, which makes it the last row by date.
        write({.mode = zelMTRTEdit, .number = b, .date = day(2002, 1, 9), .total = 35, .order = order});
        // The transfer c moves from kSavings to kChecking, while its other side stays kCash.
        write({.mode = zelMTRTEdit, .number = c, .account = kChecking, .order = order});
        // Moved to another account and back before a row of the old one.
        const int32_t d = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 1, 8), .text = "4",
                                 .total = 7, .order = order});
        // d leaves kSavings for kCash and moves to the 2nd, ahead of every other row.
        write({.mode = zelMTRTEdit, .number = d, .account = kCash, .date = day(2002, 1, 2), .order = order});
        write({.mode = zelMTRTEdit, .number = a, .recordType = zelTRTVoid, .order = order});
        write({.mode = zelMTRTEdit, .number = a, .recordType = zelTRTCommon, .order = order});
        // b is deleted last, after every other row in kSavings has moved around it.
        write({.mode = zelMTRTDel, .number = b, .order = order});
        // `DerivedDataAgree` compares what is stored with a full recalculation under the same
        // order.
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, order)) << "order " << order;
    }
}

TEST_F(LedgerInvariantTest, SplitAndInvestmentWritesKeepEveryDerivedValue)
{
    const int order = zelFTVOTByDate;
    // The split parent's total of 100 is shared out as 60 and 40 by the two temporary rows that
    // follow.
    const int32_t p = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 1), .text = "101",
                             .category = split, .total = 100, .order = order});
    write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit, .category = kFood, .total = 60});
    write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTTempSplit, .other = kCash, .total = 40});
    // The temporary rows become parts of `p`; this is the step the stored balances must follow.
    ASSERT_TRUE(zel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, db, p,
                                                     rt::Variant::missing(), rt::Variant::missing(), order));
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));

    // Buy 100 at 2, which is 200; then sell 40 at 3, which is 120; then move 10 to the second
    // investment account.
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 2, 1),
                               .other = kChecking, .quantity = 100, .price = 2, .total = 200, .order = order});
    write({.type = zelTTSell, .account = kInvest, .item = kItem, .date = day(2002, 4, 1), .other = kChecking,
           .quantity = 40, .price = 3, .total = 120, .order = order});
    write({.type = zelTTTransfer, .account = kInvest, .item = kItem, .date = day(2002, 5, 1), .other = kInvest2,
           .quantity = 10, .order = order});
    // Edited to 150 at 2.5. The sell and the transfer come later in date, so they are affected by
    // the change.
    write({.mode = zelMTRTEdit, .number = buy, .quantity = 150, .price = 2.5, .order = order});
    // Moves the split parent to kChecking and to the next day, with both of its parts.
    write({.mode = zelMTRTEdit, .number = p, .account = kChecking, .date = day(2002, 3, 2), .order = order});
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTVoid, .order = order});
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));

    // The share split falls on March 15, between the buy and the sell.
    write({.type = zelTTSplitShares, .item = kItem, .date = day(2002, 3, 15), .quantity = 1, .price = 2, .order = order});
    write({.mode = zelMTRTDel, .number = buy, .order = order});
    // Restores `p` and changes its category in the same edit.
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTCommon, .category = kFood, .order = order});
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
}

// The smallest cases of two writes after which the stored money once stayed behind until the file
// was next opened: it must be right at once, in every register order.
class SplitMoneyAtOnceTest : public LedgerInvariantTest {
protected:
    // No transactions; kSavings opens at 100 and kCash at 200.
    void openingBalances(int order)
    {
        // Clearing the rows before resetting the openings means only the openings shape the
        // balances.
        sql("DELETE FROM BalanceInfo");
        sql("DELETE FROM SplitTransactionInfo");
        sql("DELETE FROM TransactionRecord");
        sql("UPDATE Account SET OpeningBalance= 100 WHERE AccountNumber=?", {kSavings});
        sql("UPDATE Account SET OpeningBalance= 200 WHERE AccountNumber=?", {kCash});
        // Stored balances are rebuilt from the new openings under this round's order.
        ASSERT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, rt::Variant::missing(), order,
                                    rt::Variant::missing(), rt::Variant::missing()));
    }
    // A payment of kSavings split into the given temporary rows, attached through the temporary
    // split operation as the main program does.
    int32_t splitPayment(const std::vector<Args>& parts, int total, int order)
    {
        // `total` is the parent's amount, which should equal the sum of the part amounts passed
        // in.
        const int32_t p = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 1), .text = "7",
                                 .category = split, .total = total, .order = order});
        // Each part is a copy, so setting its record type leaves the caller's list unchanged.
        for (Args part : parts) {
            part.recordType = zelTRTTempSplit;
            write(part);
        }
        // This is the step that moves money into the accounts the parts reach.
        EXPECT_TRUE(zel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, db, p,
                                                         rt::Variant::missing(), rt::Variant::missing(), order));
        return p;
    }
    static rt::Currency money(long long units) { return rt::Currency::fromLong(units); }
    rt::Currency balanceOf(int32_t account)
    {
        return value(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=%1").arg(account)).toCurrency();
    }
    long deleteAccount(int32_t account, int order)
    {
        // `ModifyAccountTableRecord` takes an open Account table recordset, which is closed again
        // afterward.
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        rt::Variant n(account);
        const rt::Variant m = rt::Variant::missing();
        // A result of 0 means the delete raised no error.
        const long error = errorOf([&] {
            zel.ModifyAccountTableRecord(zelMTRTDel, db, accounts, n, zelATNone, m, m, m, m, m, m, m, m, m, m, m, m, m,
                                         m, m, order);
        });
        accounts->Close();
        return error;
    }
};

TEST_F(SplitMoneyAtOnceTest, DeletingAnAccountSettlesTheAccountsItsSplitTransferPartsReached)
{
    for (int order : {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder}) {
        SCOPED_TRACE(order);
        // The previous round deleted this account, so it is put back with zero balances before the
        // openings are set again.
        if (count("Account WHERE AccountNumber= 1") == 0)
            sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (?,?,?, 0, 0)",
                {kSavings, zelATSavings, QStringLiteral("帐户1")});
        openingBalances(order);
        // A transfer part of 30 from kSavings to kCash raises kCash from 200 to 230 at once.
        splitPayment({{.type = zelTTTransfer, .account = kSavings, .other = kCash, .total = 30}}, 30, order);
        ASSERT_EQ(balanceOf(kCash), money(230));
        // The part's place needs the register order: without it nothing is deleted.
        const QString before = snapshot();
        // The part's place needs the register order, so without one the whole delete is refused
        // and nothing changes.
        EXPECT_EQ(deleteAccount(kSavings, zelFTVOTNone), zelENInvalidPara);
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(deleteAccount(kSavings, order), 0);
        EXPECT_EQ(count("TransactionRecord"), 0);
        // Deleting kSavings takes out its split, so kCash falls back to its opening balance of
        // 200.
        EXPECT_EQ(balanceOf(kCash), money(200));
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
    }
}

TEST_F(SplitMoneyAtOnceTest, VoidingAndRestoringASplitThroughAPartMovesItsAccount)
{
    for (int order : {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder}) {
        SCOPED_TRACE(order);
        openingBalances(order);
        // Two own parts of 10 and 20 make a payment of 30, which leaves kSavings at 100 - 30 = 70.
        const int32_t p = splitPayment({{.type = zelTTDecrease, .account = kSavings, .category = kFood, .total = 10},
                                        {.type = zelTTDecrease, .account = kSavings, .category = kFood, .total = 20}},
                                       30, order);
        // The first part is the one with the lowest split record number.
        const int32_t first = value(QStringLiteral("SELECT MIN(SplitTransactionRecordNumber) FROM SplitTransactionInfo "
                                                   "WHERE TransactionRecordNumber=%1").arg(p)).toLong();
        ASSERT_EQ(balanceOf(kSavings), money(70));
        // Voiding through one part voids the parent, so kSavings goes back to 100 and the parent
        // has no running-balance row.
        write({.mode = zelMTRTEdit, .number = first, .recordType = zelTRTVoidSplit, .order = order});
        ASSERT_EQ(field(p, "TransactionRecordType").toLong(), zelTRTVoid);
        EXPECT_EQ(balanceOf(kSavings), money(100));
        EXPECT_EQ(zeltest::countRows(db, QStringLiteral("BalanceInfo WHERE TransactionRecordNumber=%1").arg(p)), 0);
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
        // Restoring through the same part brings back the parent, the 70 balance and exactly one
        // balance row.
        write({.mode = zelMTRTEdit, .number = first, .recordType = zelTRTSplit, .order = order});
        ASSERT_EQ(field(p, "TransactionRecordType").toLong(), zelTRTCommon);
        EXPECT_EQ(balanceOf(kSavings), money(70));
        EXPECT_EQ(zeltest::countRows(db, QStringLiteral("BalanceInfo WHERE TransactionRecordNumber=%1").arg(p)), 1);
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
    }
}
