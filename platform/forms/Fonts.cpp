/*
 * Builds fonts after the substitutes for the Windows CJK names are registered, and measures text
 * in them. The metrics use a pixel size taken from the same logical resolution as the unit
 * conversions. TextWidth and TextHeight split the text into lines, take the widest advance or the
 * line count times the line height, and convert that pixel value to the requested scale mode.
 */
#include "platform/forms/Fonts.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>
#include <algorithm>

namespace vbf {

void installFontSubstitutes() {
    // The function-local static runs its initialiser once per process, and thread-safely, so
    // makeFont can call this every time without adding the substitution lists again.
    static const bool done = [] {
        const QStringList song{"Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei", "Noto Sans CJK SC"};
        const QStringList hei{"Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback"};
        for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体")})
            QFont::insertSubstitutions(name, song);
        for (const QString& name : {QStringLiteral("黑体"), QStringLiteral("SimHei")})
            QFont::insertSubstitutions(name, hei);
        return true;
    }();
    (void)done;
}

QFont makeFont(const QString& family, double points, bool bold) {
    installFontSubstitutes();
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

namespace {
// CRLF is replaced before a lone CR, so "a\r\nb" gives two lines rather than three with an empty
// one between them. An empty text still yields one empty line.
QStringList linesOf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Pixels to the requested mode at the widget's resolution.
double fromPixels(double px, int scaleMode, const QWidget* w, bool horizontal) {
    const double dpi = horizontal ? logicalDpiX(w) : logicalDpiY(w);
    return convertScale(px, vbPixels, scaleMode, dpi);
}

// Metrics at the resolution the conversions use, so that a width in pixels and its twips agree.
QFontMetricsF metricsFor(const QFont& font, const QWidget* w) {
    QFont f = font;
    // A font set by pixel size reports a negative point size and is used as it is. For example, 9
    // pt at 96 dpi is 9*96/72 = 12 px; the max keeps a very small size at 1 px or more.
    if (f.pointSizeF() > 0) {
        // Pixel size for the logical resolution in use; avoids depending on the paint device.
        f.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * logicalDpiY(w) / 72.0))));
    }
    return QFontMetricsF(f);
}
} // namespace

double TextWidth(const QFont& font, const QString& text, int scaleMode, const QWidget* w) {
    const QFontMetricsF fm = metricsFor(font, w);
    double widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return fromPixels(widest, scaleMode, w, true);
}

double TextHeight(const QFont& font, const QString& text, int scaleMode, const QWidget* w) {
    const QFontMetricsF fm = metricsFor(font, w);
    // A text with two line breaks measures three line heights, and an empty text measures one.
    return fromPixels(fm.height() * linesOf(text).size(), scaleMode, w, false);
}

} // namespace vbf
