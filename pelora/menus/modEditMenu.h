#pragma once
// The main window's Edit menu as a model. The menu serves twice: as the Edit menu of the menu
// bar and as the right-click pop-up of the views' lists. Which of its items show, how they are
// captioned and what record they lead to depends on the view shown, the control that has the
// focus, the row selected in it and the records that row names. UpdateViewEditMenu computes
// that state from plain inputs; the main window reads the inputs from its controls and the data
// file, and applies the state to its menu actions (the menu bar and the pop-up alike).
#include "zel/clsZel.h"

#include "platform/runtime/DateTime.h"
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace menus {

// One item of the Edit menu. Captions, Tags and the Enabled and Checked states live in the item
// and carry over from one rebuild to the next; the rebuild sets them only where its rules say.
struct MenuItem {
    QString Caption;
    QString Tag;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;

    bool IsSeparator() const { return Caption == QLatin1String("-"); }
};
using MenuArray = std::vector<MenuItem>;

// A "mark as" submenu: one item per reconcile flag, a separator and "作废(&V)".
struct MarkAsMenu {
    MenuArray Flags;
    MenuItem VoidSepBar;
    MenuItem Void;
};

// Every item of mnuEdit: the text-editing section and the families of the views.
struct EditMenu {
    MenuArray mnuWDE;
    MenuArray mnuARE, mnuPCE, mnuAME, mnuIME, mnuCRE, mnuPACE, mnuAIDE, mnuPDE, mnuCDE, mnuCLDE, mnuBUDE;
    MarkAsMenu mnuAREMarkAs, mnuAIDEMarkAs, mnuPDEMarkAs, mnuCDEMarkAs, mnuCLDEMarkAs;
};

// The Edit menu as the main window's form holds it: every item visible and enabled, with its
// designed caption; the mark-as submenus hold only their designed element 0.
EditMenu EditMenuFromForm();

// The flag items of the five mark-as submenus, one per reconcile flag of the data-file library.
void BuildFlagTypeMenus(EditMenu& menu, _clsZel& zel);
// Hides every item of every view's family (submenu items are left alone).
void HideViewEditMenus(EditMenu& menu);
// Shows or hides the text-editing items mnuWDE(1) to mnuWDE(6).
void ShowWindowEditMenu(EditMenu& menu, bool show);

// ---------------------------------------------------------------------------------------------
// Inputs: what the rebuild reads from the window and from the data file
// ---------------------------------------------------------------------------------------------

// The selection of a grid: a data row is selected when FixedRows <= Row <= Rows - 1.
struct GridState {
    int32_t Row = 0;
    int32_t FixedRows = 1;
    int32_t Rows = 1;
    int32_t RowData = 0;  // the record number of the selected row
    int32_t RowKind = 0;  // the row kind the window wrote into the row's last column
    bool HasDataRow() const { return Row >= FixedRows && Row <= Rows - 1; }
};

// The payment calendar's month grid: its current cell, the month shown and whether the cell's
// day carries the due mark.
struct MonthGridState {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t FixedRows = 1;
    int32_t Rows = 1;
    int32_t Cols = 7;
    int32_t Year = 1900;
    int32_t Month = 1;
    bool HasDueMark = false;
};

// Which of the current view's grids has the focus (any other control: None).
enum class FocusedGrid {
    None,
    OccurrenceList,  // msgPC(1)
    BalancePreview,  // msgPC(3)
    MonthGrid,       // msgPC(4)
    ChildList,       // msgCD(0), msgCLD(0)
    TransactionList, // msgCD(2), msgCLD(2), msgPD(1), msgAID(1)
};

// The kind of the focused control, as the text-editing items test it.
enum class FocusedControlKind { Other, TextBox, RichTextBox, ComboBox };

struct TransactionRow {
    int32_t AccountNumber = 0;
    std::optional<int32_t> ToOrFundAccountNumber;
    int32_t TransactionFlagType = 0;
    int32_t TransactionRecordType = 0;
    int32_t TransactionType = 0;
    std::optional<int32_t> AccountItemNumber, PayeeNumber, CategoryNumber, SubCategoryNumber;
    std::optional<int32_t> Classification1ItemNumber, Classification1SubItemNumber;
    std::optional<int32_t> Classification2ItemNumber, Classification2SubItemNumber;
};
struct AccountRow { int32_t AccountType = 0; QString AccountName; };
struct AccountItemRow { int32_t AccountItemTypeNumber = 0; QString AccountItemName; };
struct AccountItemTypeRow { QString AccountItemTypeName; };
struct PayeeRow { QString PayeeName; };
struct CategoryRow { int32_t CategoryType = 0; int32_t CategoryAttr = 0; QString CategoryName; };
struct SubCategoryRow { int32_t CategoryNumber = 0; QString SubCategoryName; };
struct ClassificationRow { QString ClassificationName; };
struct ClassificationItemRow { int32_t ClassificationNumber = 0; QString ClassificationItemName; };
struct ClassificationSubItemRow { int32_t ClassificationItemNumber = 0; QString ClassificationSubItemName; };
struct ChartReportSubTypeRow { int32_t ChartReportType = 0; };

// The records the selected row names, as read from the data file by their keys. A record that
// is not here could not be read.
struct MenuRecords {
    std::map<int32_t, TransactionRow> TransactionRecord;
    std::map<int32_t, AccountRow> Account;
    std::map<int32_t, AccountItemRow> AccountItem;
    std::map<int32_t, AccountItemTypeRow> AccountItemType;
    std::map<int32_t, PayeeRow> Payee;
    std::map<int32_t, CategoryRow> Category;
    std::map<int32_t, SubCategoryRow> SubCategory;
    std::map<int32_t, ClassificationRow> Classification;
    std::map<int32_t, ClassificationItemRow> ClassificationItem;
    std::map<int32_t, ClassificationSubItemRow> ClassificationSubItem;
    std::map<int32_t, ChartReportSubTypeRow> ChartReportSubType;
    // The (account-item type, transaction type) pairs of AccountItemTransactionType.
    std::set<std::pair<int32_t, int32_t>> AccountItemTransactionType;
    // The answer of the library's delete check for an account item: true when it may be
    // deleted, false when the library refused. No answer: the check could not be made.
    std::map<int32_t, bool> AccountItemCanDelete;
};

struct EditMenuInput {
    int32_t CurrentWindow = 0;
    FocusedGrid Focus = FocusedGrid::None;

    // The view's list: msgAR(0), msgPC(1), msgIM(1), msgCR(0), msgPAC(1), msgBUD(0), or the
    // transaction list of a details view.
    GridState List;
    // The child list of category and classification details (msgCD(0), msgCLD(0)).
    GridState ChildList;
    // The payment calendar's balance preview msgPC(3) and month grid msgPC(4).
    GridState BalancePreview;
    MonthGridState MonthGrid;
    // The account manager: whether lvwAM(0) has a selected account.
    bool HasSelectedAccount = false;

    // The register: its account and the state of its entry row.
    int32_t CurrentAccountNumber = 0;
    int32_t CurrentAccountType = 0;
    int32_t CurrentAccountFlags = 0;
    int32_t EditState = 0;
    int32_t EditTransactionType = 0;
    bool EditHasAccountItem = false;

    int32_t PayeesAndCategoriesType = 0;
    int32_t CategoryDetailsRowType = 0;
    int32_t ClassificationDetailsNumber = 0;
    int32_t ClassificationDetailsRowType = 0;

    MenuRecords Records;

    // The focused control as the text-editing items see it, the clipboard, and the last
    // search conditions of the two find dialogs.
    FocusedControlKind FocusKind = FocusedControlKind::Other;
    bool FocusIsDropDownList = false;  // a combo box of style 2
    bool FocusHasSelText = false;
    bool FocusLocked = false;
    bool ClipboardHasText = false;
    QString FundFindCondition;
    QString InvestmentFindCondition;

    // A day in the user's long date format (the date items of the payment calendar); empty:
    // the system's long date.
    std::function<QString(rt::Date)> LongDate;
};

// The rebuild of the Edit menu for the current view: pure, from the menu as the last rebuild
// left it to the menu for this view, focus, row and records. popup selects the pop-up state.
EditMenu UpdateViewEditMenu(EditMenu menu, bool popup, const EditMenuInput& in, _clsZel& zel);

// The refresh when the Edit menu drops down from the menu bar: the Enabled state of cut, copy,
// paste, find, find next and the register's OK item.
EditMenu UpdateClipboardAndFindItems(EditMenu menu, const EditMenuInput& in, _clsZel& zel);

// The TransactionFlagType a transaction gets when one of its sides is marked with a reconcile
// flag from a mark-as submenu: the flag replaces the low four bits (the transaction's own
// account) or the next four (the other account), and the rest, the price-record mark (128)
// among it, is kept.
int32_t MarkedTransactionFlagType(int32_t oldFlagType, int32_t flag, bool otherAccountSide);

// The branches of the rebuild, one per window (each starts from the frame's state).
void UpdateRegisterEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel);
void UpdatePaymentCalendarEditMenu(EditMenu& menu, bool popup, const EditMenuInput& in, _clsZel& zel);
void UpdateAccountManagerEditMenu(EditMenu& menu, bool popup, const EditMenuInput& in);
void UpdateInvestmentManagerEditMenu(EditMenu& menu, const EditMenuInput& in);
void UpdateChartReportEditMenu(EditMenu& menu, const EditMenuInput& in);
void UpdatePayeesAndCategoriesEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel);
void UpdateBudgetEditMenu(EditMenu& menu, const EditMenuInput& in);
void UpdateDetailsEditMenu(EditMenu& menu, const EditMenuInput& in, _clsZel& zel);

} // namespace menus
