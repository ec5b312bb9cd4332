// The File menu: New, Open, Open sample, a recent file and Password leave the right file open and
// lose nothing; the recent-files list follows its rules.
#include "PeloraTestSupport.h"

#include "pelora/frmBackup.h"
#include "tests/platform/db/FaultyDisk.h"
#include "tests/platform/runtime/ReadOnlyFolder.h"
#include "zel/frmNewPassword.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace peloratest;

namespace {

// The result of open is ignored: a missing or unreadable file reads as an empty array, which the
// comparisons in these tests then see.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A file counts as closed properly when the CloseOK entry in its common info converts to a nonzero
// number.
bool closedProperly(const QString& path) { return rt::CLng(commonInfo(path, "CloseOK")) != 0; }

// Types the new password twice into the new-password dialog; a refused change keeps the dialog
// open, and it is then cancelled.
void typeNewPasswordTwice(rt::test::ScriptedSeam& seam, const QString& password, bool refused) {
    // The password is captured by value because the handler runs later, when the dialog is shown.
    // Each pass types the password and sets the OK button's value to press it, so the second pass
    // answers the confirmation.
    seam.onDialog([=](QDialog& d) {
        auto& f = dynamic_cast<frmNewPassword&>(d);
        for (int i = 0; i < 2; ++i) {
            f.txtNewPassword->setText(password);
            f.cmdOK->setValue(true);
        }
        // A refused change leaves the dialog open; the test checks that it is open and then
        // cancels it, so the menu command can return.
        if (refused) {
            EXPECT_TRUE(f.isVisible());
            f.cmdCancel->setValue(true);
        }
    });
}

// Pure functions over stored lists of recent files, tested without starting the program.
TEST(RecentFileRules, OpeningDropsTheFileAndClosingPutsItFirst) {
    const QStringList stored{"/a/x.zel", "", "/a/y.zel", "/a/z.zel", "/a/y.zel"};
    // Empty entries go, and only entries naming the opened file; equal others both stay.
    EXPECT_EQ(RecentFilesAfterOpening(stored, "/a/z.zel"), (QStringList{"/a/x.zel", "/a/y.zel", "/a/y.zel"}));
    // Paths differ by letter case on this system: another file.
    EXPECT_EQ(RecentFilesAfterOpening({"/a/X.zel"}, "/a/x.zel"), (QStringList{"/a/X.zel"}));
    // Closing a file that is not in the list puts it first and drops the last entry, so five
    // entries stay five: "/0" enters and "/5" goes.
    EXPECT_EQ(RecentFilesAfterClosing({"/1", "/2", "/3", "/4", "/5"}, "/0"), (QStringList{"/0", "/1", "/2", "/3", "/4"}));
    // A closed file that is already listed moves to the front and is not listed twice.
    EXPECT_EQ(RecentFilesAfterClosing({"/1", "/0", "/2"}, "/0"), (QStringList{"/0", "/1", "/2"}));
    // A 32-character path comes back as it is; the long path keeps its root and file name, with
    // "..." for the folders between.
    EXPECT_EQ(RecentFileDisplayPath(QString(32, 'a')), QString(32, 'a'));
    EXPECT_EQ(RecentFileDisplayPath("/home/someone/households/2024/家庭帐本.zel"), "/.../家庭帐本.zel");
}

// The file dialog answers with the open file's own path, so New must not empty the file that is in
// use.
TEST_F(PeloraTest, NewWithTheOpenFilesNameIsRefusedAndTheFileStaysWhole) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const qint64 size = QFileInfo(path).size();
    seam.answerFile(path);
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    // An unchanged size shows that New did not truncate or rewrite the open file.
    EXPECT_EQ(QFileInfo(path).size(), size);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("您当前操作的文件即为 MyLumarin.zel"));
    EXPECT_EQ(rsCategory->RecordCount() > 0, true); // the recordsets still serve the open file
}

// The target holds bytes that are not a data file. New replaces it with a complete data file
// holding the default categories, and the first file is closed properly and listed first among the
// recent files.
TEST_F(PeloraTest, NewReplacesAnotherFileOnlyWithACompleteDataFile) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    const QString target = folder() + "旧 文件.zel";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not yet a data file");
    }
    seam.answerFile(target);
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), target);
    EXPECT_EQ(main().Caption(), "旧 文件.zel - Lumarin");
    EXPECT_GT(rsCategory->RecordCount(), 10); // the default categories
    EXPECT_TRUE(closedProperly(first));
    EXPECT_EQ(store().value("RecentFiles/1").toString(), first);
    // No name with .new is left in the folder once New has finished.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(".new").size(), 0); // no temporary file left
    EXPECT_EQ(help.calls.back().context, 100);
}

