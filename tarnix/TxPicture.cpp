/*
 * Converts between image pixels and HiMetric units at 96 pixels and 2540 HiMetric to the inch, and
 * gives a picture's Width and Height as its pixel size converted and rounded to whole units.
 */
#include "tarnix/TxPicture.h"
#include <cmath>

namespace tarnix {

namespace {
constexpr float kHimetricPerInch = 2540.0f;
constexpr float kPixelsPerInch = 96.0f;
} // namespace

qint32 TxPicture::Width() const { return pixelsToHimetric(m_image.width()); }
qint32 TxPicture::Height() const { return pixelsToHimetric(m_image.height()); }

float himetricToPixels(float himetric) { return himetric * kPixelsPerInch / kHimetricPerInch; }

qint32 pixelsToHimetric(int pixels) {
    // The result is rounded to the nearest whole unit: 100 pixels gives 100 × 2540 / 96 = 2645.83,
    // stored as 2646.
    return qint32(std::lround(double(pixels) * kHimetricPerInch / kPixelsPerInch));
}

} // namespace tarnix
