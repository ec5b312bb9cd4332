// The file password: its two dialogs and setting, changing and removing it on an open file.
#include "OpenSupport.h"

#include "zel/modZel.h"

#include <QLineEdit>

using opentest::typeAndConfirm;

namespace {

// This is the message frmPassword shows for a wrong old password inside NewPasswordForZel. A
// frmNewPassword opened directly with a wrong OldPassword shows the shorter "密码错误。请重新输入。" instead.
const QString WrongPasswordMessage = QStringLiteral(
    "密码错误。\r\n\r\n请检查是否输成了其他文件的密码。注意：密码区分字母大小写。\r\n请重新输入。");

// Closes the file with CloseZel and opens it again directly with `filePassword`.
void reopen(clsZel& zel, dao::DatabasePtr& db, const QString& path, const QString& filePassword)
{
    // The file is closed through the library and then opened with the engine alone. A successful
    // open proves the new password is the one stored in the file.
    zel.CloseZel(db);
    db = opentest::openDirect(path, filePassword);
}

} // namespace

TEST_F(ZelNewFileTest, PasswordIsSetChangedAndRemoved)
{
    const QString path = db->Name();
    // The access code is the argument CurrPassword takes to return the library's current file
    // password.
    const QString code = modZel::accessCode();
    {
        // Set: no old password, so the new-password dialog comes at once.
        rt::test::ScriptedSeam seam;
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmNewPassword&>(d);
            EXPECT_TRUE(f.lblPrompt->Caption().endsWith("请注意：密码区分字母大小写。")) << f.lblPrompt->Caption().toStdString();
            // The first entry has spaces around it and the second does not, yet they are taken as
            // a match. The stored password is "帐本 1": surrounding spaces are dropped, the inner
            // space is kept, and "帐本1" below is refused.
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral(" 帐本 1 "));
            // After a first entry, the label asks for the password again and the box is emptied
            // for the second entry.
            EXPECT_EQ(f.lblNewPassword(0)->Caption(), "请重新输入Lumarin文件新的密码。");
            EXPECT_TRUE(f.txtNewPassword->Text().isEmpty());
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("帐本 1"));
        });
        zel().NewPasswordForZel(db);
        EXPECT_TRUE(seam.messages.empty()) << opentest::prompts(seam).join("|").toStdString();
        // No old password was set, so the new-password dialog is the only dialog shown.
        ASSERT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(seam.dialogs[0].className, "frmNewPassword");
        EXPECT_EQ(zel().CurrPassword(code), "帐本 1");
        reopen(zel(), db, path, "帐本 1");
        db->Close();
        EXPECT_EQ(opentest::openingError(path, ""), dao::err::InvalidPassword);
        EXPECT_EQ(opentest::openingError(path, "帐本1"), dao::err::InvalidPassword);
        db = opentest::openDirect(path, "帐本 1");
    }
    {
        // Change: the old password first (a wrong one is refused), then a mismatch, then the new one.
        rt::test::ScriptedSeam seam;
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmPassword&>(d);
            // A wrong old password keeps frmPassword open. The correct one typed next lets the
            // change go on to the new-password dialog.
            typeAndConfirm(f.txtPassword, f.cmdOK, QStringLiteral("帐本 2"));
            EXPECT_TRUE(f.isVisible());
            typeAndConfirm(f.txtPassword, f.cmdOK, QStringLiteral("帐本 1"));
        });
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmNewPassword&>(d);
            EXPECT_TRUE(f.lblPrompt->Caption().endsWith("然后单击“确定”按钮。"));
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("AbC"));
            // "AbC" and then "abc" count as a mismatch, because the comparison is case-sensitive.
            // The label goes back to the first prompt, so both entries are asked for again.
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("abc"));
            EXPECT_EQ(f.lblNewPassword(0)->Caption(), "请输入Lumarin文件新的密码。");
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("AbC"));
            EXPECT_TRUE(f.isVisible()) << "a mismatch asks for both entries again";
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("AbC"));
        });
        zel().NewPasswordForZel(db);
        // The messages come in order: the wrong old password, then the mismatch. Correct entries
        // add none.
        EXPECT_EQ(opentest::prompts(seam), QStringList({WrongPasswordMessage, "密码不一致。请重新输入。"}));
        EXPECT_EQ(zel().CurrPassword(code), "AbC");
        db->Close();
        EXPECT_EQ(opentest::openingError(path, "帐本 1"), dao::err::InvalidPassword);
        EXPECT_EQ(opentest::openingError(path, "abc"), dao::err::InvalidPassword);
        db = opentest::openDirect(path, "AbC");
    }
    {
        // Remove: the empty text twice.
        rt::test::ScriptedSeam seam;
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmPassword&>(d);
            typeAndConfirm(f.txtPassword, f.cmdOK, QStringLiteral("AbC"));
        });
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmNewPassword&>(d);
            // An entry of only spaces trims to empty and matches the empty second entry. The file
            // password is removed, and no message is shown.
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("  "));
            typeAndConfirm(f.txtNewPassword, f.cmdOK, QString());
        });
        zel().NewPasswordForZel(db);
        EXPECT_TRUE(seam.messages.empty());
        EXPECT_EQ(zel().CurrPassword(code), "");
        db->Close();
        EXPECT_EQ(opentest::openingError(path, "AbC"), dao::err::InvalidPassword);
        db = opentest::openDirect(path, "");
    }
}

