#pragma once
// The net amount of one subcategory's transactions in each calendar month of a range that has
// any, in date order, each month captioned by its days within the range. Common rows and split
// parts count; voided, scheduled and temporary rows never do. The amount is signed by the
// direction for the row's own account: what lowers a fund account (or, for an investment
// account, what its fund account pays) counts negative, everything else as stored.
//
// Nothing in the range is an empty result, not an error; a counted row without an account is
// refused with zelENCancel, and any database failure reaches the caller.
#include <QStringList>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet {

struct MonthSeries {
    std::vector<double> amounts;  // one per month met
    QStringList labels;           // its period text
    bool empty() const { return amounts.empty(); }
};

// The rows selected by `keyCondition` (a condition on TransactionRecord as T1, such as
// " AND T1.SubCategoryNumber= 12"), month by month.
MonthSeries activityByMonth(const dao::DatabasePtr& db, _clsZel& zel, const QString& keyCondition, rt::Date from,
                            rt::Date to);

MonthSeries subCategoryActivityData(const dao::DatabasePtr& db, _clsZel& zel, long subCategoryNumber, rt::Date from,
                                    rt::Date to);

// The calendar month of `day` cut to the range: "<first day>-<last day>" in the library's date
// format, or "未指定日期" for the file's earliest or latest date.
QString monthPeriodText(_clsZel& zel, rt::Date day, rt::Date from, rt::Date to);

} // namespace ravlet
