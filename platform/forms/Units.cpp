/*
 * Converts lengths between twips, pixels and the other fixed scale modes. The resolution comes
 * from screenDpi: a positive override set by setDpiOverride first, then the widget's logical DPI,
 * then the primary screen's, and 96 when there is no screen. Scale modes convert through inches: a
 * value is turned into inches by its source unit and back by its target unit.
 */
#include "platform/forms/Units.h"

#include "platform/forms/FormsError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace vbf {

namespace {
// Only a positive value overrides; 0 or a negative value falls through to the widget or screen.
double gDpiOverride = 0;

double screenDpi(const QWidget* w, bool horizontal) {
    if (gDpiOverride > 0)
        return gDpiOverride;
    if (w)
        return horizontal ? w->logicalDpiX() : w->logicalDpiY();
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return 96.0;
    return horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
}

// Length of one unit of a scale mode, in inches.
double inchesPerUnit(int mode, double dpi) {
    switch (mode) {
    case vbTwips: return 1.0 / 1440.0;
    case vbPoints: return 1.0 / 72.0;
    case vbPixels: return 1.0 / dpi;
    case vbInches: return 1.0;
    case vbMillimeters: return 1.0 / 25.4;
    case vbCentimeters: return 1.0 / 2.54;
    case vbHimetric: return 1.0 / 2540.0;
    // vbUser, vbCharacters and any unknown number reach this default and raise.
    default: raiseForms(errInvalidProcedureCall, QStringLiteral("无效的度量单位"));
    }
}
} // namespace

double logicalDpiX(const QWidget* w) { return screenDpi(w, true); }
double logicalDpiY(const QWidget* w) { return screenDpi(w, false); }

void setDpiOverride(double dpi) { gDpiOverride = dpi; }

double twipsPerPixelX(const QWidget* w) { return 1440.0 / logicalDpiX(w); }
double twipsPerPixelY(const QWidget* w) { return 1440.0 / logicalDpiY(w); }

// At 96 dpi, 1440 twips give 96 pixels and 7 twips give 0.47, which rounds to 0; lround rounds
// halves away from zero.
int twipsToPixels(double twips, double dpi) { return int(std::lround(twips * dpi / 1440.0)); }
double pixelsToTwips(double pixels, double dpi) { return pixels * 1440.0 / dpi; }

int twipsToPixelsX(double twips, const QWidget* w) { return twipsToPixels(twips, logicalDpiX(w)); }
int twipsToPixelsY(double twips, const QWidget* w) { return twipsToPixels(twips, logicalDpiY(w)); }
double pixelsToTwipsX(double pixels, const QWidget* w) { return pixelsToTwips(pixels, logicalDpiX(w)); }
double pixelsToTwipsY(double pixels, const QWidget* w) { return pixelsToTwips(pixels, logicalDpiY(w)); }

double convertScale(double value, int fromMode, int toMode, double dpi) {
    // One inch to centimeters gives 1 × 1 / (1/2.54) = 2.54; 15 twips to pixels at 96 dpi gives
    // (15/1440) / (1/96) = 1.
    return value * inchesPerUnit(fromMode, dpi) / inchesPerUnit(toMode, dpi);
}

} // namespace vbf
