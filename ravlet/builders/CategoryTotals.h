#pragma once
// Expenses and income per category in a date range: where the money goes and where it comes from.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// Expenses per category: the expense categories, then the income categories that carry expenses
// (report mode: each under its heading, with its subcategories and unassigned part as breakdown
// rows), the expenses without category, and the remainder. Returns TotalExpenses of the range.
rt::Currency GetExpensesByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                       rt::Date dtmFromDate, rt::Date dtmToDate,
                                       rt::Variant& dblAmounts, rt::Variant& strLabels,
                                       int32_t lngKind, rt::Variant* lngKinds = nullptr);

// The income twin: income categories first, then the expense categories that carry income.
// Returns TotalIncome of the range.
rt::Currency GetIncomeByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                     rt::Date dtmFromDate, rt::Date dtmToDate,
                                     rt::Variant& dblAmounts, rt::Variant& strLabels,
                                     int32_t lngKind, rt::Variant* lngKinds = nullptr);

} // namespace ravlet
