// The schema of a new data file: its 26 tables, the named indexes that callers seek on, and the
// keys, unique constraints, references and field rules that protect the data.
#include "CreateSupport.h"
#include "zel/ZelSchema.h"

using zeltest::countRows;

// Compares the tables as sets of names: both lists are sorted first, so the order TableDefs gives
// does not matter, but a missing, extra or repeated table still fails.
TEST_F(ZelNewFileTest, HoldsTheTwentySixTables)
{
    // The same 26 names kIndexes lists, one entry per table.
    QStringList expected = {
        "CommonInfo", "Account", "AssociatedAccountInfo", "AccountItemType", "PriceType",
        "AccountItemPriceType", "AccountItem", "LatestPriceInfo", "PriceRecord",
        "AccountItemTransactionType", "TransactionNumberType", "Payee", "Category", "SubCategory",
        "Budget", "CategoryBudgetInfo", "SubCategoryBudgetInfo", "Classification",
        "ClassificationItem", "ClassificationSubItem", "TransactionRecord", "BalanceInfo",
        "SplitTransactionInfo", "PaymentCalendar", "CheckInfo", "ChartReportSubType"};
    QStringList tables = db->TableDefs();
    tables.sort();
    expected.sort();
    EXPECT_EQ(tables, expected);
}

namespace {

// Every named index of the file, by table: the primary keys (PrimaryIndex), the unique
// constraints and the references, each of which callers may seek on.
const std::vector<std::pair<const char*, std::vector<const char*>>> kIndexes = {
    {"CommonInfo", {"CommonInfo_LastOpenedAccountNumberIndex"}},
    {"Account", {"PrimaryIndex", "AccountType_AccountNameIndex", "Account_CurrTransactionRecordNumberIndex"}},
    {"AssociatedAccountInfo",
     {"PrimaryIndex", "AssociatedAccountInfo_AssociatedAccountNumberIndex", "AssociatedAccountInfo_AccountNumberIndex"}},
    {"AccountItemType", {"PrimaryIndex", "BasicAccountType_AccountItemTypeNameIndex"}},
    {"PriceType", {"PrimaryIndex", "BasicAccountType_PriceTypeNameIndex"}},
    {"AccountItemPriceType",
     {"PrimaryIndex", "AccountItemPriceType_AccountItemTypeNumberIndex", "AccountItemPriceType_PriceTypeNumberIndex"}},
    {"AccountItem",
     {"PrimaryIndex", "AccountItem_AccountItemTypeNumberIndex", "AccountItemTypeNumber_AccountItemNameIndex"}},
    {"LatestPriceInfo", {"PrimaryIndex", "LatestPriceInfo_AccountItemNumberIndex"}},
    {"PriceRecord", {"PrimaryIndex", "PriceRecord_AccountItemNumberIndex", "PriceRecord_PriceTypeNumberIndex"}},
    {"AccountItemTransactionType", {"PrimaryIndex", "AccountItemTransactionType_AccountItemTypeNumberIndex"}},
    {"TransactionNumberType",
     {"PrimaryIndex", "TransactionNumberTypeNameIndex", "TransactionNumberTypeTransactionNumberIndex"}},
    {"Payee", {"PrimaryIndex"}},
    {"Category", {"PrimaryIndex", "CategoryType_CategoryNameIndex"}},
    {"SubCategory", {"PrimaryIndex", "SubCategory_CategoryNumberIndex", "CategoryNumber_SubCategoryNameIndex"}},
    {"Budget", {"PrimaryIndex", "BudgetNameIndex"}},
    {"CategoryBudgetInfo",
     {"PrimaryIndex", "CategoryBudgetInfo_BudgetNumberIndex", "CategoryBudgetInfo_CategoryNumberIndex"}},
    {"SubCategoryBudgetInfo",
     {"PrimaryIndex", "SubCategoryBudgetInfo_BudgetNumberIndex", "SubCategoryBudgetInfo_SubCategoryNumberIndex"}},
    {"Classification", {"PrimaryIndex", "ClassificationNameIndex"}},
    {"ClassificationItem",
     {"PrimaryIndex", "ClassificationItem_ClassificationNumberIndex", "ClassificationNumber_ClassificationItemNameIndex"}},
    {"ClassificationSubItem",
     {"PrimaryIndex", "ClassificationSubItem_ClassificationItemNumberIndex",
      "ClassificationItemNumber_ClassificationSubItemNameIndex"}},
    {"TransactionRecord",
     {"PrimaryIndex", "TransactionRecord_AccountNumberIndex", "TransactionRecord_AccountItemNumberIndex",
      "TransactionRecord_ToOrFundAccountNumberIndex", "TransactionRecord_PayeeNumberIndex",
      "TransactionRecord_CategoryNumberIndex", "TransactionRecord_SubCategoryNumberIndex",
      "TransactionRecord_Classification1ItemNumberIndex", "TransactionRecord_Classification1SubItemNumberIndex",
      "TransactionRecord_Classification2ItemNumberIndex", "TransactionRecord_Classification2SubItemNumberIndex"}},
    {"BalanceInfo", {"PrimaryIndex", "BalanceInfo_TransactionRecordNumberIndex", "BalanceInfo_AccountNumberIndex"}},
    {"SplitTransactionInfo",
     {"PrimaryIndex", "SplitTransactionInfo_TransactionRecordNumberIndex", "SplitTransactionRecordNumberIndex",
      "SplitTransactionInfo_SplitTransactionRecordNumberIndex"}},
    {"PaymentCalendar", {"PrimaryIndex", "PaymentCalendar_TransactionRecordNumberIndex"}},
    {"CheckInfo", {"PrimaryIndex", "CheckInfo_TransactionRecordNumberIndex"}},
    {"ChartReportSubType", {"PrimaryIndex", "ChartReportType_ChartReportSubTypeNameIndex"}},
};

} // namespace

