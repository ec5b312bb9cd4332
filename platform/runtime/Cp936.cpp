// Code page 936 (GBK): byte lengths, the name order and the code-page character codes.
//
// Every character of the Basic Multilingual Plane is looked up once in a table built from Qt's
// GBK converter on first use: the lengths and the order are asked for on every name check and
// every comparison the database's collation makes, far too often to open a converter each time.
// Characters beyond the BMP (surrogate pairs) are not in code page 936 at all.
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

namespace {

// One table entry: the code-page bytes of a UTF-16 unit, up to two, with their count;
// count 0 means code page 936 cannot hold the character.
struct Cp936Code {
    uint8_t count = 0;
    uint8_t bytes[2] = {0, 0};
};

// One character at a time through Qt's converter. Qt's converter keeps its error mark once set,
// even across resetState(): a character that fails is followed by a fresh converter.
std::vector<Cp936Code> cp936TableByCharacter() {
    std::vector<Cp936Code> codes(0x10000);
    auto encoder = std::make_unique<QStringEncoder>("GBK", QStringConverter::Flag::Stateless);
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (QChar::isSurrogate(unit))
            continue;
        const QByteArray bytes = encoder->encode(QStringView(QString(QChar(static_cast<char16_t>(unit)))));
        if (encoder->hasError()) {
            encoder = std::make_unique<QStringEncoder>("GBK", QStringConverter::Flag::Stateless);
            continue;
        }
        if (bytes.isEmpty() || bytes.size() > 2)
            continue;
        Cp936Code& code = codes[unit];
        code.count = static_cast<uint8_t>(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            code.bytes[i] = static_cast<uint8_t>(bytes[i]);
    }
    return codes;
}

// Every unit in one text through one converter, the units it cannot hold written as a zero byte
// (which no other unit than U+0000 gives): the bytes then split back into the units' codes, a
// byte 0x81-0xFE leading a pair. A converter opened per failing unit (some 40,000 of them) would
// cost a tenth of a second at the first comparison of every process. Gives nothing when the bytes
// do not split evenly into one code per unit.
std::optional<std::vector<Cp936Code>> cp936TableInOnePass() {
    QString units;
    units.reserve(0x10000);
    for (char32_t unit = 0; unit < 0x10000; ++unit)
        if (!QChar::isSurrogate(unit))
            units.append(QChar(static_cast<char16_t>(unit)));
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull);
    if (!encoder.isValid())
        return std::nullopt;
    const QByteArray bytes = encoder.encode(units);
    std::vector<Cp936Code> codes(0x10000);
    qsizetype at = 0;
    for (QChar unit : std::as_const(units)) {
        if (at >= bytes.size())
            return std::nullopt;
        const auto lead = static_cast<uint8_t>(bytes[at]);
        const int count = lead >= 0x81 && lead <= 0xFE ? 2 : 1;
        if (at + count > bytes.size())
            return std::nullopt;
        if (lead != 0 || unit.unicode() == 0) {
            Cp936Code& code = codes[unit.unicode()];
            code.count = static_cast<uint8_t>(count);
            for (int i = 0; i < count; ++i)
                code.bytes[i] = static_cast<uint8_t>(bytes[at + i]);
        }
        at += count;
    }
    // Hangul is not in code page 936, the first unified ideograph is: a converter that wrote
    // failures otherwise than as zero bytes would show here.
    if (at != bytes.size() || codes[0xAC00].count != 0 || codes[0x4E00].count != 2)
        return std::nullopt;
    return codes;
}

const std::vector<Cp936Code>& cp936Table() {
    static const std::vector<Cp936Code> table = [] {
        if (auto codes = cp936TableInOnePass())
            return std::move(*codes);
        return cp936TableByCharacter();
    }();
    return table;
}

const Cp936Code& codeOf(QChar unit) { return cp936Table()[unit.unicode()]; }

char16_t foldAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

// The bytes that place one character (a UTF-16 unit or a surrogate pair) in the name order:
// its code-page-936 bytes, or its GB18030 bytes when code page 936 cannot hold it.
QByteArray orderingBytes(QStringView character) {
    if (character.size() == 1) {
        const Cp936Code& code = codeOf(character[0]);
        if (code.count > 0)
            return QByteArray(reinterpret_cast<const char*>(code.bytes), code.count);
    }
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    return encoder.encode(character);
}

qsizetype characterWidth(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

int compareBytes(const QByteArray& a, const QByteArray& b) {
    const int c = QByteArrayView(a).compare(QByteArrayView(b));  // unsigned bytes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

std::optional<QByteArray> toCp936(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar unit : text) {
        const Cp936Code& code = codeOf(unit);
        if (code.count == 0)
            return std::nullopt;
        bytes.append(reinterpret_cast<const char*>(code.bytes), code.count);
    }
    return bytes;
}

std::optional<int> tryLenB936(QStringView text) {
    int length = 0;
    for (QChar unit : text) {
        const int count = codeOf(unit).count;
        if (count == 0)
            return std::nullopt;
        length += count;
    }
    return length;
}

bool isCp936Text(QStringView text) { return tryLenB936(text).has_value(); }

int LenB936(const QString& text) {
    const auto length = tryLenB936(text);
    if (!length)
        raise(err::InvalidProcedureCall, QStringLiteral("文字中有不能用简体中文字符集（代码页 936）表示的字符。"));
    return *length;
}

int StrComp936(QStringView a, QStringView b) {
    // No code-page sequence is the beginning of another, so comparing the byte strings is
    // comparing character by character: skip the equal ones, let the first different pair decide.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t x = foldAscii(a[i].unicode());
        const char16_t y = foldAscii(b[j].unicode());
        const qsizetype wa = characterWidth(a, i);
        const qsizetype wb = characterWidth(b, j);
        if (x != y || wa != wb || a.mid(i, wa) != b.mid(j, wb)) {
            const int c = x < 0x80 && y < 0x80 ? (x < y ? -1 : (x > y ? 1 : 0))
                                               : compareBytes(orderingBytes(a.mid(i, wa)), orderingBytes(b.mid(j, wb)));
            if (c != 0)
                return c;
        }
        i += wa;
        j += wb;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

int Asc(const QString& text) {
    if (text.isEmpty())
        raise(err::InvalidProcedureCall);
    const Cp936Code& code = codeOf(text.front());
    if (code.count == 0)
        return static_cast<int>('?');  // the platform writes a character outside the code page as "?"
    return code.count == 1 ? code.bytes[0] : static_cast<int16_t>(code.bytes[0] << 8 | code.bytes[1]);
}

QString Chr(int code) {
    if (code < -32768 || code > 65535)
        raise(err::InvalidProcedureCall);
    const unsigned value = static_cast<unsigned>(code) & 0xFFFF;
    if (value < 0x80)
        return QString(QChar(static_cast<char16_t>(value)));
    QByteArray bytes;
    if (value > 0xFF)
        bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty())
        raise(err::InvalidProcedureCall);
    return text;
}

} // namespace rt
