// Table recordsets: named indexes, equality seeks on one to three key columns, the engine's text
// comparison, walking in index order, and writes seen at once.
#include "DbFixture.h"

using namespace dbtest;

namespace {

// Walks from MoveFirst forward until EOF_ and collects the field as text. It leaves the recordset
// past the last row.
QStringList walk(dao::Recordset& rs, const char* field) {
    QStringList out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << rs.Fields(field).toString();
    return out;
}

// Walks from MoveLast back until BOF, so it leaves the recordset before the first row.
QStringList walkBack(dao::Recordset& rs, const char* field) {
    QStringList out;
    for (rs.MoveLast(); !rs.BOF(); rs.MovePrevious()) out << rs.Fields(field).toString();
    return out;
}

} // namespace

TEST_F(DbTest, SeekOnCompositeKeys) {
    createLedger();
    run({"INSERT INTO AccountItemType VALUES (0,2,2,'股票',NULL)", "INSERT INTO PriceType VALUES (0,1,2,'系统价格',NULL)",
         "INSERT INTO PriceType VALUES (1,0,2,'收盘价',NULL)",
         "INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (7,0,'甲')",
         "INSERT INTO PriceRecord VALUES (7,#8/5/2002#,0,2,10.5)", "INSERT INTO PriceRecord VALUES (7,#8/5/2002#,1,2,11)",
         "INSERT INTO PriceRecord VALUES (7,#8/6/2002#,0,2,12)"});
    auto rs = db->OpenRecordset("PriceRecord");
    rs->setIndex("PrimaryIndex");
    // The full three-part key is item 7, 5 Aug 2002 and price type 1, which picks the row priced
    // 11 rather than the type 0 row priced 10.5.
    rs->Seek("=", 7, rt::DateSerial(2002, 8, 5), 1);
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Price").toDouble(), 11.0);
    rs->Seek("=", 7, rt::DateSerial(2002, 8, 6));  // a leading part of the key: first match
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Price").toDouble(), 12.0);
    // A failed seek leaves no current record, so reading a field and Edit both raise
    // NoCurrentRecord.
    rs->Seek("=", 7, rt::DateSerial(2002, 8, 7), 0);
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(errorOf([&] { rs->Fields("Price"); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), dao::err::NoCurrentRecord);

    auto budget = db->OpenRecordset("Account");
    // Seek without an index set first raises NoCurrentIndex.
    EXPECT_EQ(errorOf([&] { budget->Seek("=", 1); }), dao::err::NoCurrentIndex);
}

TEST_F(DbTest, SeekComparesTextWithoutRegardToCase) {
    createLedger();
    run({"INSERT INTO TransactionNumberType VALUES (1,2,'ATM','ATM',NULL)"});
    auto rs = db->OpenRecordset("TransactionNumberType");
    rs->setIndex("TransactionNumberTypeTransactionNumberIndex");
    // "atm" matches the stored 'ATM', but "ATM1" does not, so the match is on the whole value, not
    // on a prefix.
    rs->Seek("=", "atm");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("TransactionNumberTypeName").toString(), "ATM");
    rs->Seek("=", "ATM1");
    EXPECT_TRUE(rs->NoMatch());
    rs->Seek("=", "一个太长的交易号码");  // longer than the field: cannot be there
    EXPECT_TRUE(rs->NoMatch());

    auto accounts = db->OpenRecordset("Account");
    accounts->setIndex("AccountType_AccountNameIndex");
    // On the two-part key, type 4 with "VISA" finds account 3. The SQL count shows that = in a
    // WHERE also ignores case.
    accounts->Seek("=", 4, "VISA");
    ASSERT_FALSE(accounts->NoMatch());
    EXPECT_EQ(accounts->Fields("AccountNumber").toLong(), 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM Account WHERE AccountName='visa'").toLong(), 1);
}

// Texts sort in code page 936 order (啊 < 北 < 中), Latin letters without regard to case, both in
// an index and in ORDER BY.
TEST_F(DbTest, ChineseNamesSortInCodePageOrder) {
    createLedger();
    run({"INSERT INTO Category VALUES (6,0,1,'banana',NULL)", "INSERT INTO Category VALUES (7,0,1,'Cherry',NULL)"});
    const QStringList expected = {"banana", "Cherry", "Food", "啊", "北", "中"};
    // The Latin names sort without regard to case, banana < Cherry < Food, and come before the
    // Chinese ones, which follow code page order.
    EXPECT_EQ(column("SELECT * FROM Category WHERE CategoryType=1 ORDER BY CategoryName", "CategoryName"), expected);
    auto rs = db->OpenRecordset("Category");
    rs->setIndex("CategoryType_CategoryNameIndex");
    // The index is on type and then name, so the walk gives the type 0 row first and then the same
    // list as the query.
    QStringList walked = walk(*rs, "CategoryName");
    EXPECT_EQ(walked.mid(1), expected);  // type 0 ("apple") comes first
}

TEST_F(DbTest, WalkFollowsTheIndexBothWays) {
    createLedger();
    // The payee numbers include −32768 and 32767, the ends of the key's range.
    run({"INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (-32768,'a')", "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (5,'b')",
         "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (-3,'c')", "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (32767,'d')"});
    auto rs = db->OpenRecordset("Payee");
    EXPECT_EQ(walk(*rs, "PayeeName"), QStringList({"a", "b", "c", "d"}));  // no index: order of entry
    rs->setIndex("PrimaryIndex");
    // In key order −32768, −3, 5, 32767, the names come out as a, c, b, d, and walking back
    // reverses them.
    EXPECT_EQ(walk(*rs, "PayeeName"), QStringList({"a", "c", "b", "d"}));
    EXPECT_EQ(walkBack(*rs, "PayeeName"), QStringList({"d", "b", "c", "a"}));
    EXPECT_EQ(rs->RecordCount(), 4);
    // walkBack ended at BOF, so a further MovePrevious raises.
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), dao::err::NoCurrentRecord);  // already before the first

    // A deleted row stays current as deleted; the walk goes on after it.
    rs->Seek("=", -3);
    // The seek makes 'c' (−3) current. After Delete, reading it raises RecordDeleted, and MoveNext
    // goes to the next key, 5, which is 'b'.
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->Fields("PayeeName"); }), dao::err::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("PayeeName").toString(), "b");
    // An edited key moves the row in the order; it stays current.
    rs->Edit();
    // The key changes from 5 to −32000. After Update, 'b' is still current, and the next key after
    // it is 32767, which is 'd'.
    rs->setField("PayeeNumber", -32000);
    rs->Update();
    EXPECT_EQ(rs->Fields("PayeeName").toString(), "b");
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("PayeeName").toString(), "d");

    auto empty = db->OpenRecordset("Budget");
    // On an empty table, BOF and EOF_ are both true from the start, and RecordCount is 0.
    EXPECT_TRUE(empty->BOF() && empty->EOF_());
    EXPECT_EQ(empty->RecordCount(), 0);
}

