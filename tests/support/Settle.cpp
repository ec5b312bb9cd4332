#include "tests/support/Settle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

bool settle(QWidget* window, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    if (window) {
        if (!QTest::qWaitForWindowExposed(window, int(deadline.remainingTime())))
            return false;
        const auto sized = [window] {
            const QWindow* handle = window->windowHandle();
            return handle && handle->geometry().size() == window->size();
        };
        if (!QTest::qWaitFor(sized, int(deadline.remainingTime())))
            return false;
    }
    // Dry: a pass that found nothing to do after one that may have queued more.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int idle = 0;
    while (idle < 2 && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        idle = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idle + 1;
    }
    return idle >= 2;
}

} // namespace testsupport
