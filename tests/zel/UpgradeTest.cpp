// Bringing a file of an older version up to date on opening.
#include "OpenSupport.h"

#include "zel/ZelSchema.h"
#include "zel/modZel.h"

using opentest::ClosedDataFile;
using opentest::RecordingZel;

namespace {

// The columns that describe a definition (its number aside). The parameters are left to the
// record operation for definitions, which keeps them empty for kinds that name no record.
const QString DefinitionColumns = QStringLiteral(
    "ChartReportSubTypeAttr, ChartReportType, ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, "
    "Title, DateRangeType, DateRangeExtInfo, FromDate, ToDate, Comment");

// Leaves ChartReportSubTypeNumber out and sorts by attribute and type, so rows re-added under
// other numbers still compare equal to those of a fresh file.
QStringList definitions(const dao::DatabasePtr& db, const QString& where)
{
    return createtest::rows(db, QStringLiteral("SELECT ") + DefinitionColumns
                                    + QStringLiteral(" FROM ChartReportSubType WHERE ") + where
                                    + QStringLiteral(" ORDER BY ChartReportSubTypeAttr, ChartReportType"));
}

// Snapshot used to show that a second opening changes nothing. Definitions and categories are
// ordered by number; Budget and CommonInfo are read in whatever order the query returns.
QStringList everything(const dao::DatabasePtr& db)
{
    return createtest::rows(db, "SELECT * FROM ChartReportSubType ORDER BY ChartReportSubTypeNumber")
           + createtest::rows(db, "SELECT * FROM Category ORDER BY CategoryNumber")
           + createtest::rows(db, "SELECT * FROM Budget") + createtest::rows(db, "SELECT * FROM CommonInfo");
}

} // namespace

