/*
 * Implements the platform's 1-based text functions over QString. Arguments are checked first, and
 * a negative length or count, a start below 1, an empty text for AscW or String, or an
 * out-of-range code raises InvalidProcedureCall. The Binary and Text compare methods map to Qt's
 * case-sensitive and case-insensitive modes. The trim functions remove only U+0020.
 */
#include "platform/runtime/Text.h"

#include "platform/runtime/Error.h"

namespace rt {

namespace {

constexpr QChar Blank(u' ');

void requireNonNegative(int value) {
    if (value < 0)
        raise(err::InvalidProcedureCall);
}

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

Qt::CaseSensitivity sensitivity(CompareMethod method) {
    return method == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

int Len(const QString& text) { return static_cast<int>(text.size()); }

QString Left(const QString& text, int length) {
    requireNonNegative(length);
    return text.left(length);
}

QString Right(const QString& text, int length) {
    requireNonNegative(length);
    return text.right(length);
}

QString Mid(const QString& text, int start) {
    if (start < 1)
        raise(err::InvalidProcedureCall);
    // The 1-based start becomes QString's 0-based index. A start past the end gives an empty text,
    // not an error: Mid("abc", 4) is "".
    return start > text.size() ? QString() : text.mid(start - 1);
}

QString Mid(const QString& text, int start, int length) {
    requireNonNegative(length);
    // The length is checked before the start, which Mid(text, start) checks.
    return Mid(text, start).left(length);
}

int InStr(const QString& text, const QString& sought) { return InStr(1, text, sought); }

int InStr(int start, const QString& text, const QString& sought, CompareMethod method) {
    if (start < 1)
        raise(err::InvalidProcedureCall);
    // The start test comes before the empty-sought case, so InStr(5, "abc", "") gives 0, not 5.
    if (start > text.size())
        return 0;
    if (sought.isEmpty())
        return start;
    // indexOf's -1 for "not found" becomes 0, and a match at index 0 becomes position 1.
    return static_cast<int>(text.indexOf(sought, start - 1, sensitivity(method))) + 1;
}

int InStrRev(const QString& text, const QString& sought) {
    if (sought.isEmpty())
        return static_cast<int>(text.size());
    return static_cast<int>(text.lastIndexOf(sought)) + 1;
}

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == Blank)
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == Blank)
        --end;
    return text.left(end);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString LCase(const QString& text) { return text.toLower(); }
QString UCase(const QString& text) { return text.toUpper(); }

QString Space(int count) { return String(count, Blank); }

QString String(int count, QChar character) {
    requireNonNegative(count);
    return QString(count, character);
}

QString String(int count, const QString& firstCharacterOf) {
    if (firstCharacterOf.isEmpty())
        raise(err::InvalidProcedureCall);
    // Only the first UTF-16 unit is used: String(3, "ab") is "aaa".
    return String(count, firstCharacterOf.front());
}

QString Replace(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text;
    return QString(text).replace(find, replacement);
}

int StrComp(const QString& a, const QString& b, CompareMethod method) {
    // QString::compare may return any negative or positive number; sign folds it to -1, 0 or 1.
    return sign(QString::compare(a, b, sensitivity(method)));
}

int AscW(const QString& text) {
    if (text.isEmpty())
        raise(err::InvalidProcedureCall);
    // The signed cast makes U+8000 and above negative: U+FFFF gives -1.
    return static_cast<int16_t>(text.front().unicode());
}

QString ChrW(int code) {
    if (code < -32768 || code > 65535)
        raise(err::InvalidProcedureCall);
    // The mask maps the negative range onto the high units, so ChrW(-1) is U+FFFF, the reverse of
    // AscW.
    return QString(QChar(static_cast<char16_t>(code & 0xFFFF)));
}

} // namespace rt
