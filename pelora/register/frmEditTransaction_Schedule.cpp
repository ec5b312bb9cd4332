// The schedule fields of a scheduled transaction: which boxes the frequency opens, and the
// checks of the every-N and last-due-date boxes when they are left.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>

void frmEditTransaction::OnFrequencyTypeChanged() {
    if (!cboFrequencyType->DataChanged() || cboFrequencyType->ListIndex() < 0)
        return;
    const int32_t frequency = cboFrequencyType->ItemData(cboFrequencyType->ListIndex());
    const auto open = [](vbf::TextBox* box, bool on) {
        box->setEnabled(on);
        if (!on)
            box->setText(QString());
    };
    open(txtFrequencyExtInfo, gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasExtInfo, frequency).toBool());
    open(txtLastDueDate, gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasLastDueDate, frequency).toBool());
}

void frmEditTransaction::cboFrequencyType_Click() { OnFrequencyTypeChanged(); }

bool frmEditTransaction::ValidateFrequencyExtInfo() {
    if (!txtFrequencyExtInfo->DataChanged())
        return true;
    QString text = txtFrequencyExtInfo->Text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("1");
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 32767) {
        RefuseEntry(QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。"), txtFrequencyExtInfo);
        return false;
    }
    if (txtFrequencyExtInfo->Text() != text)
        txtFrequencyExtInfo->setText(text);
    return true;
}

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
