#pragma once
// The twelve monthly amounts of a budget (element 0 January ... element 11 December) for one
// category or subcategory, for every category of a kind, and the budget of a date range counted
// in whole calendar months.
#include <array>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

namespace ravlet::totals {

using MonthAmounts = std::array<rt::Currency, 12>;

// The month field names Jan ... Dec.
const char* monthField(int month0);

MonthAmounts subCategoryMonthlyBudget(const dao::DatabasePtr& db, long budget, long subCategory);

// The category's own amounts, plus with `ownAmountOnly` false those of all its subcategories.
MonthAmounts categoryMonthlyBudget(const dao::DatabasePtr& db, long budget, long category, bool ownAmountOnly);

// Every category of `categoryType` (0 income, 1 expense) with its subcategories.
MonthAmounts categoryTypeMonthlyBudget(const dao::DatabasePtr& db, long budget, int categoryType);

// Each calendar month from the month of `from` to the month of `to` adds its element once per
// year it lies in; 0 when the last month lies before the first.
rt::Currency budgetOfDateRange(const MonthAmounts& amounts, rt::Date from, rt::Date to);

// The number of the system budget (the Budget row marked as the system's); error 3021 when the
// file has none.
long systemBudgetNumber(const dao::DatabasePtr& db);

} // namespace ravlet::totals
