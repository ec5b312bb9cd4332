#pragma once
// Fonts by the names and point sizes the forms use ("宋体", "黑体"), and the size of a text in a
// font, measured in twips or another scale mode.
#include "platform/forms/Units.h"

#include <QFont>
#include <QString>

class QWidget;

namespace vbf {

// Maps the Chinese system font names to the CJK fonts installed here (once per process), so that a
// QFont made with the Windows name finds a font with the same look: "宋体" a serif (Song) face,
// "黑体" a sans (Hei) face.
void installFontSubstitutes();

// A font of a family and size in points, after the substitutes are installed.
QFont makeFont(const QString& family, double points, bool bold = false);

// Width and height of a text in a font, in the given scale mode (twips by default), at the
// resolution of a widget (or the screen). The height is one line's height, as the forms runtime
// measures it; a text with line breaks measures its widest line and all its lines.
double TextWidth(const QFont& font, const QString& text, int scaleMode = vbTwips, const QWidget* w = nullptr);
double TextHeight(const QFont& font, const QString& text, int scaleMode = vbTwips, const QWidget* w = nullptr);

} // namespace vbf
