/*
 * Reads numeric text into an exact ParsedNumber (sign, decimal digit string, power-of-ten
 * exponent) and converts it to a double or a Currency, raising Overflow when the value is out of
 * range. parseNumberText trims blanks and hands "&H"/"&O" text to parseRadix. Otherwise it reads a
 * sign and symbol, then digits with group commas, decimals and an exponent, and rejects anything
 * left over. valOfText strips whitespace and tries ever shorter prefixes until one parses.
 * generalNumberText goes the other way, writing a double with printf's %G.
 */
#include "platform/runtime/NumberText.h"

#include "platform/runtime/Error.h"

#include <cmath>
#include <limits>

namespace rt {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isCurrencySymbol(QChar c) { return c == u'\u00A5' || c == u'\uFFE5'; }  // ¥ and the full-width ￥

// Reads "&H1F" / "&O17" as the 32-bit whole number it stands for.
std::optional<ParsedNumber> parseRadix(const QString& body) {
    // The text needs "&", a kind letter and at least one digit, so "&H" alone is no number.
    if (body.size() < 3 || body[0] != QLatin1Char('&'))
        return std::nullopt;
    const QChar kind = body[1].toUpper();
    const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
    if (base == 0)
        return std::nullopt;
    const QString digits = body.mid(2);
    // The first `base` characters of the table: "01234567" for octal, all sixteen for hex. Each
    // digit is upper-cased before the test, so "&hff" is accepted.
    const QString allowed = QStringLiteral("0123456789ABCDEF").left(base);
    for (QChar c : digits)
        if (!allowed.contains(c.toUpper()))
            return std::nullopt;
    bool ok = false;
    // toULongLong fails on values too large for 64 bits; the check after it refuses anything above
    // FFFFFFFF.
    const qulonglong value = digits.toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFULL)
        return std::nullopt;
    // Up to four hex digits the value is a 16-bit Integer pattern, beyond that a 32-bit Long.
    long long signedValue = static_cast<long long>(value);
    // body.size() - 2 is the digit count. "&HFFFF" (four digits) becomes Integer -1, and "&H8000"
    // becomes -32768. "&H0FFFF" has five digits and stays 65535. Octal never takes the 16-bit
    // path, so "&O177777" is 65535. Past 0x7FFFFFFF the value wraps as a Long, so "&HFFFFFFFF" is
    // -1.
    if (body.size() - 2 <= 4 && base == 16 && value > 0x7FFF)
        signedValue = static_cast<int16_t>(value);
    else if (value > 0x7FFFFFFF)
        signedValue = static_cast<int32_t>(value);
    ParsedNumber n;
    n.negative = signedValue < 0;
    // The digits hold the magnitude and `negative` holds the sign. The value is never below -2^31,
    // so the negation cannot overflow.
    n.digits = QString::number(signedValue < 0 ? -signedValue : signedValue);
    n.fromHexOrOctal = true;
    return n;
}

} // namespace

double ParsedNumber::toDouble() const {
    const QString text = QStringLiteral("%1%2e%3").arg(negative ? QStringLiteral("-") : QString(), digits).arg(exponent);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        // toDouble refuses values that underflow too; those are zero, not an overflow.
        if (exponent < 0)
            return 0.0;
        // A failure with a positive or zero exponent, as with 1e400, is beyond a double.
        raise(err::Overflow);
    }
    return value;
}

