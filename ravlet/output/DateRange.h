#pragma once
// The date range of a chart-and-report definition, worked out from its range type on a given day.
#include <cstdint>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

namespace ravlet {

struct DateRange {
    rt::Date from;
    rt::Date to;
    bool operator==(const DateRange&) const = default;
};

// Both ends are whole days and included. `fromField` and `toField` are the definition's FromDate
// and ToDate (Null when not set). A range that would begin before the first valid date (a count of
// days or months reaching back beyond it) begins on `minDate`, and no end lies after `maxDate`.
DateRange ChartReportDateRange(int32_t dateRangeType, int32_t extInfo, const rt::Variant& fromField,
                               const rt::Variant& toField, rt::Date today, rt::Date minDate, rt::Date maxDate);

} // namespace ravlet
