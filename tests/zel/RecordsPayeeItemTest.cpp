// Payees and account items: their columns, uniqueness, and deletion with the rows that name them.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// The item and payee are spliced in as SQL text, so passing "NULL" leaves that column empty.
// Account 1 must exist before this is called.
void addTransaction(const dao::DatabasePtr& db, int type, const char* item, const char* payee, int recordType = 0)
{
    exec(db, QStringLiteral("INSERT INTO TransactionRecord (TransactionType,AccountNumber,AccountItemNumber,"
                            "TransactionRecordType,TransactionDate,TransactionNumber,PayeeNumber,"
                            "TransactionFlagType,Quantity,Price,Total) VALUES (%1,1,%2,%3,#1/1/2002#,'',%4,0,0,0,1)")
                 .arg(type).arg(QLatin1String(item)).arg(recordType).arg(QLatin1String(payee)));
}

// Every favourite gets ChartReportType 4. The kind and the parameter, which holds an item or payee
// number, vary.
void addFavourite(const dao::DatabasePtr& db, int number, int kind, long parameter)
{
    exec(db, QStringLiteral("INSERT INTO ChartReportSubType VALUES (%1,%2,4,'f%1',0,1,True,'t',0,1,NULL,NULL,%3,0,NULL)")
                 .arg(number).arg(kind).arg(parameter));
}

TEST_F(ZelNewFileTest, RecordsPayeesNeedNoUniqueNameAndGoWithoutTheirTransactions)
{
    auto payees = table(db, "Payee");
    rt::Variant first = rt::Variant::empty(), second = rt::Variant::empty();
    // The first payee gets an extra empty-text argument. The checks below expect its Province to
    // hold empty text and not Null.
    ASSERT_TRUE(zel().ModifyPayeeTableRecord(zelMTRTNew, db, payees, first, rt::Variant("张三"), rt::Variant("")));
    // A second payee with the same name is accepted, since payee names need not be unique.
    ASSERT_TRUE(zel().ModifyPayeeTableRecord(zelMTRTNew, db, payees, second, rt::Variant("张三")));
    EXPECT_EQ(valueOf(db, "Payee", "PayeeNumber", first.toLong(), "Province").toString(), QString());
    EXPECT_FALSE(valueOf(db, "Payee", "PayeeNumber", first.toLong(), "Province").isNull());
    // Only the comment changes; the postcode keeps its leading zero.
    ASSERT_TRUE(zel().ModifyPayeeTableRecord(zelMTRTEdit, db, payees, first, M, M, M, M, rt::Variant("010010"),
                                             M, M, M, M, rt::Variant("老朋友")));
    EXPECT_EQ(valueOf(db, "Payee", "PayeeNumber", first.toLong(), "PC").toString(), "010010");
    EXPECT_EQ(valueOf(db, "Payee", "PayeeNumber", first.toLong(), "PayeeName").toString(), "张三");
    EXPECT_EQ(valueOf(db, "Payee", "PayeeNumber", first.toLong(), "Comment").toString(), "老朋友");

    // Both transactions below refer to account 1, so it has to be inserted first.
    exec(db, "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (1,0,'a',0,0)");
    const QString p = QString::number(first.toLong());
    addTransaction(db, 11, "NULL", p.toLatin1().constData());
    addTransaction(db, 11, "NULL", p.toLatin1().constData(), 2);
    // Three favourites carry the payee numbers, and only one of them is expected to go with the
    // deleted payee.
    addFavourite(db, 100, 28, first.toLong());
    addFavourite(db, 101, 28, second.toLong());
    addFavourite(db, 102, 29, first.toLong());
    // IfCanDel answers true even though two transactions and favourites refer to the payee.
    EXPECT_TRUE(zel().ModifyPayeeTableRecord(zelMTRTIfCanDel, db, payees, first));
    EXPECT_TRUE(zel().ModifyPayeeTableRecord(zelMTRTDel, db, payees, first));
    EXPECT_EQ(count(db, "Payee"), 1);
    // Both transactions stay but lose their payee.
    EXPECT_EQ(count(db, "TransactionRecord WHERE PayeeNumber IS NULL"), 2);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 2);
}

class RecordsAccountItemTest : public ZelNewFileTest {
protected:
    // The EXPECT_TRUE inside means a call that returns normally must also return true. The helper
    // returns the raised error number or 0.
    long item(int32_t kind, rt::Variant& n, const rt::Variant& type, const rt::Variant& name,
              const rt::Variant& code = M, const rt::Variant& par = M, const rt::Variant& maturity = M)
    {
        auto rs = table(db, "AccountItem");
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyAccountItemTableRecord(kind, db, rs, n, type, name, code, par, maturity));
        });
    }
};

