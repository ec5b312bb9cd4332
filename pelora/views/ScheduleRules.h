#pragma once
// The rules of scheduled transactions, as plain functions of their values: the step from one due
// date to the next, the last day of a month, and the occurrences of a set of schedules. The
// payment calendar, the due alert of the first view and the dialogs that enter or skip an
// occurrence all step schedules through these; none has a rule of its own.
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace schedule {

// The frequencies a schedule row may hold (the data-file library's vocabulary).
enum Frequency : int32_t {
    OnlyOnce = 0, Daily = 1, Weekly = 2, Biweekly = 3, Semimonthly = 4, Monthly = 5,
    Bimonthly = 6, Quarterly = 7, Semiannually = 8, Annually = 9, Biannually = 10,
};

// 9999-12-31, the latest day of a data file: the "next" date of a once-only schedule and the last
// due date of a schedule without end.
inline const rt::Date kMaxDate{rt::Date::MaxSerial};

// The last day of a month; a month above 12 counts on into the following years
// (2002, 13 gives 2003-01-31).
rt::Date LastDayOfMonth(int year, int month);

// The occurrence that follows the one on day `date`. A once-only schedule has none (kMaxDate).
// A count below 1, which only a damaged file can hold, counts as 1: a count of 0 would never
// move the date on. A step beyond 9999-12-31, or a month or year count beyond 32767, raises the
// overflow error 6. A frequency outside 0 to 10 raises error 5.
rt::Date NextDueDate(rt::Date date, int32_t frequency, int32_t every);

// One schedule as its two rows hold it.
struct Schedule {
    int32_t number = 0;         // TransactionRecordNumber of the scheduled transaction
    rt::Date next;              // its TransactionDate: the next due date
    int32_t frequency = 0;
    int32_t every = 1;          // FrequencyExtInfo
    rt::Date last = kMaxDate;   // LastDueDate

    // Whether the occurrence on `day` is on this schedule's chain from its next due date and
    // not after its last due date.
    bool fallsOn(rt::Date day) const;
    // The due dates from the next one up to and including `until` (and the last due date).
    std::vector<rt::Date> occurrencesUntil(rt::Date until) const;
    // The due dates of the chain from `from` to `until` (and the last due date), in order.
    std::vector<rt::Date> occurrencesBetween(rt::Date from, rt::Date until) const;
    // Calls `visit` with each due date of the chain from `from` to `until` (and the last due
    // date), in order, until it returns false. The dates are those the chain reaches step by
    // step from the next due date; where the rule allows they are counted out directly (a
    // monthly chain's day stays put once no month can shorten it), so a schedule years overdue
    // costs no walk to reach `from`.
    void forEachOccurrence(rt::Date from, rt::Date until, const std::function<bool(rt::Date)>& visit) const;
    // Whether the schedule has ended: its next due date lies after its last due date.
    bool expired() const { return next > last; }
};

// Whether any schedule has an occurrence on `day`.
bool IsAnyDueOn(const std::vector<Schedule>& schedules, rt::Date day);

// The days from `from` to `to` on which any schedule falls due (day serials), walking each
// schedule's chain once.
std::vector<double> DueDaysBetween(const std::vector<Schedule>& schedules, rt::Date from, rt::Date to);

// Whether any schedule is due by `today` (on it or overdue) or falls due within `advanceDays`
// days after it. An expired schedule is never due.
bool IsAnyDueWithin(const std::vector<Schedule>& schedules, rt::Date today, int32_t advanceDays);

} // namespace schedule
