#include "platform/forms/ListView.h"

#include "platform/forms/FormsError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/KeyRouting.h"
#include "platform/runtime/Text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace vbf {

namespace {
constexpr int ListItemRole = Qt::UserRole + 1;
constexpr int kSortValueRole = Qt::UserRole + 2; // a sub-item's number to sort by

// Label editing: BeforeLabelEdit may refuse to open the editor, AfterLabelEdit may refuse or change
// the new text before it is written.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(ListView* view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != 0)
            return nullptr;
        int cancel = 0;
        emit m_view->BeforeLabelEdit(cancel);
        return cancel ? nullptr : QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QString text = editor->property("text").toString();
        // The handler may show a message (a nested event loop) or change the list: the row is
        // followed by a persistent index and written only while it is still there.
        const QPersistentModelIndex row(index);
        int cancel = 0;
        emit m_view->AfterLabelEdit(cancel, text);
        if (cancel || !row.isValid())
            return;
        model->setData(row, text, Qt::EditRole);
        m_written = true;
    }

    // True once after an edit wrote its text: the list then puts the item in its sorted place.
    bool takeWritten() { return std::exchange(m_written, false); }

    // The window losing its activation takes the focus from the editor, and the base would end
    // the edit there. A pop-up that has just closed, or the window system on a busy machine, may
    // deactivate the window a moment after the edit opened and activate it again at once: the
    // editor stays and gets the focus back with the window. It ends, as on any focus-out, when
    // the focus comes back to another widget of its window.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            awaitFocusBack(editor);
            return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    void awaitFocusBack(QWidget* editor) {
        QObject::disconnect(m_awaiting);
        m_awaiting = connect(qApp, &QApplication::focusChanged, editor, [this, editor](QWidget*, QWidget* now) {
            if (!editor->isVisible()) {
                QObject::disconnect(m_awaiting); // ended meanwhile
                return;
            }
            if (!now || now->window() != editor->window())
                return; // no window active yet, or another one (a menu, a message): still away
            QObject::disconnect(m_awaiting);
            if (now == editor || editor->isAncestorOf(now))
                return;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        });
    }

    ListView* m_view;
    mutable bool m_written = false;
    QMetaObject::Connection m_awaiting;
};

double twipsToPx(double twips, const QWidget* w) { return twips / twipsPerPixelX(w); }
} // namespace

int ListItem::Index() const { return m_item->row() + 1; }
QString ListItem::Key() const { return m_key; }
QString ListItem::Text() const { return m_item->text(); }

void ListItem::setText(const QString& t) {
    m_item->setText(t);
    m_view->applySort();
}

void ListItem::setIcon(const QString& key) {
    m_icon = key;
    m_view->refreshIcons();
}

void ListItem::setSmallIcon(const QString& key) {
    m_smallIcon = key;
    m_view->refreshIcons();
}

QString ListItem::SubItems(int i) const {
    const QStandardItem* sub = m_view->m_model->item(m_item->row(), i);
    return sub ? sub->text() : QString();
}

