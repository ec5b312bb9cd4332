#include "platform/forms/Frame.h"

namespace vbf {

Frame::Frame(QWidget* container, const QString& caption) : QGroupBox(caption, hostOf(container)), Control(this) {}

void Frame::setBorderStyle(int style) {
    m_borderStyle = style;
    setFlat(style == 0);
    setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }") : QString());
}

} // namespace vbf
