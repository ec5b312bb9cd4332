// The rows a new data file holds: its identity row, the built-in investment item types with
// their price type, pairings and allowed transaction types, the special transaction-number
// kinds, the reserved categories, the system budget and the 59 built-in chart-and-report
// definitions; every other table is empty.
#include "CreateSupport.h"

#include <map>
#include <set>

using createtest::rows;
using zeltest::countRows;

namespace {
QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* text : utf8)
        list << QString::fromUtf8(text);
    return list;
}
} // namespace

TEST_F(ZelNewFileTest, IdentityRowMarksACompleteFileThatIsStillOpen)
{
    // Language 0, the data-file flag, the library's version 1.58.0, CreateOK True, CloseOK
    // False (the file counts as open until it is closed properly), no last account.
    EXPECT_EQ(rows(db, "SELECT * FROM CommonInfo"),
              texts({"0|Lumarin File|Lumarin||1|58|0|True|False|NULL"}));
}

TEST_F(ZelNewFileTest, InvestmentItemTypesAndTheSystemPriceType)
{
    EXPECT_EQ(rows(db, "SELECT * FROM AccountItemType ORDER BY AccountItemTypeNumber"),
              texts({"0|2|2|股票|用于管理股票投资。", "1|3|2|债券|用于管理债券投资。",
                     "2|4|2|外汇|用于管理外汇投资。", "3|5|2|邮票|用于管理邮票投资。",
                     "4|6|2|房地产|用于管理房地产投资。", "5|7|2|古玩|用于管理古玩投资。",
                     "6|8|2|宝石|用于管理宝石投资。", "7|9|2|黄金|用于管理黄金投资。",
                     "8|10|2|商品|用于管理商品投资。", "9|1|2|普通|用于管理普通的投资类型。"}));
    EXPECT_EQ(rows(db, "SELECT * FROM PriceType"),
              texts({"0|1|2|系统价格|投资帐户的价值由系统价格决定。"}));
    // Every item type is priced by the system price type.
    EXPECT_EQ(rows(db, "SELECT * FROM AccountItemPriceType ORDER BY AccountItemTypeNumber"),
              texts({"0|0", "1|0", "2|0", "3|0", "4|0", "5|0", "6|0", "7|0", "8|0", "9|0"}));
}

