// The schedule fields of a scheduled transaction: which boxes the frequency opens, and the
// checks of the every-N and last-due-date boxes when they are left.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/FrequencyFields.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>

// The boxes a frequency opens, and the check of the every-N box, are those of every scheduling
// dialog.
void frmEditTransaction::OnFrequencyTypeChanged() {
    ::OnFrequencyTypeChanged(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
}

void frmEditTransaction::cboFrequencyType_Click() { OnFrequencyTypeChanged(); }

bool frmEditTransaction::ValidateFrequencyExtInfo() { return ::ValidateFrequencyExtInfo(txtFrequencyExtInfo); }

void frmEditTransaction::txtFrequencyExtInfo_LostFocus() {
    if (!leaveChecks(QApplication::focusWidget()))
        return;
    if (ValidateFrequencyExtInfo()) {
        txtFrequencyExtInfo->setSelStart(0);
        txtFrequencyExtInfo->setSelLength(txtFrequencyExtInfo->Text().size());
    }
}

void frmEditTransaction::txtLastDueDate_LostFocus() {
    if (!leaveChecks(QApplication::focusWidget()))
        return;
    if (ValidateDateText(*txtLastDueDate)) {
        txtLastDueDate->setSelStart(0);
        txtLastDueDate->setSelLength(txtLastDueDate->Text().size());
    }
}