// Opens each table as a table-type recordset, because setIndex works only on that kind. A name the
// file does not have makes setIndex throw, and the message names the table and index.
TEST_F(ZelNewFileTest, EveryNamedIndexCanBeSeekedOn)
{
    // Ties the index list to the table count checked above, so a table left out of kIndexes fails
    // here instead of going unchecked.
    ASSERT_EQ(kIndexes.size(), 26u);
    for (const auto& [table, indexes] : kIndexes) {
        // One recordset per table, reused for each of its indexes and closed before the next
        // table.
        dao::RecordsetPtr rs = db->OpenRecordset(table, dao::dbOpenTable);
        for (const char* index : indexes)
            EXPECT_NO_THROW(rs->setIndex(index)) << table << "." << index;
        rs->Close();
    }
    // The working indexes from zel::schema are checked only on TransactionRecord, on their own
    // recordset, after the named indexes of every table.
    dao::RecordsetPtr transactions = db->OpenRecordset("TransactionRecord", dao::dbOpenTable);
    for (const zel::schema::Index& index : zel::schema::WorkingIndexes())
        EXPECT_NO_THROW(transactions->setIndex(index.name)) << index.name.toStdString();
    transactions->Close();
}

// Each case opens a table, selects an index, seeks the key with "=", and compares one field of the
// row it lands on with an expected number.
TEST_F(ZelNewFileTest, SeeksFindTheBuiltInRowsByTheirKeys)
{
    // keys holds one to three values in the index's key order, for example the basic account type
    // and then the name; field is read as a long.
    struct Seek {
        const char* table;
        const char* index;
        std::vector<rt::Variant> keys;
        const char* field;
        int expected;
    };
    // Worked keys: {2, "债券"} finds item type 1, the bond row of basic type 2. {4, 0} pairs item
    // type 4 with price type 0. -32710 is -32768 + 58, the 59th and last built-in definition in
    // storing order.
    const Seek seeks[] = {
        {"AccountItemType", "PrimaryIndex", {9}, "AccountItemTypeAttr", zelAITACommon},
        {"AccountItemType", "BasicAccountType_AccountItemTypeNameIndex", {2, "债券"}, "AccountItemTypeNumber", 1},
        {"AccountItemPriceType", "PrimaryIndex", {4, 0}, "AccountItemTypeNumber", 4},
        {"AccountItemTransactionType", "PrimaryIndex", {1, zelTTInterest}, "TransactionType", zelTTInterest},
        // Names compare without regard to letter case.
        {"TransactionNumberType", "TransactionNumberTypeNameIndex", {"atm"}, "TransactionNumberTypeAttr", zelTNTAATM},
        {"TransactionNumberType", "TransactionNumberTypeTransactionNumberIndex", {"调整余额"}, "TransactionNumberTypeNumber", 2},
        {"Category", "CategoryType_CategoryNameIndex", {zelCTReserved, "分解"}, "CategoryNumber", -32760},
        {"Budget", "BudgetNameIndex", {"我的预算"}, "BudgetAttr", zelBASystem},
        {"ChartReportSubType", "ChartReportType_ChartReportSubTypeNameIndex", {zelCRTBasicChartReport, "当前资产和负债"},
         "ChartReportSubTypeAttr", zelCRSTABCRCurrentAssetsAndLiabilities},
        {"ChartReportSubType", "PrimaryIndex", {-32710}, "ChartReportSubTypeAttr", zelCRSTABCRPortfolioValue},
    };
    for (const Seek& s : seeks) {
        SCOPED_TRACE(std::string(s.table) + "." + s.index);
        dao::RecordsetPtr rs = db->OpenRecordset(s.table, dao::dbOpenTable);
        rs->setIndex(s.index);
        // Missing fills the unused key positions, so one three-key Seek call serves one-, two- and
        // three-key indexes; keys.at(0) requires at least one key.
        const rt::Variant none = rt::Variant::missing();
        rs->Seek("=", s.keys.at(0), s.keys.size() > 1 ? s.keys[1] : none, s.keys.size() > 2 ? s.keys[2] : none);
        // ASSERT ends the test on a miss, so Fields is never read without a matched row.
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->Fields(s.field).toLong(), s.expected);
        rs->Close();
    }
}

