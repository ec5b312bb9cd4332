#pragma once
// A command chosen in a pop-up menu that opens an editor or moves the focus runs once the pop-up
// has closed and its window is the active window again. The window system may give the window
// its activation back (or take it away once more) after the menu has gone; an editor opened in
// between sees that change as the focus leaving it.
#include <functional>

class QWidget;

namespace vbf {

// Runs `run` from the event queue once no pop-up is open and `widget`'s window is the active
// window; when that is not so then, as soon as it is. Nothing runs when the widget goes first.
void whenActive(QWidget* widget, std::function<void()> run);

} // namespace vbf
