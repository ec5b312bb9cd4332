// The register's side buttons: account details, adjust balance, price update, share split and
// the related account.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmBalance.h"
#include "pelora/register/modAccountRegister_Internal.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using namespace regview;

namespace regview {
// Shows an information box titled with the application title: the command's name followed by a
// fixed notice. It is used by every command whose dialog hook is empty.
void TellNotAvailable(const QString& what) {
    rt::MsgBox(what + QStringLiteral("在此版本中尚不可用。"), rt::vbInformation, gAppTitle);
}
} // namespace regview

// Only indices 0 to 4 do anything; any other index returns before the focus step at the end.
void RegisterButtonCommand(int index) {
    frmMain& f = form();
    const RegisterDialogs& dialogs = RegisterDialogHooks();
    switch (index) {
    case 0: f.GotoWindow(wndAccountDetails, rt::Variant(gCurrentAccountNumber), rt::Variant::null(), rt::Variant::null(), false); break;
    case 1: {
        // The dialog is modal, so Show returns only after it closes. Balanced and the record
        // number are copied out before Unload because the dialog object is gone afterwards.
        auto* dialog = new frmBalance();
        dialog->AccountNumber = gCurrentAccountNumber;
        dialog->Show(vbf::vbModal, &f);
        const bool balanced = dialog->Balanced;
        const int32_t n = dialog->TransactionRecordNumber;
        vbf::Unload(dialog);
        if (balanced) {
            // As if the entry row had just saved it: a pending edit is dropped and the new row shown.
            if (RegisterEntryHooks().endEditTransaction) {
                // The edit state is set to 1 before endEditTransaction so that the entry row ends
                // the edit as after saving a new transaction. Without that routine, the state is
                // set to 0 and the register is refreshed with mode 1 for the new record.
                gEditState = 1;
                RegisterEntryHooks().endEditTransaction(false, false, n);
            } else {
                gEditState = 0;
                RefreshRegisterAfterChange(1, n);
            }
        }
        break;
    }
    case 2:
        if (!dialogs.updatePrice) {
            TellNotAvailable(QStringLiteral("更新价格"));
        } else if (dialogs.updatePrice(gCurrentAccountFlags, false, 0)) {
            // A price update changes only values, not rows, so only the balance labels are
            // redrawn.
            UpdateRegisterBalanceLabels();
        }
        break;
    case 3:
        if (!dialogs.splitShares) {
            TellNotAvailable(QStringLiteral("拆细"));
        } else if (dialogs.splitShares(gCurrentAccountFlags, false, 0)) {
            // A share split rewrites rows. The position is saved first so the refill can return to
            // it.
            SaveRegisterPosition();
            FillRegister();
        }
        break;
    case 4:
        // The Tag of cmdAR(4) holds the related account's number; it is converted to a long and
        // opened in a register view.
        f.GotoWindow(wndAccountRegister, rt::Variant(rt::CLng(rt::Variant(f.cmdAR(4)->Tag()))), rt::Variant::null(),
                     rt::Variant::null(), false);
        break;
    default: return;
    }
    if (MainWindow()) form().FocusCurrentWindow();
}
