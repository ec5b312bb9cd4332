/*
 * Tests the rt::Date calendar, a double serial whose whole part counts days from serial 0 and
 * whose fraction is the time of day. The tests cover DateSerial's carries and two-digit year
 * window, the serial range, time parts, weekdays, DateAdd and DateDiff, conversions to and from Qt
 * dates, arithmetic on serials, and WeekOfYear's first-week rules. ymd reduces a Date to its
 * QDate, so those cases compare only the calendar day.
 */
#include "platform/runtime/DateTime.h"

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {
QDate ymd(Date d) { return d.toQDate(); }
}

// Years 0 to 29 map to 2000–2029 and years 30 to 99 to 1930–1999, while year 100 and up is taken
// as given. Out-of-range months and days carry into the neighbouring ones. Year 99 with month 13
// is windowed to 1999 first, then carried to 2000-1-1.
TEST(DateSerial, CarriesMonthsAndDaysAndWindowsTwoDigitYears) {
    struct Case {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2002, 8, 15, {2002, 8, 15}},
        {2002, 13, 1, {2003, 1, 1}},    // month 13: January of the next year
        {2002, 0, 1, {2001, 12, 1}},    // month 0: December of the year before
        {2002, -1, 1, {2001, 11, 1}},
        {2002, 25, 1, {2004, 1, 1}},
        {2002, 2, 30, {2002, 3, 2}},    // day beyond the month carries
        {2002, 3, 0, {2002, 2, 28}},    // day 0: last day of the month before
        {2000, 3, 0, {2000, 2, 29}},
        {2002, 1, -1, {2001, 12, 30}},
        {2002, 1, 400, {2003, 2, 4}},
        {2, 8, 5, {2002, 8, 5}},
        {0, 1, 1, {2000, 1, 1}},
        {29, 12, 31, {2029, 12, 31}},
        {30, 1, 1, {1930, 1, 1}},
        {99, 12, 31, {1999, 12, 31}},
        {99, 13, 1, {2000, 1, 1}},      // the window applies before the carry
        {100, 1, 1, {100, 1, 1}},
        {9999, 12, 31, {9999, 12, 31}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ymd(DateSerial(c.y, c.m, c.d)), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

// A carry that lands outside MinSerial..MaxSerial raises InvalidProcedureCall, as day 0 of year
// 100 does; it does not raise Overflow.
TEST(DateSerial, SerialNumbersAndRange) {
    EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0.0);
    EXPECT_EQ(DateSerial(1899, 12, 29).serial, -1.0);
    EXPECT_EQ(DateSerial(2002, 8, 15).serial, 37483.0);
    EXPECT_EQ(DateSerial(100, 1, 1).serial, Date::MinSerial);
    EXPECT_EQ(DateSerial(9999, 12, 31).serial, Date::MaxSerial);
    EXPECT_RT_ERROR(DateSerial(100, 1, 0), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(DateSerial(9999, 12, 32), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(DateSerial(10000, 1, 1), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(DateSerial(-1, 1, 1), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(DateSerial(32767, 32767, 32767), err::InvalidProcedureCall);
}

// For a negative serial the day is the whole part toward zero, and the fraction adds time forward:
// -1.25 is day -1 plus 0.25, which is 06:00. A fraction within rounding of 1 counts as the next
// midnight.
TEST(DateParts, TimesAndDaysBeforeTheEpoch) {
    // Before 1899-12-30 the fraction still adds time: -1.25 is 1899-12-29 06:00.
    const Date d(-1.25);
    EXPECT_EQ(ymd(d), QDate(1899, 12, 29));
    EXPECT_EQ(Hour(d), 6);
    EXPECT_EQ(Date::fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).serial, -1.25);
    const Date t = Date(37483.0 + (13 * 3600 + 5 * 60 + 9) / 86400.0);
    EXPECT_EQ(Hour(t), 13);
    EXPECT_EQ(Minute(t), 5);
    EXPECT_EQ(Second(t), 9);
    EXPECT_EQ(t.datePart().serial, 37483.0);
    EXPECT_EQ(Date(37483.9999999).toQDate(), QDate(2002, 8, 16));  // rounds to the next midnight
    EXPECT_EQ(Fix(-2.7), -2.0);
    EXPECT_EQ(Int(-2.7), -3.0);
}

// Days are numbered from 1 on the first day given, Sunday by default, so with Monday first the
// Thursday is 4. A first day of 8 is out of range.
TEST(DateParts, WeekdayCountsFromTheFirstDayOfTheWeek) {
    const Date thursday = DateSerial(2002, 8, 15);
    EXPECT_EQ(Weekday(thursday), 5);
    EXPECT_EQ(Weekday(DateSerial(2002, 8, 18)), 1);  // Sunday
    EXPECT_EQ(Weekday(DateSerial(2002, 8, 17)), 7);  // Saturday
    EXPECT_EQ(Weekday(thursday, vbMonday), 4);
    EXPECT_EQ(Weekday(Date(-1.0)), 6);               // 1899-12-29 was a Friday
    EXPECT_RT_ERROR(Weekday(thursday, 8), err::InvalidProcedureCall);
}

// Month intervals clamp to the last day of the target month: January 31 plus one month is February
// 28, or 29 in a leap year. A quarter adds three months. The count 1.9 is truncated to 1.
// Twenty-five hours after serial -1.0 is 1/24.
TEST(DateAdd, IntervalsAndMonthEnds) {
    const Date jan31 = DateSerial(2002, 1, 31);
    EXPECT_EQ(ymd(DateAdd("m", 1, jan31)), QDate(2002, 2, 28));
    EXPECT_EQ(ymd(DateAdd("M", 1, DateSerial(2004, 1, 31))), QDate(2004, 2, 29));
    EXPECT_EQ(ymd(DateAdd("m", -2, jan31)), QDate(2001, 11, 30));
    EXPECT_EQ(ymd(DateAdd("yyyy", 1, DateSerial(2004, 2, 29))), QDate(2005, 2, 28));
    EXPECT_EQ(ymd(DateAdd("q", 1, jan31)), QDate(2002, 4, 30));
    EXPECT_EQ(ymd(DateAdd("d", -31, jan31)), QDate(2001, 12, 31));
    EXPECT_EQ(ymd(DateAdd("ww", 2, jan31)), QDate(2002, 2, 14));
    EXPECT_EQ(ymd(DateAdd("d", 1.9, jan31)), QDate(2002, 2, 1));  // n is truncated
    EXPECT_EQ(DateAdd("h", 25, Date(-1.0)).serial, 0.0 + 1.0 / 24);  // crosses the epoch
    EXPECT_EQ(DateAdd("n", 90, jan31).serial, jan31.serial + 1.5 / 24);
    EXPECT_RT_ERROR(DateAdd("x", 1, jan31), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(DateAdd("d", 1, DateSerial(9999, 12, 31)), err::InvalidProcedureCall);
}

// Boundaries crossed are counted, not elapsed time: one day across a year end counts as one year,
// month and quarter. "w" counts whole seven-day spans, so 13 days is 1. -1.75 lies on day -1 and
// 0.25 on day 0, one day apart.
TEST(DateDiff, CountsBoundariesCrossed) {
    const Date a = DateSerial(2001, 12, 31);
    const Date b = DateSerial(2002, 1, 1);
    EXPECT_EQ(DateDiff("yyyy", a, b), 1);
    EXPECT_EQ(DateDiff("m", a, b), 1);
    EXPECT_EQ(DateDiff("q", a, b), 1);
    EXPECT_EQ(DateDiff("d", a, b), 1);
    EXPECT_EQ(DateDiff("d", b, a), -1);
    EXPECT_EQ(DateDiff("d", DateSerial(2002, 1, 1), DateSerial(2002, 3, 1)), 59);
    EXPECT_EQ(DateDiff("w", DateSerial(2002, 8, 1), DateSerial(2002, 8, 14)), 1);
    // "ww" counts Sundays crossed: Sat 2002-8-17 -> Sun 2002-8-18 is one week.
    EXPECT_EQ(DateDiff("ww", DateSerial(2002, 8, 17), DateSerial(2002, 8, 18)), 1);
    EXPECT_EQ(DateDiff("ww", DateSerial(2002, 8, 18), DateSerial(2002, 8, 24)), 0);
    EXPECT_EQ(DateDiff("h", Date(37483.0 + 0.99), Date(37484.0)), 1);
    EXPECT_EQ(DateDiff("d", Date(-1.75), Date(0.25)), 1);
}

// A QDate in year 99 is out of range here rather than windowed, and an invalid QDate is rejected.
// Today has no time fraction.
TEST(DateConversions, QtRoundTripAndToday) {
    EXPECT_EQ(Date::fromQDate(QDate(2002, 8, 15)).serial, 37483.0);
    EXPECT_RT_ERROR(Date::fromQDate(QDate(99, 12, 31)), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(Date::fromQDate(QDate()), err::InvalidProcedureCall);
    EXPECT_EQ(Today().timeOfDay(), 0.0);
    EXPECT_EQ(Today().toQDate(), QDate::currentDate());
    EXPECT_GE(Now().serial, Today().serial);
}

// Subtracting two Dates gives a plain day count, 28 across a non-leap February. Stepping past
// either end raises Overflow, where DateSerial raises InvalidProcedureCall.
TEST(DateArithmetic, DaysAddAndSubtractOnTheSerial) {
    const Date d = DateSerial(2002, 8, 15);
    EXPECT_EQ(ymd(d + 17), QDate(2002, 9, 1));
    EXPECT_EQ(ymd(d - 45), QDate(2002, 7, 1));
    EXPECT_EQ(DateSerial(2002, 3, 1) - DateSerial(2002, 2, 1), 28.0);
    EXPECT_EQ(ymd(DateSerial(100, 1, 2) - 1), QDate(100, 1, 1));
    EXPECT_RT_ERROR(DateSerial(9999, 12, 31) + 1, err::Overflow);
    EXPECT_RT_ERROR(DateSerial(100, 1, 1) - 1, err::Overflow);
}

// Under the default rule, the week holding January 1 is week 1, so the next Sunday starts week 2
// and December 31 falls in week 53. Under the full-week rule January 1 stays in week 52 of the
// year before.
TEST(WeekOfYear, TheThreeRulesForTheFirstWeek) {
    // 2002-01-01 was a Tuesday; the first Sunday was 2002-01-06.
    const Date jan1 = DateSerial(2002, 1, 1);
    const Date jan6 = DateSerial(2002, 1, 6);
    EXPECT_EQ(WeekOfYear(jan1), 1);
    EXPECT_EQ(WeekOfYear(jan6), 2);
    EXPECT_EQ(WeekOfYear(DateSerial(2002, 12, 31)), 53);
    EXPECT_EQ(WeekOfYear(jan1, vbSunday, vbFirstFourDays), 1);
    EXPECT_EQ(WeekOfYear(jan1, vbSunday, vbFirstFullWeek), 52);  // still the last week of 2001
    EXPECT_EQ(WeekOfYear(jan6, vbSunday, vbFirstFullWeek), 1);
    // Monday weeks with the four-day rule are ISO weeks, except that the last days of December
    // stay in week 53 of their own year rather than starting week 1 of the next.
    for (Date d = DateSerial(2000, 1, 1); d <= DateSerial(2030, 12, 31); d = d + 1) {
        int isoYear = 0;
        const int isoWeek = d.toQDate().weekNumber(&isoYear);
        // Where Qt puts late December into week 1 of the next ISO year, WeekOfYear is expected to
        // give 53 within its own year.
        const int expected = isoYear > Year(d) ? 53 : isoWeek;
        ASSERT_EQ(WeekOfYear(d, vbMonday, vbFirstFourDays), expected) << d.toQDate().toString().toStdString();
    }
    // 4 is outside the accepted first-week rules.
    EXPECT_RT_ERROR(WeekOfYear(jan1, vbSunday, 4), err::InvalidProcedureCall);
}
