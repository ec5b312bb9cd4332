#pragma once
// How much money went through one payee, category, subcategory, classification item or sub-item
// in a date range, month by month: one column per calendar month that has a transaction, in date
// order, labelled with the month clipped to the range. Arrays without elements when no
// transaction qualifies.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;
class _clsZel;

namespace ravlet {

// What one member of the activity family selects and how it signs an amount.
struct ActivityQuery {
    bool withSplitParts;   // record types 0 and 4; false: ordinary rows (0) only
    QString keyCondition;  // " AND CategoryNumber= 12", written after the date range
    bool payeeSign;        // the payee rule instead of the common rule
};

// The family's one walk: one data entry per month met. The members below and the subcategory
// activity are calls of it.
EntryList ActivityByMonth(_clsZel& zel, const dao::DatabasePtr& dbZel, const ActivityQuery& query,
                          rt::Date dtmFromDate, rt::Date dtmToDate);

// ActivityByMonth as the arrays of the chart and report.
void BuildActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, const ActivityQuery& query,
                       rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels);

void GetPayeeActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngPayeeNumber,
                          rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels);
void GetCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngCategoryNumber,
                             rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                             rt::Variant& strLabels);
void GetClassificationItemActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngItemNumber,
                                       rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                       rt::Variant& strLabels);
void GetClassificationSubItemActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                          int32_t lngSubItemNumber, rt::Date dtmFromDate, rt::Date dtmToDate,
                                          rt::Variant& dblAmounts, rt::Variant& strLabels);

// The label of the calendar month that holds a date, clipped to the range ("2002-3-15-2002-3-31");
// "未指定日期" for the two bounds of the data file.
QString GetMonthPeriodText(_clsZel& zel, rt::Date dtmDate, rt::Date dtmFromDate, rt::Date dtmToDate);

} // namespace ravlet
