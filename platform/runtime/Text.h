#pragma once
// Text functions with the platform's rules. Positions are 1-based and count UTF-16 code units,
// as the platform's strings do. A negative length or a start below 1 raises error 5.
#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace rt {

int Len(const QString& text);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);
// From `start` to the end, or at most `length` units.
QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int length);
// The 1-based position of `sought` in `text` from `start` on, 0 when absent or when `start`
// lies beyond the text; an empty `sought` gives `start`.
int InStr(const QString& text, const QString& sought);
int InStr(int start, const QString& text, const QString& sought, CompareMethod method = CompareMethod::Binary);
int InStrRev(const QString& text, const QString& sought);
// Only the blank U+0020 is removed; tabs, line breaks and the ideographic space stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString LCase(const QString& text);
QString UCase(const QString& text);
QString Space(int count);
QString String(int count, QChar character);
QString String(int count, const QString& firstCharacterOf);  // error 5 for an empty text
QString Replace(const QString& text, const QString& find, const QString& replacement);
// -1, 0 or 1; Text compares case-insensitively.
int StrComp(const QString& a, const QString& b, CompareMethod method = CompareMethod::Binary);

// Character codes. AscW is the first UTF-16 unit as a signed 16-bit value (U+8000 and above are
// negative, as the platform gives them); ChrW the reverse (-32768..65535, else error 5).
// Asc is the code of the first character in code page 936 (a two-byte character as a signed
// 16-bit value: Asc("中") = -10544); Chr the reverse (0..255 and two-byte codes). An empty text
// raises error 5.
int AscW(const QString& text);
QString ChrW(int code);
int Asc(const QString& text);
QString Chr(int code);

// ---- The Chinese code page 936 (GBK) ----
// Every name-length rule of the system counts bytes in code page 936: an ASCII character one
// byte, a Chinese character two. A character that code page 936 cannot hold (for example an
// emoji or a rare CJK Extension B ideograph) is refused, never silently replaced:
//   - LenB936 raises rt::Error 5 (InvalidProcedureCall) with a description naming the problem;
//   - tryLenB936 gives nullopt instead, for callers that want to show their own message;
//   - isCp936Text tells whether a text can be held at all.
int LenB936(const QString& text);
std::optional<int> tryLenB936(QStringView text);
bool isCp936Text(QStringView text);
// The bytes of a text in code page 936; nullopt when a character cannot be held.
std::optional<QByteArray> toCp936(QStringView text);

// The order of texts used for names everywhere, also by the database layer's collation:
// ASCII letters folded to lower case, then the code-page-936 byte sequences compared as
// unsigned bytes (so Chinese names sort in GBK order, which is pinyin order for the common
// characters). A character code page 936 cannot hold is compared by its GB18030 bytes, so the
// order stays total. Returns -1, 0 or 1.
int StrComp936(QStringView a, QStringView b);

} // namespace rt
