#pragma once
// The back history of the views as a value: one entry per view shown, oldest first, the last
// entry the view shown now. Pure rules, table-tested; the globals hold the history between calls.
#include "platform/runtime/Variant.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ViewHistoryEntry {
    int32_t window = 0;
    rt::Variant key1 = rt::Variant::null();
    rt::Variant key2 = rt::Variant::null();
    rt::Variant key3 = rt::Variant::null();
};

// Two entries are equal when their views are equal and each key is Null in both or the same value.
bool SameHistoryEntry(const ViewHistoryEntry& a, const ViewHistoryEntry& b);

class ViewHistory {
public:
    ViewHistory() = default;
    explicit ViewHistory(std::vector<ViewHistoryEntry> entries) : m_entries(std::move(entries)) {}

    const std::vector<ViewHistoryEntry>& entries() const { return m_entries; }
    size_t size() const { return m_entries.size(); }
    void append(const ViewHistoryEntry& e) { m_entries.push_back(e); }
    void removeLast() {
        if (!m_entries.empty())
            m_entries.pop_back();
    }
    // Removes, one at a time from the oldest, every entry but the last whose view can no longer be
    // shown, while more than one entry remains.
    void prune(const std::function<bool(int32_t window)>& gone);
    // Collapses consecutive equal entries into the first of them.
    void compact();

private:
    std::vector<ViewHistoryEntry> m_entries;
};

// The history held in the globals, and back.
ViewHistory CurrentHistory();
void StoreHistory(const ViewHistory& history);
