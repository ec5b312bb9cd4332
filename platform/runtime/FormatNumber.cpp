// Format: writing a number by a number section ("#,##0.00" and the like).
#include "platform/runtime/FormatInternal.h"

#include <vector>

namespace rt::format {

namespace {

// A digit place carries its placeholder; anything else carries literal text, which is written
// where it stands.
struct Item {
    bool digit = false;
    QChar placeholder;  // '0' or '#'
    QString text;       // literal text
};

struct NumberPattern {
    std::vector<Item> integerPart;
    std::vector<Item> fractionPart;
    std::vector<Item> exponentPart;
    bool hasPoint = false;
    // Set when a comma stands between two digit places of the integer part.
    bool grouping = false;
    int thousandsScale = 0;  // "," right before the point: divide by 1000 each
    bool percent = false;
    bool hasExponent = false;
    QString exponentMarker;  // "E" or "e"
    bool exponentPlus = false;

    int digitCount(const std::vector<Item>& items) const {
        int n = 0;
        for (const Item& item : items)
            n += item.digit ? 1 : 0;
        return n;
    }
};

NumberPattern parse(const QString& section) {
    // Commas in the integer part are held as pending until the next character decides them. A
    // following digit place turns them into grouping, while a point, an exponent or the end of the
    // section adds them to thousandsScale. So "#,##0" groups, "0,," divides by a million, and
    // "#,##0," does both. Commas before the first digit place are dropped.
    NumberPattern p;
    enum { Integer, Fraction, Exponent } part = Integer;
    int pendingCommas = 0;
    bool seenDigit = false;
    auto items = [&]() -> std::vector<Item>& {
        return part == Integer ? p.integerPart : part == Fraction ? p.fractionPart : p.exponentPart;
    };
    auto endInteger = [&] {
        p.thousandsScale += pendingCommas;
        pendingCommas = 0;
    };
    scanSection(
        section, [&](const QString& literal) { items().push_back({false, {}, literal}); },
        [&](qsizetype i) {
            const QChar c = section[i];
            if (c == u'0' || c == u'#') {
                if (part == Integer && pendingCommas > 0) {
                    p.grouping = true;
                    pendingCommas = 0;
                }
                seenDigit = true;
                items().push_back({true, c, {}});
            } else if (c == u'.' && part == Integer) {
                endInteger();
                p.hasPoint = true;
                part = Fraction;
            } else if (c == u',' && part == Integer) {
                pendingCommas += seenDigit ? 1 : 0;
            } else if (c == u',') {
                // ignored after the point
            } else if ((c == u'E' || c == u'e') && part != Exponent && seenDigit && i + 1 < section.size() &&
                       (section[i + 1] == u'+' || section[i + 1] == u'-')) {
                endInteger();
                p.hasExponent = true;
                p.exponentMarker = c;
                p.exponentPlus = section[i + 1] == u'+';
                part = Exponent;
                // Returning the sign's index makes the scan skip the sign as well.
                return i + 1;
            } else {
                // "%" is also kept as literal text, so it is written where the pattern puts it.
                p.percent = p.percent || c == u'%';
                items().push_back({false, {}, QString(c)});
            }
            return i;
        });
    // Commas still pending at the end of the section scale the number; they do not group it.
    endInteger();
    return p;
}

// The digits of a decimal split at its point, the fraction rounded half away from zero to
// `decimals` places: {whole digits without leading zeros, exactly `decimals` fraction digits}.
std::pair<QString, QString> roundToPlaces(const Decimal& d, int decimals) {
    QString whole;
    QString fraction;
    const int n = static_cast<int>(d.digits.size());
    // The point is either before all digits (the whole part is empty), after all digits (the whole
    // part is padded with zeros), or inside them.
    if (d.pointPosition <= 0) {
        fraction = QString(-d.pointPosition, u'0') + d.digits;
    } else if (d.pointPosition >= n) {
        whole = d.digits + QString(d.pointPosition - n, u'0');
    } else {
        whole = d.digits.left(d.pointPosition);
        fraction = d.digits.mid(d.pointPosition);
    }
    // Only the first dropped digit decides. For example, digits "2675" with the point after one
    // and 2 places give whole "2" and fraction "675", which rounds up to "68".
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (roundUp) {
        QString all = whole + fraction;
        qsizetype i = all.size() - 1;
        // The carry runs through whole and fraction together. 9.996 to 2 places gives "999", which
        // becomes "000" and then "1000", so whole "10" and fraction "00". 0.5 to 0 places prepends
        // a "1" to an empty string and gives whole "1".
        for (; i >= 0 && all[i] == u'9'; --i)
            all[i] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all[i].unicode() + 1);
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    // A zero whole part ends up as the empty string; writeInteger then supplies any zeros its "0"
    // places require.
    while (!whole.isEmpty() && whole.front() == u'0')
        whole.remove(0, 1);
    return {whole, fraction};
}

QString grouped(const QString& digits) {
    QString text = digits;
    // Inserts a comma before every third digit from the right, never in front: "1234567" becomes
    // "1,234,567".
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return text;
}

QString writeInteger(const NumberPattern& p, const QString& wholeDigits) {
    // Digits from the first "0" place on are always written.
    int minimum = 0;
    bool zeroSeen = false;
    for (const Item& item : p.integerPart) {
        zeroSeen = zeroSeen || (item.digit && item.placeholder == u'0');
        minimum += (zeroSeen && item.digit) ? 1 : 0;
    }
    QString digits = wholeDigits.rightJustified(minimum, u'0');
    // With grouping, or with no digit places at all, the literals before the first digit place go
    // in front and all others follow the digits as one block. So ".00" still writes 12.5 as
    // "12.50".
    if (p.grouping || p.digitCount(p.integerPart) == 0) {
        QString before, after;
        bool inDigits = false;
        for (const Item& item : p.integerPart) {
            inDigits = inDigits || item.digit;
            if (!item.digit)
                (inDigits ? after : before) += item.text;
        }
        return before + grouped(digits) + after;
    }
    // Fill the places from the right; the leftmost place takes every digit left over.
    int placesLeft = p.digitCount(p.integerPart);
    QString text;
    for (auto it = p.integerPart.rbegin(); it != p.integerPart.rend(); ++it) {
        if (!it->digit) {
            text.prepend(it->text);
            continue;
        }
        --placesLeft;
        if (placesLeft == 0) {
            text.prepend(digits);
            digits.clear();
        } else if (!digits.isEmpty()) {
            text.prepend(digits.back());
            digits.chop(1);
        }
    }
    return text.isEmpty() && p.integerPart.empty() ? digits : text;
}

QString writeFraction(const NumberPattern& p, const QString& fractionDigits) {
    // "#" places write a digit only up to the last significant one; "0" places always.
    int keep = -1;
    int index = 0;
    for (const Item& item : p.fractionPart) {
        if (!item.digit)
            continue;
        if (item.placeholder == u'0' || fractionDigits[index] != u'0')
            keep = index;
        ++index;
    }
    QString text;
    index = 0;
    for (const Item& item : p.fractionPart) {
        if (!item.digit)
            text += item.text;
        else if (index++ <= keep)
            text += fractionDigits[index - 1];
    }
    return text;
}

QString writeExponent(const NumberPattern& p, int exponent) {
    // Only "0" places set the minimum width. A minus sign is always written for a negative
    // exponent, and a plus sign only for "E+": exponent 3 gives "E+03" under "E+00" and "E03"
    // under "E-00".
    int minimum = 0;
    for (const Item& item : p.exponentPart)
        minimum += (item.digit && item.placeholder == u'0') ? 1 : 0;
    QString text = p.exponentMarker;
    text += exponent < 0 ? QStringLiteral("-") : (p.exponentPlus ? QStringLiteral("+") : QString());
    text += QString::number(std::abs(exponent)).rightJustified(minimum, u'0');
    // Literals in the exponent part are all written after its digits.
    for (const Item& item : p.exponentPart)
        if (!item.digit)
            text += item.text;
    return text;
}

} // namespace

namespace {

// Where the first digit 1 to 9 stands in a string of digits, -1 when all are zeros. (Called for
// every number formatted: a regular expression here was compiled on every call.)
qsizetype firstNonZeroDigit(const QString& digits) {
    for (qsizetype i = 0; i < digits.size(); ++i)
        if (digits[i] >= u'1' && digits[i] <= u'9') return i;
    return -1;
}

} // namespace

QString formatNumberSection(const Decimal& value, const QString& section) {
    const NumberPattern p = parse(section);
    Decimal d = value;
    // Moving the point instead of multiplying keeps the digits exact: "%" moves it two places
    // right, and each scaling comma moves it three places left.
    d.pointPosition += (p.percent ? 2 : 0) - 3 * p.thousandsScale;
    const int decimals = p.digitCount(p.fractionPart);
    int exponent = 0;
    if (p.hasExponent && !d.isZero()) {
        // Shift so that the whole part fills the integer places (at least one digit).
        const int wholePlaces = std::max(1, p.digitCount(p.integerPart));
        const qsizetype firstSignificant = firstNonZeroDigit(d.digits);
        // `magnitude` is how many places the point stands past the first significant digit. For
        // 1234.5 (digits "1234…", point 4) it is 4; with one integer place under "0.00E+00" the
        // exponent is 3, and the value becomes 1.2345 and is written "1.23E+03".
        const int magnitude = d.pointPosition - static_cast<int>(firstSignificant);
        exponent = magnitude - wholePlaces;
        d.pointPosition -= exponent;
        // Rounding can carry into an extra whole digit, as when 9.996 becomes "10.00". In that
        // case the exponent grows by one and the point moves one place left, giving "1.00E+01".
        if (roundToPlaces(d, decimals).first.size() > wholePlaces) {
            ++exponent;
            --d.pointPosition;
        }
    }
    const auto [whole, fraction] = roundToPlaces(d, decimals);
    QString text = writeInteger(p, whole);
    if (p.hasPoint)
        text += u'.' + writeFraction(p, fraction);
    if (p.hasExponent)
        text += writeExponent(p, exponent);
    // The sign test uses the digits after rounding, so -0.001 under "0.00" gives an empty whole
    // part and fraction "00", and no minus sign is added.
    const bool nonZero = !whole.isEmpty() || firstNonZeroDigit(fraction) >= 0;
    return value.negative && nonZero ? u'-' + text : text;
}

} // namespace rt::format
