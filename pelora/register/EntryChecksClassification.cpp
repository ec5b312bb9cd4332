// The classification item and sub-item lists' entry checks.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/fields/PickLists.h"
#include "pelora/dialogs/frmNewClassificationItem.h"
#include "pelora/dialogs/frmNewClassificationSubItem.h"
#include "platform/forms/ComboBox.h"
#include "zel/ZelEnums.h"

using namespace entrycheck;

namespace {

// Yields the new item's number, or nothing when the dialog is cancelled. The typed name prefills
// the dialog, and classificationIndex picks which of the two classifications the item joins.
std::optional<int32_t> createItem(int32_t classificationIndex, const QString& name) {
    return showDialog<frmNewClassificationItem>(
        [&](frmNewClassificationItem& d) {
            d.ClassificationType = classificationIndex;
            d.DefaultName = name;
        },
        [](frmNewClassificationItem& d) {
            return d.Cancel ? std::nullopt : std::optional<int32_t>(d.ClassificationItemNumber);
        });
}

// The dialog may file the new sub-item under an item other than the proposed one, so both numbers
// come back.
struct NewSubItem {
    int32_t itemNumber = 0;
    int32_t subItemNumber = 0;
};

// When hasItem is false the dialog is told that itemNumber is no real default; the caller then
// passes 0.
std::optional<NewSubItem> createSubItem(int32_t classificationIndex, bool hasItem, int32_t itemNumber,
                                        const QString& name) {
    return showDialog<frmNewClassificationSubItem>(
        [&](frmNewClassificationSubItem& d) {
            d.ClassificationType = classificationIndex;
            d.DefaultClassificationItemNumber = itemNumber;
            d.DefaultName = name;
            d.HasDefaultClassificationItemNumber = hasItem;
        },
        [](frmNewClassificationSubItem& d) {
            return d.Cancel ? std::nullopt
                            : std::optional<NewSubItem>(NewSubItem{d.ClassificationItemNumber,
                                                                   d.ClassificationSubItemNumber});
        });
}

// An item list holding a real entry (or nothing) takes the split mark off the other item list and
// off the category list.
void dropSplitMarks(vbf::ComboBox* otherItemCombo, vbf::ComboBox* otherSubItemCombo, vbf::ComboBox* categoryCombo,
                    vbf::ComboBox* subCategoryCombo) {
    // Each helper returns at once when its list pointer is null or its list does not show the
    // split name, so callers may pass null lists.
    dropSplitMark(otherItemCombo, otherSubItemCombo);
    dropCategorySplitMark(categoryCombo, subCategoryCombo);
}

} // namespace

// Returns true to accept the item list's entry and false to refuse it. An unchanged list passes
// untouched. Otherwise the trimmed text is handled by case: a listed name selects its line; an
// unlisted name opens the new-item dialog; the split name opens the split dialog; an empty text
// drops the selection. Afterwards the other item list and the category list follow the split mark,
// and the sub-item list is refilled for whatever item is now selected.
bool ValidateClassificationItemEntry(vbf::ComboBox& itemCombo, int32_t classificationIndex, int32_t accountNumber,
                                     int32_t transactionType, int32_t editTransactionType,
                                     bool isPaymentCalendarTransaction, rt::Currency& totalValue, bool& dialogShown,
                                     bool allowSplit, bool allowNew, vbf::ComboBox* subItemCombo,
                                     vbf::ComboBox* otherItemCombo, vbf::ComboBox* otherSubItemCombo,
                                     vbf::ComboBox* categoryCombo, vbf::ComboBox* subCategoryCombo) {
    // Reset first, so the caller sees true only when splitTransaction ran during this call.
    dialogShown = false;
    // When the account cannot be read, accountKind falls back to 255 and 0. The basic type feeds
    // the category refill and the category split mark.
    const AccountKind account = accountKind(accountNumber);
    const int32_t basic = account.basicAccountType;
    // There are two classifications, and the other item list is the opposite one. For example,
    // index 1 gives 0 and index 0 gives 1.
    const int32_t otherIndex = classificationIndex == 0 ? 1 : 0;
    vbf::ComboBox& combo = itemCombo;
    try {
        // An untouched list keeps both its selection and its Tag.
        if (!combo.DataChanged())
            return true;
        const QString text = trimText(combo);
        if (!text.isEmpty()) {
            const bool isSplitName = text == gReservedSplit;
            // The match is exact and is made on the trimmed text.
            const int at = findText(combo, text);
            if (at >= 0) {
                selectLine(combo, at);
            } else if (!isSplitName) {
                // An unlisted name that is not the split name can only become a new item.
                if (!allowNew)
                    return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的分类项目。"));
                const std::optional<int32_t> created = createItem(classificationIndex, text);
                // A cancelled dialog refuses the entry without a message and returns the focus to
                // the list.
                if (!created)
                    return refuse(combo);
                // The new item is added under its stored name and selected.
                addCreated(combo, "ClassificationItem", *created);
            } else if (!allowSplit) {
                // This refusal is reached only when the split name is not a line of the list. When
                // it is a line, it was selected above and the split branch below runs regardless
                // of allowSplit.
                return refuse(combo, QStringLiteral("在目前状态下您不能分解交易。"));
            }
            // The split dialog runs only when the split name is newly entered. A list whose Tag
            // already holds the accepted split name skips it and goes straight to the ending.
            if (isSplitName && text != combo.Tag()) {
                // The split name is no line of the list: an item chosen before is let go, so that
                // the refill after the split dialog does not bring it back.
                if (combo.ListIndex() != -1)
                    combo.setListIndex(-1);
                if (combo.Text() != text)
                    combo.setText(text);
                // splitTransaction sets dialogShown and may write the split's total into
                // totalValue.
                const bool accepted = splitTransaction(accountNumber, isPaymentCalendarTransaction, editTransactionType,
                                                       transactionType, totalValue, dialogShown);
                // Records made inside the split dialog are listed, whether it was accepted or not.
                FillClassificationItemCombo(combo, classificationIndex, false, 0, 2, nullptr);
                if (otherItemCombo)
                    FillClassificationItemCombo(*otherItemCombo, otherIndex, false, 0, 1, otherSubItemCombo);
                if (categoryCombo)
                    FillCategoryCombo(*categoryCombo, cslIncome | cslExpense, basic, false, false, 0, 1,
                                      subCategoryCombo, true, expenseFirst(basic, account.accountType, transactionType));
                // The refusal comes after the refills, so the lists already show the records the
                // dialog made.
                if (!accepted)
                    return refuse(combo);
                // The refills may have replaced the text, so the split name is written back.
                if (combo.Text() != text)
                    combo.setText(text);
                combo.setDataChanged(true);
            }
        } else {
            // An empty text designates no record.
            dropSelection(combo);
        }
        // The ending: the other lists follow the split mark.
        if (combo.Text() != gReservedSplit) {
            // Any text other than the split name takes the split marks off the other lists. That
            // includes an empty text and a newly created item.
            dropSplitMarks(otherItemCombo, otherSubItemCombo, categoryCombo, subCategoryCombo);
        } else {
            // Passing no sub-item list here only clears this list's selection and writes the split
            // name. This list's sub-items are refilled below.
            putSplitMark(&combo, nullptr);
            putSplitMark(otherItemCombo, otherSubItemCombo);
            putCategorySplitMark(categoryCombo, subCategoryCombo, basic);
        }
        // Tag holds the accepted text. The split test above compares against it on the next check.
        combo.setTag(combo.Text());
        // The refill covers every accepted outcome, including the split mark and an emptied item.
        if (subItemCombo)
            FillClassificationSubItemCombo(*subItemCombo, combo, false, 0);
        return true;
    } catch (const std::exception&) {
        // Any exception while checking shows the failure message and refuses the entry.
        return refuseAfterFailure(combo);
    }
}

