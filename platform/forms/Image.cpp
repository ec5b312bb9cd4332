/*
 * A label-based control that keeps its own Picture, sizes itself to the picture when not
 * stretched, and turns left-button releases and double clicks into Click and DblClick.
 */
#include "platform/forms/Image.h"

#include <QMouseEvent>

namespace vbf {

Image::Image(QWidget* container) : QLabel(hostOf(container)), Control(this) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void Image::setPicture(const vbf::Picture& p) {
    m_picture = p;
    setPixmap(p.pixmap());
    if (!hasScaledContents() && !p.isNull())
        resize(p.pixmap().deviceIndependentSize().toSize());
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void Image::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace vbf
