// Round(value, digits): halves to even, decided on the double's exact value.
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"

#include <gtest/gtest.h>

TEST(Round, HalvesGoToEvenOnTheExactValue) {
    struct Case {
        double value;
        int digits;
        double expected;
    };
    const Case cases[] = {
        {12.5, 0, 12},       {13.5, 0, 14},        {-2.5, 0, -2},       {0.5, 0, 0},
        {1234.5678, 0, 1235}, {0.125, 2, 0.12},    {0.375, 2, 0.38},    {-0.125, 2, -0.12},
        {0.135, 2, 0.14},    // the double lies a little above 0.135
        {0.145, 2, 0.14},    // ... and 0.145 a little below
        {2.675, 2, 2.67},    {1.005, 2, 1.0},      {0.285, 2, 0.28},    {123456.785, 2, 123456.79},
        {-1.2345, 3, -1.234}, {99.995, 2, 100.0}, {1e20, 2, 1e20},     {0.0, 4, 0.0},
        {7.0, 22, 7.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
}

TEST(Round, DigitsOutsideZeroToTwentyTwoAreRefused) {
    for (int digits : {-1, 23}) {
        long number = 0;
        try {
            rt::Round(1.5, digits);
        } catch (const rt::Error& e) {
            number = e.number();
        }
        EXPECT_EQ(number, 5) << digits;
    }
}
