/*
 * Builds the up-down control from two auto-repeating tool buttons that split its height. Value is
 * kept in the range between Min and Max, whichever of the two is larger. Arrow clicks and the
 * Up/Down keys both go through step. step starts from the buddy's number when it parses, applies
 * the increment (flipped when Min is above Max), clamps or wraps the result, and emits UpClick or
 * DownClick. It then writes the value into the buddy and emits Change if the value moved.
 */
#include "platform/forms/UpDown.h"

#include "platform/forms/TextBox.h"

#include <QKeyEvent>
#include <QToolButton>

namespace vbf {

UpDown::UpDown(QWidget* container) : QWidget(hostOf(container)), Control(this) {
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // The arrows themselves take no focus; a press on one gives it to the control.
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        // The arrows take no focus themselves, so a press moves the focus to the control; a
        // disabled control is left unfocused.
        connect(b, &QToolButton::pressed, this, [this] {
            if (isEnabled() && !hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    resize(17, 22);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // An odd height gives the extra pixel to the down arrow: a height of 23 gives 11 and 12.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDown::keyPressEvent(QKeyEvent* e) {
    // Keys held with Ctrl, Alt or Meta go to the base class unstepped, so such combinations are
    // not read as steps.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Up)
        step(+1);
    else if (e->key() == Qt::Key_Down)
        step(-1);
    else
        QWidget::keyPressEvent(e);
}

void UpDown::setMin(int v) {
    m_min = v;
    // The lower bound is taken from both ends, so setting Min above Max still leaves a valid
    // range; Value moves only when it falls below that bound.
    if (m_value < std::min(m_min, m_max))
        setValue(std::min(m_min, m_max));
}

void UpDown::setMax(int v) {
    m_max = v;
    if (m_value > std::max(m_min, m_max))
        setValue(std::max(m_min, m_max));
}

void UpDown::setValue(int v) {
    // With Min 10 and Max 0 the range is 0..10, so setValue(15) stores 10.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (v == m_value)
        return;
    m_value = v;
    // The buddy is updated before Change, so a Change handler already sees the new number there.
    showInBuddy();
    emit Change();
}

void UpDown::setBuddyControl(TextBox* buddy) {
    m_buddy = buddy;
    showInBuddy();
}

TextBox* UpDown::BuddyControl() const { return m_buddy; }

void UpDown::showInBuddy() {
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

void UpDown::step(int direction) {
    const int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    int start = m_value;
    if (m_buddy) {
        bool ok = false;
        // Text that is not a whole number (empty, "abc", "3.5") leaves the step starting from the
        // stored Value.
        const int typed = m_buddy->Text().trimmed().toInt(&ok);
        if (ok)
            start = std::clamp(typed, lo, hi);
    }
    // Min may be above Max: then "up" counts down, as the control does.
    const int sign = m_min <= m_max ? 1 : -1;
    // With Min 0, Max 10, Increment 3 and Value 9, up gives 12: it wraps to 0 with Wrap on and
    // stops at 10 without it. Wrapping jumps to the other bound and drops the remainder.
    int next = start + direction * sign * m_increment;
    if (next > hi)
        next = m_wrap ? lo : hi;
    else if (next < lo)
        next = m_wrap ? hi : lo;
    // The click signal fires even when the value is at a bound and does not move.
    direction > 0 ? emit UpClick() : emit DownClick();
    const bool changed = next != m_value;
    // The buddy is rewritten even when Value is unchanged: a typed 50 with Max 10, stepped up from
    // 10, shows 10 again.
    m_value = next;
    showInBuddy();
    if (changed)
        emit Change();
}

} // namespace vbf
