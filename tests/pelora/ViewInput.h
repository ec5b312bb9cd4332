#pragma once
// What a user presses on the views, besides menus: a right click on a list item, on an empty part
// of a list or on one cell of a grid, and an access key sent to the active window. Also a probe of
// the screen while a pop-up menu is open (a view button drawn pressed, the focus).
#include "platform/forms/FlexGrid.h"
#include "tests/support/Settle.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Units.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QStandardItem>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace viewinput {

// The middle of cell (row, col) of a grid, in its viewport's pixels (the row scrolled into view).
inline QPoint cellCentre(vbf::FlexGrid* g, int row, int col) {
    if (row >= g->FixedRows() && row < g->TopRow())
        g->setTopRow(row);
    double x = 0, y = 0;
    for (int c = 0; c < col; ++c)
        x += g->ColWidth(c);
    for (int r = 0; r < g->FixedRows(); ++r)
        y += r < row ? g->RowHeight(r) : 0;
    for (int r = std::max(g->TopRow(), g->FixedRows()); r < row; ++r)
        y += g->RowHeight(r);
    x += g->ColWidth(col) / 2;
    y += g->RowHeight(row) / 2;
    return {qRound(x / vbf::twipsPerPixelX(g)), qRound(y / vbf::twipsPerPixelY(g))};
}

inline void rightClickCell(vbf::FlexGrid* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, row, col));
}

inline void clickCell(vbf::FlexGrid* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
    testsupport::settle();
}

inline QRect itemRect(vbf::ListView* l, vbf::ListItem* item) { return l->currentView()->visualRect(item->item()->index()); }

inline void rightClickItem(vbf::ListView* l, vbf::ListItem* item) {
    QTest::mouseClick(l->currentView()->viewport(), Qt::RightButton, {}, itemRect(l, item).center());
}

inline void clickItem(vbf::ListView* l, vbf::ListItem* item) {
    QTest::mouseClick(l->currentView()->viewport(), Qt::LeftButton, {}, itemRect(l, item).center());
    testsupport::settle();
}

// A right click below the last item of a list.
inline void rightClickEmpty(vbf::ListView* l) {
    QWidget* vp = l->currentView()->viewport();
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(vp->width() - 4, vp->height() - 4));
}

// An access key (Alt and the key) pressed in the active window.
inline void accessKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, key, Qt::AltModifier);
}

// Runs `probe` once, while the next pop-up menu is open; keep the object alive across the opening.
class WhilePopupOpen {
public:
    explicit WhilePopupOpen(std::function<void()> probe) : m_probe(std::move(probe)) {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                return;
            m_timer.stop();
            m_ran = true;
            m_probe();
        });
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    std::function<void()> m_probe;
    QTimer m_timer;
    bool m_ran = false;
};

} // namespace viewinput
