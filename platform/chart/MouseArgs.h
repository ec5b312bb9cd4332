#pragma once
// The arguments of the controls' MouseDown and MouseUp events: the button as a bit (1 left,
// 2 right, 4 middle), the shift keys as bits (1 Shift, 2 Ctrl, 4 Alt), and the position in twips
// from the control's top-left corner.
#include <QMouseEvent>

#include "platform/chart/Twips.h"

namespace chart {

struct MouseArgs {
    int button;
    int shift;
    double x;
    double y;
};

inline MouseArgs mouseArgs(const QMouseEvent& event, const QPointF& inControl, const QPaintDevice* device) {
    const Qt::MouseButton b = event.button();
    const Qt::KeyboardModifiers m = event.modifiers();
    return {(b == Qt::LeftButton ? 1 : 0) | (b == Qt::RightButton ? 2 : 0) | (b == Qt::MiddleButton ? 4 : 0),
            (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0),
            pixelsToTwips(inControl.x(), device), pixelsToTwips(inControl.y(), device)};
}

} // namespace chart
