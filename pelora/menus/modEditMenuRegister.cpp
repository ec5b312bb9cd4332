// The account register's Edit-menu branch: the entry row's commands while an edit is open,
// otherwise the commands and go-to items of the selected transaction, with its reconcile flag
// and void mark checked in the mark-as submenu.
#include "pelora/menus/modEditMenu.h"

#include "pelora/menus/modEditMenuLinks.h"
#include "zel/ZelEnums.h"

namespace menus {

namespace {

// Used while the entry row is open. The split items 3 and 5 appear only when zel reports the
// reserved split category as shown for the current account flags and the edited type is none of
// the three transfer types.
void registerEditOpen(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    MenuArray& f = menu.mnuARE;
    f[0].Visible = MenuBarState(menu);
    Show(f, {1, 2});
    const int32_t type = in.EditTransactionType;
    if (zel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedSplit, in.CurrentAccountFlags, false).toBool() &&
        type != zelTTTransfer && type != zelTTTransferTo && type != zelTTTransferFrom)
        Show(f, {3, 5});
    Show(f, {16, 17, 21, 22});
}

} // namespace

void UpdateRegisterEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    MenuArray& f = menu.mnuARE;
    if (in.EditState != 0) {
        registerEditOpen(menu, in, zel);
        return;
    }

    // The last row is the blank row of a new transaction. A row whose transaction or own
    // account cannot be read is treated like it: nothing is offered for a transaction the
    // menu cannot name.
    const GridState& g = in.List;
    // With FixedRows 1 and Rows 5, rows 1 to 3 are transactions and row 4 is the blank row.
    const bool transactionRow = g.Row >= g.FixedRows && g.Row < g.Rows - 1;
    const TransactionRow* t = transactionRow ? Find(in.Records.TransactionRecord, g.RowData) : nullptr;
    const AccountRow* ownAccount = t ? Find(in.Records.Account, t->AccountNumber) : nullptr;
    if (!ownAccount) {
        f[21].Visible = MenuBarState(menu);
        f[23].Visible = true;
        return;
    }

    const int32_t own = t->AccountNumber;
    const std::optional<int32_t> other = t->ToOrFundAccountNumber;
    const int32_t current = in.CurrentAccountNumber;
    const int32_t stored = FlagWithoutPriceMark(t->TransactionFlagType);
    // The stored flag holds two sides: the own account's in the low four bits, the other side's
    // above them. With stored 33, the own account sees 33 & 15 = 1, and any other current account
    // sees 33 / 16 = 2.
    const int32_t flag = current == own ? (stored & 15) : stored / 16;
    const int32_t ownBasic = BasicAccountType(zel, ownAccount->AccountType);

    f[3].Visible = MenuBarState(menu);
    f[4].Visible = true;
    if (zel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedSplit, ownBasic, false).toBool() && current == own &&
        t->TransactionType != zelTTTransfer)
        f[5].Visible = true;

    // The go-to leads to the other side of a transfer. With own 3 and other 7, current 3 gives 7
    // and current 7 gives 3. There is no target when there is no other account or when own and
    // other are the same number.
    std::optional<int32_t> target;
    if (current == own && other && *other != current)
        target = other;
    else if (other && current == *other && own != current)
        target = own;
    if (target)
        ShowGoto(menu, &EditMenu::mnuARE, 7, *target, AccountNames(in.Records, zel, *target));

    if (t->AccountItemNumber) {
        const AccountItemRow* item = Find(in.Records.AccountItem, *t->AccountItemNumber);
        const AccountItemTypeRow* type = item ? Find(in.Records.AccountItemType, item->AccountItemTypeNumber) : nullptr;
        // The names need both the item row and its type row, so if either is missing the link
        // stays hidden.
        ShowAccountItemGoto(f[8], *t->AccountItemNumber,
                            zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, ownBasic).toString(),
                            type ? Names(QStringList{type->AccountItemTypeName, item->AccountItemName}) : std::nullopt);
    }
    if (t->PayeeNumber) {
        // A payee that cannot be read leaves item 9 as it was.
        if (const PayeeRow* payee = Find(in.Records.Payee, *t->PayeeNumber)) {
            f[9].Visible = true;
            f[9].Tag = QString::number(*t->PayeeNumber);
            f[9].Caption = zel.GetAccountTypeInfo(zelAccountTypePayeeTitle, in.CurrentAccountType).toString() +
                           QStringLiteral("详细资料(&") + AccessKey(f[9].Caption) + QStringLiteral("):") +
                           payee->PayeeName;
        }
    }
    ShowCategoryGotos(menu, &EditMenu::mnuARE, 10, *t, in.Records);
    ShowClassificationGotos(menu, &EditMenu::mnuARE, 12, *t, in.Records);

    // Item 6 is shown when it already was, or when any link from 7 to 15 was shown above.
    for (int i = 7; i <= 15; ++i)
        f[6].Visible = f[6].Visible || f[static_cast<std::size_t>(i)].Visible;
    Show(f, {16, 17});
    SetMarkAsChecks(menu.mnuAREMarkAs, flag, t->TransactionRecordType);
    f[18].Visible = true;
    // For basic types other than fund, item 19 is shown only when zel's reserved category type for
    // this transaction type is not 255.
    f[19].Visible = IsFundBasicType(ownBasic) ||
                    zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType,
                                                           t->TransactionType, ownBasic, QString(), false)
                            .toLong() != 255;
    Show(f, {20, 21, 22, 23});
}

} // namespace menus
