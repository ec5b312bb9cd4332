#pragma once
// The container's store of a control's saved properties: values by name, read back with a
// default for a name that is absent, written with a default so that a plain value equal to
// its default is not stored at all. It turns into bytes and back (the form a container
// keeps), fonts and pictures included.
#include "tarnix/TarnixTypes.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarnix {

class TxPropertyBag {
public:
    // The saved value of `name` (names are not case-sensitive), or `defaultValue` when absent.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Saves a value under `name`, replacing an earlier one. A plain value (number, colour,
    // Boolean, string) equal to its default, and no picture against a default of no picture,
    // are omitted, and any earlier entry of that name is dropped.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const;
    QStringList names() const;

    // Bytes a container keeps, and the bag read back from them. Bytes that are not a saved
    // bag raise rt::Error 321; a single odd value inside is kept as it is and refused only when read.
    QByteArray toBytes() const;
    static TxPropertyBag fromBytes(const QByteArray& bytes);

private:
    qsizetype indexOf(const QString& name) const;
    QList<QPair<QString, QVariant>> m_entries;
};

// Conversions of a value read from a bag into a property's type, by the platform's rules: a
// value that does not convert raises rt::Error 13 (type mismatch), one out of range 6 (overflow).
qint32 bagToLong(const QVariant& value);
float bagToSingle(const QVariant& value);
bool bagToBoolean(const QVariant& value);
QString bagToString(const QVariant& value);
TxFontRef bagToFont(const QVariant& value);
TxPictureRef bagToPicture(const QVariant& value);

} // namespace tarnix
