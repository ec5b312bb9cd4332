#pragma once
// A pop-up menu driven as a user drives it: a right-button click over a list row or a chart opens
// it; its visible items are read and one is chosen by moving onto it and pressing Enter (or the
// menu is closed without a choice).
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace popuptest {

struct Popup {
    bool opened = false;
    QStringList shown;  // the visible captions, "-" for a separator
    QStringList checked;
    QStringList disabled;
};

// Runs `open`; once a pop-up is there, reads it and chooses the first item whose caption begins
// with `choice` (an empty choice closes the menu, with the Esc key when `escape`).
inline Popup popUpAndChoose(const std::function<void()>& open, const QString& choice = {}, bool escape = false) {
    Popup p;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        p.opened = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible())
                continue;
            p.shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->isChecked())
                p.checked << a->text();
            if (!a->isEnabled())
                p.disabled << a->text();
            if (!chosen && !choice.isEmpty() && !a->isSeparator() && a->text().startsWith(choice))
                chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (escape) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            menu->close();
        }
    });
    poll.start();
    QWidget* window = QApplication::activeWindow();
    open();
    QElapsedTimer waited;
    waited.start();
    while (!p.opened && waited.elapsed() < 5000)
        QTest::qWait(10);
    poll.stop();
    QApplication::processEvents();
    // The test platform does not give the window back its activation when a pop-up closes: it
    // is given back here, with the control that had the focus in it, as a desktop would.
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    return p;
}

// The height of the middle of data row `row` in a grid's viewport, in pixels, the row scrolled
// into view first.
inline int middleOfRow(vbf::FlexGrid* g, int row) {
    if (row < g->TopRow())
        g->setTopRow(row);
    double y = 0;
    for (int r = 0; r < g->FixedRows(); ++r)
        y += g->RowHeight(r);
    for (int r = std::max(g->TopRow(), g->FixedRows()); r < row; ++r)
        y += g->RowHeight(r);
    y += g->RowHeight(row) / 2;
    return qRound(y / vbf::twipsPerPixelY(g));
}

// The right button released over data row `row` of a list (scrolled into view first).
inline void rightClickRow(vbf::FlexGrid* g, int row) {
    const int y = middleOfRow(g, row);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, QPoint(g->viewport()->width() / 3, y));
}

// The right button released over the middle of a chart control.
inline void rightClickChart(QWidget* chart) {
    auto* view = chart->findChild<QGraphicsView*>();
    QWidget* target = view ? view->viewport() : chart;
    QTest::mouseClick(target, Qt::RightButton, {}, target->rect().center());
}

} // namespace popuptest
