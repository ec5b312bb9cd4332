#pragma once
// Fonts of the chart and rich-text controls: the Chinese font names that reports and charts ask
// for ("宋体", "黑体"...) are drawn with the CJK fonts installed on this system, and the controls
// start with the font a Chinese desktop uses for ordinary text.
#include <QFont>
#include <QString>

namespace chart {

// The installed family that draws a font name: the usual Chinese font names ("宋体", "黑体",
// "SimSun"...) and any other name in Chinese characters map to an installed CJK family of the same
// kind; other names are returned unchanged. The controls draw with it and keep the name they were
// given, so nothing depends on process-wide font substitutions.
QString installedFamilyFor(const QString& name);

// The font with its family replaced by installedFamilyFor(its family).
QFont drawingFont(QFont font);

// The name and size of the font the controls start with: "宋体", 9 points.
QString defaultFontName();
constexpr double kDefaultFontPoints = 9;

// True when a font of that family is meant for Chinese text: a name in Chinese characters, a known
// Chinese font name, or an installed family that covers simplified Chinese.
bool isChineseFontFamily(const QString& family);

// A Latin alternative name of a Chinese font name ("宋体" -> "SimSun"), empty when there is none.
QString latinFontAlias(const QString& family);

} // namespace chart
