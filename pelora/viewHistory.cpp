/*
 * Converts the back history between the four parallel global arrays (view number and three keys)
 * and a ViewHistory value, and applies its pruning and compacting rules. CurrentHistory builds
 * entry i from index i of each array, and StoreHistory clears the arrays and pushes each entry's
 * four parts onto them together.
 */
#include "pelora/viewHistory.h"

#include "pelora/modGlobal.h"

namespace {
// A Null key matches only another Null, so rt::compare is reached only when both keys hold values.
bool sameKey(const rt::Variant& a, const rt::Variant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return rt::compare(a, b) == 0;
}
} // namespace

bool SameHistoryEntry(const ViewHistoryEntry& a, const ViewHistoryEntry& b) {
    return a.window == b.window && sameKey(a.key1, b.key1) && sameKey(a.key2, b.key2) && sameKey(a.key3, b.key3);
}

void ViewHistory::prune(const std::function<bool(int32_t)>& gone) {
    bool removed = true;
    // Each removal restarts the scan from the oldest entry. The last entry is never tested (i + 1
    // < size), so [A gone, B, C gone] becomes [B, C].
    while (removed && m_entries.size() > 1) {
        removed = false;
        for (size_t i = 0; i + 1 < m_entries.size(); ++i) {
            if (gone(m_entries[i].window)) {
                m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
                removed = true;
                break;
            }
        }
    }
}

void ViewHistory::compact() {
    // After an erase, i stays put, so the next entry is compared with the same kept one: [A, A, A,
    // B] becomes [A, B].
    for (size_t i = 1; i < m_entries.size();) {
        if (SameHistoryEntry(m_entries[i], m_entries[i - 1]))
            m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

ViewHistory CurrentHistory() {
    std::vector<ViewHistoryEntry> e;
    // The key arrays are indexed by the window array's length.
    for (size_t i = 0; i < gHistoryWindow.size(); ++i)
        e.push_back({gHistoryWindow[i], gHistoryKey1[i], gHistoryKey2[i], gHistoryKey3[i]});
    return ViewHistory(std::move(e));
}

void StoreHistory(const ViewHistory& history) {
    ClearHistory();
    for (const auto& e : history.entries()) {
        gHistoryWindow.push_back(e.window);
        gHistoryKey1.push_back(e.key1);
        gHistoryKey2.push_back(e.key2);
        gHistoryKey3.push_back(e.key3);
    }
}