// The target already holds the user's bytes. The disk is full only inside the inner scope, so the
// failure happens during New and the later checks run on a working disk.
TEST_F(PeloraTest, ANewFileThatCannotBeMadeLeavesTheOpenFileAndTheTargetAlone) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    const QString full = folder() + "满/";
    ASSERT_TRUE(QDir().mkpath(full));
    const QString target = full + "a.zel";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    {
        // The target's disk is full: the creation fails, and the message names the user's file.
        faultydisk::Disk disk(full);
        disk.setFull(true);
        seam.answerFile(target);
        choose(main().mnuFileNew);
    }
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), first);
    EXPECT_EQ(contentOf(target), "precious");
    ASSERT_EQ(seam.messages.size(), 1u);
    // The message names a.zel itself, not the temporary .new name the creation used.
    EXPECT_TRUE(seam.messages[0].prompt.startsWith("不能建立文件：\r\na.zel\r\n")) << seam.messages[0].prompt.toStdString();
    EXPECT_FALSE(seam.messages[0].prompt.contains(".new"));
    // The folder holds only the user's file: nothing New began is left there.
    EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"a.zel"}));
}

// Runs left by a killed New or Backup are found by their naming, a dot, the file name, a process
// id and a suffix. Only entries that carry the id of a process that is not running, and that have
// the shape such a run leaves, may be removed at start.
TEST_F(PeloraTest, LeftoversOfAKilledNewOrBackupAreRemovedNeverAUsersFile) {
    // What runs killed in the middle left: New's folder with the file and its journal, a
    // re-encrypted copy with its journal beside the file, a copy in its folder; beside them files
    // of the user's own, some named just like them, a link and a FIFO.
    const pid_t dead = [] {
        // The child exits at once and is reaped, so its id names a process that no longer runs.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    const QString n = QString::number(dead);
    makeDataFile(folder() + "MyLumarin.zel");
    // New and Backup leave folders, while the re-encryption leaves plain files beside the data
    // file.
    QDir().mkpath(folder() + ".新.zel." + n + ".new");
    QDir().mkpath(folder() + ".备份.zel." + n + ".copy");
    const QStringList left{".新.zel." + n + ".new/新.zel", ".新.zel." + n + ".new/新.zel-journal",
                           ".MyLumarin.zel." + n + ".rekey", ".MyLumarin.zel." + n + ".rekey-journal",
                           ".备份.zel." + n + ".copy/备份.zel"};
    // Each of the user's names differs from a leftover in some way: no leading dot, an id that is
    // not a number, an id other than the dead one, a suffix not among the leftovers', or a plain
    // file where New and Backup leave folders.
    const QStringList users{".新.zel.123x.new", "新.zel." + n + ".new", ".笔记.txt", ".a." + n + ".other",
                            ".taxes.2024.save", ".预算.2023.new", ".notes.txt.2675.copy",
                            ".taxes." + n + ".save", ".预算." + n + ".new", ".notes.txt." + n + ".copy"};
    // The files inside the leftover folders are written too, so those folders are not empty when
    // start removes them.
    for (const QString& name : left + users) {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write("x");
    }
    QTemporaryDir elsewhere;
    {
        QFile f(elsewhere.filePath("link.zel"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("users");
    }
    // A link named like New's leftover folder points to a folder outside; following it would
    // delete the user's link.zel.
    const QString link = folder() + ".link.zel." + n + ".new";
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(link).constData()), 0);
    // A FIFO named like a copy leftover: opening it to read would block until some writer opens
    // it.
    const QString fifo = folder() + ".MyLumarin.zel." + n + ".copy";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // A start that waited on the FIFO is let go after a while, and fails the test.
    std::atomic<bool> started{false}, hung{false};
    // Waits up to 600 × 100 ms = 60 s for start to return. If it has not, the watchdog opens the
    // FIFO for writing without blocking, which frees a reader stuck on it; with no reader the open
    // fails, hence the check on writer.
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!started) {
            hung = true;
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    });
    // The result is kept and checked only after the join, so an early return of the assertion
    // cannot leave the thread unjoined.
    const bool ok = start();
    started = true;
    watchdog.join();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(hung) << "the start waited on a FIFO beside the file";
    EXPECT_EQ(gDb->Name(), folder() + "MyLumarin.zel");
    for (const QString& name : left)
        EXPECT_FALSE(QFileInfo::exists(folder() + name)) << name.toStdString();
    // The two leftover folders are gone as well as the files in them.
    EXPECT_FALSE(QFileInfo::exists(folder() + ".新.zel." + n + ".new"));
    EXPECT_FALSE(QFileInfo::exists(folder() + ".备份.zel." + n + ".copy"));
    for (const QString& name : users)
        EXPECT_EQ(contentOf(folder() + name), "x") << name.toStdString();
    // The link is still there, and the file behind it is untouched.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(elsewhere.filePath("link.zel")), "users") << "the link was followed";
    struct stat st {};
    // lstat looks at the FIFO entry itself and does not open it.
    EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST_F(PeloraTest, NewOntoAReadOnlyDataFileIsRefusedAndBothFilesStayUsable) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    const QString target = folder() + "只读.zel";
    makeDataFile(target);
    // The target is a complete data file whose write bits are all cleared.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    const QByteArray kept = contentOf(target);
    seam.answerFile(target);  // the dialog's question to replace it answered Yes
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), first);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "不能建立文件：\r\n只读.zel\r\n\r\n可能原因是：\r\n"
                                       "文件“只读.zel”为只读文件，不能被替换。请先取消它的只读属性，或换一个文件名。");
    EXPECT_EQ(contentOf(target), kept);
    // The write bits are still clear, so the refusal did not change the file's permissions.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_GT(rsCategory->RecordCount(), 0);  // the open file still serves
    // No .new entry is left by the refused creation.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(".new"), QStringList());
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_TRUE(closedProperly(first));
    // The owner's write bit is restored before the target's CloseOK flag is read.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    EXPECT_TRUE(closedProperly(target)) << "the read-only file is the data file it was";
}

