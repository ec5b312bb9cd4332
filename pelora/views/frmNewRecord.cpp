/*
 * Shared base of the dialogs that create a named record with a comment. The constructor builds and
 * limits the controls, and the first paint sets up the record context and the default name. OK
 * trims and checks the name, then lets the derived dialog prepare and write the record. The error
 * number then decides between a refusal that keeps the dialog open and a message that closes it.
 * Cancel turns False only after a successful write, just before recordCreated runs.
 */
#include "pelora/views/frmNewRecord.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::SelectAllText;

// The controls are made in the initializer list; this constructor names and configures them but
// does not place them.
frmNewRecord::frmNewRecord(const char* formName, const QString& caption, double width, double height,
                           const QString& table, const QString& nameField, const QString& commentCaption)
    : lblName(new vbf::Label(this, QStringLiteral("名称(&N):"))),
      txtName(new vbf::TextBox(this)),
      lblComment(new vbf::Label(this, commentCaption)),
      txtComment(new vbf::TextBox(this, true)),
      cmdOK(new vbf::CommandButton(this, QStringLiteral("确定"))),
      cmdCancel(new vbf::CommandButton(this, QStringLiteral("取消"))) {
    modDialogControls::makeFixedDialog(this, QString::fromLatin1(formName), caption, width, height);
    setStartUpPosition(vbf::vbStartUpOwner);
    lblName->setName(QStringLiteral("lblName"));
    txtName->setName(QStringLiteral("txtName"));
    lblComment->setName(QStringLiteral("lblComment"));
    txtComment->setName(QStringLiteral("txtComment"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->setCancel(true);
    // Each box's length is half of the library's field limit, so a limit of 40 allows 20.
    txtName->setMaxLength(halvedLimit(table, nameField));
    txtComment->setMaxLength(halvedLimit(table, QStringLiteral("Comment")));
    selectAllWhenLeft(txtComment);

    connect(this, &vbf::Form::FirstPaint, this, &frmNewRecord::Form_FirstPaint);
    connect(txtName, &vbf::TextBox::Change, this, &frmNewRecord::txtName_Change);
    connect(txtName, &vbf::TextBox::LostFocus, this, &frmNewRecord::txtName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmNewRecord::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewRecord::cmdCancel_Click);
}

// Any exception from the library gives a limit of 0.
int frmNewRecord::halvedLimit(const QString& table, const QString& field) {
    try {
        return gZel.GetEditTableFieldCtrMaxLength(table, field) / 2;
    } catch (const std::exception&) {
        return 0;
    }
}

void frmNewRecord::selectAllWhenLeft(vbf::TextBox* box) {
    connect(box, &vbf::TextBox::LostFocus, this, [box] { SelectAllText(box); });
}

void frmNewRecord::Form_FirstPaint() {
    if (m_painted)
        return;
    // m_painted is set only after set-up succeeds; a failed setUpRecord hides the dialog with
    // Cancel still True.
    if (!setUpRecord()) {
        Hide();
        return;
    }
    txtName->setText(DefaultName);
    txtName_Change(); // the same text written again raises no Change
    SelectAllText(txtName);
    m_painted = true;
}

void frmNewRecord::txtName_Change() {
    cmdOK->setEnabled(!txtName->Text().trimmed().isEmpty());
}

void frmNewRecord::txtName_LostFocus() {
    const QString trimmed = txtName->Text().trimmed();
    // The text is written back only when trimming changed it, and the resulting Change updates OK.
    if (txtName->Text() != trimmed)
        txtName->setText(trimmed);
    SelectAllText(txtName);
}

void frmNewRecord::cmdOK_Click() {
    const QString name = txtName->Text().trimmed();
    if (txtName->Text() != name)
        txtName->setText(name);
    if (name.isEmpty()) {
        rt::MsgBox(emptyNameMessage(), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(txtName);
        return;
    }
    rt::Variant number;
    long error = 0;
    try {
        // If prepareRecord returns false, the dialog stays open with no message; an exception
        // there counts as a fatal error.
        if (!prepareRecord())
            return;
    } catch (const std::exception&) {
        error = zelENFatalErr;
    }
    if (error == 0) {
        rt::HourglassCursor hourglass;
        try {
            writeRecord(number, name);
        } catch (const rt::Error& e) {
            // A library error that carries number 0 is treated as fatal, so it cannot pass for
            // success.
            error = e.number() ? e.number() : long(zelENFatalErr);
        } catch (const std::exception&) {
            error = zelENFatalErr;
        }
    }
    if (error == 0) {
        Cancel = false;
        // recordCreated receives the new number after Cancel is already False, and runs before the
        // dialog is hidden.
        recordCreated(int32_t(number.toLong()));
        Hide();
        return;
    }
    const QString refusal = refusalMessage(error, name);
    // A refusal from the derived dialog keeps it open for another name; a full table or any other
    // error closes it with Cancel still True.
    if (!refusal.isEmpty()) {
        rt::MsgBox(refusal, rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(txtName);
        return;
    }
    if (error == zelENTableIsFull)
        rt::MsgBox(tableFullMessage(), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
    else
        rt::MsgBox(failureMessage(), rt::vbCritical | rt::vbOKOnly, gAppTitle);
    Hide();
}

void frmNewRecord::cmdCancel_Click() {
    Hide();
}
