/*
 * Tests the modal seam that message boxes, file dialogs and custom dialogs pass through. A
 * ScriptedSeam installed for its lifetime answers from queued answers, records each request, and
 * brings back the previous seam when destroyed. Also checked: how setUpFileDialog prepares a real
 * dialog, the hourglass cursor guard, and the process stopping when a question reaches the
 * offscreen platform with no seam.
 */
#include "platform/runtime/Cursor.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QCursor>
#include <gtest/gtest.h>

using namespace rt;

TEST(MsgBox, ScriptedSeamAnswersAndRecordsTheQuestion) {
    test::ScriptedSeam seam;
    // The one queued vbNo answers the first box. The second finds the queue empty and gets
    // vbDefaultButton2, which is No.
    seam.answerMessage(vbNo);
    EXPECT_EQ(MsgBox("删除此交易吗？", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    // With nothing queued the default button answers.
    EXPECT_EQ(MsgBox("再删一个？", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("已保存。", vbOKOnly + vbInformation, "其他标题"), vbOK);

    ASSERT_EQ(seam.messages.size(), 3u);
    EXPECT_EQ(seam.messages[0].prompt, "删除此交易吗？");
    // A box given no title gets the application's title.
    EXPECT_EQ(seam.messages[0].title, "Lumarin");
    EXPECT_EQ(seam.messages[0].icon(), vbQuestion);
    EXPECT_EQ(seam.messages[2].title, "其他标题");
    EXPECT_EQ(seam.messages[2].icon(), vbInformation);
    EXPECT_EQ(seam.pendingAnswers(), 0u);
}

TEST(MsgBox, ScopedSeamsNestAndRestore) {
    test::ScriptedSeam outer;
    {
        test::ScriptedSeam inner;
        MsgBox("inner");
        EXPECT_EQ(inner.messages.size(), 1u);
    }
    MsgBox("outer");
    EXPECT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].prompt, "outer");
}

TEST(ModalSeam, FileDialogsAnswerFromTheQueueAndCancelWhenEmpty) {
    test::ScriptedSeam seam;
    seam.answerFile("/tmp/a.zel");
    FileDialogRequest request{"打开", "", "数据文件 (*.zel)", "zel", nullptr};
    // The one queued file answers the open dialog. The save dialog finds the queue empty and
    // returns nullopt, a cancel.
    EXPECT_EQ(modalSeam().openFileName(request), std::optional<QString>("/tmp/a.zel"));
    EXPECT_EQ(modalSeam().saveFileName(request), std::nullopt);
    ASSERT_EQ(seam.files.size(), 2u);
    EXPECT_FALSE(seam.files[0].save);
    EXPECT_TRUE(seam.files[1].save);
    EXPECT_EQ(seam.files[1].request.filter, "数据文件 (*.zel)");
}

// The real file dialog opens in the folder proposed with an empty name box, or in a proposed
// file's folder with its name in the box.
TEST(ModalSeam, AFileDialogOpensInTheProposedFolderWithTheNameBoxEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("报表"));
    const QString folder = QDir(dir.path()).filePath("报表");
    struct Case {
        QString proposed, folder, name;
    };
    const Case cases[] = {
        {folder + "/", folder, ""},
        {folder, folder, ""},
        {QDir(folder).filePath("月报.rtf"), folder, "月报.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed.toStdString());
        QFileDialog dialog;
        // The non-native dialog is used so that its fileNameEdit child exists to be inspected.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        setUpFileDialog(dialog, FileDialogRequest{"保存报表", c.proposed, "Lumarin报表文件 (*.rtf)", "", nullptr});
        EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), QDir::cleanPath(c.folder));
        auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameBox, nullptr);
        EXPECT_EQ(nameBox->text(), c.name);
        EXPECT_EQ(dialog.windowTitle(), "保存报表");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Lumarin报表文件 (*.rtf)"}));
    }
}

TEST(ModalSeam, ExecDialogHandsTheDialogToTheTest) {
    test::ScriptedSeam seam;
    QDialog dialog;
    dialog.setObjectName("frmSample");
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("txtName");
    // The handler runs while the dialog is shown. The second exec has no handler queued, returns
    // Rejected, and leaves the dialog hidden.
    seam.onDialog([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        d.findChild<QLineEdit*>("txtName")->setText("工资");
        d.accept();
    });
    EXPECT_EQ(modalSeam().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "工资");
    // A dialog the test does not close counts as cancelled.
    EXPECT_EQ(modalSeam().execDialog(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(seam.dialogs.size(), 2u);
    EXPECT_EQ(seam.dialogs[0].objectName, "frmSample");
    EXPECT_EQ(seam.dialogs[0].result, QDialog::Accepted);
}

TEST(HourglassCursor, RestoresThePreviousCursorAlsoOnError) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        // inner pushes a second wait cursor and removes it when it goes. The exception unwinds
        // outer, which leaves no override cursor at all.
        HourglassCursor outer;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            HourglassCursor inner;
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("fails inside");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ModalSeamDeathTest, ARealQuestionOnTheOffscreenPlatformStopsInsteadOfWaiting) {
    // The threadsafe style runs the death test in a fresh run of the binary, which a process with
    // threads needs. The message carries the unanswered prompt so the box can be found.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(MsgBox("没有人回答"), "no test seam installed: 没有人回答");
}
