// The step from one due date to the next, over every frequency, month ends, leap days, year ends
// and the data file's last day; and which days a set of schedules falls due on.
#include "pelora/views/ScheduleRules.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace schedule;

namespace {
// D builds an rt::Date from year, month and day, and text renders it as yyyy-MM-dd, so a failing
// comparison prints readable dates instead of serial numbers.
rt::Date D(int y, int m, int d) { return rt::DateSerial(y, m, d); }
QString text(rt::Date d) { return d.toQDate().toString(QStringLiteral("yyyy-MM-dd")); }

// A chain of steps from a start date, each step's expected result in order.
struct Chain {
    // Label streamed into each failure message, together with the step number.
    const char* what;
    int32_t frequency;
    // The count N of frequency units per step; some rules ignore it and some cases give it below
    // 1.
    int32_t every;
    rt::Date start;
    // The result of each step in turn; the chain's length sets how many steps are taken.
    std::vector<rt::Date> expected;
};
} // namespace

// Each result feeds the next step, so a clamp carries forward: monthly from Jan 31 gives Feb 28,
// then Mar 28, not Mar 31.
TEST(ScheduleRules, NextDueDateChains) {
    const Chain chains[] = {
        {"once only", OnlyOnce, 1, D(2002, 5, 1), {kMaxDate}},
        {"daily every 3 over the year end", Daily, 3, D(2002, 12, 30), {D(2003, 1, 2), D(2003, 1, 5)}},
        {"daily into a leap day", Daily, 1, D(2004, 2, 28), {D(2004, 2, 29), D(2004, 3, 1)}},
        {"weekly every 2", Weekly, 2, D(2002, 12, 25), {D(2003, 1, 8)}},
        {"biweekly ignores N", Biweekly, 9, D(2002, 2, 20), {D(2002, 3, 6)}},
        {"half-month from the 30th", Semimonthly, 1, D(2002, 1, 30),
         {D(2002, 2, 15), D(2002, 2, 28), D(2002, 3, 13), D(2002, 3, 28)}},
        {"half-month from the 31st", Semimonthly, 1, D(2002, 1, 31), {D(2002, 2, 15)}},
        {"half-month from the 16th", Semimonthly, 1, D(2002, 1, 16), {D(2002, 2, 1), D(2002, 2, 16)}},
        {"half-month from Feb 14", Semimonthly, 1, D(2002, 2, 14), {D(2002, 2, 28)}},
        {"half-month leap Feb 15", Semimonthly, 1, D(2004, 2, 15), {D(2004, 2, 29)}},
        {"half-month over the year end", Semimonthly, 7, D(2002, 12, 20), {D(2003, 1, 5)}},
        {"half-month on the 10th", Semimonthly, 1, D(2002, 3, 10), {D(2002, 3, 25), D(2002, 4, 10)}},
        {"monthly from the 31st keeps the clamp", Monthly, 1, D(2002, 1, 31),
         {D(2002, 2, 28), D(2002, 3, 28), D(2002, 4, 28)}},
        {"monthly over the year end", Monthly, 1, D(2002, 12, 10), {D(2003, 1, 10), D(2003, 2, 10)}},
        {"monthly every 14 crosses two year ends", Monthly, 14, D(2002, 11, 30), {D(2004, 1, 30)}},
        {"monthly into a leap February", Monthly, 1, D(2004, 1, 31), {D(2004, 2, 29)}},
        {"bimonthly ignores N", Bimonthly, 5, D(2002, 12, 31), {D(2003, 2, 28)}},
        {"quarterly from Nov 30", Quarterly, 1, D(2002, 11, 30), {D(2003, 2, 28)}},
        {"quarterly every 2", Quarterly, 2, D(2002, 8, 31), {D(2003, 2, 28)}},
        {"semiannually ignores N", Semiannually, 3, D(2002, 8, 31), {D(2003, 2, 28)}},
        {"annually from a leap day", Annually, 1, D(2004, 2, 29), {D(2005, 2, 28), D(2006, 2, 28), D(2007, 2, 28), D(2008, 2, 28)}},
        {"annually every 4 from a leap day", Annually, 4, D(2004, 2, 29), {D(2008, 2, 29)}},
        {"two-yearly from a leap day", Biannually, 1, D(2004, 2, 29), {D(2006, 2, 28)}},
        {"a count below 1 read from a file counts as 1 (monthly)", Monthly, 0, D(2002, 1, 15), {D(2002, 2, 15)}},
        {"a count below 1 read from a file counts as 1 (daily)", Daily, -4, D(2002, 1, 15), {D(2002, 1, 16)}},
        {"the file's last month", Monthly, 1, D(9999, 11, 30), {D(9999, 12, 30)}},
        {"the file's last day daily", Daily, 1, D(9999, 12, 30), {D(9999, 12, 31)}},
        {"the file's first day", Monthly, 1, D(100, 1, 31), {D(100, 2, 28)}},
    };
    for (const Chain& c : chains) {
        rt::Date d = c.start;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Stepping from the previous result, not from the start, is what makes the clamp and
            // year-end carries compound.
            d = NextDueDate(d, c.frequency, c.every);
            EXPECT_EQ(text(d), text(c.expected[i])) << c.what << ", step " << i + 1;
        }
    }
}

