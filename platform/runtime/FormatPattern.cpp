// Reading Format patterns: sections, quoting, and the kind of a pattern.
#include "platform/runtime/FormatInternal.h"

namespace rt::format {

bool Decimal::isZero() const {
    // An empty digit string also counts as zero.
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

QStringList splitSections(const QString& pattern) {
    // Quotes and backslash pairs are copied into the sections as they are, so scanSection reads
    // them again later. There is always at least one section, and empty ones are kept: "0;;0"
    // splits into "0", "" and "0". Inside quotes a backslash is an ordinary character.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

namespace {

bool hasPlain(const QString& section, const QString& letters) {
    // Only characters outside quotes and escapes are tested, in any case.
    bool found = false;
    scanSection(
        section, [](const QString&) {},
        [&](qsizetype i) {
            found = found || letters.contains(section[i], Qt::CaseInsensitive);
            return i;
        });
    return found;
}

} // namespace

bool isNumberPattern(const QString& section) { return hasPlain(section, QStringLiteral("0#")); }

bool isDatePattern(const QString& section) { return hasPlain(section, QStringLiteral("dmyhnswqct")); }

QString literalText(const QString& section) {
    QString text;
    scanSection(
        section, [&](const QString& literal) { text += literal; },
        [&](qsizetype i) {
            text += section[i];
            return i;
        });
    return text;
}

} // namespace rt::format
