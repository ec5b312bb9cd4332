#pragma once
// The account register, view 1 of the main window: the grid msgAR(0) of one account's
// transactions with their running balances, its date range, range type, orders and appearance,
// the balance labels, the side buttons and the commands on the selected transaction.
//
// What other parts of the program use:
//  - the entry row reads the selected transaction (RegisterSelectedRecordNumber) and, after it has
//    written one, calls RefreshRegisterAfterChange (1 with the new record number, 2 with the grid
//    row of a changed one); it reads stored rows the way the grid shows them through
//    RegisterRecordOf and RegisterCells();
//  - the entry row gives its own routines to the register through RegisterEntryHooks(), and the
//    dialogs built elsewhere through RegisterDialogHooks(); an empty hook leaves the command
//    saying that it is not available yet.
#include "pelora/register/modAccountRegister_Cells.h"

#include <cstdint>
#include <functional>
#include <optional>

class frmMain;
class QWidget;
namespace vbf {
class FlexGrid;
}

// --- the grid and its rows --------------------------------------------------------------------

vbf::FlexGrid* RegisterGrid();
// The record number of the selected row; nothing when the new-transaction row (or no row) is
// selected.
std::optional<int32_t> RegisterSelectedRecordNumber();
// The stored transaction of a record number as the cell builders read it; nothing when the row is
// missing.
std::optional<RegisterRecord> RegisterRecordOf(int32_t transactionRecordNumber);
// The cell source over the open data file (names of accounts, payees, categories and the
// running balances), for the builders wherever a view of one account shows a transaction.
const RegisterCellSource& RegisterCells();

// --- set-up, fill and refresh -----------------------------------------------------------------------

// The show routine of view 1: makes the account current, dresses the view for its kind and fills.
void SetupAccountRegister(int32_t accountNumber);
// Fills the grid again for the current account, date range and range type; false when it failed
// (the user was told).
bool FillRegister();
// Puts the rows in the register's order again (after the order changes); the selected row stays
// selected.
void SortRegister();
// After one transaction was written: 1 a new one (value its record number), 2 the transaction of
// grid row value changed, 4 the transaction of grid row value left the register.
void RefreshRegisterAfterChange(int mode, int32_t value);
// Rebuilds the Edit menu for the selected row and shows the row in the edit area.
void OnRegisterSelectionChanged();
void UpdateRegisterBalanceLabels();

// --- layout (mode 0 refresh on change, 1 always, 2 only set) ------------------------------------------
bool SetupRegisterColumns(int mode);
bool ResizeRegisterColumns(int mode);
bool UpdateEditAreaHeight(int mode, bool forAllKinds, float& height);

// --- the entry row's routines, given by the entry row ---------------------------------------------
struct EntryHooks {
    std::function<void(bool inEditArea)> layoutEditRow;
    std::function<void(int mode)> beginEditTransaction;
    std::function<void(bool cancel, bool save, int32_t recordNumber)> endEditTransaction;
    std::function<void()> showSelectionInEditArea;
    std::function<void()> positionEditRowOverGrid;
    std::function<void(int index)> commitComboBox;  // cboARTE_LostFocus(index)
    std::function<void(int index)> commitTextBox;   // txtARTE_LostFocus(index)
    // Asks before a reconciled transaction is changed; true to go on. Empty: no question.
    std::function<bool(int32_t transactionRecordNumber)> confirmChangeReconciled;
    // The split command while the entry row holds a pending edit.
    std::function<void()> splitEditRowTransaction;
};
EntryHooks& RegisterEntryHooks();

struct RegisterRecord;

// --- dialogs built elsewhere -------------------------------------------------------------------------
struct RegisterDialogs {
    // frmSplitTransaction: with the parent's account, new (1) or existing (2), its type as the
    // register shows it and its amount; returns whether the user finished (false: cancelled).
    std::function<bool(int32_t accountNumber, int32_t parentEditType, int32_t transactionType, rt::Currency& total)>
        splitTransaction;
    // frmAddToPaymentCalendar for one transaction; returns whether a scheduled one was created.
    std::function<bool(int32_t transactionRecordNumber)> addToPaymentCalendar;
    // frmUpdatePrice and frmSplitShares; return whether something was written.
    std::function<bool(int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem)> updatePrice;
    std::function<bool(int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem)> splitShares;
    // frmBuyInvestment changing a buy of an investment account, seen from the register of the fund
    // account that paid for it; returns whether the user cancelled.
    std::function<bool(const RegisterRecord& buy)> changeBuyFromFund;
};
RegisterDialogs& RegisterDialogHooks();

// --- commands ------------------------------------------------------------------------------------------

// The register's Edit-menu items mnuARE(index) (1 OK, 2 Cancel, 4 Edit, 5 split, 7..15 go to the
// related record, 19 add to the payment calendar, 20 move, 22 delete, 23 new).
void RegisterEditCommand(int index);
// The register's Edit menu popped up over a control of the register (x, y in the control's
// twips), set for the selected row while it is open.
void PopUpRegisterEditMenu(QWidget* over, double x, double y);
// The entry row's category list for the current account and the row's type (expenses first for a
// type that decreases the account); dependentMode 0 or 1 refills the subcategory list as well.
void FillEntryRowCategoryList(int32_t dependentMode);
// Shows or hides the transaction edit area below the grid (the option itself is not touched): the
// entry row moves into the area or onto the grid's cells.
void ShowHideTransactionEditArea(bool show);
// The mark submenu: a reconcile flag, or void.
void MarkSelectedAsFlag(int32_t flag);
void MarkSelectedAsVoid();
// Whether the pending entry row's mark items are checked (the entry row reads them at commit).
int32_t PendingFlagMark();
bool PendingVoidMark();
void SetPendingMarks(int32_t flag, bool isVoid);
// The main window's fixed Edit items: 1 cut, 2 copy, 3 paste, 5 find, 6 find next.
void WindowEditCommand(int index);
// The side buttons cmdAR(0..4).
void RegisterButtonCommand(int index);

// Unloads a find dialog that does not fit the view shown.
void CloseFindDialogs();
// The find conditions of the two find dialogs are forgotten when a file is opened or closed.
void ForgetFindConditions();

// One search of the find dialogs and of Find Next: the register's query with the condition, from
// the top of the register's order (newSearch) or after the selected row. Selects the first row
// found, or the new-transaction row with "查找完毕！"; false when the selected row had nothing
// after it. Errors of the query are raised.
bool FindNextTransaction(const QString& condition, bool newSearch);
