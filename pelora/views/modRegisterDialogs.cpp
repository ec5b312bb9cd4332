// The register's commands that open another view's dialogs: add to the payment calendar, update a
// price, split shares (set again for every main window made).
#include "pelora/frmMain.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/ViewInstaller.h"
#include "pelora/register/modAccountRegister_Cells.h"
#include "pelora/views/frmAddToPaymentCalendar.h"
#include "pelora/views/frmBuyInvestment.h"
#include "pelora/views/frmSplitShares.h"
#include "pelora/views/frmUpdatePrice.h"

namespace {
// Each run assigns into the table that RegisterDialogHooks() returns. changeBuyFromFund keeps a
// pointer to the main window of the run that set it, so that window must outlive the hook.
const ViewInstaller installModRegisterDialogs([](frmMain& main) {
    RegisterDialogs& hooks = RegisterDialogHooks();
    hooks.addToPaymentCalendar = [](int32_t transactionRecordNumber) {
        return frmAddToPaymentCalendar::AddToPaymentCalendar(transactionRecordNumber);
    };
    // The hook takes hasDefaultItem before defaultItem, while Run takes defaultItem first. This
    // lambda and the splitShares one swap them.
    hooks.updatePrice = [](int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem) {
        return frmUpdatePrice::Run(basicAccountType, defaultItem, hasDefaultItem);
    };
    hooks.splitShares = [](int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem) {
        return frmSplitShares::Run(basicAccountType, defaultItem, hasDefaultItem);
    };
    hooks.changeBuyFromFund = [owner = &main](const RegisterRecord& r) {
        frmMain& f = *owner;
        auto* dialog = new frmBuyInvestment(&f);
        dialog->EditTransactionType = 2;
        dialog->EnterPaymentCalendarTransactionWork = false;
        // The fund account is the global current account, not a field of the record being changed.
        dialog->FundAccountNumber = rt::Variant(int32_t(gCurrentAccountNumber));
        dialog->PayeeNumber = r.payeeNumber;
        dialog->ShowCmdAllDonotEnterNow = false;
        dialog->TransactionDate = r.transactionDate;
        dialog->TransactionFlagType = r.transactionFlagType;
        dialog->TransactionNumber = r.transactionNumber;
        dialog->TransactionRecordNumber = int32_t(r.transactionRecordNumber);
        dialog->TransactionRecordType = r.transactionRecordType;
        // A modal show blocks until the dialog closes, so Cancel below holds the dialog's final
        // answer.
        dialog->Show(vbf::vbModal, &f);
        // Cancel is copied before Unload, so the hook's result never reads the dialog after it is
        // unloaded.
        const bool cancel = dialog->Cancel;
        vbf::Unload(dialog);
        return cancel;
    };
});
} // namespace
