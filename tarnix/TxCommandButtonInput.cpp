// TxCommandButton: pointer, keys and the access key. The standard style is a push button:
// it shows itself pressed while the left button, pressed on it, is held over it and clicks
// when that button is released over it. The custom style leaves its look to the program.
// Every event is raised synchronously, after the state it reports has been set.
#include "tarnix/TxCommandButton.h"
#include "tarnix/frmAbout.h"
#include "platform/runtime/ModalSeam.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <initializer_list>
#include <utility>

namespace tarnix {

namespace {

constexpr short kLeftButton = 1;

// Flags as the container's bit mask: each flag present adds its bit.
template <typename Flags, typename Flag>
short bitMask(Flags flags, std::initializer_list<std::pair<Flag, short>> bits) {
    short code = 0;
    for (const auto& [flag, bit] : bits)
        if (flags & flag)
            code |= bit;
    return code;
}

// Left 1, right 2, middle 4.
short buttonCode(Qt::MouseButtons buttons) {
    return bitMask(buttons, {std::pair{Qt::LeftButton, short(1)}, {Qt::RightButton, short(2)}, {Qt::MiddleButton, short(4)}});
}

// Shift 1, Ctrl 2, Alt 4.
short shiftCode(Qt::KeyboardModifiers modifiers) {
    return bitMask(modifiers, {std::pair{Qt::ShiftModifier, short(1)}, {Qt::ControlModifier, short(2)},
                               {Qt::AltModifier, short(4)}});
}

// The key code a container knows a key by (the codes of letters, digits, F-keys and the
// editing keys of a PC keyboard).
short keyCode(const QKeyEvent* e) {
    const int key = e->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return short(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return short(e->nativeVirtualKey());
    }
}

} // namespace

void TxCommandButton::setStatusDirectly(TarnixStatusConstants status) {
    if (m_status == status)
        return;
    m_status = status;
    Refresh();
}

void TxCommandButton::toContainerUnits(float& x, float& y) const {
    const float unitsPerPixel = Ambient().UnitsPerPixel;
    x *= unitsPerPixel;
    y *= unitsPerPixel;
}

void TxCommandButton::handleMouseDown(short button, short shift, float x, float y) {
    if (button == kLeftButton && m_style == txcStandard) {
        m_mouseCaptured = true;
        setStatusDirectly(txcDown);
    }
    toContainerUnits(x, y);
    emit MouseDown(button, shift, x, y);
}

void TxCommandButton::handleMouseMove(short button, short shift, float x, float y) {
    if (m_style == txcStandard && m_mouseCaptured && button != 0) {
        // The right and bottom edges lie outside.
        const bool inside = x >= 0 && x < float(width()) && y >= 0 && y < float(height());
        setStatusDirectly(inside ? txcDown : txcUp);
    }
    toContainerUnits(x, y);
    emit MouseMove(button, shift, x, y);
}

void TxCommandButton::handleMouseUp(short button, short shift, float x, float y) {
    bool click = false;
    if (button == kLeftButton && m_style == txcStandard && m_mouseCaptured) {
        // Still pressed means the pointer was last seen over the button.
        if (m_status != txcUp) {
            setStatusDirectly(txcUp);
            click = true;
        }
        m_mouseCaptured = false;
    }
    if (click)
        emit Click();
    toContainerUnits(x, y);
    emit MouseUp(button, shift, x, y);
}

void TxCommandButton::handleAccessKey(short keyAscii) {
    if (m_style == txcStandard) {
        setStatusDirectly(txcUp);
        emit Click();
    } else if (m_style == txcCustom) {
        emit AccessKeyPress(keyAscii);
    }
}

void TxCommandButton::mousePressEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    handleMouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void TxCommandButton::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    handleMouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void TxCommandButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    handleMouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void TxCommandButton::keyPressEvent(QKeyEvent* e) {
    short code = keyCode(e);
    short shift = shiftCode(e->modifiers());
    emit KeyDown(code, shift);
    short ascii = e->text().isEmpty() ? short(0) : short(e->text().at(0).unicode());
    if (ascii != 0)
        emit KeyPress(ascii);
    // A key whose code a handler set to 0 is used up; any other goes on to the container.
    e->setAccepted(code == 0 || (!e->text().isEmpty() && ascii == 0));
}

void TxCommandButton::keyReleaseEvent(QKeyEvent* e) {
    short code = keyCode(e);
    short shift = shiftCode(e->modifiers());
    emit KeyUp(code, shift);
    e->setAccepted(code == 0);
}

bool TxCommandButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        if (m_shortcutId != 0 && se->shortcutId() == m_shortcutId && !m_captionParts.key.isEmpty()) {
            handleAccessKey(short(m_captionParts.key.at(0).unicode()));
            return true;
        }
    }
    return QWidget::event(e);
}

void TxCommandButton::About() {
    frmAbout box(this);
    rt::modalSeam().execDialog(box);
}

} // namespace tarnix