Currency ParsedNumber::toCurrency() const {
    // Scale to ten-thousandths, then round the dropped digits half to even.
    QString whole = digits;
    QString dropped;
    // Shifting by four decimals makes the whole part count ten-thousandths. Digits "12345" with
    // exponent -2 (123.45) give a scaled exponent of 2 and 1234500 units.
    const int scaledExponent = exponent + 4;
    // When cut (the digit count plus the scaled exponent) is below -1, the first dropped digit
    // would be a padding zero, so the result is zero anyway. Returning early avoids building long
    // zero strings for input such as 1e-999999.
    if (scaledExponent < -static_cast<int>(digits.size()) - 1)
        return Currency();  // below half a ten-thousandth: rounds to zero
    if (scaledExponent >= 0) {
        // Checked before padding so that a large exponent never builds a large string. 40 digits
        // is already well past the 19 allowed below.
        if (whole.size() + scaledExponent > 40)
            raise(err::Overflow);
        whole += QString(scaledExponent, QLatin1Char('0'));
    } else {
        // cut is the number of digits that stay whole. For 0.00015 (digits "15", exponent -5,
        // scaled -1), cut is 1: whole is "1" and dropped is "5". Since 1 is odd, rounding gives 2
        // units, which is 0.0002.
        const qsizetype cut = whole.size() + scaledExponent;
        dropped = cut > 0 ? whole.mid(cut) : QString(-cut, QLatin1Char('0')) + whole;
        whole = cut > 0 ? whole.left(cut) : QString();
    }
    // Leading zeros ("007") would otherwise count against the 19-digit limit. The loop keeps at
    // least one digit, and an empty whole part gives 0.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // INT64_MAX has 19 digits, so 19 digits always fit the 128-bit accumulator. The exact range
    // test comes after rounding.
    if (whole.size() > 19)
        raise(err::Overflow);
    unsigned __int128 magnitude = 0;
    for (QChar c : whole)
        magnitude = magnitude * 10 + static_cast<unsigned>(c.unicode() - '0');
    if (!dropped.isEmpty()) {
        const int first = dropped[0].unicode() - '0';
        bool restNonZero = false;
        for (qsizetype k = 1; k < dropped.size(); ++k)
            restNonZero = restNonZero || dropped[k] != QLatin1Char('0');
        // More than half always rounds up. Exactly half (a 5 followed only by zeros) rounds up
        // only when the kept units are odd.
        if (first > 5 || (first == 5 && (restNonZero || (magnitude & 1) != 0)))
            magnitude += 1;
    }
    // A negative value may reach INT64_MIN, whose magnitude is INT64_MAX + 1.
    const unsigned __int128 limit = negative ? (static_cast<unsigned __int128>(INT64_MAX) + 1) : INT64_MAX;
    if (magnitude > limit)
        raise(err::Overflow);
    // The negation is done in 128 bits, so INT64_MIN's magnitude converts without overflowing
    // int64.
    const __int128 value = negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    return Currency::fromRaw(static_cast<int64_t>(value));
}

