// Modal dialogs: Hide from a handler ends the real modal wait, members are read after Hide, Enter
// and Esc press the Default and Cancel buttons, the close box counts as Cancel, and a set-up that
// hides the form during its first paint never shows it.
#include "FormsTestSupport.h"

#include "platform/forms/App.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/ModalSeam.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vbf;

namespace {

// Runs dialogs in a real modal loop and lets the test act on them from inside that loop.
class RealLoopSeam : public rt::ModalSeam {
public:
    // Installs this seam for the test and keeps the one it replaces, so the destructor can put
    // that one back and seams nest.
    RealLoopSeam() : m_previous(rt::setModalSeam(this)) {}
    ~RealLoopSeam() override { rt::setModalSeam(m_previous); }
    // Runs once for each dialog, inside the running modal loop, after the dialog has been shown
    // and activated; when empty, the dialog just waits for the two-second reject.
    std::function<void(QDialog&)> act;
    // Counts the dialogs that really entered exec; a form hidden during its set-up must leave this
    // at 0.
    int execs = 0;

    // Message boxes answer 1 at once without a window, and file dialogs come back empty as if
    // cancelled, so no test blocks on them.
    int messageBox(const QString&, int, const QString&) override { return 1; }
    std::optional<QString> openFileName(const rt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const rt::FileDialogRequest&) override { return std::nullopt; }
    // A zero-delay timer fires only once exec below has started its event loop, so the action acts
    // on a dialog that is really waiting modally.
    int execDialog(QDialog& dialog) override {
        ++execs;
        QPointer<QDialog> d(&dialog);
        // The dialog is the timer's context, so the call is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, &dialog, [this, d] {
            formstest::showActive(d);
            if (act)
                act(*d);
            // A dialog the action left open would block the test for ever.
            QTimer::singleShot(2000, d, [d] { if (d && d->isVisible()) d->reject(); });
        });
        // Returns when the form hides itself from a handler or when the two-second timer rejects
        // it.
        return dialog.exec();
    }

private:
    rt::ModalSeam* m_previous;
};

// A dialog as the program writes them: public members read after Hide.
class frmAskAmount : public Form {
public:
    TextBox* txtAmount = new TextBox(this);
    CommandButton* cmdOK = new CommandButton(this, "确定");
    CommandButton* cmdCancel = new CommandButton(this, "取消");
    // Read by the caller after Show returns, since Hide leaves the form loaded.
    bool mOK = false;
    QString mAmount;
    // Counts FirstPaint set-ups; a form shown once must run it exactly once.
    int setups = 0;

    frmAskAmount() {
        resize(300, 150);
        txtAmount->Move(120, 120, 2000, 300);
        cmdOK->Move(120, 600, 1000, 400);
        cmdCancel->Move(1300, 600, 1000, 400);
        // With these flags, Enter in the text box clicks cmdOK and Esc clicks cmdCancel, as the
        // first test's cases check.
        cmdOK->setDefault(true);
        cmdCancel->setCancel(true);
        connect(cmdOK, &CommandButton::Click, this, &frmAskAmount::cmdOK_Click);
        connect(cmdCancel, &CommandButton::Click, this, &frmAskAmount::cmdCancel_Click);
        // SetFocus runs before the form is visible; the test checks that the focus still lands on
        // the box once it is shown.
        connect(this, &Form::FirstPaint, this, [this] { ++setups; txtAmount->SetFocus(); });
    }
    void cmdOK_Click() {
        mOK = true;
        // The amount is copied only on OK, so mAmount stays empty after Esc or the close box.
        mAmount = txtAmount->Text();
        // Hide ends the modal wait of Show(vbModal) without unloading, so the members stay
        // readable.
        Hide();
    }
    void cmdCancel_Click() {
        mOK = false;
        Hide();
    }
};

} // namespace