// Makes a new file look as an older version left it, opens it through OpenZel and checks the
// result. The checks cover the version, the recreated tables and indexes, the corrected built-in
// entries, the restored definitions and the favourites left untouched. A second opening must then
// change nothing.
TEST(UpgradeDataFile, OlderFileIsBroughtUpToDateAndTheUsersFavouritesSurvive)
{
    ClosedDataFile file;
    QStringList addedByLaterVersions;
    {
        dao::DatabasePtr db = opentest::openDirect(file.path());
        // Kinds 31 and up as a fresh file holds them; the alterations below delete them, and the
        // upgrade must bring them back with the same describing columns.
        addedByLaterVersions = definitions(db, "ChartReportSubTypeAttr>=31");
        db->Close();
    }
    // 29 matches the ordered list built further down: kinds 31 to 53 are 23, plus 54 to 59 are six
    // more.
    ASSERT_EQ(addedByLaterVersions.size(), 29);

    // The file as an older version left it, with favourites of the kinds the upgrade touches.
    opentest::alter(file.path(), {
        "UPDATE CommonInfo SET Major=1,Minor=50,Revision=7",
        "DROP TABLE SubCategoryBudgetInfo",
        "DROP TABLE CategoryBudgetInfo",
        "DROP TABLE Budget",
        "DROP INDEX AccountNumber_TransactionDateIndex ON TransactionRecord",
        "DROP INDEX DeletedTransactionRecordIndex ON TransactionRecord",
        "UPDATE Category SET CategoryName='收入类别' WHERE CategoryAttr=3",
        "UPDATE ChartReportSubType SET DateRangeType=5 WHERE ChartReportSubTypeAttr=13",
        "UPDATE ChartReportSubType SET ChartReportSubTypeName='每月资金流量',Title='每月资金流量' WHERE ChartReportSubTypeAttr=3",
        "UPDATE ChartReportSubType SET ChartReportSubTypeName='本月预期收付款',Title='我的收付款' WHERE ChartReportSubTypeAttr=10",
        "UPDATE ChartReportSubType SET DateRangeType=3 WHERE ChartReportSubTypeAttr=18",
        "DELETE FROM ChartReportSubType WHERE ChartReportSubTypeAttr>=31",
        "INSERT INTO ChartReportSubType VALUES (100,18,4,'我的资产',0,1,True,'我的资产',9,1,NULL,NULL,0,0,'')",
        "INSERT INTO ChartReportSubType VALUES (101,31,4,'我的当前资产',1,2,False,'我的标题',11,1,NULL,NULL,7,0,'备注')",
    });
    // Taken after the alterations, so it holds favourites 100 and 101 with their numbers.
    // Favourite 101 is of kind 31, which is among the kinds the upgrade re-adds, yet it must come
    // back unchanged.
    QStringList favourites;
    {
        dao::DatabasePtr db = opentest::openDirect(file.path());
        favourites = createtest::rows(db, "SELECT * FROM ChartReportSubType WHERE ChartReportType=4");
        db->Close();
    }

    // The seam records what the opening shows the user; a failing open prints the recorded prompts
    // joined by '|'.
    RecordingZel zel;
    rt::test::ScriptedSeam seam;
    dao::DatabasePtr db = zel.OpenZel(file.path(), modZel::accessCode());
    ASSERT_TRUE(db) << opentest::prompts(seam).join("|").toStdString();
    // The upgrade runs without showing any message.
    EXPECT_TRUE(seam.messages.empty());

    // The version written as 1.50.7 is raised to 1.58.0.
    EXPECT_EQ(createtest::rows(db, "SELECT Major, Minor, Revision FROM CommonInfo"), QStringList({"1|58|0"}));
    // All three budget tables dropped above are created again.
    for (const char* table : {"Budget", "CategoryBudgetInfo", "SubCategoryBudgetInfo"})
        EXPECT_TRUE(db->TableDefs().contains(table)) << table;
    // A Budget table created by the upgrade gets one default row;
    // OnlyMissingBudgetTablesAreCreated shows that an existing Budget table gets none.
    EXPECT_EQ(createtest::rows(db, "SELECT * FROM Budget"), QStringList({"0|1|我的预算|"}));
    {
        // Each working index must exist again, including the two dropped above; selecting a
        // missing one would show up as a throw from setIndex.
        dao::RecordsetPtr transactions = db->OpenRecordset("TransactionRecord", dao::dbOpenTable);
        for (const zel::schema::Index& index : zel::schema::WorkingIndexes())
            EXPECT_NO_THROW(transactions->setIndex(index.name)) << index.name.toStdString();
        transactions->Close();
    }
    // The category with CategoryAttr 3 was renamed to its bare name; the upgrade wraps it in the
    // dash markers again.
    EXPECT_EQ(createtest::rows(db, "SELECT CategoryName FROM Category WHERE CategoryAttr=3"),
              QStringList({"──收入类别──"}));
    // The range 5 written into kind 13 is set back to 0, the only range kind 13 allows (R0 in the
    // rules of VocabularyChartsTest).
    EXPECT_EQ(createtest::rows(db, "SELECT DateRangeType FROM ChartReportSubType WHERE ChartReportSubTypeAttr=13"),
              QStringList({"0"}));
    // The names of kinds 3 and 10 go back to the built-in wording. Kind 3's title equalled its old
    // name and is replaced too, while kind 10's own title stays.
    EXPECT_EQ(createtest::rows(db, "SELECT ChartReportSubTypeName, Title FROM ChartReportSubType "
                                   "WHERE ChartReportSubTypeAttr IN (3,10) ORDER BY ChartReportSubTypeAttr"),
              QStringList({"资金流量|资金流量", "预期收付款|我的收付款"}))
        << "a title of the user's own stays";
    // The ChartReportType=5 filter leaves out favourite 100, which is also of kind 18 but keeps
    // its range 9 (checked at the end). The built-in row is moved from range 3 to 1 with ext info
    // 1.
    EXPECT_EQ(createtest::rows(db, "SELECT DateRangeType, DateRangeExtInfo FROM ChartReportSubType "
                                   "WHERE ChartReportSubTypeAttr=18 AND ChartReportType=5"),
              QStringList({"1|1"}));

    // Every missing built-in definition is back, as a new file has it, despite the favourite of
    // kind 31; added in their order under the next free numbers.
    EXPECT_EQ(definitions(db, "ChartReportSubTypeAttr>=31 AND ChartReportType<>4"), addedByLaterVersions);
    // Numbers above 101, the highest favourite, belong to the re-added rows. They come in this
    // order: 31 to 53, then 54, 58, 59, 55, 56, 57; this is not the order of the kind numbers.
    QStringList addedOrder;
    for (int kind = 31; kind <= 53; ++kind)
        addedOrder << QString::number(kind);
    addedOrder << "54" << "58" << "59" << "55" << "56" << "57";
    EXPECT_EQ(createtest::rows(db, "SELECT ChartReportSubTypeAttr FROM ChartReportSubType "
                                   "WHERE ChartReportSubTypeNumber>101 ORDER BY ChartReportSubTypeNumber"),
              addedOrder);
    // Compares every column, numbers included, with the snapshot taken before opening.
    EXPECT_EQ(createtest::rows(db, "SELECT * FROM ChartReportSubType WHERE ChartReportType=4"), favourites);

    // Up to date now: the next opening changes nothing.
    const QStringList upgraded = everything(db);
    // Closing and opening again must find nothing left to upgrade; any rerun step would change the
    // snapshot.
    zel.CloseZel(db);
    db = zel.OpenZel(file.path(), modZel::accessCode());
    ASSERT_TRUE(db);
    QStringList again = everything(db);
    EXPECT_EQ(again, upgraded);
    zel.CloseZel(db);
}

