#pragma once
// The investment manager (view 4): the investment accounts with the items they hold, each item's
// latest price, quantity and value, each account's associated fund account and total, or every
// item once with the quantity over all accounts; the combined value of all investment accounts and
// their fund accounts, the portfolio chart, and the commands on the selected row.
//
// Grid msgIM(1): column 0 the name, 1 the latest price, 2 the quantity, 3 the value, 4 (hidden)
// the investment account the row belongs to, 5 (hidden) the row kind.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace modInvestmentManager {

enum RowKind : int32_t {
    rkAccount = 1,        // an investment account
    rkItem = 2,           // an item held (view type 1: an item over all accounts)
    rkFundAccount = 3,    // the associated fund account of an investment account
    rkAccountTotal = 4,   // one account and its fund account together
    rkFundAccountsTotal = 5, // all associated fund accounts (view type 1)
};

// --- pure rules -------------------------------------------------------------------------------------
// What the sort compares of a row: its kind, the name of its account and of its item.
struct RowKey {
    int32_t kind = 0;
    QString accountName;
    QString itemName;
};
// The grid's order for a view type: -1 when a goes first, 1 when b does, 0 for equal rows. Names
// compare by their character codes.
int CompareRows(int32_t viewType, const RowKey& a, const RowKey& b);

struct ButtonState {
    bool registerButton = false, details = false, remove = false;
};
// Buttons for the selected row's kind (0: none selected); canDeleteItem is the library's answer.
ButtonState ButtonsFor(int32_t kind, bool canDeleteItem);

// The cells of an item row: the price "#,##0.00####" or "<无价格>", the quantity or "<无交易>",
// and the value, quantity x price rounded half to even to the ten-thousandth ("0.00" when either
// is missing).
struct ItemCells {
    QString price, quantity, value;
    rt::Currency amount;
};
ItemCells ItemCellsFor(std::optional<double> quantity, std::optional<double> price);

// --- the view ------------------------------------------------------------------------------------------
void ShowInvestmentManagerWindow();
bool SetInvestmentViewType(int32_t viewType, int mode, int32_t accountNumber);
void RefillInvestmentGrid();
// After a record of one account, item or fund account changed (1 new, 2 edit, 4 delete).
void UpdateInvestmentGrid(int32_t modifyKind, int32_t number, int32_t rowKind);
bool FitInvestmentNameColumn(int mode);
void RememberInvestmentRow();
void UpdateInvestmentButtons();
void BuildInvestmentAccountMenu();
void UpdateInvestmentTotal();
void DrawInvestmentChart();
// The combined value the total label shows: every investment account's Balance plus each distinct
// associated fund account's Balance.
rt::Currency InvestmentTotal();

// --- commands (modInvestmentManager_Commands.cpp) -------------------------------------------------
void cmdIM_Click(int index);
void mnuIME_Click(int index);

// The remembered row.
extern int32_t gInvestmentRowNumber, gInvestmentRowType, gInvestmentRowAccountNumber;

} // namespace modInvestmentManager