TEST_F(ZelNewFileTest, TransactionTypesAllowedPerItemType)
{
    std::map<int, std::set<int>> allowed;
    for (const QString& row : rows(db, "SELECT AccountItemTypeNumber,TransactionType FROM AccountItemTransactionType")) {
        const QStringList pair = row.split(u'|');
        EXPECT_TRUE(allowed[pair[0].toInt()].insert(pair[1].toInt()).second) << row.toStdString();
    }
    // Stock: split shares and dividends, no interest; bond: interest, no split shares or
    // dividends; the other built-in kinds only the common types; the common kind all twelve.
    const std::set<int> common = {2, 3, 8, 9, 10, 11, 12};
    std::map<int, std::set<int>> expected = {
        {0, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
        {1, {2, 3, 6, 7, 8, 9, 10, 11, 12}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (int itemType = 2; itemType <= 8; ++itemType)
        expected[itemType] = common;
    EXPECT_EQ(allowed, expected);
    EXPECT_EQ(countRows(db, "AccountItemTransactionType"), 80);
}

TEST_F(ZelNewFileTest, TransactionNumberKindsReservedCategoriesAndTheSystemBudget)
{
    EXPECT_EQ(rows(db, "SELECT * FROM TransactionNumberType ORDER BY TransactionNumberTypeNumber"),
              texts({"0|1|下一支票|下一支票|返回此帐户的下一支票号码。",
                     "1|2|ATM|ATM|表明此交易发生在ATM上。",
                     "2|3|调整余额|调整余额|表明此交易是为了调整余额而添加的。"}));
    // The lowest numbers, attributes 1 to 11; the comments are empty texts, not Null.
    EXPECT_EQ(rows(db, "SELECT * FROM Category ORDER BY CategoryNumber"),
              texts({"-32768|1|0|转自被删帐户|", "-32767|2|1|转到被删帐户|",
                     "-32766|3|2|──收入类别──|", "-32765|4|2|──收入──|",
                     "-32764|5|2|──支出类别──|", "-32763|6|2|──支出──|",
                     "-32762|7|2|转帐到|", "-32761|8|2|转帐自|", "-32760|9|2|分解|",
                     "-32759|10|2|转帐|", "-32758|11|2|买入投资|"}));
    EXPECT_EQ(rows(db, "SELECT * FROM Budget"), texts({"0|1|我的预算|"}));
}

TEST_F(ZelNewFileTest, EveryOtherTableStartsEmpty)
{
    for (const char* table :
         {"Account", "AssociatedAccountInfo", "AccountItem", "LatestPriceInfo", "PriceRecord",
          "Payee", "SubCategory", "CategoryBudgetInfo", "SubCategoryBudgetInfo", "Classification",
          "ClassificationItem", "ClassificationSubItem", "TransactionRecord", "BalanceInfo",
          "SplitTransactionInfo", "PaymentCalendar", "CheckInfo"})
        EXPECT_EQ(countRows(db, table), 0) << table;
}

namespace {

// Kinds per group, in storing order: spending habits, what I have, what I owe, investments,
// budget, reserved, basic charts and reports.
const std::vector<std::pair<int, std::vector<int>>> kGroupsInStoringOrder = {
    {zelCRTSpendingHabits, {1, 2, 3, 4}},
    {zelCRTWhatIHave, {5, 6, 7, 54, 8}},
    {zelCRTWhatIOwe, {9, 10, 11, 12}},
    {zelCRTInvestments, {13, 14, 15, 16, 17}},
    {zelCRTBudget, {58, 59}},
    {zelCRTReserved, {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
    {zelCRTBasicChartReport, {39, 40, 41, 42, 55, 56, 57, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53}},
};

// The kinds whose titles repeat within the reserved group take the subject before the title
// as their name.
const std::map<int, const char*> kNamesOtherThanTitle = {
    {25, "帐户余额变化情况"},   {26, "帐户价格变化情况"},   {27, "帐户项目价格变化情况"},
    {28, "收付人交易情况"},     {29, "收支类别交易情况"},   {30, "交易分类交易情况"},
};

struct StoredDefinition {
    int number, kind, group;
    QString name;
    int chartOrReport, chartType;
    bool legend;
    QString title;
    int dateRange;
    QString rest;  // DateRangeExtInfo, FromDate, ToDate, Parameter1, Parameter2
    QString comment;
};

std::vector<StoredDefinition> storedDefinitions(const dao::DatabasePtr& db)
{
    std::vector<StoredDefinition> result;
    dao::RecordsetPtr rs = db->OpenRecordset(
        "SELECT * FROM ChartReportSubType ORDER BY ChartReportSubTypeNumber", dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto text = [&](const char* field) {
            const rt::Variant v = rs->Fields(field);
            return v.isNull() ? QStringLiteral("NULL") : v.toString();
        };
        result.push_back({rs->Fields("ChartReportSubTypeNumber").toLong(),
                          rs->Fields("ChartReportSubTypeAttr").toLong(),
                          rs->Fields("ChartReportType").toLong(), text("ChartReportSubTypeName"),
                          rs->Fields("ChartOrReportType").toLong(), rs->Fields("ChartType").toLong(),
                          rs->Fields("Legend").toBool(), text("Title"), rs->Fields("DateRangeType").toLong(),
                          QStringList{text("DateRangeExtInfo"), text("FromDate"), text("ToDate"),
                                      text("Parameter1"), text("Parameter2")}
                              .join(u'|'),
                          text("Comment")});
    }
    rs->Close();
    return result;
}

} // namespace

TEST_F(ZelNewFileTest, BuiltInChartReportDefinitionsNumberedInGroupOrder)
{
    const std::vector<StoredDefinition> stored = storedDefinitions(db);
    ASSERT_EQ(stored.size(), 59u);
    std::size_t i = 0;
    for (const auto& [group, kinds] : kGroupsInStoringOrder)
        for (int kind : kinds) {
            const StoredDefinition& row = stored.at(i);
            EXPECT_EQ(row.number, -32768 + int(i)) << "kind " << kind;
            EXPECT_EQ(row.kind, kind) << "row " << row.number;
            EXPECT_EQ(row.group, group) << "kind " << kind;
            EXPECT_EQ(row.rest, "1|NULL|NULL|0|0") << "kind " << kind;
            // A description for the groups the user browses, the empty text for the others.
            const bool described = group != zelCRTReserved && group != zelCRTBasicChartReport;
            EXPECT_EQ(row.comment.isEmpty(), !described) << "kind " << kind;
            EXPECT_NE(row.comment, "NULL") << "kind " << kind;
            ++i;
        }
}

TEST_F(ZelNewFileTest, BuiltInChartReportDefinitionsHoldTheDefaultsOfTheirKinds)
{
    // The stored values are those the vocabulary gives as the kind's defaults, and each is one
    // the kind allows: a built-in definition of a new file counts as not customised.
    clsZel& vocabulary = zel();
    for (const StoredDefinition& row : storedDefinitions(db)) {
        const int kind = row.kind;
        const bool reserved = row.group == zelCRTReserved;
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_EQ(row.chartOrReport, vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultChartOrReportType, kind).toLong());
        EXPECT_EQ(row.chartType, vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultChartType, kind).toLong());
        EXPECT_EQ(row.legend, vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultLegend, kind).toBool());
        EXPECT_EQ(row.title, vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultTitle, kind).toString());
        EXPECT_EQ(row.dateRange, vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeType, kind).toLong());
        EXPECT_EQ(row.rest.section(u'|', 0, 0).toInt(),
                  vocabulary.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeExtInfo, kind).toLong());
        const std::pair<int, int> allowedQueries[] = {
            {zelChartReportSubTypeIfCanBeChartOrReportType, row.chartOrReport},
            {zelChartReportSubTypeIfCanBeChartType, row.chartType},
            {zelChartReportSubTypeIfCanBeDateRangeType, row.dateRange},
        };
        for (const auto& [query, value] : allowedQueries)
            if (value != 255) {
                EXPECT_TRUE(vocabulary.GetChartReportSubTypeInfo(query, kind, value, reserved).toBool())
                    << "query " << query << " value " << value;
            }

        const auto other = kNamesOtherThanTitle.find(kind);
        EXPECT_EQ(row.name, other == kNamesOtherThanTitle.end() ? row.title : QString::fromUtf8(other->second));
    }
}

TEST_F(ZelNewFileWithDefaultCategoriesTest, DiffersFromAFileWithoutThemOnlyInItsCategories)
{
    zeltest::NewDataFile plain(zeltest::WithoutDefaultCategories);
    for (const QString& table : db->TableDefs())
        if (table != "Category" && table != "SubCategory") {
            EXPECT_EQ(rows(db, "SELECT * FROM " + table), rows(plain.db(), "SELECT * FROM " + table))
                << table.toStdString();
        }
    // The reserved categories keep the lowest numbers, whatever was added after them.
    EXPECT_EQ(rows(db, "SELECT * FROM Category WHERE CategoryAttr<>0 ORDER BY CategoryNumber"),
              rows(plain.db(), "SELECT * FROM Category ORDER BY CategoryNumber"));
    EXPECT_EQ(countRows(plain.db(), "SubCategory"), 0);
}
