/*
 * Helpers shared by the Edit menu's update code: name lookups that turn record numbers into
 * caption parts, the go-to writers that make an item visible with its record number as Tag, and
 * the bit arithmetic of transaction flags. Each name lookup returns nullopt when any record on its
 * chain is missing from MenuRecords, and every Show…Goto writer then leaves its item as it was.
 * Go-to captions are rebuilt from the length of the caption the form gave the item, so names
 * appended by an earlier rebuild never pile up. The details module combines them: the flag read
 * with FlagWithoutPriceMark is passed to SetMarkAsChecks.
 */
#include "pelora/menus/modEditMenuLinks.h"

#include "zel/ZelEnums.h"

namespace menus {

// True when mnuWDE item 3 is visible; the details module uses it for the separator before a
// family's items.
bool MenuBarState(const EditMenu& menu) {
    return menu.mnuWDE[3].Visible;
}

// at() throws std::out_of_range for an index outside the family instead of writing past it.
void Show(MenuArray& family, std::initializer_list<int> indexes) {
    for (int i : indexes)
        family.at(static_cast<std::size_t>(i)).Visible = true;
}

// Two parts, the account type's name from the library and then the account name; ShowGoto joins
// them with ':'.
Names AccountNames(const MenuRecords& r, _clsZel& zel, int32_t accountNumber) {
    const AccountRow* account = Find(r.Account, accountNumber);
    if (!account)
        return std::nullopt;
    return QStringList{zel.GetAccountTypeInfo(zelAccountTypeName, account->AccountType).toString(),
                       account->AccountName};
}

Names PayeeNames(const MenuRecords& r, int32_t payeeNumber) {
    const PayeeRow* payee = Find(r.Payee, payeeNumber);
    if (!payee)
        return std::nullopt;
    return QStringList{payee->PayeeName};
}

Names CategoryNames(const MenuRecords& r, int32_t categoryNumber) {
    const CategoryRow* category = Find(r.Category, categoryNumber);
    if (!category)
        return std::nullopt;
    return QStringList{category->CategoryName};
}

// A subcategory whose category is missing gives nullopt as well, so its go-to stays hidden.
Names SubCategoryNames(const MenuRecords& r, int32_t subCategoryNumber) {
    const SubCategoryRow* sub = Find(r.SubCategory, subCategoryNumber);
    if (!sub)
        return std::nullopt;
    Names parent = CategoryNames(r, sub->CategoryNumber);
    if (!parent)
        return std::nullopt;
    return *parent << sub->SubCategoryName;
}

// False when the category is missing or of reserved type.
bool IsShownCategory(const MenuRecords& r, int32_t categoryNumber) {
    const CategoryRow* category = Find(r.Category, categoryNumber);
    return category && category->CategoryType != zelCTReserved;
}

Names ClassificationItemNames(const MenuRecords& r, int32_t itemNumber) {
    const ClassificationItemRow* item = Find(r.ClassificationItem, itemNumber);
    if (!item)
        return std::nullopt;
    const ClassificationRow* classification = Find(r.Classification, item->ClassificationNumber);
    if (!classification)
        return std::nullopt;
    return QStringList{classification->ClassificationName, item->ClassificationItemName};
}

Names ClassificationSubItemNames(const MenuRecords& r, int32_t subItemNumber) {
    const ClassificationSubItemRow* sub = Find(r.ClassificationSubItem, subItemNumber);
    if (!sub)
        return std::nullopt;
    Names parent = ClassificationItemNames(r, sub->ClassificationItemNumber);
    if (!parent)
        return std::nullopt;
    return *parent << sub->ClassificationSubItemName;
}

// The copy of the form-built model is made on the first call and kept, so captions are measured as
// the form created them, not as earlier rebuilds left them.
int FormCaptionLength(const MenuArray EditMenu::*family, int index) {
    static const EditMenu form = EditMenuFromForm();
    return static_cast<int>((form.*family).at(static_cast<std::size_t>(index)).Caption.size());
}

// The character after the first '&', or empty when there is none or the '&' is last: "Save &As"
// gives "A".
QString AccessKey(const QString& caption) {
    const auto amp = caption.indexOf(QLatin1Char('&'));
    return amp < 0 ? QString() : caption.mid(amp + 1, 1);
}

void ShowGoto(EditMenu& menu, MenuArray EditMenu::*family, int index, int32_t tag, const Names& names) {
    if (!names)
        return;
    MenuItem& item = (menu.*family).at(static_cast<std::size_t>(index));
    item.Visible = true;
    item.Tag = QString::number(tag);
    // The form's caption is cut back to its original length before the names go on: with an
    // original caption of 8 characters and names {"Cash", "Wallet"}, the caption becomes those 8
    // characters followed by "Cash:Wallet".
    item.Caption = item.Caption.left(FormCaptionLength(family, index)) + names->join(QLatin1Char(':'));
}

void ShowAccountItemGoto(MenuItem& item, int32_t tag, const QString& basicTypeName, const Names& names) {
    if (!names)
        return;
    item.Visible = true;
    item.Tag = QString::number(tag);
    // The access key is taken from the current caption, and the rebuilt caption places it again
    // inside "(&" and ")", so it carries over to the next rebuild.
    item.Caption = basicTypeName + QStringLiteral("项目详细资料(&") + AccessKey(item.Caption) + QStringLiteral("):") +
                   names->join(QLatin1Char(':'));
}

void ShowCategoryGotos(EditMenu& menu, MenuArray EditMenu::*family, int index, const TransactionRow& t,
                       const MenuRecords& r) {
    if (t.CategoryNumber && IsShownCategory(r, *t.CategoryNumber))
        ShowGoto(menu, family, index, *t.CategoryNumber, CategoryNames(r, *t.CategoryNumber));
    if (t.SubCategoryNumber)
        ShowGoto(menu, family, index + 1, *t.SubCategoryNumber, SubCategoryNames(r, *t.SubCategoryNumber));
}

void ShowClassificationGotos(EditMenu& menu, MenuArray EditMenu::*family, int index, const TransactionRow& t,
                             const MenuRecords& r, const std::function<bool(int level, int32_t number)>& keep) {
    // With no keep function, every number present is shown.
    const auto wanted = [&](int level, const std::optional<int32_t>& number) {
        return number && (!keep || keep(level, *number));
    };
    const std::optional<int32_t> fields[] = {t.Classification1ItemNumber, t.Classification1SubItemNumber,
                                             t.Classification2ItemNumber, t.Classification2SubItemNumber};
    // Even positions are classification items (level 2) and odd ones sub-items (level 3), each
    // written to index + i: i = 3, the sub-item of classification 2, goes to index + 3.
    for (int i = 0; i < 4; ++i) {
        const bool item = i % 2 == 0;
        if (!wanted(item ? 2 : 3, fields[i]))
            continue;
        const int32_t number = *fields[i];
        ShowGoto(menu, family, index + i, number,
                 item ? ClassificationItemNames(r, number) : ClassificationSubItemNames(r, number));
    }
}

// 130 gives 2; 127 and below stay as they are.
int32_t FlagWithoutPriceMark(int32_t transactionFlagType) {
    return transactionFlagType > 127 ? transactionFlagType - 128 : transactionFlagType;
}

// The other account's side holds flag & 7 in bits 4 to 6, the own side flag & 15 in bits 0 to 3.
// With old 37 (0x25) and flag 3 on the other side: 5 | 48 = 53. With old 37 and flag 9 on the own
// side: 32 | 9 = 41.
int32_t MarkedTransactionFlagType(int32_t oldFlagType, int32_t flag, bool otherAccountSide) {
    return otherAccountSide ? (oldFlagType & ~0x70) | ((flag & 7) << 4) : (oldFlagType & ~0x0F) | (flag & 15);
}

// A flag item whose Tag is not a number is never checked; the void item is checked when bit 0 of
// the record type is set.
void SetMarkAsChecks(MarkAsMenu& markAs, int32_t flag, int32_t transactionRecordType) {
    for (MenuItem& item : markAs.Flags) {
        bool ok = false;
        const int value = item.Tag.toInt(&ok);
        item.Checked = ok && value == flag;
    }
    markAs.Void.Checked = (transactionRecordType & 1) != 0;
}

int32_t BasicAccountType(_clsZel& zel, int32_t accountType) {
    return zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType).toLong();
}

bool IsFundBasicType(int32_t basicType) {
    return (basicType & zelBATFund) != 0;
}

} // namespace menus
