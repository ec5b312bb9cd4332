/*
 * Tests Format with number patterns (groups, fixed and optional decimals, percent, exponent,
 * sections, literals) and date and time patterns. Each row is a Variant, a pattern and the
 * expected text, run through expectAll, which reports the pattern and value of any failing row.
 * Ties round half away from zero on the decimal form, so 2.675 gives 2.68 although its nearest
 * double lies just below 2.675.
 */
#include "platform/runtime/Format.h"

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {
struct Case {
    Variant value;
    const char* pattern;
    const char* expected;
};

// Each failure prints the pattern and the value's text, so the failing row can be found in the
// list.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.pattern << " of " << c.value.toString().toStdString();
}

// Reads a Currency from decimal text, so the tie cases such as 0.125 do not start from a double
// literal.
Currency cur(const char* text) { return Variant(text).toCurrency(); }
}

TEST(FormatNumber, AmountsWithTwoDecimals) {
    // 999.999 rounds up to 1000.00 and gains a group separator. -0.001 rounds to zero and loses
    // its minus sign.
    expectAll({
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0, "#,##0.00", "0.00"},
        {0.5, "#,##0.00", "0.50"},
        {999.999, "#,##0.00", "1,000.00"},
        {1234567890.123, "#,##0.00", "1,234,567,890.12"},
        {1e20, "#,##0.00", "100,000,000,000,000,000,000.00"},
        {Currency::max(), "#,##0.00", "922,337,203,685,477.58"},
        {Currency::min(), "#,##0.00", "-922,337,203,685,477.58"},
        // Ties round half away from zero, on the value's decimal form.
        {0.005, "#,##0.00", "0.01"},
        {-0.005, "#,##0.00", "-0.01"},
        {2.675, "#,##0.00", "2.68"},
        {cur("0.125"), "#,##0.00", "0.13"},
        {cur("0.135"), "#,##0.00", "0.14"},
        {cur("-0.125"), "#,##0.00", "-0.13"},
        // A negative value that rounds to zero loses its sign.
        {-0.001, "#,##0.00", "0.00"},
        {cur("-0.0049"), "#,##0.00", "0.00"},
        {"1234.5", "#,##0.00", "1,234.50"},
    });
}

TEST(FormatNumber, TrimmedAmountsKeepTheirTrailingPoint) {
    // A pattern with only optional decimals keeps the point even when no decimal is left: 1234
    // gives "1,234.".
    expectAll({
        {1234.5, "#,##0.##", "1,234.5"},
        {1234, "#,##0.##", "1,234."},
        {0, "#,##0.##", "0."},
        {-1234, "#,##0.##", "-1,234."},
        {0.125, "#,##0.##", "0.13"},
        {0.995, "#,##0.##", "1."},
        {-0.004, "#,##0.##", "0."},
        {cur("1234567.8"), "#,##0.##", "1,234,567.8"},
        {1234, "###0.##", "1234."},
        {1234.5, "###0.##", "1234.5"},
        {1234567, "###0.##", "1234567."},
        {0, "###0.##", "0."},
        {-5.555, "###0.##", "-5.56"},
        {0.05, "###0.##", "0.05"},
    });
}

TEST(FormatNumber, PricesAndQuantitiesWithOptionalDecimals) {
    // Optional places keep at most six decimals, trailing zeros dropped beyond the two fixed ones:
    // 10.1000004 rounds to 10.100000 and shows "10.10".
    expectAll({
        {1.5, "#,##0.00####", "1.50"},
        {1.1234567, "#,##0.00####", "1.123457"},
        {1234.123456, "#,##0.00####", "1,234.123456"},
        {10.1000004, "#,##0.00####", "10.10"},
        {0, "#,##0.00####", "0.00"},
        {-0.0000004, "#,##0.00####", "0.00"},
        {-12.3456785, "#,##0.00####", "-12.345679"},
        {1000, "#,##0.######", "1,000."},
        {0.1234567, "#,##0.######", "0.123457"},
        {1.5, "#,##0.######", "1.5"},
        {-2, "#,##0.######", "-2."},
        {0.0000005, "#,##0.######", "0.000001"},
        {0.0000004, "#,##0.######", "0."},
        {123456789.123456, "#,##0.######", "123,456,789.123456"},
    });
}

