// The register's commands that open another view's dialogs: add to the payment calendar, update a
// price, split shares (set again for every main window made).
#include "pelora/frmMain.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmAddToPaymentCalendar.h"
#include "pelora/views/frmSplitShares.h"
#include "pelora/views/frmUpdatePrice.h"

namespace {
const ViewInstaller installModRegisterDialogs([](frmMain&) {
    RegisterDialogs& hooks = RegisterDialogHooks();
    hooks.addToPaymentCalendar = [](int32_t transactionRecordNumber) {
        return frmAddToPaymentCalendar::AddToPaymentCalendar(transactionRecordNumber);
    };
    hooks.updatePrice = [](int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem) {
        return frmUpdatePrice::Run(basicAccountType, defaultItem, hasDefaultItem);
    };
    hooks.splitShares = [](int32_t basicAccountType, bool hasDefaultItem, int32_t defaultItem) {
        return frmSplitShares::Run(basicAccountType, defaultItem, hasDefaultItem);
    };
});
} // namespace
