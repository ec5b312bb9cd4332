/*
 * Holds the password helpers shared by the dialogs, and the dialog that asks for the password of
 * an existing file. Every file password reaches the engine with modZel::accessCode() in front,
 * either as the database password or inside a ";pwd=" connect string. AskFilePassword fills a
 * frmPassword with an open database or a file name and passes it to RunPasswordDialog together
 * with the Password member. cmdOK_Click checks the trimmed entry through tryPassword. Only when
 * the check succeeds does it set Cancel false, store Password and hide the dialog. Any failure
 * clears the box and keeps the dialog open.
 */
#include "zel/frmPassword.h"

#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Workspace.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelNewNumber.h"
#include "zel/ZelVersion.h"
#include "zel/clsZel.h"
#include "zel/modZel.h"

namespace zel {

QString DatabasePassword(const QString& filePassword)
{
    // The engine never sees the file password alone. It is always appended to the access code.
    return modZel::accessCode() + filePassword;
}

QString PasswordConnect(const QString& filePassword)
{
    // The same database password, wrapped as a connect-string item for opening a file.
    return QStringLiteral(";pwd=") + DatabasePassword(filePassword);
}

void ReportFileFailure(const QString& lead, const QString& fileTitle, const QString& tail,
                       const QString& reason)
{
    // The lead, the file title and the tail each sit on their own line, followed by the reason
    // heading and the reason.
    rt::MsgBox(lead + QStringLiteral("\r\n") + fileTitle + QStringLiteral("\r\n") + tail
                   + QStringLiteral("\r\n可能原因是：\r\n") + reason,
               rt::vbOKOnly | rt::vbInformation, ZelProductName());
}

QString ErrorReason(const std::exception& error)
{
    // An rt::Error gives its own description. Any other exception gives what() decoded from the
    // local 8-bit encoding.
    if (const auto* e = dynamic_cast<const rt::Error*>(&error))
        return e->description();
    return QString::fromLocal8Bit(error.what());
}

QString AskFilePassword(const dao::DatabasePtr& db, const QString& fileName)
{
    auto* dialog = new frmPassword;
    dialog->ZelDb = db;
    dialog->FileName = fileName;
    // The dialog is passed along with its Password member, which cmdOK_Click fills only after a
    // successful check.
    return RunPasswordDialog(dialog, &frmPassword::Password);
}

} // namespace zel

frmPassword::frmPassword(QWidget* owner)
    : vbf::Form(owner),
      lblFileTitle(new vbf::Label(this)),
      txtPassword(new vbf::TextBox(this)),
      cmdOK(new vbf::CommandButton(this, QStringLiteral("确定"))),
      cmdCancel(new vbf::CommandButton(this, QStringLiteral("取消")))
{
    setObjectName(QStringLiteral("frmPassword"));
    setCaption(QStringLiteral("密码"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWidth(4560);
    setHeight(1560);

    // The file title label sits between label 0 and label 1, so the three captions read as one
    // sentence around the title.
    const struct {
        int index;
        const char16_t* caption;
        double left, top, width, height;
    } labels[] = {
        {0, u"请输入Lumarin文件", 120, 120, 1635, 195},
        {1, u"的密码。", 120, 720, 735, 195},
        {2, u"密码(&P):", 120, 1140, 735, 195},
    };
    for (const auto& l : labels)
        lblPassword.add(l.index, new vbf::Label(this, QString::fromUtf16(l.caption)))
            ->Move(l.left, l.top, l.width, l.height);
    lblFileTitle->setName(QStringLiteral("lblFileTitle"));
    lblFileTitle->Move(120, 420, 2955, 195);

    txtPassword->setName(QStringLiteral("txtPassword"));
    txtPassword->setPasswordChar(QStringLiteral("*"));
    txtPassword->setMaxLength(8);
    txtPassword->Move(900, 1080, 1815, 315);

    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(3300, 120, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(3300, 600, 1095, 315);
    cmdCancel->setCancel(true);

    connect(this, &vbf::Form::FirstPaint, this, &frmPassword::Form_FirstPaint);
    connect(txtPassword, &vbf::TextBox::LostFocus, this, &frmPassword::txtPassword_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmPassword::cmdCancel_Click);
}

void frmPassword::Form_FirstPaint()
{
    clsZel zel;
    // The title goes through LimitedStr with the label's own font and width, so it is sized for
    // lblFileTitle.
    lblFileTitle->setCaption(zel.LimitedStr(zel.FileTitle(FileName), lblFileTitle->Font(),
                                            static_cast<float>(lblFileTitle->Width()), false, 0,
                                            false, true));
    txtPassword->SetFocus();
}

void frmPassword::txtPassword_LostFocus()
{
    // cmdOK_Click trims the text again itself, so the checked value does not depend on this
    // handler having run.
    txtPassword->setText(zel::TrimBlanks(txtPassword->Text()));
}

void frmPassword::tryPassword(const QString& password) const
{
    // With a database already open, setting its password to the same value checks it: the engine
    // refuses a wrong old password, and a right one leaves the password as it was.
    if (ZelDb) {
        ZelDb->NewPassword(zel::DatabasePassword(password), zel::DatabasePassword(password));
        return;
    }
    // Without a database, the file is opened with the password in the connect string and closed at
    // once. Only whether the open throws matters.
    dao::DatabasePtr db = dao::DBEngine::Workspaces(0).OpenDatabase(
        FileName, true, false, zel::PasswordConnect(password));
    db->Close();
}

void frmPassword::cmdOK_Click()
{
    const QString password = zel::TrimBlanks(txtPassword->Text());
    try {
        tryPassword(password);
    } catch (const std::exception& error) {
        const auto* engineError = dynamic_cast<const rt::Error*>(&error);
        // A wrong password gets a retry message that mentions letter case and passwords of other
        // files.
        if (engineError && engineError->number() == dao::err::InvalidPassword) {
            rt::MsgBox(QStringLiteral("密码错误。\r\n\r\n请检查是否输成了其他文件的密码。注意：密码区分字母大小写。\r\n请重新输入。"),
                       rt::vbOKOnly | rt::vbExclamation, zel::ZelProductName());
        } else {
            // The password could not be checked, which is no proof that it is right.
            clsZel zel;
            zel::ReportFileFailure(QStringLiteral("不能核对文件："), zel.FileTitle(FileName),
                                   QStringLiteral("的密码。\r\n"), zel::ErrorReason(error));
        }
        txtPassword->setText(QString());
        txtPassword->SetFocus();
        return;
    }
    // Cancel and Password change only here, after tryPassword returned without throwing.
    Cancel = false;
    Password = password;
    Hide();
}

void frmPassword::cmdCancel_Click()
{
    // Cancel stays true and Password keeps its earlier value.
    Hide();
}