TEST(FormatNumber, OtherPlacesSectionsAndLiterals) {
    // "#," scales by 1000: 1234567 becomes 1234.567 and rounds to 1235. "%" multiplies by 100:
    // 0.256 gives 25.6. In "000-0000" the digits fill the placeholders and the hyphen stays
    // literal. The second section formats negatives without a sign, and the third formats zero.
    expectAll({
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {1234567, "#,##0", "1,234,567"},
        {42, "00000", "00042"},
        {1234567, "00000", "1234567"},
        {0.5, "#.##", ".5"},
        {12.5, ".00", "12.50"},
        {1234567, "#,", "1235"},
        {0.256, "0.0%", "25.6%"},
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {9.999, "0.00E+00", "1.00E+01"},
        {1234567, "000-0000", "123-4567"},
        {-1.5, "0.00;(0.00)", "(1.50)"},
        {0, "0.00;(0.00);\"零\"", "零"},
        {5, "\"共\"0\"元\"", "共5元"},
        {5, "0\\#", "5#"},
        {12.5, "¥#,##0.00", "¥12.50"},
    });
    // A Null uses the fourth section when there is one, and gives empty text when there is not. An
    // empty Variant formats as 0, and text that is no number comes back unchanged.
    EXPECT_EQ(Format(Variant::null(), "0;0;0;\"无\""), "无");
    EXPECT_EQ(Format(Variant::null(), "#,##0.00"), "");
    EXPECT_EQ(Format(Variant(), "#,##0.00"), "0.00");
    EXPECT_EQ(Format("abc", "#,##0.00"), "abc");
}

TEST(FormatDate, PatternsWhereMMeansMonth) {
    const Date d = DateSerial(2002, 8, 5);
    // Adds 13:05:09 as a fraction of a day: 47109 seconds divided by 86400.
    const Date t = Date(d.serial + (13 * 3600 + 5 * 60 + 9) / 86400.0);
    // m means month unless it follows h. "y" is the day of the year: 212 days from January through
    // July plus 5 gives 217. "w" counts from Sunday, so Monday is 2.
    expectAll({
        {d, "yyyy-M-d", "2002-8-5"},
        {d, "yyyy-m-d", "2002-8-5"},
        {d, "yyyy-mm-dd", "2002-08-05"},
        {d, "MM/dd/yyyy", "08/05/2002"},
        {d, "m/d/yyyy", "8/5/2002"},
        {d, "yy", "02"},
        {d, "q", "3"},
        {d, "y", "217"},
        {d, "w", "2"},                  // a Monday
        {d, "ww", "32"},
        {DateSerial(2002, 1, 1), "ww", "1"},
        {DateSerial(2002, 1, 6), "ww", "2"},  // the first Sunday starts week 2
        {d, "dddd", "星期一"},
        {d, "yyyy\"年\"m\"月\"", "2002年8月"},
        {d, "Short Date", "2002-8-5"},
        {d, "Long Date", "2002年8月5日"},
        {d, "LONG DATE", "2002年8月5日"},
        {DateSerial(2200, 12, 31), "Long Date", "2200年12月31日"},
        {DateSerial(100, 1, 1), "yyyy-M-d", "100-1-1"},
        {d, "ddddd", "2002-8-5"},
        {d, "dddddd", "2002年8月5日"},
        {d, "", "2002-8-5"},
        {t, "", "2002-8-5 13:05:09"},
        {t, "hh:mm:ss", "13:05:09"},  // m after h is the minute
        {t, "h:mm AM/PM", "1:05 PM"},
        {t, "h:nn a/p", "1:05 p"},
        {t, "c", "2002-8-5 13:05:09"},
        {t, "ttttt", "13:05:09"},
        {37473, "yyyy-M-d", "2002-8-5"},  // a number is read as a date
        {"2002-8-5", "Long Date", "2002年8月5日"},
    });
    EXPECT_EQ(Format(Variant(), ""), "");
    EXPECT_EQ(Format(Variant::null(), "yyyy-M-d"), "");
    EXPECT_EQ(Format(Variant::null(), "Short Date"), "");
    EXPECT_EQ(Format("不是日期", "Long Date"), "不是日期");
}

TEST(FormatDate, WeekRulesReachTheWeekLetters) {
    // With Sunday first a Tuesday is 3, and with Monday first it is 2. With the first full week as
    // week 1, that week starts on Sunday 6 January, so 1 January falls in 2001's last week, 52.
    const Date jan1 = DateSerial(2002, 1, 1);  // a Tuesday
    EXPECT_EQ(Format(jan1, "w"), "3");
    EXPECT_EQ(Format(jan1, "w", vbMonday), "2");
    EXPECT_EQ(Format(jan1, "ww", vbSunday, vbFirstFullWeek), "52");
    EXPECT_EQ(Format(jan1, "ww", vbSunday, vbFirstJan1), "1");
}
