/*
 * Tests rt::Variant. It covers how Missing, Empty, Null and Error values are told apart, the
 * VarType codes, arrays with explicit bounds in one or two dimensions, and redimPreserve. It also
 * covers the comparison rules. An array element is reached by calling the Variant with one index
 * per dimension. compare returns an optional int in which nullopt means Null took part, and the
 * comparison operators then all give false.
 */
#include "platform/runtime/Variant.h"

#include "RuntimeTestSupport.h"

using namespace rt;

namespace {
// An optional parameter as the libraries declare it.
QString describe(const Variant& x = Variant::missing()) {
    // The checks run in this order, so a value that passes more than one is reported by the first.
    if (x.isMissing())
        return "missing";
    if (x.isNull())
        return "null";
    if (x.isEmpty())
        return "empty";
    return "value";
}
}

TEST(Variant, MissingEmptyNullAndValuesAreDistinct) {
    EXPECT_EQ(describe(), "missing");
    EXPECT_EQ(describe(Variant::null()), "null");
    EXPECT_EQ(describe(Variant()), "empty");
    EXPECT_EQ(describe(0), "value");
    // Zero and the empty text are ordinary values, not Empty.
    EXPECT_EQ(describe(""), "value");
    // Missing is an Error value, not Null and not Empty.
    EXPECT_TRUE(Variant::missing().isError());
    EXPECT_EQ(Variant::missing().errorCode(), err::ParameterNotFound);
    // Being an Error value is not enough to count as Missing: error 2042 does not.
    EXPECT_FALSE(Variant::error(2042).isMissing());
    // Asking a non-Error value for its error code throws TypeMismatch.
    EXPECT_RT_ERROR(Variant(1).errorCode(), err::TypeMismatch);
}

TEST(Variant, VarTypeCodes) {
    struct Case {
        Variant value;
        int code;
    } cases[] = {
        {Variant(), 0},
        {Variant::null(), 1},
        {Variant(short(1)), 2},
        {Variant(1), 3},
        {Variant(1.5f), 4},
        {Variant(1.5), 5},
        {Variant(Currency::fromLong(1)), 6},
        {Variant(Date(1.0)), 7},
        {Variant("x"), 8},
        {Variant::missing(), 10},
        {Variant(true), 11},
        {Variant(static_cast<unsigned char>(1)), 17},
        {Variant::array(1, 3), 8204},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.vartypeCode(), c.code) << c.code;
    EXPECT_EQ(Variant(2147483647L).vartype(), VarType::Long);
    // 2147483647 is the largest 32-bit value and stays a Long. One more throws Overflow instead of
    // widening to a larger type.
    EXPECT_RT_ERROR(Variant(2147483648LL), err::Overflow);
}

TEST(VariantArray, ExplicitBoundsInOneAndTwoDimensions) {
    // Rows run from 1 to 3 and columns from 0 to 12, and every element starts Empty.
    Variant amounts = Variant::array(1, 3, 0, 12);
    EXPECT_EQ(amounts.dimensions(), 2);
    EXPECT_EQ(LBound(amounts), 1);
    EXPECT_EQ(UBound(amounts), 3);
    EXPECT_EQ(LBound(amounts, 2), 0);
    EXPECT_EQ(UBound(amounts, 2), 12);
    EXPECT_TRUE(amounts(3, 12).isEmpty());
    amounts(3, 12) = Currency::fromLong(5);
    amounts(1, 0) = "一月";
    EXPECT_EQ(amounts(3, 12).vartype(), VarType::Currency);
    EXPECT_EQ(amounts(1, 0).toString(), "一月");
    EXPECT_RT_ERROR(amounts(0, 0), err::SubscriptOutOfRange);
    EXPECT_RT_ERROR(amounts(1, 13), err::SubscriptOutOfRange);
    // A two-dimensional array given a single index is refused with the same error as an index out
    // of range.
    EXPECT_RT_ERROR(amounts(1), err::SubscriptOutOfRange);  // wrong number of indexes
    EXPECT_RT_ERROR(UBound(amounts, 3), err::SubscriptOutOfRange);

    Variant negative = Variant::array(-2, 2);
    negative(-2) = 1;
    EXPECT_EQ(negative(-2).toLong(), 1);
    // An upper bound of one less than the lower bound makes an array with no elements. A bound any
    // lower is refused.
    EXPECT_EQ(Variant::array(1, 0).ubound(), 0);  // no elements
    EXPECT_RT_ERROR(Variant::array(1, -1), err::SubscriptOutOfRange);
}

