// A new file password on a disk that is full: the change is refused, the user is told why, and the
// file is left byte for byte as it was, under its old password.
#include "OpenSupport.h"
#include "tests/platform/db/FaultyDisk.h"

#include "zel/modZel.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ZelNewFileTest, NewPasswordOnAFullDiskLeavesTheFileWithItsOldPassword)
{
    const QString path = db->Name();
    const QString code = modZel::accessCode();
    db->Execute("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, '菜市场')");
    const QStringList payees = createtest::rows(db, "SELECT * FROM Payee");
    const QByteArray before = bytesOf(path);
    {
        faultydisk::Disk disk(file().folder());
        disk.setFull(true);
        rt::test::ScriptedSeam seam;
        seam.onDialog([](QDialog& d) {
            auto& f = dynamic_cast<frmNewPassword&>(d);
            opentest::typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("新密码"));
            opentest::typeAndConfirm(f.txtNewPassword, f.cmdOK, QStringLiteral("新密码"));
            EXPECT_TRUE(f.isVisible()) << "a change that failed does not close the dialog as if it were made";
            f.cmdCancel->setValue(true);
        });
        zel().NewPasswordForZel(db);
        const QStringList told = opentest::prompts(seam);
        ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("不能设置文件：\r\n") + QFileInfo(path).fileName()
                                       + QStringLiteral("\r\n的密码。")))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("磁盘"))) << "the reason is the full disk: " << told[0].toStdString();
    }
    EXPECT_EQ(zel().CurrPassword(code), "");
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QDir(file().folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(path).fileName(), QFileInfo(path).fileName() + "-journal"}));
    // Still open and writable once there is room again, and opening with no file password.
    db->Execute("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (2, '书店')");
    file().close();
    db = opentest::openDirect(path);
    EXPECT_EQ(createtest::rows(db, "SELECT * FROM Payee WHERE PayeeNumber=1"), payees);
    db->Close();
    EXPECT_EQ(opentest::openingError(path, "新密码"), dao::err::InvalidPassword);
}
