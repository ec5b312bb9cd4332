#include "ravlet/totals/IncomeExpenseTotals.h"

#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet::totals {
namespace {



// The condition every counted row meets besides its group, on TransactionRecord as T1.
QString commonCondition(_clsZel& zel, rt::Date from, rt::Date to)
{
    return QStringLiteral(" AND T1.TransactionDate>=%1 AND T1.TransactionDate<=%2"
                          " AND (T1.TransactionRecordType=%3 OR T1.TransactionRecordType=%4)"
                          " AND T1.AccountNumber IS NOT NULL")
        .arg(DateText(zel, from), DateText(zel, to), NumberText(zelTRTCommon), NumberText(zelTRTSplit));
}

// Both groups of counted rows in one statement: increases or decreases of fund accounts, and the
// investment types that name a fund account.
QString countedRows(_clsZel& zel, Flow flow, rt::Date from, rt::Date to, const QString& selector,
                    bool leaveOutSplitHeading)
{
    const DirectionRules rules(zel);
    const bool income = flow == Flow::Income;
    QString group1 = QStringLiteral("(T1.TransactionType=%1 AND T1.AccountNumber IN (SELECT AccountNumber FROM Account"
                                    " WHERE AccountType IN %2)")
                         .arg(NumberText(income ? zelTTIncrease : zelTTDecrease), sql::inList(rules.accountTypesOf(zelBATFund)));
    if (leaveOutSplitHeading)
        group1 += QStringLiteral(" AND (T1.CategoryNumber IS NULL OR T1.CategoryNumber NOT IN"
                                 " (SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1))")
                      .arg(NumberText(zelCAReservedSplit));
    group1 += QLatin1Char(')');
    const QString types = income ? QStringLiteral("(%1,%2,%3)").arg(zelTTOtherIncome).arg(zelTTDivident).arg(zelTTInterest)
                                 : QStringLiteral("(%1)").arg(zelTTOtherExpense);
    const QString group2 = QStringLiteral("(T1.TransactionType IN %1 AND T1.ToOrFundAccountNumber IS NOT NULL)").arg(types);
    return QStringLiteral("SELECT SUM(T1.Total) AS S,MIN(T1.TransactionDate) AS F,MAX(T1.TransactionDate) AS L"
                          " FROM TransactionRecord AS T1 WHERE (%1 OR %2)")
               .arg(group1, group2) +
           commonCondition(zel, from, to) + selector;
}

CountedTotal run(const dao::DatabasePtr& db, _clsZel& zel, const QString& text)
{
    sql::Query q(db, text);
    CountedTotal r{{}, zel.zelMaxDate(), zel.zelMinDate()};
    if (!q.atEnd()) {
        r.total = q.money("S");
        r.first = q.day("F", r.first);
        r.last = q.day("L", r.last);
    }
    return r;
}

// Whether a category exists and is not reserved; a subcategory only has to exist.
bool categoryCounts(const dao::DatabasePtr& db, long number)
{
    sql::Query q(db, QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=%1").arg(NumberText(number)));
    return !q.atEnd() && q.number("CategoryType", zelCTReserved) != zelCTReserved;
}

bool subCategoryExists(const dao::DatabasePtr& db, long number)
{
    sql::Query q(db, QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryNumber=%1").arg(NumberText(number)));
    return !q.atEnd();
}

CountedTotal nothing(_clsZel& zel)
{
    return {{}, zel.zelMaxDate(), zel.zelMinDate()};
}

} // namespace

rt::Currency totalOfFlow(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to)
{
    return run(db, zel, countedRows(zel, flow, from, to, QString(), true)).total;
}

CountedTotal totalOfCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                             long categoryNumber, bool allUnassigned)
{
    if (allUnassigned)
        return run(db, zel, countedRows(zel, flow, from, to, QStringLiteral(" AND T1.CategoryNumber IS NULL"), false));
    if (!categoryCounts(db, categoryNumber))
        return nothing(zel);
    return run(db, zel,
               countedRows(zel, flow, from, to, QStringLiteral(" AND T1.CategoryNumber=%1").arg(NumberText(categoryNumber)), false));
}

CountedTotal totalOfSubCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                                long number, bool allUnassigned)
{
    if (allUnassigned) {
        if (!categoryCounts(db, number))
            return nothing(zel);
        return run(db, zel,
                   countedRows(zel, flow, from, to,
                               QStringLiteral(" AND T1.CategoryNumber=%1 AND T1.SubCategoryNumber IS NULL").arg(NumberText(number)),
                               false));
    }
    if (!subCategoryExists(db, number))
        return nothing(zel);
    return run(db, zel,
               countedRows(zel, flow, from, to, QStringLiteral(" AND T1.SubCategoryNumber=%1").arg(NumberText(number)), false));
}

} // namespace ravlet::totals
