#pragma once
// GotFocus and LostFocus for every control, raised from Qt's focus changes.
//
// Each window keeps its own current control, as the forms runtime does: moving to another window
// (a message box, a dialog) and back raises nothing, so a handler that opens a message box is not
// entered again when the box closes. Inside LostFocus, Screen::ActiveControl() is already the
// control that receives the focus, and SetFocus back to the control that lost it is allowed: the
// receiving control then gets no GotFocus.
namespace vbf {

class Control;

// Connects the tracking to the application once; every Control constructor calls it.
void ensureFocusTracking();

} // namespace vbf
