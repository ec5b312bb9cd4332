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

// Whole days as serials (day 0 is 1899-12-30) and back, in plain integer arithmetic on the
// proleptic Gregorian calendar.
int64_t serialOf(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}
struct Ymd {
    int64_t y;
    int m, d;
};
Ymd ymdOf(int64_t serial) {
    const int64_t z = serial - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}
int64_t ceilDiv(int64_t a, int64_t b) { return a > 0 ? (a + b - 1) / b : 0; } // a >= 0 counts; b > 0

// Counts beyond this are left to the step itself, with its own overflow rules.
constexpr int32_t kDirectCount = 1000;

// The months one step spans on a month-based chain (0 for any other rule).
int64_t monthsPerStep(const Schedule& s) {
    const int64_t n = s.every < 1 ? 1 : s.every;
    if (n > kDirectCount)
        return 0;
    switch (s.frequency) {
    case Monthly: return n;
    case Bimonthly: return 2;
    case Quarterly: return 3 * n;
    case Semiannually: return 6;
    case Annually: return 12 * n;
    case Biannually: return 24;
    default: return 0;
    }
}
// The days one step spans on a day-based chain (0 for any other rule).
int64_t daysPerStep(const Schedule& s) {
    const int64_t n = s.every < 1 ? 1 : s.every;
    switch (s.frequency) {
    case Daily: return n;
    case Weekly: return 7 * n;
    case Biweekly: return 14;
    default: return 0;
    }
}
} // namespace

void Schedule::forEachOccurrence(rt::Date from, rt::Date until, const std::function<bool(rt::Date)>& visit) const {
    const auto inChain = [&](double serial) { return serial <= until.serial && serial <= last.serial && serial <= rt::Date::MaxSerial; };
    rt::Date d = next.datePart();
    if (const int64_t days = daysPerStep(*this)) {
        int64_t k = from.serial > d.serial ? ceilDiv(int64_t(std::ceil(from.serial - d.serial)), days) : 0;
        for (double x = d.serial + double(k * days); inChain(x); x += double(days))
            if (!visit(rt::Date(x)))
                return;
        return;
    }
    const int64_t months = monthsPerStep(*this);
    const bool halves = frequency == Semimonthly;
    // Step while a short month may still pull the day back: until the day is one every month has
    // (monthly rules), or the half-month pair is one every month holds (the 1st to the 13th with
    // its day fifteen days on).
    for (;;) {
        if (!(d <= until && d <= last))
            return;
        const int t = (months || halves) ? int(ymdOf(int64_t(d.serial)).d) : 0;
        if ((months && t <= 28) || (halves && (t <= 15 ? t : t - 15) <= 13))
            break;
        if (d >= from && !visit(d))
            return;
        if (!step(*this, d))
            return;
    }
    const Ymd b = ymdOf(int64_t(d.serial));
    const int64_t first = b.y * 12 + b.m - 1; // the month of the next due date, counted from year 0
    const Ymd f = from.serial > d.serial ? ymdOf(int64_t(std::ceil(from.serial))) : b;
    const int64_t fromMonth = f.y * 12 + f.m - 1;
    if (months) {
        int64_t k = ceilDiv(fromMonth - first, months);
        if (first + k * months == fromMonth && b.d < f.d)
            ++k;
        for (;; ++k) {
            const int64_t m = first + k * months;
            const double x = double(serialOf(m / 12, int(m % 12) + 1, b.d));
            if (!inChain(x) || !visit(rt::Date(x)))
                return;
        }
    }
    // Half months: index 2m is day a of month m, 2m + 1 its day a + 15.
    const int a = b.d <= 15 ? b.d : b.d - 15;
    const int64_t start = 2 * first + (b.d > 15);
    int64_t h = 2 * fromMonth + (a >= f.d ? 0 : a + 15 >= f.d ? 1 : 2);
    for (h = std::max(h, start);; ++h) {
        const int64_t m = h / 2;
        const double x = double(serialOf(m / 12, int(m % 12) + 1, a + 15 * int(h % 2)));
        if (!inChain(x) || !visit(rt::Date(x)))
            return;
    }
}

std::vector<rt::Date> Schedule::occurrencesBetween(rt::Date from, rt::Date until) const {
    std::vector<rt::Date> out;
    forEachOccurrence(from, until, [&](rt::Date d) {
        out.push_back(d);
        return true;
    });
    return out;
}

bool Schedule::fallsOn(rt::Date day) const {
    const rt::Date target = day.datePart();
    bool found = false;
    forEachOccurrence(target, target, [&](rt::Date) { return !(found = true); });
    return found;
}

std::vector<rt::Date> Schedule::occurrencesUntil(rt::Date until) const { return occurrencesBetween(next.datePart(), until); }

bool IsAnyDueOn(const std::vector<Schedule>& schedules, rt::Date day) {
    for (const Schedule& s : schedules)
        if (s.fallsOn(day))
            return true;
    return false;
}

std::vector<double> DueDaysBetween(const std::vector<Schedule>& schedules, rt::Date from, rt::Date to) {
    std::vector<double> days;
    for (const Schedule& s : schedules)
        s.forEachOccurrence(from.datePart(), to.datePart(), [&](rt::Date d) {
            days.push_back(d.serial);
            return true;
        });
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
    if (advanceDays < 1)
        return false;
    for (const Schedule& s : schedules)
        if (!s.occurrencesBetween(rt::Date(t.serial + 1), rt::Date(t.serial + advanceDays)).empty())
            return true;
    return false;
}

} // namespace schedule
