// Format: choosing the section and the kind of pattern, and the named formats.
#include "platform/runtime/Format.h"

#include "platform/runtime/DateText.h"
#include "platform/runtime/FormatInternal.h"
#include "platform/runtime/NumberText.h"

#include <cmath>
#include <functional>
#include <map>

namespace rt {

using format::Decimal;

namespace {

// A double's decimal form with `significant` digits, as the platform hands numbers to Format.
Decimal decimalOfDouble(double value, int significant) {
    // Zero, infinities and NaN all collapse to the single digit "0" with the point after it. The
    // `value != 0.0` test keeps negative zero from counting as negative.
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = QStringLiteral("0");
        d.pointPosition = 1;
        return d;
    }
    // "%.*e" prints exactly `significant` digits in scientific form, so printf does the rounding
    // here. The mantissa without its point becomes the digits, and the exponent plus one is where
    // the point falls: 1234.5 at 15 digits gives "1.23450000000000e+03", so digits
    // "123450000000000" and pointPosition 4.
    const QString text = QString::asprintf("%.*e", significant - 1, std::fabs(value));
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    d.digits = text.left(e).remove(QLatin1Char('.'));
    d.pointPosition = text.mid(e + 1).toInt() + 1;
    return d;
}

// QString::number writes a minus sign, which is removed because Decimal carries the sign on its
// own; the point stands after every digit, so -42 becomes digits "42" and pointPosition 2.
Decimal decimalOfWhole(long long value) {
    Decimal d;
    d.negative = value < 0;
    d.digits = QString::number(value).remove(QLatin1Char('-'));
    d.pointPosition = static_cast<int>(d.digits.size());
    return d;
}

Decimal decimalOfCurrency(Currency value) {
    Decimal d;
    d.negative = value.raw() < 0;
    // The magnitude is taken in unsigned arithmetic, so negating even the most negative raw value
    // cannot overflow.
    const unsigned long long magnitude =
        d.negative ? 0ULL - static_cast<unsigned long long>(value.raw()) : static_cast<unsigned long long>(value.raw());
    // The raw value is read with four implied decimal places. Padding to at least five digits
    // keeps one whole digit: raw 123 becomes "00123" with the point after one digit, that is
    // 0.0123.
    d.digits = QStringLiteral("%1").arg(magnitude, 5, 10, QLatin1Char('0'));
    d.pointPosition = static_cast<int>(d.digits.size()) - 4;
    return d;
}

// The value as a decimal number; nullopt for a text that is no number.
std::optional<Decimal> decimalOf(const Variant& value) {
    // Single gets 7 significant digits, Double and a Date's serial get 15. A text's point stands
    // at its digit count plus its exponent, so digits "125" with exponent -2 put the point after
    // one digit, giving 1.25. Every other type goes through toLong, with Empty taken as 0.
    switch (value.vartype()) {
    case VarType::Currency: return decimalOfCurrency(*value.get<Currency>());
    case VarType::Single: return decimalOfDouble(*value.get<float>(), 7);
    case VarType::Double: return decimalOfDouble(*value.get<double>(), 15);
    case VarType::Date: return decimalOfDouble(value.get<Date>()->serial, 15);
    case VarType::String: {
        const auto parsed = parseNumberText(*value.get<QString>());
        if (!parsed)
            return std::nullopt;
        Decimal d;
        d.negative = parsed->negative;
        d.digits = parsed->digits;
        d.pointPosition = static_cast<int>(parsed->digits.size()) + parsed->exponent;
        return d;
    }
    default: return decimalOfWhole(value.isEmpty() ? 0 : value.toLong());
    }
}

std::optional<Date> dateOf(const Variant& value) {
    // A text is tried as a date first. If it is no date but reads as a number, it goes on to
    // toDate like any other value; a text that is neither gives nullopt, so callers hand it back
    // unchanged.
    if (const auto* text = value.get<QString>()) {
        if (const auto parsed = parseDateText(*text))
            return *parsed;
        if (!parseNumberText(*text))
            return std::nullopt;
    }
    return value.toDate();
}

QString generalText(const Variant& value) {
    // Null and Empty both give the empty string; everything else is converted by toString.
    if (value.isNull() || value.isEmpty())
        return {};
    return value.toString();
}

QString formatNumber(const Variant& value, const QStringList& sections) {
    // A text that is no number comes back as its own string, untouched by any section.
    auto decimal = decimalOf(value);
    if (!decimal)
        return value.toString();
    // Sections beyond those given read as empty, and an empty negative or zero section falls back
    // to the first section.
    const auto section = [&](int i) { return i < sections.size() ? sections[i] : QString(); };
    if (decimal->negative && !section(1).isEmpty()) {
        decimal->negative = false;  // the negative section writes its own sign
        return format::formatNumberSection(*decimal, section(1));
    }
    // The zero test is made on the digits before any rounding, so 0.001 under "0.00;;\"nil\""
    // still uses the first section and is written "0.00".
    if (decimal->isZero() && !section(2).isEmpty())
        return format::formatNumberSection(*decimal, section(2));
    return format::formatNumberSection(*decimal, sections.front());
}

// A date writer applied to the value as a date; a text that is no date comes back unchanged.
template <typename Write>
QString withDate(const Variant& value, Write write) {
    const auto date = dateOf(value);
    return date ? write(*date) : value.toString();
}

// Named formats pass no WeekRule, so their weeks use the default rule; only Format's own date
// patterns carry the caller's week settings.
QString formatDate(const Variant& value, const QString& section, format::WeekRule rule = {}) {
    return withDate(value, [&](Date date) { return format::formatDateSection(date, section, rule); });
}

QString yesNo(const Variant& value, const char* yes, const char* no) {
    // Any non-zero value, negative or fractional, gives the first word.
    return QString::fromLatin1(value.toDouble() != 0.0 ? yes : no);
}

// The named formats, by lower-case name.
const std::map<QString, std::function<QString(const Variant&)>>& namedFormats() {
    // The map is built once, on first use. Its keys are lower case, and Format lowers the whole
    // pattern before looking it up, so a name matches in any case but only as the entire pattern.
    static const std::map<QString, std::function<QString(const Variant&)>> formats = {
        {QStringLiteral("general date"), [](const Variant& v) { return withDate(v, generalDateText); }},
        {QStringLiteral("long date"), [](const Variant& v) { return withDate(v, longDateText); }},
        {QStringLiteral("medium date"), [](const Variant& v) { return formatDate(v, QStringLiteral("yy-mm-dd")); }},
        {QStringLiteral("short date"), [](const Variant& v) { return withDate(v, shortDateText); }},
        {QStringLiteral("long time"), [](const Variant& v) { return withDate(v, timeText); }},
        {QStringLiteral("medium time"), [](const Variant& v) { return formatDate(v, QStringLiteral("AMPM hh:nn")); }},
        {QStringLiteral("short time"), [](const Variant& v) { return formatDate(v, QStringLiteral("hh:nn")); }},
        {QStringLiteral("general number"), [](const Variant& v) { return Variant(v.toDouble()).toString(); }},
        {QStringLiteral("currency"),
         [](const Variant& v) { return formatNumber(v, {QStringLiteral("¥#,##0.00"), QStringLiteral("¥-#,##0.00")}); }},
        {QStringLiteral("fixed"), [](const Variant& v) { return formatNumber(v, {QStringLiteral("0.00")}); }},
        {QStringLiteral("standard"), [](const Variant& v) { return formatNumber(v, {QStringLiteral("#,##0.00")}); }},
        {QStringLiteral("percent"), [](const Variant& v) { return formatNumber(v, {QStringLiteral("0.00%")}); }},
        {QStringLiteral("scientific"), [](const Variant& v) { return formatNumber(v, {QStringLiteral("0.00E+00")}); }},
        {QStringLiteral("yes/no"), [](const Variant& v) { return yesNo(v, "Yes", "No"); }},
        {QStringLiteral("true/false"), [](const Variant& v) { return yesNo(v, "True", "False"); }},
        {QStringLiteral("on/off"), [](const Variant& v) { return yesNo(v, "On", "Off"); }},
    };
    return formats;
}

} // namespace

QString Format(const Variant& value, const QString& pattern, int firstDayOfWeek, int firstWeekOfYear) {
    if (pattern.isEmpty())
        return generalText(value);
    const QStringList sections = format::splitSections(pattern);
    // Null is handled before the named formats are looked up, so with a named pattern it also
    // gives the fourth section's text. A pattern of fewer than four sections gives "".
    if (value.isNull())
        return sections.size() >= 4 ? format::literalText(sections[3]) : QString();
    const auto named = namedFormats().find(pattern.toLower());
    if (named != namedFormats().end())
        return named->second(value);
    // Digit places are tested before date letters, so a section holding both is written as a
    // number.
    if (format::isNumberPattern(sections.front()))
        return formatNumber(value, sections);
    if (format::isDatePattern(sections.front()))
        return formatDate(value, sections.front(), {firstDayOfWeek, firstWeekOfYear});
    // A pattern of literal text only.
    return format::literalText(sections.front());
}

} // namespace rt
