/*
 * Moves one side of a transaction to another account the user picks from a list. On first paint,
 * Form_FirstPaint finds the transaction in the shared rsTransactionRecord and reads the side's
 * current account from rsAccount. It then lists only accounts whose basic type matches that
 * account's, and preselects the current one. cmdOK_Click seeks the transaction again, checks the
 * choice and hands the change to gZel.ModifyTransactionRecordTableRecord. Success is set only when
 * that call returns without throwing, and every path out of the dialog hides it.
 */
#include "pelora/register/frmMoveTo.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Keys.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

namespace {
// Sets the primary index before every seek, so the lookup does not depend on whatever index the
// shared recordset was last given; true when the record was found.
bool seekTransaction(int32_t n) {
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(n));
    return !rsTransactionRecord->NoMatch();
}
// Reduces an account type to its basic-type bit set through the library; the callers below test
// these bits with &.
int basicTypeOf(int32_t accountType) {
    return rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
}
} // namespace

// Enter in the list and a double click both run the same handler as OK, so each way of choosing
// goes through the same checks.
frmMoveTo::frmMoveTo() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmMoveTo"), QStringLiteral("移到其他帐户"), 5070, 3780);
    lblChooseAccount = placed(new vbf::Label(this, QStringLiteral("请选择您将把交易移到哪个帐户(&A):")),
                              QStringLiteral("lblChooseAccount"), 120, 120, 4815, 195);
    lstAccount = placed(new vbf::ListBox(this), QStringLiteral("lstAccount"), 120, 420, 4815, 2580);
    lstAccount->setSorted(true);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2580, 3240, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3840, 3240, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmMoveTo::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmMoveTo::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmMoveTo::cmdCancel_Click);
    connect(lstAccount, &vbf::ListBox::DblClick, this, &frmMoveTo::cmdOK_Click);
    connect(lstAccount, &vbf::ListBox::KeyPress, this, [this](int& key) {
        if (key == vbf::vbKeyReturn) cmdOK_Click();
    });
}

void frmMoveTo::Form_FirstPaint() {
    // Guard so the list is filled once, however often FirstPaint is raised.
    if (mShown) return;
    // With no database or no such transaction, the dialog closes at once and Success stays false
    // for the caller.
    if (!gDb || !seekTransaction(TransactionRecordNumber)) {
        Hide();
        return;
    }
    mTransactionType = rt::CLng(rsTransactionRecord->Fields(u"TransactionType"));
    // MoveAccountNumber chooses which side moves: AccountNumber for the own account,
    // ToOrFundAccountNumber for the other account.
    const rt::Variant source = rsTransactionRecord->Fields(MoveAccountNumber ? u"AccountNumber" : u"ToOrFundAccountNumber");
    if (source.isNull()) {
        Hide();
        return;
    }
    // When the other side moves, the prompt names it as the to-account or the fund account, and
    // keeps the last five characters of the designed caption, its "(&A):" access-key tail.
    if (!MoveAccountNumber) {
        const QString old = lblChooseAccount->Caption();
        lblChooseAccount->setCaption((mTransactionType == zelTTTransfer ? QStringLiteral("请选择您将把交易的转入帐户移到哪个帐户")
                                                                        : QStringLiteral("请选择您将把交易的资金帐户移到哪个帐户")) +
                                     old.right(5));
    }
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", source);
    int filter = rsAccount->NoMatch() ? 0 : basicTypeOf(rt::CLng(rsAccount->Fields(u"AccountType")));
    // A fund or investment bit narrows the filter to that bit alone; any other basic type is kept
    // whole, so an account is listed when it shares at least one bit with it.
    if (filter & zelBATFund) filter = zelBATFund;
    else if (filter & zelBATInvestment) filter = zelBATInvestment;
    dao::RecordsetPtr q = gDb->OpenRecordset(QStringLiteral("SELECT * FROM Account"), dao::dbOpenSnapshot);
    for (; !q->EOF_(); q->MoveNext()) {
        const int32_t type = rt::CLng(q->Fields(u"AccountType"));
        if (!(basicTypeOf(type) & filter)) continue;
        lstAccount->AddItem(gZel.GetAccountTypeInfo(zelAccountTypeName, type).toString() + u':' +
                            q->Fields(u"AccountName").toString());
        lstAccount->setItemData(lstAccount->NewIndex(), rt::CLng(q->Fields(u"AccountNumber")));
    }
    q->Close();
    // Preselects the account the side is on now; setListIndex is called only when the selection
    // differs.
    for (int i = 0; i < lstAccount->ListCount(); ++i)
        if (lstAccount->ItemData(i) == rt::CLng(source)) {
            if (lstAccount->ListIndex() != i) lstAccount->setListIndex(i);
            break;
        }
    mShown = true;
}

