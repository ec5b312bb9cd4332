#pragma once
// What the investment holdings are worth now (quantities of every transaction whatever its date,
// latest prices, current balances), by investment account, by item type, or as one total per
// item type, with the money in the fund accounts associated with the investment accounts.
//
// Report mode gives four columns of text (labels, quantities, prices, values): a label and a
// value make a table line, a label alone a heading, neither an empty line. An item without a
// latest price has no known value: its price is left blank and its value counts 0, never another
// item's price. Each associated fund account counts once in every total.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// Per item type with a value, then the associated fund total.
void GetPortfolioValueTotalsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                 rt::Variant& strLabels, int32_t lngKind, rt::Currency& curTotal);

// Per investment account: its holdings and associated fund account (report), its value (chart).
void GetPortfolioByInvestmentAccountData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                         rt::Variant& strLabels, rt::Variant& strQuantities, rt::Variant& strPrices,
                                         rt::Variant& strValues, int32_t lngKind, rt::Currency& curTotal);

// Per investment item type: its held items (report), its value (chart); then the fund accounts.
void GetPortfolioByInvestmentTypeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                      rt::Variant& strLabels, rt::Variant& strQuantities, rt::Variant& strPrices,
                                      rt::Variant& strValues, int32_t lngKind, rt::Currency& curTotal);

// A quantity as the reports write it: "#,##0.######" without a trailing point (1,000.5, 200).
QString FormatQuantityText(double quantity);

} // namespace ravlet
