/*
 * Implements three button controls. CommandButton turns QPushButton clicks into Click, keeps
 * Default and Cancel in its form's record, and reports mouse presses and releases in twips.
 * CheckBox and OptionButton draw their own mark, then their caption through Label's caption
 * drawing in the room beside the mark, and they accept clicks anywhere in their rectangle.
 * Check-state signals are turned into Click, so a change made by code raises Click as well.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Label.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>

namespace vbf {

CommandButton::CommandButton(QWidget* container, const QString& caption)
    : QPushButton(caption, hostOf(container)), Control(this) {
    // Without auto-default, taking the focus does not make the button the default; only setDefault
    // does.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

// Read from the form's record rather than from QPushButton's own flag, so a button outside a form
// always reports false.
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
    // The widget's own flag is set even when there is no parent form.
    QPushButton::setDefault(on);
}

bool CommandButton::Cancel() const {
    Form* f = parentForm();
    return f && f->cancelButton() == this;
}

// Cancel exists only in the form's record, so a button with no form keeps nothing.
void CommandButton::setCancel(bool on) {
    if (Form* f = parentForm()) {
        if (on)
            f->setCancelButton(this);
        else if (f->cancelButton() == this)
            f->setCancelButton(nullptr);
    }
}

// True when any receiver is connected to Click.
bool CommandButton::hasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&CommandButton::Click)); }

// Only a true value on an enabled button raises Click; false does nothing.
void CommandButton::setValue(bool on) {
    if (on && isEnabled())
        emit Click();
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    // Only an unmodified Return or Enter is taken here; with Shift or another modifier the key
    // goes to QPushButton.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        setValue(true); // Enter on a focused button presses that button, not the form's default
        return;
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::mousePressEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    // Raised before the base handler runs. The position is in pixels, converted by the widget's
    // twips-per-pixel factors.
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), p.x() * twipsPerPixelX(this),
                   p.y() * twipsPerPixelY(this));
    QPushButton::mousePressEvent(e);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    // Button, modifiers and position are read before the base handler, because the handler emits
    // clicked, and so Click, which may delete the event's owner.
    const int button = buttonsOf(e->button());
    const int shift = shiftOf(e->modifiers());
    QPointer<CommandButton> self(this);
    QPushButton::mouseReleaseEvent(e);
    // The Click may have closed and unloaded the button's form.
    if (self)
        emit MouseUp(button, shift, p.x() * twipsPerPixelX(this), p.y() * twipsPerPixelY(this));
}

namespace {
// The caption's room beside the mark of a check box or option button.
QRect markedCaptionArea(const QAbstractButton* b, bool radio) {
    const QStyle* st = b->style();
    // The caption starts past the indicator's width plus the label spacing, for both mark kinds.
    const int mark = st->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
                     st->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    return b->rect().adjusted(mark, 0, 0, 0);
}

void paintMarked(QAbstractButton* b, QStyleOptionButton& opt, bool radio) {
    QPainter p(b);
    QStyle* st = b->style();
    const int w = st->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, b);
    const int h = st->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, b);
    // The mark sits at the left edge, centred vertically in the widget.
    opt.rect = QRect(0, (b->height() - h) / 2, w, h);
    st->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &p, b);
    const QRect area = markedCaptionArea(b, radio);
    const QSize extent = Label::captionExtent(b->font(), b->text(), area.width(), true);
    // Centres the caption vertically; a caption taller than the area is clamped to start at the
    // top.
    const int top = std::max(0, (area.height() - extent.height()) / 2);
    // A disabled button draws its caption in the Disabled group's window-text colour.
    p.setPen(b->palette().color(b->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    Label::drawCaption(p, area.adjusted(0, top, 0, 0), b->font(), b->text(), Qt::AlignLeft, true);
    if (b->hasFocus() && !b->text().isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(b);
        // The focus frame surrounds the caption with one pixel of margin, clipped to the caption
        // area, and is skipped for an empty caption.
        focus.rect = QRect(area.left() - 1, top - 1, std::min(extent.width(), area.width()) + 2,
                           std::min(extent.height(), area.height()) + 2);
        st->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, b);
    }
}
} // namespace

CheckBox::CheckBox(QWidget* container, const QString& caption) : QCheckBox(caption, hostOf(container)), Control(this) {
    // stateChanged fires for changes by code as well as by the user, so setValue raises Click
    // whenever the state actually changes.
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

QRect CheckBox::captionArea() const { return markedCaptionArea(this, false); }

void CheckBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    paintMarked(this, opt, false);
}

// The whole widget counts as the button, so a click on blank space beside the caption also toggles
// it.
bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

int CheckBox::Value() const {
    // 1 for checked, 2 for partially checked, 0 otherwise.
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v) {
    // Tristate mode is switched on by a value of 2 and never switched off here. Any value other
    // than 1 or 2 (for example 5) unchecks the box.
    setTristate(v == 2 || isTristate());
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(QWidget* container, const QString& caption)
    : QRadioButton(caption, hostOf(container)), Control(this) {
    // toggled also fires when the button is unchecked, so Click is raised only for the button that
    // becomes checked.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void OptionButton::setValue(bool on) { setChecked(on); }

QRect OptionButton::captionArea() const { return markedCaptionArea(this, true); }

void OptionButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    paintMarked(this, opt, true);
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

} // namespace vbf
