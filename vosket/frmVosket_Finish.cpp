// Finish: what the wizard writes. The account, and for an investment account its fund account
// and the link between them, are created in one transaction, so a failure leaves nothing
// behind; a fund-account name that would not fit or is taken is refused before anything is
// written, with the name step shown again.
#include "vosket/frmVosket.h"

#include <functional>

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "vosket/modVosket.h"
#include "zel/clsZel.h"

namespace {

// A library call whose raised error counts as its answering False.
bool succeeds(const std::function<bool()>& call)
{
    try {
        return call();
    } catch (const rt::Error&) {
        return false;
    }
}

bool hasBit(int32_t accountType, int32_t bit)
{
    return (modVosket::Zel().GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType).toLong() & bit) != 0;
}

} // namespace

void frmVosket::ShowTooManyAccountsMessage(const QString& accountName)
{
    rt::MsgBox(QStringLiteral("您已建立了很多的帐户，因此已不能新建帐户“") + accountName +
                   QStringLiteral("”。您可以先删除其他帐户，然后建立此帐户。"),
               rt::vbExclamation);
}

void frmVosket::ShowCannotCreateAccountMessage(const QString& accountName)
{
    rt::MsgBox(QStringLiteral("不能建立帐户“") + accountName + QStringLiteral("”。请与程序开发商联系。"),
               rt::vbCritical);
}

// Whether the fund account's name fits the name field, counted in bytes of the Chinese code page.
bool frmVosket::fundAccountNameFits(const QString& fundName)
{
    const int limit = modVosket::Zel().GetEditTableFieldCtrMaxLength(QStringLiteral("Account"),
                                                                    QStringLiteral("AccountName"));
    const std::optional<int> bytes = rt::tryLenB936(fundName);
    return bytes && (limit == 0 || *bytes <= limit);
}

void frmVosket::finish()
{
    const QString balanceText = txtOpeningBalance->Text().trimmed();
    const rt::Currency balance =
        balanceText.isEmpty() ? rt::Currency() : amountOf(balanceText).value_or(rt::Currency());
    const int32_t type = lstAccountType->ItemData(lstAccountType->ListIndex());
    const bool withFund = mStepInUse[StepAssociated] && optHasAssociatedAccount->Value();
    const int32_t fundType =
        withFund ? cboAssociatedAccountType->ItemData(cboAssociatedAccountType->ListIndex()) : zelATNone;
    const QString name = txtAccountName->Text().trimmed();
    const QString fundName = name + QStringLiteral("(资金)");

    if (withFund) {
        if (!fundAccountNameFits(fundName)) {
            rt::MsgBox(QStringLiteral("资金帐户的名称“") + fundName +
                           QStringLiteral("”太长。请给您要新建的帐户输入一个较短的名称。"),
                       rt::vbExclamation);
            GotoStep(StepName, 0);
            refuseName();
            return;
        }
        int32_t inTheWayType = type;
        QString inTheWay = name;
        if (AccountNameIsUsed(inTheWayType, inTheWay)) {
            showNameIsUsedMessage(inTheWayType, inTheWay);
            GotoStep(StepName, 0);
            refuseName();
            return;
        }
    }
    createAccounts(type, name, balance, withFund, fundType, fundName);
    vbf::Unload(this);
}

// Creates the accounts and their link in one transaction and records the numbers in the results.
// Any failure rolls everything back, tells the user which account could not be created and
// answers False.
bool frmVosket::createAccounts(int32_t type, const QString& name, rt::Currency balance, bool withFund,
                               int32_t fundType, const QString& fundName)
{
    clsZel& zel = modVosket::Zel();
    const dao::DatabasePtr& db = modVosket::dbZel;
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    dao::RecordsetPtr rec = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    rt::Variant number;
    rt::Variant fundNumber;

    auto canNew = [&] {
        rt::Variant none;
        return succeeds([&] { return zel.ModifyAccountTableRecord(zelMTRTIfCanNew, db, rec, none, zelATNone); });
    };
    auto create = [&](rt::Variant& out, int32_t t, const QString& n) {
        return succeeds([&] {
            if (hasBit(t, zelBATFund)) {
                const rt::Currency b = hasBit(t, zelBATLiability) ? -balance : balance;
                return zel.ModifyAccountTableRecord(
                    zelMTRTNew, db, rec, out, t, n, rt::Variant::missing(), rt::Variant::missing(),
                    rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                    rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant(b));
            }
            return zel.ModifyAccountTableRecord(zelMTRTNew, db, rec, out, t, n);
        });
    };
    auto link = [&] {
        return succeeds([&] {
            const rt::Variant m = rt::Variant::missing();
            return zel.ModifyAccountTableRecord(zelMTRTEdit, db, rec, number, zelATNone, m, m, m, m, m, m,
                                                m, m, m, m, m, m, m, m, fundNumber);
        });
    };

    // The steps in order; the first that fails says which message the user gets.
    enum Failure { None, TooMany, CannotCreate };
    Failure failure = None;
    QString failedName = name;
    ws.BeginTrans();
    if (!canNew())
        failure = TooMany;
    else if (!create(number, type, name))
        failure = CannotCreate;
    else if (withFund) {
        failedName = fundName;
        if (!canNew())
            failure = TooMany;
        else if (!create(fundNumber, fundType, fundName) || !link())
            failure = CannotCreate;
    }
    if (failure == None && !succeeds([&] { ws.CommitTrans(); return true; })) {
        failure = CannotCreate;
        failedName = name;
    }
    if (failure != None) {
        succeeds([&] { ws.Rollback(); return true; });
        succeeds([&] { rec->Close(); return true; });
        if (failure == TooMany)
            ShowTooManyAccountsMessage(failedName);
        else
            ShowCannotCreateAccountMessage(failedName);
        return false;
    }
    rec->Close();
    modVosket::lngAccountNumber = number.toLong();
    modVosket::blnHasAccountNumber = true;
    if (withFund) {
        modVosket::lngAssociatedAccountNumber = fundNumber.toLong();
        modVosket::blnHasAssociatedAccountNumber = true;
    }
    return true;
}
