#pragma once
// The list part shared by the combo box and the list box: items with 32-bit ItemData, AddItem in
// sorted place (in the Chinese order of the data layer) when Sorted, NewIndex, RemoveItem and a
// ListIndex of our own whose every write raises Click, also when the value stays the same.
//
// The widget keeps the items; ListCore keeps ListIndex and the bookkeeping, and talks to the widget
// through the few primitives below, always with the widget's own signals blocked.
#include <QString>
#include <cstdint>

namespace vbf {

class ListCore {
public:
    virtual ~ListCore() = default;

    // Adds an item at index, or in sorted place (Sorted) or at the end when index is -1.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    // Empties the list; ListIndex becomes -1 without a Click.
    void Clear();
    int ListCount() const { return itemCount(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    std::int32_t ItemData(int index) const;
    void setItemData(int index, std::int32_t value);
    // Index of the first item whose ItemData is `value`; -1 when none has it.
    int IndexOfItemData(std::int32_t value) const;
    // Index of the item added last; -1 before any and after a removal.
    int NewIndex() const { return m_newIndex; }
    int ListIndex() const { return m_listIndex; }
    // Selects an item (-1: none) and raises Click, whether the index changes or not.
    void setListIndex(int index);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

protected:
    virtual int itemCount() const = 0;
    virtual QString itemText(int i) const = 0;
    virtual void setItemText(int i, const QString& t) = 0;
    virtual std::int32_t itemData(int i) const = 0;
    virtual void setItemDataValue(int i, std::int32_t v) = 0;
    virtual void insertItemAt(int i, const QString& t) = 0;
    virtual void removeItemAt(int i) = 0;
    virtual void clearItems() = 0;
    // Shows the current index in the widget (its signals blocked); called after every change.
    virtual void showListIndex(int index) = 0;
    // After a write of ListIndex by code or a choice of the user.
    virtual void listIndexWritten() = 0;

    // A choice made in the widget by the user.
    void userChoseIndex(int index);

private:
    void checkIndex(int index) const;
    int m_listIndex = -1;
    int m_newIndex = -1;
    bool m_sorted = false;
};

// Where a text goes in a sorted list: after every item that sorts before it or equal to it.
int sortedInsertIndex(const ListCore& list, const QString& text);

} // namespace vbf