void ListItem::setSubItems(int i, const QString& t) {
    if (i < 1)
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的子项索引：%1").arg(i));
    m_view->ensureColumns(i + 1);
    auto* sub = new QStandardItem(t);
    sub->setEditable(false);
    if (i - 1 < int(m_view->m_columns.size()) && i < int(m_view->m_columns.size())) {
        const int a = m_view->m_columns[size_t(i)].Alignment;
        sub->setTextAlignment((a == lvwColumnRight ? Qt::AlignRight : a == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                              Qt::AlignVCenter);
    }
    m_view->m_model->setItem(m_item->row(), i, sub);
    if (m_view->m_sortKey == i)
        m_view->applySort();
}

void ListItem::setSubItemSortValue(int i, double value) {
    QStandardItem* sub = m_view->m_model->item(m_item->row(), i);
    if (!sub)
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的子项索引：%1").arg(i));
    sub->setData(value, kSortValueRole);
    if (m_view->m_sortKey == i)
        m_view->applySort();
}

bool ListItem::Selected() const { return m_view->SelectedItem() == this; }

void ListItem::setSelected(bool on) {
    if (on)
        m_view->setSelectedItem(this);
    else if (Selected())
        m_view->setSelectedItem(nullptr);
}

void ListItem::EnsureVisible() { m_view->currentView()->scrollTo(m_item->index()); }

ListView::ListView(QWidget* container) : QWidget(hostOf(container)), Control(this) {
    m_model = new QStandardItemModel(0, 1, this);
    m_icons = new QListView(this);
    m_report = new QTreeView(this);
    m_icons->setModel(m_model);
    m_report->setModel(m_model);
    QItemSelectionModel* unused = m_report->selectionModel();
    m_report->setSelectionModel(m_icons->selectionModel());
    delete unused;
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setAllColumnsShowFocus(true);
    m_report->setUniformRowHeights(true);
    m_report->header()->setSectionsMovable(false);
    m_report->header()->setSectionsClickable(true);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_icons);
    m_stack->addWidget(m_report);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_report)}) {
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setDragEnabled(false);
        auto* delegate = new LabelEditDelegate(this);
        v->setItemDelegate(delegate);
        // Connected after the view's own handler: a sorted list puts a renamed item in its place
        // once the view has let the editor go. Sorting under the open editor would end the edit
        // behind the view's back and leave it editing, refusing every later edit.
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this, delegate] {
            if (delegate->takeWritten())
                applySort();
        });
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
            if (ListItem* item = itemOf(i))
                emit ItemClick(item);
        });
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
    }
    setFocusProxy(m_icons);
    connect(m_icons->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(m_report->header(), &QHeaderView::sectionClicked, this, [this](int section) { emit ColumnClick(section + 1); });
    setLabelEdit(lvwAutomatic);
    setView(lvwIcon);
}

ListView::~ListView() = default;

QAbstractItemView* ListView::currentView() const {
    return m_view == lvwReport ? static_cast<QAbstractItemView*>(m_report) : m_icons;
}

void ListView::setView(int view) {
    m_view = std::clamp(view, int(lvwIcon), int(lvwReport));
    const bool hadFocus = currentView()->hasFocus();
    switch (m_view) {
    case lvwIcon:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setIconSize(m_large ? QSize(m_large->ImageWidth(), m_large->ImageHeight()) : QSize(32, 32));
        break;
    case lvwSmallIcon:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        break;
    case lvwList:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::TopToBottom);
        m_icons->setWrapping(true);
        break;
    default: break;
    }
    if (m_view != lvwIcon)
        m_icons->setIconSize(m_small ? QSize(m_small->ImageWidth(), m_small->ImageHeight()) : QSize(16, 16));
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_stack->setCurrentWidget(currentView());
    setFocusProxy(currentView());
    refreshIcons();
    if (hadFocus)
        currentView()->setFocus();
}

void ListView::setIcons(ImageList* large) {
    m_large = large;
    setView(m_view);
}

void ListView::setSmallIcons(ImageList* small) {
    m_small = small;
    setView(m_view);
}

void ListView::refreshIcons() {
    const bool large = m_view == lvwIcon;
    ImageList* list = large ? m_large : m_small;
    for (const auto& it : m_items) {
        const QString& key = large ? it->m_icon : it->m_smallIcon;
        it->m_item->setIcon(list && list->contains(key) ? list->icon(key) : QIcon());
    }
}

ListItem* ListView::itemOf(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const QModelIndex first = index.sibling(index.row(), 0);
    return reinterpret_cast<ListItem*>(m_model->data(first, ListItemRole).value<quintptr>());
}