// Returns true to accept the sub-item entry. A listed name is selected. An unlisted one is created
// through the dialog, proposing the item currently selected. When the dialog files it under
// another item, the item list moves to that item and the sub-item list is refilled from it.
bool ValidateClassificationSubItemEntry(vbf::ComboBox& subItemCombo, vbf::ComboBox& itemCombo,
                                        int32_t classificationIndex, bool allowNew, vbf::ComboBox* otherItemCombo,
                                        vbf::ComboBox* otherSubItemCombo, vbf::ComboBox* categoryCombo,
                                        vbf::ComboBox* subCategoryCombo) {
    vbf::ComboBox& combo = subItemCombo;
    try {
        if (!combo.DataChanged())
            return true;
        bool hasItem = false;
        int32_t item = 0;
        // Reading the selected item's number may throw. A failure counts as having no item, so the
        // dialog is offered no default.
        try {
            if (itemCombo.ListIndex() >= 0) {
                item = itemCombo.ItemData(itemCombo.ListIndex());
                hasItem = true;
            }
        } catch (const std::exception&) {
            hasItem = false;
        }
        const QString text = trimText(combo);
        // An emptied sub-item is accepted at once. The split marks are left as they are.
        if (text.isEmpty()) {
            dropSelection(combo);
            combo.setTag(text);
            return true;
        }
        const int at = findText(combo, text);
        if (at >= 0) {
            selectLine(combo, at);
        } else if (!allowNew) {
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的分类子项目。"));
        } else {
            // With no item lines there is no item to file a sub-item under.
            if (itemCombo.ListCount() == 0)
                return refuse(combo, QStringLiteral("您只能先为此交易分类建立项目后才能建立分类子项目。"));
            const std::optional<NewSubItem> created = createSubItem(classificationIndex, hasItem, item, text);
            if (!created)
                return refuse(combo);
            // The sub-item is only added to this list when it belongs to the item the list was
            // filled for.
            if (hasItem && created->itemNumber == item) {
                addCreated(combo, "ClassificationSubItem", created->subItemNumber);
            } else {
                // Made under another item: the item list follows it.
                selectLine(itemCombo, findNumber(itemCombo, created->itemNumber));
                itemCombo.setTag(itemCombo.Text());
                // The sub-item list is rebuilt from the item list, passing the new sub-item's
                // number.
                FillClassificationSubItemCombo(combo, itemCombo, true, created->subItemNumber);
            }
        }
        // A sub-item entry only ever removes split marks; it never adds them.
        if (itemCombo.Text() != gReservedSplit)
            dropSplitMarks(otherItemCombo, otherSubItemCombo, categoryCombo, subCategoryCombo);
        combo.setTag(combo.Text());
        return true;
    } catch (const std::exception&) {
        return refuseAfterFailure(combo);
    }
}
