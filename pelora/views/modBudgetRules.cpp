// The budget's pure rules: amount cells, the category total rule, the quick setting's spreading
// and the automatic budget's ranges, spans, averages and rounding.
#include "pelora/modPelora.h"
#include "pelora/views/modBudget.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Rounding.h"

#include <cmath>

namespace modBudget {

namespace {
// The short amount format, the same one the edit boxes show and the category total rule compares
// against.
QString text(rt::Currency c) { return rt::CStr(FormatAmountShort(c)); }
} // namespace

// Quarters add months 3q to 3q+2 in Currency before formatting; for example, q = 1 adds April, May
// and June. An unknown view type gives an empty list.
QStringList AmountCells(const Months& m, int viewType) {
    QStringList cells;
    if (viewType == 0) {
        for (const rt::Currency& c : m)
            cells << text(c);
    } else if (viewType == 1) {
        for (int q = 0; q < 4; ++q)
            cells << text(m[3 * q] + m[3 * q + 1] + m[3 * q + 2]);
    } else if (viewType == 2) {
        rt::Currency year;
        for (const rt::Currency& c : m)
            year = year + c;
        cells << text(year);
    }
    return cells;
}

std::optional<rt::Currency> OwnAmountForTotal(rt::Currency typed, rt::Currency own, rt::Currency subcategories) {
    // The total the row shows is rounded to cents; typing that very text back changes nothing,
    // while any other total is split exactly against the subcategories' amounts.
    if (typed == rt::CCur(FormatAmountShort(own + subcategories)))
        return own;
    // For example, typing 500 against subcategories of 300 gives 200, while typing 250 gives
    // nothing.
    const rt::Currency rest = typed - subcategories;
    if (rest < rt::Currency())
        return std::nullopt;
    return rest;
}

// An out-of-range period or first month gives twelve zeros. Months before firstMonth always stay
// 0.
Months SpreadQuickSetting(rt::Currency amount, int period, int firstMonth, bool oneMonthPerPeriod) {
    static const int lengths[] = {1, 2, 3, 6, 12};
    Months m{};
    if (period < 0 || period > 4 || firstMonth < 1 || firstMonth > 12)
        return m;
    const int n = lengths[period];
    // The monthly period puts the whole amount in every month from the first.
    if (n == 1) {
        for (int month = firstMonth; month <= 12; ++month)
            m[month - 1] = amount;
    } else if (oneMonthPerPeriod) {
        // For example, a quarter (step 3) from month 2 puts the amount in months 2, 5, 8 and 11.
        for (int month = firstMonth; month <= 12; month += n)
            m[month - 1] = amount;
    } else {
        // The share is computed through double and goes into every month from the first, whatever
        // the period boundaries; 100 per quarter puts 100/3 in each month.
        const rt::Currency share = rt::Currency::fromDouble(amount.toDouble() / n);
        for (int month = firstMonth; month <= 12; ++month)
            m[month - 1] = share;
    }
    return m;
}

rt::Currency MonthlyAverage(rt::Currency total, rt::Date spanStart, rt::Date spanEnd) {
    // Serials are floored, so the time of day does not count. For example, a 31-day span with
    // total 620 gives 620 / 31 * 30 = 600.
    const double days = std::floor(spanEnd.serial) - std::floor(spanStart.serial) + 1;
    if (days < 1)
        return {};
    return rt::Currency::fromDouble(total.toDouble() / days * 30);
}

// Each case rounds a double with rt::Round. Tens and hundreds are divided first; for example,
// option 1 takes 1234.5 to 123.45, then 123, then 1230. Unknown options give 0.
rt::Currency RoundBudgetAmount(rt::Currency amount, int option) {
    const double x = amount.toDouble();
    switch (option) {
    case 0: return rt::Currency::fromDouble(rt::Round(x, 0));
    case 1: return rt::Currency::fromDouble(rt::Round(x / 10, 0) * 10);
    case 2: return rt::Currency::fromDouble(rt::Round(x / 100, 0) * 100);
    case 3: return rt::Currency::fromDouble(rt::Round(x, 2));
    default: return {};
    }
}

// DateSerial carries a month below 1 into the previous year, so 2 months back from January gives
// the previous November.
rt::Date FirstOfMonthBefore(rt::Date day, int back) { return rt::DateSerial(rt::Year(day), rt::Month(day) - back, 1); }

namespace {
// Day 0 of the next month is the last day of this month.
rt::Date lastOfMonth(rt::Date day) { return rt::DateSerial(rt::Year(day), rt::Month(day) + 1, 0); }
} // namespace

// Type 8 covers 30 days, today included. Types 13 and 14 go n days or n months back from today.
// Types 12 and 15 use the typed ends, each defaulting to the data's bounds. Type 0 and unknown
// types cover minDate to maxDate.
DateRange RangeOfType(int t, rt::Date today, int n, std::optional<rt::Date> from, std::optional<rt::Date> to,
                      rt::Date minDate, rt::Date maxDate) {
    const int year = rt::Year(today);
    switch (t) {
    case 1: return {minDate, today};
    case 2: return {FirstOfMonthBefore(today, 0), lastOfMonth(today)};
    case 3: return {rt::DateSerial(year, 1, 1), rt::DateSerial(year, 12, 31)};
    case 4: return {FirstOfMonthBefore(today, 0), today};
    case 5: return {rt::DateSerial(year, 1, 1), today};
    case 6: return {FirstOfMonthBefore(today, 1), lastOfMonth(FirstOfMonthBefore(today, 1))};
    case 7: return {rt::DateSerial(year - 1, 1, 1), rt::DateSerial(year - 1, 12, 31)};
    case 8: return {today - 29, today};
    case 9: return {FirstOfMonthBefore(today, 2), today};
    case 10: return {FirstOfMonthBefore(today, 5), today};
    case 11: return {FirstOfMonthBefore(today, 11), today};
    case 12: return {minDate, to.value_or(maxDate)};
    case 13: return {today - (n - 1), today};
    case 14: return {FirstOfMonthBefore(today, n - 1), today};
    case 15: return {from.value_or(minDate), to.value_or(maxDate)};
    default: return {minDate, maxDate};
    }
}

// Most types start the span at the first day of the first transaction's month, so a partial first
// month counts whole. Types 4, 6, 8 and 13 use the range itself, and type 15 uses the exact
// transaction dates. Unknown types end at the last day of the last transaction's month.
DateRange AveragingSpan(int t, rt::Date first, rt::Date last, const DateRange& range, rt::Date today) {
    const rt::Date firstMonth = FirstOfMonthBefore(first, 0);
    switch (t) {
    case 0:
    case 3: return {firstMonth, today};
    case 1:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14: return {firstMonth, range.end};
    case 2: return {range.start, today};
    case 4:
    case 6:
    case 8:
    case 13: return range;
    case 15: return {first, last};
    default: return {firstMonth, lastOfMonth(last)};
    }
}

} // namespace modBudget