// The folder is read-only only inside the scope of readOnly, and made tells whether that could be
// arranged.
TEST_F(PeloraTest, AFileInAReadOnlyFolderIsRefusedNamingTheFolder) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    const QString shelf = folder() + "只读文件夹";
    ASSERT_TRUE(QDir().mkpath(shelf));
    const QString path = shelf + "/家.zel";
    makeDataFile(path);
    const QByteArray kept = contentOf(path);
    {
        rt::test::ReadOnlyFolder readOnly(shelf);
        ASSERT_TRUE(readOnly.made);
        seam.answerFile(path);
        choose(main().mnuFileOpen);
    }
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), first);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "不能打开文件：\r\n家.zel\r\n\r\n可能原因是：\r\n不能写入文件夹“" + shelf +
                                           "”。请检查您是否有权写入这个文件夹，以及它所在的磁盘是否可写。");
    EXPECT_EQ(contentOf(path), kept);
}

// The file is opened first and its folder turned read-only afterwards, so the password change is
// what meets the folder.
TEST_F(PeloraTest, APasswordInAFolderTurnedReadOnlyNamesTheFileAndTheFolder) {
    const QString shelf = folder() + "账本";
    ASSERT_TRUE(QDir().mkpath(shelf));
    const QString path = shelf + "/家.zel";
    makeDataFile(path);
    ASSERT_TRUE(start(path));
    ASSERT_EQ(gDb->Name(), path);
    {
        rt::test::ReadOnlyFolder readOnly(shelf);
        ASSERT_TRUE(readOnly.made);
        // The dialog is expected to stay open after the refusal and is then cancelled.
        typeNewPasswordTwice(seam, "家 1", true);
        choose(main().mnuFilePassword);
        EXPECT_GT(rsCategory->RecordCount(), 0);  // still open and readable
    }
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "不能设置文件：\r\n家.zel\r\n的密码。\r\n\r\n可能原因是：\r\n不能写入文件夹“" + shelf +
                                           "”。请检查您是否有权写入这个文件夹，以及它所在的磁盘是否可写。");
    // The program still holds the old, empty password.
    EXPECT_EQ(gFilePassword, "");
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_NO_THROW(openDirect(path)->Close()) << "the old password is still the one in force";
    EXPECT_TRUE(closedProperly(path));
    // The failed change left nothing beside the file, neither a journal nor a re-encrypted copy.
    EXPECT_EQ(QDir(shelf).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"家.zel"}));
}

TEST_F(PeloraTest, APasswordSetThroughTheFileMenuOpensTheFileAfterwards) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    typeNewPasswordTwice(seam, "家 1", false);
    choose(main().mnuFilePassword);
    EXPECT_EQ(gFilePassword, "家 1");
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_NO_THROW(openDirect(path, "家 1")->Close());
}


// The whole data folder is full during the change, and the message must mention the disk.
TEST_F(PeloraTest, APasswordOnAFullDiskIsRefusedAndTheFileKeepsItsOldOne) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    {
        faultydisk::Disk disk(folder());
        disk.setFull(true);
        typeNewPasswordTwice(seam, "家 1", true);
        choose(main().mnuFilePassword);
    }
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith("不能设置文件：\r\nMyLumarin.zel\r\n的密码。"));
    EXPECT_TRUE(seam.messages[0].prompt.contains("磁盘")) << seam.messages[0].prompt.toStdString();
    EXPECT_EQ(gFilePassword, "");
    EXPECT_GT(rsCategory->RecordCount(), 0);  // still open and readable
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_NO_THROW(openDirect(path)->Close());
    EXPECT_TRUE(closedProperly(path));
}

