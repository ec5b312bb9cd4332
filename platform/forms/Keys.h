#pragma once
// Key codes, shift masks and mouse buttons of the forms runtime's key and mouse events.
#include <Qt>

class QKeyEvent;
class QMouseEvent;

namespace vbf {

enum KeyCodeConstants {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
    vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45,
    vbKeyDelete = 46, vbKeyF1 = 112, vbKeyF3 = 114,
};

// KeyCode of a key event (0 for a key with no code).
int keyCodeOf(const QKeyEvent* e);
// KeyAscii of a key event: the character typed, 13 for Enter, 27 for Esc, 8 for Backspace; 0 for none.
int keyAsciiOf(const QKeyEvent* e);
// vbShiftMask | vbCtrlMask | vbAltMask.
int shiftOf(Qt::KeyboardModifiers m);
// vbLeftButton | vbRightButton | vbMiddleButton of a set of buttons.
int buttonsOf(Qt::MouseButtons b);

} // namespace vbf
