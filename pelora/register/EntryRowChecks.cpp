/*
 * Binds each list field of the entry row, by its index in cboARTE, to its validation routine, and
 * hands that routine the row's other lists as companions. The indexes are: 0 the account item, 1
 * and 2 the two accounts (each given the other), 3 the payee, 4 the category, 5 its sub-category,
 * 6–7 and 8–9 the two classification item and sub-item pairs, and 10 the transaction number. Each
 * routine returns the validation result unchanged.
 */
#include "pelora/register/EntryRowChecks.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/fields/EntryChecks.h"

bool CheckAccountItemField(frmMain& f, int32_t basicAccountType) {
    return ValidateAccountItemEntry(*f.cboARTE(0), basicAccountType, true, true);
}

bool CheckAccountField(frmMain& f, int index, int32_t basicAccountType, int otherIndex) {
    return ValidateAccountEntry(*f.cboARTE(index), basicAccountType, true, true, f.cboARTE(otherIndex));
}

bool CheckPayeeField(frmMain& f) { return ValidatePayeeEntry(*f.cboARTE(3), true, true); }

bool CheckCategoryField(frmMain& f, EntryCategoryCheck& row) {
    // Cleared before the check, so a true left over from an earlier use of the same row cannot
    // make the caller refill lists.
    row.listsChanged = false;
    return ValidateCategoryEntry(*f.cboARTE(4), row.accountNumber, row.transactionType, row.editState, row.recordNumber,
                                 row.recordType, rt::Variant(row.date), row.number, row.payee, row.flag, row.amount,
                                 row.listsChanged, true, true, f.cboARTE(5), f.cboARTE(6), f.cboARTE(7), f.cboARTE(8),
                                 f.cboARTE(9), true);
}

bool CheckSubCategoryField(frmMain& f) {
    // The sub-category is judged against the category list (4) and the current account flags.
    return ValidateSubCategoryEntry(*f.cboARTE(5), *f.cboARTE(4), gCurrentAccountFlags, true, true, f.cboARTE(6),
                                    f.cboARTE(7), f.cboARTE(8), f.cboARTE(9));
}

bool CheckClassificationItemField(frmMain& f, int classification, EntryCategoryCheck& row) {
    row.listsChanged = false;
    // Classification 0 owns lists 6/7 and sees 8/9 as the other pair; any other value swaps them.
    // For example, classification 1 gives own=8, its sub-item 9, other=6 and 7.
    const int own = classification == 0 ? 6 : 8, other = classification == 0 ? 8 : 6;
    return ValidateClassificationItemEntry(*f.cboARTE(own), classification, row.accountNumber, row.transactionType,
                                           row.editState, false, row.amount, row.listsChanged, row.splitAllowed, true,
                                           f.cboARTE(own + 1), f.cboARTE(other), f.cboARTE(other + 1), f.cboARTE(4),
                                           f.cboARTE(5));
}

bool CheckClassificationSubItemField(frmMain& f, int classification) {
    const int own = classification == 0 ? 6 : 8, other = classification == 0 ? 8 : 6;
    return ValidateClassificationSubItemEntry(*f.cboARTE(own + 1), *f.cboARTE(own), classification, true,
                                              f.cboARTE(other), f.cboARTE(other + 1), f.cboARTE(4), f.cboARTE(5));
}

void CheckTransactionNumberField(frmMain& f, int32_t accountNumber) {
    ValidateTransactionNumberEntry(*f.cboARTE(10), accountNumber);
}
