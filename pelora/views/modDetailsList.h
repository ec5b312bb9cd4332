#pragma once
// What the payee, category and classification details views share: the transaction list (a
// header grid and a data grid whose RowData is the listed record; the category and classification
// lists, which include split parts, keep the whole transaction's number in column 4), its signed
// amounts and exact total, its sort and refresh after an edit; the name list of subcategories or
// sub-items; the comment commit; the reserved activity chart; and the flag and void commands.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vbf {
class FlexGrid;
class Label;
class TextBox;
class CommandButton;
} // namespace vbf
namespace chart {
class ChartControl;
}

namespace detailslist {

// Drawing of a grid off for a scope, back as it was at its end (also on an error).
struct NoRedraw {
    vbf::FlexGrid* g;
    bool saved;
    explicit NoRedraw(vbf::FlexGrid* grid);
    ~NoRedraw();
    NoRedraw(const NoRedraw&) = delete;
    NoRedraw& operator=(const NoRedraw&) = delete;
};

// --- pure rules ------------------------------------------------------------------------------

// The signed amount of a transaction as the details lists show it: money leaving the account is
// negative. `payeeRule` reverses the sign for liability and creditor-rights accounts (also as the
// fund side of an investment transaction), as the payee view shows them.
struct SignInput {
    rt::Currency total;
    bool isVoid = false;
    int32_t basicAccountType = 0;   // bits of the transaction's account
    int32_t accountType = 0;
    int32_t direction = -1;         // zelIODT... of the transaction type; -1 none
    std::optional<int32_t> toOrFundAccountType; // the type of the to-or-fund account, when there is one
};
rt::Currency SignedAmount(const SignInput& in, bool payeeRule);

// The flag byte after one side was marked with `flag` (price-record mark 128 dropped): the low
// four bits for a fund account's own side, the high four bits otherwise.
int32_t FlagByteAfterMark(int32_t stored, int32_t flag, bool fundAccount);
// The flag a list shows for a transaction (its own side for a fund account, else the fund side).
int32_t ShownFlag(int32_t stored, bool fundAccount);

// The exact amount kept in a row's hidden last column, and back.
QString AmountKey(rt::Currency amount);
rt::Currency AmountFromKey(const QString& key);

// Fits the elastic `column` of a list grid (the hidden last column not counted) to the grid's
// width, at least the width of `sample` in the grid's font, leaving room for the vertical scroll
// bar whenever the rows need one; `heads` takes the same width. True when the width changed.
// Lays the view's panel out again after the view was shown or refilled: rows the view showed or
// hid, and lists that grew, move what its box and the least layout size must hold, and the panel
// is otherwise laid out only when it is resized.
void LayOutShownView(int window);

bool FitListColumn(vbf::FlexGrid* grid, int column, vbf::FlexGrid* heads, const QString& sample);

// --- the transaction list --------------------------------------------------------------------

struct TxList {
    vbf::FlexGrid* grid = nullptr;   // the rows
    vbf::FlexGrid* header = nullptr; // the column titles
    vbf::Label* totalLabel = nullptr;
    int window = 0;                  // the view's panel index
    bool withWholeColumn = true;     // column 4 holds the whole transaction (category, classification)
    bool payeeRule = false;          // signs as the payee view shows them
    QString elasticSample;           // "收付人X" or "类别X"
    // The text of the elastic column (column 2) for a listed record.
    std::function<QString(int32_t record)> elasticText;
};

// A payee's name as the lists show it, read once per fill.
QString PayeeName(int32_t payee);

// Fills the list from a query of TransactionRecord rows; sorts, fits, selects the first row and
// shows the total. Errors end the fill quietly, as the views want.
void Fill(TxList& list, const QString& sql);
// The elastic column's fit: mode 0 refits the cells when the width changed, 1 always, 2 never.
bool FitElasticColumn(TxList& list, int mode);
// The exact sum of the listed amounts, written once into the total label.
rt::Currency ShowTotal(TxList& list);
// Appends one record's row (and its cells, the elastic one included).
int AddRow(TxList& list, int32_t record);
// The whole transaction of a row: column 4, or the row's own record for the payee list.
int32_t WholeOfRow(const TxList& list, int row);
// Removes every row of transaction `whole`.
void RemoveRowsOf(TxList& list, int32_t whole);
// Sorts and keeps or selects `select` (a record number) when given.
void SortAndSelect(TxList& list, std::optional<int32_t> select);
// The sort comparison of the transaction lists: date, number text, record number.
int CompareTransactions(int32_t a, int32_t b);
// Connects the grid's sort comparison.
void ConnectCompare(vbf::FlexGrid* grid, const std::function<int(int32_t, int32_t)>& compare);

// --- the name list (subcategories, sub-items) --------------------------------------------------

struct NameList {
    vbf::FlexGrid* grid = nullptr;
    int window = 0;
    QString sample;
    std::function<QString(int32_t)> name;
};
void FillNames(NameList& list, const QString& sql, const char* numberField);
bool FitNameColumn(NameList& list, int mode);
void RemoveGridRow(vbf::FlexGrid* grid, int row);

// --- chart and comment ---------------------------------------------------------------------------

// The title of a reserved definition: its date range's description, "的" and its title.
QString ReservedChartTitle(int32_t attribute);
// Draws a reserved chart with its parameters.
void DrawReservedChart(int32_t attribute, chart::ChartControl* chart, const rt::Variant& p1, const rt::Variant& p2);

// Commits a changed box of a details view: nothing when unchanged or when the focus is outside
// `window`'s panel; else trims, writes through `write` (which raises the library's refusal) and
// clears the changed flag. A refusal is reported once with `failure` and the box falls back to
// the value the file keeps (`stored`; none when the record cannot be read, and then the text the
// box showed before the edit), unchanged, so that the user can leave the view and is not asked
// again; nothing else is lost, since the file never took the typed text.
// Returns false when a write was refused.
// How many times CommitBox has offered a changed box to the library since the program started:
// a leave check that moves the focus out of a box compares it before and after, so that a box
// the move offered already (and whose refusal the user was told) is not offered a second time.
int BoxesOffered();
bool CommitBox(vbf::TextBox* box, int window, const std::function<void(const QString&)>& write,
               const QString& failure, const std::function<std::optional<QString>()>& stored);

// --- flag, void, edit and move ----------------------------------------------------------------------

// Which side of a transaction a flag command marks: the side a list shows (the transaction's own
// account for a fund account, else its fund account), or always the own account.
enum class FlagSide { Shown, Own };

// Marks transaction `record` with a reconcile flag (0, 1, 2) on `side`, keeping the other side's
// flag; then refreshes through `refresh`. False when nothing was written: the transaction already
// has that flag, it is gone, or the library refused (after its message).
bool MarkFlag(int32_t record, int32_t flag, FlagSide side, const std::function<void()>& refresh);
// Voids transaction `record`, or restores it when it is void (a split part: 4 and 5).
bool ToggleRecordVoid(int32_t record, const std::function<void()>& refresh);

// The same for the whole transaction of a list's selected row.
bool SetFlag(TxList& list, int32_t flag, const std::function<void()>& refresh);
bool ToggleVoid(TxList& list, const std::function<void()>& refresh);

// Opens transaction `record` in the transaction edit dialog, after the reconciled-change
// question; true when it was saved, so that the view refreshes its rows.
bool EditTransactionRecord(int32_t record);
// The same for the whole transaction of the selected row.
bool EditTransaction(TxList& list);

// Moves transaction `record` to another account in the move dialog, after the reconciled-change
// question: its own account, or with `ownAccount` empty the side a list shows (the own account of
// a fund account's transaction, the fund account of an investment transaction). True when moved.
bool MoveTransactionRecord(int32_t record, std::optional<bool> ownAccount);
// The same for the whole transaction of the selected row.
bool MoveTransaction(TxList& list);

// --- the lists' mouse, keyboard and focus ------------------------------------------------------------

// The events a details view's list shares with the others: the focus colours and memory, the
// Edit menu rebuilt as the focus and the selected row change, the selection dragged with the
// left button, and the right button's pop-up of the Edit menu over a data row.
void ConnectListEvents(vbf::FlexGrid* grid, int window);
// A command that opens a dialog waits for the Edit menu's pop-up to close: while the pop-up is
// open this keeps `item` (the main window's Edit-menu item `name`(`index`)) to run after it and
// answers true.
bool DeferWhilePopup(const char* name, int index);

// Connects the Click of the main window's Edit-menu item `name`(`index`) (index -1: no index) to
// `run`; false when the Edit menu has no such item.
bool ConnectEditMenuItem(const char* name, int index, const std::function<void()>& run);
// Connects a details view's go-to items: from `first` on, the registers of the first and second
// account, the account item, the payee (when `withPayee`), the category, the sub-category and the
// two classifications' item and sub-item; each goes to its view with the item's Tag as its key.
void ConnectGoToItems(const char* family, int first, bool withPayee);

// The row of a list that is selected, or -1.
int SelectedRow(vbf::FlexGrid* grid);

} // namespace detailslist
