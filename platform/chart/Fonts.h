#pragma once
// Fonts of the chart and rich-text controls: the Chinese font names that reports and charts ask
// for ("宋体", "黑体"...) are served by the CJK fonts installed on this system, and the controls
// start with the font a Chinese desktop uses for ordinary text.
#include <QFont>
#include <QString>

namespace chart {

// Registers, once per process, the installed CJK families that stand in for the usual Chinese font
// names. Safe to call any number of times; the controls call it on construction.
void installCjkFontSubstitutes();

// The font the controls start with: "宋体", 9 points.
QFont defaultChineseFont();

// True when a font of that family is meant for Chinese text: a name in Chinese characters, a known
// Chinese font name, or an installed family that covers simplified Chinese.
bool isChineseFontFamily(const QString& family);

// A Latin alternative name of a Chinese font name ("宋体" -> "SimSun"), empty when there is none.
QString latinFontAlias(const QString& family);

} // namespace chart
