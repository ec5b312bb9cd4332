#pragma once
// An image list: pictures of one size addressed by key or by 1-based index.
#include "platform/forms/Picture.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <vector>

namespace vbf {

struct ListImage {
    QString Key;
    int Index = 0; // 1-based
    vbf::Picture Picture;
};

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr, int imageWidth = 16, int imageHeight = 16);

    int ImageWidth() const { return m_width; }
    int ImageHeight() const { return m_height; }
    // Adds a picture (scaled to the list's size); the key must be unique (error 35602).
    ListImage& Add(const QString& key, const Picture& picture);
    // By key or 1-based index; a missing one raises error 35601.
    const ListImage& ListImages(const QString& key) const;
    const ListImage& ListImages(int index) const;
    bool contains(const QString& key) const;
    int Count() const { return int(m_images.size()); }
    void Clear() { m_images.clear(); }
    // The picture as an icon (a null icon for an empty key).
    QIcon icon(const QString& key) const;

private:
    int m_width;
    int m_height;
    std::vector<ListImage> m_images;
};

} // namespace vbf