void frmMoveTo::cmdOK_Click() {
    // With nothing selected OK does nothing and the dialog stays open.
    if (lstAccount->ListIndex() < 0) return;
    const int32_t target = lstAccount->ItemData(lstAccount->ListIndex());
    // Seeks again because the shared recordset may have moved since the list was filled; if the
    // transaction is gone, the dialog closes without a change.
    if (!seekTransaction(TransactionRecordNumber)) {
        Hide();
        return;
    }
    const rt::Variant moved = rsTransactionRecord->Fields(MoveAccountNumber ? u"AccountNumber" : u"ToOrFundAccountNumber");
    // Choosing the account the side is already on closes the dialog with Success still false.
    if (!moved.isNull() && rt::CLng(moved) == target) {
        Hide();
        return;
    }
    // For a transfer, both sides may not end up on the same account: the user is warned and stays
    // in the list to choose again.
    if (mTransactionType == zelTTTransfer) {
        const rt::Variant other = rsTransactionRecord->Fields(MoveAccountNumber ? u"ToOrFundAccountNumber" : u"AccountNumber");
        if (other.isNull()) {
            Hide();
            return;
        }
        if (rt::CLng(other) == target) {
            rt::MsgBox(QStringLiteral("转帐交易的转出帐户与转入帐户不能为同一个帐户。请选择另外的帐户。"), rt::vbExclamation, gAppTitle);
            lstAccount->SetFocus();
            return;
        }
    }
    // The pointer is saved so it can be put back on both the success and the failure path.
    const int pointer = MousePointer();
    setMousePointer(vbf::vbHourglass);
    const rt::Variant M = rt::Variant::missing();
    rt::Variant number(TransactionRecordNumber);
    try {
        // Every argument passed as Missing is left unchanged; the target goes into exactly one of
        // the two account positions, chosen by MoveAccountNumber.
        gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone,
                                                MoveAccountNumber ? rt::Variant(target) : M, M, zelTRTNone, M, M,
                                                MoveAccountNumber ? M : rt::Variant(target), M, M, M, M, M, M, M, zelTFTNone,
                                                M, M, M, M, M, zelFTNone, M, M, gFundOrderType);
        Success = true;
    } catch (const rt::Error& e) {
        // The pointer is restored before the message box so the user does not see an hourglass
        // over it.
        setMousePointer(pointer);
        // The library's cancel number means the user already said no: nothing more to tell.
        if (e.number() != zelENCancel) {
            rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
            rsAccount->Seek(u"=", rt::Variant(target));
            // If the target account cannot be found, the message is shown with an empty name.
            const QString name = rsAccount->NoMatch() ? QString() : rsAccount->Fields(u"AccountName").toString();
            const QString start = MoveAccountNumber ? QStringLiteral("不能将交易转移到帐户“")
                                  : mTransactionType == zelTTTransfer ? QStringLiteral("不能将交易的转入帐户转移到帐户“")
                                                                      : QStringLiteral("不能将交易的资金帐户转移到帐户“");
            rt::MsgBox(start + name + QStringLiteral("”。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        }
    }
    setMousePointer(pointer);
    Hide();
}

// Cancel only hides the dialog; Success keeps the false it was initialised with.
void frmMoveTo::cmdCancel_Click() { Hide(); }
