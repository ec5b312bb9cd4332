#pragma once
// The pick lists of the transaction fields: editable combo boxes whose lines are records of one
// table (line text = the record's name, ItemData = its record number). These fillers are the only
// code that builds such lists; they read the open data file (gDb and the table recordsets) and
// keep the list's selection, Text and Tag by one refill protocol:
//
//   select False: the line selected before the refill stays selected (by its record number) and
//                 Tag keeps the text accepted for it; select True: the record `number` is selected.
//   A record that is no longer listed leaves the list with no selection, an empty Text and Tag.
//
// The fillers report nothing: a step that fails is skipped and the list is left as far as it got.
#include "platform/forms/ComboBox.h"

#include <QString>
#include <cstdint>
#include <exception>

// Accounts whose basic account type meets basicAccountTypes (the fund bit lists every fund
// account, else the investment bit the investment accounts), in account-number order.
void FillAccountCombo(vbf::ComboBox& list, int32_t basicAccountTypes, bool select, int32_t accountNumber);
// Account items of the item types whose basic account type is exactly basicAccountType (with
// the investment bit: exactly the investment types).
void FillAccountItemCombo(vbf::ComboBox& list, int32_t basicAccountType, bool select, int32_t accountItemNumber);
// The transaction types allowed for the item selected in itemList (Tag: its item type number), or
// without an item those of the basic account type (Tag empty). Split shares is never offered.
void FillItemTransactionTypeCombo(vbf::ComboBox& typeList, vbf::ComboBox& itemList, int32_t basicAccountType,
                                  bool select, int32_t transactionType);
// The transaction number types; a typed number that is not one of them survives a refill. Tag
// is never touched.
void FillTransactionNumberCombo(vbf::ComboBox& list, bool select, int32_t numberTypeNumber);
// Every payee, in payee-number order.
void FillPayeeCombo(vbf::ComboBox& list, bool select, int32_t payeeNumber);

// Sections of the category list (bits of FillCategoryCombo's sections argument).
enum CategoryListSectionConstants {
    cslIncome = 1,      // the income group
    cslExpense = 2,     // the expense group
    cslReserved = 4,    // the reserved entries (split, transfer, buy investment) at the top
    cslClearFirst = 8,  // empty the list first
    cslCommonOnly = 16, // the groups list only ordinary categories
};

// The category list: the reserved entries the account and the work allow, then the income and
// the expense group, each under its title line (the expense group first with expenseFirst). The
// sections asked for are rebuilt in place; the others stay. dependentMode 0 or 1 refills
// subCategoryList afterwards.
void FillCategoryCombo(vbf::ComboBox& list, int32_t sections, int32_t basicAccountType, bool splitWork, bool select,
                       int32_t categoryNumber, int32_t dependentMode, vbf::ComboBox* subCategoryList,
                       bool shortTitles, bool expenseFirst);
// The subcategories of the category selected in categoryList, or, for the transfer entry, the
// accounts of basicAccountTypes (ItemData then an account number).
void FillSubCategoryCombo(vbf::ComboBox& list, vbf::ComboBox& categoryList, int32_t basicAccountTypes, bool select,
                          int32_t number);
// The items of the first (0) or second (1) classification; a typed text survives a refill.
// dependentMode 0 or 1 refills subItemList afterwards.
void FillClassificationItemCombo(vbf::ComboBox& list, int32_t classificationIndex, bool select, int32_t itemNumber,
                                 int32_t dependentMode, vbf::ComboBox* subItemList);
// The sub-items of the item selected in itemList.
void FillClassificationSubItemCombo(vbf::ComboBox& list, vbf::ComboBox& itemList, bool select,
                                    int32_t subItemNumber);

namespace picklist {

// The state a refill carries from before the list was emptied to after it was filled again.
struct Refill {
    bool select = false;
    int32_t number = 0;
    bool keepTag = false;        // a selection (or typed text) was taken over: Tag stays
    bool keepsTypedText = false; // this list keeps a typed text that is none of its lines
    bool hasTypedText = false;
    QString typedText;
};

// Takes over the list's selection (or, with keepTypedText, a typed text) before a refill.
Refill takeOver(vbf::ComboBox& list, bool select, int32_t number, bool keepTypedText = false);
// Adds one line (at its sorted place in a sorted list) carrying `number`; returns its index.
int addLine(vbf::ComboBox& list, const QString& text, int32_t number);
// Selects the record asked for, or restores the typed text, or leaves no selection.
void selectAfterRefill(vbf::ComboBox& list, const Refill& refill);
// Tag becomes the accepted text: empty with an empty Text, else Text unless a selection was
// taken over.
void setTagAfterRefill(vbf::ComboBox& list, const Refill& refill);
// Sets ListIndex and Text only where they differ, so no needless Click runs.
void clearSelection(vbf::ComboBox& list);
// Runs one step of a filler; an error it meets ends that step only.
// Adds one line per row of a query (text and number from the named fields).
void addQueryLines(vbf::ComboBox& list, const QString& sql, const char* nameField, const char* numberField);
// The standard refill: take over the selection, empty the list, fill, select, set Tag.
template <class Fill>
void refill(vbf::ComboBox& list, bool select, int32_t number, Fill&& fill);
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

template <class Fill>
void refill(vbf::ComboBox& list, bool select, int32_t number, Fill&& fill) {
    const Refill r = takeOver(list, select, number);
    step([&] { list.Clear(); });
    fill();
    step([&] { selectAfterRefill(list, r); });
    step([&] { setTagAfterRefill(list, r); });
}

} // namespace picklist
