#pragma once
// The creation dialogs the New command of the payees-and-categories view opens, each shown
// modally and read: the number of the record made, or nothing when the user gave up.
#include <cstdint>
#include <optional>

namespace modPayeesAndCategories {

struct NewChild {
    int32_t number = 0; // the new subcategory or sub-item
    int32_t parent = 0; // the category or item the user put it under
};

std::optional<int32_t> NewPayee();
std::optional<int32_t> NewCategory(int defaultCategoryType);
std::optional<NewChild> NewSubCategory(int32_t defaultCategoryNumber);
std::optional<int32_t> NewClassificationItem(int classificationType);
std::optional<NewChild> NewClassificationSubItem(int classificationType, int32_t defaultItemNumber);

} // namespace modPayeesAndCategories
