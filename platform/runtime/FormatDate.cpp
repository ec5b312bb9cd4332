// Format: writing a date by a date section ("yyyy-M-d" and the like).
#include "platform/runtime/DateText.h"
#include "platform/runtime/FormatInternal.h"

#include <QLocale>
#include <vector>

namespace rt::format {

namespace {

// The tokens of a date section, longest first so that "dddd" is not read as "dd" "dd".
const QStringList& tokenNames() {
    static const QStringList names = {
        QStringLiteral("AM/PM"), QStringLiteral("A/P"), QStringLiteral("AMPM"), QStringLiteral("ttttt"),
        QStringLiteral("dddddd"), QStringLiteral("ddddd"), QStringLiteral("dddd"), QStringLiteral("ddd"),
        QStringLiteral("dd"), QStringLiteral("d"), QStringLiteral("ww"), QStringLiteral("w"),
        QStringLiteral("mmmm"), QStringLiteral("mmm"), QStringLiteral("mm"), QStringLiteral("m"),
        QStringLiteral("q"), QStringLiteral("yyyy"), QStringLiteral("yy"), QStringLiteral("y"),
        QStringLiteral("hh"), QStringLiteral("h"), QStringLiteral("nn"), QStringLiteral("n"),
        QStringLiteral("ss"), QStringLiteral("s"), QStringLiteral("c")};
    return names;
}

struct Token {
    QString name;  // lower-case token name, empty for literal text
    QString text;  // the literal, or the token as written (for the case of AM/PM)
};

std::vector<Token> tokenize(const QString& section) {
    std::vector<Token> tokens;
    // The plain callback returns the index of the last character it consumed, and scanSection's
    // loop steps past it. A matched token is therefore skipped whole: "yyyy-m-d" gives yyyy, "-",
    // m, "-", d.
    scanSection(
        section, [&](const QString& literal) { tokens.push_back({{}, literal}); },
        [&](qsizetype i) {
            for (const QString& name : tokenNames()) {
                if (section.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    tokens.push_back({name.toLower(), section.mid(i, name.size())});
                    return i + name.size() - 1;
                }
            }
            // A character that starts no token is kept as a one-character literal.
            tokens.push_back({{}, QString(section[i])});
            return i;
        });
    return tokens;
}

bool isHour(const Token& t) { return t.name == u"h" || t.name == u"hh"; }
bool isSecond(const Token& t) { return t.name == u"s" || t.name == u"ss"; }
bool isMeridiem(const Token& t) { return t.name == u"am/pm" || t.name == u"a/p" || t.name == u"ampm"; }

// "m"/"mm" right after an hour or right before a second means minutes.
bool meansMinutes(const std::vector<Token>& tokens, std::size_t at) {
    // Counting down with `i-- > 0` visits at-1 through 0 without wrapping the unsigned index.
    // Literal tokens are skipped in both directions, and only the nearest named token on each side
    // decides. So "hh:mm" and "mm:ss" read minutes, while "yyyy-mm-dd" reads the month.
    for (std::size_t i = at; i-- > 0;) {
        if (!tokens[i].name.isEmpty()) {
            if (isHour(tokens[i]))
                return true;
            break;
        }
    }
    for (std::size_t i = at + 1; i < tokens.size(); ++i)
        if (!tokens[i].name.isEmpty())
            return isSecond(tokens[i]);
    return false;
}

// Pads to at least two digits (5 gives "05") but never cuts a longer number short.
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

const QLocale& chinese() {
    // The locale is built once and supplies the day and month names for ddd, dddd, mmm and mmmm.
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}

QString meridiem(const Token& t, bool afternoon) {
    if (t.name == u"ampm")
        return afternoon ? QStringLiteral("下午") : QStringLiteral("上午");
    // The pattern's own spelling is split at its slash, so "a/p" at 14:00 writes "p" and "AM/PM"
    // writes "PM".
    const QString& w = t.text;  // "AM/PM" or "am/pm" or "A/P" or "a/p": the case as written
    const qsizetype slash = w.indexOf(u'/');
    return afternoon ? w.mid(slash + 1) : w.left(slash);
}

QString writeToken(const std::vector<Token>& tokens, std::size_t at, Date date, bool twelveHour, WeekRule rule) {
    const Token& t = tokens[at];
    const QDate d = date.toQDate();
    const QString& n = t.name;
    if (n.isEmpty())
        return t.text;
    if (isMeridiem(t))
        return meridiem(t, Hour(date) >= 12);
    // This test must come before the month branches below, which otherwise take "m" and "mm".
    if ((n == u"m" || n == u"mm") && meansMinutes(tokens, at))
        return n == u"m" ? QString::number(Minute(date)) : twoDigits(Minute(date));
    if (isHour(t)) {
        // In twelve-hour mode hours 0 and 12 both write 12 and 13 writes 1; otherwise the 0–23
        // hour is written.
        const int hour = twelveHour ? (Hour(date) % 12 == 0 ? 12 : Hour(date) % 12) : Hour(date);
        return n == u"h" ? QString::number(hour) : twoDigits(hour);
    }
    if (n == u"d") return QString::number(d.day());
    if (n == u"dd") return twoDigits(d.day());
    if (n == u"ddd") return chinese().dayName(d.dayOfWeek(), QLocale::ShortFormat);
    if (n == u"dddd") return chinese().dayName(d.dayOfWeek(), QLocale::LongFormat);
    if (n == u"ddddd") return shortDateText(date);
    if (n == u"dddddd") return longDateText(date);
    if (n == u"w") return QString::number(Weekday(date, rule.firstDayOfWeek));
    if (n == u"ww") return QString::number(WeekOfYear(date, rule.firstDayOfWeek, rule.firstWeekOfYear));
    if (n == u"m") return QString::number(d.month());
    if (n == u"mm") return twoDigits(d.month());
    if (n == u"mmm") return chinese().monthName(d.month(), QLocale::ShortFormat);
    if (n == u"mmmm") return chinese().monthName(d.month(), QLocale::LongFormat);
    // The quarter follows from the month: November gives (11 - 1) / 3 + 1 = 4.
    if (n == u"q") return QString::number((d.month() - 1) / 3 + 1);
    if (n == u"y") return QString::number(d.dayOfYear());
    if (n == u"yy") return twoDigits(d.year() % 100);
    if (n == u"yyyy") return QString::number(d.year());
    if (n == u"n") return QString::number(Minute(date));
    if (n == u"nn") return twoDigits(Minute(date));
    if (n == u"s") return QString::number(Second(date));
    if (n == u"ss") return twoDigits(Second(date));
    if (n == u"ttttt") return timeText(date);
    // Every other token name has been handled above, so only "c" reaches this line.
    return generalDateText(date);  // "c"
}

} // namespace

QString formatDateSection(Date date, const QString& section, WeekRule rule) {
    const std::vector<Token> tokens = tokenize(section);
    // The whole section is checked for a meridiem before any token is written, because the marker
    // usually follows the hour: "h:nn AM/PM" at 15:30 gives "3:30 PM".
    bool twelveHour = false;
    for (const Token& t : tokens)
        twelveHour = twelveHour || isMeridiem(t);
    QString text;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        text += writeToken(tokens, i, date, twelveHour, rule);
    return text;
}

} // namespace rt::format
