/*
 * Implements the fixed-point currency arithmetic. Each result is first computed in 128-bit
 * integers, where even the product of two raw values fits, and is then narrowed by checkedRaw,
 * which raises error 6 outside the int64 range. Multiplying or dividing by another currency
 * rescales by Scale through divideHalfEven, so rounding at the fourth decimal is half to even.
 * Text and double conversions split the raw count into whole units and ten-thousandths.
 */
#include "platform/runtime/Currency.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"

#include <cmath>

namespace rt {

namespace {

[[noreturn]] void overflow() { raise(err::Overflow); }

// Each operator funnels its wide result through here. For example, negating INT64_MIN fits in
// __int128 but not in int64, so it raises error 6.
int64_t checkedRaw(__int128 value) {
    if (value > INT64_MAX || value < INT64_MIN)
        overflow();
    return static_cast<int64_t>(value);
}

// numerator / denominator rounded half to even (denominator != 0).
__int128 divideHalfEven(__int128 numerator, __int128 denominator) {
    // A negative denominator is moved onto the numerator, so the floor correction below can assume
    // a positive denominator; 7 / -2 becomes -7 / 2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0) {  // floor division
        quotient -= 1;
        remainder += denominator;
    }
    const __int128 twice = remainder * 2;
    // Ties go to the even quotient: 5 / 2 stays at 2, 7 / 2 becomes 4. For -5 / 2 the floor step
    // gives -3 with remainder 1, a tie with an odd quotient, so the result is -2.
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0))
        quotient += 1;
    return quotient;
}

} // namespace

Currency Currency::fromLong(long long units) {
    return Currency(checkedRaw(static_cast<__int128>(units) * Scale));
}

Currency Currency::fromDouble(double value) {
    // Scaling before rounding puts the half-to-even decision at the fourth decimal; the range
    // check below then looks at the rounded value.
    const double scaled = roundHalfEven(value * Scale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        overflow();
    return Currency(static_cast<int64_t>(scaled));
}

double Currency::toDouble() const {
    // Whole part and fraction apart, so that large values keep all the precision a double has.
    const int64_t whole = m_raw / Scale;
    const int64_t fraction = m_raw % Scale;
    return static_cast<double>(whole) + static_cast<double>(fraction) / Scale;
}

// Raw 25000 (2.5) ties and rounds to 2; raw 35000 rounds to 4.
long long Currency::toWhole() const { return static_cast<long long>(divideHalfEven(m_raw, Scale)); }

QString Currency::toString() const {
    const bool negative = m_raw < 0;
    // The magnitude is taken in unsigned arithmetic so that INT64_MIN, whose magnitude has no
    // int64 form, still prints.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_raw) : static_cast<unsigned long long>(m_raw);
    QString text = QString::number(magnitude / Scale);
    unsigned long long fraction = magnitude % Scale;
    if (fraction != 0) {
        // The fraction is padded to four digits before the trailing zeros are trimmed, so raw
        // 125000 prints "12.5" and raw -1 prints "-0.0001".
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

Currency Currency::operator-() const { return Currency(checkedRaw(-static_cast<__int128>(m_raw))); }

Currency operator+(Currency a, Currency b) {
    return Currency(checkedRaw(static_cast<__int128>(a.m_raw) + b.m_raw));
}

Currency operator-(Currency a, Currency b) {
    return Currency(checkedRaw(static_cast<__int128>(a.m_raw) - b.m_raw));
}

Currency operator*(Currency a, Currency b) {
    // The raw product carries Scale twice, so one division brings it back: 1.5 * 2.5 is 15000 *
    // 25000 = 375000000, and dividing by 10000 gives 37500, which is 3.75.
    return Currency(checkedRaw(divideHalfEven(static_cast<__int128>(a.m_raw) * b.m_raw, Currency::Scale)));
}

Currency operator/(Currency a, Currency b) {
    if (b.m_raw == 0)
        raise(err::DivisionByZero);
    // The numerator is scaled up first so the quotient keeps four decimals: 1 / 3 is 10000 * 10000
    // / 30000 = 3333.33..., which rounds to 3333 (0.3333).
    return Currency(checkedRaw(divideHalfEven(static_cast<__int128>(a.m_raw) * Currency::Scale, b.m_raw)));
}

Currency operator*(Currency a, long long b) {
    return Currency(checkedRaw(static_cast<__int128>(a.m_raw) * b));
}

Currency operator/(Currency a, long long b) {
    if (b == 0)
        raise(err::DivisionByZero);
    // Dividing by a plain integer needs no rescaling; the raw count is divided directly, half to
    // even.
    return Currency(checkedRaw(divideHalfEven(a.m_raw, b)));
}

} // namespace rt
