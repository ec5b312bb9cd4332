// The payment calendar's Edit-menu branch. Its subject follows the focus: the scheduled
// transaction of the occurrence list, the account of the balance preview, or, in the pop-up of
// the month grid, the day of the current cell.
#include "pelora/menus/modEditMenu.h"

#include "pelora/menus/modEditMenuLinks.h"
#include "platform/runtime/DateText.h"
#include "zel/ZelEnums.h"

#include <cmath>

namespace menus {

namespace {

void occurrenceItems(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    // A row whose scheduled transaction or own account cannot be read is not a data row.
    const TransactionRow* t =
        in.List.HasDataRow() ? Find(in.Records.TransactionRecord, in.List.RowData) : nullptr;
    const AccountRow* accountA = t ? Find(in.Records.Account, t->AccountNumber) : nullptr;
    if (!accountA)
        return;
    MenuArray& f = menu.mnuPCE;
    const int32_t a = t->AccountNumber;
    const std::optional<int32_t> b = t->ToOrFundAccountNumber;
    const int32_t basicA = BasicAccountType(zel, accountA->AccountType);

    f[0].Visible = MenuBarState(menu);
    Show(f, {1, 2, 3, 4});
    const auto showRegister = [&](int index, int32_t account) {
        ShowGoto(menu, &EditMenu::mnuPCE, index, account, AccountNames(in.Records, zel, account));
    };
    if (IsFundBasicType(basicA)) {
        showRegister(5, a);
        if (b)
            showRegister(6, *b);
    } else {
        if (b)
            showRegister(5, *b);
        showRegister(6, a);
    }
    if (t->AccountItemNumber) {
        const AccountItemRow* item = Find(in.Records.AccountItem, *t->AccountItemNumber);
        ShowAccountItemGoto(f[7], *t->AccountItemNumber,
                            zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basicA).toString(),
                            item ? Names(QStringList{item->AccountItemName}) : std::nullopt);
    }
    if (t->PayeeNumber)
        ShowGoto(menu, &EditMenu::mnuPCE, 8, *t->PayeeNumber, PayeeNames(in.Records, *t->PayeeNumber));
    ShowCategoryGotos(menu, &EditMenu::mnuPCE, 9, *t, in.Records);
    ShowClassificationGotos(menu, &EditMenu::mnuPCE, 11, *t, in.Records);
    Show(f, {16, 17});
}

void balancePreviewItems(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    if (!in.BalancePreview.HasDataRow())
        return;
    const int32_t account = in.BalancePreview.RowData;
    const Names names = AccountNames(in.Records, zel, account);
    // Every item names the account: an account that cannot be read offers none of them.
    if (!names)
        return;
    menu.mnuPCE[4].Visible = MenuBarState(menu);
    for (int index : {5, 15, 19})
        ShowGoto(menu, &EditMenu::mnuPCE, index, account, names);
    menu.mnuPCE[18].Visible = true;
}

// A date item: its own text in front of the access-key part kept from its current caption.
void showDateItem(MenuItem& item, int32_t day, const QString& text, int kept) {
    item.Visible = true;
    item.Tag = QString::number(day);
    item.Caption = text + item.Caption.right(kept);
}

void monthGridItems(EditMenu& menu, const EditMenuInput& in) {
    const MonthGridState& g = in.MonthGrid;
    if (g.Row < g.FixedRows || g.Row > g.Rows - 1 || g.Col < 0 || g.Col > g.Cols - 1)
        return;
    const rt::Date first = rt::DateSerial(g.Year, g.Month, 1);
    const int w = rt::Weekday(first, rt::vbSunday);
    const int32_t day = static_cast<int32_t>(std::floor(first.serial)) + g.Cols * (g.Row - g.FixedRows) + g.Col - (w - 1);
    const QString text = in.LongDate ? in.LongDate(rt::Date(day)) : rt::longDateText(rt::Date(day));
    MenuArray& f = menu.mnuPCE;
    showDateItem(f[21], day, QStringLiteral("标记在") + text + QStringLiteral("前到期的每次预期交易"), 4);
    if (g.HasDueMark)
        showDateItem(f[22], day, QStringLiteral("标记在") + text + QStringLiteral("到期的每次预期交易"), 4);
    f[23].Visible = true;
    showDateItem(f[24], day, QStringLiteral("新建下次到期日为") + text + QStringLiteral("的预期交易"), 7);
}

} // namespace

void UpdatePaymentCalendarEditMenu(EditMenu& menu, bool popup, const EditMenuInput& in, _clsZel& zel) {
    if (in.Focus == FocusedGrid::OccurrenceList)
        occurrenceItems(menu, in, zel);
    else if (in.Focus == FocusedGrid::BalancePreview)
        balancePreviewItems(menu, in, zel);
    else if (popup)
        monthGridItems(menu, in);
}

} // namespace menus
