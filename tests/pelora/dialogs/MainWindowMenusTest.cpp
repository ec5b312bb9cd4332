// The shell's dialogs reached the way a user reaches them: through the menus of the real main
// window with the default data file open.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/pelora/dialogs/DialogTestSupport.h"
#include "tests/pelora/dialogs/VersionServer.h"

#include "pelora/frmAbout.h"
#include "pelora/frmBackup.h"
#include "pelora/frmHasNewVersion.h"
#include "pelora/frmOptions.h"
#include "pelora/modDialogText.h"
#include "platform/forms/Settings.h"
#include "platform/forms/Shell.h"

using peloratest::PeloraTest;

// Runs the real program. The server advertises the running major and minor with revision + 1,
// which is judged newer, so the new-version dialog opens. Its download link (https) is opened and
// OK closes it. The Help menu's about box then shows the current version text.
TEST_F(PeloraTest, HelpMenuChecksTheLatestVersionAndShowsTheAboutBox)
{
    ASSERT_TRUE(start());
    const int major = vbf::App::Major();
    const int minor = vbf::App::Minor();
    dialogtest::VersionServer server(dialogtest::versionFile(major, minor, vbf::App::Revision() + 1,
                                                             "https://www.lumarin.example/news.htm",
                                                             "https://www.lumarin.example/setup"));
    // Points the check at the local server through the program's own settings store.
    vbf::SaveSetting(gAppTitle, QStringLiteral("General"), QStringLiteral("WebHost"), server.host());
    QStringList opened;
    // The previous opener is restored only after both dialogs, and before the assertions, so a
    // failing ASSERT cannot leave this lambda installed over the local list.
    const vbf::UrlOpener before = vbf::setUrlOpener([&](const QString& url) {
        opened << url;
        return true;
    });

    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmHasNewVersion&>(d);
        EXPECT_EQ(dialog.lblLatestVersionNo->Caption(),
                  modDialogText::FullVersionText(major, minor, vbf::App::Revision() + 1));
        QTest::mouseClick(dialog.lblDownload, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    choose(main().mnuHelpCheckLatestVersion);
    EXPECT_FALSE(server.mainWindowEnabledWhileAsked);
    EXPECT_TRUE(main().isEnabled());

    // Replaces the first handler, so the next dialog the seam shows is expected to be the about
    // box.
    seam.onDialog([&](QDialog& d) {
        auto& about = dynamic_cast<frmAbout&>(d);
        EXPECT_EQ(about.lblVersion->Caption(), modDialogText::AboutVersionText(major, minor, vbf::App::Revision()));
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    });
    choose(main().mnuHelpAbout);
    vbf::setUrlOpener(before);

    ASSERT_EQ(seam.dialogs.size(), 2u);
    EXPECT_EQ(seam.dialogs[0].className, "frmHasNewVersion");
    EXPECT_EQ(seam.dialogs[1].className, "frmAbout");
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.lumarin.example/setup")});
}

// With empty settings the backup reminder starts checked. One click on its box at (8, 8) clears
// it, and OK writes the text "False", the form the program reads back.
TEST_F(PeloraTest, ToolsOptionsWritesTheSettingsTheProgramReads)
{
    ASSERT_TRUE(start());
    seam.onDialog([&](QDialog& d) {
        auto& options = dynamic_cast<frmOptions&>(d);
        QTest::mouseClick(options.chkRemindToBackupOnClose, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    });
    choose(main().mnuToolsOptions);
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].className, "frmOptions");
    EXPECT_EQ(vbf::GetSetting(gAppTitle, QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose")), "False");
}

// The first target is the open data file itself: it is refused with one message. The second target
// is a new path: no further message, the copy exists, and the program still has the same file and
// its non-empty recordsets open.
TEST_F(PeloraTest, FileBackupCopiesTheOpenFileAndRefusesTheFileItself)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(gDb);
    const QString dataFile = gDb->Name();
    const QString target = folder() + QStringLiteral("备份.zel");
    auto backUpTo = [&](const QString& path) {
        seam.onDialog([path](QDialog& d) {
            auto& backup = dynamic_cast<frmBackup&>(d);
            dialogtest::typeInto(backup.txtBackupTo, path);
            QTest::mouseClick(backup.cmdOK, Qt::LeftButton);
        });
        choose(main().mnuFileBackup);
    };
    backUpTo(dataFile);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith(QStringLiteral("不能将文件备份到它自己")));
    backUpTo(target);
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(target));
    ASSERT_TRUE(gDb) << "the program keeps its file open";
    EXPECT_EQ(gDb->Name(), dataFile);
    ASSERT_TRUE(rsCategory) << "and its table recordsets";
    EXPECT_GT(rsCategory->RecordCount(), 0);
}
