#pragma once
// The platform's date: a double counting days from 1899-12-30, its fraction the time of day.
// Before 1899-12-30 the whole part counts days backwards while the fraction still adds time
// (-1.25 is 1899-12-29 06:00). Valid dates run from 0100-01-01 to 9999-12-31; functions that
// would leave that range raise error 5.
#include "platform/runtime/Rounding.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <compare>

namespace rt {

// First day of the week for Weekday and DateDiff("ww").
constexpr int vbUseSystemDayOfWeek = 0;
constexpr int vbSunday = 1;
constexpr int vbMonday = 2;
constexpr int vbTuesday = 3;
constexpr int vbWednesday = 4;
constexpr int vbThursday = 5;
constexpr int vbFriday = 6;
constexpr int vbSaturday = 7;
// First week of the year for Format's "ww".
constexpr int vbUseSystem = 0;
constexpr int vbFirstJan1 = 1;      // the week that holds 1 January
constexpr int vbFirstFourDays = 2;  // the first week with at least four days in the new year
constexpr int vbFirstFullWeek = 3;  // the first whole week

struct Date {
    static constexpr double MinSerial = -657434.0;  // 0100-01-01
    static constexpr double MaxSerial = 2958465.0;  // 9999-12-31 (the day; its times lie below MaxSerial + 1)

    double serial = 0.0;

    constexpr Date() = default;
    constexpr explicit Date(double value) : serial(value) {}

    // A QDate outside 0100-01-01..9999-12-31 or an invalid one raises error 5.
    static Date fromQDate(const QDate& date);
    static Date fromQDateTime(const QDateTime& dateTime);
    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;

    // The day without the time of day, and the time of day alone (0 <= t < 1).
    Date datePart() const;
    double timeOfDay() const;
    bool isValid() const;

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr std::partial_ordering operator<=>(Date a, Date b) { return a.serial <=> b.serial; }

    // Date arithmetic on the serial number, as the platform does it (date + 1 is the next day
    // for dates from 1899-12-30 on); a result outside the valid range raises error 6.
    friend Date operator+(Date date, double days);
    friend Date operator-(Date date, double days);
    friend double operator-(Date a, Date b) { return a.serial - b.serial; }
};

// Year, month and day as the platform builds them: a year 0..29 means 2000..2029 and 30..99
// means 1930..1999; a month outside 1..12 carries into the years, a day outside the month into
// the months (day 0 is the last day of the month before). Error 5 when the result is out of range.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);

int Year(Date date);
int Month(Date date);
int Day(Date date);
int Hour(Date date);
int Minute(Date date);
int Second(Date date);
// 1..7, counted from firstDayOfWeek (Sunday = 1 with the default).
int Weekday(Date date, int firstDayOfWeek = vbSunday);

// interval: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days, "ww" weeks, "h" hours,
// "n" minutes, "s" seconds (case-insensitive; anything else raises error 5). Adding months keeps
// the day, or takes the month's last day when the month is shorter. n is truncated to a whole number.
Date DateAdd(const QString& interval, double n, Date date);
// The number of interval boundaries crossed from date1 to date2 ("w" counts whole weeks,
// "ww" the firstDayOfWeek days crossed).
long DateDiff(const QString& interval, Date date1, Date date2, int firstDayOfWeek = vbSunday);

// The week of the year (1..53) by the platform's rules for Format's "ww".
int WeekOfYear(Date date, int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);

Date Now();
Date Today();  // the platform's Date: today without a time of day
int DaysInMonth(int year, int month);

} // namespace rt
