#include "pelora/views/ScheduleRules.h"

#include "platform/runtime/Error.h"

#include <algorithm>
#include <cmath>

namespace schedule {

namespace {
constexpr int32_t kMaxCount = 32767; // months and years are counted in 16 bits

void overflow() { rt::raise(rt::err::Overflow); }

rt::Date addDays(rt::Date date, int64_t days) {
    const double serial = date.serial + double(days);
    if (serial > rt::Date::MaxSerial)
        overflow();
    return rt::Date(serial);
}

// Day `day` of month `month` (1 to 32767, counting on past December) of year `year`, or that
// month's last day when it has fewer days.
rt::Date clampedDay(int year, int month, int day) {
    if (month > kMaxCount)
        overflow();
    const int y = year + (month - 1) / 12;
    const int m = (month - 1) % 12 + 1;
    if (y > 9999)
        overflow();
    const int last = rt::DaysInMonth(y, m);
    return rt::DateSerial(y, m, day > last ? last : day);
}
} // namespace

rt::Date LastDayOfMonth(int year, int month) {
    const int y = year + (month - 1) / 12;
    const int m = (month - 1) % 12 + 1;
    return rt::DateSerial(y, m, rt::DaysInMonth(y, m));
}

rt::Date NextDueDate(rt::Date date, int32_t frequency, int32_t every) {
    const rt::Date d = date.datePart();
    const int64_t n = every < 1 ? 1 : every;
    const int y = rt::Year(d), m = rt::Month(d), t = rt::Day(d);
    switch (frequency) {
    case OnlyOnce: return kMaxDate;
    case Daily: return addDays(d, n);
    case Weekly: return addDays(d, 7 * n);
    case Biweekly: return addDays(d, 14);
    case Semimonthly:
        if (t <= 15) {
            const rt::Date next = addDays(d, 15);
            return rt::Month(next) != m ? LastDayOfMonth(y, m) : next;
        }
        return clampedDay(y, m + 1, t - 15 > 15 ? 15 : t - 15);
    case Monthly: return clampedDay(y, int(m + n), t);
    case Bimonthly: return clampedDay(y, m + 2, t);
    case Quarterly: return clampedDay(y, int(m + 3 * n), t);
    case Semiannually: return clampedDay(y, m + 6, t);
    case Annually:
        if (y + n > kMaxCount)
            overflow();
        return clampedDay(int(y + n), m, t);
    case Biannually: return clampedDay(y + 2, m, t);
    default: rt::raise(rt::err::InvalidProcedureCall);
    }
}

namespace {
// Moves `d` to the schedule's next occurrence; false when the chain ends there (a once-only
// schedule, or a step that would leave the data file's dates).
bool step(const Schedule& s, rt::Date& d) {
    if (d == kMaxDate || s.frequency == OnlyOnce)
        return false;
    try {
        d = NextDueDate(d, s.frequency, s.every);
        return true;
    } catch (const rt::Error& e) {
        if (e.number() == rt::err::Overflow)
            return false;
        throw;
    }
}
} // namespace

bool Schedule::fallsOn(rt::Date day) const {
    const rt::Date target = day.datePart();
    rt::Date d = next.datePart();
    while (d <= target && d <= last) {
        if (d == target)
            return true;
        if (!step(*this, d))
            break;
    }
    return false;
}

std::vector<rt::Date> Schedule::occurrencesUntil(rt::Date until) const {
    std::vector<rt::Date> out;
    rt::Date d = next.datePart();
    while (d <= until && d <= last) {
        out.push_back(d);
        if (!step(*this, d))
            break;
    }
    return out;
}

bool IsAnyDueOn(const std::vector<Schedule>& schedules, rt::Date day) {
    for (const Schedule& s : schedules)
        if (s.fallsOn(day))
            return true;
    return false;
}

std::vector<double> DueDaysBetween(const std::vector<Schedule>& schedules, rt::Date from, rt::Date to) {
    std::vector<double> days;
    for (const Schedule& s : schedules)
        for (rt::Date d : s.occurrencesUntil(to.datePart()))
            if (d >= from.datePart())
                days.push_back(d.serial);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

bool IsAnyDueWithin(const std::vector<Schedule>& schedules, rt::Date today, int32_t advanceDays) {
    const rt::Date t = today.datePart();
    for (const Schedule& s : schedules) {
        if (s.expired())
            continue;
        if (s.next.datePart() <= t)
            return true;
    }
    for (int32_t i = 1; i <= advanceDays; ++i)
        if (IsAnyDueOn(schedules, rt::Date(t.serial + i)))
            return true;
    return false;
}

} // namespace schedule
