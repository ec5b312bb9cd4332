#pragma once
// The text tables of the two budget reports, built from the system budget: budget against actual
// for a date range (label, actual, budget, difference) and the monthly budget (label, twelve
// months, the year). Rows: the expense section (heading "支出类别" when it has categories, each
// category by name with, when it has subcategories, one row per subcategory and one "未指定子类别"
// row, indented by four blanks), a blank row and its total; then the income section the same way.
// Totals add the category rows only.
#include <QStringList>
#include <array>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;
class clsRavlet;

namespace ravlet::totals {

struct BudgetVsActualRow {
    QString category, actual, budget, difference;
};

std::vector<BudgetVsActualRow> budgetVsActualData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to);

// label, Jan ... Dec, year
using MonthlyBudgetRow = std::array<QString, 14>;

std::vector<MonthlyBudgetRow> monthlyBudgetData(const dao::DatabasePtr& db);

} // namespace ravlet::totals

namespace ravlet {

// The report writers' arrays (1 To n) of the two tables: label, actual, budget, difference; and
// label, January ... December, year.
void GetBudgetVsActualData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                           rt::Variant& strCategory, rt::Variant& strActual, rt::Variant& strBudget,
                           rt::Variant& strDifference);
void GetMonthlyBudgetData(const dao::DatabasePtr& dbZel, std::array<rt::Variant, 14>& columns);

} // namespace ravlet
