// The running balances the ledger keeps write by write are those a rebuild gives (and the prices
// and values stay those a recount gives): after writes to
// split groups (the parent's amount, date, account and void mark, a part's date, temporary rows
// attached, the split dropped, the parent deleted), after writes that move a transaction to other
// accounts, and after a change of register order, every account's stored running balances and
// balance equal those of rebuilding each fund account on its own, in every register order.
#include "tests/zel/LedgerSupport.h"
#include "tests/zel/ZelInvariants.h"

using namespace ledgertest;

namespace {
const rt::Variant kMissing = rt::Variant::missing();
}

class BalancesIncrementalTest : public LedgerTest, public ::testing::WithParamInterface<int> {
protected:
    int order = zelFTVOTByDate;

    void SetUp() override
    {
        LedgerTest::SetUp();
        zel.record = false;
        order = GetParam();
    }

    int32_t put(Args args)
    {
        args.order = order;
        return write(args);
    }

    // Every running balance and every account's balance.
    QStringList balances()
    {
        QStringList out;
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber,AccountNumber,Balance FROM BalanceInfo "
                           "ORDER BY AccountNumber,TransactionRecordNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("running %1/%2 %3").arg(text(rs->Fields(0)), text(rs->Fields(1)), text(rs->Fields(2)));
        rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber,Balance FROM Account ORDER BY AccountNumber"),
                               dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("account %1 %2").arg(text(rs->Fields(0)), text(rs->Fields(1)));
        return out;
    }

    // The stored balances against those of rebuilding every fund account, one at a time.
    ::testing::AssertionResult agreeWithRebuild()
    {
        const QStringList kept = balances();
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType<> 8"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            zel.CalcBalance(zelCBTFundReCalcAllTransaction, db, rs->Fields(0), order, kMissing, kMissing);
        const QStringList rebuilt = balances();
        if (kept == rebuilt)
            return zeltest::DerivedDataAgree(db, order);
        QStringList differences;
        for (const QString& line : kept)
            if (!rebuilt.contains(line))
                differences << QStringLiteral("kept    ") + line;
        for (const QString& line : rebuilt)
            if (!kept.contains(line))
                differences << QStringLiteral("rebuilt ") + line;
        return ::testing::AssertionFailure() << differences.join('\n').toStdString();
    }

    // A household of plain rows, transfers, an investment buy paid from savings and a split
    // payment in savings with a decrease part, a transfer part out to cash, one in from the card
    // and a buy paid from it, its running balances rebuilt in the register order.
    int32_t household()
    {
        put({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 2), .text = "3", .total = 10});
        put({.type = zelTTIncrease, .account = kSavings, .date = day(2002, 3, 1), .text = "7", .total = 500});
        put({.type = zelTTTransfer, .account = kSavings, .date = day(2002, 3, 3), .text = "", .other = kCash, .total = 20});
        put({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 2), .text = "A1", .total = 5});
        put({.type = zelTTDecrease, .account = kCard, .date = day(2002, 3, 4), .text = "2", .total = 8});
        put({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 3, 3), .other = kSavings, .quantity = 1,
             .price = 10, .total = 10});
        put({.type = zelTTIncrease, .account = kChecking, .date = day(2002, 3, 5), .text = "9", .total = 40});
        const int32_t p = put({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 2), .text = "5",
                               .category = split, .total = 100});
        put({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .category = kFood, .total = 60, .parent = p});
        put({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash, .total = 30, .parent = p});
        put({.type = zelTTTransfer, .account = kCard, .recordType = zelTRTSplit, .other = kSavings, .total = 10, .parent = p});
        put({.type = zelTTBuy, .account = kInvest, .item = kItem, .recordType = zelTRTSplit, .other = kSavings, .quantity = 2,
             .price = 5, .total = 10, .parent = p});
        zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, kMissing, order, kMissing, kMissing);
        return p;
    }

    int32_t scalar(const QString& sql, const dao::Params& params)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, params, dao::dbOpenSnapshot);
        return rs->EOF_() ? 0 : rs->Fields(0).toLong();
    }

    int32_t partOf(int32_t parent, int type)
    {
        return scalar("SELECT T1.TransactionRecordNumber FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                     "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=? "
                     "AND T1.TransactionType=? ORDER BY T1.TransactionRecordNumber",
                     {parent, type});
    }
};

TEST_P(BalancesIncrementalTest, SplitWritesKeepWhatARebuildGives)
{
    const int32_t p = household();
    ASSERT_TRUE(agreeWithRebuild());

    struct Step {
        const char* what;
        std::function<void()> write;
    };
    const Step steps[] = {
        {"the parent's amount", [&] { put({.mode = zelMTRTEdit, .number = p, .total = 120}); }},
        {"the parent's date", [&] { put({.mode = zelMTRTEdit, .number = p, .date = day(2002, 3, 4), .text = "1"}); }},
        {"a transfer part's date, passed to the split",
         [&] { put({.mode = zelMTRTEdit, .number = partOf(p, zelTTTransfer), .date = day(2002, 2, 27)}); }},
        {"temporary rows attached",
         [&] {
             put({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTTempSplit, .other = kCreditor, .total = 7});
             put({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit, .category = kFood, .total = 3});
             zel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, db, p, kMissing, kMissing, order);
         }},
        {"the parent moved to checking", [&] { put({.mode = zelMTRTEdit, .number = p, .account = kChecking}); }},
        {"the split voided", [&] { put({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTVoid}); }},
        {"the split restored through a part",
         [&] { put({.mode = zelMTRTEdit, .number = partOf(p, zelTTDecrease), .recordType = zelTRTSplit}); }},
        {"the split dropped", [&] { put({.mode = zelMTRTEdit, .number = p, .category = kFood}); }},
        {"a new split deleted",
         [&] {
             const int32_t q = put({.type = zelTTIncrease, .account = kCash, .date = day(2002, 3, 1), .text = "4",
                                    .category = split, .total = 50});
             put({.type = zelTTTransfer, .account = kCard, .recordType = zelTRTSplit, .other = kCash, .total = 50, .parent = q});
             ASSERT_TRUE(agreeWithRebuild());
             put({.mode = zelMTRTDel, .number = q});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        ASSERT_TRUE(agreeWithRebuild());
    }
}

TEST_P(BalancesIncrementalTest, MovesBetweenAccountsAndOrderChangesKeepWhatARebuildGives)
{
    const int32_t p = household();
    const int32_t transfer = value("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionType= 12 "
                                   "AND TransactionRecordType= 0").toLong();
    const int32_t payment = scalar("SELECT TransactionRecordNumber FROM TransactionRecord WHERE AccountNumber=? "
                                   "AND TransactionRecordType= 0",
                                   {kCard});
    put({.mode = zelMTRTEdit, .number = transfer, .account = kCard, .date = day(2002, 2, 1)});
    ASSERT_TRUE(agreeWithRebuild());
    put({.mode = zelMTRTEdit, .number = payment, .account = kSavings, .text = "0"});
    ASSERT_TRUE(agreeWithRebuild());

    // Another order for the whole file, and the writes in it.
    order = (order + 1) % 3;
    zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, kMissing, order, kMissing, kMissing);
    ASSERT_TRUE(agreeWithRebuild());
    put({.mode = zelMTRTEdit, .number = p, .date = day(2002, 3, 1), .total = 90});
    ASSERT_TRUE(agreeWithRebuild());
    put({.mode = zelMTRTEdit, .number = transfer, .account = kSavings, .other = kChecking});
    ASSERT_TRUE(agreeWithRebuild());
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, BalancesIncrementalTest,
                         ::testing::Values(zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder));
