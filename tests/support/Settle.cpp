#include "tests/support/Settle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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
        // A window the program keeps to the screen never takes a larger size: the answer is
        // waited for a second at most.
        (void)QTest::qWaitFor(sized, 1000);
    }
    // Dry: a pass that found nothing to do after one that may have queued more. A window that
    // animates never runs dry: its queue is drained for a second at most, the window being ready.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QDeadlineTimer drained(std::min<qint64>(1000, deadline.remainingTime() < 0 ? 1000 : deadline.remainingTime()));
    int idle = 0;
    while (idle < 2 && !drained.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        idle = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idle + 1;
    }
    return true;
}

} // namespace testsupport
