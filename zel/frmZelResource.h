#pragma once
// The library's hidden resource form: two image lists of the ten account-type icons, 16 and 32
// pixels, keyed and ordered like the account types ("Savings" ... "Other"). The keys are the
// icon keys that GetAccountTypeInfo serves; the main program gives the two lists to its account
// manager as small and large icons.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QList>

#include "platform/runtime/Variant.h"

// A keyed list of images of one size, in a fixed order.
class ZelImageList {
public:
    ZelImageList(QSize imageSize, QStringList keys, QList<QPixmap> images);

    QSize imageSize() const { return m_imageSize; }
    int count() const { return static_cast<int>(m_keys.size()); }
    const QStringList& keys() const { return m_keys; }
    // The image at a position (0-based) or of a key; a null pixmap for neither.
    QPixmap image(int index) const;
    QPixmap image(const QString& key) const;
    // The colour that the images leave see-through (light grey, RGB 192, 192, 192): the images
    // are drawn on a transparent ground, so no pixel of them has it.
    QColor maskColor() const { return QColor(192, 192, 192); }

private:
    QSize m_imageSize;
    QStringList m_keys;
    QList<QPixmap> m_images;
};

class frmZelResource {
public:
    enum IconSize { Small, Large };

    // The one form of the process, loaded on first use (a QGuiApplication must exist).
    static frmZelResource& instance();

    const ZelImageList& ilsAccountTypeSmallIcon() const { return m_small; }
    const ZelImageList& ilsAccountTypeLargeIcon() const { return m_large; }

    // What GetAccountTypeInfo answers for its image-list selectors (see clsZel.h).
    static rt::Variant imageListObject(IconSize size);

    // The keys of the ten account-type icons, in account-type order.
    static const QStringList& iconKeys();

private:
    frmZelResource();

    ZelImageList m_small;
    ZelImageList m_large;
};
