/*
 * Checks that a runtime error carries its number, description and source, that what() joins number
 * and description, and that error numbers are kept as signed 32-bit values.
 */
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

TEST(Error, CarriesNumberDescriptionAndSource) {
    try {
        rt::raise(rt::err::Overflow);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), "溢出");  // the runtime's own text when none is given
        EXPECT_TRUE(e.source().isEmpty());
    }
    const rt::Error own(3022, "重复的值", "DAO");
    EXPECT_EQ(own.description(), "重复的值");
    EXPECT_EQ(own.source(), "DAO");
    EXPECT_STREQ(rt::Error(13).what(), "13: 类型不匹配");
}

TEST(Error, LibraryNumbersAreTheSigned32BitValue) {
    // 0x80040201 is 2147746305, and 2147746305 minus 2^32 is -2147220991, so the unsigned and the
    // signed spelling give the same number.
    EXPECT_EQ(rt::Error(0x80040201L).number(), -2147220991L);
    EXPECT_EQ(rt::Error(-2147220991L).number(), -2147220991L);
    // errorNumber works at compile time: 0x80040213 is 2147746323, minus 2^32 gives -2147220973,
    // while a small positive number such as 3163 is left as it is.
    static_assert(rt::errorNumber(0x80040213LL) == -2147220973L);
    static_assert(rt::errorNumber(3163) == 3163);
}
