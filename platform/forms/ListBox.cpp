/*
 * Adapts a QListWidget to ListCore. Each primitive changes the widget with m_syncing set, so the
 * row-change signal reaches ListCore only when the user moves the selection. Key events pass
 * through routeKeyEvent before the widget handles them.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/KeyRouting.h"

#include <QMouseEvent>

namespace vbf {

ListBox::ListBox(QWidget* container) : QListWidget(hostOf(container)), Control(this) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list loses its current item; that is not a choice and is ignored.
        if (!m_syncing && row >= 0)
            userChoseIndex(row);
    });
}

std::int32_t ListBox::itemData(int i) const { return item(i)->data(Qt::UserRole).toInt(); }
void ListBox::setItemDataValue(int i, std::int32_t v) { item(i)->setData(Qt::UserRole, v); }

void ListBox::insertItemAt(int i, const QString& t) {
    m_syncing = true;
    insertItem(i, t);
    m_syncing = false;
}

void ListBox::removeItemAt(int i) {
    m_syncing = true;
    delete takeItem(i);
    m_syncing = false;
}

void ListBox::clearItems() {
    m_syncing = true;
    clear();
    m_syncing = false;
}

void ListBox::showListIndex(int index) {
    m_syncing = true;
    setCurrentRow(index);
    // A negative index also clears the selection, so no row stays highlighted.
    if (index < 0)
        clearSelection();
    m_syncing = false;
}

int ListBox::TopIndex() const {
    // The row under the viewport's first inner pixel is the top visible row; an empty list gives
    // 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
    if (index >= 0 && index < count())
        scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (!routeKeyEvent(this, this, e))
        QListWidget::keyPressEvent(e);
}

void ListBox::keyReleaseEvent(QKeyEvent* e) {
    if (!routeKeyEvent(this, this, e))
        QListWidget::keyReleaseEvent(e);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
        emit DblClick();
}

} // namespace vbf
