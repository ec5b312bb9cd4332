/*
 * Passes the caller's arguments to the wizard through modVosket's shared fields, runs the wizard
 * form modally, and reads back the result fields that the form leaves there. ShowVosket clears
 * both result flags before loading, so a load error raised to the caller leaves them false.
 * GetResult reports whatever the last run stored.
 */
#include "vosket/clsVosket.h"

#include <QPointer>

#include "vosket/frmVosket.h"
#include "vosket/modVosket.h"

void clsVosket::ShowVosket(const dao::DatabasePtr& dbZel, const QString& strHelpFile,
                           int32_t lngContext, int32_t lngBasicAccountType,
                           const rt::Variant& strDefaultAccountName,
                           bool blnOnlyCreateAssociatedFundAccountType)
{
    modVosket::dbZel = dbZel;
    modVosket::strHelpFile = strHelpFile;
    modVosket::lngContext = lngContext;
    modVosket::lngBasicAccountType = lngBasicAccountType;
    // A missing or null argument becomes an empty string, which the form's defaultAccountName
    // takes as no name given.
    modVosket::strDefaultAccountName =
        strDefaultAccountName.isMissing() || strDefaultAccountName.isNull()
            ? QString()
            : strDefaultAccountName.toString();
    modVosket::blnOnlyCreateAssociatedFundAccountType = blnOnlyCreateAssociatedFundAccountType;
    modVosket::blnHasAccountNumber = false;
    modVosket::blnHasAssociatedAccountNumber = false;

    // A QPointer becomes null if the form is destroyed while unloading itself, so the checks and
    // the delete below then act on null.
    QPointer<frmVosket> form = new frmVosket;
    // If Form_Load raises (for example, no account type to offer), the form is deleted and the
    // same error is passed on.
    try {
        form->Form_Load();
    } catch (...) {
        delete form;
        throw;
    }
    form->Show(vbf::vbModal);
    // The dialog unloads itself; one the modal run left loaded goes now.
    if (form && !form->isUnloaded())
        vbf::Unload(form);
    delete form;
}

// Only the flags are reset by ShowVosket; the two numbers keep older values, so read a number only
// when its flag is true.
void clsVosket::GetResult(bool& blnHasAccountNumber, int32_t& lngAccountNumber,
                          bool& blnHasAssociatedAccountNumber, int32_t& lngAssociatedAccountNumber)
{
    blnHasAccountNumber = modVosket::blnHasAccountNumber;
    lngAccountNumber = modVosket::lngAccountNumber;
    blnHasAssociatedAccountNumber = modVosket::blnHasAssociatedAccountNumber;
    lngAssociatedAccountNumber = modVosket::lngAssociatedAccountNumber;
}
