/*
 * Converts between the platform's serial dates and Qt's calendar types, and builds the date
 * functions on top. Most functions first call split, which takes the truncated serial as the day
 * and rounds the absolute fraction to whole seconds, so negative serials read as a day plus a
 * time; join builds a serial back the same way. Calendar work goes through QDate by Julian day.
 * Arithmetic in seconds runs on linearSeconds, a straight time line, and fromLinearSeconds turns
 * it back into a serial. Range violations raise error 5, except in operator+, which raises error
 * 6.
 */
#include "platform/runtime/DateTime.h"

#include "platform/runtime/Error.h"

#include <cmath>

namespace rt {

namespace {

constexpr qint64 EpochJulianDay = 2415019;  // 1899-12-30
constexpr int SecondsPerDay = 86400;

// A serial split into its calendar day (days from the epoch) and whole seconds of the day,
// rounded to the nearest second as the platform shows times.
struct DayAndSeconds {
    qint64 day = 0;
    int seconds = 0;
};

DayAndSeconds split(double serial) {
    // For example, -1.25 gives day -1 and fraction 0.25, which is 21600 seconds. Rounding can
    // reach 86400 seconds, which carries into the following day (day -1 + 1 = 0).
    qint64 day = static_cast<qint64>(std::trunc(serial));
    const double fraction = std::fabs(serial - std::trunc(serial));
    qint64 seconds = std::llround(fraction * SecondsPerDay);
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        day += 1;
    }
    return {day, static_cast<int>(seconds)};
}

double join(qint64 day, double secondsOfDay) {
    const double fraction = secondsOfDay / SecondsPerDay;
    // For a negative day the fraction is subtracted, so split reads it back as a positive time:
    // day -1 with 21600 seconds gives -1.25.
    return day < 0 ? static_cast<double>(day) - fraction : static_cast<double>(day) + fraction;
}

QDate calendarDate(Date date) { return QDate::fromJulianDay(split(date.serial).day + EpochJulianDay); }

Date checked(Date date) {
    if (!date.isValid())
        raise(err::InvalidProcedureCall);
    return date;
}

// Seconds since the epoch on a straight time line (the serial's odd negative form undone).
double linearSeconds(Date date) {
    const DayAndSeconds parts = split(date.serial);
    // -1.25 becomes -86400 + 21600 = -64800, which is 18 hours before the epoch, as 1899-12-29
    // 06:00 really is.
    return static_cast<double>(parts.day) * SecondsPerDay + parts.seconds;
}

Date fromLinearSeconds(double seconds) {
    // Floor, not truncation, so negative seconds land in the day before: -64800 gives day -1 with
    // 21600 seconds left, which is -1.25 again.
    const double day = std::floor(seconds / SecondsPerDay);
    return Date(join(static_cast<qint64>(day), seconds - day * SecondsPerDay));
}

long long wholeDivision(long long a, long long b) {  // floor(a / b) for b > 0
    // Rounds toward minus infinity for negative a, so -1 / 12 gives -1 rather than 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

Date addMonths(Date date, long long months) {
    const QDate d = calendarDate(date);
    const long long total = static_cast<long long>(d.year()) * 12 + (d.month() - 1) + months;
    const long long year = wholeDivision(total, 12);
    // Adding 3 months to 2002-11: total = 2002 * 12 + 10 + 3 = 24037, so the year is 2003 and the
    // month 24037 - 24036 + 1 = 2.
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 100 || year > 9999)
        raise(err::InvalidProcedureCall);
    // The day is clamped to the target month, so 2002-1-31 plus one month gives 2002-2-28.
    const int day = std::min(d.day(), DaysInMonth(static_cast<int>(year), month));
    const Date moved = Date::fromQDate(QDate(static_cast<int>(year), month, day));
    // The original time of day is put back onto the moved day.
    return Date(join(split(moved.serial).day, split(date.serial).seconds));
}

} // namespace

Date Date::fromQDate(const QDate& date) {
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        raise(err::InvalidProcedureCall);
    // The serial is the Julian day minus the epoch's, so 1899-12-30 is 0 and 1899-12-31 is 1.
    return Date(static_cast<double>(date.toJulianDay() - EpochJulianDay));
}

