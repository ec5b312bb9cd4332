// The classification hierarchy: reserved names, names unique within their parent, and
// deletions that clear every transaction reference and favourite of the rows that go.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// Each test starts from a new file with the three levels open as classes, items and subs.
class RecordsClassificationTest : public ZelNewFileTest {
protected:
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        classes = table(db, QStringLiteral("Classification"));
        items = table(db, QStringLiteral("ClassificationItem"));
        subs = table(db, QStringLiteral("ClassificationSubItem"));
    }
    void TearDown() override
    {
        classes.reset();
        items.reset();
        subs.reset();
        ZelNewFileTest::TearDown();
    }
    // n is taken by reference, so a New hands the new number back to the caller.
    long cls(int32_t kind, rt::Variant& n, const rt::Variant& name)
    {
        return errorOf([&] { EXPECT_TRUE(zel().ModifyClassificationTableRecord(kind, db, classes, n, name)); });
    }
    long item(int32_t kind, rt::Variant& n, const rt::Variant& parent, const rt::Variant& name)
    {
        return errorOf([&] { EXPECT_TRUE(zel().ModifyClassificationItemTableRecord(kind, db, items, n, parent, name)); });
    }
    long sub(int32_t kind, rt::Variant& n, const rt::Variant& parent, const rt::Variant& name)
    {
        return errorOf([&] { EXPECT_TRUE(zel().ModifyClassificationSubItemTableRecord(kind, db, subs, n, parent, name)); });
    }
    // The make helpers expect success and print the name on failure.
    long makeItem(const rt::Variant& parent, const char* name)
    {
        rt::Variant n = rt::Variant::empty();
        EXPECT_EQ(item(zelMTRTNew, n, parent, rt::Variant(name)), 0) << name;
        return n.toLong();
    }
    long makeSub(const rt::Variant& parent, const char* name)
    {
        rt::Variant n = rt::Variant::empty();
        EXPECT_EQ(sub(zelMTRTNew, n, parent, rt::Variant(name)), 0) << name;
        return n.toLong();
    }
    long makeClass(const char* name)
    {
        rt::Variant n = rt::Variant::empty();
        EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant(name)), 0) << name;
        return n.toLong();
    }
    dao::RecordsetPtr classes, items, subs;
};

TEST_F(RecordsClassificationTest, NamesReservedAndUniqueWithinTheirParent)
{
    const long project = makeClass("项目");
    const long place = makeClass("地点");
    rt::Variant n = rt::Variant::empty();
    const auto before = contents(db);
    // "分类1" and "分类2" are reserved classification names. At 585, " 分类1" with a leading space is
    // accepted.
    EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant("分类1")), zelENNameIsReserved);
    EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant("分类2")), zelENNameIsReserved);
    EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant("项目")), zelENNameIsBeingUsed);
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant("  -abc")), zelENPrefixIsReserved);
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant("分解")), zelENNameIsReserved);
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant("O'Brien")), 0);  // bound, not pasted
    // Uniqueness ignores letter case, so "o'brien" clashes with "O'Brien".
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant("o'brien")), zelENNameIsBeingUsed);
    // 99 names no classification, and 12345 at 580 names no item.
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(99), rt::Variant("x")), zelENInvalidPara);
    EXPECT_EQ(item(zelMTRTNew, n, M, rt::Variant("x")), zelENWantingPara);
    EXPECT_EQ(sub(zelMTRTNew, n, rt::Variant(12345), rt::Variant("x")), zelENInvalidPara);
    // A name of 33 characters is too big.
    EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant(QString(33, QLatin1Char('a')))), zelENDataIsTooBig);
    exec(db, "DELETE FROM ClassificationItem");  // the accepted "O'Brien" above
    EXPECT_EQ(contents(db), before);

    EXPECT_EQ(cls(zelMTRTNew, n, rt::Variant(" 分类1")), 0);
    const long house = makeItem(rt::Variant(project), "装修");
    // An item name only has to be unique within its own classification.
    makeItem(rt::Variant(place), "装修");  // another classification
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant(" -abc")), 0);
    EXPECT_EQ(item(zelMTRTNew, n, rt::Variant(project), rt::Variant("餐饮")), 0);  // an ordinary category's
    // Subitems do not reserve the prefix, but a second "  -油漆" under the same item is refused.
    const long paint = makeSub(rt::Variant(house), "  -油漆");
    EXPECT_EQ(sub(zelMTRTNew, n, rt::Variant(house), rt::Variant("  -油漆")), zelENNameIsBeingUsed);
    // Renames: the own name in other letter case is allowed; a move without a name is tested
    // by the unique index alone.
    rt::Variant p(project);
    EXPECT_EQ(cls(zelMTRTEdit, p, rt::Variant("项目")), 0);
    rt::Variant s(paint);
    EXPECT_EQ(sub(zelMTRTEdit, s, M, rt::Variant("  -油漆")), 0);
    rt::Variant h(house);
    // Moving the item into "地点", which already has a "装修", is refused by the unique index.
    EXPECT_EQ(item(zelMTRTEdit, h, rt::Variant(place), M), dao::err::DuplicateKey);
    // The second rename changes only the letter case of the item's own name.
    EXPECT_EQ(item(zelMTRTEdit, h, M, rt::Variant("Decor")), 0);
    EXPECT_EQ(item(zelMTRTEdit, h, M, rt::Variant("DECOR")), 0);
    EXPECT_EQ(valueOf(db, "ClassificationItem", "ClassificationItemNumber", house, "ClassificationItemName").toString(),
              "DECOR");
}

