// The creation dialogs of the New command.
#include "pelora/views/modPayeesAndCategoriesNew.h"

#include "pelora/modGlobal.h"
#include "platform/runtime/MsgBox.h"

namespace modPayeesAndCategories {

namespace {
std::nullopt_t notYet() {
    rt::MsgBox(QStringLiteral("此版本尚不能在此新建记录。"), rt::vbInformation, gAppTitle);
    return std::nullopt;
}
} // namespace

std::optional<int32_t> NewPayee() { return notYet(); }
std::optional<int32_t> NewCategory(int) { return notYet(); }
std::optional<NewChild> NewSubCategory(int32_t) { return notYet(); }
std::optional<int32_t> NewClassificationItem(int) { return notYet(); }
std::optional<NewChild> NewClassificationSubItem(int, int32_t) { return notYet(); }

} // namespace modPayeesAndCategories
