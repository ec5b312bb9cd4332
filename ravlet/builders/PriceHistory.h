#pragma once
// Price histories of investment items from the price records of the system price type.
//
// The histories of several items have one row per date on which a price in force changed (and
// the first date), one column per item held; the price of an item on a row is the last price
// recorded on or before that date, 0 before its first price. Each item's prices are read once,
// not once per calendar day of the span: the rows are those of a day-by-day walk.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;
class _clsZel;

namespace ravlet {

// The price of an item in force at the end of a date: its last price record on or before it of
// the price type; 0 when there is none.
double GetPriceAsOfDate(_clsZel& zel, const dao::DatabasePtr& dbZel, int32_t lngAccountItemNumber, rt::Date dtmDate,
                        int32_t lngPriceTypeNumber);

// The price records of one item in the range: amounts (1 To n, 1 To 1), dates (1 To n).
void GetAccountItemPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngAccountItemNumber,
                                    rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                    rt::Variant& strLabels);

// The items held in one investment account: amounts (1 To r, 1 To m), row dates (1 To r), item
// labels (1 To m). An account that is not an investment account has nothing to show; a number
// that names no account is refused with zelENInvalidPara.
void GetAccountPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngAccountNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                rt::Variant& strLabels, rt::Variant& strItemLabels, int32_t lngKind);

// Every item held in some investment account, as above.
void GetInvestmentPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                   rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels,
                                   rt::Variant& strItemLabels, int32_t lngKind);

} // namespace ravlet
