// The creation dialogs of the New command: each loaded, shown modally, read and unloaded.
#include "pelora/views/modPayeesAndCategoriesNew.h"

#include "pelora/frmMain.h"
#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/dialogs/frmNewClassificationItem.h"
#include "pelora/dialogs/frmNewClassificationSubItem.h"
#include "pelora/dialogs/frmNewPayee.h"
#include "pelora/dialogs/frmNewSubCategory.h"

namespace modPayeesAndCategories {

namespace {
// Shows a dialog and gives back what `read` makes of it when it was not cancelled.
template <class D, class Read>
auto run(D* d, Read read) -> std::optional<decltype(read(*d))> {
    // Every dialog opens with an empty default name.
    d->DefaultName = QString();
    d->Show(vbf::vbModal, MainWindow());
    // The optional stays empty on a cancel, and the result is read before Unload ends the dialog.
    std::optional<decltype(read(*d))> made;
    if (!d->Cancel)
        made = read(*d);
    vbf::Unload(d);
    return made;
}
} // namespace

std::optional<int32_t> NewPayee() {
    return run(new frmNewPayee, [](frmNewPayee& d) { return d.PayeeNumber; });
}

std::optional<int32_t> NewCategory(int defaultCategoryType) {
    auto* d = new frmNewCategory;
    // The type given sets the dialog's default category type.
    d->DefaultCategoryType = defaultCategoryType;
    return run(d, [](frmNewCategory& r) { return r.CategoryNumber; });
}

std::optional<NewChild> NewSubCategory(int32_t defaultCategoryNumber) {
    auto* d = new frmNewSubCategory;
    d->DefaultCategoryNumber = defaultCategoryNumber;
    // The default category number is marked as given, so the dialog starts with it chosen.
    d->HasDefaultCategoryNumber = true;
    // Both numbers are returned because the user may place the subcategory under another category
    // than the default.
    return run(d, [](frmNewSubCategory& r) { return NewChild{r.SubCategoryNumber, r.CategoryNumber}; });
}

std::optional<int32_t> NewClassificationItem(int classificationType) {
    auto* d = new frmNewClassificationItem;
    d->ClassificationType = classificationType;
    return run(d, [](frmNewClassificationItem& r) { return r.ClassificationItemNumber; });
}

std::optional<NewChild> NewClassificationSubItem(int classificationType, int32_t defaultItemNumber) {
    auto* d = new frmNewClassificationSubItem;
    d->ClassificationType = classificationType;
    d->DefaultClassificationItemNumber = defaultItemNumber;
    d->HasDefaultClassificationItemNumber = true;
    // As with subcategories, the chosen item is returned along with the new sub-item.
    return run(d, [](frmNewClassificationSubItem& r) {
        return NewChild{r.ClassificationSubItemNumber, r.ClassificationItemNumber};
    });
}

} // namespace modPayeesAndCategories
