// Start-up as a user meets it: the default file on a first start, a file from the command line,
// the open-or-create question, one running copy, and the settings and close mark of the shutdown.
#include "PeloraTestSupport.h"

#include <QFileInfo>
#include <QProcess>

using namespace peloratest;

namespace {

TEST_F(PeloraTest, FirstStartCreatesTheDefaultFileWithItsCategoriesAndOpensQuickStart) {
    ASSERT_TRUE(start());
    const QString path = folder() + "MyLumarin.zel";
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_EQ(main().Caption(), "MyLumarin.zel - Lumarin");
    EXPECT_EQ(gCurrentWindow, wndFinanceOfTheDay);
    EXPECT_EQ(shownWindow(), wndFinanceOfTheDay);
    EXPECT_EQ(gCurrentAccountType, 255); // no account yet
    EXPECT_FALSE(gReservedSplit.isEmpty());
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].context, 100);
    // The default categories are in the file.
    dao::RecordsetPtr rs = gDb->OpenRecordset("SELECT COUNT(*) AS n FROM Category WHERE CategoryType<>2", dao::dbOpenSnapshot);
    EXPECT_GT(rt::CLng(rs->Fields("n")), 10);
    rs->Close();
    // A missing setting is no unreadable one: nothing about the file is stored before the shutdown.
    EXPECT_FALSE(store().contains("PeloraFile/Name"));
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(PeloraTest, ShutdownWritesTheSettingsAndMarksTheFileClosed) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    store().setValue("General/RemindToBackupOnClose", "False");
    choose(main().mnuFileExit);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(gDb);
    EXPECT_NE(rt::CLng(commonInfo(path, "CloseOK")), 0);
    QSettings s = store();
    EXPECT_EQ(s.value("PeloraFile/Name").toString(), path);
    for (const char* key : {"MainForm/Left", "MainForm/Width", "MainForm/WindowState", "ChartOfTheDay/ChartType",
                            "TransactionView/FundOrderType", "AccountView/BalanceColWidth", "BudgetView/RangeType"})
        EXPECT_TRUE(s.contains(key)) << key;
    // The closed file heads the recent files.
    EXPECT_EQ(s.value("RecentFiles/1").toString(), path);
}

TEST_F(PeloraTest, TheCommandLineOpensAFileWhosePathHoldsBlanks) {
    QDir().mkpath(folder() + "我的 帐本");
    const QString path = folder() + "我的 帐本/家庭 帐本.zel";
    makeDataFile(path);
    // The shell hands a quoted path over as one argument; unquoted pieces are joined again.
    EXPECT_EQ(modStart::PathFromArguments({path}), path);
    EXPECT_EQ(modStart::PathFromArguments({folder() + "我的", "帐本/家庭", "帐本.zel"}), path);
    ASSERT_TRUE(start(path));
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_EQ(main().Caption(), "家庭 帐本.zel - Lumarin");
    EXPECT_FALSE(QFileInfo::exists(folder() + "MyLumarin.zel"));
    EXPECT_TRUE(help.calls.empty()); // an existing file opens no quick start
}

TEST_F(PeloraTest, AStoredFileThatIsGoneLeadsToTheOpenOrCreateDialogAndItsQuitQuestion) {
    store().setValue("PeloraFile/Name", folder() + "gone.zel");
    seam.answerMessage(rt::vbOK); // the library's own message about the missing file
    seam.cancelFile();
    seam.answerMessage(rt::vbNo); // the quit question: stay, the dialog comes again
    seam.answerFile(folder() + "新 文件.zel");
    ASSERT_TRUE(start());
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), folder() + "新 文件.zel");
    EXPECT_FALSE(QFileInfo::exists(folder() + "gone.zel"));
    ASSERT_GE(seam.files.size(), 2u);
    EXPECT_EQ(seam.files[0].request.caption, "打开&新建");
    bool asked = false;
    for (const auto& m : seam.messages)
        asked |= m.prompt == "要使用Lumarin程序，必须打开一个Lumarin文件。\r\n\r\n退出Lumarin程序吗？";
    EXPECT_TRUE(asked);
    ASSERT_EQ(help.calls.size(), 1u); // a file created in the dialog opens the quick start
}

TEST_F(PeloraTest, QuittingAtTheOpenOrCreateDialogEndsWithoutAFileAndKeepsTheStoredPath) {
    store().setValue("PeloraFile/Name", folder() + "gone.zel");
    seam.answerMessage(rt::vbOK);
    seam.cancelFile();
    seam.answerMessage(rt::vbYes);
    EXPECT_FALSE(start());
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(gDb);
    EXPECT_EQ(store().value("PeloraFile/Name").toString(), folder() + "gone.zel");
    EXPECT_TRUE(store().contains("MainForm/WindowState")); // the window's settings are still written
}

TEST_F(PeloraTest, ASecondCopyIsRefusedWithItsMessageAndTouchesNothing) {
    const QString program = QCoreApplication::applicationDirPath() + "/../pelora/pelora";
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "the program is not built beside the tests";
    ASSERT_FALSE(vbf::App::PrevInstance()); // this process is the first copy
    QProcess second;
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    second.start(program, {folder() + "x.zel"});
    ASSERT_TRUE(second.waitForFinished(60000));
    // On the offscreen platform a question without a seam ends the process, naming the question.
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains("Lumarin程序已经运行。"));
    EXPECT_FALSE(QFileInfo::exists(folder() + "x.zel"));
}

} // namespace
