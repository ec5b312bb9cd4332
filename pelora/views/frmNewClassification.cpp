/*
 * Creates a classification from a name box, whose list offers one suggestion, and a comment box.
 * OK trims and checks the name, then asks the library for a new record. On success the dialog
 * closes with the new number. A name in use or reserved keeps the dialog open for another name.
 * Cancel stays True unless the record was written. The library's limit sizes the comment box, but
 * no length limit is set on the combo box, so the name's length is checked in bytes when OK is
 * clicked.
 */
#include "pelora/views/frmNewClassification.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

#include <algorithm>

using modDialogControls::placed;

frmNewClassification::frmNewClassification() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmNewClassification"), QStringLiteral("新建交易分类"),
                                       4800, 2760);
    lblName = placed(new vbf::Label(this, QStringLiteral("名称(&N):")), QStringLiteral("lblName"), 120, 180, 915, 195);
    cboName = placed(new vbf::ComboBox(this), QStringLiteral("cboName"), 1080, 120, 3600, 315);
    lblComment = placed(new vbf::Label(this, QStringLiteral("注释(&C):")), QStringLiteral("lblComment"), 120, 600, 915,
                        195);
    txtComment = placed(new vbf::TextBox(this, true), QStringLiteral("txtComment"), 1080, 540, 3600, 1560);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2340, 2280, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3585, 2280,
                       1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    cboName->AddItem(QStringLiteral("家庭成员"));
    // The list item is only a suggestion: the box starts empty, and OK stays disabled until a name
    // is typed or picked.
    cboName->setText(QString());
    cmdOK->setEnabled(false);
    // The library answers 0 for the comment: no limit.
    txtComment->setMaxLength(gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("Classification"), QStringLiteral("Comment")) / 2);
    connect(cboName, &vbf::ComboBox::Change, this, &frmNewClassification::cboName_Change);
    connect(cboName, &vbf::ComboBox::Click, this, &frmNewClassification::cboName_Click);
    connect(txtComment, &vbf::TextBox::LostFocus, this, &frmNewClassification::txtComment_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmNewClassification::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewClassification::cmdCancel_Click);
}

void frmNewClassification::cboName_Change() { cmdOK->setEnabled(!rt::Trim(cboName->Text()).isEmpty()); }

// A picked list item is never blank, so OK is enabled without checking the text.
void frmNewClassification::cboName_Click() { cmdOK->setEnabled(true); }

void frmNewClassification::txtComment_LostFocus() { modDialogControls::SelectAllText(txtComment); }

void frmNewClassification::cmdCancel_Click() { Hide(); }

void frmNewClassification::cmdOK_Click() {
    // The trimmed name is written back, so the box shows exactly what is checked and stored.
    const QString name = rt::Trim(cboName->Text());
    cboName->setText(name);
    const auto refuse = [this](const QString& message) {
        rt::MsgBox(message, rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboName);
    };
    if (name.isEmpty()) {
        refuse(QStringLiteral("交易分类名称不能为空。请输入一个非空的名称。"));
        return;
    }
    const int max = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("Classification"), QStringLiteral("ClassificationName"));
    // A character the code page cannot hold still counts, as a Chinese character does: a name too
    // long is refused here, with the dialog kept open, whatever characters it holds.
    const int bytes = rt::tryLenB936(name).value_or(int(std::count_if(name.begin(), name.end(), [](QChar c) {
                          return c.unicode() >= 128;
                      }) + name.size()));
    // A name of exactly max bytes is accepted.
    if (bytes > max) {
        refuse(QStringLiteral("交易分类名称最多只能有") + QString::number(max) +
               QStringLiteral("个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的名称。"));
        return;
    }
    // number starts empty and is read back after the call as the new record's number.
    rt::Variant number = rt::Variant::empty();
    long error = 0;
    {
        // The hourglass ends with this block, so the cursor is restored before any message box
        // appears.
        rt::HourglassCursor hourglass;
        try {
            gZel.ModifyClassificationTableRecord(zelMTRTNew, gDb, rsClassification, number, rt::Variant(name),
                                                 rt::Variant(txtComment->Text()));
        } catch (const rt::Error& e) {
            // Only library errors are caught here; their number chooses the reaction below.
            error = e.number();
        }
    }
    if (error == 0) {
        ClassificationNumber = rt::CLng(number);
        Cancel = false;
        Hide();
    } else if (error == rt::errorNumber(zelENNameIsBeingUsed)) {
        refuse(QStringLiteral("已有一交易分类名称为“") + name + QStringLiteral("”。请输入另外的名称。"));
    } else if (error == rt::errorNumber(zelENNameIsReserved)) {
        refuse(QStringLiteral("交易分类名称“") + name + QStringLiteral("”为系统保留。请输入其他的名称。"));
    } else if (error == rt::errorNumber(zelENTableIsFull)) {
        rt::MsgBox(QStringLiteral("您已建立了很多的交易分类，因此已不能新建交易分类。您可以先删除其他交易分类，然后建立此交易分类。"),
                   rt::vbExclamation, gAppTitle);
        Hide();
    } else {
        rt::MsgBox(QStringLiteral("不能建立交易分类，您可以用其他交易分类名称试一试。如果还有问题，请与程序开发商联系。"),
                   rt::vbCritical, gAppTitle);
        Hide();
    }
}
