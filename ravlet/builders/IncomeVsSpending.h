#pragma once
// Income against spending in a date range: both sides per category in one pair of arrays.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// The income side then the spending side, each lumped against its own total (in chart mode the
// spending entries are negative); in report mode each side opens with its heading and closes
// with its total row. Returns TotalIncome minus TotalExpenses of the range.
rt::Currency GetIncomeVsSpendingData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                     rt::Date dtmFromDate, rt::Date dtmToDate,
                                     rt::Variant& dblAmounts, rt::Variant& strLabels,
                                     int32_t lngKind, rt::Variant* lngKinds = nullptr);

} // namespace ravlet
