#pragma once
// The platform's currency: a fixed-point number with four decimals held as a 64-bit count of
// ten-thousandths, so sums of money stay exact. Every operation that leaves the range raises
// error 6 (overflow); conversions from double round half to even, as the platform does.
#include <QString>
#include <compare>
#include <cstdint>

namespace rt {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { return Currency(tenThousandths); }
    // A whole number of units (error 6 when it does not fit).
    static Currency fromLong(long long units);
    // Rounds half to even at the fourth decimal; error 6 out of range, also for NaN/infinity.
    static Currency fromDouble(double value);
    static constexpr Currency max() { return Currency(INT64_MAX); }
    static constexpr Currency min() { return Currency(INT64_MIN); }

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const;
    // The nearest whole number of units, half to even (as CLng of a currency).
    long long toWhole() const;
    // As the platform writes a currency as text: no grouping, trailing zero decimals dropped
    // ("12.5", "-0.0001", "0").
    QString toString() const;

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

    Currency operator-() const;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    // Product and quotient are rounded half to even to four decimals. Division by zero raises
    // error 11.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, long long b);
    friend Currency operator/(Currency a, long long b);
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }

private:
    constexpr explicit Currency(int64_t raw) : m_raw(raw) {}
    int64_t m_raw = 0;
};

} // namespace rt
