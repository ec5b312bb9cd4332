#include "platform/forms/Label.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QMouseEvent>

namespace vbf {

Label::Label(QWidget* container, const QString& caption) : QLabel(hostOf(container)), Control(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCaption(caption);
    m_dataChanged = false;
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    m_dataChanged = true;
    setText(caption);
    if (caption.contains(QLatin1Char('&')) && isVisible())
        findBuddy();
}

void Label::setAlignment(int a) {
    m_alignment = a;
    const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel::setAlignment(h | Qt::AlignTop);
}

QColor Label::ForeColor() const { return palette().color(QPalette::WindowText); }

void Label::setForeColor(const QColor& color) {
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, color);
    setPalette(p);
}

void Label::setBorderStyle(int style) {
    setFrameShape(style ? QFrame::Box : QFrame::NoFrame);
}

// The control after this label in the focus chain takes the focus on the label's access key.
void Label::findBuddy() {
    if (buddy())
        return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != window())
            continue;
        if (w->focusPolicy() & Qt::TabFocus) {
            setBuddy(w);
            return;
        }
    }
}

void Label::showEvent(QShowEvent* e) {
    QLabel::showEvent(e);
    if (m_caption.contains(QLatin1Char('&')))
        findBuddy();
}

namespace {
double twX(const QWidget* w, double px) { return px * twipsPerPixelX(w); }
double twY(const QWidget* w, double px) { return px * twipsPerPixelY(w); }
} // namespace

void Label::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), twX(this, e->position().x()), twY(this, e->position().y()));
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), twX(this, e->position().x()), twY(this, e->position().y()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace vbf
