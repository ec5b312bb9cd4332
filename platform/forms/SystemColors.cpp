#include "platform/forms/SystemColors.h"

#include <QApplication>

namespace vbf {

namespace {
struct Role {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index nn of a system colour to the palette role that plays its part.
constexpr Role kRoles[] = {
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Window},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Inactive, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::ButtonText},      // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 3-D highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
};
} // namespace

quint32 oleColorOf(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

bool systemColorRole(quint32 index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
    if (index >= sizeof(kRoles) / sizeof(kRoles[0]))
        return false;
    group = kRoles[index].group;
    role = kRoles[index].role;
    return true;
}

QColor colorOf(quint32 oleColor, const QPalette& palette) {
    if (oleColor & kSystemColorFlag) {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        if (!systemColorRole(oleColor & 0xFFFFFFu, group, role))
            return QColor(Qt::black);
        return palette.color(group, role);
    }
    return QColor(int(oleColor & 0xFF), int((oleColor >> 8) & 0xFF), int((oleColor >> 16) & 0xFF));
}

QColor colorOf(quint32 oleColor) { return colorOf(oleColor, QApplication::palette()); }

} // namespace vbf