std::optional<ParsedNumber> parseNumberText(const QString& text) {
    QString body = text;
    qsizetype start = 0;
    qsizetype end = body.size();
    // Only spaces and tabs are trimmed; a line break around the number makes it fail.
    while (start < end && isBlank(body[start]))
        ++start;
    while (end > start && isBlank(body[end - 1]))
        --end;
    body = body.mid(start, end - start);
    // A sign before radix text is not accepted. In "-&H10" the '-' is read as a sign, '&' then
    // stops the digit loop, and no digit is found.
    if (body.startsWith(QLatin1Char('&')))
        return parseRadix(body);

    ParsedNumber n;
    qsizetype i = 0;
    // A sign and the currency symbol, in either order ("-¥12", "¥-12").
    bool signSeen = false;
    bool symbolSeen = false;
    // The sign and the symbol are each taken at most once. A second '-' or '¥' ends this loop and
    // then fails as a non-digit.
    for (; i < body.size(); ++i) {
        if (!signSeen && (body[i] == u'+' || body[i] == u'-')) {
            n.negative = body[i] == u'-';
            signSeen = true;
        } else if (!symbolSeen && isCurrencySymbol(body[i])) {
            symbolSeen = true;
        } else {
            break;
        }
    }
    bool anyDigit = false;
    // A comma is accepted only after a digit and is then dropped. Its position is not checked, so
    // "1,2,34" reads as 1234.
    for (; i < body.size() && (isDigit(body[i]) || (body[i] == QLatin1Char(',') && anyDigit)); ++i) {
        if (isDigit(body[i])) {
            n.digits += body[i];
            anyDigit = true;
        }
    }
    // Each decimal digit joins the same digit string and lowers the exponent by one: "12.5" gives
    // digits "125" with exponent -1. Both "5." and ".5" parse.
    if (i < body.size() && body[i] == QLatin1Char('.')) {
        for (++i; i < body.size() && isDigit(body[i]); ++i) {
            n.digits += body[i];
            --n.exponent;
            anyDigit = true;
        }
    }
    // Checked before the exponent, so "e5" or a lone "." fail.
    if (!anyDigit)
        return std::nullopt;
    // 'D' is accepted as an exponent letter as well as 'E'.
    if (i < body.size() && QStringLiteral("eEdD").contains(body[i])) {
        ++i;
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == QLatin1Char('+') || body[i] == QLatin1Char('-')))
            negativeExponent = body[i++] == QLatin1Char('-');
        const qsizetype expStart = i;
        while (i < body.size() && isDigit(body[i]))
            ++i;
        // An exponent needs one to six digits, which keeps e well inside int when it is added to
        // the decimal count.
        if (i == expStart || i - expStart > 6)
            return std::nullopt;
        const int e = body.mid(expStart, i - expStart).toInt();
        n.exponent += negativeExponent ? -e : e;
    }
    // Any leftover character, such as "12abc" or "12%", rejects the whole text.
    if (i != body.size())
        return std::nullopt;
    return n;
}

double valOfText(const QString& text) {
    QString compact;
    // Spaces, tabs, CR and LF are removed everywhere, so "1 2 3" reads as 123.
    for (QChar c : text)
        if (!isBlank(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact += c;
    if (compact.startsWith(QLatin1Char('&'))) {
        // Any letter after '&' other than H or h means octal.
        const int base = compact.size() > 1 && compact[1].toUpper() == QLatin1Char('H') ? 16 : 8;
        qsizetype end = 2;
        bool ok = true;
        // Extends end over the characters that are valid digits in the base, so "&H1FZ" is cut to
        // "&H1F".
        while (end < compact.size() && ok) {
            QString(compact[end]).toInt(&ok, base);
            if (ok)
                ++end;
        }
        const auto n = parseNumberText(compact.left(end));
        // A prefix with no digits ("&H"), or with a value too large, fails in parseRadix and gives
        // 0.
        return n ? n->toDouble() : 0.0;
    }
    // Val knows no group separators or currency symbols: either ends the number.
    for (qsizetype k = 0; k < compact.size(); ++k) {
        if (compact[k] == u',' || isCurrencySymbol(compact[k])) {
            // "-¥12" keeps only "-" and gives 0, whereas parseNumberText alone would read -12.
            compact.truncate(k);
            break;
        }
    }
    // Tries the whole text first and then drops one character at a time. For "12.5e3x", the full
    // text and then "12.5e3" are tried, and "12.5e3" yields 12500.
    for (qsizetype length = compact.size(); length > 0; --length) {
        const auto n = parseNumberText(compact.left(length));
        if (n)
            return n->toDouble();
    }
    return 0.0;
}

QString generalNumberText(double value, int significant) {
    // -0.0 compares equal to 0.0, so it also prints "0" instead of %G's "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // %G switches to exponent form when the decimal exponent is below -4 or at least
    // `significant`. At 15 digits, 1e15 gives "1E+15".
    QString text = QString::asprintf("%.*G", significant, value);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = e < 0 ? text : text.left(e);
    // Only a mantissa with a decimal point loses trailing zeros and a bare point, so "100" keeps
    // its zeros.
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    if (e < 0)
        return mantissa;
    // printf writes at least two exponent digits, as the platform does ("1E+15", "1E-05").
    return mantissa + text.mid(e);
}

} // namespace rt
