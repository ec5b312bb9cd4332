#include "platform/runtime/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace rt {

HourglassCursor::HourglassCursor() {
    // Without an application object (a headless tool) there is no cursor to change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }
}

HourglassCursor::~HourglassCursor() {
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace rt