// Each case expects NextDueDate to raise an rt::Error numbered Overflow, whether the step starts
// near 9999-12-31 or uses the count 32767 from 2002.
TEST(ScheduleRules, StepsBeyondTheFilesDatesRaiseOverflow) {
    const struct { int32_t frequency, every; rt::Date start; } cases[] = {
        {Daily, 1, D(9999, 12, 31)},   {Weekly, 1, D(9999, 12, 28)}, {Semimonthly, 1, D(9999, 12, 20)},
        {Monthly, 1, D(9999, 12, 1)},  {Monthly, 32767, D(2002, 1, 1)}, {Quarterly, 32767, D(2002, 1, 1)},
        {Annually, 32767, D(2002, 1, 1)}, {Biannually, 1, D(9998, 6, 1)},
    };
    for (const auto& c : cases) {
        try {
            NextDueDate(c.start, c.frequency, c.every);
            // Reached only if the call returned normally, which counts as a failure for that case.
            ADD_FAILURE() << "no error for frequency " << c.frequency << " from " << text(c.start).toStdString();
        } catch (const rt::Error& e) {
            // Any rt::Error other than Overflow is caught here too, but then fails this check.
            EXPECT_EQ(e.number(), rt::err::Overflow);
        }
    }
    // Frequency 11 is outside the named rules; any rt::Error satisfies this check, not only
    // Overflow.
    EXPECT_THROW(NextDueDate(D(2002, 1, 1), 11, 1), rt::Error);
}

// A month of 13 rolls into January of the next year, and 2100 is not a leap year because it is
// divisible by 100 but not by 400.
TEST(ScheduleRules, LastDayOfMonthCarriesIntoNextYears) {
    EXPECT_EQ(text(LastDayOfMonth(2002, 13)), "2003-01-31");
    EXPECT_EQ(text(LastDayOfMonth(2004, 2)), "2004-02-29");
    EXPECT_EQ(text(LastDayOfMonth(2100, 2)), "2100-02-28");
    EXPECT_EQ(text(LastDayOfMonth(2002, 12)), "2002-12-31");
}

TEST(ScheduleRules, DueDaysFollowTheChainFromTheNextDueDateToTheLastDueDate) {
    // Fields in order are number, next due date, frequency, count and last due date, matching
    // s.number, s.next, s.frequency, s.every and s.last as used below.
    Schedule monthly{1, D(2002, 1, 31), Monthly, 1, D(2002, 4, 30)};
    EXPECT_TRUE(monthly.fallsOn(D(2002, 1, 31)));
    EXPECT_TRUE(monthly.fallsOn(D(2002, 3, 28)));
    // The chain runs Jan 31, Feb 28, Mar 28, so Mar 31 is never reached.
    EXPECT_FALSE(monthly.fallsOn(D(2002, 3, 31))) << "the clamp holds from February on";
    EXPECT_FALSE(monthly.fallsOn(D(2001, 12, 31))) << "before the next due date";
    EXPECT_FALSE(monthly.fallsOn(D(2002, 5, 28))) << "after the last due date";
    // Jan 31, Feb 28, Mar 28 and Apr 28 fall on or before Apr 30; May 28 is past the last due
    // date, so the count is 4.
    EXPECT_EQ(monthly.occurrencesUntil(D(2002, 12, 31)).size(), 4u);

    // A count of 0 steps as 1, so Jan 1 through Jan 10 inclusive gives 10 days.
    Schedule broken{2, D(2002, 1, 1), Daily, 0, kMaxDate}; // a damaged count never hangs the walk
    EXPECT_TRUE(broken.fallsOn(D(2002, 1, 3)));
    EXPECT_EQ(broken.occurrencesUntil(D(2002, 1, 10)).size(), 10u);

    Schedule once{3, D(2002, 1, 5), OnlyOnce, 1, D(2002, 1, 5)};
    EXPECT_EQ(once.occurrencesUntil(D(2003, 1, 1)).size(), 1u);
    Schedule lastDay{4, D(9999, 12, 30), Daily, 1, kMaxDate};
    // 9999-12-30 and 9999-12-31 are due; the step past the last day overflows and the chain ends
    // instead of raising.
    EXPECT_EQ(lastDay.occurrencesUntil(kMaxDate).size(), 2u) << "the chain ends at the file's last day";

    // Days come back as sorted serials with both window ends included: Jan 5 from the one-off
    // schedule plus the three monthly dates.
    EXPECT_EQ(DueDaysBetween({monthly, once}, D(2002, 1, 5), D(2002, 3, 28)),
              (std::vector<double>{D(2002, 1, 5).serial, D(2002, 1, 31).serial, D(2002, 2, 28).serial, D(2002, 3, 28).serial}));
    EXPECT_TRUE(IsAnyDueOn({once, monthly}, D(2002, 2, 28)));
    EXPECT_FALSE(IsAnyDueOn({once, monthly}, D(2002, 2, 27)));
}

