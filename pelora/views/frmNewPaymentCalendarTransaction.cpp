/*
 * First step of a new scheduled transaction: three options choose payment, deposit or transfer.
 * Next hides this dialog and passes the chosen kind and the proposed date to the dialog behind
 * OccurrenceDialogHook. That dialog's result becomes this dialog's Cancel and record number.
 * Create wraps the modal show, reads the result and unloads the form.
 */
#include "pelora/views/frmNewPaymentCalendarTransaction.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/forms/App.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

namespace {
// Maps the option index to a transaction type: option 0 is a decrease, 1 an increase and 2 a
// transfer.
const int32_t kTypes[3] = {zelTTDecrease, zelTTIncrease, zelTTTransfer};
}

frmNewPaymentCalendarTransaction::frmNewPaymentCalendarTransaction() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmNewPaymentCalendarTransaction"), QStringLiteral("新预期交易"), 3960,
                                       2265);
    lblTransactionType = placed(new vbf::Label(this, QStringLiteral("请选择您要新建的预期交易的类型：")),
                                QStringLiteral("lblTransactionType"), 120, 120, 3700, 195);
    const char* const captions[3] = {"付款(或负债帐户增加，债权帐户减少)(&B)", "收款(或负债帐户减少，债权帐户增加)(&D)", "转帐(&T)"};
    for (int i = 0; i < 3; ++i) {
        // The option tops step by 360, giving 540, 900 and 1260; all three share one name and are
        // told apart by their index.
        auto* o = placed(new vbf::OptionButton(this, QString::fromUtf8(captions[i])), QStringLiteral("optTransactionType"), 120,
                         540 + 360 * i, 3700, 255, i);
        optTransactionType.add(i, o);
    }
    // The first kind is chosen unless the user picks another.
    optTransactionType(0)->setValue(true);
    cmdNext = placed(new vbf::CommandButton(this, QStringLiteral("下一步(&N)")), QStringLiteral("cmdNext"), 1440, 1740, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 2700, 1740, 1095, 315);
    cmdNext->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmNewPaymentCalendarTransaction::Form_Paint);
    connect(cmdNext, &vbf::CommandButton::Click, this, &frmNewPaymentCalendarTransaction::cmdNext_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewPaymentCalendarTransaction::cmdCancel_Click);
}

bool frmNewPaymentCalendarTransaction::Create(rt::Date date, int32_t& number) {
    auto* dialog = new frmNewPaymentCalendarTransaction;
    dialog->DefaultTransactionDate = date;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    // The result is read before the form is unloaded.
    const bool made = !dialog->Cancel;
    if (made)
        number = dialog->TransactionRecordNumber;
    // The form is unloaded only if it has not already unloaded itself.
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return made;
}

void frmNewPaymentCalendarTransaction::Form_Paint() {
    // The kinds are named as the data-file library names them, with the designed access keys.
    for (int i = 0; i < 3; ++i) {
        // caption.right(4) keeps the access key, for example "(&B)", and the library's name for
        // the kind in the fund type replaces the rest of the text.
        const QString caption = optTransactionType(i)->Caption();
        optTransactionType(i)->setCaption(rt::CStr(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName,
                                                                                         kTypes[i], zelBATFund)) +
                                          caption.right(4));
    }
}

void frmNewPaymentCalendarTransaction::cmdNext_Click() {
    // The dialog is hidden before the next dialog opens, so every path from here leaves it hidden.
    Hide();
    // With no hook set, a message is shown and Cancel stays True.
    if (!OccurrenceDialogHook()) {
        rt::MsgBox(QStringLiteral("不能打开交易编辑对话框：此功能尚未提供。"), rt::vbExclamation, gAppTitle);
        return;
    }
    OccurrenceDialogRequest request;
    request.TransactionDate = DefaultTransactionDate;
    // The first set option in index order gives the type; when neither of the first two is set,
    // the type is a transfer.
    request.TransactionType = optTransactionType(0)->Value() ? kTypes[0] : optTransactionType(1)->Value() ? kTypes[1] : kTypes[2];
    const OccurrenceDialogResult r = OccurrenceDialogHook()(request);
    // The number is copied only when the transaction dialog was not cancelled.
    Cancel = r.Cancel;
    if (!Cancel)
        TransactionRecordNumber = r.TransactionRecordNumber;
}

void frmNewPaymentCalendarTransaction::cmdCancel_Click() { Hide(); }
