#include "ravlet/totals/BudgetTables.h"

#include <functional>

#include "ravlet/totals/AmountText.h"
#include "ravlet/totals/IncomeExpenseTotals.h"
#include "ravlet/totals/MonthlyBudget.h"
#include "ravlet/totals/QueryText.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/totals/TextColumns.h"
#include "zel/ZelEnums.h"

namespace ravlet::totals {
namespace {



const QString kIndent = QStringLiteral("    ");

// What a row of a budget table is about: a category (with or without its subcategories), one
// subcategory, or a category's own part.
enum class RowKind { Category, SubCategory, Unassigned };

struct Section {
    int categoryType;
    QString heading;
};

// Walks the categories of one kind by name and, under each that has subcategories, the
// subcategories by name and then the category's unassigned part, calling `row` for each.
void walkSection(const dao::DatabasePtr& db, int categoryType,
                 const std::function<void(RowKind, long number, const QString& label)>& row)
{
    std::vector<std::pair<long, QString>> categories;
    for (sql::Query q(db, QStringLiteral("SELECT CategoryNumber,CategoryName FROM Category WHERE CategoryType=%1"
                                         " ORDER BY CategoryName")
                              .arg(NumberText(categoryType)));
         !q.atEnd(); q.next())
        categories.emplace_back(q.number("CategoryNumber", 0), q["CategoryName"].toString());
    for (const auto& [category, name] : categories) {
        row(RowKind::Category, category, name);
        std::vector<std::pair<long, QString>> subs;
        for (sql::Query q(db, QStringLiteral("SELECT SubCategoryNumber,SubCategoryName FROM SubCategory"
                                             " WHERE CategoryNumber=%1 ORDER BY SubCategoryName")
                                  .arg(NumberText(category)));
             !q.atEnd(); q.next())
            subs.emplace_back(q.number("SubCategoryNumber", 0), q["SubCategoryName"].toString());
        if (subs.empty())
            continue;
        for (const auto& [sub, subName] : subs)
            row(RowKind::SubCategory, sub, kIndent + subName);
        row(RowKind::Unassigned, category, kIndent + QStringLiteral("未指定子类别"));
    }
}

MonthAmounts amountsOf(const dao::DatabasePtr& db, long budget, RowKind kind, long number)
{
    switch (kind) {
    case RowKind::Category: return categoryMonthlyBudget(db, budget, number, false);
    case RowKind::SubCategory: return subCategoryMonthlyBudget(db, budget, number);
    case RowKind::Unassigned: break;
    }
    return categoryMonthlyBudget(db, budget, number, true);
}

const Section kSections[] = {
    {zelCTExpense, QStringLiteral("支出类别")},
    {zelCTIncome, QStringLiteral("收入类别")},
};

} // namespace

std::vector<BudgetVsActualRow> budgetVsActualData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    const long budget = systemBudgetNumber(db);
    std::vector<BudgetVsActualRow> rows;
    for (const Section& s : kSections) {
        const Flow flow = s.categoryType == zelCTExpense ? Flow::Expense : Flow::Income;
        rt::Currency actualTotal, budgetTotal;
        bool headed = false;
        walkSection(db, s.categoryType, [&](RowKind kind, long number, const QString& label) {
            if (!headed) {
                rows.push_back({s.heading, {}, {}, {}});
                headed = true;
            }
            const rt::Currency planned = budgetOfDateRange(amountsOf(db, budget, kind, number), from, to);
            const rt::Currency actual =
                kind == RowKind::Category
                    ? totalOfCategory(db, zel, flow, from, to, number, false).total
                    : totalOfSubCategory(db, zel, flow, from, to, number, kind == RowKind::Unassigned).total;
            if (kind == RowKind::Category) {
                actualTotal += actual;
                budgetTotal += planned;
            }
            rows.push_back({label, formatAmount(actual), formatAmountTrimmed(planned), formatAmount(actual - planned)});
        });
        rows.push_back({});
        rows.push_back({flow == Flow::Expense ? QStringLiteral("支出合计") : QStringLiteral("收入合计"),
                        formatAmount(actualTotal), formatAmountTrimmed(budgetTotal),
                        formatAmount(actualTotal - budgetTotal)});
    }
    return rows;
}

std::vector<MonthlyBudgetRow> monthlyBudgetData(const dao::DatabasePtr& db)
{
    const long budget = systemBudgetNumber(db);
    std::vector<MonthlyBudgetRow> rows;
    const auto amountRow = [](const QString& label, const MonthAmounts& amounts) {
        MonthlyBudgetRow row;
        row[0] = label;
        rt::Currency year;
        for (int m = 0; m < 12; ++m) {
            row[size_t(m + 1)] = formatAmountNoGrouping(amounts[size_t(m)]);
            year += amounts[size_t(m)];
        }
        row[13] = formatAmountNoGrouping(year);
        return row;
    };
    for (const Section& s : kSections) {
        MonthAmounts totals{};
        bool headed = false;
        walkSection(db, s.categoryType, [&](RowKind kind, long number, const QString& label) {
            if (!headed) {
                MonthlyBudgetRow heading;
                heading[0] = s.heading;
                rows.push_back(heading);
                headed = true;
            }
            const MonthAmounts amounts = amountsOf(db, budget, kind, number);
            if (kind == RowKind::Category)
                for (int m = 0; m < 12; ++m)
                    totals[size_t(m)] += amounts[size_t(m)];
            rows.push_back(amountRow(label, amounts));
        });
        rows.push_back({});
        rows.push_back(amountRow(s.categoryType == zelCTExpense ? QStringLiteral("支出预算合计")
                                                                : QStringLiteral("收入预算合计"),
                                 totals));
    }
    return rows;
}

} // namespace ravlet::totals

namespace ravlet {

void GetBudgetVsActualData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                           rt::Variant& strCategory, rt::Variant& strActual, rt::Variant& strBudget,
                           rt::Variant& strDifference)
{
    std::vector<QStringList> rows;
    for (const totals::BudgetVsActualRow& r : totals::budgetVsActualData(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate))
        rows.push_back({r.category, r.actual, r.budget, r.difference});
    toColumnArrays(rows, {&strCategory, &strActual, &strBudget, &strDifference});
}

void GetMonthlyBudgetData(const dao::DatabasePtr& dbZel, std::array<rt::Variant, 14>& columns)
{
    std::vector<QStringList> rows;
    for (const totals::MonthlyBudgetRow& r : totals::monthlyBudgetData(dbZel))
        rows.push_back(QStringList(r.begin(), r.end()));
    toColumnArrays(rows, {&columns[0], &columns[1], &columns[2], &columns[3], &columns[4], &columns[5], &columns[6],
                          &columns[7], &columns[8], &columns[9], &columns[10], &columns[11], &columns[12], &columns[13]});
}

} // namespace ravlet
