#include "platform/forms/Frame.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Label.h"
#include "platform/forms/Units.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vbf {

Frame::Frame(QWidget* container, const QString& caption) : QGroupBox(caption, hostOf(container)), Control(this) {}

void Frame::setBorderStyle(int style) {
    m_borderStyle = style;
    setFlat(style == 0);
    setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }") : QString());
}

int Frame::lineTop() const { return QFontInfo(font()).pixelSize() / 2; }

namespace {
// The caption's start on the top line, and the room the border keeps at its right end.
int captionLeft(int em) { return em / 2 + 2; }
int captionRightMargin(int em) { return em / 2; }
} // namespace

int Frame::captionRoom() const {
    const int em = QFontInfo(font()).pixelSize();
    return std::max(0, width() - captionLeft(em) - captionRightMargin(em));
}

void Frame::paintEvent(QPaintEvent*) {
    if (m_borderStyle == 0)
        return;
    QPainter p(this);
    const QString caption = title();
    const int em = QFontInfo(font()).pixelSize();
    const int room = captionRoom();
    const int captionWidth = caption.isEmpty() ? 0 : std::min(Label::captionExtent(font(), caption, room, false).width(), room);
    // The caption's place on the top line, left open by the border.
    const int gapLeft = em / 2, gapRight = caption.isEmpty() ? gapLeft : gapLeft + captionWidth + 4;
    // An etched border: a shadow line with a light line inside and below it.
    const QRect box = rect().adjusted(0, lineTop(), -2, -2);
    const auto border = [&](const QRect& b, const QColor& colour) {
        p.setPen(colour);
        p.drawLine(b.topLeft(), QPoint(gapLeft, b.top()));
        p.drawLine(QPoint(gapRight, b.top()), b.topRight());
        p.drawLine(b.topRight(), b.bottomRight());
        p.drawLine(b.bottomRight(), b.bottomLeft());
        p.drawLine(b.bottomLeft(), b.topLeft());
    };
    border(box, palette().color(QPalette::Mid));
    border(box.translated(1, 1), palette().color(QPalette::Light));
    if (caption.isEmpty())
        return;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    Label::drawCaption(p, QRect(captionLeft(em), 0, captionWidth, em + 2), font(), caption, Qt::AlignLeft, false);
}

// Only a press over the frame itself is the frame's: one that a control inside it left unhandled
// (a button's right click, a label's) is not passed on as the frame's.
namespace {
bool overItself(const QWidget* frame, const QMouseEvent* e) { return frame->childAt(e->position().toPoint()) == nullptr; }
} // namespace

void Frame::mousePressEvent(QMouseEvent* e) {
    QGroupBox::mousePressEvent(e);
    if (overItself(this, e))
        emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), e->position().x() * twipsPerPixelX(this),
                   e->position().y() * twipsPerPixelY(this));
}

void Frame::mouseReleaseEvent(QMouseEvent* e) {
    QGroupBox::mouseReleaseEvent(e);
    if (overItself(this, e))
        emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), e->position().x() * twipsPerPixelX(this),
                 e->position().y() * twipsPerPixelY(this));
}

} // namespace vbf
