/*
 * Tests the runtime's conversion functions on Variant inputs: whole-number, currency, string,
 * double, single, boolean and date conversions, plus Str, Val and IsNumeric. Each test pairs a
 * table of inputs and expected results with calls that must raise a given runtime error. The
 * whole-number and currency conversions round halves to the even neighbour. Texts may carry
 * blanks, thousands separators, exponents, hex or octal prefixes and, for currency, a leading
 * currency sign.
 */
#include "platform/runtime/Convert.h"

#include "RuntimeTestSupport.h"

using namespace rt;

// Halves go to the even neighbour in both directions: 2.5 and -2.5 give 2 and -2, and 3.5 gives 4,
// while 2.5001 gives 3. Hex text that fits 16 bits is read as signed 16-bit: &HFFFF gives -1 and
// &H8000 gives -32768, but &H10000 gives 65536. Currency raw 25000 is 2.5 and rounds to 2, True is
// -1, an empty Variant is 0, and Date serial 37483.5 rounds to 37484.
TEST(CLng, RoundsHalfToEvenAndReadsText) {
    struct Case {
        Variant value;
        int32_t expected;
    } cases[] = {
        {0.5, 0},    {1.5, 2},     {2.5, 2},     {3.5, 4},    {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3},  {"2.5", 2},   {"3.5", 4},  {" 12 ", 12}, {"-7", -7}, {"1e3", 1000},
        {"&H10", 16}, {"&HFFFF", -1}, {"&H8000", -32768}, {"&H10000", 65536}, {"&O17", 15}, {"1,234", 1234},
        {Currency::fromRaw(25000), 2}, {Currency::fromRaw(35000), 4}, {true, -1}, {Variant(), 0},
        {Date(37483.5), 37484}, {2147483647.49, 2147483647}, {-2147483648.5, -2147483648},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLng(c.value), c.expected) << c.value.toString().toStdString();
}

// 2147483647.5 rounds to the even 2147483648, one past the Long range, and so overflows.
// CInt(-32768.5) rounds to the even -32768, which fits, and CByte(-0.5) rounds to 0, but -1 is
// below the Byte range. Text that is not wholly a number is a type mismatch, and Null raises its
// own error.
TEST(CLng, ErrorsOfTheWholeNumberConversions) {
    EXPECT_RT_ERROR(CLng(2147483647.5), err::Overflow);  // rounds to 2^31
    EXPECT_RT_ERROR(CLng("9999999999"), err::Overflow);
    EXPECT_RT_ERROR(CLng(1e300), err::Overflow);
    EXPECT_RT_ERROR(CInt(32767.5), err::Overflow);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_RT_ERROR(CInt(40000), err::Overflow);
    EXPECT_RT_ERROR(CByte(255.5), err::Overflow);
    EXPECT_EQ(CByte(-0.5), 0);
    EXPECT_RT_ERROR(CByte(-1), err::Overflow);
    EXPECT_RT_ERROR(CLng("abc"), err::TypeMismatch);
    EXPECT_RT_ERROR(CLng(""), err::TypeMismatch);
    EXPECT_RT_ERROR(CLng("12a"), err::TypeMismatch);
    EXPECT_RT_ERROR(CLng(Variant::null()), err::InvalidUseOfNull);
    EXPECT_RT_ERROR(CLng(Variant::missing()), err::TypeMismatch);
    EXPECT_RT_ERROR(CLng(Variant::array(1, 2)), err::TypeMismatch);
}

