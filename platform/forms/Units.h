#pragma once
// Lengths in twips (1,440 per logical inch) and the other scale modes of a form or picture box.
//
// A twip is a fixed fraction of a logical inch, so the number of twips in one pixel depends on the
// logical resolution of the screen the widget is on: 15 at 96 dpi, 7.5 at 192 dpi. Under Qt's own
// high-DPI scaling the logical resolution stays 96 and widgets work in device-independent pixels,
// which keeps 15 twips per widget pixel; both cases follow from the one formula below.
#include <QtGlobal>

class QWidget;

namespace vbf {

enum ScaleModeConstants {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
    vbHimetric = 8,
};

// The logical resolution used for a widget (or the primary screen when none is given).
double logicalDpiX(const QWidget* w = nullptr);
double logicalDpiY(const QWidget* w = nullptr);

// Forces one logical resolution for every conversion (tests of HiDPI behaviour); 0 restores the
// resolution of the screen.
void setDpiOverride(double dpi);

double twipsPerPixelX(const QWidget* w = nullptr);
double twipsPerPixelY(const QWidget* w = nullptr);

// Conversions at an explicit resolution. Twips to pixels rounds to the nearest whole pixel.
int twipsToPixels(double twips, double dpi);
double pixelsToTwips(double pixels, double dpi);

int twipsToPixelsX(double twips, const QWidget* w = nullptr);
int twipsToPixelsY(double twips, const QWidget* w = nullptr);
double pixelsToTwipsX(double pixels, const QWidget* w = nullptr);
double pixelsToTwipsY(double pixels, const QWidget* w = nullptr);

// ScaleX/ScaleY: converts a length between two scale modes at a resolution. Raises error 5 for a
// mode that is no fixed unit (user, characters).
double convertScale(double value, int fromMode, int toMode, double dpi);

} // namespace vbf
