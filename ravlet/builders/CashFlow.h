#pragma once
// Cash flow of a date range: income and expenses per category, money received from and paid to
// investment accounts per account, each section closed by its total.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// Returns the net cash flow: income - expenses + received from investment accounts - paid to them.
rt::Currency GetCashFlowData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                             rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels,
                             int32_t lngKind, rt::Variant* lngKinds = nullptr);

} // namespace ravlet