TEST_F(RecordsAccountItemTest, ItemsKeepTheirTypeAndANameUniqueWithinIt)
{
    rt::Variant a = rt::Variant::empty(), b = rt::Variant::empty();
    const auto before = contents(db);
    EXPECT_EQ(item(zelMTRTNew, a, M, rt::Variant("x")), zelENWantingPara);
    EXPECT_EQ(item(zelMTRTNew, a, Null, rt::Variant("x")), zelENInvalidPara);
    EXPECT_EQ(item(zelMTRTNew, a, rt::Variant(42), rt::Variant("x")), zelENInvalidPara);
    // An account-item code too long for its column is refused as DataIsTooBig.
    EXPECT_EQ(item(zelMTRTNew, a, rt::Variant(0), rt::Variant("x"), rt::Variant("十八个字节长的代码")), zelENDataIsTooBig);
    // None of the refusals above wrote anything.
    EXPECT_EQ(contents(db), before);
    // A negative par value and a maturity date are accepted. The stored par value is checked
    // below.
    EXPECT_EQ(item(zelMTRTNew, a, rt::Variant(0), rt::Variant("abc"), rt::Variant("600000"), rt::Variant(-5),
                   rt::Variant(rt::DateSerial(99, 1, 1))), 0);
    // The same name is accepted under another item type.
    EXPECT_EQ(item(zelMTRTNew, b, rt::Variant(1), rt::Variant("abc")), 0);  // another type
    // Uniqueness within a type ignores case, so "ABC" clashes with "abc".
    EXPECT_EQ(item(zelMTRTNew, b, rt::Variant(0), rt::Variant("ABC")), zelENNameIsBeingUsed);
    EXPECT_EQ(valueOf(db, "AccountItem", "AccountItemNumber", a.toLong(), "ParValue").toCurrency(),
              rt::Currency::fromLong(-5));
    // An Edit that would move the item to another type is refused.
    EXPECT_EQ(item(zelMTRTEdit, a, rt::Variant(1), M), zelENInvalidPara);     // never another type
    // Renaming an item to its own name in another case is not a clash.
    EXPECT_EQ(item(zelMTRTEdit, a, rt::Variant(0), rt::Variant("Abc")), 0);   // own name, other case
    // Null clears the code, par value and maturity, while Missing keeps the other fields.
    EXPECT_EQ(item(zelMTRTEdit, a, M, M, Null, Null, Null), 0);
    EXPECT_TRUE(valueOf(db, "AccountItem", "AccountItemNumber", a.toLong(), "AccountItemCode").isNull());
    EXPECT_EQ(item(zelMTRTIfCanEdit, a, M, M), 0);
}

TEST_F(RecordsAccountItemTest, AnItemWithTransactionsOtherThanOtherIncomeOrExpenseStays)
{
    rt::Variant a = rt::Variant::empty();
    ASSERT_EQ(item(zelMTRTNew, a, rt::Variant(0), rt::Variant("某股票")), 0);
    // Account 1 is created because the transactions below refer to it.
    exec(db, "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (1,8,'i',0,0)");
    const QByteArray n = QByteArray::number(qlonglong(a.toLong()));
    addTransaction(db, 8, n.constData(), "NULL");
    addTransaction(db, 9, n.constData(), "NULL", 2);
    exec(db, "INSERT INTO LatestPriceInfo VALUES (" + n + ",3.5)");
    exec(db, "INSERT INTO PriceRecord VALUES (" + n + ",#1/1/2002#,0,2,3.5)");
    addFavourite(db, 100, 27, a.toLong());
    addFavourite(db, 101, 28, a.toLong());
    // This scheduled transaction of type 2 is the only row that blocks deletion. Once it is
    // removed, the delete goes ahead despite the type 8 and 9 transactions.
    addTransaction(db, 2, n.constData(), "NULL", 2);  // a scheduled buy
    const auto before = contents(db);
    EXPECT_EQ(item(zelMTRTIfCanDel, a, M, M), zelENAccountItemHasTransaction);
    EXPECT_EQ(item(zelMTRTDel, a, M, M), zelENAccountItemHasTransaction);
    // The refused IfCanDel and Del leave the file exactly as it was.
    EXPECT_EQ(contents(db), before);
    exec(db, "DELETE FROM TransactionRecord WHERE TransactionType=2");
    EXPECT_EQ(item(zelMTRTDel, a, M, M), 0);
    // Deleting the item also removes its latest price and price records.
    EXPECT_EQ(count(db, "AccountItem") + count(db, "LatestPriceInfo") + count(db, "PriceRecord"), 0);
    // The item's two remaining transactions stay, but their item column is cleared.
    EXPECT_EQ(count(db, "TransactionRecord WHERE AccountItemNumber IS NULL"), 2);
    // One of the two favourites goes with the item and the other is expected to stay.
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 1);
}

} // namespace