TEST_F(ZelNewFileTest, WrongOldPasswordOrACancelChangesNothing)
{
    const QString path = db->Name();
    // The password is set on the database directly, without the library. The file still opens with
    // "abc" at the end.
    db->NewPassword(zel::DatabasePassword(""), zel::DatabasePassword("abc"));
    {
        rt::test::ScriptedSeam seam;
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmPassword&>(d);
            typeAndConfirm(f.txtPassword, f.cmdOK, QStringLiteral("ABC"));
            // Cancelling after the wrong entry ends NewPasswordForZel without the new-password
            // dialog. The only message is the wrong-password one.
            f.cmdCancel->setValue(true);
        });
        zel().NewPasswordForZel(db);
        EXPECT_EQ(opentest::prompts(seam), QStringList({WrongPasswordMessage})) << "a cancel shows nothing";
        EXPECT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(zel().CurrPassword(modZel::accessCode()), "");
    }
    {
        // The new-password dialog with a wrong old password refuses the change and stays open.
        rt::test::ScriptedSeam seam;
        auto* dialog = new frmNewPassword;
        // The dialog is built by hand with an old password that does not match the file's.
        // Matching new entries are then refused by the file rather than by a comparison of the two
        // entries.
        dialog->OldPassword = "abd";
        dialog->ZelDb = db;
        bool stayedOpen = false;
        seam.onDialog([&](QDialog&) {
            typeAndConfirm(dialog->txtNewPassword, dialog->cmdOK, "new");
            typeAndConfirm(dialog->txtNewPassword, dialog->cmdOK, "new");
            stayedOpen = dialog->isVisible();
            EXPECT_EQ(dialog->lblNewPassword(0)->Caption(), "请输入Lumarin文件新的密码。");
            // Closing through the window frame counts as a cancel, so Cancel is True and
            // NewPassword stays empty.
            dialog->close();  // through the window frame
        });
        dialog->Show(vbf::vbModal);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(opentest::prompts(seam), QStringList({"密码错误。请重新输入。"}));
        EXPECT_TRUE(dialog->Cancel);
        EXPECT_EQ(dialog->NewPassword, "");
        // The dialog's reference to the database is released before the dialog is unloaded and
        // before `db` is closed below.
        dialog->ZelDb.reset();
        vbf::Unload(dialog);
    }
    db->Close();
    EXPECT_EQ(opentest::openingError(path, "abc"), 0);
    EXPECT_EQ(opentest::openingError(path, "new"), dao::err::InvalidPassword);
}

TEST(PasswordDialogs, BoxesTakeEightCharactersAndEscOrTheFrameCancels)
{
    rt::test::ScriptedSeam seam;
    bool frameClose = false;
    const auto check = [&](vbf::Form* dialog, vbf::TextBox* box) {
        seam.onDialog([&, box](QDialog& d) {
            // Nine characters are typed, but each box keeps only the first eight.
            QTest::keyClicks(box->lineEdit(), "123456789");
            EXPECT_EQ(box->Text(), "12345678");
            if (frameClose)
                d.close();
            else
                QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        dialog->Show(vbf::vbModal);
    };
    // Each dialog is dismissed once with Escape and once through the window frame. Both ways leave
    // Cancel True and the result empty, with no message shown.
    for (bool viaFrame : {false, true}) {
        frameClose = viaFrame;
        auto* password = new frmPassword;
        password->FileName = "/tmp/家庭帐.zel";
        check(password, password->txtPassword);
        EXPECT_TRUE(password->Cancel);
        EXPECT_EQ(password->Password, "");
        vbf::Unload(password);

        auto* newPassword = new frmNewPassword;
        check(newPassword, newPassword->txtNewPassword);
        EXPECT_TRUE(newPassword->Cancel);
        EXPECT_EQ(newPassword->NewPassword, "");
        vbf::Unload(newPassword);
    }
    EXPECT_TRUE(seam.messages.empty());
}

// A password that could not be checked is reported and never taken for the right one.
TEST(PasswordDialogs, UncheckedPasswordIsReportedNotAccepted)
{
    opentest::ClosedDataFile file("abc");
    // A second open connection makes the file in use, so frmPassword cannot check even the correct
    // password.
    dao::DatabasePtr holder = opentest::openDirect(file.path(), "abc");  // the file is in use
    rt::test::ScriptedSeam seam;
    auto* dialog = new frmPassword;
    dialog->FileName = file.path();
    bool stayedOpen = false;
    seam.onDialog([&](QDialog&) {
        typeAndConfirm(dialog->txtPassword, dialog->cmdOK, "abc");
        stayedOpen = dialog->isVisible();
        dialog->cmdCancel->setValue(true);
    });
    dialog->Show(vbf::vbModal);
    // The unchecked password does not close the dialog. Cancelling afterwards leaves Password
    // empty.
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(dialog->Cancel);
    EXPECT_EQ(dialog->Password, "");
    ASSERT_EQ(seam.messages.size(), 1u);
    // The message names the file and the reason from the engine's FileInUse description. It is not
    // the wrong-password message.
    EXPECT_EQ(seam.messages[0].prompt,
              QStringLiteral("不能核对文件：\r\n家庭帐.zel\r\n的密码。\r\n\r\n可能原因是：\r\n")
                  + dao::err::description(dao::err::FileInUse, file.path()));
    vbf::Unload(dialog);
    // The holding connection is closed only after the dialog has been unloaded.
    holder->Close();
}
