/*
 * Stores pictures in a vector in insertion order. Add scales each one to the list's fixed size and
 * gives it its 1-based position. Lookup by key scans the vector, lookup by index checks the range,
 * and a miss raises a forms error.
 */
#include "platform/forms/ImageList.h"

#include "platform/forms/FormsError.h"

namespace vbf {

ImageList::ImageList(QObject* parent, int imageWidth, int imageHeight)
    : QObject(parent), m_width(imageWidth), m_height(imageHeight) {}

bool ImageList::contains(const QString& key) const {
    for (const ListImage& i : m_images)
        if (i.Key == key)
            return true;
    return false;
}

ListImage& ImageList::Add(const QString& key, const Picture& picture) {
    // Empty keys skip the uniqueness check, so any number of unkeyed images can be added.
    if (!key.isEmpty() && contains(key))
        raiseForms(errKeyNotUnique, QStringLiteral("键“%1”已经存在").arg(key));
    QPixmap pm = picture.pixmap();
    // A 32×32 picture in a 16×16 list is squashed to 16×16 without keeping its aspect; a null
    // picture is stored as it is.
    if (!pm.isNull() && pm.size() != QSize(m_width, m_height))
        pm = pm.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(ListImage{key, int(m_images.size()) + 1, vbf::Picture(pm)});
    return m_images.back();
}

const ListImage& ImageList::ListImages(const QString& key) const {
    for (const ListImage& i : m_images)
        if (i.Key == key)
            return i;
    raiseForms(errElementNotFound, QStringLiteral("找不到元素“%1”").arg(key));
}

const ListImage& ImageList::ListImages(int index) const {
    if (index < 1 || index > Count())
        raiseForms(errElementNotFound, QStringLiteral("找不到元素 %1").arg(index));
    return m_images[size_t(index - 1)];
}

QIcon ImageList::icon(const QString& key) const {
    return key.isEmpty() ? QIcon() : QIcon(ListImages(key).Picture.pixmap());
}

} // namespace vbf
