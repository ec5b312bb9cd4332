#pragma once
// An up-down control: two arrows that step Value between Min and Max (wrapping when Wrap is set),
// showing it in a buddy text box. Change runs on every change of Value, by the arrows or by code.
// It takes the focus like any control with a tab stop: a click on an arrow gives it the focus
// (GotFocus, and LostFocus of the control that had it), and while it has the focus the Up and
// Down keys step as the arrows do.
#include "platform/forms/Control.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace vbf {

class TextBox;

class UpDown : public QWidget, public Control {
    Q_OBJECT
public:
    explicit UpDown(QWidget* container = nullptr);

    int Min() const { return m_min; }
    void setMin(int v);
    int Max() const { return m_max; }
    void setMax(int v);
    int Value() const { return m_value; }
    void setValue(int v);
    int Increment() const { return m_increment; }
    void setIncrement(int v) { m_increment = std::max(1, v); }
    bool Wrap() const { return m_wrap; }
    void setWrap(bool on) { m_wrap = on; }
    // The text box that shows Value; a number typed there is where the next step starts from.
    void setBuddyControl(TextBox* buddy);
    TextBox* BuddyControl() const;

    // One step up or down, as a click on an arrow does.
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

signals:
    void Change();
    void UpClick();
    void DownClick();
    void GotFocus();
    void LostFocus();

public:
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void step(int direction);
    void showInBuddy();
    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<TextBox> m_buddy;
    int m_min = 0, m_max = 10, m_value = 0, m_increment = 1;
    bool m_wrap = false;
};

} // namespace vbf
