// The backup dialog against a real data file held open as the program holds it: a copy that
// opens with the same contents, the open file refused as its own target, a missing folder, an
// existing target, and what the dialog remembers.
#include "tests/pelora/dialogs/DialogTestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "pelora/frmBackup.h"
#include "pelora/modPelora.h"
#include "platform/db/Dao.h"
#include "zel/ZelAccessCode.h"
#include "zel/clsZel.h"
#include "zel/frmPassword.h"

using namespace dialogtest;

namespace {

// The overwrite prompt. %1 is the target's file name alone, without its folder.
const QString Exists = QStringLiteral("文件：\r\n%1\r\n已存在。是否覆盖这个文件？");

// Each test gets a new data file in its own temporary folder. The file is created and opened
// through gZel with its password cached and table recordsets open, as the program holds it, and
// starts with one payee.
class BackupDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dataFile = dir.filePath(QStringLiteral("家庭帐本.zel"));
        gDb = gZel.CreateZel(dataFile, zel::ZelAccessCode(), true);
        // The prompts collected so far are printed if creating the file fails.
        ASSERT_TRUE(gDb) << prompts().join('\n').toStdString();
        gFilePassword = gZel.CurrPassword(zel::ZelAccessCode());
        OpenTableRecordsets(true);
        addPayee(QStringLiteral("菜市场"));
    }
    void TearDown() override
    {
        // The recordsets are closed before the file itself.
        OpenTableRecordsets(false);
        gZel.CloseZel(gDb);
        gDb.reset();
    }

    void addPayee(const QString& name)
    {
        rt::Variant number;
        // A payee is added through the same table routine the program uses, with rsPayee. number
        // receives the new payee's number.
        ASSERT_TRUE(gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, name));
    }

    // The payee names of any open database in number order. Tests use it on both the original and
    // its copy.
    static QStringList payees(const dao::DatabasePtr& db)
    {
        QStringList names;
        dao::RecordsetPtr rs =
            db->OpenRecordset(QStringLiteral("SELECT PayeeName FROM Payee ORDER BY PayeeNumber"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            names << rs->Fields(QStringLiteral("PayeeName")).toString();
        rs->Close();
        return names;
    }

    // File > Backup: the dialog with the File menu's proposal, driven by `drive`.
    void run(const std::function<void(frmBackup&)>& drive)
    {
        // Each dialog shown while ShowBackup runs is taken as the backup dialog, made active and
        // handed to drive. The dynamic_cast throws std::bad_cast on a dialog of another class.
        seam.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmBackup&>(d);
            activate(dialog);
            drive(dialog);
        });
        // The proposal is the default target for the open file's name, the same one the first test
        // expects in the box.
        frmBackup::ShowBackup(frmBackup::DefaultTargetFor(gDb->Name()));
    }

    static void typeTarget(frmBackup& f, const QString& text) { typeInto(f.txtBackupTo, text); }

    // The open file is whole and usable: a read through its table recordsets works.
    void expectDataFileOpen()
    {
        // The check ends by adding a payee, so a second call in the same test would find two
        // names. Each test calls it once, after its last backup.
        ASSERT_TRUE(gDb);
        EXPECT_EQ(gDb->Name(), dataFile);
        ASSERT_TRUE(rsPayee);
        EXPECT_EQ(payees(gDb), QStringList{QStringLiteral("菜市场")});
        addPayee(QStringLiteral("书店"));  // and writable
    }

    QTemporaryDir dir;
    QString dataFile;
};

TEST_F(BackupDialogTest, CopyOpensWithTheSameContentsAndIsRemembered)
{
    const QString target = dir.filePath(QStringLiteral("备份/家庭帐本备份.zel"));
    // The target folder is made first; a missing folder is its own refused case below.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    run([&](frmBackup& f) {
        EXPECT_EQ(f.txtBackupTo->Text(), frmBackup::DefaultTargetFor(dataFile));
        EXPECT_EQ(f.chkRemindToBackupOnClose->Value(), 1);
        screenshot(f, QStringLiteral("frmBackup"));
        // The spaces around the typed path are dropped: the remembered setting is the bare target.
        typeTarget(f, "  " + target + " ");
        click(f.cmdOK);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(seam.messages.empty()) << prompts().join('\n').toStdString();
    // Only a backup that worked is written to the settings.
    EXPECT_EQ(setting("General", "BackupToFileName"), target);
    expectDataFileOpen();

    // The copy is a data file of its own with the same records.
    clsZel other;
    // A separate clsZel opens the copy while the original stays open under gZel.
    dao::DatabasePtr copy = other.OpenZel(target, zel::ZelAccessCode());
    ASSERT_TRUE(copy) << prompts().join('\n').toStdString();
    EXPECT_EQ(payees(copy), QStringList{QStringLiteral("菜市场")});
    other.CloseZel(copy);

    // Next time the place that worked is proposed.
    run([&](frmBackup& f) {
        // The second run proposes the remembered target instead of the default.
        EXPECT_EQ(f.txtBackupTo->Text(), target);
        click(f.cmdCancel);
    });
}