// An index over a column that may be empty walks every row, the empty ones first.
TEST_F(DbTest, WalkOnAnIndexWithEmptyValues) {
    createLedger();
    addTransaction(2, rt::Variant::null(), rt::DateSerial(2002, 1, 1), 1);
    addTransaction(1, 3, rt::DateSerial(2002, 1, 2), 2);
    addTransaction(3, rt::Variant::null(), rt::DateSerial(2002, 1, 3), 3);
    addTransaction(1, 2, rt::DateSerial(2002, 1, 4), 4);
    auto rs = db->OpenRecordset("TransactionRecord");
    rs->setIndex("TransactionRecord_ToOrFundAccountNumberIndex");
    // Totals 1 and 3 have no ToOrFundAccountNumber and come first in entry order. They are
    // followed by account 2 (Total 4) and account 3 (Total 2).
    EXPECT_EQ(walk(*rs, "Total"), QStringList({"1", "3", "4", "2"}));
    EXPECT_EQ(walkBack(*rs, "Total"), QStringList({"2", "4", "3", "1"}));
}

TEST_F(DbTest, BookmarksAndWritesSeenAtOnce) {
    createLedger();
    auto rs = db->OpenRecordset("Payee");
    rs->setIndex("PrimaryIndex");
    rs->AddNew();
    rs->setField("PayeeNumber", 10);
    rs->setField("PayeeName", "新");
    EXPECT_EQ(rs->Fields("PayeeName").toString(), "新");  // the pending value reads back
    rs->Update();
    // Moving to LastModified makes the row just added current, so its fields can be read and its
    // Bookmark taken.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("PayeeNumber").toLong(), 10);
    const auto mark = rs->Bookmark();

    // Rows written by SQL are found by the next seek; a row deleted by SQL reads as deleted.
    db->Execute("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (11,'SQL')");
    // A row inserted by SQL is found by the recordset's next seek, without reopening.
    rs->Seek("=", 11);
    EXPECT_FALSE(rs->NoMatch());
    rs->setBookmark(mark);
    db->Execute("UPDATE Payee SET PayeeName='改' WHERE PayeeNumber=10");
    // An SQL change to the current row reads through the recordset at once.
    EXPECT_EQ(rs->Fields("PayeeName").toString(), "改");
    db->Execute("DELETE FROM Payee WHERE PayeeNumber=10");
    EXPECT_EQ(errorOf([&] { rs->Fields("PayeeName"); }), dao::err::RecordDeleted);
    // The bookmark of a deleted row is refused. Update with no Edit or AddNew pending raises
    // UpdateWithoutEdit.
    EXPECT_EQ(errorOf([&] { rs->setBookmark(mark); }), dao::err::InvalidBookmark);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), dao::err::UpdateWithoutEdit);
}

TEST_F(DbTest, DynasetFindFirstAndEditing) {
    createLedger();
    auto rs = db->OpenRecordset("Category", dao::dbOpenDynaset);
    // FindFirst compares 'FOOD' without regard to case and finds category 1. FindNext then
    // searches on from there and gives category 2.
    rs->FindFirst("CategoryType=1 AND CategoryName='FOOD'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("CategoryNumber").toLong(), 1);
    rs->FindNext("CategoryType= 1");
    EXPECT_EQ(rs->Fields("CategoryNumber").toLong(), 2);
    rs->FindFirst("CategoryAttr=11");
    EXPECT_TRUE(rs->NoMatch());
    // ISNULL and LIKE with the * wildcard together pick category 5. The Edit through the dynaset
    // is then seen by SQL.
    rs->FindFirst("ISNULL(Comment) AND CategoryName LIKE 'ap*'");
    EXPECT_EQ(rs->Fields("CategoryNumber").toLong(), 5);
    rs->Edit();
    rs->setField("Comment", "水果");
    rs->Update();
    EXPECT_EQ(scalar("SELECT Comment FROM Category WHERE CategoryNumber=5").toString(), "水果");

    auto query = db->OpenRecordset("SELECT T1.*,T2.AccountName FROM TransactionRecord AS T1,Account AS T2 "
                                   "WHERE T1.AccountNumber=T2.AccountNumber");
    // A joined query with no transactions opens empty and read-only, so AddNew raises ReadOnly and
    // MoveFirst raises NoCurrentRecord.
    EXPECT_TRUE(query->EOF_() && query->BOF());
    EXPECT_EQ(errorOf([&] { query->AddNew(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { query->MoveFirst(); }), dao::err::NoCurrentRecord);
}
