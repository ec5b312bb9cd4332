// Setting, changing and removing the file password of an open data file.
#include "zel/clsZel.h"

#include "platform/db/Database.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"
#include "zel/frmNewPassword.h"
#include "zel/frmPassword.h"

namespace {

// The file password in force on `db`: "" when the access code alone opens it, else the one the
// user proves in frmPassword. A cancel there raises zelENCancel.
QString currentFilePassword(const dao::DatabasePtr& db)
{
    try {
        db->NewPassword(zel::DatabasePassword(QString()), zel::DatabasePassword(QString()));
        return QString();
    } catch (const rt::Error& error) {
        if (error.number() != dao::err::InvalidPassword)
            throw;
    }
    return zel::AskFilePassword(db, db->Name());
}

// Lets the user type the new password twice; the dialog changes the database password.
QString askNewPassword(const dao::DatabasePtr& db, const QString& oldPassword)
{
    auto* dialog = new frmNewPassword;
    dialog->OldPassword = oldPassword;
    dialog->ZelDb = db;
    return zel::RunPasswordDialog(dialog, &frmNewPassword::NewPassword);
}

} // namespace

void clsZel::NewPasswordForZel(const dao::DatabasePtr& dbZel)
{
    QString title;
    try {
        if (!dbZel)
            rt::raise(zelENInvalidPara);
        title = FileTitle(dbZel->Name());
        const QString oldPassword = currentFilePassword(dbZel);
        const QString newPassword = askNewPassword(dbZel, oldPassword);
        // The file must now open with the new password and no other.
        dbZel->NewPassword(zel::DatabasePassword(newPassword), zel::DatabasePassword(newPassword));
        mstrCurrPassword = newPassword;
    } catch (const std::exception& error) {
        const auto* libraryError = dynamic_cast<const rt::Error*>(&error);
        if (libraryError && libraryError->number() == zelENCancel)
            return;
        zel::ReportFileFailure(QStringLiteral("不能设置文件："), title, QStringLiteral("的密码。\r\n"),
                               zel::ErrorReason(error));
    }
}
