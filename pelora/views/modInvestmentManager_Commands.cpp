// The investment manager's commands: the buttons, the Edit menu's family, the grid's mouse and
// selection events, the view button with its menu of view types and accounts.
#include "pelora/views/modInvestmentManager.h"
#include "pelora/views/modInvestmentManager_Internal.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/menus/modEditMenuApply.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/register/frmEditTransaction.h"
#include "pelora/views/frmModifyAccount.h"
#include "pelora/views/frmModifyAccountItem.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "pelora/views/frmNewAccountItemOrAccount.h"
#include "pelora/views/frmSplitShares.h"
#include "pelora/views/frmUpdatePrice.h"
#include "pelora/views/modAccountManager.h"
#include "pelora/views/modChartReportDetails.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/DateTime.h"
#include "vosket/clsVosket.h"


#include <cmath>
#include <utility>

namespace modInvestmentManager {

using namespace im;

namespace {

// The selected grid row as a value. With no selection, has stays false and number and kind keep 0,
// so each command's kind test decides what an empty selection does.
struct Selected {
    bool has = false;
    int32_t number = 0;
    int32_t kind = 0;
};

// The row's RowData serves as the record number, and kindOf gives the row kind. With no row
// selected the default-built value is returned.
Selected selected() {
    if (!hasSelectedRow())
        return {};
    return {true, grid()->RowData(grid()->Row()), kindOf(grid()->Row())};
}

// Asks first whether to make an item or an account; Cancel ends the command there. An item goes
// through frmNewAccountItem, an account through the clsVosket wizard. Either way, only a record
// the dialog reports is added to the grid, through UpdateInvestmentGrid mode 1 with its row kind.
void newCommand() {
    using entrycheck::showDialog;
    // The second lambda turns the closed dialog into the result: nullopt on Cancel, otherwise true
    // for a new item and false for a new account.
    const std::optional<bool> item = showDialog<frmNewAccountItemOrAccount>(
        [](frmNewAccountItemOrAccount& d) {
            d.BasicAccountType = zelBATInvestment;
            d.DefaultNewAccountItem = true;
        },
        [](frmNewAccountItemOrAccount& d) { return d.Cancel ? std::nullopt : std::optional<bool>(d.NewAccountItem); });
    if (!item)
        return;
    if (*item) {
        const std::optional<int32_t> number = showDialog<frmNewAccountItem>(
            [](frmNewAccountItem& d) { d.BasicAccountType = zelBATInvestment; },
            [](frmNewAccountItem& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountItemNumber); });
        if (number)
            UpdateInvestmentGrid(1, *number, rkItem);
        return;
    }
    // GetResult fills these; they stay false and 0 when the wizard reports nothing, so the grid is
    // then left alone.
    bool hasAccount = false, hasAssociated = false;
    int32_t account = 0, associated = 0;
    // Any std::exception from the wizard ends the command without a message and without touching
    // the grid.
    try {
        clsVosket wizard;
        wizard.ShowVosket(gDb, gHelpFile, 101, zelBATInvestment, rt::Variant::missing(), false);
        wizard.GetResult(hasAccount, account, hasAssociated, associated);
    } catch (const std::exception&) {
        return;
    }
    if (hasAccount)
        UpdateInvestmentGrid(1, account, rkAccount);
}

// A new investment transaction of a type (the entries 4 to 14 of the Edit menu): the transaction
// edit dialog with the selected item proposed and today's date.
void newTransaction(int32_t transactionType) {
    const Selected s = selected();
    // Only an item row is proposed as the default item; an account row, a total row or no
    // selection gives no default.
    const bool hasItem = s.kind == rkItem;
    const bool written = entrycheck::showDialog<frmEditTransaction>(
        [&](frmEditTransaction& d) {
            d.BasicAccountType = zelBATInvestment;
            d.DefaultAccountItemNumber = hasItem ? s.number : 0;
            d.DefaultAccountNumber = 0;
            d.EditTransactionType = 1;
            d.EnterPaymentCalendarTransactionWork = false;
            d.HasDefaultAccountItemNumber = hasItem;
            d.HasDefaultAccountNumber = false;
            d.IsPaymentCalendarTransaction = false;
            d.ShowCmdAllDonotEnterNow = false;
            // Keeps only the date: the floor drops the serial's time fraction, e.g. 45000.75
            // becomes 45000, midnight of that day.
            d.TransactionDate = rt::Date(std::floor(rt::Now().serial));
            d.TransactionType = transactionType;
        },
        [](frmEditTransaction& d) { return !d.Cancel; });
    // A dialog closed with Cancel leaves the grid as it is; a written transaction refills the
    // whole grid.
    if (written)
        RefillInvestmentGrid();
}

// Account and fund-account rows open frmModifyAccount, and item rows open frmModifyAccountItem.
// Any other kind, including no selection, returns without a dialog. A confirmed change updates
// that row in mode 2 with the same number and kind.
void modifyCommand() {
    const Selected s = selected();
    bool changed = false;
    if (s.kind == rkAccount || s.kind == rkFundAccount)
        changed = !frmModifyAccount::Run(s.number).Cancel;
    else if (s.kind == rkItem)
        changed = entrycheck::showDialog<frmModifyAccountItem>([&](frmModifyAccountItem& d) { d.AccountItemNumber = s.number; },
                                                              [](frmModifyAccountItem& d) { return !d.Cancel; });
    else
        return;
    if (changed)
        UpdateInvestmentGrid(2, s.number, s.kind);
}

// The first account left in the file, Null when none is.
rt::Variant firstAccount() {
    // Handed to AfterAccountDeleted as the account left in the file, or Null when the file has
    // none.
    const auto all = allAccounts();
    return all.empty() ? rt::Variant::null() : rt::Variant(all.front().number);
}

void deleteAccountRow(const Selected& s) {
    QString question = QStringLiteral("若您删除此帐户，则该帐户的所有交易均将被删除且不能恢复。");
    if (s.kind == rkFundAccount) {
        // The row stands for the fund account itself, not only for its link: say which account goes.
        const auto a = account(s.number);
        question = QStringLiteral("若您删除资金帐户“") + (a ? a->name : QString()) +
                   QStringLiteral("”，则该帐户的所有交易均将被删除且不能恢复。");
    }
    // Anything but Yes leaves the account untouched.
    if (rt::MsgBox(question + QStringLiteral("\r\n\r\n确实要删除此帐户吗？"), rt::vbYesNo | rt::vbQuestion, gAppTitle) !=
        rt::vbYes)
        return;
    if (!modAccountManager::DeleteAccountRecord(s.number)) {
        rt::MsgBox(QStringLiteral("不能删除此帐户。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    modAccountManager::AfterAccountDeleted(s.number, firstAccount());
    // When the deleted account is the one the view is narrowed to (view type 2), that view cannot
    // stay, so the view type goes back to 0. Otherwise only the deleted row is taken out through
    // mode 4.
    if (s.kind == rkAccount && (gInvestmentViewType == 2 && gInvestmentAccountNumber == s.number))
        SetInvestmentViewType(0, 1, 0);
    else
        UpdateInvestmentGrid(4, s.number, s.kind);
}

void deleteItemRow(const Selected& s) {
    // Deleting an item takes its price history with it: ask first.
    if (rt::MsgBox(QStringLiteral("若您删除此投资项目，则该投资项目的所有价格记录均将被删除且不能恢复。\r\n\r\n确实要删除此投资项目吗？"),
                   rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes)
        return;
    // The outcome of the deletion. 0 means success. An rt::Error keeps its number, so the
    // item-has-transactions refusal gets its own message; any other exception becomes -1 and the
    // generic failure. The inner block ends the hourglass before any message box.
    long error = 0;
    {
        rt::HourglassCursor hourglass;
        try {
            rt::Variant item(s.number);
            gZel.ModifyAccountItemTableRecord(zelMTRTDel, gDb, rsAccountItem, item);
        } catch (const rt::Error& e) {
            error = e.number();
        } catch (const std::exception&) {
            error = -1;
        }
    }
    if (error == zelENAccountItemHasTransaction) {
        rt::MsgBox(QStringLiteral("投资项目有交易，因此不能删除此投资项目。您可以先删除此投资项目的所有交易后再删除此投资项目。"),
                   rt::vbInformation, gAppTitle);
        return;
    }
    if (error != 0) {
        rt::MsgBox(QStringLiteral("不能删除此投资项目。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    UpdateInvestmentGrid(4, s.number, rkItem);
}

// A transaction entry chosen in the pop-up over an item row, run once the pop-up has closed (0: none).
int gPendingPopupEntry = 0;

// The right button released over a data cell of the grid: the row is selected and, for an
// account, item or fund-account row, the Edit menu pops up for it; total rows get no menu.
void popUpForRow(frmMain& f, double x, double y) {
    vbf::FlexGrid* g = grid();
    const int row = g->MouseRow(), col = g->MouseCol();
    // A release over a fixed row, or outside the grid's rows or columns, does nothing.
    if (row < g->FixedRows() || row > g->Rows() - 1 || col < 0 || col > g->Cols() - 1)
        return;
    // The clicked row is selected and remembered first, so the Edit menu's commands act on that
    // row.
    SelectGridRow(0, g, gGridEventsEnabled, true, row);
    RememberInvestmentRow();
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(true);
    const int32_t kind = kindOf(row);
    if (kind == rkAccount || kind == rkItem || kind == rkFundAccount) {
        gPendingPopupEntry = 0;
        // Set only for item rows. While it is true, mnuIME_Click parks a transaction entry (4 to
        // 14) in gPendingPopupEntry instead of opening its dialog from inside the pop-up.
        f.mPopupMenuShowing = kind == rkItem;
        vbf::PictureBox* panel = f.picWindow(wndInvestmentManager);
        // x and y are relative to the grid; adding the grid's and the window panel's offsets
        // places the menu at the pointer in form coordinates.
        f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + x, panel->Top() + g->Top() + y);
        f.mPopupMenuShowing = false;
        // Reads the parked entry and resets it to 0 in one step. The entry then runs with
        // mPopupMenuShowing already false, so its dialog opens now.
        if (const int entry = std::exchange(gPendingPopupEntry, 0))
            mnuIME_Click(entry);
    }
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

// Drops the view menu just below the button: left at panel left plus button left, top at panel top
// plus button top plus button height.
void viewButtonDown(frmMain& f) {
    TxButton* b = f.txcIM(0);
    f.DropDown(b, f.mnuInvestmentView, f.picWindow(wndInvestmentManager)->Left() + b->Left(),
               f.picWindow(wndInvestmentManager)->Top() + b->Top() + b->Height());
}

} // namespace

// Index 0 opens the register, 1 the details, 2 makes a new record, 3 deletes, 4 updates a price
// and 5 splits shares. Register and delete act only on the row kinds they test; other indexes do
// nothing.
void cmdIM_Click(int index) {
    frmMain& f = form();
    const Selected s = selected();
    const rt::Variant none = rt::Variant::null();
    switch (index) {
    case 0:
        if (s.kind == rkAccount || s.kind == rkFundAccount)
            f.GotoWindow(wndAccountRegister, rt::Variant(s.number), none, none, false);
        break;
    case 1:
        if (s.kind == rkAccount || s.kind == rkFundAccount)
            f.GotoWindow(wndAccountDetails, rt::Variant(s.number), none, none, false);
        else if (s.kind == rkItem)
            f.GotoWindow(wndAccountItemDetails, rt::Variant(s.number), none, none, false);
        break;
    case 2: newCommand(); break;
    case 3:
        if (s.kind == rkAccount || s.kind == rkFundAccount)
            deleteAccountRow(s);
        else if (s.kind == rkItem)
            deleteItemRow(s);
        break;
    case 4:
        // The selected number goes for any row kind, and the third argument tells whether it names
        // an item. With no selection that is 0 and false.
        if (frmUpdatePrice::Run(zelBATInvestment, s.number, s.kind == rkItem))
            RefillInvestmentGrid();
        break;
    case 5:
        if (frmSplitShares::Run(zelBATInvestment, s.number, s.kind == rkItem))
            RefillInvestmentGrid();
        break;
    default: break;
    }
}

// Entries 4 to 14 make a transaction of type index minus 2, e.g. entry 4 gives type 2 and entry 14
// type 12. Entry 19 modifies the row. Entries 1, 2, 16, 17 and 20 run cmdIM buttons 0, 1, 4, 5 and
// 3. Other entries are ignored.
void mnuIME_Click(int index) {
    frmMain& f = form();
    if (index >= 4 && index <= 14) {
        // From the pop-up over the grid the dialog opens once the menu has closed.
        if (f.mPopupMenuShowing) {
            gPendingPopupEntry = index;
            return;
        }
        newTransaction(index - 2);
        return;
    }
    switch (index) {
    case 19: modifyCommand(); break;
    case 1: cmdIM_Click(0); break;
    case 2: cmdIM_Click(1); break;
    case 16: cmdIM_Click(4); break;
    case 17: cmdIM_Click(5); break;
    case 20: cmdIM_Click(3); break;
    default: break;
    }
}

namespace {
// Runs with the main form to hook the investment manager's window into it: the show and refill
// hooks, the column fitting, and the events of its buttons, chart, grid and menus.
const ViewInstaller installModInvestmentManagerCommands([](frmMain& f) {
    f.viewHooks[wndInvestmentManager].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        ShowInvestmentManagerWindow();
    };
    f.viewHooks[wndInvestmentManager].refill = [] { RefillInvestmentGrid(); };
    auto previous = f.layoutHost().viewFitting;
    // Chains onto the fitting hook that was there before. Only the investment name column is
    // handled here, and the result tells whether a database is open. Every other routine goes to
    // the previous hook, or gets false when there is none.
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::InvestmentNameColumn) {
            if (gDb)
                FitInvestmentNameColumn(mode);
            return gDb != nullptr;
        }
        return previous ? previous(routine, mode, arg) : false;
    };

    f.cmdIM.on(&vbf::CommandButton::Click, &f, [](int index) { cmdIM_Click(index); });
    f.cmdIM.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) { gWindowFocus[wndInvestmentManager] = f.cmdIM(index); });
    QObject::connect(f.mscIM(0), &chart::ChartControl::GotFocus, &f,
                     [&f] { gWindowFocus[wndInvestmentManager] = f.mscIM(0); });
    ConnectReservedChartPopup(f, wndInvestmentManager, f.mscIM(0), [] { return zelCRSTARESPortfolioValue; });

    vbf::FlexGrid* g = f.msgIM(1);
    QObject::connect(g, &vbf::FlexGrid::Compare, &f, [](int r1, int r2, int& cmp) { CompareHandler(r1, r2, cmp); });
    QObject::connect(g, &vbf::FlexGrid::EnterCell, &f, [] {
        if (gGridEventsEnabled)
            RememberInvestmentRow();
    });
    // While the left button (bit 1) is held, the selection follows the pointer. A row above the
    // data is clamped to the first data row by max, and a grid with no data rows selects nothing.
    QObject::connect(g, &vbf::FlexGrid::MouseMove, &f, [g](int button, int, double, double) {
        if (!(button & 1))
            return;
        const int r = g->MouseRow();
        if (r >= 0 && r <= g->Rows() - 1 && g->Rows() > g->FixedRows())
            SelectGridRow(0, g, gGridEventsEnabled, true, std::max(r, g->FixedRows()));
        RememberInvestmentRow();
    });
    // The left bit is tested first, so a release with both buttons counts as a left release.
    QObject::connect(g, &vbf::FlexGrid::MouseUp, &f, [&f, g](int button, int, double x, double y) {
        if (button & 1)
            EnsureGridRowVisible(g);
        else if (button & 2)
            popUpForRow(f, x, y);
    });
    menus::AppliedEditMenu(f); // makes the Edit menu's items, so that their clicks can be connected
    // Looks up the Edit menu items 1 to 20 by name; an index with no item is skipped.
    for (int i = 1; i <= 20; ++i)
        if (auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuIME"), i)))
            QObject::connect(m, &vbf::Menu::Click, &f, [i] { mnuIME_Click(i); });

    // Index 2 does nothing here: that view type is reached through mnuInvestmentAccount, whose
    // items carry the account in their Tag.
    for (int i : f.mnuInvestmentViewType.indices())
        QObject::connect(f.mnuInvestmentViewType(i), &vbf::Menu::Click, &f, [&f, i] {
            // The menu has already turned the item's check mark over: the view type decides.
            if (i == 2)
                return;
            // Choosing the type already shown only puts back the check mark the click took off.
            if (i == gInvestmentViewType)
                f.mnuInvestmentViewType(i)->setChecked(true);
            else
                SetInvestmentViewType(i, 1, 0);
        });
    f.mnuInvestmentAccount.on(&vbf::Menu::Click, &f, [&f](int index) {
        vbf::Menu* m = f.mnuInvestmentAccount(index);
        // The item's Tag holds the account number. Picking the account already shown in view type
        // 2 just restores its check mark.
        const int32_t account = m->Tag().toInt();
        if (gInvestmentViewType == 2 && account == gInvestmentAccountNumber)
            m->setChecked(true);
        else
            SetInvestmentViewType(2, 1, account);
    });

    ConnectViewButton(f, f.txcIM(0), [&f] { viewButtonDown(f); });
});
} // namespace

} // namespace modInvestmentManager
