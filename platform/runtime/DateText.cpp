/*
 * Writes a Date in fixed short, long, time and general text forms, and reads such text back.
 * Reading trims the text, splits it into a day part and a time part, matches each against a fixed
 * regular expression and joins the results into a serial. A failure in either part means the whole
 * text is not a date.
 */
#include "platform/runtime/DateText.h"

#include <QRegularExpression>

namespace rt {

namespace {

// Only one- and two-digit years are windowed: 29 gives 2029 and 30 gives 1930. A three-digit "099"
// stays 99, which dayFromParts then refuses.
int windowedYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// QDate checks the calendar, so 2002-2-30 is refused here instead of carrying into March. The year
// bounds match the valid Date range, so fromQDate never gets to raise.
std::optional<double> dayFromParts(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid() || year < 100 || year > 9999)
        return std::nullopt;
    return Date::fromQDate(date).serial;
}

// The date part of a text, as a serial day; nullopt when it is not a date.
std::optional<double> parseDayPart(const QString& text) {
    static const QRegularExpression three(QStringLiteral(
        R"(^(\d{1,4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,4})\s*日?$)"));
    static const QRegularExpression two(QStringLiteral(R"(^(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?$)"));
    QRegularExpressionMatch m = three.match(text);
    if (m.hasMatch()) {
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
        // Year first unless the first number cannot be a year and the last one plainly is one.
        const bool yearLast = a.size() <= 2 && (c.size() > 2 || c.toInt() > 31);
        // In month-first order, a is the month and b the day: "8/15/2002" gives 2002-08-15, and so
        // does "8/15/02" only when the last number exceeds 31 ("8/15/99" works).
        if (yearLast)
            return dayFromParts(windowedYear(c.toInt(), int(c.size())), a.toInt(), b.toInt());
        // With the year first, a last number of three or four digits cannot be a day.
        if (c.size() > 2)
            return std::nullopt;
        return dayFromParts(windowedYear(a.toInt(), int(a.size())), b.toInt(), c.toInt());
    }
    m = two.match(text);
    if (m.hasMatch())
        return dayFromParts(QDate::currentDate().year(), m.captured(1).toInt(), m.captured(2).toInt());
    return std::nullopt;
}

// The time part as a fraction of a day; nullopt when it is not a time.
std::optional<double> parseTimePart(const QString& text) {
    static const QRegularExpression time(QStringLiteral(
        R"(^(上午|下午)?\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM|上午|下午)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(2).toInt();
    const int minute = m.captured(3).toInt();
    const int second = m.captured(4).toInt();
    // The markers before and after the time are joined and upper-cased, so "pm" and "PM" compare
    // alike.
    const QString marker = (m.captured(1) + m.captured(5)).toUpper();
    if (!marker.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool afternoon = marker == QLatin1String("PM") || marker == QStringLiteral("下午");
        // Converts from the 12-hour clock: 12 AM becomes 0, 12 PM stays 12, and 1 PM gives 1 % 12
        // + 12 = 13.
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // For example, 13:05:30 is 47130 seconds, which is 47130 / 86400 ≈ 0.5455 of a day.
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace

QString shortDateText(Date date) {
    const QDate d = date.toQDate();
    // Month and day are not zero-padded, giving "2002-8-15".
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QString longDateText(Date date) {
    const QDate d = date.toQDate();
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

QString timeText(Date date) {
    const QTime t = date.toQTime();
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString generalDateText(Date date) {
    const bool hasTime = date.timeOfDay() != 0.0;
    // A value on day 0 (1899-12-30) that has a time prints as the time alone, so 0.5 gives
    // "12:00:00".
    if (date.datePart().serial == 0.0 && hasTime)
        return timeText(date);
    return hasTime ? shortDateText(date) + QLatin1Char(' ') + timeText(date) : shortDateText(date);
}

std::optional<Date> parseDateText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A time is what follows the last blank before a ":" (or the whole text when it holds no date).
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    QString dayText = trimmed;
    QString timeTextPart;
    if (colon >= 0) {
        // The split point is the last blank before the first colon, or the position just after a
        // later "日". This way "2002年8月15日13:05" splits after 日 without any blank.
        qsizetype split = trimmed.lastIndexOf(QLatin1Char(' '), colon);
        const qsizetype dayEnd = trimmed.lastIndexOf(QStringLiteral("日"), colon);
        if (dayEnd >= 0 && dayEnd + 1 > split)
            split = dayEnd + 1;
        // Without a split point the whole text is read as a time and the day stays empty.
        dayText = split > 0 ? trimmed.left(split).trimmed() : QString();
        timeTextPart = split > 0 ? trimmed.mid(split).trimmed() : trimmed;
        // In "2002-8-15 下午 1:05" the blank before the colon leaves 下午 on the date side, so it is
        // moved to the front of the time text.
        if (split > 0 && (dayText.endsWith(QStringLiteral("上午")) || dayText.endsWith(QStringLiteral("下午")))) {
            timeTextPart = dayText.right(2) + timeTextPart;
            dayText = dayText.chopped(2).trimmed();
        }
    }
    double serial = 0.0;
    if (!dayText.isEmpty()) {
        const auto day = parseDayPart(dayText);
        if (!day)
            return std::nullopt;
        serial = *day;
    }
    if (!timeTextPart.isEmpty()) {
        const auto time = parseTimePart(timeTextPart);
        if (!time)
            return std::nullopt;
        // For negative serials the time is subtracted: that is the platform form in which the
        // fraction still adds time, so day -1 with 06:00 gives -1.25.
        serial = serial < 0 ? serial - *time : serial + *time;
    }
    return Date(serial);
}

} // namespace rt