TEST(VariantArray, UndimensionedNonArraysAndCopies) {
    const Variant undimensioned = Variant::undimensionedArray();
    EXPECT_TRUE(IsArray(undimensioned));
    EXPECT_EQ(undimensioned.dimensions(), 0);
    EXPECT_RT_ERROR(UBound(undimensioned), err::SubscriptOutOfRange);
    EXPECT_RT_ERROR(UBound(Variant(1)), err::TypeMismatch);

    // A copy is a separate array: writing one leaves the other unchanged.
    Variant a = Variant::array(1, 2);
    a(1) = 10;
    Variant b = a;
    b(1) = 20;
    EXPECT_EQ(a(1).toLong(), 10);
    EXPECT_EQ(b(1).toLong(), 20);
}

TEST(VariantArray, RedimPreserveKeepsElements) {
    Variant a = Variant::array(1, 2, 1, 2);
    a(1, 1) = 11;
    a(2, 2) = 22;
    // Only the last dimension's upper bound changes. Growing it from 2 to 3 keeps every element
    // and adds Empty ones; shrinking it to 1 drops column 2.
    a.redimPreserve(3);
    EXPECT_EQ(a.ubound(2), 3);
    EXPECT_EQ(a(1, 1).toLong(), 11);
    EXPECT_EQ(a(2, 2).toLong(), 22);
    EXPECT_TRUE(a(2, 3).isEmpty());
    a.redimPreserve(1);
    EXPECT_EQ(a(1, 1).toLong(), 11);
    EXPECT_RT_ERROR(a(2, 2), err::SubscriptOutOfRange);
}

TEST(VariantCompare, ThePlatformRules) {
    struct Case {
        Variant a, b;
        int expected;
    } cases[] = {
        {1, 1.0, 0},
        {Variant(short(2)), Currency::fromLong(2), 0},
        {Currency::fromRaw(1), 0.0, 1},
        {true, -1, 0},                       // True is -1
        {Date(37483.0), 37483, 0},           // dates compare as numbers
        {"abc", "abd", -1},
        {"B", "a", -1},                      // binary: upper case before lower case
        {10, "9", -1},                       // a number sorts before any text
        {"10", 9, 1},
        {Variant(), 0, 0},                   // Empty is 0 against a number
        {Variant(), "", 0},                  // and "" against a text
        {Variant(), Variant(), 0},
        {Variant(), -1, 1},
        {Currency::fromRaw(922337203685477580LL), Currency::fromRaw(922337203685477581LL), -1},  // exact
    };
    // Both operands are printed with toString so that a failing case can be told from the others.
    for (const Case& c : cases)
        EXPECT_EQ(compare(c.a, c.b), std::optional<int>(c.expected)) << c.a.toString().toStdString() << " vs "
                                                                     << c.b.toString().toStdString();
    // With Text comparison, "B" sorts after "a" and case differences disappear.
    EXPECT_EQ(compare("B", "a", CompareMethod::Text), std::optional<int>(1));
    EXPECT_EQ(compare("ABC", "abc", CompareMethod::Text), std::optional<int>(0));
}

TEST(VariantCompare, NullMakesEveryComparisonFalseAndMissingIsATypeMismatch) {
    const Variant null = Variant::null();
    EXPECT_EQ(compare(null, 1), std::nullopt);
    EXPECT_EQ(compare(null, null), std::nullopt);
    // Null == Null and Null != 1 are both false, so with Null present, !(a == b) is not the same
    // as a != b.
    EXPECT_FALSE(null == null);
    EXPECT_FALSE(null != 1);
    EXPECT_FALSE(null < 1);
    EXPECT_FALSE(null >= 1);
    EXPECT_TRUE(Variant(1) != Variant(2));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    // Missing and arrays do not give nullopt; they throw TypeMismatch.
    EXPECT_RT_ERROR(compare(Variant::missing(), 1), err::TypeMismatch);
    EXPECT_RT_ERROR(compare(Variant::array(1, 1), 1), err::TypeMismatch);
}
