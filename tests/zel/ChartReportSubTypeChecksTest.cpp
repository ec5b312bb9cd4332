// Chart-and-report definitions: the order of the checks (each repair of a faulty call uncovers
// the next check), the modes that only ask or delete, and a full table.
#include "tests/zel/ChartReportSubTypeSupport.h"

using namespace charttest;
using recordstest::contents;

namespace {

// Runs `call` once per step with the step's fault still in place, expecting its error and an
// unchanged file, then repairs it; after the last repair the call must succeed.
void runSteps(const std::vector<Step>& steps, const std::function<long()>& call,
              const dao::DatabasePtr& db)
{
    // The file's contents are captured once, before any step, so every step's failed call is
    // compared against the same original state; any write left behind by an earlier check would
    // show up here.
    const auto before = contents(db);
    for (const Step& step : steps) {
        EXPECT_EQ(call(), step.error) << step.what;
        // A step whose error does not match still has its repair applied, so one wrong check does
        // not stop the steps after it from running.
        EXPECT_EQ(contents(db), before) << "stored something: " << step.what;
        step.repair();
    }
    EXPECT_EQ(call(), 0) << "after every repair";
}

// New mode starts with every value faulty at once, so each step's error shows which check runs
// first among those still failing. The favourite "已用" is created first so that the "name in use"
// step has a name to collide with.
TEST_F(ChartReportSubTypeTest, NewChecksEachValueInOrder)
{
    create(favourite(zelCRSTASHIncomeVsSpending, QStringLiteral("已用")));
    // The smallest stored category number is a parameter1 that passes the category check; it is
    // given only in the last repair.
    const long category = scalar(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category"));

    // The first step expects this mode to be refused with zelENInvalidPara before the database or
    // any value is looked at.
    long mode = zelMTRTIfCanModify;
    // A null database is the "no database" fault; modifyOn at the end is used because modify
    // always passes the fixture's database.
    dao::DatabasePtr onDb;
    Def d;
    // These values start faulty. Kind, group and parameter1 are each repaired twice (kind 60,
    // group 8, no such category), so a value can be rejected by more than one check.
    d.kind = zelCRSTAUser;
    d.group = 8;
    d.parameter1 = 32000;
    d.from = QStringLiteral("不是日期");
    d.legend = QStringLiteral("不是真假");
    // The number starts empty. In New mode the call writes the new row's number back into it, and
    // row() reads it afterwards.
    rt::Variant number = rt::Variant::empty();
    // The name moves from missing (zelENWantingPara) to empty (zelENNameCannotBeEmpty), to a name
    // already used, to a free one. So a missing value and an empty one fail at different points in
    // the order.
    const std::vector<Step> steps = {
        {"mode 8", zelENInvalidPara, [&] { mode = zelMTRTNew; }},
        {"no database", zelENInvalidPara, [&] { onDb = db; }},
        {"kind 0", zelENInvalidPara, [&] { d.kind = 60; }},
        {"no chart-or-report", zelENInvalidPara, [&] { d.chartOrReport = 2; }},
        {"no name", zelENWantingPara, [&] { d.name = QString(); }},
        {"no title", zelENWantingPara, [&] { d.title = QString(); }},
        {"kind 60", zelENInvalidPara, [&] { d.kind = zelCRSTARESCategoryActivity; }},
        {"no chart type", zelENInvalidPara, [&] { d.chartType = zelCHTLine; }},
        {"no date range", zelENInvalidPara, [&] { d.dateRange = 16; }},
        {"group 8", zelENInvalidPara, [&] { d.group = zelCRTMyFavorites; }},
        {"empty name", zelENNameCannotBeEmpty, [&] { d.name = QStringLiteral("已用"); }},
        {"name in use", zelENNameIsBeingUsed, [&] { d.name = QStringLiteral("新收藏"); }},
        {"chart-or-report 2", zelENInvalidPara, [&] { d.chartOrReport = zelCORTChart; }},
        {"line chart for kind 29", zelENInvalidPara, [&] { d.chartType = zelCHTPie; }},
        {"legend no Boolean", zelENInvalidPara, [&] { d.legend = true; }},
        {"empty title", zelENChartReportSubTypeTitleCannotBeEmpty, [&] { d.title = QStringLiteral(" "); }},
        {"date range 16", zelENInvalidPara, [&] { d.dateRange = zelDRTCustomDate; }},
        {"from date no date", zelENInvalidPara, [&] { d.from = M; }},
        {"from date missing", zelENInvalidPara, [&] { d.from = rt::DateSerial(2002, 3, 31); }},
        {"to date missing", zelENInvalidPara, [&] { d.to = rt::DateSerial(2002, 3, 30); }},
        {"to before from", zelENInvalidPara, [&] { d.to = rt::DateSerial(2002, 3, 31); }},
        {"no such category", zelENInvalidPara, [&] { d.parameter1 = Null; }},
        {"neither parameter", zelENInvalidPara, [&] { d.parameter1 = category; }},
    };
    runSteps(steps, [&] { return modifyOn(mode, onDb, rec, number, d); }, db);
    // Columns are traced from the repairs: kind 29, group 4 for favourites, chart-or-report 0,
    // chart type 2, Legend True, title " ", range 15 with extra number 1. From and to are equal,
    // parameter1 is the category, and parameter2 and comment were never given, so they are Null.
    EXPECT_EQ(row(number.toLong()),
              QStringLiteral("%1|29|4|新收藏|0|2|True| |15|1|2002-3-31|2002-3-31|%2|<null>|<null>")
                  .arg(number.toLong()).arg(category))
        << "Legend True, equal dates accepted, blank title kept";
}

// Edit mode on a built-in row: the number is checked first, then the kind and group must match the
// stored row. After that, the name, title, report type and date range face the reserved-row rules.
TEST_F(ChartReportSubTypeTest, EditChecksEachValueInOrderOnAReservedRow)
{
    // The built-in row's own name and title are captured because the reserved row accepts only
    // those; the steps end by putting them back.
    const long n = builtIn(zelCRSTARESIncomeAndExpenses);
    const QString name = value(n, "ChartReportSubTypeName").toString();
    const QString title = value(n, "Title").toString();
    rt::Variant number = M;
    Def d;
    // The kind and group differ from the stored row, which fails the "other kind" and "other
    // group" steps; they are repaired to the row's own values.
    d.kind = zelCRSTARESAssetsAndLiabilities;
    d.group = zelCRTMyFavorites;
    d.name = QString();
    d.chartOrReport = zelCORTReport;
    d.chartType = zelCHTLine;
    d.legend = QStringLiteral("不是真假");
    d.title = QString();
    d.dateRange = zelDRTAllToDate;
    // The number steps run from missing, to a non-numeric string, to a fraction, to a number with
    // no row, before any field of the definition is checked.
    const std::vector<Step> steps = {
        {"no number", zelENWantingPara, [&] { number = QStringLiteral("abc"); }},
        {"number no number", zelENInvalidPara, [&] { number = n + 0.25; }},
        {"fractional number", zelENInvalidPara, [&] { number = 32000; }},
        {"no such row", zelENInvalidPara, [&] { number = n; }},
        {"other kind", zelENInvalidPara, [&] { d.kind = zelCRSTARESIncomeAndExpenses; }},
        {"other group", zelENInvalidPara, [&] { d.group = zelCRTReserved; }},
        {"empty name", zelENNameCannotBeEmpty, [&] { d.name = QStringLiteral("改名"); }},
        {"rename of a built-in row", zelENRecordIsReserved, [&] { d.name = name; }},
        {"report on a reserved row", zelENInvalidPara, [&] { d.chartOrReport = zelCORTChart; }},
        {"line chart for kind 19", zelENInvalidPara, [&] { d.chartType = zelCHTPie; }},
        {"legend no Boolean", zelENInvalidPara, [&] { d.legend = false; }},
        {"empty title", zelENChartReportSubTypeTitleCannotBeEmpty, [&] { d.title = QStringLiteral("新标题"); }},
        {"title of a reserved row changed", zelENRecordIsReserved, [&] { d.title = title; }},
        {"range 1 on reserved kind 19", zelENInvalidPara, [&] { d.dateRange = zelDRTLast30Days; }},
    };
    runSteps(steps, [&] { return modify(zelMTRTEdit, number, d); }, db);
    // After the repairs, the edit wrote the new chart type and Legend False while keeping the
    // built-in name.
    EXPECT_EQ(value(n, "ChartType").toLong(), zelCHTPie);
    EXPECT_FALSE(value(n, "Legend").toBool());
    EXPECT_EQ(value(n, "ChartReportSubTypeName").toString(), name);
}

TEST_F(ChartReportSubTypeTest, AskingAndDeletingModes)
{
    const long builtInRow = builtIn(zelCRSTASHWhereTheMoneyGoes);
    const long fav = create(favourite(zelCRSTASHWhereTheMoneyGoes, QStringLiteral("收藏")));
    // The count is taken after the favourite exists, so deleting it shows as total - 1.
    const long total = rows();
    struct Case {
        long mode;
        rt::Variant number;
        long error;
        long rowsAfter;
    };
    // Only the last successful Del changes the row count. IfCanEdit is allowed on a built-in row,
    // while IfCanDel and Del on it report zelENRecordIsReserved. A second Del of the deleted
    // favourite gives zelENInvalidPara because its row is gone.
    const Case cases[] = {
        {zelMTRTIfCanModify, fav, zelENInvalidPara, total},
        {zelMTRTIfCanNew, M, 0, total},
        {zelMTRTIfCanEdit, builtInRow, 0, total},
        {zelMTRTIfCanEdit, M, zelENWantingPara, total},
        {zelMTRTIfCanEdit, 32000, zelENInvalidPara, total},
        {zelMTRTIfCanDel, builtInRow, zelENRecordIsReserved, total},
        {zelMTRTDel, builtInRow, zelENRecordIsReserved, total},
        {zelMTRTIfCanDel, fav, 0, total},
        {zelMTRTDel, fav + 0.25, zelENInvalidPara, total},
        {zelMTRTDel, fav, 0, total - 1},
        {zelMTRTDel, fav, zelENInvalidPara, total - 1},
    };
    for (const Case& c : cases) {
        // A copy is needed because modify takes the number by non-const reference and may write
        // into it.
        rt::Variant number = c.number;
        // Def{} leaves every field not given, so only the mode and number decide each result.
        EXPECT_EQ(modify(c.mode, number, Def{}), c.error)
            << "mode " << c.mode << " on " << recordstest::text(c.number).toStdString();
        EXPECT_EQ(rows(), c.rowsAfter) << "mode " << c.mode;
    }
    EXPECT_EQ(value(fav, "ChartReportSubTypeName"), rt::Variant()) << "the favourite is gone";

    rt::Variant number = builtInRow;
    // A null recordset with a valid database is refused even in a mode that only asks.
    EXPECT_EQ(modifyOn(zelMTRTIfCanEdit, db, nullptr, number, Def{}), zelENInvalidPara);
}

TEST_F(ChartReportSubTypeTest, AFullTableGivesNoNewRow)
{
    auto& ws = dao::DBEngine::Workspaces(0);
    // The inserts run inside one transaction, and dbFailOnError makes any rejected insert raise
    // instead of being skipped.
    ws.BeginTrans();
    // Filling starts one above the highest stored number and runs up to 32767.
    const long first = scalar(QStringLiteral("SELECT MAX(ChartReportSubTypeNumber) FROM ChartReportSubType")) + 1;
    for (long n = first; n <= 32767; ++n)
        db->Execute(QStringLiteral("INSERT INTO ChartReportSubType VALUES "
                                   "(?,1,4,?,0,1,True,'t',8,1,NULL,NULL,NULL,NULL,NULL)"),
                    {rt::Variant(n), rt::Variant(QString::number(n))}, dao::dbFailOnError);
    ws.CommitTrans();
    ASSERT_EQ(rows(), 65536);
    rt::Variant number = M;
    // With Def{}, IfCanNew returned 0 in AskingAndDeletingModes; here the same call reports
    // zelENTableIsFull, so fullness alone decides the result.
    EXPECT_EQ(modify(zelMTRTIfCanNew, number, Def{}), zelENTableIsFull);
    EXPECT_EQ(modify(zelMTRTNew, number, favourite(1, QStringLiteral("再一个"))), zelENTableIsFull);
}

} // namespace
