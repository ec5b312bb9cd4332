#pragma once
// The payee details view (window 11): the payee's nine address and bank fields, each written back
// when the user leaves it changed, every common and voided transaction of the payee with their
// signed total, and the payee-activity chart.
#include "pelora/views/modDetailsList.h"

#include <cstdint>

namespace modPayeeDetails {

void ShowPayeeDetailsWindow(int32_t payeeNumber);
bool CanLeavePayeeDetails();
void ShowPayeeDetailsTitle();
void RefreshPayeeDetailsTransactions(int modifyType);
bool FitPayeeDetailsCategoryColumn(int mode);
// The commit of box i (the LostFocus rule); false when the library refused the value.
bool CommitPayeeField(int index);
void RenamePayee();
void EditTransaction();
bool SetFlag(int32_t flag);
bool ToggleVoid();
// Moves the selected transaction to another account; true when it was moved.
bool MoveTransaction();
detailslist::TxList& Transactions();

} // namespace modPayeeDetails
