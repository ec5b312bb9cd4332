#pragma once
// Colours as the platform stores them: &H00BBGGRR for a plain colour, &H800000nn for system
// colour nn, which is painted with the palette role that plays its part on this desktop. The
// forms layer, the drawn button and the program use this one mapping, so a "button face" cell of
// a grid and the face of a drawn button are the same colour.
#include <QColor>
#include <QPalette>

namespace vbf {

enum SystemColorConstants : quint32 {
    vbScrollBars = 0x80000000u,
    vbDesktop = 0x80000001u,
    vbActiveTitleBar = 0x80000002u,
    vbInactiveTitleBar = 0x80000003u,
    vbMenuBar = 0x80000004u,
    vbWindowBackground = 0x80000005u,
    vbWindowFrame = 0x80000006u,
    vbMenuText = 0x80000007u,
    vbWindowText = 0x80000008u,
    vbTitleBarText = 0x80000009u,
    vbActiveBorder = 0x8000000Au,
    vbInactiveBorder = 0x8000000Bu,
    vbApplicationWorkspace = 0x8000000Cu,
    vbHighlight = 0x8000000Du,
    vbHighlightText = 0x8000000Eu,
    vbButtonFace = 0x8000000Fu,
    vbButtonShadow = 0x80000010u,
    vbGrayText = 0x80000011u,
    vbButtonText = 0x80000012u,
    vbInactiveCaptionText = 0x80000013u,
    vb3DHighlight = 0x80000014u,
    vb3DDKShadow = 0x80000015u,
    vb3DLight = 0x80000016u,
    vbInfoText = 0x80000017u,
    vbInfoBackground = 0x80000018u,
};

// Plain colour constants.
enum ColorConstants : quint32 {
    vbBlack = 0x000000u, vbRed = 0x0000FFu, vbGreen = 0x00FF00u, vbYellow = 0x00FFFFu,
    vbBlue = 0xFF0000u, vbMagenta = 0xFF00FFu, vbCyan = 0xFFFF00u, vbWhite = 0xFFFFFFu,
};

inline constexpr quint32 kSystemColorFlag = 0x80000000u;

// RGB(r, g, b) as the platform stores it: &H00BBGGRR.
constexpr quint32 RGB(int r, int g, int b) {
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}
// &H00BBGGRR of a colour.
quint32 oleColorOf(const QColor& color);

// The palette group and role that paint system colour nn; false for an index beyond the table.
bool systemColorRole(quint32 index, QPalette::ColorGroup& group, QPalette::ColorRole& role);

// The colour painted for a stored value: a system colour from the palette given (an unknown index
// paints black), a plain colour by its bytes.
QColor colorOf(quint32 oleColor, const QPalette& palette);
// The same against the application's palette.
QColor colorOf(quint32 oleColor);

} // namespace vbf