// Currency holds a raw count of ten-thousandths, so each expected raw is the text times 10000:
// "1,234.5" is 12345000. Text is read digit by digit, so "0.00015" is an exact tie and goes to the
// even 2, and the long 0.0000499… stays below the tie at 0.
TEST(CCur, TextIsReadExactlyAndRoundedHalfToEven) {
    struct Case {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"0.00005", 0},        {"0.00015", 2},     {"-0.00025", -2},  {"0.000151", 2},   {"1,234.5", 12345000},
        {"  99999999.99 ", 999999999900}, {"1e-4", 1}, {"¥12.5", 125000}, {"-￥1,000", -10000000},
        {"¥-0.5", -5000}, {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN}, {"0.00004999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCur(c.text).raw(), c.raw) << c.text;
    // This text is one raw unit above INT64_MAX and overflows, though its negative is INT64_MIN
    // and fits. A trailing character that cannot belong to a number makes the text a type
    // mismatch.
    EXPECT_RT_ERROR(CCur("922337203685477.5808"), err::Overflow);
    EXPECT_RT_ERROR(CCur("1e20"), err::Overflow);
    EXPECT_RT_ERROR(CCur("12元"), err::TypeMismatch);
    EXPECT_EQ(CCur(1.23456).raw(), 12346);
    EXPECT_EQ(CCur(7).raw(), 70000);
}

// Doubles are cut to significant digits, so 0.1 + 0.2 prints as 0.3. Exponents are written with E,
// a sign and two digits, as in 1E-05. A whole serial shows only the date, a fraction adds the
// time, and a serial below 1 shows only the time.
TEST(CStr, WritesNumbersDatesAndBooleansAsThePlatformDoes) {
    struct Case {
        Variant value;
        const char* expected;
    } cases[] = {
        {0.1 + 0.2, "0.3"},      {1e15, "1E+15"},           {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},      {0.00001, "1E-05"},        {-1.5, "-1.5"},
        {1.5e20, "1.5E+20"},     {0.0, "0"},                {0.1f, "0.1"},
        {Currency::fromRaw(12345), "1.2345"},                {Currency::fromRaw(-5000), "-0.5"},
        {true, "True"},          {false, "False"},          {Variant(), ""},
        {Date(37483.0), "2002-8-15"},                        {Date(37483.5), "2002-8-15 12:00:00"},
        {Date(0.75), "18:00:00"},                             {"text", "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.expected));
    EXPECT_RT_ERROR(CStr(Variant::null()), err::InvalidUseOfNull);
}

// The sign position holds a blank for zero and above. An empty Variant counts as 0, and the text "
// 12" is read as the number 12 before it is written back.
TEST(Str, PutsABlankBeforeANonNegativeNumber) {
    EXPECT_EQ(Str(7), " 7");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-32768), "-32768");
    EXPECT_EQ(Str(0.5), " 0.5");
    EXPECT_EQ(Str(Currency::fromRaw(125000)), " 12.5");
    EXPECT_EQ(Str(Variant()), " 0");
    EXPECT_EQ(Str(" 12"), " 12");
    EXPECT_RT_ERROR(Str(Variant::null()), err::InvalidUseOfNull);
}

// Val skips blanks even between digits, so "  1 2 3" is 123. It stops at the first character that
// cannot continue a number and gives 0 when nothing can start one. A comma ends the number, so
// "1,234" is 1, unlike CLng. "1e" with no exponent digits reads as 1.
TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  1 2 3", 123}, {"12abc", 12}, {"1,234", 1}, {"&H1F", 31}, {"&O17x", 15}, {"abc", 0},
        {"-3.5e2x", -350}, {".5", 0.5}, {"", 0}, {"1e", 1}, {"--1", 0}, {"\t7\n", 7}, {"¥12", 0}, {"12¥", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << c.text;
    EXPECT_EQ(Val(12.5), 12.5);
    EXPECT_RT_ERROR(Val(Variant::null()), err::InvalidUseOfNull);
}

// Blanks inside the digits, a sign after the hex prefix, an 8 in octal, fullwidth digits and a
// lone sign or point all fail. An empty Variant passes, while Null and a Date fail.
TEST(IsNumeric, AcceptsWhatTheNumberConversionsRead) {
    struct Case {
        Variant value;
        bool expected;
    } cases[] = {
        {"12", true},  {" 12 ", true}, {"1,234.5", true}, {"1e3", true},      {"&HFF", true},
        {"-.5", true}, {"¥3", true},   {"¥", false},      {"3¥", false},      {"", false},    {" ", false},      {"abc", false},     {"12a", false},
        {".", false},  {"-", false},   {"1 2", false},    {"&H-1", false},   {"&O8", false},    {"１２", false},    {Variant(), true},
        {Variant::null(), false},      {Date(1.0), false}, {true, true},      {Variant::missing(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(c.value), c.expected) << (c.value.isString() ? c.value.toString().toStdString() : "");
}

// Two-digit years are windowed, so 02 gives 2002 and 99 gives 1999, while 100 stays 100. PM and
// the afternoon marker add twelve hours. A bare time gives a time-only serial: 13:30 is 13.5/24 of
// a day.
TEST(CDate, ReadsDateAndTimeTexts) {
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2002-8-15", {QDate(2002, 8, 15), QTime(0, 0)}},
        {"2002/08/15", {QDate(2002, 8, 15), QTime(0, 0)}},
        {"2002年8月15日", {QDate(2002, 8, 15), QTime(0, 0)}},
        {"02-8-5", {QDate(2002, 8, 5), QTime(0, 0)}},
        {"99-12-31", {QDate(1999, 12, 31), QTime(0, 0)}},
        {"8/15/2002", {QDate(2002, 8, 15), QTime(0, 0)}},
        {"100-1-1", {QDate(100, 1, 1), QTime(0, 0)}},
        {"2002-8-15 13:05:09", {QDate(2002, 8, 15), QTime(13, 5, 9)}},
        {"2002-8-15 1:05 PM", {QDate(2002, 8, 15), QTime(13, 5)}},
        {"2002年8月15日 下午1:05", {QDate(2002, 8, 15), QTime(13, 5)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDate(c.text).toQDateTime(), c.expected) << c.text;
    EXPECT_EQ(CDate("13:30").serial, 13.5 / 24);
    EXPECT_EQ(CDate(37483).toQDate(), QDate(2002, 8, 15));
    EXPECT_EQ(CDate("37483").toQDate(), QDate(2002, 8, 15));

    // Nothing carries in a text: a day or month outside the calendar is no date.
    for (const char* text : {"2002-2-30", "2002-13-1", "abc", "2002--8", "2002-8", "", "25:00"})
        EXPECT_RT_ERROR(CDate(text), err::TypeMismatch);
    // 1e8 as a serial lies beyond the date range, so it overflows rather than mismatching. IsDate
    // rejects a number even though CDate accepts one.
    EXPECT_RT_ERROR(CDate(1e8), err::Overflow);
    EXPECT_TRUE(IsDate("2002-8-15"));
    EXPECT_FALSE(IsDate("2002-2-30"));
    EXPECT_FALSE(IsDate(37483));
}

// The words True and False are accepted in any case with surrounding blanks, as is numeric text.
// Any nonzero number is True, even 0.1 or one raw currency unit.
TEST(CBool, WordsAndNumbers) {
    EXPECT_TRUE(CBool("True"));
    EXPECT_TRUE(CBool(" true "));
    EXPECT_FALSE(CBool("False"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_TRUE(CBool(0.1));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_TRUE(CBool(Currency::fromRaw(1)));
    EXPECT_RT_ERROR(CBool("yes"), err::TypeMismatch);
    EXPECT_RT_ERROR(CBool(Variant::null()), err::InvalidUseOfNull);
}

// Past the double range, text overflows, but "1e-999" underflows quietly to 0. CSng overflows past
// the float range.
TEST(CDbl, NumbersTextsAndRanges) {
    EXPECT_EQ(CDbl("1,234.5"), 1234.5);
    EXPECT_EQ(CDbl(Date(1.5)), 1.5);
    EXPECT_EQ(CDbl(Currency::fromRaw(1)), 0.0001);
    EXPECT_RT_ERROR(CDbl("1e999"), err::Overflow);
    EXPECT_EQ(CDbl("1e-999"), 0.0);
    EXPECT_EQ(CSng(0.5), 0.5f);
    EXPECT_RT_ERROR(CSng(1e39), err::Overflow);
}
