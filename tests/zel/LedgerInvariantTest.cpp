// Sequences of writes with the real price and balance operations: after each sequence the stored
// running balances, values and prices equal a full recalculation.
#include "tests/zel/LedgerSupport.h"
#include "tests/zel/ZelInvariants.h"

using namespace ledgertest;

class LedgerInvariantTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        zel.record = false;
    }
};

TEST_F(LedgerInvariantTest, FundWritesEditsAndDeletesKeepRunningBalances)
{
    for (int order : {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder}) {
        ASSERT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, rt::Variant::missing(), order, rt::Variant::missing(), rt::Variant::missing()));
        const int32_t a = write({.type = zelTTIncrease, .account = kSavings, .date = day(2002, 1, 5), .text = "3",
                                 .total = 100, .order = order});
        const int32_t b = write({.type = zelTTCheck, .account = kSavings, .date = day(2002, 1, 3), .text = "1",
                                 .total = 30, .order = order});
        const int32_t c = write({.type = zelTTTransfer, .account = kSavings, .date = day(2002, 1, 4), .text = "2",
                                 .other = kCash, .total = 20, .order = order});
        write({.mode = zelMTRTEdit, .number = b, .date = day(2002, 1, 9), .total = 35, .order = order});
        write({.mode = zelMTRTEdit, .number = c, .account = kChecking, .order = order});
        // Moved to another account and back before a row of the old one.
        const int32_t d = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 1, 8), .text = "4",
                                 .total = 7, .order = order});
        write({.mode = zelMTRTEdit, .number = d, .account = kCash, .date = day(2002, 1, 2), .order = order});
        write({.mode = zelMTRTEdit, .number = a, .recordType = zelTRTVoid, .order = order});
        write({.mode = zelMTRTEdit, .number = a, .recordType = zelTRTCommon, .order = order});
        write({.mode = zelMTRTDel, .number = b, .order = order});
        EXPECT_TRUE(zeltest::DerivedDataAgree(db, order)) << "order " << order;
    }
}

TEST_F(LedgerInvariantTest, SplitAndInvestmentWritesKeepEveryDerivedValue)
{
    const int order = zelFTVOTByDate;
    const int32_t p = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 1), .text = "101",
                             .category = split, .total = 100, .order = order});
    write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit, .category = kFood, .total = 60});
    write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTTempSplit, .other = kCash, .total = 40});
    ASSERT_TRUE(zel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, db, p,
                                                     rt::Variant::missing(), rt::Variant::missing(), order));
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));

    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 2, 1),
                               .other = kChecking, .quantity = 100, .price = 2, .total = 200, .order = order});
    write({.type = zelTTSell, .account = kInvest, .item = kItem, .date = day(2002, 4, 1), .other = kChecking,
           .quantity = 40, .price = 3, .total = 120, .order = order});
    write({.type = zelTTTransfer, .account = kInvest, .item = kItem, .date = day(2002, 5, 1), .other = kInvest2,
           .quantity = 10, .order = order});
    write({.mode = zelMTRTEdit, .number = buy, .quantity = 150, .price = 2.5, .order = order});
    write({.mode = zelMTRTEdit, .number = p, .account = kChecking, .date = day(2002, 3, 2), .order = order});
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTVoid, .order = order});
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));

    write({.type = zelTTSplitShares, .item = kItem, .date = day(2002, 3, 15), .quantity = 1, .price = 2, .order = order});
    write({.mode = zelMTRTDel, .number = buy, .order = order});
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTCommon, .category = kFood, .order = order});
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
}
