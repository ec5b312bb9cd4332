// Date bounds, the library-wide date format, the reading and writing of dates as text, the SQL
// date literal, the file title of a path and the digit test.
#include <cstdint>
#include <limits>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "zel/clsZel.h"
#include "zel/modZel.h"

namespace {

// Reads the run of digits that starts at the 0-based position pos and moves pos one character
// past the character that ended the run, so that exactly one separator, whatever it is, is
// skipped. A run without digits is a type mismatch; a value beyond 32 bits an overflow.
int32_t readNumber(clsZel& zel, const QString& text, qsizetype& pos) {
    const qsizetype start = pos;
    int64_t value = 0;
    while (pos < text.size() && zel.IsDigit(text.mid(pos, 1))) {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        if (value > std::numeric_limits<int32_t>::max())
            rt::raise(rt::err::Overflow);
        ++pos;
    }
    const bool hasDigits = pos > start;
    ++pos;
    if (!hasDigits)
        rt::raise(rt::err::TypeMismatch);
    return static_cast<int32_t>(value);
}

// The narrowing of a date part to the platform's 16-bit Integer.
int16_t toInteger(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        rt::raise(rt::err::Overflow);
    return static_cast<int16_t>(value);
}

} // namespace

rt::Date clsZel::zelMaxDate() {
    return rt::DateSerial(9999, 12, 31);
}

rt::Date clsZel::zelMinDate() {
    return rt::DateSerial(100, 1, 1);
}

void clsZel::SetZelDateFormat(const QString& strDateFormat) {
    modZel::setDateFormat(strDateFormat);
}

QString clsZel::FormatDate(const rt::Variant& varDate) {
    // The platform's Format counts weeks from Sunday with week 1 holding 1 January, as dates
    // are written throughout the system.
    return rt::Format(varDate, modZel::dateFormat());
}

rt::Date clsZel::ConvertToDate(const QString& strDate) {
    const QString format = modZel::dateFormat().toLower();
    const bool monthFirst = format == QLatin1String("mm/dd/yyyy") || format == QLatin1String("m/d/yyyy");
    const bool yearFirst = format == QLatin1String("yyyy-mm-dd") || format == QLatin1String("yyyy-m-d");
    if (!monthFirst && !yearFirst)
        return rt::Variant(strDate).toDate();

    qsizetype pos = 0;
    const int32_t first = readNumber(*this, strDate, pos);
    const int32_t second = readNumber(*this, strDate, pos);
    const int32_t third = readNumber(*this, strDate, pos);
    const int16_t year = toInteger(monthFirst ? third : first);
    const int16_t month = toInteger(monthFirst ? first : second);
    const int16_t day = toInteger(monthFirst ? second : third);
    return rt::DateSerial(year, month, day);
}

rt::Variant clsZel::DateStr(rt::Date dtmDate) {
    return rt::Variant(QStringLiteral("#%1/%2/%3#")
                           .arg(rt::Month(dtmDate))
                           .arg(rt::Day(dtmDate))
                           .arg(rt::Year(dtmDate)));
}

QString clsZel::FileTitle(const QString& strFileName) {
    // Folders are separated by "\" in the file's original form and by "/" on this system.
    const qsizetype lastSeparator = std::max(strFileName.lastIndexOf(u'\\'), strFileName.lastIndexOf(u'/'));
    QString title = strFileName.mid(lastSeparator + 1);
    if (title.size() >= 2 && title.at(1) == u':')
        title.remove(0, 2); // a drive prefix such as "C:" before a name without folder
    return title;
}

bool clsZel::IsDigit(const QString& strChar) {
    return strChar.size() == 1 && strChar.at(0) >= u'0' && strChar.at(0) <= u'9';
}
