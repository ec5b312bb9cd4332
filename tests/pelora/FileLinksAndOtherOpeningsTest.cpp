// A data file reached through a link, and the open file tried by another opening: File > Password
// and Backup keep one file behind every name, a refused opening of the open file leaves its journal,
// and another program's openings during a password change are refused while the change is done.
#include "PeloraTestSupport.h"

#include "pelora/frmBackup.h"
#include "platform/db/Connection.h"
#include "tests/platform/db/LoopingOpener.h"
#include "zel/frmNewPassword.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace peloratest;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

bool sameInode(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev;
}

long payeesIn(const QString& path, const QString& filePassword) {
    dao::DatabasePtr db = openDirect(path, filePassword);
    const long n = rt::CLng(db->OpenRecordset("SELECT COUNT(*) FROM Payee", dao::dbOpenSnapshot)->Fields(0));
    db->Close();
    return n;
}

// Types the new password twice into the new-password dialog, and cancels it when it stays open
// (a change it could not make).
void answerNewPassword(rt::test::ScriptedSeam& seam, const QString& password) {
    seam.onDialog([password](QDialog& d) {
        auto& f = dynamic_cast<frmNewPassword&>(d);
        for (int i = 0; i < 2; ++i) {
            hands::typeInto(f.txtNewPassword, password);
            hands::click(f.cmdOK);
        }
        if (f.isVisible())
            hands::click(f.cmdCancel);
    });
}

void linkFile(const QString& to, const QString& name, bool symbolic) {
    const QByteArray t = QFile::encodeName(to), n = QFile::encodeName(name);
    ASSERT_EQ(symbolic ? ::symlink(t.constData(), n.constData()) : ::link(t.constData(), n.constData()), 0);
}

TEST_F(PeloraTest, APasswordSetOnAFileOpenedThroughALinkKeepsOneFile) {
    struct Case {
        bool symbolic;
        QString passwordAfter;  // a file with a second name is refused and keeps its password
    };
    for (const Case& c : {Case{true, "家 1"}, Case{false, ""}}) {
        SCOPED_TRACE(c.symbolic ? "symbolic link" : "hard link");
        const QString synced = folder() + (c.symbolic ? "同步1" : "同步2");
        const QString real = synced + "/真.zel";
        const QString name = folder() + (c.symbolic ? "家.zel" : "家2.zel");
        ASSERT_TRUE(QDir().mkpath(synced));
        makeDataFile(real);
        linkFile(real, name, c.symbolic);
        ASSERT_TRUE(start(name));
        ASSERT_TRUE(gDb);
        const long payees = rsPayee->RecordCount();
        answerNewPassword(seam, "家 1");
        choose(main().mnuFilePassword);
        if (c.passwordAfter.isEmpty()) {
            ASSERT_EQ(seam.messages.size(), 1u);
            const QString told = seam.messages[0].prompt;
            EXPECT_TRUE(told.startsWith("不能设置文件：\r\n家2.zel\r\n的密码。")) << told.toStdString();
            EXPECT_TRUE(told.contains("硬链接")) << told.toStdString();
        } else {
            EXPECT_TRUE(seam.messages.empty()) << seam.messages.back().prompt.toStdString();
        }
        EXPECT_EQ(gFilePassword, c.passwordAfter);
        // Later writes reach the one file, under the password the program has.
        rt::Variant number;
        EXPECT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("书店")));
        store().setValue("General/RemindToBackupOnClose", "False");
        end();
        seam.messages.clear();
        EXPECT_EQ(QFileInfo(name).isSymLink(), c.symbolic);
        EXPECT_TRUE(sameInode(name, real));
        for (const QString& path : {name, real})
            EXPECT_EQ(payeesIn(path, c.passwordAfter), payees + 1) << path.toStdString();
        EXPECT_EQ(QDir(synced).entryList(QDir::Files | QDir::Hidden), QStringList({"真.zel"}));
    }
}