TEST_F(BackupDialogTest, ReopenedFileStillReportsACrash)
{
    const QString target = dir.filePath(QStringLiteral("副本.zel"));
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
    });
    ASSERT_TRUE(gDb);
    // The program dies: the file is never closed properly.
    OpenTableRecordsets(false);
    gDb->Close();
    gDb.reset();
    // The answer is queued before OpenZel asks, and the single message must speak of a file not
    // closed properly.
    seam.answerMessage(rt::vbNo);  // the repair offer: declined, which leaves the file closed
    clsZel next;
    EXPECT_FALSE(next.OpenZel(dataFile, zel::ZelAccessCode()));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("未能正常关闭")));
    // Open again for the fixture's own closing.
    gDb = gZel.OpenZel(dataFile, zel::ZelAccessCode());
    seam.answerMessage(rt::vbYes);
    if (!gDb)
        gDb = gZel.OpenZel(dataFile, zel::ZelAccessCode());
    ASSERT_TRUE(gDb);
    // TearDown closes the recordsets and the file, so both are open again here.
    OpenTableRecordsets(true);
}

TEST_F(BackupDialogTest, TheOpenFileIsRefusedAsItsOwnTarget)
{
    // The size is recorded to show later that no refused attempt wrote to the file.
    const qint64 size = QFileInfo(dataFile).size();
    const QString sameFileOtherSpelling = dir.path() + QStringLiteral("/./") + QFileInfo(dataFile).fileName();
    ASSERT_TRUE(QFile::link(dataFile, dir.filePath(QStringLiteral("链接.zel"))));
    // The same file spelled three ways: the exact path, a path with "/./" and a symbolic link.
    // Each is refused.
    for (const QString& target : {dataFile, sameFileOtherSpelling, dir.filePath(QStringLiteral("链接.zel"))}) {
        seam.messages.clear();
        run([&](frmBackup& f) {
            typeTarget(f, target);
            click(f.cmdOK);
            EXPECT_TRUE(f.isVisible()) << target.toStdString();
            // After the refusal the dialog stays open with the whole target selected for retyping.
            EXPECT_EQ(f.txtBackupTo->SelLength(), f.txtBackupTo->Text().length());
            click(f.cmdCancel);
        });
        ASSERT_EQ(seam.messages.size(), 1u) << target.toStdString();
        EXPECT_TRUE(seam.messages[0].prompt.startsWith(QStringLiteral("不能将文件备份到它自己")));
        EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    }
    EXPECT_EQ(QFileInfo(dataFile).size(), size);
    expectDataFileOpen();
}

TEST_F(BackupDialogTest, ANameDifferingOnlyInLetterCaseIsAnotherFile)
{
    // The test expects a name that differs only in letter case to be written as a new file beside
    // the data file.
    const QString target = dir.filePath(QStringLiteral("家庭帐本.ZEL"));
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
    });
    EXPECT_TRUE(seam.messages.empty()) << prompts().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(target));
    expectDataFileOpen();
}

TEST_F(BackupDialogTest, MissingFolderGivesItsReasonAndLeavesTheFileOpen)
{
    const QString target = dir.filePath(QStringLiteral("没有的文件夹/备份.zel"));
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
        EXPECT_TRUE(f.isVisible());
        click(f.cmdCancel);
    });
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt,
              QStringLiteral("不能备份文件：\r\n家庭帐本.zel\r\n\r\n可能原因是：\r\n"
                             "非法驱动器、路径或文件名。请检查您的驱动器、路径及文件名输入是否正确。"));
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(setting("General", "BackupToFileName"), "<none>") << "a failed backup is not remembered";
    expectDataFileOpen();
}

