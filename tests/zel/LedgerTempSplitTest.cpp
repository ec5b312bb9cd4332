// The temporary split rows: filled from a transaction's parts, saved and restored, moved to another
// account and attached to their parent as its parts.
#include "tests/zel/LedgerSupport.h"

using namespace ledgertest;

// Wraps ModifyTempSplitTransactionRecord with every argument missing and the order zelFTVOTNone by
// default, so each call names only what its operation uses.
class LedgerTempSplitTest : public LedgerTest {
protected:
    bool op(int kind, rt::Variant parent = rt::Variant::missing(), rt::Variant oldAccount = rt::Variant::missing(),
            rt::Variant newAccount = rt::Variant::missing(), int order = zelFTVOTNone)
    {
        return zel.ModifyTempSplitTransactionRecord(kind, db, parent, oldAccount, newAccount, order);
    }
    long opError(int kind, rt::Variant parent = rt::Variant::missing(), rt::Variant oldAccount = rt::Variant::missing(),
                 rt::Variant newAccount = rt::Variant::missing(), int order = zelFTVOTNone)
    {
        // The result of op is dropped; only a raised error number, or 0, is returned.
        return errorOf([&] { op(kind, parent, oldAccount, newAccount, order); });
    }

    // The rows of one record type as "type account other category total", in entry order.
    QStringList rowsOf(int recordType)
    {
        QStringList out;
        // Ordering by record number keeps entry order, while the numbers themselves are left out
        // of the texts, so rows copied under new numbers still compare equal to their originals.
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=%1 ORDER BY TransactionRecordNumber").arg(recordType),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringList{text(rs->Fields("TransactionType")), text(rs->Fields("AccountNumber")), text(rs->Fields("ToOrFundAccountNumber")),
                               text(rs->Fields("CategoryNumber")), text(rs->Fields("Total"))}.join(' ');
        rs->Close();
        return out;
    }
    // Only the record numbers, with no order, for telling copies apart from the rows they came
    // from.
    QStringList numbersOf(int recordType)
    {
        QStringList out;
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=%1").arg(recordType), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << text(rs->Fields(0));
        rs->Close();
        return out;
    }
};

TEST_F(LedgerTempSplitTest, RefusedArgumentsChangeNothing)
{
    const int32_t p = splitParent();
    const int32_t part = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t temp = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTTempSplit});
    const int32_t plain = write({.type = zelTTIncrease, .account = kSavings, .category = kFood});
    // `m` leaves an argument out, while `null` passes Null; the two are refused with different
    // errors.
    const rt::Variant m = rt::Variant::missing(), null = rt::Variant::null();
    // The snapshot is taken before the table is built, because every opError runs while the cases
    // are built, so the single comparison after the loop covers all of them.
    const QString before = snapshot();
    struct Case { const char* what; long error; long expected; };
    const Case cases[] = {
        {"kind 7", opError(7), zelENInvalidPara},
        {"kind -1", opError(-1), zelENInvalidPara},
        {"no database", errorOf([&] { zel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, nullptr); }), zelENInvalidPara},
        {"copy without parent", opError(zelMTSTRTCopyFromSplit), zelENWantingPara},
        {"copy with Null parent", opError(zelMTSTRTCopyFromSplit, null), zelENInvalidPara},
        {"copy with a text parent", opError(zelMTSTRTCopyFromSplit, "abc"), zelENInvalidPara},
        {"attach without parent", opError(zelMTSTRTSetParentTransactionRecordNumber, m, m, m, 2), zelENWantingPara},
        {"attach without order", opError(zelMTSTRTSetParentTransactionRecordNumber, p), zelENInvalidPara},
        {"attach to a part", opError(zelMTSTRTSetParentTransactionRecordNumber, part, m, m, 2), zelENInvalidPara},
        {"attach to a temporary row", opError(zelMTSTRTSetParentTransactionRecordNumber, temp, m, m, 2), zelENInvalidPara},
        {"attach to a row that is not split", opError(zelMTSTRTSetParentTransactionRecordNumber, plain, m, m, 2), zelENInvalidPara},
        {"move without old account", opError(zelMTSTRTChangeParentAccountNumber, m, m, kCash), zelENWantingPara},
        {"move with Null account", opError(zelMTSTRTChangeParentAccountNumber, m, kSavings, null), zelENInvalidPara},
        {"move with a text account", opError(zelMTSTRTChangeParentAccountNumber, m, kSavings, "cash"), zelENInvalidPara},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error, c.expected) << c.what;
    }
    EXPECT_EQ(snapshot(), before);
    // A sell row cannot become a part: attaching it fails whole.
    write({.type = zelTTSell, .account = kInvest, .item = kItem, .recordType = zelTRTTempSplit, .other = kSavings,
           .quantity = 1});
    const QString withSell = snapshot();
    // The temporary increase row written earlier is not attached either: the whole call fails with
    // no change.
    EXPECT_EQ(opError(zelMTSTRTSetParentTransactionRecordNumber, p, m, m, 2), zelENInvalidPara);
    EXPECT_EQ(snapshot(), withSell);
    // Clearing empty sets succeeds.
    EXPECT_TRUE(op(zelMTSTRTDelAllSaveTempSplit));
    // This kind takes no arguments, so the text values and order 9 cause no error.
    EXPECT_TRUE(op(zelMTSTRTDelAllSaveTempSplit, "ignored", "ignored", "ignored", 9));
}