// The backup lands in a subfolder of the data folder while that folder is full. The copy is still
// made, but writing the open file fails, and the message says both things.
TEST_F(PeloraTest, BackupOnTheDataFilesFullDiskKeepsTheFileOpenAndSaysTheCopyIsMade) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const QString target = folder() + "备份/副本.zel";
    ASSERT_TRUE(QDir().mkpath(folder() + "备份"));
    const long payees = rsPayee->RecordCount();
    seam.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<frmBackup&>(d);
        hands::typeInto(f.txtBackupTo, target);
        hands::click(f.cmdOK);
        // The dialog is closed once OK has been pressed, since no error kept it open.
        EXPECT_FALSE(f.isVisible());
    });
    {
        faultydisk::Disk disk(folder());
        disk.setFull(true);
        choose(main().mnuFileBackup);
    }
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    ASSERT_EQ(seam.messages.size(), 1u) << seam.messages.back().prompt.toStdString();
    const QString told = seam.messages[0].prompt;
    EXPECT_TRUE(told.startsWith("文件已备份到：\r\n" + target + "\r\n\r\n但是不能写入文件：\r\nMyLumarin.zel\r\n"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("磁盘空间不够")) << told.toStdString();
    // The backup target is remembered as the next backup's file name.
    EXPECT_EQ(store().value("General/BackupToFileName").toString(), target);
    // Once there is room again the open file takes writes, through the recordsets it had.
    rt::Variant number;
    // The disk scope has ended by now, so the write goes through the recordsets opened before the
    // backup.
    EXPECT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, QStringLiteral("书店")));
    EXPECT_EQ(rsPayee->RecordCount(), payees + 1);
    dao::DatabasePtr copy = openDirect(target);
    // The copy holds the payees from before the backup, without the one added afterwards.
    EXPECT_EQ(rt::CLng(copy->OpenRecordset("SELECT COUNT(*) FROM Payee", dao::dbOpenSnapshot)->Fields(0)), payees);
    copy->Close();
}

// Opening is refused on the data folder during the backup, so both the backup and the reopening of
// the open file fail, and the program is left with no file open.
TEST_F(PeloraTest, BackupWhoseReopeningFailsTwiceLeavesNoFileOpenAndNothingUsingIt) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    seam.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<frmBackup&>(d);
        hands::typeInto(f.txtBackupTo, folder() + "副本.zel");
        hands::click(f.cmdOK);
    });
    {
        faultydisk::Disk disk(folder());
        disk.setRefuseOpen(true);
        choose(main().mnuFileBackup);
    }
    EXPECT_FALSE(gDb);
    EXPECT_FALSE(rsAccount);
    // Exactly two messages come: the failed backup, then the failed reopening.
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith("不能备份文件：\r\nMyLumarin.zel"));
    EXPECT_TRUE(seam.messages[1].prompt.startsWith("不能重新打开文件：\r\nMyLumarin.zel"));
    // The program is as after a close: no file named, finance of the day, no current account.
    EXPECT_EQ(main().Caption(), "Lumarin");
    EXPECT_EQ(shownWindow(), int(wndFinanceOfTheDay));
    EXPECT_EQ(gCurrentAccountType, 255);
    // The file that could not be reopened is still first among the recent files.
    EXPECT_EQ(store().value("RecentFiles/1").toString(), path);
    // What the user tries next reaches no closed file.
    for (int i : main().mnuGotoWindow.indices())
        choose(main().mnuGotoWindow(i));
    choose(main().mnuFileBackup);
    choose(main().mnuFilePassword);
    SetCurrentAccount(1, true);
    EXPECT_EQ(gCurrentAccountType, 255);
    EXPECT_EQ(seam.messages.size(), 2u);
    // The file comes back from the recent files.
    ASSERT_TRUE(main().mnuFileRecentFile.exists(0));
    choose(main().mnuFileRecentFile(0));
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_EQ(main().Caption(), "MyLumarin.zel - Lumarin");
}

TEST_F(PeloraTest, FilesTheProgramWritesFollowTheUsersUmask) {
    // With umask 002 a file created with mode 0666 gets 0666 & ~002 = 0664. The old mask is
    // restored after both files are written.
    const mode_t old = ::umask(002);
    ASSERT_TRUE(start());
    seam.answerFile(folder() + "新.zel");
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    seam.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<frmBackup&>(d);
        hands::typeInto(f.txtBackupTo, folder() + "副本.zel");
        hands::click(f.cmdOK);
    });
    choose(main().mnuFileBackup);
    ::umask(old);
    // Both the new data file and the backup copy are checked.
    for (const QString name : {"新.zel", "副本.zel"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder() + name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name.toStdString();
    }
}

} // namespace
