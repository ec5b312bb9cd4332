#pragma once
// Small helpers of the forms tests: showing a window so that it really holds the focus on the
// offscreen platform.
#include <QTest>
#include <QWidget>

namespace formstest {

inline bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace formstest
