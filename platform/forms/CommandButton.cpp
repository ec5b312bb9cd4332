#include "platform/forms/CommandButton.h"

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>

namespace vbf {

CommandButton::CommandButton(QWidget* container, const QString& caption)
    : QPushButton(caption, hostOf(container)), Control(this) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

bool CommandButton::Default() const {
    Form* f = parentForm();
    return f && f->defaultButton() == this;
}

void CommandButton::setDefault(bool on) {
    if (Form* f = parentForm()) {
        if (on)
            f->setDefaultButton(this);
        else if (f->defaultButton() == this)
            f->setDefaultButton(nullptr);
    }
    QPushButton::setDefault(on);
}

bool CommandButton::Cancel() const {
    Form* f = parentForm();
    return f && f->cancelButton() == this;
}

void CommandButton::setCancel(bool on) {
    if (Form* f = parentForm()) {
        if (on)
            f->setCancelButton(this);
        else if (f->cancelButton() == this)
            f->setCancelButton(nullptr);
    }
}

bool CommandButton::hasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&CommandButton::Click)); }

void CommandButton::setValue(bool on) {
    if (on && isEnabled())
        emit Click();
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        setValue(true); // Enter on a focused button presses that button, not the form's default
        return;
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::mousePressEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), p.x() * twipsPerPixelX(this),
                   p.y() * twipsPerPixelY(this));
    QPushButton::mousePressEvent(e);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    const int button = buttonsOf(e->button());
    const int shift = shiftOf(e->modifiers());
    QPointer<CommandButton> self(this);
    QPushButton::mouseReleaseEvent(e);
    // The Click may have closed and unloaded the button's form.
    if (self)
        emit MouseUp(button, shift, p.x() * twipsPerPixelX(this), p.y() * twipsPerPixelY(this));
}

CheckBox::CheckBox(QWidget* container, const QString& caption) : QCheckBox(caption, hostOf(container)), Control(this) {
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v) {
    setTristate(v == 2 || isTristate());
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(QWidget* container, const QString& caption)
    : QRadioButton(caption, hostOf(container)), Control(this) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void OptionButton::setValue(bool on) { setChecked(on); }

} // namespace vbf
