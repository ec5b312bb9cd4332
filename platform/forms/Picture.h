#pragma once
// A picture: a pixmap whose Width and Height read in HiMetric (0.01 mm), as picture objects do.
#include <QPixmap>
#include <QString>

namespace vbf {

class Picture {
public:
    Picture() = default;
    Picture(const QPixmap& pixmap) : m_pixmap(pixmap) {} // NOLINT: a pixmap is a picture
    const QPixmap& pixmap() const { return m_pixmap; }
    bool isNull() const { return m_pixmap.isNull(); }
    // Size in HiMetric at the primary screen's resolution.
    double Width() const;
    double Height() const;
    bool operator==(const Picture& other) const { return m_pixmap.cacheKey() == other.m_pixmap.cacheKey(); }

private:
    QPixmap m_pixmap;
};

// Loads a picture file; an empty path gives no picture. Raises 53 for a missing file and 481 for a
// file that holds no picture.
Picture LoadPicture(const QString& path = {});

} // namespace vbf
