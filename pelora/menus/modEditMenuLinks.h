#pragma once
// What the Edit-menu branches share: reading the records a selected transaction names, the
// go-to items that lead to them, their captions rebuilt from the form's captions, and the
// check marks of the mark-as submenus.
#include "pelora/menus/modEditMenu.h"

namespace menus {

// The record of a map, or nullptr when it could not be read.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, int32_t key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The menu-bar state: the text-editing items are shown, so a family's leading separator is.
bool MenuBarState(const EditMenu& menu);
// Makes the items of a family visible.
void Show(MenuArray& family, std::initializer_list<int> indexes);

// The names a go-to item appends to its caption, or nullopt when a record on the way could not
// be read (the item is then hidden, so that it never names one record and opens another).
using Names = std::optional<QStringList>;
Names AccountNames(const MenuRecords& r, _clsZel& zel, int32_t accountNumber);
Names PayeeNames(const MenuRecords& r, int32_t payeeNumber);
Names CategoryNames(const MenuRecords& r, int32_t categoryNumber);
Names SubCategoryNames(const MenuRecords& r, int32_t subCategoryNumber);
Names ClassificationItemNames(const MenuRecords& r, int32_t itemNumber);
Names ClassificationSubItemNames(const MenuRecords& r, int32_t subItemNumber);
// Whether the category can be read and is not of the reserved kind.
bool IsShownCategory(const MenuRecords& r, int32_t categoryNumber);

// The length of the form's caption of an item: the kept part of a rebuilt caption.
int FormCaptionLength(const MenuArray EditMenu::*family, int index);
// The one character after the first "&" of a caption ("" when there is none).
QString AccessKey(const QString& caption);

// Shows a go-to item: Tag the record number, caption the form's caption followed by the names
// joined by ":". A target that cannot be read leaves the item hidden.
void ShowGoto(EditMenu& menu, MenuArray EditMenu::*family, int index, int32_t tag, const Names& names);
// Shows an account-item link: the basic account type's name, "项目详细资料(&", the item's access
// key, "):", then the names.
void ShowAccountItemGoto(MenuItem& item, int32_t tag, const QString& basicTypeName, const Names& names);

// The category link (at index) and the subcategory link (index + 1) of a transaction: the
// category only when it is not of the reserved kind, the subcategory whenever it is set.
void ShowCategoryGotos(EditMenu& menu, MenuArray EditMenu::*family, int index, const TransactionRow& t,
                       const MenuRecords& r);
// The four classification links of a transaction, at index to index + 3: pair 1 item and
// subitem, pair 2 item and subitem, each when its field is set and keep(level, number) agrees
// (level 2 an item, 3 a subitem).
void ShowClassificationGotos(EditMenu& menu, MenuArray EditMenu::*family, int index, const TransactionRow& t,
                             const MenuRecords& r,
                             const std::function<bool(int level, int32_t number)>& keep = nullptr);

// The reconcile flag stored for the transaction without the price-record mark (128).
int32_t FlagWithoutPriceMark(int32_t transactionFlagType);
// Checks the flag item whose Tag equals flag and the void item when the record type is void.
void SetMarkAsChecks(MarkAsMenu& markAs, int32_t flag, int32_t transactionRecordType);

// The basic account type of an account type, and its name.
int32_t BasicAccountType(_clsZel& zel, int32_t accountType);
bool IsFundBasicType(int32_t basicType);

} // namespace menus
