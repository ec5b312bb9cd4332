#pragma once
// Turning a stored colour into the colour painted: a plain colour by its three bytes, a
// system colour by the palette role that plays its part on this desktop.
#include "platform/forms/SystemColors.h"
#include "tarnix/TarnixTypes.h"
#include <QColor>
#include <QPalette>

namespace tarnix {

// System colour indexes the control's defaults use (the forms layer's constants).
inline constexpr OleColor kSystemColorFlag = vbf::kSystemColorFlag;
inline constexpr OleColor kButtonFace = vbf::vbButtonFace;        // 15
inline constexpr OleColor kButtonShadow = vbf::vbButtonShadow;    // 16
inline constexpr OleColor kGrayText = vbf::vbGrayText;            // 17
inline constexpr OleColor kButtonText = vbf::vbButtonText;        // 18
inline constexpr OleColor k3DHighlight = vbf::vb3DHighlight;      // 20
inline constexpr OleColor k3DDarkShadow = vbf::vb3DDKShadow;      // 21

// &H00BBGGRR from a colour.
OleColor oleColorFromRgb(const QColor& color);

// The colour to paint for a stored value, with system colours taken from the palette.
// An unknown system colour index paints black.
QColor resolveOleColor(OleColor value, const QPalette& palette);

} // namespace tarnix