// Drops only CategoryBudgetInfo and empties Budget. The opening creates the missing table, and it
// does not fill the Budget table that already exists.
TEST(UpgradeDataFile, OnlyMissingBudgetTablesAreCreated)
{
    ClosedDataFile file;
    opentest::alter(file.path(), {"DROP TABLE CategoryBudgetInfo", "DELETE FROM Budget"});
    RecordingZel zel;
    rt::test::ScriptedSeam seam;
    dao::DatabasePtr db = zel.OpenZel(file.path(), modZel::accessCode());
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->TableDefs().contains("CategoryBudgetInfo"));
    EXPECT_EQ(zeltest::countRows(db, "Budget"), 0) << "an existing Budget table gets no row";
    EXPECT_EQ(zeltest::countRows(db, "CategoryBudgetInfo"), 0);
    zel.CloseZel(db);
}

// A file just created needs no upgrade. Its whole content after the first opening equals what it
// held before, apart from CloseOK.
TEST(UpgradeDataFile, NewFileIsNotChangedByItsFirstOpening)
{
    ClosedDataFile file;
    // Lists every table with all its rows joined by '/'. There is no ORDER BY, so both reads rely
    // on the same row order.
    const auto wholeFile = [](const dao::DatabasePtr& db) {
        QStringList out;
        for (const QString& table : db->TableDefs())
            out << table + ":" + createtest::rows(db, "SELECT * FROM " + table).join(u'/');
        return out;
    };
    // Taken through a direct open, which does not upgrade, after setting CloseOK the way the
    // opening itself will.
    QStringList created;
    {
        dao::DatabasePtr db = opentest::openDirect(file.path());
        db->Execute("UPDATE CommonInfo SET CloseOK=False");  // as the opening marks it
        created = wholeFile(db);
        db->Close();
    }
    RecordingZel zel;
    rt::test::ScriptedSeam seam;
    dao::DatabasePtr db = zel.OpenZel(file.path(), modZel::accessCode());
    ASSERT_TRUE(db);
    EXPECT_EQ(wholeFile(db), created);
    zel.CloseZel(db);
}