Date Date::fromQDateTime(const QDateTime& dateTime) {
    const Date day = fromQDate(dateTime.date());
    const QTime time = dateTime.time();
    return Date(join(static_cast<qint64>(day.serial), time.msecsSinceStartOfDay() / 1000.0));
}

QDate Date::toQDate() const { return calendarDate(*this); }

QTime Date::toQTime() const { return QTime(0, 0).addSecs(split(serial).seconds); }

QDateTime Date::toQDateTime() const { return QDateTime(toQDate(), toQTime()); }

Date Date::datePart() const { return Date(static_cast<double>(split(serial).day)); }

double Date::timeOfDay() const { return split(serial).seconds / static_cast<double>(SecondsPerDay); }

bool Date::isValid() const {
    // Infinite and far-out values are refused before split converts the serial to qint64. Values
    // up to MaxSerial + 1 pass so that times on the last day remain valid.
    if (!std::isfinite(serial) || std::fabs(serial) > MaxSerial + 1.0)
        return false;
    const qint64 day = split(serial).day;
    return day >= MinSerial && day <= MaxSerial;
}

int DaysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

Date DateSerial(int year, int month, int day) {
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Carry the month into the year, then count the day from the first of that month.
    const long long months = static_cast<long long>(year) * 12 + (month - 1);
    // DateSerial(2002, 14, 1) gives months = 2002 * 12 + 13 = 24037, which is 2003-02. Month 0
    // gives December of the year before.
    const long long carriedYear = wholeDivision(months, 12);
    const int carriedMonth = static_cast<int>(months - carriedYear * 12) + 1;
    if (carriedYear < 100 || carriedYear > 9999)
        raise(err::InvalidProcedureCall);
    const QDate first(static_cast<int>(carriedYear), carriedMonth, 1);
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before and January 32 is February 1.
    return checked(Date(static_cast<double>(first.toJulianDay() - EpochJulianDay + (day - 1LL))));
}

Date TimeSerial(int hour, int minute, int second) {
    // The parts are summed into one second count, so they may be out of range or negative:
    // TimeSerial(25, 0, 0) is 90000 seconds, which is day 1 plus 3600 seconds (≈ 1.0417).
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    return checked(fromLinearSeconds(seconds));
}

int Year(Date date) { return calendarDate(date).year(); }
int Month(Date date) { return calendarDate(date).month(); }
int Day(Date date) { return calendarDate(date).day(); }
int Hour(Date date) { return split(date.serial).seconds / 3600; }
int Minute(Date date) { return split(date.serial).seconds / 60 % 60; }
int Second(Date date) { return split(date.serial).seconds % 60; }

int Weekday(Date date, int firstDayOfWeek) {
    if (firstDayOfWeek == vbUseSystemDayOfWeek)
        firstDayOfWeek = vbSunday;
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday)
        raise(err::InvalidProcedureCall);
    const int sundayBased = calendarDate(date).dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
    // Shifts the week start to firstDayOfWeek: a Monday (2) gives 1 with vbMonday and 7 with
    // vbTuesday, since (2 - 3 + 7) % 7 + 1 = 7.
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

Date DateAdd(const QString& interval, double n, Date date) {
    const QString unit = interval.toLower();
    // The count is truncated toward zero. The bound keeps it well inside long long and the month
    // arithmetic before any unit is tried.
    const double whole = Fix(n);
    if (std::fabs(whole) > 1e10)
        raise(err::InvalidProcedureCall);
    const auto count = static_cast<long long>(whole);
    if (unit == QLatin1String("yyyy"))
        return addMonths(date, count * 12);
    if (unit == QLatin1String("q"))
        return addMonths(date, count * 3);
    if (unit == QLatin1String("m"))
        return addMonths(date, count);
    double seconds = 0;
    if (unit == QLatin1String("d") || unit == QLatin1String("y") || unit == QLatin1String("w"))
        seconds = whole * SecondsPerDay;
    else if (unit == QLatin1String("ww"))
        seconds = whole * 7 * SecondsPerDay;
    else if (unit == QLatin1String("h"))
        seconds = whole * 3600;
    else if (unit == QLatin1String("n"))
        seconds = whole * 60;
    else if (unit == QLatin1String("s"))
        seconds = whole;
    else
        raise(err::InvalidProcedureCall);
    // Day and time units move on linear seconds. Adding one hour to -1.25 (06:00) gives -61200
    // seconds, which is day -1 with 25200 seconds, serial ≈ -1.2917 (07:00).
    return checked(fromLinearSeconds(linearSeconds(date) + seconds));
}

