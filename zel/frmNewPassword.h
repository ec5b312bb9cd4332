#pragma once
// The dialog that sets a new file password: the user types it, then types it again to confirm,
// and the dialog changes the open database's password. A mismatch, a refused change or any other
// failure takes it back to the first entry; it closes with Cancel False only once the database
// holds the new password. An empty new password removes the protection.
// The caller creates it, sets OldPassword and ZelDb, shows it modally, reads NewPassword and
// Cancel and unloads it.
#include "platform/db/DaoTypes.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

class frmNewPassword : public vbf::Form {
    Q_OBJECT
public:
    explicit frmNewPassword(QWidget* owner = nullptr);

    // In: the file password now in force ("" when none) and the open database.
    QString OldPassword;
    dao::DatabasePtr ZelDb;
    // Out: the new file password ("" removes the protection), and whether the user gave up.
    QString NewPassword;
    bool Cancel = true;

    vbf::ControlArray<vbf::Label> lblNewPassword{QStringLiteral("lblNewPassword")};
    vbf::TextBox* txtNewPassword;
    vbf::Label* lblPrompt;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void askForConfirmation();
    void confirm();
    // Back to the first entry of the new password.
    void restartEntry();
    // Changes the database password; false (after its message) when the change failed.
    bool changePassword();

    bool mblnWaitingForConfirmation = false;
};
