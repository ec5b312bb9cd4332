#pragma once
// The screen object: size in twips, twips per pixel, the active form and control, and the
// application-wide mouse pointer (vbHourglass while a long operation runs).
namespace vbf {

class Control;
class Form;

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