ListItem* ListView::Add(const QString& key, const QString& text, const QString& icon, const QString& smallIcon) {
    if (!key.isEmpty() && std::any_of(m_items.begin(), m_items.end(), [&](const auto& i) { return i->m_key == key; }))
        raiseForms(errKeyNotUnique, QStringLiteral("键“%1”已经存在").arg(key));
    auto* cell = new QStandardItem(text);
    auto item = std::make_unique<ListItem>(this, cell);
    item->m_key = key;
    item->m_icon = icon;
    item->m_smallIcon = smallIcon;
    cell->setData(QVariant::fromValue(quintptr(item.get())), ListItemRole);
    QList<QStandardItem*> row{cell};
    for (int c = 1; c < m_model->columnCount(); ++c) {
        auto* sub = new QStandardItem;
        sub->setEditable(false);
        row << sub;
    }
    {
        ++m_codeSelecting;
        m_model->appendRow(row);
        --m_codeSelecting;
    }
    ListItem* raw = item.get();
    m_items.push_back(std::move(item));
    refreshIcons();
    applySort();
    return raw;
}

ListItem* ListView::ListItems(int index) const {
    if (index < 1 || index > m_model->rowCount())
        raiseForms(35600, QStringLiteral("索引超出范围：%1").arg(index));
    return itemOf(m_model->index(index - 1, 0));
}

ListItem* ListView::ListItems(const QString& key) const {
    for (const auto& i : m_items)
        if (i->m_key == key)
            return i.get();
    raiseForms(errElementNotFound, QStringLiteral("找不到元素“%1”").arg(key));
}

void ListView::Remove(int index) {
    ListItem* item = ListItems(index);
    ++m_codeSelecting;
    m_model->removeRow(index - 1);
    --m_codeSelecting;
    m_items.erase(std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; }));
}

void ListView::Clear() {
    ++m_codeSelecting;
    m_model->removeRows(0, m_model->rowCount());
    --m_codeSelecting;
    m_items.clear();
}

// The selected item, not merely the current one: a view that gets the focus with no item current
// makes its first item current (a focus frame, no selection), and that is no choice of anyone's.
ListItem* ListView::SelectedItem() const {
    const QItemSelectionModel* sel = m_icons->selectionModel();
    const QModelIndex current = sel->currentIndex();
    if (current.isValid() && sel->isSelected(current.sibling(current.row(), 0)))
        return itemOf(current);
    const QModelIndexList selected = sel->selectedIndexes();
    return selected.isEmpty() ? nullptr : itemOf(selected.first());
}

