#pragma once
// A command button: Click from the mouse, the keyboard, Enter/Esc as the form's Default/Cancel,
// or Value = True from code, which runs Click at once (hidden relay buttons rely on that).
#include "platform/forms/Control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace vbf {

class CommandButton : public QPushButton, public Control {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* container = nullptr, const QString& caption = {});

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    // Makes this the form's Default (Enter) or Cancel (Esc, close box) button, or stops it being so.
    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);
    // Value = True runs Click synchronously (if the button is enabled); reading gives False.
    bool Value() const { return false; }
    void setValue(bool on);
    // True when something handles Click (a check that no button is left without an action).
    bool hasClickHandler() const;

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void MouseDown(int Button, int Shift, double X, double Y);
    // Runs once the release has been handled, so after the Click a release over the button makes.
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Check boxes and option buttons draw their captions as labels do (lines one em and a tenth apart,
// wrapped when the caption is wider than the room beside the mark), centred in their height; the
// whole box takes the mouse.
// A check box: Value 0 unchecked, 1 checked, 2 grayed. Click runs on every change of Value, from
// the user or from code.
class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* container = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    int Value() const;
    void setValue(int v);
    // Where the caption is drawn: beside the mark, word-wrapped as a label wraps it and centred
    // in the height.
    QRect captionArea() const;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
};

// An option button: the buttons of one container exclude each other. Click runs when Value becomes
// True, from the user or from code.
class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* container = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Value() const { return isChecked(); }
    void setValue(bool on);
    // Where the caption is drawn: beside the mark, word-wrapped as a label wraps it and centred
    // in the height.
    QRect captionArea() const;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace vbf
