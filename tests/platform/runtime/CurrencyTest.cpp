/*
 * Tests rt::Currency, a fixed-point value held as a 64-bit raw count of ten-thousandths: fromRaw
 * takes raw units and fromLong takes whole units. The tests cover conversion from doubles,
 * overflow checks on conversion and arithmetic, exact sums, and half-to-even rounding of products
 * and quotients. They also check the whole-number and text forms.
 */
#include "platform/runtime/Currency.h"

#include "RuntimeTestSupport.h"

using rt::Currency;

// Rounding works on the double's stored value: 0.00015 as a double lies just below the tie and
// gives 1, whereas CCur of the text "0.00015" gives 2.
TEST(Currency, FromDoubleRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        double value;
        int64_t raw;
    } cases[] = {
        {0.00005, 0},           // tie: down to even
        {0.00025, 2},           // tie: down to even
        {-0.00025, -2},
        {0.33335, 3334},        // tie: up to even
        {2.00025, 20002},
        {12345.67885, 123456788},
        {0.00015, 1},           // not a tie: 0.00015 is 1.4999... ten-thousandths as a double
        {0.00006, 1},
        {-1.23456, -12346},
        {900000000000000.0, 9000000000000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

// The raw range is that of int64_t, so negating min overflows, as its positive is one past max.
// fromLong(10^15) overflows because 10^15 times 10^4 exceeds int64. NaN overflows as well.
TEST(Currency, OverflowRaisesError6) {
    EXPECT_RT_ERROR(Currency::fromDouble(922337203685478.0), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::fromDouble(-1e300), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::fromDouble(std::nan("")), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::max() + Currency::fromRaw(1), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::min() - Currency::fromRaw(1), rt::err::Overflow);
    EXPECT_RT_ERROR(-Currency::min(), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::fromLong(10000000000LL) * Currency::fromLong(10000000000LL), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::fromLong(1000000000000000LL), rt::err::Overflow);
    EXPECT_RT_ERROR(Currency::max() * 2LL, rt::err::Overflow);
    EXPECT_EQ((Currency::max() - Currency::max()).raw(), 0);
}

// Ten additions of raw 1000 reach exactly 10000, one whole unit, with no drift. Raw 5 divided by 2
// is 2.5 and goes to 2, and raw 7 divided by 2 is 3.5 and goes to 4.
TEST(Currency, ArithmeticIsExactAndRoundsProductsHalfToEven) {
    const Currency tenth = Currency::fromRaw(1000);  // 0.1
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += tenth;
    EXPECT_EQ(sum, Currency::fromLong(1));

    const Currency half = Currency::fromRaw(5000);
    EXPECT_EQ((Currency::fromRaw(1) * half).raw(), 0);    // 0.00005 -> 0
    EXPECT_EQ((Currency::fromRaw(3) * half).raw(), 2);    // 0.00015 -> 0.0002
    EXPECT_EQ((Currency::fromRaw(-3) * half).raw(), -2);
    EXPECT_EQ((Currency::fromLong(1) / Currency::fromLong(3)).raw(), 3333);
    EXPECT_EQ((Currency::fromLong(2) / Currency::fromLong(3)).raw(), 6667);
    EXPECT_EQ((Currency::fromRaw(5) / 2LL).raw(), 2);
    EXPECT_EQ((Currency::fromRaw(7) / 2LL).raw(), 4);
    EXPECT_RT_ERROR(tenth / Currency(), rt::err::DivisionByZero);
    EXPECT_LT(Currency::fromRaw(-1), Currency());
}

// toWhole also rounds half to even: raw 25000 gives 2 and raw 35000 gives 4. Raw -1, which is
// -0.0001, gives 0. toString drops trailing zeros from the four decimals.
TEST(Currency, WholeNumberAndTextForms) {
    struct Case {
        int64_t raw;
        long long whole;
        const char* text;
    } cases[] = {
        {25000, 2, "2.5"},   {35000, 4, "3.5"},       {-25000, -2, "-2.5"}, {0, 0, "0"},
        {-1, 0, "-0.0001"},  {1234500, 123, "123.45"}, {INT64_MAX, 922337203685478, "922337203685477.5807"},
        {INT64_MIN, -922337203685478, "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toWhole(), c.whole) << c.raw;
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(), QString(c.text));
    }
    EXPECT_DOUBLE_EQ(Currency::fromRaw(12345).toDouble(), 1.2345);
}