TEST_F(RecordsClassificationTest, DeletesClearEveryReferenceOnBothSides)
{
    const long project = makeClass("项目");
    const long x = makeItem(rt::Variant(project), "X");
    const long y = makeItem(rt::Variant(project), "Y");
    const long x1 = makeSub(rt::Variant(x), "x1");
    const long y1 = makeSub(rt::Variant(y), "y1");
    exec(db, "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (1,0,'a',0,0)");
    const QString tr = QStringLiteral(
        "INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,TransactionDate,"
        "TransactionNumber,Classification1ItemNumber,Classification1SubItemNumber,Classification2ItemNumber,"
        "Classification2SubItemNumber,TransactionFlagType,Quantity,Price,Total) VALUES "
        "(11,1,0,#1/1/2002#,'',%1,%2,%3,%4,0,0,0,1)");
    // Transaction 1 holds X and x1 in the first slot and Y and y1 in the second. Transaction 2
    // holds Y with X's x1 in the first slot and X in the second. The checks below rely on these
    // rows getting numbers 1 and 2.
    exec(db, tr.arg(x).arg(x1).arg(y).arg(y1));
    exec(db, tr.arg(y).arg(x1).arg(x).arg("NULL"));  // a sub-item of X under item Y
    const QString fav = QStringLiteral(
        "INSERT INTO ChartReportSubType VALUES (%1,30,4,'%1',0,1,True,'t',0,1,NULL,NULL,%2,%3,NULL)");
    // Favourite 100 names X, 101 names Y with x1, and 102 names Y with y1.
    exec(db, fav.arg(100).arg(x).arg(0));
    exec(db, fav.arg(101).arg(y).arg(x1));
    exec(db, fav.arg(102).arg(y).arg(y1));

    rt::Variant n(x);
    EXPECT_EQ(item(zelMTRTIfCanDel, n, M, M), 0);
    // Deleting X also removes x1. Transaction 1 loses its first slot entirely, and transaction 2
    // keeps Y but loses x1 and its second slot. Favourites 100 and 101 go, leaving 1.
    EXPECT_EQ(item(zelMTRTDel, n, M, M), 0);
    EXPECT_EQ(count(db, "ClassificationItem"), 1);
    EXPECT_EQ(count(db, "ClassificationSubItem"), 1);
    const QString first = QStringLiteral("TransactionRecord WHERE TransactionRecordNumber=1 AND ");
    EXPECT_EQ(count(db, first + QStringLiteral("Classification1ItemNumber IS NULL AND Classification1SubItemNumber IS NULL "
                                               "AND Classification2ItemNumber=%1 AND Classification2SubItemNumber=%2").arg(y).arg(y1)), 1);
    EXPECT_EQ(count(db, QStringLiteral("TransactionRecord WHERE TransactionRecordNumber=2 AND Classification1ItemNumber=%1 "
                                       "AND Classification1SubItemNumber IS NULL AND Classification2ItemNumber IS NULL").arg(y)), 1);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 1);

    rt::Variant s(y1);
    // Deleting y1 clears only the subitem in transaction 1, which keeps Y.
    EXPECT_EQ(sub(zelMTRTDel, s, M, M), 0);
    EXPECT_EQ(count(db, "TransactionRecord WHERE Classification2SubItemNumber IS NOT NULL"), 0);
    EXPECT_EQ(count(db, QStringLiteral("TransactionRecord WHERE Classification2ItemNumber=%1").arg(y)), 1);

    rt::Variant c(project);
    // Deleting the classification takes every item and subitem, clears every item reference and
    // the last favourite, and leaves both transactions in place.
    EXPECT_EQ(cls(zelMTRTDel, c, M), 0);
    EXPECT_EQ(count(db, "Classification") + count(db, "ClassificationItem") + count(db, "ClassificationSubItem"), 0);
    EXPECT_EQ(count(db, "TransactionRecord WHERE Classification1ItemNumber IS NOT NULL OR Classification2ItemNumber IS NOT NULL"), 0);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 0);
    EXPECT_EQ(count(db, "TransactionRecord"), 2);
}

} // namespace
