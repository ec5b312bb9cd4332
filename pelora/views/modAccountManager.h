#pragma once
// The account manager (view 3): every account of the open file in one list, with its type, bank
// account number, bank and balance; opening an account's register or details, new accounts
// through the wizard, renaming in place and deleting an account with all its transactions.
// Selecting an account in the list makes it the current account of the whole program.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

#include <functional>

namespace vbf {
class ListItem;
}
namespace tarnix {
class TxCommandButton;
}
class frmMain;

// A view's drop-down button: a left-button press or its access key drops the view's menu down,
// and the button passes the focus on at once.
void ConnectViewButton(frmMain& f, tarnix::TxCommandButton* button, std::function<void()> dropDown);

namespace modAccountManager {

// --- pure rules ------------------------------------------------------------------------------------
// The balance column: stored as it is for account types with the assets bit, with the sign turned
// for the others (credit-card and liability accounts show what is owed as a positive amount).
rt::Currency ShownBalance(rt::Currency stored, int32_t basicAccountType);
// The item to select after the item at 1-based `removedPosition` was removed from a list that now
// holds `remaining` items: the one now at that position, or the last; 0 when none remains.
int PositionAfterRemoval(int removedPosition, int remaining);
// The sort after a click on column `column` (1-based): the same column turns the direction, another
// column becomes the key and keeps the direction. `key` and `descending` are updated in place.
void SortAfterColumnClick(int column, int& key, bool& descending);
// Messages of the rename.
QString NameInUseMessage(const QString& typeName, const QString& name);

// --- the view --------------------------------------------------------------------------------------
void ShowAccountManagerWindow();
// Rebuilds the list from the table Account and reselects the current account.
void RefreshAccountManager();
// Selects the current account's item (the first item when it is not listed).
void SelectCurrentAccountInList();
void UpdateAccountManagerButtons();
// Appends the item of rsAccount's current row.
vbf::ListItem* AddAccountListItem();

// Commands (the buttons cmdAM(0..3), the Edit menu's family mnuAME(1..7) and the style menu).
void cmdAM_Click(int index);
void mnuAME_Click(int index);
void NewAccountCommand();
void DeleteSelectedAccount();
// Deletes an account with all its transactions through the library (under the hourglass); false
// when the library refused or failed. Shared by the views that delete accounts.
bool DeleteAccountRecord(int32_t accountNumber);
// After an account was deleted: when it was the current account, `successor` (an account number,
// or Null for none) becomes current, so that nothing goes on naming a row that is gone; the back
// history forgets the deleted account.
void AfterAccountDeleted(int32_t accountNumber, const rt::Variant& successor);
// Starts the in-place rename of the selected item.
void StartRename();
// The end of an in-place rename: writes the new name or refuses it (Cancel != 0 keeps the old label).
void AfterLabelEdit(int& Cancel, QString& NewString);

} // namespace modAccountManager
