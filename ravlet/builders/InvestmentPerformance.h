#pragma once
// How the investments have done, whatever the date range: per investment account and its items,
// or per item type and its items, the gain (value + receipts - outlay) and the rate of return
// (gain / outlay x 100, only where something was put in). Chart mode gives one rate per account
// or type; report mode three text columns (label, gain, rate). An item without a latest price is
// valued at nothing, never at another item's price.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

void GetPerformanceByInvestmentAccountData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                           rt::Variant& strLabels, rt::Variant& strGains, rt::Variant& strRates,
                                           int32_t lngKind, rt::Currency& curTotalRate, rt::Currency& curTotalGain);

void GetPerformanceByInvestmentTypeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                        rt::Variant& strLabels, rt::Variant& strGains, rt::Variant& strRates,
                                        int32_t lngKind, rt::Currency& curTotalRate, rt::Currency& curTotalGain);

} // namespace ravlet