TEST_F(PeloraTest, BackupOntoALinkWritesTheOneFileOrIsRefused) {
    ASSERT_TRUE(QDir().mkpath(folder() + "同步"));
    const QString oldBackup = folder() + "同步/备份.zel";
    makeDataFile(oldBackup);
    const QByteArray old = bytesOf(oldBackup);
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    rt::Variant number;
    ASSERT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("书店")));
    const long payees = rsPayee->RecordCount();
    const auto backUpTo = [&](const QString& target) {
        seam.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<frmBackup&>(d);
            hands::typeInto(f.txtBackupTo, target);
            hands::click(f.cmdOK);
            if (f.isVisible())
                hands::click(f.cmdCancel);
        });
        choose(main().mnuFileBackup);
    };

    // A second name of the old backup: refused, both names keep the old backup.
    linkFile(oldBackup, folder() + "硬备份.zel", false);
    backUpTo(folder() + "硬备份.zel");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith("不能将文件备份到：\r\n硬备份.zel")) << seam.messages[0].prompt.toStdString();
    EXPECT_TRUE(seam.messages[0].prompt.contains("硬链接"));
    EXPECT_EQ(bytesOf(folder() + "硬备份.zel"), old);
    EXPECT_TRUE(sameInode(folder() + "硬备份.zel", oldBackup));
    ASSERT_TRUE(QFile::remove(folder() + "硬备份.zel"));
    seam.messages.clear();

    // A symbolic link: the file it names takes the backup (after the question to replace it).
    linkFile(oldBackup, folder() + "备份链接.zel", true);
    seam.answerMessage(rt::vbYes);
    backUpTo(folder() + "备份链接.zel");
    ASSERT_EQ(seam.messages.size(), 1u) << seam.messages.back().prompt.toStdString();
    EXPECT_TRUE(seam.messages[0].prompt.contains("已存在。是否覆盖这个文件？"));
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_TRUE(QFileInfo(folder() + "备份链接.zel").isSymLink());
    EXPECT_EQ(payeesIn(oldBackup, ""), payees);
    EXPECT_EQ(QDir(folder() + "同步").entryList(QDir::Files | QDir::Hidden), QStringList({"备份.zel"}));
}

// File > New onto a link to the open file would put an empty file in the household's place: it is
// refused as New with the open file's own name is.
TEST_F(PeloraTest, NewThroughALinkToTheOpenFileIsRefusedAndTheFileStaysWhole) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const QByteArray before = bytesOf(path);
    linkFile(path, folder() + "链接.zel", true);
    seam.answerFile(folder() + "链接.zel");
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith("您当前操作的文件即为 链接.zel")) << seam.messages[0].prompt.toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_GT(rsCategory->RecordCount(), 0);
}

// File > Open of the open file through a linked folder is refused as an opening of a file in use;
// the open file's journal stays beside it, so that a write broken off later can still be undone.
TEST_F(PeloraTest, OpeningTheOpenFileThroughALinkedFolderLeavesItsJournal) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const QString linked = dataDir.path() + "-linked";
    ASSERT_TRUE(QFile::link(dataDir.path(), linked));
    rt::Variant number;
    ASSERT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("花店")));
    ASSERT_TRUE(QFileInfo::exists(path + "-journal")) << "a program that wrote keeps its journal";
    seam.answerFile(linked + "/" + QFileInfo(path).fileName());
    choose(main().mnuFileOpen);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_TRUE(QFileInfo::exists(path + "-journal")) << "the refused opening removed the open file's journal";
    EXPECT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("书店")));
    QFile::remove(linked);
}

// Another login's program, which the one-copy rule does not see, tries to open the file over and
// over while File > Password runs: each of its openings is refused, and the change is done and
// reported done, the program working on under the new password.
TEST_F(PeloraTest, APasswordChangeWhileAnotherProgramTriesTheFileIsDoneAndKeepsTheFile) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const long payees = rsPayee->RecordCount();
    dbtest::LoopingOpener other([&](long n) {
        openDirect(path, n % 2 ? QStringLiteral("家 1") : QString())->Close();
        return true;
    });
    // Each step of the change takes a while, as on a slow disk.
    dao::Connection::rekeyStepHook() = [](const char*) { ::usleep(30000); };
    answerNewPassword(seam, "家 1");
    choose(main().mnuFilePassword);
    dao::Connection::rekeyStepHook() = nullptr;
    EXPECT_EQ(other.stop(), 0) << "openings of the other program that were let in";
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.back().prompt.toStdString();
    EXPECT_EQ(gFilePassword, "家 1");
    rt::Variant number;
    EXPECT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("书店")));
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_EQ(payeesIn(path, "家 1"), payees + 1);
}

} // namespace
