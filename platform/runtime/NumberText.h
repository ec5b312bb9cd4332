#pragma once
// Numbers as text: reading a numeric text the way the platform's conversions do, and writing a
// number the way CStr does. Shared by the conversions, IsNumeric and Format.
#include "platform/runtime/Currency.h"

#include <QString>
#include <optional>

namespace rt {

// A decimal number read from text exactly: value = (negative ? -1 : 1) * digits * 10^exponent.
struct ParsedNumber {
    bool negative = false;
    QString digits;  // decimal digits only, at least one
    int exponent = 0;
    bool fromHexOrOctal = false;  // "&H..."/"&O...": a 32-bit whole number

    double toDouble() const;  // error 6 when beyond the range of a double
    Currency toCurrency() const;  // exact, rounded half to even at the fourth decimal; error 6
};

// Numeric text as the conversions accept it (the Chinese locale's separators): blanks around it,
// a sign and the currency symbol ¥ (or ￥) in either order, digits with "," group separators in the whole part, "." and decimals, an exponent
// ("1e3", "1D3"), or "&H"/"&O" followed by hex or octal digits. nullopt for anything else.
std::optional<ParsedNumber> parseNumberText(const QString& text);

// The longest numeric prefix as Val reads it: blanks, tabs and line feeds are skipped anywhere,
// "," is not accepted; text without a number gives 0.
double valOfText(const QString& text);

// A double written as CStr writes it: up to `significant` significant digits (15 for Double,
// 7 for Single), an exponent form ("1E+15", "1E-05") outside 1E-4 <= |x| < 10^significant.
QString generalNumberText(double value, int significant = 15);

} // namespace rt
