#pragma once
// The date range of a chart-and-report definition, worked out from its range type on a given day.
#include <cstdint>
#include <optional>

#include <QString>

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

// The dates the customise dialog shows in its From and To boxes for a range whose dates the user
// does not type: the range's own dates worked out today, with an open start or end shown as an
// empty box (nothing). A count reaching back beyond the first valid date shows that date.
struct ShownRangeDates {
    std::optional<rt::Date> from;
    std::optional<rt::Date> to;
    bool operator==(const ShownRangeDates&) const = default;
};
ShownRangeDates CustomizeShownDates(int32_t dateRangeType, int32_t extInfo, rt::Date today, rt::Date minDate,
                                    rt::Date maxDate);

// The count of days or months typed for a range: the trimmed text as a whole number (the
// platform's numeric conversion) from 1 to 32767, or nothing when it is no such number.
std::optional<int32_t> RangeCount(const QString& text);

} // namespace ravlet
