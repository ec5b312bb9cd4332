// The texts and measures of charts and reports, and the date ranges of definitions.
#include <gtest/gtest.h>

#include "ravlet/output/ChartReportText.h"
#include "ravlet/output/DateRange.h"

using namespace ravlet;

namespace {

TEST(ChartReportText, ByteWidthsRulesAndPadding)
{
    // The amount column is expected to be exactly as wide as this text: thirteen digits, a point
    // and two cents, each one byte, 16 in all.
    EXPECT_EQ(ByteWidth(u"0000000000000.00"), kAmountColumnBytes);
    // Each of the four Chinese characters counts two bytes and the hyphen counts one: 4 × 2 + 1 =
    // 9.
    EXPECT_EQ(ByteWidth(u"收入-支出"), 9);
    EXPECT_EQ(ByteWidth(u"é"), 1);  // code 233: one byte
    // A rule takes one line character per two bytes, rounded up. So 17 bytes give 9 characters and
    // 33 give 17, while a width of zero or below gives an empty rule.
    struct { int width; int characters; } rules[] = {{0, 0}, {1, 1}, {2, 1}, {16, 8}, {17, 9}, {33, 17}, {-3, 0}};
    for (const auto& r : rules)
        EXPECT_EQ(GetRuleLine(r.width), QString(r.characters, QChar(0x2500))) << r.width;
    // Padding goes on the left. 金额 is 4 bytes, so a width of 8 adds four spaces, and a width of 4
    // leaves it as it is.
    EXPECT_EQ(PadToByteWidth(8, QStringLiteral("金额")), QStringLiteral("    金额"));
    EXPECT_EQ(PadToByteWidth(4, QStringLiteral("金额")), QStringLiteral("金额"));
    EXPECT_EQ(PadToByteWidth(3, QStringLiteral("1,234.50")), QStringLiteral("1,234.50"));  // never cut
    // The column is as wide as its widest entry or its heading. "    早餐" is 4 + 4 = 8 bytes,
    // beating "ab" (2) and 类别 (4).
    EXPECT_EQ(GetColumnByteWidth(QStringList{QStringLiteral("    早餐"), QStringLiteral("ab")}, QStringLiteral("类别")), 8);
    // When there are no entries, from an empty array or a null value, only the heading counts:
    // 收支类别 gives 8 and 日期 gives 4.
    EXPECT_EQ(GetColumnByteWidth(rt::Variant::undimensionedArray(), QStringLiteral("收支类别")), 8);
    EXPECT_EQ(GetColumnByteWidth(rt::Variant(), QStringLiteral("日期")), 4);
}

TEST(ChartReportText, FrequencyTexts)
{
    // For most types a count of 0 or 1 gives the bare text and a larger count puts the number in,
    // as in 每3日. Types 0, 3, 7 and 10 give texts with no number even for larger counts. Types 11,
    // 255 and -1 give an empty text.
    struct { int type, n; const char* text; } cases[] = {
        {0, 5, "仅一次"}, {1, 1, "每日"}, {1, 3, "每3日"}, {2, 2, "每2周"}, {3, 3, "每两周"}, {5, 0, "每月"},
        {5, 1, "每月"},   {5, 3, "每3月"}, {7, 4, "每季度"}, {9, 10, "每10年"}, {10, 2, "每两年"}, {11, 2, ""},
        {255, 2, ""},     {-1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFrequencyText(c.type, c.n), QString::fromUtf8(c.text)) << c.type << "," << c.n;
}

TEST(ChartReportText, UnitLadderOfTheValueAxis)
{
    // The divisor is the smallest power of ten that brings the magnitude below a million, and the
    // sign is ignored. For -2.5e7, dividing by 10 leaves 2.5e6, so it takes 100. For 9.9e14 it
    // takes 1e9, giving 9.9e5. Past the named units, the word is the power itself.
    struct { double m; double divisor; const char* word; } cases[] = {
        {0, 1, ""},           {999999.99, 1, ""},        {1e6, 10, "十"},        {2.5e6, 10, "十"},
        {-2.5e7, 100, "百"},  {1e9, 1e4, "万"},          {9.9e14, 1e9, "十亿"},  {1e15, 1e10, "百亿"},
        {5e16, 1e11, "千亿"}, {1e17, 1e12, "万亿"},      {1e20, 1e15, "10^15"},
    };
    for (const auto& c : cases) {
        const ChartScale s = ChartScaleFor(c.m);
        EXPECT_EQ(s.divisor, c.divisor) << c.m;
        EXPECT_EQ(s.unitWord, QString::fromUtf8(c.word)) << c.m;
    }
    chart::ChartGrid scaled;
    // The largest magnitude, 2,500,000, sets a divisor of 10 for every value, so -10 becomes -1.
    // False puts 元 in the caption, and true puts % in its place.
    EXPECT_EQ(ScaleChartValues({{2500000, -10}}, scaled, false), QStringLiteral("单位:十元"));
    EXPECT_EQ(scaled, (chart::ChartGrid{{250000, -1}}));
    // Values of 10^15 and more are scaled below a million like any other.
    EXPECT_EQ(ScaleChartValues({{3e18}}, scaled, true), QStringLiteral("单位:10^13%"));
    EXPECT_LT(scaled[0][0], 1e6);
    // A value already below a million keeps divisor 1, so the caption has no unit word.
    EXPECT_EQ(ScaleChartValues({{12.5}}, scaled, true), QStringLiteral("单位:%"));
}

rt::Date d(int y, int m, int day) { return rt::DateSerial(y, m, day); }

TEST(ChartReportDateRange, EveryRangeType)
{
    // Open ends of a range fall back to these first and last valid dates.
    const rt::Date minDate = d(100, 1, 1), maxDate = d(9999, 12, 31);
    const rt::Variant null = rt::Variant::null();
    struct Case { int type; int ext; rt::Date today; rt::Variant from, to; DateRange expected; const char* what; };
    // The last 30 days from 15 March start on 14 February: 15 days of February plus 15 of March.
    // Counted months start on the first of the month, with the current month as one of them. Type
    // 13 counts ext days and type 14 counts ext months, both ending today. Types 12 and 15 use the
    // given dates, and a null end is open.
    const Case cases[] = {
        {0, 1, d(2002, 3, 15), null, null, {minDate, maxDate}, "all dates"},
        {1, 1, d(2002, 3, 15), null, null, {minDate, d(2002, 3, 15)}, "all to date"},
        {2, 1, d(2002, 2, 10), null, null, {d(2002, 2, 1), d(2002, 2, 28)}, "current month"},
        {3, 1, d(2002, 2, 10), null, null, {d(2002, 1, 1), d(2002, 12, 31)}, "current year"},
        {4, 1, d(2002, 2, 10), null, null, {d(2002, 2, 1), d(2002, 2, 10)}, "month to date"},
        {5, 1, d(2002, 2, 10), null, null, {d(2002, 1, 1), d(2002, 2, 10)}, "year to date"},
        {6, 1, d(2003, 1, 15), null, null, {d(2002, 12, 1), d(2002, 12, 31)}, "previous month over the year"},
        {7, 1, d(2003, 1, 15), null, null, {d(2002, 1, 1), d(2002, 12, 31)}, "previous year"},
        {8, 1, d(2002, 3, 15), null, null, {d(2002, 2, 14), d(2002, 3, 15)}, "last 30 days, today included"},
        {9, 1, d(2002, 1, 31), null, null, {d(2001, 11, 1), d(2002, 1, 31)}, "last 3 months"},
        {10, 1, d(2002, 3, 15), null, null, {d(2001, 10, 1), d(2002, 3, 15)}, "last 6 months"},
        {11, 1, d(2002, 3, 15), null, null, {d(2001, 4, 1), d(2002, 3, 15)}, "last 12 months"},
        {12, 1, d(2002, 3, 15), null, rt::Variant(d(2001, 5, 6)), {minDate, d(2001, 5, 6)}, "all to one date"},
        {12, 1, d(2002, 3, 15), null, null, {minDate, maxDate}, "all to one date, none set"},
        {13, 1, d(2002, 3, 15), null, null, {d(2002, 3, 15), d(2002, 3, 15)}, "last day: today only"},
        {13, 10, d(2002, 3, 15), null, null, {d(2002, 3, 6), d(2002, 3, 15)}, "last 10 days"},
        {14, 1, d(2002, 3, 15), null, null, {d(2002, 3, 1), d(2002, 3, 15)}, "last month: this month"},
        {14, 3, d(2002, 3, 15), null, null, {d(2002, 1, 1), d(2002, 3, 15)}, "last 3 months by count"},
        {15, 1, d(2002, 3, 15), null, null, {minDate, maxDate}, "custom, both open"},
        {15, 1, d(2002, 3, 15), rt::Variant(d(2001, 2, 3)), rt::Variant(d(2001, 4, 5)), {d(2001, 2, 3), d(2001, 4, 5)}, "custom"},
        {16, 1, d(2002, 3, 15), null, null, {minDate, maxDate}, "unknown type: all dates"},
        // Counts reaching back beyond the first valid date start on it instead of failing.
        {14, 32767, d(2002, 3, 15), null, null, {minDate, d(2002, 3, 15)}, "32767 months back"},
        {13, 32767, d(150, 3, 15), null, null, {minDate, d(150, 3, 15)}, "32767 days back"},
        {6, 1, d(100, 1, 20), null, null, {minDate, d(100, 1, 31)}, "month before the first valid month"},
    };
    for (const Case& c : cases) {
        // Today is an argument, so each case has a fixed answer; only the day serials are
        // compared.
        const DateRange r = ChartReportDateRange(c.type, c.ext, c.from, c.to, c.today, minDate, maxDate);
        EXPECT_EQ(r.from.serial, c.expected.from.serial) << c.what;
        EXPECT_EQ(r.to.serial, c.expected.to.serial) << c.what;
    }
}

} // namespace
