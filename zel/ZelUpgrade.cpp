#include "zel/ZelUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"
#include "zel/ZelInitialRows.h"
#include "zel/ZelRecordFrame.h"
#include "zel/ZelReservedChartReports.h"
#include "zel/ZelSchema.h"
#include "zel/ZelVersion.h"
#include "zel/clsZel.h"

#include <QSet>
#include <functional>

namespace zel {

namespace {

// Runs one step of the upgrade; a step that fails leaves its change undone and the upgrade goes on.
void skipOnFailure(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

void execute(const dao::DatabasePtr& db, const QString& sql)
{
    skipOnFailure([&] { db->Execute(sql); });
}

void closeQuietly(dao::RecordsetPtr& rs)
{
    if (!rs)
        return;
    try {
        rs->Close();
    } catch (...) {
    }
    rs.reset();
}

// Creates the budget tables a file lacks, as a new file has them; the system budget only comes
// with a Budget table created here.
void addBudgetTables(const dao::DatabasePtr& db)
{
    QSet<QString> present;
    skipOnFailure([&] {
        for (const QString& name : db->TableDefs())
            present.insert(name.toLower());
    });
    for (const schema::Table& table : schema::Tables()) {
        const QString name = table.name.toLower();
        if (name != QLatin1String("budget") && name != QLatin1String("categorybudgetinfo")
            && name != QLatin1String("subcategorybudgetinfo"))
            continue;
        if (present.contains(name))
            continue;
        execute(db, table.createStatement);
        for (const QString& row : InitialRows(table.name))
            execute(db, row);
    }
}

void renameReservedCategoryHeadings(const dao::DatabasePtr& db)
{
    const struct {
        int attr;
        const char16_t* name;
    } headings[] = {
        {zelCAReservedIncomeTitle, u"──收入类别──"},
        {zelCAReservedIncomeShortTitle, u"──收入──"},
        {zelCAReservedExpenseTitle, u"──支出类别──"},
        {zelCAReservedExpenseShortTitle, u"──支出──"},
    };
    for (const auto& h : headings) {
        const QString name = QString::fromUtf16(h.name);
        execute(db, QStringLiteral("UPDATE Category SET CategoryName='") + name
                        + QStringLiteral("' WHERE CategoryAttr=") + sqlNumber(h.attr)
                        + QStringLiteral(" AND CategoryName<>'") + name + QStringLiteral("'"));
    }
}

// Every definition of the portfolio charts, the user's copies included, covers all dates.
void showInvestmentChartsOverAllDates(const dao::DatabasePtr& db)
{
    for (int kind : {zelCRSTAINVPortfolioValueByInvestmentAccount, zelCRSTAINVPortfolioValueByInvestmentType,
                     zelCRSTAINVPerformanceByInvestmentAccount, zelCRSTAINVPerformanceByInvestmentType})
        execute(db, QStringLiteral("UPDATE ChartReportSubType SET DateRangeType=") + sqlNumber(zelDRTAllDates)
                        + QStringLiteral(" WHERE ChartReportSubTypeAttr=") + sqlNumber(kind)
                        + QStringLiteral(" AND DateRangeType<>") + sqlNumber(zelDRTAllDates));
}

// Two built-in definitions got new names; a title still equal to the old name follows it.
void renameBuiltInDefinitions(const dao::DatabasePtr& db)
{
    const struct {
        int kind;
        const char16_t* oldName;
        const char16_t* newName;
    } renames[] = {
        {zelCRSTASHCashFlow, u"每月资金流量", u"资金流量"},
        {zelCRSTAWIOUpcomingBillsAndDeposits, u"本月预期收付款", u"预期收付款"},
    };
    for (const auto& r : renames) {
        const QString oldName = QString::fromUtf16(r.oldName);
        const QString newName = QString::fromUtf16(r.newName);
        const QString kind = sqlNumber(r.kind);
        execute(db, QStringLiteral("UPDATE ChartReportSubType SET Title='") + newName
                        + QStringLiteral("' WHERE ChartReportSubTypeAttr=") + kind
                        + QStringLiteral(" AND ChartReportSubTypeName='") + oldName
                        + QStringLiteral("' AND Title='") + oldName + QStringLiteral("'"));
        execute(db, QStringLiteral("UPDATE ChartReportSubType SET ChartReportSubTypeName='") + newName
                        + QStringLiteral("' WHERE ChartReportSubTypeAttr=") + kind
                        + QStringLiteral(" AND ChartReportSubTypeName='") + oldName + QStringLiteral("'"));
    }
}

// Finds the built-in definition of a kind in its group (a favourite of the same kind lives in
// the group of favourites and is never found here).
bool findBuiltIn(dao::Recordset& dynaset, int group, int kind)
{
    dynaset.FindFirst(QStringLiteral("ChartReportSubTypeAttr=") + sqlNumber(kind)
                      + QStringLiteral(" AND ChartReportType=") + sqlNumber(group));
    return !dynaset.NoMatch();
}

// The date ranges that six built-in summaries show.
void resetSummaryDateRanges(clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& table,
                            dao::Recordset& dynaset)
{
    const struct {
        int kind;
        int dateRange;
    } ranges[] = {
        {zelCRSTARESAssetsAndLiabilities, zelDRTAllToDate},
        {zelCRSTARESIncomeAndExpenses, zelDRTLast30Days},
        {zelCRSTARESCurrentAssets, zelDRTAllToDate},
        {zelCRSTARESCurrentLiabilities, zelDRTAllToDate},
        {zelCRSTARESIncomeForLastMonth, zelDRTPreviousMonth},
        {zelCRSTARESExpensesForLastMonth, zelDRTPreviousMonth},
    };
    const rt::Variant missing = rt::Variant::missing();
    for (const auto& r : ranges) {
        skipOnFailure([&] {
            if (!findBuiltIn(dynaset, zelCRTReserved, r.kind))
                return;
            // A definition that shows its range already is left alone: the record operation
            // would also write its other columns in its own way, and a current file, a new one
            // above all, is not changed by its opening.
            if (dynaset.Fields(QStringLiteral("DateRangeType")).toLong() == r.dateRange
                && dynaset.Fields(QStringLiteral("DateRangeExtInfo")).toLong() == 1)
                return;
            rt::Variant number = dynaset.Fields(QStringLiteral("ChartReportSubTypeNumber"));
            zel.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, db, table, number, zelCRSTANone,
                                                    zelCRTNone, missing, zelCORTNone, zelCHTNone,
                                                    missing, missing, r.dateRange, 1);
        });
    }
}

const ReservedChartReport* reservedDefinition(int kind)
{
    for (const ReservedChartReport& r : ReservedChartReports())
        if (r.kind == kind)
            return &r;
    return nullptr;
}

// Adds a built-in definition as a new file holds it, under the number the record operation gives.
void addBuiltIn(clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& table,
                const ReservedChartReport& r)
{
    const QString name = QString::fromUtf16(r.name);
    rt::Variant number;
    zel.ModifyChartReportSubTypeTableRecord(zelMTRTNew, db, table, number, r.kind, r.group, name,
                                            r.chartOrReport, r.chartType, r.legend, name, r.dateRange,
                                            1, rt::Variant::null(), rt::Variant::null(), 0, 0,
                                            QString::fromUtf16(r.comment));
}

// The built-in definitions that later versions added, in the order they are added.
void addMissingBuiltIns(clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& table,
                        dao::Recordset& dynaset)
{
    std::vector<int> kinds;
    for (int kind = zelCRSTARESCurrentAssetsAndLiabilities; kind <= zelCRSTABCRPortfolioValue; ++kind)
        kinds.push_back(kind);
    for (int kind : {zelCRSTAWIHUpcomingDeposits, zelCRSTABUDMyBudget, zelCRSTABUDHowIamDoingOnMyBudget,
                     zelCRSTABCRIncomeVsSpendingForLastMonth, zelCRSTABCRIncomeVsSpendingForLast30Days,
                     zelCRSTABCRIncomeVsSpendingForCurrentMonth})
        kinds.push_back(kind);
    for (int kind : kinds) {
        const ReservedChartReport* r = reservedDefinition(kind);
        if (!r)
            continue;
        skipOnFailure([&] {
            if (!findBuiltIn(dynaset, r->group, kind))
                addBuiltIn(zel, db, table, *r);
        });
    }
}

void upgradeBuiltInDefinitions(clsZel& zel, const dao::DatabasePtr& db)
{
    dao::RecordsetPtr table;
    dao::RecordsetPtr dynaset;
    skipOnFailure([&] {
        table = db->OpenRecordset(QStringLiteral("ChartReportSubType"), dao::dbOpenTable);
        dynaset = db->OpenRecordset(QStringLiteral("ChartReportSubType"), dao::dbOpenDynaset);
        resetSummaryDateRanges(zel, db, table, *dynaset);
        addMissingBuiltIns(zel, db, table, *dynaset);
    });
    closeQuietly(dynaset);
    closeQuietly(table);
}

// Adds the working indexes that a file written before them lacks.
void addWorkingIndexes(const dao::DatabasePtr& db)
{
    skipOnFailure([&] {
        QSet<QString> present;
        for (const QString& name : db->IndexNames(QStringLiteral("TransactionRecord")))
            present.insert(name.toLower());
        for (const schema::Index& index : schema::WorkingIndexes())
            if (!present.contains(index.name.toLower()))
                db->Execute(index.createStatement, dao::dbFailOnError);
    });
}

} // namespace

void UpgradeDataFile(clsZel& zel, const dao::DatabasePtr& db)
{
    addBudgetTables(db);
    addWorkingIndexes(db);
    renameReservedCategoryHeadings(db);
    showInvestmentChartsOverAllDates(db);
    renameBuiltInDefinitions(db);
    upgradeBuiltInDefinitions(zel, db);
}

void StampLibraryVersion(const dao::DatabasePtr& db)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("CommonInfo"), dao::dbOpenTable);
    try {
        rs->MoveFirst();
        if (rs->Fields(QStringLiteral("Major")).toLong() != ZelVersionMajor
            || rs->Fields(QStringLiteral("Minor")).toLong() != ZelVersionMinor
            || rs->Fields(QStringLiteral("Revision")).toLong() != ZelVersionRevision) {
            rs->Edit();
            rs->setField(QStringLiteral("Major"), ZelVersionMajor);
            rs->setField(QStringLiteral("Minor"), ZelVersionMinor);
            rs->setField(QStringLiteral("Revision"), ZelVersionRevision);
            rs->Update();
        }
    } catch (...) {
        closeQuietly(rs);
        throw;
    }
    rs->Close();
}

} // namespace zel