long DateDiff(const QString& interval, Date date1, Date date2, int firstDayOfWeek) {
    const QString unit = interval.toLower();
    const QDate a = calendarDate(date1);
    const QDate b = calendarDate(date2);
    // Day counts use split's day, so the times do not matter: 2002-8-15 23:00 to 2002-8-16 01:00
    // is one day.
    const long long days = split(date2.serial).day - split(date1.serial).day;
    if (unit == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (unit == QLatin1String("q"))
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    if (unit == QLatin1String("m"))
        return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    if (unit == QLatin1String("d") || unit == QLatin1String("y"))
        return static_cast<long>(days);
    // Whole weeks are truncated toward zero: 13 days gives 1 and -13 gives -1.
    if (unit == QLatin1String("w"))
        return static_cast<long>(days / 7);
    if (unit == QLatin1String("ww")) {
        // Count the starts of a week (firstDayOfWeek) after date1 up to and including date2.
        const long long shiftA = split(date1.serial).day - (Weekday(date1, firstDayOfWeek) - 1);
        const long long shiftB = split(date2.serial).day - (Weekday(date2, firstDayOfWeek) - 1);
        return static_cast<long>((shiftB - shiftA) / 7);
    }
    const double s1 = linearSeconds(date1);
    const double s2 = linearSeconds(date2);
    // This counts boundaries crossed, not time elapsed: 10:59:59 to 11:00:00 counts one hour.
    auto crossings = [&](double size) {
        return static_cast<long>(std::floor(s2 / size) - std::floor(s1 / size));
    };
    if (unit == QLatin1String("h"))
        return crossings(3600);
    if (unit == QLatin1String("n"))
        return crossings(60);
    if (unit == QLatin1String("s"))
        return crossings(1);
    raise(err::InvalidProcedureCall);
}

Date operator+(Date date, double days) {
    // The serial is added as it stands; a result out of range raises error 6, not error 5.
    const Date result(date.serial + days);
    if (!result.isValid())
        raise(err::Overflow);
    return result;
}

Date operator-(Date date, double days) { return date + -days; }

int WeekOfYear(Date date, int firstDayOfWeek, int firstWeekOfYear) {
    if (firstWeekOfYear == vbUseSystem)
        firstWeekOfYear = vbFirstJan1;
    if (firstWeekOfYear < vbFirstJan1 || firstWeekOfYear > vbFirstFullWeek)
        raise(err::InvalidProcedureCall);
    const qint64 day = split(date.serial).day;
    // The first day of week 1 of the date's year (or of the year before, for early January).
    auto weekOneStart = [&](int year) {
        const qint64 jan1 = split(DateSerial(year, 1, 1).serial).day;
        const qint64 weekStart = jan1 - (Weekday(Date(static_cast<double>(jan1)), firstDayOfWeek) - 1);
        // This is how many days of that week fall in the new year. If 1 January is a Thursday and
        // weeks start on Sunday, weekStart is Jan 1 - 4 and 3 days are in the year.
        const qint64 daysInFirstWeek = weekStart + 7 - jan1;
        if (firstWeekOfYear == vbFirstJan1 || (firstWeekOfYear == vbFirstFourDays && daysInFirstWeek >= 4) ||
            daysInFirstWeek == 7)
            return weekStart;
        // Otherwise week 1 begins at the next week start.
        return weekStart + 7;
    };
    const int year = Year(date);
    qint64 start = weekOneStart(year);
    // A date before its year's week 1 (early January under vbFirstFourDays or vbFirstFullWeek)
    // belongs to the last week of the year before.
    if (day < start)
        start = weekOneStart(year - 1);
    // The number of whole weeks since week 1 began, plus one.
    return static_cast<int>((day - start) / 7) + 1;
}

Date Now() { return Date::fromQDateTime(QDateTime::currentDateTime()); }

// fromQDate gives a whole serial, so there is no time of day.
Date Today() { return Date::fromQDate(QDate::currentDate()); }

} // namespace rt
