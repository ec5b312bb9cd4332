#pragma once
// Twips (1/1440 inch) to device pixels and back, for the logical resolution of a paint device.
#include <QPaintDevice>

namespace chart {

constexpr double kTwipsPerInch = 1440.0;

inline double twipsToPixels(double twips, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiX() : 96.0;
    return twips * dpi / kTwipsPerInch;
}

inline double pixelsToTwips(double pixels, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiX() : 96.0;
    return pixels * kTwipsPerInch / dpi;
}

} // namespace chart
