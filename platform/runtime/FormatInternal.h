#pragma once
// Pieces of Format shared between its files.
#include "platform/runtime/DateTime.h"

#include <QString>
#include <QStringList>

namespace rt::format {

// A decimal number: digits with the decimal point after `pointPosition` of them (may be <= 0 or
// beyond the digits), no sign.
struct Decimal {
    QString digits;
    int pointPosition = 0;
    bool negative = false;
    bool isZero() const;
};

// Splits a pattern at the ";" outside quotes and after no "\".
QStringList splitSections(const QString& pattern);
// Walks a section: calls `literal` for quoted text, "\"-escaped characters, and `plain` for
// every other character (with its position), so the number and date writers see the same quoting.
template <typename Literal, typename Plain>
void scanSection(const QString& section, Literal literal, Plain plain) {
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal(QString(section[++i]));
        } else {
            i = plain(i);
        }
    }
}
// The text of a section without date or number places (quotes and escapes removed).
QString literalText(const QString& section);
// True when the pattern has digit places ("0" or "#") outside quotes.
bool isNumberPattern(const QString& section);
// True when the pattern has date or time letters outside quotes.
bool isDatePattern(const QString& section);

QString formatNumberSection(const Decimal& value, const QString& section);
// How weeks are counted for "w" and "ww".
struct WeekRule {
    int firstDayOfWeek = vbSunday;
    int firstWeekOfYear = vbFirstJan1;
};
QString formatDateSection(Date date, const QString& section, WeekRule rule = {});

} // namespace rt::format