void ListView::setSelectedItem(ListItem* item) {
    ++m_codeSelecting;
    QItemSelectionModel* sel = m_icons->selectionModel();
    if (item)
        sel->setCurrentIndex(item->m_item->index(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        sel->clear();
    --m_codeSelecting;
}

void ListView::onCurrentChanged(const QModelIndex& current) {
    // A keyboard move is the user's choice; a mouse press reports through clicked(); code and the
    // view's own choice of a current item when it gets the focus report nothing.
    if (m_codeSelecting > 0 || !m_keyMove)
        return;
    if (ListItem* item = itemOf(current))
        emit ItemClick(item);
}

void ListView::ensureColumns(int n) {
    if (m_model->columnCount() < n)
        m_model->setColumnCount(n);
}

ColumnHeader& ListView::AddColumn(const QString& key, const QString& text, double widthTwips, int alignment) {
    const int index = int(m_columns.size()) + 1;
    m_columns.push_back(ColumnHeader{key, text, widthTwips, alignment, index});
    ensureColumns(index);
    auto* header = new QStandardItem(text);
    header->setTextAlignment(alignment == lvwColumnRight ? Qt::AlignRight : alignment == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    m_model->setHorizontalHeaderItem(index - 1, header);
    m_report->setColumnWidth(index - 1, int(twipsToPx(widthTwips, this)));
    return m_columns.back();
}

ColumnHeader& ListView::ColumnHeaders(int index) {
    if (index < 1 || index > int(m_columns.size()))
        raiseForms(35600, QStringLiteral("索引超出范围：%1").arg(index));
    ColumnHeader& h = m_columns[size_t(index - 1)];
    h.Width = m_report->columnWidth(index - 1) * twipsPerPixelX(this);
    return h;
}

void ListView::setColumnWidth(int index, double twips) {
    ColumnHeaders(index).Width = twips;
    m_report->setColumnWidth(index - 1, int(twipsToPx(twips, this)));
}

void ListView::setSorted(bool on) {
    m_sorted = on;
    applySort();
}

void ListView::setSortKey(int column) {
    m_sortKey = std::max(0, column);
    applySort();
}

void ListView::setSortOrder(int order) {
    m_sortOrder = order;
    applySort();
}

// Puts the rows in the order of the sort column's text; the selection stays on its item.
void ListView::applySort() {
    if (!m_sorted || m_model->rowCount() < 2)
        return;
    ListItem* selected = SelectedItem();
    ++m_codeSelecting;
    std::vector<QList<QStandardItem*>> rows;
    while (m_model->rowCount() > 0)
        rows.push_back(m_model->takeRow(0));
    const int key = m_sortKey;
    const bool descending = m_sortOrder == lvwDescending;
    std::stable_sort(rows.begin(), rows.end(), [key, descending](const auto& a, const auto& b) {
        const QStandardItem* ia = key < a.size() ? a[key] : nullptr;
        const QStandardItem* ib = key < b.size() ? b[key] : nullptr;
        const QVariant va = ia ? ia->data(kSortValueRole) : QVariant();
        const QVariant vb = ib ? ib->data(kSortValueRole) : QVariant();
        int cmp = 0;
        if (va.isValid() && vb.isValid())
            cmp = va.toDouble() < vb.toDouble() ? -1 : (va.toDouble() > vb.toDouble() ? 1 : 0);
        else
            cmp = rt::StrComp936(ia ? ia->text() : QString(), ib ? ib->text() : QString());
        return descending ? cmp > 0 : cmp < 0;
    });
    for (auto& r : rows)
        m_model->appendRow(r);
    --m_codeSelecting;
    setSelectedItem(selected);
}

void ListView::setLabelEdit(int mode) {
    m_labelEdit = mode;
    const auto triggers = mode == lvwAutomatic ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers;
    m_icons->setEditTriggers(triggers);
    m_report->setEditTriggers(triggers);
}

void ListView::StartLabelEdit() {
    if (ListItem* item = SelectedItem())
        currentView()->edit(item->m_item->index());
}

bool ListView::labelEditorHasFocus() const {
    // The editor is a line edit on the view's viewport, hidden as soon as the edit ends.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_report)})
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (!e->isHidden())
                return true;
    return false;
}

// A press of any button on the list's empty part, away from every item, leaves no item selected:
// what the list then offers (a pop-up for the list itself, no item's commands) follows from that.
// Code-made, so no ItemClick.
void ListView::clearSelectionOnEmptyPress(QWidget* viewport, const QPoint& pos) {
    auto* view = static_cast<QAbstractItemView*>(viewport->parentWidget());
    if (view->indexAt(pos).isValid() || labelEditorHasFocus())
        return;
    setSelectedItem(nullptr);
}

bool ListView::eventFilter(QObject* watched, QEvent* e) {
    const bool isViewport = watched == m_icons->viewport() || watched == m_report->viewport();
    if (isViewport && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF p = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
        const double x = p.x() * twipsPerPixelX(this), y = p.y() * twipsPerPixelY(this);
        if (e->type() == QEvent::MouseButtonPress) {
            clearSelectionOnEmptyPress(static_cast<QWidget*>(watched), me->position().toPoint());
            emit MouseDown(buttonsOf(me->button()), shiftOf(me->modifiers()), x, y);
        } else {
            emit MouseUp(buttonsOf(me->button()), shiftOf(me->modifiers()), x, y);
        }
    }
    if (watched == m_icons || watched == m_report) {
        // A key typed into the label editor reaches the list only when the editor passes it on
        // (Enter and Esc, which end the edit). It belongs to the edit: the list neither raises its
        // key events for it nor acts on it, so an Enter that ends a rename does not also open the
        // selected item.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && labelEditorHasFocus())
            return true;
        if (routeKeyEvent(this, watched, e))
            return true;
        if (e->type() == QEvent::KeyPress) {
            m_keyMove = true; // the view moves its current item while handling this key
            QMetaObject::invokeMethod(this, [this] { m_keyMove = false; }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::KeyRelease) {
            m_keyMove = false;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace vbf