// A split edit as the program runs it: fill, snapshot, change, cancel, change, done, attach.
TEST_F(LedgerTempSplitTest, OperationsRoundTripASplitEdit)
{
    // NextCheckNumber is reset again after the parent is written, so any later change could only
    // come from copying or attaching.
    sql("UPDATE Account SET NextCheckNumber='500' WHERE AccountNumber= 1");
    const int32_t p = splitParent();  // number "101"
    sql("UPDATE Account SET NextCheckNumber='500' WHERE AccountNumber= 1");
    write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .category = kFood, .total = 30, .parent = p});
    write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash, .total = 20, .parent = p});
    const QStringList parts = rowsOf(zelTRTSplit);

    ASSERT_TRUE(op(zelMTSTRTCopyFromSplit, p));
    EXPECT_EQ(rowsOf(zelTRTTempSplit), parts);
    const QStringList firstNumbers = numbersOf(zelTRTTempSplit);
    // A second copy replaces the first set rather than adding to it: the rows still equal the two
    // parts, under other numbers.
    ASSERT_TRUE(op(zelMTSTRTCopyFromSplit, p));
    EXPECT_EQ(rowsOf(zelTRTTempSplit), parts);
    EXPECT_NE(numbersOf(zelTRTTempSplit), firstNumbers);
    EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber= 1").toString(), "500");

    // The temporary set is copied to the saved set, which Cancel restores from.
    ASSERT_TRUE(op(zelMTSTRTCopyToSaveTempSplit));
    EXPECT_EQ(rowsOf(zelTRTSaveTempSplit), parts);
    // Changes in the dialog, then Cancel: the snapshot comes back under new numbers.
    const QStringList temps = numbersOf(zelTRTTempSplit);
    write({.mode = zelMTRTEdit, .number = temps[0].toInt(), .total = 99});
    write({.mode = zelMTRTDel, .number = temps[1].toInt()});
    // Restoring gives back both rows as they were before the edit and the delete, but none of them
    // reuses a number from before.
    ASSERT_TRUE(op(zelMTSTRTCopyFromSaveTempSplit));
    EXPECT_EQ(rowsOf(zelTRTTempSplit), parts);
    for (const QString& n : numbersOf(zelTRTTempSplit))
        EXPECT_FALSE(temps.contains(n));
    ASSERT_TRUE(op(zelMTSTRTDelAllSaveTempSplit));
    EXPECT_TRUE(rowsOf(zelTRTSaveTempSplit).isEmpty());

    // Changed again and Done: the temporary rows replace the parts.
    write({.mode = zelMTRTEdit, .number = numbersOf(zelTRTTempSplit)[0].toInt(), .total = 45});
    write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit, .total = 5});
    const QStringList edited = rowsOf(zelTRTTempSplit);
    zel.calls.clear();
    // Done: the temporary rows replace p's old parts, in entry order.
    ASSERT_TRUE(op(zelMTSTRTSetParentTransactionRecordNumber, p, rt::Variant::missing(), rt::Variant::missing(), zelFTVOTByEntryOrder));
    EXPECT_TRUE(rowsOf(zelTRTTempSplit).isEmpty());
    EXPECT_EQ(rowsOf(zelTRTSplit), edited);
    // Three links: the two copied rows and the decrease added above.
    EXPECT_EQ(count("SplitTransactionInfo"), 3);
    EXPECT_EQ(count("TransactionRecord WHERE TransactionRecordType= 4 AND TransactionNumber='101' AND TransactionDate=#3/1/2002# AND PayeeNumber= 1"), 3);
    EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber= 1").toString(), "500");
    EXPECT_TRUE(op(zelMTSTRTDelAllTempSplit));

    // With an empty temporary set the parent keeps no parts and stays split.
    ASSERT_TRUE(op(zelMTSTRTSetParentTransactionRecordNumber, p, rt::Variant::missing(), rt::Variant::missing(), zelFTVOTByDate));
    EXPECT_EQ(count("SplitTransactionInfo"), 0);
    EXPECT_EQ(field(p, "CategoryNumber").toLong(), split);
    EXPECT_EQ(count("TransactionRecord"), 1);
    // Copying from a transaction without parts, or from no transaction, leaves the set empty.
    write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTTempSplit});
    // 9999 names no transaction, yet the temporary row written just before is still cleared.
    ASSERT_TRUE(op(zelMTSTRTCopyFromSplit, 9999));
    EXPECT_TRUE(rowsOf(zelTRTTempSplit).isEmpty());
}

