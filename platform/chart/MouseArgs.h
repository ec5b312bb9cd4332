#pragma once
// The arguments of the controls' MouseDown and MouseUp events: the button as a bit (vbLeftButton 1,
// vbRightButton 2, vbMiddleButton 4), the shift keys as bits (vbShiftMask 1, vbCtrlMask 2,
// vbAltMask 4), and the position from the control's top-left corner in the units of its container
// (twips unless the container's ScaleMode says otherwise).
#include <QMouseEvent>

#include "platform/forms/Control.h"

namespace chart {

struct MouseArgs {
    int button;
    int shift;
    double x;
    double y;
};

inline MouseArgs mouseArgs(const QMouseEvent& event, const QPointF& inControl, const vbf::Control& control) {
    const Qt::MouseButton b = event.button();
    const Qt::KeyboardModifiers m = event.modifiers();
    const QWidget* container = control.Container();
    return {(b == Qt::LeftButton ? vbf::vbLeftButton : 0) | (b == Qt::RightButton ? vbf::vbRightButton : 0) |
                (b == Qt::MiddleButton ? vbf::vbMiddleButton : 0),
            (m & Qt::ShiftModifier ? vbf::vbShiftMask : 0) | (m & Qt::ControlModifier ? vbf::vbCtrlMask : 0) |
                (m & Qt::AltModifier ? vbf::vbAltMask : 0),
            inControl.x() * vbf::Control::unitsPerPixelX(container),
            inControl.y() * vbf::Control::unitsPerPixelY(container)};
}

} // namespace chart
