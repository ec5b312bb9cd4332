/*
 * Assertion helpers for Variant answers that return a gtest AssertionResult, so EXPECT_TRUE
 * reports why a check failed. Each helper checks the vartype before the value, so a Long 0, Empty,
 * an empty String and Boolean False each fail the others' checks. isCollection adds array shape
 * and bounds on top.
 */
#pragma once
// Checks shared by the vocabulary tests: an answer must be exactly the stated variant (type and
// value), since callers tell Empty, "" and False apart.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Variant.h"
#include "zel/clsZel.h"
#include "zel/frmZelResource.h"

namespace vocabularytest {

// Compares against QString::fromUtf8, so expected text is passed as UTF-8 bytes, as the tests'
// Chinese literals are.
inline ::testing::AssertionResult isText(const rt::Variant& v, const char* utf8) {
    if (v.vartype() != rt::VarType::String)
        return ::testing::AssertionFailure() << "not a String, vartype " << v.vartypeCode();
    if (v.toString() != QString::fromUtf8(utf8))
        return ::testing::AssertionFailure() << "\"" << v.toString().toStdString() << "\" instead of \"" << utf8 << "\"";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult isBool(const rt::Variant& v, bool expected) {
    if (v.vartype() != rt::VarType::Boolean)
        return ::testing::AssertionFailure() << "not a Boolean, vartype " << v.vartypeCode();
    if (v.toBool() != expected)
        return ::testing::AssertionFailure() << (expected ? "False instead of True" : "True instead of False");
    return ::testing::AssertionSuccess();
}

// Integer and Long are distinct vartypes here; the value is read with toLong and compared with the
// int expected.
inline ::testing::AssertionResult isNumber(const rt::Variant& v, rt::VarType type, int expected) {
    if (v.vartype() != type)
        return ::testing::AssertionFailure() << "vartype " << v.vartypeCode() << " instead of " << int(type);
    if (v.toLong() != expected)
        return ::testing::AssertionFailure() << v.toLong() << " instead of " << expected;
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult isLong(const rt::Variant& v, int expected) {
    return isNumber(v, rt::VarType::Long, expected);
}
inline ::testing::AssertionResult isInteger(const rt::Variant& v, int expected) {
    return isNumber(v, rt::VarType::Integer, expected);
}

inline ::testing::AssertionResult isEmptyVariant(const rt::Variant& v) {
    if (!v.isEmpty())
        return ::testing::AssertionFailure() << "not Empty, vartype " << v.vartypeCode();
    return ::testing::AssertionSuccess();
}

// A collection answer: Long elements 1 To n in order.
inline ::testing::AssertionResult isCollection(const rt::Variant& v, const std::vector<int>& expected) {
    // Bounds must be exactly 1 To n, so an empty expected list needs ubound 0. Elements are read
    // 1-based and matched with expected[i - 1].
    if (!v.isArray() || v.dimensions() != 1)
        return ::testing::AssertionFailure() << "not a one-dimensional array, vartype " << v.vartypeCode();
    if (v.lbound() != 1 || v.ubound() != int(expected.size()))
        return ::testing::AssertionFailure() << "bounds " << v.lbound() << " To " << v.ubound();
    for (int i = 1; i <= v.ubound(); ++i)
        if (v(i).vartype() != rt::VarType::Long || v(i).toLong() != expected[i - 1])
            return ::testing::AssertionFailure() << "element " << i << " is " << v(i).toString().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace vocabularytest
