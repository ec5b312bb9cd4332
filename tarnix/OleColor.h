#pragma once
// Turning a stored colour into the colour painted: a plain colour by its three bytes, a
// system colour by the palette role that plays its part on this desktop.
#include "tarnix/TarnixTypes.h"
#include <QColor>
#include <QPalette>

namespace tarnix {

// System colour indexes the control's defaults use.
inline constexpr OleColor kSystemColorFlag = 0x80000000u;
inline constexpr OleColor kButtonFace = 0x8000000Fu;      // 15
inline constexpr OleColor kButtonShadow = 0x80000010u;    // 16
inline constexpr OleColor kGrayText = 0x80000011u;        // 17
inline constexpr OleColor kButtonText = 0x80000012u;      // 18
inline constexpr OleColor k3DHighlight = 0x80000014u;     // 20
inline constexpr OleColor k3DDarkShadow = 0x80000015u;    // 21

// &H00BBGGRR from a colour.
OleColor oleColorFromRgb(const QColor& color);

// The colour to paint for a stored value, with system colours taken from the palette.
// An unknown system colour index paints black.
QColor resolveOleColor(OleColor value, const QPalette& palette);

} // namespace tarnix
