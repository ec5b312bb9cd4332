#pragma once
// A list view: items with a text, a key, a Tag, icon keys into two image lists and SubItems, shown
// as large icons (View 0), small icons (1), a list (2) or a report with column headers (3).
//
// One model holds the items; an icon view and a report view show it and share one selection.
// A press on the list's empty part selects no item. ItemClick runs for a choice of the user only,
// never when code sets SelectedItem. With Sorted the
// items stay ordered by the column SortKey (0: the item's text, i: SubItems(i)) in the Chinese order
// of the data layer. Label editing ends in AfterLabelEdit(Cancel, NewString), which may refuse the
// new text or change it.
#include "platform/forms/Control.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QListView;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QAbstractItemView;
class QModelIndex;

namespace vbf {

class ImageList;
class ListView;

enum ListViewConstants { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListSortOrderConstants { lvwAscending = 0, lvwDescending = 1 };
enum ListLabelEditConstants { lvwAutomatic = 0, lvwManual = 1 };
enum ListColumnAlignmentConstants { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

class ListItem {
public:
    ListItem(ListView* view, QStandardItem* item) : m_view(view), m_item(item) {}
    // 1-based position in the current order.
    int Index() const;
    QString Key() const;
    QString Text() const;
    void setText(const QString& t);
    QString Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    QString Icon() const { return m_icon; }
    void setIcon(const QString& key);
    QString SmallIcon() const { return m_smallIcon; }
    void setSmallIcon(const QString& key);
    QString SubItems(int i) const;
    void setSubItems(int i, const QString& t);
    // A number the sort orders sub-item i by instead of its text (an amount shown formatted):
    // rows that both carry one compare by it, others by their texts.
    void setSubItemSortValue(int i, double value);
    bool Selected() const;
    // Selecting from code raises no ItemClick.
    void setSelected(bool on);
    void EnsureVisible();
    QStandardItem* item() const { return m_item; }

private:
    friend class ListView;
    ListView* m_view;
    QStandardItem* m_item;
    QString m_key, m_tag, m_icon, m_smallIcon;
};

struct ColumnHeader {
    QString Key;
    QString Text;
    double Width = 1440; // twips
    int Alignment = lvwColumnLeft;
    int Index = 0;       // 1-based
};

class ListView : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ListView(QWidget* container = nullptr);
    ~ListView() override;

    int View() const { return m_view; }
    void setView(int view);
    void setIcons(ImageList* large);
    void setSmallIcons(ImageList* small);
    ImageList* Icons() const { return m_large; }
    ImageList* SmallIcons() const { return m_small; }

    // Items.
    ListItem* Add(const QString& key, const QString& text, const QString& icon = {}, const QString& smallIcon = {});
    ListItem* ListItems(int index) const;      // 1-based, error 35600 range
    ListItem* ListItems(const QString& key) const;
    int ListItemsCount() const { return int(m_items.size()); }
    void Remove(int index);
    void Clear();
    ListItem* SelectedItem() const;
    void setSelectedItem(ListItem* item);

    // Columns of the report view.
    ColumnHeader& AddColumn(const QString& key, const QString& text, double widthTwips = 1440, int alignment = lvwColumnLeft);
    ColumnHeader& ColumnHeaders(int index);
    int ColumnHeadersCount() const { return int(m_columns.size()); }
    void setColumnWidth(int index, double twips);

    // Sorting.
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on);
    int SortKey() const { return m_sortKey; }
    void setSortKey(int column);
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    // Label editing.
    int LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(int mode);
    void StartLabelEdit();
    // True while the label editor is open (the keys typed go to it).
    bool labelEditorHasFocus() const;
    // Puts the items back in the sort order (after a label edit changed a text).
    void resort() { applySort(); }

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }
    QAbstractItemView* currentView() const;

signals:
    void ItemClick(vbf::ListItem* Item);
    void ColumnClick(int ColumnIndex);
    void DblClick();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void BeforeLabelEdit(int& Cancel);
    void AfterLabelEdit(int& Cancel, QString& NewString);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class ListItem;
    ListItem* itemOf(const QModelIndex& index) const;
    void refreshIcons();
    void applySort();
    void onCurrentChanged(const QModelIndex& current);
    void clearSelectionOnEmptyPress(QWidget* viewport, const QPoint& pos);
    void onItemEdited(QStandardItem* item);
    void ensureColumns(int n);

    QStandardItemModel* m_model;
    QListView* m_icons;
    QTreeView* m_report;
    QStackedLayout* m_stack;
    QPointer<ImageList> m_large, m_small;
    std::vector<std::unique_ptr<ListItem>> m_items;
    std::vector<ColumnHeader> m_columns;
    int m_view = lvwIcon;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
    int m_labelEdit = lvwAutomatic;
    int m_codeSelecting = 0;
    bool m_keyMove = false;
};

} // namespace vbf
