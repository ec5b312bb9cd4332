/*
 * Runs a two-step entry on one text box. mblnWaitingForConfirmation alone decides whether OK
 * stores the first entry or checks the second. A match calls changePassword. A mismatch or a
 * failed change shows its message and goes through restartEntry, which clears the box and the
 * flag. Cancel turns false only after the database accepted the change. The Cancel button empties
 * NewPassword and hides the dialog with Cancel left true.
 */
#include "zel/frmNewPassword.h"

#include "platform/db/Database.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelNewNumber.h"
#include "zel/ZelVersion.h"
#include "zel/clsZel.h"
#include "zel/frmPassword.h"

namespace {

// OK-only exclamation box titled with the product name. It is used for the mismatch and
// wrong-password messages.
void exclamation(const QString& text)
{
    rt::MsgBox(text, rt::vbOKOnly | rt::vbExclamation, zel::ZelProductName());
}

} // namespace

frmNewPassword::frmNewPassword(QWidget* owner)
    : vbf::Form(owner),
      txtNewPassword(new vbf::TextBox(this)),
      lblPrompt(new vbf::Label(this)),
      cmdOK(new vbf::CommandButton(this, QStringLiteral("确定"))),
      cmdCancel(new vbf::CommandButton(this, QStringLiteral("取消")))
{
    setObjectName(QStringLiteral("frmNewPassword"));
    setCaption(QStringLiteral("新密码"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWidth(4440);
    setHeight(1890);

    // askForConfirmation and restartEntry rewrite label 0 to say which step the user is on. Label
    // 1 captions the box.
    lblNewPassword.add(0, new vbf::Label(this, QStringLiteral("请输入Lumarin文件新的密码。")))
        ->Move(120, 120, 2895, 195);
    lblNewPassword.add(1, new vbf::Label(this, QStringLiteral("新密码(&N):")))
        ->Move(120, 540, 915, 195);

    txtNewPassword->setName(QStringLiteral("txtNewPassword"));
    txtNewPassword->setPasswordChar(QStringLiteral("*"));
    // Eight characters, the limit that the prompt in Form_FirstPaint states.
    txtNewPassword->setMaxLength(8);
    txtNewPassword->Move(1080, 480, 1815, 315);

    lblPrompt->setName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->Move(120, 960, 2895, 795);

    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(3180, 120, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(3180, 600, 1095, 315);
    cmdCancel->setCancel(true);

    // The prompt is built on first paint, not in the constructor, because the caller sets
    // OldPassword after construction.
    connect(this, &vbf::Form::FirstPaint, this, &frmNewPassword::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmNewPassword::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewPassword::cmdCancel_Click);
}

void frmNewPassword::Form_FirstPaint()
{
    QString prompt = QStringLiteral("密码用于保护您的") + zel::ZelProductName()
                     + QStringLiteral("文件，最多可输入8个字符。");
    // With no password in force, the prompt warns about letter case. Otherwise it explains that OK
    // with an empty box removes the password.
    if (OldPassword.isEmpty())
        prompt += QStringLiteral("请注意：密码区分字母大小写。");
    else
        prompt += QStringLiteral("若您想取消此文件的密码，请保持用于输入密码的文本框为空，然后单击“确定”按钮。");
    lblPrompt->setCaption(prompt);
    txtNewPassword->SetFocus();
}

void frmNewPassword::cmdOK_Click()
{
    if (mblnWaitingForConfirmation)
        confirm();
    else
        askForConfirmation();
}

void frmNewPassword::askForConfirmation()
{
    // The first entry is kept trimmed and the box is emptied, so the second entry is typed blind.
    NewPassword = zel::TrimBlanks(txtNewPassword->Text());
    txtNewPassword->setText(QString());
    txtNewPassword->SetFocus();
    lblNewPassword(0)->setCaption(QStringLiteral("请重新输入") + zel::ZelProductName()
                                  + QStringLiteral("文件新的密码。"));
    mblnWaitingForConfirmation = true;
}

void frmNewPassword::confirm()
{
    // The retyped text is trimmed the same way before the comparison.
    if (zel::TrimBlanks(txtNewPassword->Text()) != NewPassword) {
        exclamation(QStringLiteral("密码不一致。请重新输入。"));
    } else if (changePassword()) {
        Cancel = false;
        Hide();
        return;
    }
    restartEntry();
}

bool frmNewPassword::changePassword()
{
    try {
        // With no database, this raises an invalid-parameter error, which the catch below reports
        // as a failed change.
        if (!ZelDb)
            rt::raise(zelENInvalidPara);
        // Both passwords get the access code in front, matching how frmPassword checks them.
        ZelDb->NewPassword(zel::DatabasePassword(OldPassword), zel::DatabasePassword(NewPassword));
        return true;
    } catch (const std::exception& error) {
        const auto* engineError = dynamic_cast<const rt::Error*>(&error);
        // A wrong old password gets its own message. Any other std::exception is reported with the
        // file title and its reason.
        if (engineError && engineError->number() == dao::err::InvalidPassword) {
            exclamation(QStringLiteral("密码错误。请重新输入。"));
        } else {
            // Not set: the dialog must not close as if it were.
            clsZel zel;
            zel::ReportFileFailure(QStringLiteral("不能设置文件："), zel.FileTitle(ZelDb ? ZelDb->Name() : QString()),
                                   QStringLiteral("的密码。\r\n"), zel::ErrorReason(error));
        }
        return false;
    }
}

void frmNewPassword::restartEntry()
{
    txtNewPassword->setText(QString());
    txtNewPassword->SetFocus();
    lblNewPassword(0)->setCaption(QStringLiteral("请输入") + zel::ZelProductName()
                                  + QStringLiteral("文件新的密码。"));
    mblnWaitingForConfirmation = false;
}

void frmNewPassword::cmdCancel_Click()
{
    // Clearing NewPassword means a caller that reads it after Cancel sees no new password.
    NewPassword.clear();
    Hide();
}