TEST(Forms, ModalDialogHiddenFromItsOwnClickHandlerReturnsItsMembers) {
    RealLoopSeam seam;
    Form owner;
    owner.resize(600, 400);
    // A main window is set so the modal form is owned by it; it is cleared again at the end of the
    // test.
    App::setMainWindow(&owner);
    formstest::showActive(&owner);

    struct Case { const char* what; std::function<void(frmAskAmount&)> act; bool ok; };
    const Case cases[] = {
        {"Enter presses the default button", [](frmAskAmount& f) {
             f.txtAmount->setText("12.50");
             QTest::keyClick(f.txtAmount->lineEdit(), Qt::Key_Return);
         }, true},
        {"Value = True runs Click at once", [](frmAskAmount& f) {
             f.txtAmount->setText("7");
             f.cmdOK->setValue(true);
         }, true},
        {"Esc presses the cancel button", [](frmAskAmount& f) { QTest::keyClick(f.txtAmount->lineEdit(), Qt::Key_Escape); }, false},
        {"the close box counts as Cancel", [](frmAskAmount& f) { f.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dlg = new frmAskAmount;
        // Starts mOK at the opposite of the expected result, so a case that never sets it fails.
        dlg->mOK = !c.ok;
        bool focusedOnShow = false;
        // Records whether the focus was already on the box's editor when the dialog came up, then
        // performs the case.
        seam.act = [&](QDialog&) {
            focusedOnShow = QApplication::focusWidget() == dlg->txtAmount->lineEdit();
            c.act(*dlg);
        };
        dlg->Show(vbModal);
        // Show returned: the modal wait ended, the form is hidden but still loaded.
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->parentWidget(), &owner) << "owned by the main window";
        EXPECT_TRUE(focusedOnShow) << "SetFocus from the set-up took effect when shown";
        EXPECT_EQ(dlg->mOK, c.ok);
        EXPECT_EQ(dlg->mAmount.isEmpty(), !c.ok) << "the amount is read only when confirmed";
        EXPECT_EQ(dlg->setups, 1);
        QPointer<frmAskAmount> gone(dlg);
        // Unload only schedules deletion; delivering the deferred deletes frees the form, which
        // the QPointer then shows as null.
        EXPECT_TRUE(Unload(dlg));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
    }
    App::setMainWindow(nullptr);
}

TEST(Forms, SetupThatHidesTheFormNeverShowsIt) {
    RealLoopSeam seam;
    auto* dlg = new frmAskAmount;
    // Hiding during the first paint makes Show(vbModal) return without entering exec.
    QObject::connect(dlg, &Form::FirstPaint, dlg, [dlg] { dlg->Hide(); }); // e.g. the record is gone
    dlg->Show(vbModal);
    EXPECT_EQ(seam.execs, 0);
    EXPECT_FALSE(dlg->isVisible());
    Unload(dlg);
}

TEST(Forms, QueryUnloadCanKeepAFormWithoutCancelButton) {
    auto* f = new Form;
    int queries = 0;
    bool keep = true;
    // A nonzero cancel keeps the form; mode tells the close box (vbFormControlMenu, the first
    // query) from an Unload call in code (vbFormCode, the second).
    QObject::connect(f, &Form::QueryUnload, f, [&](int& cancel, int mode) {
        ++queries;
        EXPECT_EQ(mode, keep ? vbFormControlMenu : vbFormCode);
        cancel = keep;
    });
    formstest::showActive(f);
    // Kept by QueryUnload, so the form is still shown and the queries stand at 1.
    f->close();
    EXPECT_TRUE(f->isVisible());
    keep = false;
    QPointer<Form> gone(f);
    EXPECT_TRUE(Unload(f));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(gone.isNull());
}

TEST(Forms, AFormClosedByItsCloseBoxIsUnloadedAndFreed) {
    auto* f = new Form;
    int unloads = 0;
    QObject::connect(f, &Form::Unload, f, [&](int&) { ++unloads; });
    formstest::showActive(f);
    QPointer<Form> gone(f);
    // With no handler refusing, the close box unloads the form: it is hidden, Unload is raised
    // once, and deletion is deferred.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(unloads, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "an unloaded form stays alive";
}

TEST(Forms, KeyPreviewSeesKeysBeforeTheControlAndMaySwallowThem) {
    Form form;
    TextBox* txt = new TextBox(&form);
    // With KeyPreview on, the form's KeyDown and KeyPress see each key before the text box does.
    form.setKeyPreview(true);
    QList<int> seen;
    QObject::connect(&form, &Form::KeyDown, [&](int& code, int shift) {
        seen << code;
        // Zeroing the code swallows F3, so the text box never sees it.
        if (code == 114 && shift == 0) // F3 is the form's own
            code = 0;
    });
    QObject::connect(&form, &Form::KeyPress, [&](int& ascii) {
        if (ascii == 'a')
            ascii = 'A'; // the form may change the character typed
    });
    int controlKeys = 0;
    QObject::connect(txt, &TextBox::KeyDown, [&](int&, int) { ++controlKeys; });
    ASSERT_TRUE(formstest::showActive(&form));
    txt->SetFocus();
    QTest::keyClick(txt->lineEdit(), Qt::Key_F3);
    QTest::keyClick(txt->lineEdit(), Qt::Key_A, Qt::NoModifier);
    // Key_A is reported as 65, the upper-case letter code, though an unshifted a was typed.
    EXPECT_EQ(seen, QList<int>({114, 65}));
    EXPECT_EQ(controlKeys, 0) << "a replaced key reaches the editor as typed text only";
    EXPECT_EQ(txt->Text(), "A");
}

TEST(Forms, EnterInAMultiLineBoxPressesTheDefaultButtonAndCtrlEnterBreaksTheLine) {
    Form form;
    // The second argument makes a multi-line box, edited through plainTextEdit.
    TextBox* memo = new TextBox(&form, true);
    CommandButton* cmdOK = new CommandButton(&form, "确定");
    int presses = 0;
    QObject::connect(cmdOK, &CommandButton::Click, [&] { ++presses; });
    ASSERT_TRUE(formstest::showActive(&form));
    memo->SetFocus();
    QTest::keyClicks(memo->plainTextEdit(), "a");
    // No Default button yet, so Enter only breaks the line, giving "a\r\n".
    QTest::keyClick(memo->plainTextEdit(), Qt::Key_Return);
    EXPECT_EQ(presses, 0) << "without a Default button Enter breaks the line";
    cmdOK->setDefault(true);
    QTest::keyClick(memo->plainTextEdit(), Qt::Key_Return);
    QTest::keyClick(memo->plainTextEdit(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(memo->plainTextEdit(), "b");
    EXPECT_EQ(presses, 1);
    // Trace: "a", Enter (line break), Enter with Default (click, no text), Ctrl+Enter (break),
    // "b"; Text gives breaks as CR LF.
    EXPECT_EQ(memo->Text(), "a\r\n\r\nb");
}

TEST(Forms, AButtonsMouseUpFollowsItsClickWithTheButtonAndPlace) {
    Form form;
    CommandButton* cmd = new CommandButton(&form, "确定");
    // Left, top, width and height in twips, as with every Move here.
    cmd->Move(120, 120, 1095, 315);
    QStringList log;
    QObject::connect(cmd, &CommandButton::MouseDown, [&](int b, int, double, double) { log << QString("MouseDown %1").arg(b); });
    QObject::connect(cmd, &CommandButton::Click, [&] { log << "Click"; });
    QObject::connect(cmd, &CommandButton::MouseUp, [&](int b, int, double x, double y) {
        log << QString("MouseUp %1").arg(b);
        // A click at pixel (10, 5) gives 150 and 75 twips at 15 twips per pixel; the tolerance of
        // 15 allows one such pixel either way.
        EXPECT_NEAR(x, 150, 15);
        EXPECT_NEAR(y, 75, 15);
    });
    ASSERT_TRUE(formstest::showActive(&form));
    QTest::mouseClick(cmd, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    // Button 1 is the left button; MouseUp comes after Click, not before it.
    EXPECT_EQ(log, QStringList({"MouseDown 1", "Click", "MouseUp 1"}));
}
