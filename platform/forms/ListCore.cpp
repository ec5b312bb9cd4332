/*
 * Keeps ListIndex and NewIndex in step with inserts and removals made through the widget
 * primitives. Indexes are checked with forms errors, and sorted lists place items by binary
 * search.
 */
#include "platform/forms/ListCore.h"

#include "platform/forms/FormsError.h"
#include "platform/runtime/Text.h"

namespace vbf {

int sortedInsertIndex(const ListCore& list, const QString& text) {
    int lo = 0, hi = list.ListCount();
    // An upper-bound search: equal texts go after the existing ones, so [a, b, b, c] with b gives
    // 3 and equal items keep the order they were added in.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (rt::StrComp936(list.List(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListCore::checkIndex(int index) const {
    if (index < 0 || index >= itemCount())
        raiseForms(errInvalidProcedureCall, QStringLiteral("无效的列表索引：%1").arg(index));
}

void ListCore::AddItem(const QString& item, int index) {
    // The index may equal the count, which appends; -1 chooses the position automatically.
    if (index > itemCount() || index < -1)
        raiseForms(errInvalidProcedureCall, QStringLiteral("无效的列表索引：%1").arg(index));
    if (index < 0)
        index = m_sorted ? sortedInsertIndex(*this, item) : itemCount();
    insertItemAt(index, item);
    // New items start with ItemData 0.
    setItemDataValue(index, 0);
    m_newIndex = index;
    // An insert at or before the selection moves it down one: ListIndex 2 with an insert at 1
    // becomes 3.
    if (m_listIndex >= index)
        ++m_listIndex;
    showListIndex(m_listIndex);
}

void ListCore::RemoveItem(int index) {
    checkIndex(index);
    removeItemAt(index);
    m_newIndex = -1;
    // Removing the selected item leaves nothing selected, without a Click.
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    showListIndex(m_listIndex);
}

void ListCore::Clear() {
    clearItems();
    m_listIndex = -1;
    m_newIndex = -1;
    showListIndex(-1);
}

QString ListCore::List(int index) const {
    // Reading past the end gives an empty text, as the forms runtime does.
    return index >= 0 && index < itemCount() ? itemText(index) : QString();
}

void ListCore::setList(int index, const QString& text) {
    checkIndex(index);
    setItemText(index, text);
    showListIndex(m_listIndex);
}

std::int32_t ListCore::ItemData(int index) const {
    checkIndex(index);
    return itemData(index);
}

int ListCore::IndexOfItemData(std::int32_t value) const {
    for (int i = 0; i < itemCount(); ++i)
        if (itemData(i) == value)
            return i;
    return -1;
}

void ListCore::setItemData(int index, std::int32_t value) {
    checkIndex(index);
    setItemDataValue(index, value);
}

void ListCore::setListIndex(int index) {
    if (index < -1 || index >= itemCount())
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的属性值：ListIndex %1").arg(index));
    m_listIndex = index;
    showListIndex(index);
    listIndexWritten();
}

void ListCore::userChoseIndex(int index) {
    // No range check and no showListIndex here, because the widget already shows the user's
    // choice.
    m_listIndex = index;
    listIndexWritten();
}

} // namespace vbf
