#pragma once
// The screen object: size in twips, twips per pixel, the active form and control, and the
// application-wide mouse pointer (vbHourglass while a long operation runs).
#include <QRect>

class QWidget;

namespace vbf {

class Control;
class Form;

// The outer rectangle of a window cut to an area (a screen's work area), in pixels: no wider or
// taller than the area, and moved onto it where it runs past an edge.
QRect placedInside(const QRect& outer, const QRect& area);

// The work area (the screen less its task bars and panels) of the screen that holds most of a
// window, or of the screen under a rectangle's centre; the primary screen's when no screen does.
QRect workAreaOf(const QWidget* window);
QRect workAreaAt(const QRect& outer);

class Screen {
public:
    static double Width();
    static double Height();
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    // Height of the screen in pixels (the layouts check it against 600).
    static int HeightInPixels();
    // The control with the focus. Inside a LostFocus handler it is already the control that
    // receives the focus.
    static Control* ActiveControl();
    static Form* ActiveForm();
    static int MousePointer();
    // Any pointer but vbDefault overrides the pointer of every window until set back to vbDefault.
    static void setMousePointer(int pointer);
};

} // namespace vbf
