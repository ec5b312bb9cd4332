/*
 * The base rename dialog shared by the category and classification dialogs. The Design supplies
 * the form name, caption, layout numbers, table, name field, recordset and messages, and each
 * subclass supplies the record number and the write. On the first paint the record is sought, the
 * old name is read and prepare may veto. On OK the trimmed name goes through the unchanged hook,
 * then the write, then written, and library refusals map to the subclass's messages.
 */
#include "pelora/views/frmModifyName.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/modViewRecords.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmModifyName::frmModifyName(const Design& d) : mDesign(d) {
    modDialogControls::makeFixedDialog(this, QString::fromUtf8(d.formName), QString::fromUtf8(d.caption),
                                       d.clientWidth, d.clientHeight);
    lblOldNameTitle = placed(new vbf::Label(this, QStringLiteral("旧名称:")), QStringLiteral("lblOldNameTitle"), 120,
                             120, 675, 195);
    lblOldName = placed(new vbf::Label(this), QStringLiteral("lblOldName"), 1080, 120, d.textWidth, 195);
    lblNewName = placed(new vbf::Label(this, QStringLiteral("新名称(&N):")), QStringLiteral("lblNewName"), 120,
                        d.textTop + 60, 915, 195);
    txtNewName = placed(new vbf::TextBox(this), QStringLiteral("txtNewName"), 1080, d.textTop, d.textWidth, 315);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), d.okLeft, d.buttonTop,
                   1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), d.cancelLeft,
                       d.buttonTop, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    // A 32-byte name field takes 16 characters, so that a name of double-byte characters fits.
    txtNewName->setMaxLength(gZel.GetEditTableFieldCtrMaxLength(QString::fromUtf8(d.table), QString::fromUtf8(d.nameField)) / 2);

    connect(this, &vbf::Form::FirstPaint, this, &frmModifyName::Form_FirstPaint);
    connect(txtNewName, &vbf::TextBox::Change, this, &frmModifyName::txtNewName_Change);
    connect(txtNewName, &vbf::TextBox::LostFocus, this, &frmModifyName::txtNewName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmModifyName::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmModifyName::cmdCancel_Click);
}

void frmModifyName::Form_FirstPaint() {
    dao::RecordsetPtr& rs = *mDesign.recordset;
    // A missing record or a false prepare hides the dialog without a write; prepare runs after the
    // seek, so the record is current for it.
    if (!viewrec::Seek(rs, recordNumber())) {
        Hide();
        return;
    }
    mOldName = viewrec::Text(rs, mDesign.nameField);
    if (!prepare()) {
        Hide();
        return;
    }
    SetLabelCaption(lblOldName, mOldName, true, 0, false, true);
    txtNewName->setText(mOldName);
    txtNewName->setSelStart(0);
    txtNewName->setSelLength(mOldName.size());
}

void frmModifyName::txtNewName_Change() { cmdOK->setEnabled(!rt::Trim(txtNewName->Text()).isEmpty()); }

void frmModifyName::txtNewName_LostFocus() {
    txtNewName->setText(rt::Trim(txtNewName->Text()));
    modDialogControls::SelectAllText(txtNewName);
}

void frmModifyName::cmdCancel_Click() { Hide(); }

void frmModifyName::cmdOK_Click() {
    // The trimmed text is written back to the box so that, if the dialog stays open for another
    // try, the box shows the name that was checked.
    txtNewName->setText(rt::Trim(txtNewName->Text()));
    const QString name = txtNewName->Text();
    if (unchanged(name)) {
        Hide();
        return;
    }
    // Reached only when unchanged returned false, so an emptied box gets this message and the
    // dialog stays open.
    if (name.isEmpty()) {
        rt::MsgBox(QString::fromUtf8(mDesign.emptyMessage), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNewName);
        return;
    }
    long error = 0;
    {
        // The hourglass is scoped to the write so the cursor is restored before any message box
        // below.
        rt::HourglassCursor hourglass;
        try {
            write(name);
        } catch (const rt::Error& e) {
            error = e.number();
        }
    }
    if (error == 0) {
        Cancel = false;
        written(name);
        Hide();
        return;
    }
    QString refusal;
    // If the subclass returns an empty message, the refusal falls through to the failure message
    // and the dialog closes.
    if (error == rt::errorNumber(zelENNameIsBeingUsed))
        refusal = nameInUseMessage(name);
    else if (error == rt::errorNumber(zelENNameIsReserved))
        refusal = nameReservedMessage(name);
    if (!refusal.isEmpty()) {
        rt::MsgBox(refusal, rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNewName);
        return;
    }
    // Any other error closes the dialog without setting Cancel to false, so the caller sees no
    // rename.
    rt::MsgBox(QString::fromUtf8(mDesign.failureMessage), rt::vbCritical, gAppTitle);
    Hide();
}
