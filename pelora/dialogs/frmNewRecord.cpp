/*
 * Implements what the create-one-record dialogs share. Free helpers in newrecord handle the name
 * box and the guarded library write. The base form builds the name, comment, OK and Cancel
 * controls, and derived dialogs supply the layout, the set-up, the write and the messages through
 * virtuals. Control runs from the first paint, which calls setUpRecord until a set-up succeeds,
 * through name edits that toggle OK, to cmdOK_Click. cmdOK_Click chains nameForOk, prepareRecord
 * and errorOfWrite, then calls recordCreated or shows the message that matches the error.
 */
#include "pelora/dialogs/frmNewRecord.h"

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

namespace newrecord {

void enableWhileNamed(const vbf::TextBox* name, vbf::CommandButton* ok) {
    // Text of blanks only counts as empty: three spaces leave OK disabled.
    ok->setEnabled(!name->Text().trimmed().isEmpty());
}

void trimAndSelect(vbf::TextBox* name) {
    const QString trimmed = name->Text().trimmed();
    // The text is written back only when trimming changed it, so an unchanged name raises no extra
    // Change.
    if (name->Text() != trimmed)
        name->setText(trimmed);
    SelectAllText(name);
}

std::optional<QString> nameForOk(vbf::TextBox* name, const QString& emptyMessage) {
    const QString trimmed = name->Text().trimmed();
    if (name->Text() != trimmed)
        name->setText(trimmed);
    if (!trimmed.isEmpty())
        return trimmed;
    rt::MsgBox(emptyMessage, rt::vbExclamation | rt::vbOKOnly, gAppTitle);
    FocusAndSelectAll(name);
    return std::nullopt;
}

long errorOfWrite(const std::function<void()>& write) {
    // The hourglass object restores the pointer when it is destroyed, which happens on every
    // return path below, including those from a caught exception.
    rt::HourglassCursor hourglass;
    try {
        write();
    } catch (const rt::Error& e) {
        // An rt::Error with number 0 would otherwise read as success, so it is reported as
        // zelENFatalErr; any other exception maps to the same code.
        return e.number() ? e.number() : long(zelENFatalErr);
    } catch (const std::exception&) {
        return zelENFatalErr;
    }
    return 0;
}

} // namespace newrecord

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
    // As the default and cancel buttons, Enter and Esc reach cmdOK_Click and cmdCancel_Click. OK
    // starts disabled until the name holds text.
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->setCancel(true);
    // If the limit lookup fails, halvedLimit returns 0 here instead of letting the constructor
    // throw.
    txtName->setMaxLength(halvedLimit(table, nameField));
    txtComment->setMaxLength(halvedLimit(table, QStringLiteral("Comment")));
    // The name box does not get this handler, because txtName_LostFocus trims as well as selects.
    selectAllWhenLeft(txtComment);

    connect(this, &vbf::Form::FirstPaint, this, &frmNewRecord::Form_FirstPaint);
    connect(txtName, &vbf::TextBox::Change, this, &frmNewRecord::txtName_Change);
    connect(txtName, &vbf::TextBox::LostFocus, this, &frmNewRecord::txtName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmNewRecord::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewRecord::cmdCancel_Click);
}

int frmNewRecord::halvedLimit(const QString& table, const QString& field) {
    try {
        // Integer division rounds down: a 41-byte field gives 20.
        return gZel.GetEditTableFieldCtrMaxLength(table, field) / 2;
    } catch (const std::exception&) {
        return 0;
    }
}

void frmNewRecord::selectAllWhenLeft(vbf::TextBox* box) {
    // The lambda captures only the box pointer; the connection ends when either the box or this
    // form is destroyed.
    connect(box, &vbf::TextBox::LostFocus, this, [box] { SelectAllText(box); });
}

void frmNewRecord::placeNameAndComment(double boxLeft, double boxWidth, double nameTop, double commentTop,
                                       double commentHeight, double buttonsTop) {
    // Example for the 4620-wide dialogs: boxLeft 1080 and boxWidth 3420 give a right edge of 4500,
    // so OK sits at 2100 and Cancel at 3405, each 1095 wide with a 210-twip gap.
    const double right = boxLeft + boxWidth;
    modDialogControls::placed(lblName, QStringLiteral("lblName"), 120, nameTop + 60, boxLeft - 180, 255);
    modDialogControls::placed(txtName, QStringLiteral("txtName"), boxLeft, nameTop, boxWidth, 315);
    modDialogControls::placed(lblComment, QStringLiteral("lblComment"), 120, commentTop + 60, boxLeft - 180, 255);
    modDialogControls::placed(txtComment, QStringLiteral("txtComment"), boxLeft, commentTop, boxWidth, commentHeight);
    modDialogControls::placed(cmdOK, QStringLiteral("cmdOK"), right - 2400, buttonsTop, 1095, 375);
    modDialogControls::placed(cmdCancel, QStringLiteral("cmdCancel"), right - 1095, buttonsTop, 1095, 375);
}

void frmNewRecord::Form_FirstPaint() {
    // m_painted is set only after a successful set-up, so the proposed name is put in once and
    // later paints do nothing.
    if (m_painted)
        return;
    bool ready = false;
    try {
        ready = setUpRecord();
    } catch (const std::exception&) {
        // nothing to attach the record to could be read: the dialog goes away, Cancel stays True
    }
    // Hiding closes the dialog for the caller with Cancel still True.
    if (!ready) {
        Hide();
        return;
    }
    txtName->setText(DefaultName);
    txtName_Change(); // the same text written again raises no Change
    SelectAllText(txtName);
    m_painted = true;
}

void frmNewRecord::txtName_Change() {
    newrecord::enableWhileNamed(txtName, cmdOK);
}

void frmNewRecord::txtName_LostFocus() {
    newrecord::trimAndSelect(txtName);
}

void frmNewRecord::cmdOK_Click() {
    const std::optional<QString> name = newrecord::nameForOk(txtName, emptyNameMessage());
    if (!name)
        return;
    rt::Variant number;
    long error = 0;
    try {
        // prepareRecord returning false leaves the dialog open with no message, while an exception
        // from it is handled like a fatal write error.
        if (!prepareRecord())
            return;
    } catch (const std::exception&) {
        error = zelENFatalErr;
    }
    if (error == 0)
        error = newrecord::errorOfWrite([&] { writeRecord(number, *name); });
    if (error == 0) {
        // Cancel is cleared before recordCreated and Hide, so the caller reads False and the out
        // number once the dialog is gone; number.toLong is narrowed to 32 bits.
        Cancel = false;
        recordCreated(int32_t(number.toLong()));
        Hide();
        return;
    }
    // Refusals are checked first. A non-empty text keeps the dialog open with everything the user
    // entered, so they can edit and press OK again.
    const QString refusal = refusalMessage(error, *name);
    if (!refusal.isEmpty()) {
        rt::MsgBox(refusal, rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(txtName);
        return;
    }
    // A full table gives a warning and any other error a critical message; both close the dialog
    // with Cancel still True.
    if (error == zelENTableIsFull)
        rt::MsgBox(tableFullMessage(), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
    else
        rt::MsgBox(failureMessage(), rt::vbCritical | rt::vbOKOnly, gAppTitle);
    Hide();
}

void frmNewRecord::cmdCancel_Click() {
    Hide();
}
