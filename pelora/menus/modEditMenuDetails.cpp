// The Edit-menu branch of the four details views (account item, payee, category,
// classification). Their families share one layout of roles; a family lacks the roles its view
// has no use for. Only the focused list's items show: the child list's commands, or the
// selected transaction's commands and go-to items with its flag checked.
#include "pelora/menus/modEditMenu.h"

#include "pelora/menus/modEditMenuLinks.h"
#include "zel/ZelEnums.h"

namespace menus {

namespace {

constexpr int kNone = -1;

// The index of each role in a view's family (kNone: the family has no such item).
struct DetailsFamily {
    MenuArray EditMenu::*Family;
    MarkAsMenu EditMenu::*MarkAs;
    bool HasChildList;
    int TransactionSep, Edit, AccountItem, Payee, Category, Classification, MarkAsSep;
};

// Category and classification details: child list items 0 to 4, transaction items from 5.
constexpr DetailsFamily kCategoryDetails{&EditMenu::mnuCDE, &EditMenu::mnuCDEMarkAs, true, 5, 6, 10, 11, 12, 14, 18};
constexpr DetailsFamily kClassificationDetails{&EditMenu::mnuCLDE, &EditMenu::mnuCLDEMarkAs, true, 5, 6, 10, 11,
                                               12, 14, 18};
constexpr DetailsFamily kPayeeDetails{&EditMenu::mnuPDE, &EditMenu::mnuPDEMarkAs, false, 0, 1, 5, kNone, 6, 8, 12};
constexpr DetailsFamily kAccountItemDetails{&EditMenu::mnuAIDE, &EditMenu::mnuAIDEMarkAs, false, 0, 1, kNone, 5, 6,
                                            kNone, 8};

const DetailsFamily* familyOf(int32_t window) {
    switch (window) {
    case 10: return &kAccountItemDetails;
    case 11: return &kPayeeDetails;
    case 12: return &kCategoryDetails;
    case 13: return &kClassificationDetails;
    default: return nullptr;
    }
}

void showTransactionItems(EditMenu& menu, const DetailsFamily& d, const EditMenuInput& in, _clsZel& zel) {
    // A row whose transaction or own account cannot be read is not a data row.
    const TransactionRow* t =
        in.List.HasDataRow() ? Find(in.Records.TransactionRecord, in.List.RowData) : nullptr;
    const AccountRow* ownAccount = t ? Find(in.Records.Account, t->AccountNumber) : nullptr;
    if (!ownAccount)
        return;
    MenuArray& f = menu.*d.Family;
    const auto at = [&](int i) -> MenuItem& { return f.at(static_cast<std::size_t>(i)); };

    const bool accountItemView = d.Family == &EditMenu::mnuAIDE;
    const int32_t ownBasic = accountItemView ? 0 : BasicAccountType(zel, ownAccount->AccountType);
    const bool ownFirst = accountItemView || IsFundBasicType(ownBasic);
    const int32_t stored = FlagWithoutPriceMark(t->TransactionFlagType);
    const int32_t flag = ownFirst ? (stored & 15) : stored / 16;

    at(d.TransactionSep).Visible = MenuBarState(menu);
    at(d.Edit).Visible = true;
    at(d.Edit + 1).Visible = true;

    // The first and the second account: the own account first unless it is an investment
    // account paid from (or into) its fund account.
    const int firstIndex = d.Edit + 2;
    const std::optional<int32_t> first = ownFirst ? std::optional<int32_t>(t->AccountNumber) : t->ToOrFundAccountNumber;
    const std::optional<int32_t> second = ownFirst ? t->ToOrFundAccountNumber : std::optional<int32_t>(t->AccountNumber);
    if (first)
        ShowGoto(menu, d.Family, firstIndex, *first, AccountNames(in.Records, zel, *first));
    if (second)
        ShowGoto(menu, d.Family, firstIndex + 1, *second, AccountNames(in.Records, zel, *second));

    if (d.AccountItem != kNone && t->AccountItemNumber) {
        const AccountItemRow* item = Find(in.Records.AccountItem, *t->AccountItemNumber);
        ShowAccountItemGoto(at(d.AccountItem), *t->AccountItemNumber,
                            zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, ownBasic).toString(),
                            item ? Names(QStringList{item->AccountItemName}) : std::nullopt);
    }
    if (d.Payee != kNone && t->PayeeNumber)
        ShowGoto(menu, d.Family, d.Payee, *t->PayeeNumber, PayeeNames(in.Records, *t->PayeeNumber));

    if (d.Family == &EditMenu::mnuCDE) {
        // Category details leads to the other level of the category it shows: from a category
        // to the transaction's subcategory, from a subcategory to its category.
        const int32_t kind = in.CategoryDetailsRowType;
        if ((kind == 2 || kind == 5) && t->SubCategoryNumber)
            ShowGoto(menu, d.Family, d.Category + 1, *t->SubCategoryNumber,
                     SubCategoryNames(in.Records, *t->SubCategoryNumber));
        if ((kind == 3 || kind == 6) && t->CategoryNumber && IsShownCategory(in.Records, *t->CategoryNumber))
            ShowGoto(menu, d.Family, d.Category, *t->CategoryNumber, CategoryNames(in.Records, *t->CategoryNumber));
    } else {
        ShowCategoryGotos(menu, d.Family, d.Category, *t, in.Records);
    }

    if (d.Classification != kNone) {
        std::function<bool(int, int32_t)> keep;
        if (d.Family == &EditMenu::mnuCLDE) {
            // Classification details leaves out the link to the very record it shows.
            keep = [&in](int level, int32_t number) {
                const int32_t otherLevel = level == 2 ? 3 : 2;
                return in.ClassificationDetailsRowType == otherLevel || number != in.ClassificationDetailsNumber;
            };
        }
        ShowClassificationGotos(menu, d.Family, d.Classification, *t, in.Records, keep);
    }

    at(d.MarkAsSep).Visible = true;
    at(d.MarkAsSep + 1).Visible = true;
    SetMarkAsChecks(menu.*d.MarkAs, flag, t->TransactionRecordType);
    at(d.MarkAsSep + 2).Visible = true;
    at(d.MarkAsSep + 3).Visible = true;
}

} // namespace

void UpdateDetailsEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    const DetailsFamily* d = familyOf(in.CurrentWindow);
    if (!d)
        return;
    if (d->HasChildList && in.Focus == FocusedGrid::ChildList) {
        if (!in.ChildList.HasDataRow())
            return;
        MenuArray& f = menu.*d->Family;
        f[0].Visible = MenuBarState(menu);
        Show(f, {1, 2, 3, 4});
        return;
    }
    if (in.Focus == FocusedGrid::TransactionList)
        showTransactionItems(menu, *d, in, zel);
}

} // namespace menus