// A schedule whose next date is before today counts as due; one due in three days needs an advance
// of at least 3.
TEST(ScheduleRules, DueAlertWindow) {
    const rt::Date today = D(2002, 6, 10);
    const Schedule yesterday{1, D(2002, 6, 9), Monthly, 1, kMaxDate};
    const Schedule inThree{2, D(2002, 6, 13), Monthly, 1, kMaxDate};
    // Its last due date, Jun 1, is before its next due date, Jun 9, so it counts as expired.
    const Schedule expired{3, D(2002, 6, 9), Monthly, 1, D(2002, 6, 1)};
    EXPECT_TRUE(IsAnyDueWithin({yesterday}, today, 1));
    EXPECT_FALSE(IsAnyDueWithin({inThree}, today, 2));
    EXPECT_TRUE(IsAnyDueWithin({inThree}, today, 3));
    EXPECT_FALSE(IsAnyDueWithin({expired}, today, 5)) << "a schedule past its last due date is never due";
    EXPECT_FALSE(IsAnyDueWithin({}, today, 5));
}

namespace {
// The chain as the step alone walks it: every due date from the next one, kept from `from` on.
std::vector<rt::Date> walked(const Schedule& s, rt::Date from, rt::Date until) {
    std::vector<rt::Date> out;
    // datePart drops any time fraction so the walk compares whole days.
    rt::Date d = s.next.datePart();
    // Both bounds are inclusive; the walk ends at whichever of until and the last due date comes
    // first.
    while (d <= until && d <= s.last) {
        if (d >= from)
            out.push_back(d);
        // kMaxDate cannot be stepped past, and a one-off schedule has only its single date.
        if (d == kMaxDate || s.frequency == OnlyOnce)
            break;
        // Overflow ends the chain quietly, as at the file's last day; any other error, such as an
        // unknown rule, propagates to the caller.
        try {
            d = NextDueDate(d, s.frequency, s.every);
        } catch (const rt::Error& e) {
            if (e.number() != rt::err::Overflow)
                throw;
            break;
        }
    }
    return out;
}
} // namespace

// The counted-out chains agree with the step-by-step walk over every rule, month ends, leap
// days, counts a damaged file may hold, the file's first and last years and windows anywhere.
TEST(ScheduleRules, CountedChainsMatchTheWalk) {
    const std::vector<rt::Date> starts = {
        D(2002, 1, 1),  D(2002, 1, 13), D(2002, 1, 14), D(2002, 1, 15), D(2002, 1, 16), D(2002, 1, 28),
        D(2002, 1, 29), D(2002, 1, 30), D(2002, 1, 31), D(2003, 2, 14), D(2004, 2, 15), D(2004, 2, 29),
        D(2004, 3, 31), D(2000, 2, 29), D(2008, 8, 30), D(1899, 12, 30), D(1850, 5, 31), D(100, 1, 31),
        D(9998, 11, 29), D(9999, 12, 15),
    };
    // Counts below 1 act as 1, while 32767 drives most rules past the file's last day.
    const int32_t counts[] = {-3, 0, 1, 2, 3, 5, 12, 14, 999, 1001, 32767};
    struct Window {
        int fromDays, untilDays; // from the start
    };
    // Window offsets are in days from the start; the first window begins 40 days before it.
    const Window windows[] = {{-40, 400}, {0, 0}, {1, 1}, {30, 31}, {365, 3 * 365}, {2000, 2060}, {7000, 7500}};
    int compared = 0;
    // Covers every integer frequency from OnlyOnce to Biannually; with the other loops this gives
    // well over 10000 combinations.
    for (int32_t frequency = OnlyOnce; frequency <= Biannually; ++frequency)
        for (int32_t every : counts)
            for (rt::Date start : starts)
                for (const Window& w : windows)
                    for (double lastOffset : {-1.0, 500.0, 1e9}) {
                        const rt::Date last(std::min(start.serial + lastOffset, rt::Date::MaxSerial));
                        const Schedule s{1, start, frequency, every, last};
                        const rt::Date from(start.serial + w.fromDays);
                        const rt::Date until(std::min(start.serial + w.untilDays, rt::Date::MaxSerial));
                        const auto expected = walked(s, from, until);
                        // ASSERT stops the test at the first mismatch, so one broken rule does not
                        // flood the output.
                        ASSERT_EQ(s.occurrencesBetween(from, until), expected)
                            << "frequency " << frequency << " every " << every << " from " << text(start).toStdString()
                            << " window " << w.fromDays << ".." << w.untilDays << " last +" << lastOffset;
                        EXPECT_EQ(s.occurrencesUntil(until), walked(s, start, until));
                        // fallsOn for a day must agree with a one-day walk over that same day.
                        EXPECT_EQ(s.fallsOn(from), !walked(s, from, from).empty());
                        ++compared;
                    }
    // Confirms the nested loops actually ran.
    EXPECT_GT(compared, 10000);
}

