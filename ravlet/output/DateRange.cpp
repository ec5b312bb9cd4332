#include "ravlet/output/DateRange.h"

#include <algorithm>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"

namespace ravlet {

namespace {

// The first day of the month `monthsBack` months before the month of `day`, or nothing before
// `minDate`. The month count is taken in whole numbers, so January minus one is December of the
// year before.
rt::Date firstOfMonthBefore(rt::Date day, long long monthsBack, rt::Date minDate)
{
    const long long index = (long long)rt::Year(day) * 12 + (rt::Month(day) - 1) - monthsBack;
    const long long minIndex = (long long)rt::Year(minDate) * 12 + (rt::Month(minDate) - 1);
    if (index < minIndex)
        return minDate;
    return rt::DateSerial(int(index / 12), int(index % 12) + 1, 1);
}

rt::Date dateOr(const rt::Variant& field, rt::Date fallback)
{
    return field.isNull() || field.isEmpty() || field.isMissing() ? fallback : field.toDate().datePart();
}

} // namespace

DateRange ChartReportDateRange(int32_t type, int32_t ext, const rt::Variant& fromField, const rt::Variant& toField,
                               rt::Date today, rt::Date minDate, rt::Date maxDate)
{
    const auto lastDayOfMonth = [&](rt::Date day) {
        return rt::DateSerial(rt::Year(day), rt::Month(day), rt::DaysInMonth(rt::Year(day), rt::Month(day)));
    };
    const auto daysBack = [&](double days) {
        // Serial arithmetic stays within the valid dates: a count reaching further starts at minDate.
        return today.serial - days < minDate.serial ? minDate : rt::Date(today.serial - days);
    };
    DateRange r{minDate, maxDate};
    switch (type) {
    case 0: break;
    case 1: r = {minDate, today}; break;
    case 2: r = {firstOfMonthBefore(today, 0, minDate), lastDayOfMonth(today)}; break;
    case 3: r = {rt::DateSerial(rt::Year(today), 1, 1), rt::DateSerial(rt::Year(today), 12, 31)}; break;
    case 4: r = {firstOfMonthBefore(today, 0, minDate), today}; break;
    case 5: r = {rt::DateSerial(rt::Year(today), 1, 1), today}; break;
    case 6: {
        const rt::Date first = firstOfMonthBefore(today, 1, minDate);
        r = {first, lastDayOfMonth(first)};
        break;
    }
    case 7:
        r = rt::Year(today) > rt::Year(minDate)
                ? DateRange{rt::DateSerial(rt::Year(today) - 1, 1, 1), rt::DateSerial(rt::Year(today) - 1, 12, 31)}
                : DateRange{minDate, minDate};
        break;
    case 8: r = {daysBack(29), today}; break;
    case 9: r = {firstOfMonthBefore(today, 2, minDate), today}; break;
    case 10: r = {firstOfMonthBefore(today, 5, minDate), today}; break;
    case 11: r = {firstOfMonthBefore(today, 11, minDate), today}; break;
    case 12: r = {minDate, dateOr(toField, maxDate)}; break;
    case 13: r = {daysBack(double(ext) - 1), today}; break;
    case 14: r = {firstOfMonthBefore(today, (long long)ext - 1, minDate), today}; break;
    case 15: r = {dateOr(fromField, minDate), dateOr(toField, maxDate)}; break;
    default: break;
    }
    r.from = std::clamp(r.from, minDate, maxDate, [](rt::Date a, rt::Date b) { return a < b; });
    r.to = std::clamp(r.to, minDate, maxDate, [](rt::Date a, rt::Date b) { return a < b; });
    return r;
}

ShownRangeDates CustomizeShownDates(int32_t type, int32_t ext, rt::Date today, rt::Date minDate, rt::Date maxDate)
{
    const DateRange range = ChartReportDateRange(type, ext, rt::Variant::null(), rt::Variant::null(), today, minDate, maxDate);
    ShownRangeDates shown{range.from, range.to};
    // All dates, all to a date, and the ranges whose ends are typed have an open start; only all
    // dates (and the typed ranges) have an open end.
    if (type == 0 || type == 1 || type == 12 || type == 15)
        shown.from.reset();
    if (type == 0 || type == 12 || type == 15)
        shown.to.reset();
    return shown;
}

std::optional<int32_t> RangeCount(const QString& text)
{
    const rt::Variant typed(rt::Trim(text));
    if (!rt::IsNumeric(typed))
        return std::nullopt;
    try {
        const int32_t count = rt::CLng(typed);
        if (count >= 1 && count <= 32767)
            return count;
    } catch (const rt::Error&) {
        // Beyond a 32-bit whole number: no count either.
    }
    return std::nullopt;
}

} // namespace ravlet