TEST_F(LedgerTempSplitTest, MovingToAnotherAccountRewritesTransfers)
{
    // Old account savings (1), new account checking (8), a third account cash (2).
    const Args temp{.recordType = zelTRTTempSplit, .category = kFood};
    const int32_t inc = writeWith(temp, zelTTIncrease, kSavings, rt::Variant::missing());
    const int32_t oldToThird = writeWith(temp, zelTTTransfer, kSavings, kCash);
    const int32_t oldToNew = writeWith(temp, zelTTTransfer, kSavings, kChecking);
    const int32_t thirdToOld = writeWith(temp, zelTTTransfer, kCash, kSavings);
    const int32_t newToOld = writeWith(temp, zelTTTransfer, kChecking, kSavings);
    const int32_t buy = writeWith(temp, zelTTBuy, kInvest, kSavings, kItem);
    // The temporary rows are rewritten by the same rules a parent's move applies to its parts: the
    // expected strings match those in the split tests.
    ASSERT_TRUE(op(zelMTSTRTChangeParentAccountNumber, rt::Variant::missing(), kSavings, kChecking));
    EXPECT_EQ(accounts(inc), "10 8 Null 100");
    EXPECT_EQ(accounts(oldToThird), "12 8 2 Null");
    EXPECT_EQ(accounts(oldToNew), "11 8 Null Null");
    EXPECT_EQ(accounts(thirdToOld), "12 2 8 Null");
    EXPECT_EQ(accounts(newToOld), "10 8 Null Null");
    EXPECT_EQ(accounts(buy), "2 6 8 100");
    // The same account on both sides still moves increases and fund accounts.
    ASSERT_TRUE(op(zelMTSTRTChangeParentAccountNumber, rt::Variant::missing(), kCash, kCash));
    EXPECT_EQ(accounts(inc), "10 2 Null 100");
    EXPECT_EQ(accounts(buy), "2 6 2 100");
}
