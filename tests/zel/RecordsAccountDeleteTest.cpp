// Deleting an account: its own transactions go with everything that hangs on them, transfers
// and investment payments are kept in the other account, and a failure changes nothing.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// A small book: savings A, cash B, checking C and investment I whose fund account is A.
class RecordsAccountDeleteTest : public ZelNewFileTest {
protected:
    enum : long { A = 1, B = 2, C = 3, I = 4 };
    long t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11;

    long add(int type, long account, const char* other, int recordType, int flag,
             const char* item = "NULL", const char* category = "NULL")
    {
        exec(db, QStringLiteral(
                     "INSERT INTO TransactionRecord (TransactionType,AccountNumber,AccountItemNumber,"
                     "TransactionRecordType,TransactionDate,TransactionNumber,ToOrFundAccountNumber,"
                     "CategoryNumber,TransactionFlagType,Quantity,Price,Total) VALUES "
                     "(%1,%2,%3,%4,#3/1/2002#,'',%5,%6,%7,1,1,25)")
                     .arg(type).arg(account).arg(QLatin1String(item)).arg(recordType)
                     .arg(QLatin1String(other), QLatin1String(category)).arg(flag));
        auto rs = db->OpenRecordset("SELECT MAX(TransactionRecordNumber) AS N FROM TransactionRecord",
                                    dao::dbOpenSnapshot);
        const long n = rs->Fields("N").toLong();
        rs->Close();
        return n;
    }

    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        const char* names[] = {"", "储蓄", "现金", "支票", "股票"};
        const int types[] = {0, zelATSavings, zelATCash, zelATChecking, zelATInvestment};
        for (long n = A; n <= I; ++n)
            exec(db, QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,"
                                    "OpeningBalance,Balance) VALUES (%1,%2,'%3',0,0)")
                         .arg(n).arg(types[n]).arg(QString::fromUtf8(names[n])));
        exec(db, "INSERT INTO AssociatedAccountInfo VALUES (4,1)");
        exec(db, "INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) "
                 "VALUES (1,0,'某股票')");
        t1 = add(12, A, "2", 0, 1 + 2 * 16);      // transfer A to B: A cleared, B reconciled
        t2 = add(11, B, "NULL", 0, 2);             // B's own decrease
        t3 = add(2, I, "1", 0, 128 + 16, "1");     // buy paid by A, carrying the price record
        t4 = add(3, I, "1", 0, 2 * 16, "1");       // sell paid into A
        t5 = add(5, I, "NULL", 0, 0, "1");         // reinvested dividend
        t6 = add(12, C, "4", 0, 1);                // transfer C to I
        t7 = add(11, B, "NULL", 0, 0, "NULL", "-32760");  // split parent of B
        t8 = add(11, B, "NULL", 4, 0);
        t9 = add(11, B, "NULL", 4, 0);
        t10 = add(11, B, "NULL", 2, 0);            // scheduled decrease of B
        t11 = add(12, A, "2", 2, 0);               // scheduled transfer A to B
        exec(db, QStringLiteral("INSERT INTO SplitTransactionInfo VALUES (%1,%2)").arg(t7).arg(t8));
        exec(db, QStringLiteral("INSERT INTO SplitTransactionInfo VALUES (%1,%2)").arg(t7).arg(t9));
        for (long t : {t10, t11})
            exec(db, QStringLiteral("INSERT INTO PaymentCalendar VALUES (%1,5,1,#12/31/9999#)").arg(t));
        exec(db, QStringLiteral("INSERT INTO CheckInfo VALUES (%1,#4/1/2002#)").arg(t10));
        exec(db, QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,1,-25)").arg(t1));
        exec(db, QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,2,25)").arg(t1));
        exec(db, QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,2,0)").arg(t8));
        // C remembers a split part of B; the file remembers B as last opened.
        exec(db, QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=%1 WHERE AccountNumber=3").arg(t8));
        exec(db, "UPDATE CommonInfo SET LastOpenedAccountNumber=2");
        const QString fav = QStringLiteral(
            "INSERT INTO ChartReportSubType VALUES (%1,%2,4,'%3',0,0,True,'t',0,1,NULL,NULL,%4,0,NULL)");
        exec(db, fav.arg(100).arg(25).arg("B余额").arg(B));
        exec(db, fav.arg(101).arg(26).arg("B价格").arg(B));
        exec(db, fav.arg(102).arg(25).arg("A余额").arg(A));
        accounts = table(db, QStringLiteral("Account"));
    }
    void TearDown() override
    {
        accounts.reset();
        ZelNewFileTest::TearDown();
    }
    long remove(clsZel& z, long account, int32_t kind = zelMTRTDel)
    {
        rt::Variant n(account);
        return errorOf([&] { EXPECT_TRUE(z.ModifyAccountTableRecord(kind, db, accounts, n)); });
    }
    // Type, account, other account, category attribute, flag, item and record type of a row.
    QString row(long t)
    {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT T.TransactionType,T.AccountNumber,T.ToOrFundAccountNumber,"
                           "C.CategoryAttr,T.TransactionFlagType,T.AccountItemNumber,"
                           "T.TransactionRecordType FROM TransactionRecord AS T LEFT JOIN Category AS C "
                           "ON T.CategoryNumber=C.CategoryNumber WHERE T.TransactionRecordNumber=%1").arg(t),
            dao::dbOpenSnapshot);
        QStringList values;
        if (!rs->EOF_())
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << text(rs->Fields(i));
        rs->Close();
        return values.isEmpty() ? QStringLiteral("gone") : values.join(QLatin1Char(' '));
    }

    ZelWithRecordedFollowUp z;
    dao::RecordsetPtr accounts;
};