TEST(ScheduleRules, CountedChainsReachYearsOverdueSchedulesDirectly) {
    // A monthly bill twenty years overdue: the window is reached without its 240 earlier dates.
    const Schedule overdue{1, D(2006, 1, 31), Monthly, 1, kMaxDate};
    // Jan 31 clamps to Feb 28 and the chain stays on the 28th, so March and April 2026 fall on the
    // 28th.
    EXPECT_EQ(overdue.occurrencesBetween(D(2026, 3, 1), D(2026, 4, 30)), (std::vector<rt::Date>{D(2026, 3, 28), D(2026, 4, 28)}));
    const Schedule halves{2, D(2006, 2, 14), Semimonthly, 1, kMaxDate};
    EXPECT_EQ(halves.occurrencesBetween(D(2026, 2, 1), D(2026, 2, 28)), (std::vector<rt::Date>{D(2026, 2, 13), D(2026, 2, 28)}));
    // The direct result must agree with the day-by-day walk from 2006.
    EXPECT_EQ(halves.occurrencesBetween(D(2026, 2, 1), D(2026, 2, 28)), walked(halves, D(2026, 2, 1), D(2026, 2, 28)));
    // A rule no step knows still raises its error once the chain needs a step.
    const Schedule unknown{3, D(2002, 1, 1), 11, 1, kMaxDate};
    // Reaching Feb 1 needs a step past Jan 1 with the unknown rule, so it raises; stopping before
    // Jan 1 needs no step, so the result is empty.
    EXPECT_THROW(unknown.occurrencesUntil(D(2002, 2, 1)), rt::Error);
    EXPECT_EQ(unknown.occurrencesUntil(D(2001, 12, 31)).size(), 0u);
}

TEST(ScheduleRules, DueDaysAndAlertsMatchTheWalk) {
    const std::vector<Schedule> set = {
        {1, D(2006, 1, 31), Monthly, 1, kMaxDate},    {2, D(2010, 5, 30), Semimonthly, 1, D(2030, 1, 1)},
        {3, D(2012, 2, 29), Annually, 1, kMaxDate},   {4, D(2020, 3, 3), Weekly, 2, D(2026, 1, 1)},
        {5, D(2026, 6, 12), OnlyOnce, 1, D(2026, 6, 12)}, {6, D(2001, 8, 31), Quarterly, 1, kMaxDate},
    };
    // 59 windows of 42 days, moving forward a week at a time from Dec 22, 2025.
    for (int offset = -10; offset < 400; offset += 7) {
        const rt::Date from(D(2026, 1, 1).serial + offset), to(from.serial + 41);
        std::vector<double> expected;
        for (const Schedule& s : set)
            for (rt::Date d : walked(s, from, to))
                expected.push_back(d.serial);
        std::sort(expected.begin(), expected.end());
        // Several schedules can share a day; DueDaysBetween reports each day only once, so the
        // expected list is sorted and deduplicated.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(DueDaysBetween(set, from, to), expected) << text(from).toStdString();
        for (int32_t advance : {1, 5, 30})
            for (const Schedule& s : set) {
                // Expected alert: the schedule is not expired and is either already due on or
                // before from, or has a walked date within the next advance days after from.
                const bool walkedDue = !s.expired() && (s.next <= from || !walked(s, rt::Date(from.serial + 1),
                                                                                   rt::Date(from.serial + advance)).empty());
                EXPECT_EQ(IsAnyDueWithin({s}, from, advance), walkedDue) << s.number << " " << text(from).toStdString();
            }
    }
}
