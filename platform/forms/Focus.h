#pragma once
// GotFocus and LostFocus for every control, raised from Qt's focus changes.
//
// Each window keeps its own current control, as the forms runtime does: moving to another window
// (a message box, a dialog) and back raises nothing, so a handler that opens a message box is not
// entered again when the box closes. Inside LostFocus, Screen::ActiveControl() is already the
// control that receives the focus, and SetFocus back to the control that lost it is allowed: the
// receiving control then gets no GotFocus.
class QEvent;
class QWidget;

namespace vbf {

class Control;

// Connects the tracking to the application once; every Control constructor calls it.
void ensureFocusTracking();

// The focus leaving an editor for the menu bar (Alt and an access key, or F10, open a menu from
// the keyboard and Qt moves the focus into the bar) is handled as a pop-up taking it: the
// editor's text stays selected, since the menu's cut and copy act on that selection, as they do
// where a menu leaves the focus where it was. True when the event was such a focus-out and the
// editor was given the pop-up's instead; the caller then drops the original.
bool keepSelectionForMenuBar(QWidget* editor, QEvent* e);

} // namespace vbf