TEST_F(BackupDialogTest, ExistingTargetIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const QString target = dir.filePath(QStringLiteral("旧备份.zel"));
    {
        // A 3-byte file stands at the target. Answering No keeps it at 3 bytes and leaves the
        // dialog open.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    seam.answerMessage(rt::vbNo);
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
        EXPECT_TRUE(f.isVisible());
        click(f.cmdCancel);
    });
    EXPECT_EQ(QFileInfo(target).size(), 3);
    // Yes overwrites the file: it ends as large as the data file, and the same prompt appeared
    // both times.
    seam.answerMessage(rt::vbYes);
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
    });
    EXPECT_EQ(prompts(), QStringList({Exists.arg(QStringLiteral("旧备份.zel")), Exists.arg(QStringLiteral("旧备份.zel"))}));
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(dataFile).size());
    expectDataFileOpen();
}

TEST_F(BackupDialogTest, BlankTargetDisablesOkAndTheReminderIsWrittenAtOnce)
{
    run([&](frmBackup& f) {
        // A target of spaces alone disables OK, and any text enables it again.
        typeTarget(f, QStringLiteral("   "));
        EXPECT_FALSE(f.cmdOK->isEnabled());
        typeTarget(f, QStringLiteral("x"));
        EXPECT_TRUE(f.cmdOK->isEnabled());
        click(f.chkRemindToBackupOnClose);
        click(f.cmdCancel);
    });
    // The reminder box writes its setting when clicked, so Cancel doesn't undo it.
    EXPECT_EQ(setting("General", "RemindToBackupOnClose"), "False");
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(BackupDialogTest, BrowseFillsTheTargetAndACancelChangesNothing)
{
    const QString chosen = dir.filePath(QStringLiteral("选定.zel"));
    // Two file-dialog answers are queued in order: a chosen file, then a cancel. The cancel leaves
    // the first choice in the box.
    seam.answerFile(chosen);
    seam.cancelFile();
    run([&](frmBackup& f) {
        click(f.cmdBrowse);
        EXPECT_EQ(f.txtBackupTo->Text(), chosen);
        click(f.cmdBrowse);
        EXPECT_EQ(f.txtBackupTo->Text(), chosen);
        click(f.cmdCancel);
    });
    ASSERT_EQ(seam.files.size(), 2u);
    EXPECT_EQ(seam.files[0].request.caption, QStringLiteral("备份到"));
}

TEST(BackupFailureReason, ByFileErrorNumber)
{
    const QString badPath = QStringLiteral("非法驱动器、路径或文件名。请检查您的驱动器、路径及文件名输入是否正确。");
    const struct {
        long number;
        QString startsWith;
    } cases[] = {
        {52, badPath},
        {53, badPath},
        {75, badPath},
        {76, badPath},
        {61, QStringLiteral("磁盘空间不够。")},
        {70, QStringLiteral("没有写入权限或磁盘写保护。")},
        {71, QStringLiteral("磁盘未准备好。")},
        {3049, QStringLiteral("引擎自己的说明")},
    };
    // Numbers 52, 53, 75 and 76 share the bad-path reason. A number not listed, here 3049, gets
    // the engine's own description passed as the second argument.
    for (const auto& c : cases)
        EXPECT_TRUE(frmBackup::BackupFailureReason(c.number, QStringLiteral("引擎自己的说明")).startsWith(c.startsWith))
            << c.number;
}

TEST_F(BackupDialogTest, AFileWithAPasswordIsReopenedWithoutAskingAgain)
{
    OpenTableRecordsets(false);
    // The password is changed with the recordsets closed, and gFilePassword follows it as the
    // program's cache would.
    gDb->NewPassword(zel::DatabasePassword(QString()), zel::DatabasePassword(QStringLiteral("pw12")));
    gFilePassword = QStringLiteral("pw12");
    OpenTableRecordsets(true);
    const QString target = dir.filePath(QStringLiteral("有密码的备份.zel"));
    run([&](frmBackup& f) {
        typeTarget(f, target);
        click(f.cmdOK);
    });
    EXPECT_TRUE(seam.messages.empty()) << prompts().join('\n').toStdString();
    // The one dialog counted is the backup dialog itself: reopening used the cached password
    // without a prompt.
    ASSERT_EQ(seam.dialogs.size(), 1u) << "no password dialog";
    expectDataFileOpen();
    // The copy keeps the password.
    dao::DatabasePtr copy = dao::DBEngine::Workspaces(0).OpenDatabase(target, true, true,
                                                                      zel::PasswordConnect(QStringLiteral("pw12")));
    EXPECT_EQ(payees(copy), QStringList({QStringLiteral("菜市场")}));
    copy->Close();
}

} // namespace
