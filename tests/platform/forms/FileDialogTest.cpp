// The open dialog with the create prompt: a file that does not exist yet is offered for creation,
// which the open-or-create loop of the program's start depends on.
#include "platform/forms/CommonDialog.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vbf;

namespace {
constexpr int kOpenOrCreate = cdlOFNExplorer | cdlOFNLongNames | cdlOFNCreatePrompt | cdlOFNPathMustExist | cdlOFNHideReadOnly;
}

TEST(FileDialog, CreatePromptOffersANewFileAndNoShowsTheDialogAgain) {
    QTemporaryDir dir;
    const QString newFile = dir.filePath("新账本.zel");
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.DialogTitle = "打开或新建";
    dlg.Flags = kOpenOrCreate;
    dlg.CancelError = true;
    seam.answerFile(newFile);
    seam.answerMessage(rt::vbNo);
    seam.answerFile(newFile);
    seam.answerMessage(rt::vbYes);
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, newFile);
    ASSERT_EQ(seam.files.size(), 2u);
    EXPECT_TRUE(seam.files[0].request.mayNotExist);
    EXPECT_EQ(seam.files[1].request.fileName, newFile) << "the dialog comes back with the name typed";
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].prompt, "新账本.zel\n该文件不存在。\n要创建该文件吗？");
    EXPECT_EQ(seam.messages[0].buttons, rt::vbYesNo | rt::vbExclamation);
    EXPECT_EQ(seam.messages[0].title, "打开或新建");
    EXPECT_FALSE(QFile::exists(newFile)) << "the dialog creates nothing itself";
}

TEST(FileDialog, CreatePromptAsksNothingForAnExistingFileAndRefusesAMissingFolder) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("a.zel");
    QFile(existing).open(QIODevice::WriteOnly);
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.Flags = kOpenOrCreate;
    dlg.CancelError = true;
    seam.answerFile(dir.filePath("无此文件夹/b.zel"));
    seam.answerFile(existing);
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, existing);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.endsWith("\n路径不存在。\n请检查所给的路径是否正确。"));

    // Cancel at the second showing still raises the cancel error.
    seam.answerFile(dir.filePath("c.zel"));
    seam.answerMessage(rt::vbNo);
    seam.cancelFile();
    long number = 0;
    try {
        dlg.ShowOpen();
    } catch (const rt::Error& e) {
        number = e.number();
    }
    EXPECT_EQ(number, rt::err::CancelError);
    EXPECT_EQ(dlg.FileName, existing);
}

TEST(FileDialog, WithoutCreatePromptTheRequestAsksForAnExistingFile) {
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.Flags = cdlOFNFileMustExist;
    seam.answerFile("/tmp/x.zel");
    dlg.ShowOpen();
    ASSERT_EQ(seam.files.size(), 1u);
    EXPECT_FALSE(seam.files[0].request.mayNotExist);
    EXPECT_TRUE(seam.messages.empty());
}

// Where a file dialog opens when the caller names no folder: the last folder used in this run,
// else the documents folder, else home; never the working folder.
TEST(FileDialog, StartFolderIsTheLastUsedElseDocumentsElseHome) {
    const auto exists = [](const QString& f) { return f == "/home/u/Documents" || f == "/data/reports"; };
    struct Case {
        QString last, documents, expected;
    } cases[] = {
        {"/data/reports", "/home/u/Documents", "/data/reports"},
        {"", "/home/u/Documents", "/home/u/Documents"},
        {"/gone", "/home/u/Documents", "/home/u/Documents"},  // a folder removed since
        {"", "/home/u/文档", "/home/u"},                        // no documents folder here
        {"", "", "/home/u"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonDialog::startFolder(c.last, c.documents, "/home/u", exists), c.expected)
            << c.last.toStdString() << " " << c.documents.toStdString();
}

TEST(FileDialog, ASaveDialogOpensInTheLastFolderUsedNeverTheWorkingFolder) {
    QTemporaryDir work, chosen;
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.DialogTitle = "保存报表";
    seam.answerFile(chosen.filePath("报表.txt"));
    dlg.ShowSave();
    dlg.FileName.clear();
    seam.answerFile(chosen.filePath("报表2.txt"));
    dlg.ShowSave();
    QDir::setCurrent(before);
    ASSERT_EQ(seam.files.size(), 2u);
    const QString first = seam.files[0].request.fileName;
    EXPECT_FALSE(first.startsWith(work.path())) << first.toStdString();
    EXPECT_TRUE(QFileInfo(first).isDir()) << first.toStdString();
    EXPECT_EQ(QDir::cleanPath(seam.files[1].request.fileName), QDir::cleanPath(chosen.path()));
    // A relative name proposed by the caller lands in that folder too.
    dlg.FileName = "明细.txt";
    seam.answerFile(chosen.filePath("明细.txt"));
    dlg.ShowSave();
    EXPECT_EQ(seam.files[2].request.fileName, chosen.filePath("明细.txt"));
}
