// Code page 936 (GBK): byte lengths, the name order and the code-page character codes.
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace rt {

namespace {

// One encoder per thread, reset before each use: opening a converter costs far more than a
// comparison, and the database layer's collation calls StrComp936 for every pair it sorts.
QStringEncoder& gbkEncoder() {
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    encoder.resetState();
    return encoder;
}

QStringEncoder& gb18030Encoder() {
    thread_local QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    encoder.resetState();
    return encoder;
}

// ASCII letters folded to lower case; everything else unchanged.
QString foldAscii(QStringView text) {
    QString folded = text.toString();
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

// Bytes for ordering: GBK, with characters GBK cannot hold written in GB18030 instead.
QByteArray orderingBytes(QStringView text) {
    if (auto bytes = toCp936(text))
        return *bytes;
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView one = text.mid(i, width);
        if (auto gbk = toCp936(one))
            bytes += *gbk;
        else
            bytes += gb18030Encoder().encode(one);
        i += width;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> toCp936(QStringView text) {
    QStringEncoder& encoder = gbkEncoder();
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<int> tryLenB936(QStringView text) {
    const auto bytes = toCp936(text);
    if (!bytes)
        return std::nullopt;
    return static_cast<int>(bytes->size());
}

bool isCp936Text(QStringView text) { return toCp936(text).has_value(); }

int LenB936(const QString& text) {
    const auto length = tryLenB936(text);
    if (!length)
        raise(err::InvalidProcedureCall, QStringLiteral("文字中有不能用简体中文字符集（代码页 936）表示的字符。"));
    return *length;
}

int StrComp936(QStringView a, QStringView b) {
    const QByteArray x = orderingBytes(foldAscii(a));
    const QByteArray y = orderingBytes(foldAscii(b));
    const int c = std::memcmp(x.constData(), y.constData(), static_cast<std::size_t>(std::min(x.size(), y.size())));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

int Asc(const QString& text) {
    if (text.isEmpty())
        raise(err::InvalidProcedureCall);
    const qsizetype width = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const auto bytes = toCp936(QStringView(text).left(width));
    if (!bytes)
        return static_cast<int>('?');  // the platform writes an unmappable character as "?"
    const auto byte = [&](int i) { return static_cast<unsigned char>(bytes->at(i)); };
    return bytes->size() == 1 ? byte(0) : static_cast<int16_t>(byte(0) << 8 | byte(1));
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
