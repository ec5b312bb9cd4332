/*
 * Converts a picture's size from pixels to HiMetric and loads picture files, raising 53 for a
 * missing file and 481 for one that does not load.
 */
#include "platform/forms/Picture.h"

#include "platform/forms/FormsError.h"
#include "platform/forms/Units.h"

#include <QFileInfo>

namespace vbf {

double Picture::Width() const {
    // Dividing by the device pixel ratio gives logical pixels before the conversion.
    return convertScale(m_pixmap.width() / m_pixmap.devicePixelRatio(), vbPixels, vbHimetric, logicalDpiX());
}

double Picture::Height() const {
    return convertScale(m_pixmap.height() / m_pixmap.devicePixelRatio(), vbPixels, vbHimetric, logicalDpiY());
}

Picture LoadPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    if (!QFileInfo::exists(path))
        raiseForms(53, QStringLiteral("文件未找到：%1").arg(path));
    QPixmap pm;
    if (!pm.load(path))
        raiseForms(481, QStringLiteral("无效的图片：%1").arg(path));
    return Picture(pm);
}

} // namespace vbf
