#pragma once
// Small helpers of the forms tests: showing a window so that it really holds the focus on the
// offscreen platform, and reading the number of a raised error.
#include "platform/runtime/Error.h"

#include <QTest>
#include <QWidget>
#include <functional>

namespace formstest {

inline bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// The number of the rt::Error that f raises, 0 when it raises none.
inline long errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace formstest
