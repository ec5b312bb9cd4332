#pragma once
// The dialog that asks for the password of a protected data file and accepts only the right one.
//
// Two modes, chosen by ZelDb before the dialog is shown:
//   - ZelDb empty: a file is being opened; the right password is the one with which FileName
//     opens;
//   - ZelDb set: the open database's password is verified; the right password is the one with
//     which the database accepts a password change to itself.
// A wrong password shows the wrong-password message and keeps the dialog open; any other failure
// is reported and keeps it open too. Only a verified password closes it with Cancel False.
// The caller creates it, sets ZelDb and FileName, shows it modally, reads Password and Cancel
// and unloads it.
#include "platform/db/DaoTypes.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

#include <QString>

class frmPassword : public vbf::Form {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* owner = nullptr);

    // In.
    dao::DatabasePtr ZelDb;
    QString FileName;
    // Out: the password found right ("" until then), and whether the user gave up.
    QString Password;
    bool Cancel = true;

    vbf::ControlArray<vbf::Label> lblPassword{QStringLiteral("lblPassword")};
    vbf::Label* lblFileTitle;
    vbf::TextBox* txtPassword;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_FirstPaint();
    void txtPassword_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // Tries `password`: returns normally when it is right, raises the engine's error otherwise.
    void tryPassword(const QString& password) const;
};

namespace zel {

// The database password of a data file: the access code followed by the file password.
QString DatabasePassword(const QString& filePassword);
// The connect string that opens a data file with the given file password.
QString PasswordConnect(const QString& filePassword);

// The library's message for a failure on a file: `lead`, the file title, `tail` (empty, or a
// text ending in a line break), then the reason.
void ReportFileFailure(const QString& lead, const QString& fileTitle, const QString& tail,
                       const QString& reason);

// Shows a password dialog modally, reads the password it gives (`output`), releases its database
// and unloads it; raises zelENCancel when the user gave up.
template <class Dialog>
QString RunPasswordDialog(Dialog* dialog, QString Dialog::*output)
{
    dialog->Show(vbf::vbModal);
    const QString password = dialog->*output;
    const bool cancel = dialog->Cancel;
    dialog->ZelDb.reset();
    vbf::Unload(dialog);
    if (cancel)
        rt::raise(zelENCancel);
    return password;
}

// Runs frmPassword in the mode that `db` chooses (empty: opening `fileName`) and gives the
// password found right; raises zelENCancel when the user gave up.
QString AskFilePassword(const dao::DatabasePtr& db, const QString& fileName);

// The text of the reason of an error caught by the library's operations.
QString ErrorReason(const std::exception& error);

} // namespace zel