// Runs each statement in order on one file with dbFailOnError and compares the error number it
// raises with the expected one. Accepted rows stay, so later statements and the final counts see
// them.
TEST_F(ZelNewFileTest, KeysConstraintsAndReferencesRefuseWhatWouldBreakThem)
{
    struct Change {
        const char* sql;
        // Compared exactly, so a statement refused for a different reason than the expected one
        // also fails.
        long error;  // 0: accepted
    };
    // Each pair of near-identical statements differs in one value that decides the outcome. Item
    // type 10 with basic type 2 repeats the name 股票, but with basic type 1 it is accepted.
    // Category -2 repeats 分解 in type 2, while -1 with type 0 is accepted. The chart statements
    // differ only in their third value. A ten-character name is 20 bytes and is refused, while an
    // eight-character one is 16 bytes and fits. Item type 0 cannot be deleted because price-type
    // and transaction-type rows refer to it.
    const Change changes[] = {
        // Primary keys and unique names, also composite ones and without regard to letter case.
        {"INSERT INTO AccountItemType VALUES (0,0,2,'新类型','')", dao::err::DuplicateKey},
        {"INSERT INTO AccountItemType VALUES (10,0,2,'股票','')", dao::err::DuplicateKey},
        {"INSERT INTO AccountItemType VALUES (10,0,1,'股票','')", 0},
        {"INSERT INTO TransactionNumberType VALUES (3,0,'atm','取款','')", dao::err::DuplicateKey},
        {"INSERT INTO TransactionNumberType VALUES (3,0,'取款','ATM','')", dao::err::DuplicateKey},
        {"INSERT INTO Category VALUES (-1,0,0,'分解',NULL)", 0},
        {"INSERT INTO Category VALUES (-2,0,2,'分解',NULL)", dao::err::DuplicateKey},
        {"INSERT INTO Budget VALUES (1,0,'我的预算','')", dao::err::DuplicateKey},
        {"INSERT INTO ChartReportSubType VALUES (1, 31, 5,'当前资产和负债', 0, 1,True,'当前资产和负债', 1,1,NULL,NULL,0,0,'')",
         dao::err::DuplicateKey},
        {"INSERT INTO ChartReportSubType VALUES (1, 31, 4,'当前资产和负债', 0, 1,True,'当前资产和负债', 1,1,NULL,NULL,0,0,'')", 0},
        // References, also the two added after their tables were created; a referenced row
        // cannot be deleted.
        {"INSERT INTO SubCategory VALUES (1,5,'无类别',NULL)", dao::err::RelatedRecordRequired},
        {"UPDATE CommonInfo SET LastOpenedAccountNumber=1", dao::err::RelatedRecordRequired},
        {"INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance,CurrTransactionRecordNumber) "
         "VALUES (1,0,'储蓄',0,0,7)",
         dao::err::RelatedRecordRequired},
        {"DELETE FROM AccountItemType WHERE AccountItemTypeNumber=0", dao::err::RelatedRecordsExist},
        // Required fields and byte lengths in code page 936 (a Chinese character takes two).
        {"INSERT INTO Payee (PayeeNumber) VALUES (1)", dao::err::NullNotAllowed},
        {"INSERT INTO PriceType VALUES (1,0,2,'九个汉字的价格类型名','')", dao::err::FieldTooSmall},
        {"INSERT INTO PriceType VALUES (1,0,2,'八个汉字价格类型','')", 0},
        {"INSERT INTO TransactionNumberType VALUES (4,0,'五个汉字的','五个汉字的','')", dao::err::FieldTooSmall},
        // Field ranges: BYTE 0 to 255, SHORT 16 bits.
        {"INSERT INTO Classification VALUES (256,'分类',NULL)", dao::err::NumericOverflow},
        {"INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (32768,'张三')", dao::err::NumericOverflow},
    };
    // The trace shows the SQL of the failing statement.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.sql);
        long error = 0;
        // Only rt::Error is caught, and its number becomes the result. A statement that runs
        // without throwing leaves error at 0.
        try {
            db->Execute(QString::fromUtf8(change.sql), dao::dbFailOnError);
        } catch (const rt::Error& e) {
            error = e.number();
        }
        EXPECT_EQ(error, change.error);
    }
    // Nothing refused was stored, and the accepted rows were.
    EXPECT_EQ(countRows(db, "AccountItemType"), 11);
    // The 11 reserved categories plus the row -1 accepted above.
    EXPECT_EQ(countRows(db, "Category"), 12);
    // The 59 built-in definitions plus the one accepted with the other group value.
    EXPECT_EQ(countRows(db, "ChartReportSubType"), 60);
    // Summed because each must be 0: the refused Account, SubCategory and Payee inserts, including
    // PayeeNumber 32768 past the 16-bit range, left no row.
    EXPECT_EQ(countRows(db, "Account") + countRows(db, "SubCategory") + countRows(db, "Payee"), 0);
}
