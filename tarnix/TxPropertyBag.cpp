/*
 * Keeps the bag as an ordered list of name/value pairs found by a case-insensitive search. It
 * saves the bag as JSON: fonts as their string form, pictures as base64 PNG, and every number as a
 * double. fromBytes decodes that JSON into values, turning an unreadable object into a placeholder
 * string. The bagTo functions then convert a read value into a property's type through the
 * platform's variant and raise rt::Error when that fails.
 */
#include "tarnix/TxPropertyBag.h"
#include "tarnix/TxPicture.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarnix {

namespace {

// The bytes given are not a saved bag.
constexpr long kErrBadFileFormat = 321;

const QString kFormatKey = QStringLiteral("TxPropertyBag");
const QString kEntriesKey = QStringLiteral("properties");
const QString kFontKey = QStringLiteral("font");
const QString kPictureKey = QStringLiteral("picture");

bool isFont(const QVariant& v) { return v.metaType() == QMetaType::fromType<TxFontRef>(); }
bool isPicture(const QVariant& v) { return v.metaType() == QMetaType::fromType<TxPictureRef>(); }

// No picture means either an invalid variant (an absent entry, or what decode gives for JSON null)
// or a TxPictureRef that holds null.
bool isNoPicture(const QVariant& v) { return !v.isValid() || (isPicture(v) && !v.value<TxPictureRef>()); }

bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Float: case QMetaType::Double:
        return true;
    default:
        // Enumeration types count as numbers too, so enum values compare and convert as plain
        // numbers.
        return v.metaType().flags() & QMetaType::IsEnumeration;
    }
}

bool isPlain(const QVariant& v) {
    return isNumber(v) || v.metaType().id() == QMetaType::Bool || v.metaType().id() == QMetaType::QString;
}

// A plain value as the platform's variant, so that it converts by the platform's rules.
rt::Variant plainValue(const QVariant& v) {
    // Numbers other than float and double pass through toLongLong, so a qint32 5 becomes a 64-bit
    // 5. Fonts, pictures and any other type raise TypeMismatch.
    switch (v.metaType().id()) {
    case QMetaType::UnknownType: return rt::Variant();
    case QMetaType::Bool: return rt::Variant(v.toBool());
    case QMetaType::Float: return rt::Variant(v.toFloat());
    case QMetaType::Double: return rt::Variant(v.toDouble());
    case QMetaType::QString: return rt::Variant(v.toString());
    default:
        if (isNumber(v))
            return rt::Variant(v.toLongLong());
        rt::raise(rt::err::TypeMismatch);
    }
}

QJsonValue encode(const QVariant& v) {
    if (isFont(v)) {
        const TxFontRef font = v.value<TxFontRef>();
        // A null font encodes as JSON null, which decode turns back into an invalid QVariant.
        return font ? QJsonValue(QJsonObject{{kFontKey, font->toString()}}) : QJsonValue();
    }
    if (isPicture(v)) {
        const TxPictureRef picture = v.value<TxPictureRef>();
        if (!picture)
            return QJsonValue();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG keeps the image without loss; the bytes are stored as base64 text inside the JSON.
        picture->image().save(&buffer, "PNG");
        return QJsonObject{{kPictureKey, QString::fromLatin1(png.toBase64())}};
    }
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    // Every number becomes a JSON double, so after fromBytes an integer comes back as a double,
    // and bagToLong converts it back.
    if (isNumber(v))
        return v.toDouble();
    return v.toString();
}

QVariant decode(const QJsonValue& j) {
    if (j.isBool())
        return j.toBool();
    if (j.isDouble())
        return j.toDouble();
    if (j.isString())
        return j.toString();
    if (j.isObject()) {
        const QJsonObject o = j.toObject();
        if (o.contains(kFontKey)) {
            auto font = std::make_shared<QFont>();
            if (font->fromString(o.value(kFontKey).toString()))
                return QVariant::fromValue<TxFontRef>(font);
        } else if (o.contains(kPictureKey)) {
            QImage image;
            if (image.loadFromData(QByteArray::fromBase64(o.value(kPictureKey).toString().toLatin1()), "PNG"))
                return QVariant::fromValue(TxPicture::make(image));
        }
        // Both an unreadable font and an unreadable PNG end here. bagToFont and bagToPicture raise
        // TypeMismatch on this string.
        return QStringLiteral("?"); // a damaged object: kept, refused when read
    }
    return QVariant();
}

} // namespace

// A linear search in which the first match wins. fromBytes appends without checking names, so if a
// saved bag holds two names differing only in case, the later one is never found.
qsizetype TxPropertyBag::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TxPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const qsizetype i = indexOf(name);
    return i < 0 ? defaultValue : m_entries[i].second;
}

void TxPropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const qsizetype i = indexOf(name);
    // Values are compared with QVariant equality and only when both sides are plain. Writing
    // BorderWidth 1 against default 1 removes any stored entry. A font is never plain, so it is
    // always stored.
    const bool omit = (isPlain(value) && isPlain(defaultValue) && value == defaultValue) ||
                      (isNoPicture(value) && isNoPicture(defaultValue));
    if (omit) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    // Replacing keeps the entry's place in the list and the spelling of its name.
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({name, value});
}

bool TxPropertyBag::contains(const QString& name) const { return indexOf(name) >= 0; }

QStringList TxPropertyBag::names() const {
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

QByteArray TxPropertyBag::toBytes() const {
    QJsonArray entries;
    for (const auto& e : m_entries)
        entries.append(QJsonObject{{QStringLiteral("name"), e.first}, {QStringLiteral("value"), encode(e.second)}});
    // The format key holds 1; fromBytes checks only that the key is present, not its value.
    return QJsonDocument(QJsonObject{{kFormatKey, 1}, {kEntriesKey, entries}}).toJson(QJsonDocument::Indented);
}

TxPropertyBag TxPropertyBag::fromBytes(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Bad JSON, a document that is not an object, or a missing format key raises 321. A missing or
    // non-array entries value gives an empty bag.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().contains(kFormatKey))
        rt::raise(kErrBadFileFormat, QStringLiteral("文件格式无效"));
    TxPropertyBag bag;
    for (const QJsonValue& e : doc.object().value(kEntriesKey).toArray()) {
        const QJsonObject o = e.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // Entries without a name are skipped; any value is kept as decoded, even an odd one.
        if (!name.isEmpty())
            bag.m_entries.append({name, decode(o.value(QStringLiteral("value")))});
    }
    return bag;
}

// All four go through plainValue, so a font or picture entry raises TypeMismatch here.
qint32 bagToLong(const QVariant& value) { return plainValue(value).toLong(); }
float bagToSingle(const QVariant& value) { return plainValue(value).toSingle(); }
bool bagToBoolean(const QVariant& value) { return plainValue(value).toBool(); }
QString bagToString(const QVariant& value) { return plainValue(value).toString(); }

TxFontRef bagToFont(const QVariant& value) {
    // A null font raises as well, so a successful return is never null.
    if (!isFont(value) || !value.value<TxFontRef>())
        rt::raise(rt::err::TypeMismatch);
    return value.value<TxFontRef>();
}

TxPictureRef bagToPicture(const QVariant& value) {
    // An invalid value (absent, or saved as null) means no picture; any other value that is not a
    // picture raises.
    if (!value.isValid())
        return nullptr;
    if (!isPicture(value))
        rt::raise(rt::err::TypeMismatch);
    return value.value<TxPictureRef>();
}

} // namespace tarnix
