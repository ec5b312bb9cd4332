// The Edit-menu branches of the lists: the account manager, the investment manager, the
// chart-and-report list, payees and categories, and the budget. They follow the selection of
// the window's list whichever control of the window has the focus.
#include "pelora/menus/modEditMenu.h"

#include "pelora/menus/modEditMenuLinks.h"
#include "zel/ZelEnums.h"

namespace menus {

namespace {

// A change item's caption: a two-character verb in front of its access key and ellipsis.
void setVerb(MenuItem& item, const QString& verb) {
    item.Caption = verb + item.Caption.right(7);
}

} // namespace

void UpdateAccountManagerEditMenu(EditMenu& menu, bool popup, const EditMenuInput& in) {
    MenuArray& f = menu.mnuAME;
    if (in.HasSelectedAccount) {
        f[0].Visible = MenuBarState(menu);
        Show(f, {1, 2, 3, 4, 5});
    }
    if (!in.HasSelectedAccount || !popup) {
        f[6].Visible = MenuBarState(menu) || f[1].Visible;
        f[7].Visible = true;
    }
}

void UpdateInvestmentManagerEditMenu(EditMenu& menu, const EditMenuInput& in) {
    MenuArray& f = menu.mnuIME;
    if (!in.List.HasDataRow())
        return;
    const int32_t kind = in.List.RowKind;
    const int32_t number = in.List.RowData;
    if (kind != 1 && kind != 2 && kind != 3)
        return;
    const AccountItemRow* item = nullptr;
    if (kind == 2) {
        // An item that cannot be read is not a data row: no transaction item, rename or
        // delete is offered for a record the menu knows nothing of.
        item = Find(in.Records.AccountItem, number);
        if (!item)
            return;
    }
    f[0].Visible = MenuBarState(menu);
    f[1].Visible = kind != 2;
    f[2].Visible = true;
    if (kind == 2) {
        f[3].Visible = true;
        const auto allows = [&](int32_t type) {
            return in.Records.AccountItemTransactionType.count({item->AccountItemTypeNumber, type}) != 0;
        };
        for (int i = 4; i <= 14; ++i)
            f[static_cast<std::size_t>(i)].Visible = allows(i - 2);
        Show(f, {15, 16, 17});
        f[17].Enabled = allows(zelTTSplitShares);
    }
    Show(f, {18, 19, 20});
    setVerb(f[19], kind == 2 ? QStringLiteral("更名") : QStringLiteral("更改"));
    if (kind == 2) {
        const auto answer = in.Records.AccountItemCanDelete.find(number);
        f[20].Enabled = answer != in.Records.AccountItemCanDelete.end() && answer->second;
    } else {
        f[20].Enabled = true;
    }
}

void UpdateChartReportEditMenu(EditMenu& menu, const EditMenuInput& in) {
    MenuArray& f = menu.mnuCRE;
    if (!in.List.HasDataRow())
        return;
    const ChartReportSubTypeRow* definition = Find(in.Records.ChartReportSubType, in.List.RowData);
    if (!definition)
        return;
    f[0].Visible = MenuBarState(menu);
    f[1].Visible = true;
    if (definition->ChartReportType == zelCRTMyFavorites)
        Show(f, {2, 3, 4});
}

void UpdatePayeesAndCategoriesEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel) {
    MenuArray& f = menu.mnuPACE;
    if (!in.List.HasDataRow()) {
        f[2].Visible = MenuBarState(menu);
        f[3].Visible = true;
        f[3].Enabled = true;
        return;
    }
    f[0].Visible = MenuBarState(menu);
    Show(f, {1, 2, 3, 4, 5});
    const int32_t tab = in.PayeesAndCategoriesType;
    const int32_t kind = in.List.RowKind;
    const auto set = [&](bool details, bool change, const char* verb, bool del) {
        f[1].Enabled = details;
        f[3].Enabled = true;
        f[4].Enabled = change;
        setVerb(f[4], QString::fromUtf8(verb));
        f[5].Enabled = del;
    };
    if (tab == 0 && kind == 1) {
        set(true, true, "更名", true);
    } else if (tab == 1 && (kind == 1 || kind == 4)) {
        set(false, false, "更改", false);
    } else if (tab == 1 && (kind == 2 || kind == 5)) {
        // A category that cannot be read, or whose reserved flag cannot be had, is not offered
        // for change or delete: only a category known to be common is.
        const CategoryRow* category = Find(in.Records.Category, in.List.RowData);
        const rt::Variant reserved =
            category ? zel.GetCategoryInfo(zelCategoryIfIsReserved, category->CategoryAttr, 0, false) : rt::Variant();
        const bool common = category && !reserved.isEmpty() && !reserved.toBool();
        set(true, common, "更改", common);
    } else if (tab == 1 && (kind == 3 || kind == 6)) {
        set(true, true, "更名", true);
    } else if ((tab == 2 || tab == 3) && kind >= 1 && kind <= 3) {
        set(true, true, "更名", true);
    }
}

void UpdateBudgetEditMenu(EditMenu& menu, const EditMenuInput& in) {
    MenuArray& f = menu.mnuBUDE;
    if (!in.List.HasDataRow() || in.List.RowKind == 3 || in.List.RowKind == 7)
        return;
    f[0].Visible = MenuBarState(menu);
    for (std::size_t i = 1; i <= 12; ++i)
        f[i].Visible = true;
}

} // namespace menus
