#pragma once
// A picture object: an image with its size in HiMetric units (hundredths of a millimetre),
// the measure in which the control reads a picture's size.
#include "tarnix/TarnixTypes.h"
#include <QImage>

namespace tarnix {

class TxPicture {
public:
    explicit TxPicture(QImage image) : m_image(std::move(image)) {}

    static TxPictureRef make(const QImage& image) { return std::make_shared<const TxPicture>(image); }

    const QImage& image() const { return m_image; }
    // Width and Height in HiMetric units, whole numbers.
    qint32 Width() const;
    qint32 Height() const;

private:
    QImage m_image;
};

// HiMetric to pixels of the drawing surface and back (96 pixels to the inch).
float himetricToPixels(float himetric);
qint32 pixelsToHimetric(int pixels);

} // namespace tarnix
