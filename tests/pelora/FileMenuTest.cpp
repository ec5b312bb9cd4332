// The File menu: New, Open, Open sample, a recent file and Password leave the right file open and
// lose nothing; the recent-files list follows its rules.
#include "PeloraTestSupport.h"

#include "zel/frmNewPassword.h"

#include <QFile>
#include <QFileInfo>

using namespace peloratest;

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

bool closedProperly(const QString& path) { return rt::CLng(commonInfo(path, "CloseOK")) != 0; }

TEST(RecentFileRules, OpeningDropsTheFileAndClosingPutsItFirst) {
    const QStringList stored{"/a/x.zel", "", "/a/y.zel", "/a/z.zel", "/a/y.zel"};
    // Empty entries go, and only entries naming the opened file; equal others both stay.
    EXPECT_EQ(RecentFilesAfterOpening(stored, "/a/z.zel"), (QStringList{"/a/x.zel", "/a/y.zel", "/a/y.zel"}));
    // Paths differ by letter case on this system: another file.
    EXPECT_EQ(RecentFilesAfterOpening({"/a/X.zel"}, "/a/x.zel"), (QStringList{"/a/X.zel"}));
    EXPECT_EQ(RecentFilesAfterClosing({"/1", "/2", "/3", "/4", "/5"}, "/0"), (QStringList{"/0", "/1", "/2", "/3", "/4"}));
    EXPECT_EQ(RecentFilesAfterClosing({"/1", "/0", "/2"}, "/0"), (QStringList{"/0", "/1", "/2"}));
    EXPECT_EQ(RecentFileDisplayPath(QString(32, 'a')), QString(32, 'a'));
    EXPECT_EQ(RecentFileDisplayPath("/home/someone/households/2024/家庭帐本.zel"), "/.../家庭帐本.zel");
}

TEST_F(PeloraTest, NewWithTheOpenFilesNameIsRefusedAndTheFileStaysWhole) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    const qint64 size = QFileInfo(path).size();
    seam.answerFile(path);
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_EQ(QFileInfo(path).size(), size);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("您当前操作的文件即为 MyLumarin.zel"));
    EXPECT_EQ(rsCategory->RecordCount() > 0, true); // the recordsets still serve the open file
}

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
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(".new").size(), 0); // no temporary file left
    EXPECT_EQ(help.calls.back().context, 100);
}

TEST_F(PeloraTest, ANewFileThatCannotBeMadeLeavesTheOpenFileAndTheTargetAlone) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    const QString target = folder() + "a.zel";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    // The new file is made beside the target under a temporary name; a folder in its way makes
    // the creation fail (the library reports it).
    QDir().mkpath(folder() + QStringLiteral(".a.zel.%1.new").arg(QCoreApplication::applicationPid()));
    seam.answerFile(target);
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), first);
    EXPECT_EQ(contentOf(target), "precious");
}

TEST_F(PeloraTest, OpenCreatesAMissingFileAndReplacesAnEmptyOneThenReopensTheFirstFromTheRecentList) {
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    seam.answerFile(folder() + "新.zel");
    choose(main().mnuFileOpen);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), folder() + "新.zel");
    QFile(folder() + "空.zel").open(QIODevice::WriteOnly);
    seam.answerFile(folder() + "空.zel");
    choose(main().mnuFileOpen);
    EXPECT_EQ(gDb->Name(), folder() + "空.zel");
    EXPECT_GT(QFileInfo(folder() + "空.zel").size(), 0);
    // The recent files: the last closed first, the open file never listed.
    EXPECT_EQ(store().value("RecentFiles/1").toString(), folder() + "新.zel");
    EXPECT_EQ(store().value("RecentFiles/2").toString(), first);
    EXPECT_TRUE(main().mnuFileRecentFileSepBar->Visible());
    ASSERT_TRUE(main().mnuFileRecentFile.exists(1));
    EXPECT_EQ(main().mnuFileRecentFile(1)->Tag(), first);
    choose(main().mnuFileRecentFile(1));
    EXPECT_EQ(gDb->Name(), first);
    EXPECT_EQ(store().value("RecentFiles/1").toString(), folder() + "空.zel");
    EXPECT_EQ(store().value("RecentFiles/2").toString(), folder() + "新.zel");
    EXPECT_EQ(store().value("RecentFiles/3").toString(), "");
}

TEST_F(PeloraTest, TheSampleOpensNeverEntersTheRecentFilesAndIsNotOpenedTwice) {
    makeDataFile(folder() + "示例.zel");
    ASSERT_TRUE(start());
    const QString first = gDb->Name();
    choose(main().mnuFileOpenSample);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), folder() + "示例.zel");
    EXPECT_EQ(store().value("RecentFiles/1").toString(), first);
    choose(main().mnuFileOpenSample);
    EXPECT_EQ(seam.messages.back().prompt, "您当前操作的文件即为示例文件 示例.zel。");
    seam.answerFile(first);
    choose(main().mnuFileOpen);
    EXPECT_EQ(gDb->Name(), first);
    EXPECT_EQ(store().value("RecentFiles/1").toString(), "");
    EXPECT_TRUE(closedProperly(folder() + "示例.zel"));
}

TEST_F(PeloraTest, APasswordSetThroughTheFileMenuOpensTheFileAfterwards) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    seam.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<frmNewPassword&>(d);
        for (int i = 0; i < 2; ++i) {
            f.txtNewPassword->setText("家 1");
            f.cmdOK->setValue(true);
        }
    });
    choose(main().mnuFilePassword);
    EXPECT_EQ(gFilePassword, "家 1");
    store().setValue("General/RemindToBackupOnClose", "False");
    end();
    EXPECT_NO_THROW(openDirect(path, "家 1")->Close());
}

} // namespace
