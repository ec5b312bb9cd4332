/*
 * Implements the conversion functions as forwards to Variant's own conversions. Val, IsNumeric,
 * IsDate and Str add their own rules on top, using the number and date text parsers. IsNumeric and
 * IsDate test a text by whether parsing gives a result, so they never raise for a bad text.
 */
#include "platform/runtime/Convert.h"

#include "platform/runtime/DateText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NumberText.h"

namespace rt {

bool CBool(const Variant& value) { return value.toBool(); }
uint8_t CByte(const Variant& value) { return value.toByte(); }
int16_t CInt(const Variant& value) { return value.toInteger(); }
int32_t CLng(const Variant& value) { return value.toLong(); }
float CSng(const Variant& value) { return value.toSingle(); }
double CDbl(const Variant& value) { return value.toDouble(); }
Currency CCur(const Variant& value) { return value.toCurrency(); }
Date CDate(const Variant& value) { return value.toDate(); }
QString CStr(const Variant& value) { return value.toString(); }

double Val(const Variant& value) {
    // Null is refused before the value is turned into text.
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    return valOfText(value.toString());
}

bool IsNumeric(const Variant& value) {
    // Empty counts as numeric along with every number type; a string is numeric only when the
    // number parser accepts it.
    if (value.isEmpty() || value.isNumber())
        return true;
    if (const auto* text = value.get<QString>())
        return parseNumberText(*text).has_value();
    return false;
}

bool IsDate(const Variant& value) {
    if (value.vartype() == VarType::Date)
        return true;
    // Only Date values and strings are tested; a plain number gives false here.
    if (const auto* text = value.get<QString>())
        return parseDateText(*text).has_value();
    return false;
}

QString Str(const Variant& value) {
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    // Booleans and dates use their own text, with no sign place added.
    if (value.vartype() == VarType::Boolean || value.vartype() == VarType::Date)
        return value.toString();
    // Texts become numbers first; numbers keep their own written form (Currency its four decimals).
    const Variant number = value.isString() ? Variant(value.toDouble()) : value;
    // Empty is written as "0", so Str of Empty gives " 0"; a text that starts with "-" is kept,
    // and any other gets a leading blank.
    const QString text = number.isEmpty() ? QStringLiteral("0") : number.toString();
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

} // namespace rt