TEST_F(RecordsAccountDeleteTest, IfCanDelAnswersTrueForEveryAccountAndChangesNothing)
{
    const auto before = contents(db);
    for (long a : {A, B, C, I})
        EXPECT_EQ(remove(z, a, zelMTRTIfCanDel), 0) << a;
    EXPECT_EQ(remove(z, 99, zelMTRTIfCanDel), zelENInvalidPara);
    EXPECT_EQ(remove(z, 99), zelENInvalidPara);
    EXPECT_EQ(contents(db), before);
    EXPECT_TRUE(z.calls.isEmpty());
}

TEST_F(RecordsAccountDeleteTest, DeletingTheReceivingAccountKeepsTheTransferInTheSender)
{
    ASSERT_EQ(remove(z, B), 0);
    EXPECT_EQ(z.calls, QStringList{QStringLiteral("UpdatePrice 4")});
    EXPECT_EQ(count(db, "Account WHERE AccountNumber=2"), 0);
    // The transfer stays in A as a decrease, filed under the category for transfers to a
    // deleted account, with A's own reconcile state and without B's.
    EXPECT_EQ(row(t1), QStringLiteral("11 1 <null> 2 1 <null> 0"));
    EXPECT_EQ(row(t11), QStringLiteral("11 1 <null> 2 0 <null> 2"));
    EXPECT_EQ(count(db, QStringLiteral("PaymentCalendar WHERE TransactionRecordNumber=%1").arg(t11)), 1);
    for (long t : {t2, t7, t8, t9, t10})
        EXPECT_EQ(row(t), QStringLiteral("gone")) << t;
    EXPECT_EQ(count(db, "TransactionRecord WHERE TransactionRecordType=128"), 0);
    EXPECT_EQ(count(db, "SplitTransactionInfo"), 0);
    EXPECT_EQ(count(db, "CheckInfo"), 0);
    EXPECT_EQ(count(db, "PaymentCalendar"), 1);
    EXPECT_EQ(count(db, "BalanceInfo"), 1);  // A's row of the transfer stays valid
    EXPECT_TRUE(valueOf(db, "Account", "AccountNumber", C, "CurrTransactionRecordNumber").isNull());
    EXPECT_EQ(count(db, "CommonInfo WHERE LastOpenedAccountNumber IS NULL"), 1);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 1);  // A's favourite stays
    EXPECT_EQ(row(t6), QStringLiteral("12 3 4 <null> 1 <null> 0"));         // untouched
}

TEST_F(RecordsAccountDeleteTest, DeletingTheSenderMovesTheTransferAndUnlinksTheInvestment)
{
    exec(db, "UPDATE CommonInfo SET LastOpenedAccountNumber=3");
    ASSERT_EQ(remove(z, A), 0);
    // Moved into B as an increase: B's reconcile state moves into the low half.
    EXPECT_EQ(row(t1), QStringLiteral("10 2 <null> 1 2 <null> 0"));
    EXPECT_EQ(row(t11), QStringLiteral("10 2 <null> 1 0 <null> 2"));
    // The investment's payments stay in I without fund account and without A's half.
    EXPECT_EQ(row(t3), QStringLiteral("2 4 <null> <null> 128 1 0"));
    EXPECT_EQ(row(t4), QStringLiteral("3 4 <null> <null> 0 1 0"));
    EXPECT_EQ(count(db, "AssociatedAccountInfo"), 0);
    EXPECT_EQ(count(db, "CommonInfo WHERE LastOpenedAccountNumber=3"), 1);
    EXPECT_EQ(count(db, "BalanceInfo WHERE AccountNumber=1"), 0);
}

TEST_F(RecordsAccountDeleteTest, DeletingAnInvestmentAccountKeepsItsPaymentsInTheFundAccount)
{
    ASSERT_EQ(remove(z, I), 0);
    // The buy becomes a decrease of A, the sell an increase, each without item or price mark.
    EXPECT_EQ(row(t3), QStringLiteral("11 1 <null> 2 1 <null> 0"));
    EXPECT_EQ(row(t4), QStringLiteral("10 1 <null> 1 2 <null> 0"));
    EXPECT_EQ(row(t5), QStringLiteral("gone"));
    // A transfer into the investment account stays in C as a decrease with its category.
    EXPECT_EQ(row(t6), QStringLiteral("11 3 <null> <null> 1 <null> 0"));
    EXPECT_EQ(count(db, "AssociatedAccountInfo"), 0);
    EXPECT_EQ(count(db, "TransactionRecord WHERE AccountNumber=4 OR ToOrFundAccountNumber=4"), 0);
}

TEST_F(RecordsAccountDeleteTest, AFailingFollowUpLeavesTheFileAsItWas)
{
    const auto before = contents(db);
    z.failWith = dao::err::DiskFull;
    EXPECT_EQ(remove(z, B), dao::err::DiskFull);
    EXPECT_EQ(contents(db), before);
    EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);
    // A reference that no statement settles keeps the account: nothing is reported as done.
    exec(db, "CREATE TABLE Extra (AccountNumber SHORT NOT NULL CONSTRAINT Extra_AccountNumberIndex REFERENCES Account)");
    exec(db, "INSERT INTO Extra VALUES (3)");
    const auto withExtra = contents(db);
    z.failWith = 0;
    EXPECT_EQ(remove(z, C), dao::err::RelatedRecordsExist);
    EXPECT_EQ(contents(db), withExtra);
}

} // namespace
