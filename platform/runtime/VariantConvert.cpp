// The conversion rules of rt::Variant (what CBool, CByte, CInt, CLng, CSng, CDbl, CCur, CDate
// and CStr do).
#include "platform/runtime/DateText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NumberText.h"
#include "platform/runtime/Variant.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Null cannot be converted (94); Missing, Error values and arrays are of the wrong type (13).
void requireScalar(const Variant& v) {
    // Checked before any conversion, so Null raises 94 ahead of any type mismatch.
    if (v.isNull())
        raise(err::InvalidUseOfNull);
    if (v.isError() || v.isArray())
        raise(err::TypeMismatch);
}

ParsedNumber numberFromText(const QString& text) {
    const auto parsed = parseNumberText(text);
    if (!parsed)
        raise(err::TypeMismatch);
    return *parsed;
}

// A text read as True/False, or as a number.
std::optional<bool> boolFromWord(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Text that is not hex or octal goes through a double and the same rounding as numbers: "2.5"
// gives 2.5 and then 2. Hex and octal text use the parsed digit text and its sign directly.
long long roundedWhole(const Variant& v) {
    requireScalar(v);
    if (const auto* c = v.get<Currency>())
        return c->toWhole();
    if (const auto* s = v.get<QString>()) {
        const ParsedNumber n = numberFromText(*s);
        if (!n.fromHexOrOctal)
            return roundedWhole(Variant(n.toDouble()));
        const long long magnitude = n.digits.toLongLong();
        return n.negative ? -magnitude : magnitude;
    }
    const double value = roundHalfEven(v.toDouble());
    // The limit stays below the long long maximum (about 9.22e18), so the cast is defined;
    // infinite values raise Overflow here too.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        raise(err::Overflow);
    return static_cast<long long>(value);
}

long long wholeInRange(const Variant& v, long long low, long long high) {
    const long long value = roundedWhole(v);
    // Rounding happens before the range check: toByte of 255.5 rounds to 256 and raises Overflow,
    // while 254.5 rounds to 254.
    if (value < low || value > high)
        raise(err::Overflow);
    return value;
}

} // namespace

double Variant::toDouble() const {
    requireScalar(*this);
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            // Empty reads as 0 and Boolean True as -1.
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0.0;
            else if constexpr (std::is_same_v<T, bool>)
                return x ? -1.0 : 0.0;
            else if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return x.toDouble();
            else if constexpr (std::is_same_v<T, Date>)
                return x.serial;
            else if constexpr (std::is_same_v<T, QString>)
                return numberFromText(x).toDouble();
            else
                raise(err::TypeMismatch);
        },
        m_value);
}

Currency Variant::toCurrency() const {
    requireScalar(*this);
    if (const auto* c = get<Currency>())
        return *c;
    if (const auto* s = get<QString>())
        return numberFromText(*s).toCurrency();
    // These sources already hold whole values, so truncating the double is exact and fromLong
    // avoids converting a fraction. Single, Double and Date go through fromDouble.
    if (isEmpty() || vartype() == VarType::Boolean || vartype() == VarType::Byte ||
        vartype() == VarType::Integer || vartype() == VarType::Long)
        return Currency::fromLong(static_cast<long long>(toDouble()));
    return Currency::fromDouble(toDouble());
}

bool Variant::toBool() const {
    requireScalar(*this);
    if (const auto* b = get<bool>())
        return *b;
    if (const auto* s = get<QString>()) {
        // Words are trimmed and compared without case, so " true " gives true. Other text must
        // parse as a number: "0" gives false and "abc" raises 13.
        if (const auto word = boolFromWord(*s))
            return *word;
        return numberFromText(*s).toDouble() != 0.0;
    }
    // Any nonzero raw amount is true, without going through a double.
    if (const auto* c = get<Currency>())
        return c->raw() != 0;
    return toDouble() != 0.0;
}

uint8_t Variant::toByte() const { return static_cast<uint8_t>(wholeInRange(*this, 0, 255)); }

int16_t Variant::toInteger() const { return static_cast<int16_t>(wholeInRange(*this, -32768, 32767)); }

int32_t Variant::toLong() const {
    return static_cast<int32_t>(
        wholeInRange(*this, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float Variant::toSingle() const {
    const double value = toDouble();
    if (std::fabs(value) > FLT_MAX)
        raise(err::Overflow);
    return static_cast<float>(value);
}

Date Variant::toDate() const {
    requireScalar(*this);
    if (const auto* d = get<Date>())
        return *d;
    if (const auto* s = get<QString>()) {
        if (const auto parsed = parseDateText(*s))
            return *parsed;
        // A numeric text is a serial number, as a number would be.
        if (!parseNumberText(*s))
            raise(err::TypeMismatch);
    }
    // Every other value is taken as a serial number; one outside the valid dates raises Overflow.
    const Date date(toDouble());
    if (!date.isValid())
        raise(err::Overflow);
    return date;
}

QString Variant::toString() const {
    requireScalar(*this);
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, float>)
                return generalNumberText(x, 7);
            else if constexpr (std::is_same_v<T, double>)
                return generalNumberText(x, 15);
            else if constexpr (std::is_integral_v<T>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return x.toString();
            else if constexpr (std::is_same_v<T, Date>)
                return generalDateText(x);
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else
                raise(err::TypeMismatch);
        },
        m_value);
}

} // namespace rt
