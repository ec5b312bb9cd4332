// GotFocus/LostFocus: the successor is known inside LostFocus, SetFocus back works, and a message
// box opened from a focus handler does not raise the handlers again.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UpDown.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace vbf;

namespace {
struct FocusForm {
    Form* form = new Form;
    TextBox* txtA = new TextBox(form);
    TextBox* txtB = new TextBox(form);
    CommandButton* cmdCancel = new CommandButton(form, "取消");
    QStringList log;

    FocusForm() {
        txtA->setName("txtA");
        txtB->setName("txtB");
        cmdCancel->setName("cmdCancel");
        txtA->Move(100, 100, 1500, 300);
        txtB->Move(100, 600, 1500, 300);
        cmdCancel->Move(100, 1100, 1500, 400);
        for (TextBox* t : {txtA, txtB}) {
            QObject::connect(t, &TextBox::GotFocus, form, [this, t] { log << "Got " + t->Name(); });
            QObject::connect(t, &TextBox::LostFocus, form, [this, t] {
                Control* next = Screen::ActiveControl();
                log << "Lost " + t->Name() + " to " + (next ? next->Name() : "none");
            });
        }
        form->resize(300, 200);
    }
    ~FocusForm() { delete form; }
};
} // namespace

TEST(Focus, LostFocusSeesTheSuccessorAndItsContainer) {
    FocusForm f;
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtA->SetFocus();
    QWidget* successorContainer = nullptr;
    QObject::connect(f.txtA, &TextBox::LostFocus, f.form, [&] { successorContainer = Screen::ActiveControl()->Container(); });
    f.txtB->SetFocus();
    f.cmdCancel->SetFocus();
    EXPECT_EQ(f.log, QStringList({"Got txtA", "Lost txtA to txtB", "Got txtB", "Lost txtB to cmdCancel"}));
    EXPECT_EQ(successorContainer, f.form);
    EXPECT_EQ(f.form->ActiveControl(), f.cmdCancel);
}

TEST(Focus, SetFocusInsideLostFocusKeepsTheRefusedField) {
    FocusForm f;
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtA->SetFocus();
    bool refuse = true;
    QObject::connect(f.txtA, &TextBox::LostFocus, f.form, [&] {
        // Refuse the value unless the user is cancelling.
        if (refuse && Screen::ActiveControl() != f.cmdCancel)
            f.txtA->SetFocus();
    });
    f.log.clear();
    f.txtB->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.txtA->lineEdit()));
    EXPECT_EQ(f.log, QStringList({"Lost txtA to txtB", "Got txtA"})) << "txtB never got the focus";

    f.log.clear();
    f.cmdCancel->SetFocus();
    EXPECT_EQ(Screen::ActiveControl(), f.cmdCancel);
    EXPECT_EQ(f.log, QStringList({"Lost txtA to cmdCancel"}));
}

TEST(Focus, MessageBoxFromLostFocusDoesNotReenterTheHandlers) {
    FocusForm f;
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtA->SetFocus();
    int shown = 0;
    QObject::connect(f.txtA, &TextBox::LostFocus, f.form, [&] {
        ++shown;
        // A real window takes the focus away and gives it back, like a message box does.
        QWidget box;
        QLineEdit* edit = new QLineEdit(&box);
        formstest::showActive(&box);
        edit->setFocus();
        testsupport::settle();
        box.close();
        formstest::showActive(f.form);
    });
    f.log.clear();
    f.txtB->SetFocus();
    testsupport::settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.log, QStringList({"Lost txtA to txtB", "Got txtB"}));
}

TEST(Focus, WindowsFocusedFromAHandlerLeaveTheDispatchUnderWayIntact) {
    FocusForm f;
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtA->SetFocus();
    std::vector<std::unique_ptr<FocusForm>> dialogs;
    QObject::connect(f.txtA, &TextBox::LostFocus, f.form, [&] {
        // Forms shown and focused one after another, as a handler's dialogs are: each is a window
        // whose focus is followed from then on.
        for (int i = 0; i < 200; ++i) {
            dialogs.push_back(std::make_unique<FocusForm>());
            formstest::showActive(dialogs.back()->form);
            dialogs.back()->txtA->SetFocus();
            testsupport::settle();
        }
        formstest::showActive(f.form);
        f.txtB->SetFocus();
    });
    f.log.clear();
    f.txtB->SetFocus();
    testsupport::settle();
    EXPECT_EQ(f.log, QStringList({"Lost txtA to txtB", "Got txtB"}));
    EXPECT_EQ(Screen::ActiveControl(), f.txtB);
    for (const auto& d : dialogs)
        EXPECT_EQ(d->log, QStringList({"Got txtA"}));
}

TEST(Focus, HiddenOrDisabledControlsRefuseTheFocusOnAShownForm) {
    FocusForm f;
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtB->hide();
    f.cmdCancel->setEnabled(false);
    EXPECT_EQ(formstest::errorNumberOf([&] { f.txtB->SetFocus(); }), 5);
    EXPECT_EQ(formstest::errorNumberOf([&] { f.cmdCancel->SetFocus(); }), 5);
    EXPECT_EQ(formstest::errorNumberOf([&] { f.txtA->SetFocus(); }), 0);
}

TEST(Focus, LabelAccessKeyMovesTheFocusToTheNextControl) {
    Form form;
    TextBox* txtFirst = new TextBox(&form);
    Label* lblName = new Label(&form, "名称(&N):");
    TextBox* txtName = new TextBox(&form);
    txtFirst->Move(100, 100, 1500, 300);
    lblName->Move(100, 500, 1500, 300);
    txtName->Move(1700, 500, 1500, 300);
    ASSERT_TRUE(formstest::showActive(&form));
    txtFirst->SetFocus();
    QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Screen::ActiveControl(), txtName);
}

// A form whose labels are all made before their fields, as a control array is made in a loop,
// with the designed tab order set afterwards: each label's access key, and the Tab key, follow
// the tab order, not the order the controls were made in. A field that cannot take the focus
// now (hidden, disabled, a frame) passes it on to the next control in tab order that can.
TEST(Focus, LabelAccessKeysAndTabFollowTheTabOrderNotTheOrderOfMaking) {
    Form form;
    auto* lblA = new Label(&form, "甲(&A):");
    auto* lblB = new Label(&form, "乙(&B):");
    auto* lblC = new Label(&form, "丙(&C):");
    auto* lblD = new Label(&form, "丁(&D):");
    auto* fraBox = new Frame(&form);
    auto* txtA = new TextBox(&form);
    auto* txtB = new TextBox(&form);
    auto* txtC = new TextBox(&form);
    auto* txtD = new TextBox(&form);
    auto* txtInFrame = new TextBox(fraBox);
    const std::vector<std::pair<Control*, const char*>> named = {
        {lblA, "lblA"}, {lblB, "lblB"}, {lblC, "lblC"}, {lblD, "lblD"}, {fraBox, "fraBox"},
        {txtA, "txtA"}, {txtB, "txtB"}, {txtC, "txtC"}, {txtD, "txtD"}, {txtInFrame, "txtInFrame"}};
    for (const auto& [c, name] : named)
        c->setName(name);
    for (int i = 0; i < 4; ++i) {
        const std::array<Label*, 4> labels = {lblA, lblB, lblC, lblD};
        const std::array<TextBox*, 4> boxes = {txtA, txtB, txtC, txtD};
        labels[size_t(i)]->Move(100, 100 + 400 * i, 1000, 300);
        boxes[size_t(i)]->Move(1200, 100 + 400 * i, 1500, 300);
    }
    fraBox->Move(3000, 100, 2000, 1500);
    txtInFrame->Move(100, 300, 1500, 300);
    // Designed: D's label stands before the frame, whose box follows it; then C, B, A.
    const std::vector<Control*> designed = {lblD, fraBox, txtInFrame, txtD, lblC, txtC, lblB, txtB, lblA, txtA};
    for (std::size_t i = 0; i < designed.size(); ++i)
        designed[i]->setTabIndex(int(i));
    for (std::size_t i = 0; i < designed.size(); ++i)
        EXPECT_EQ(designed[i]->TabIndex(), int(i)) << designed[i]->Name().toStdString();
    ASSERT_TRUE(formstest::showActive(&form));

    struct Case {
        const char* what;
        std::function<void()> before;
        Qt::Key key;
        Control* expected;
    };
    const Case cases[] = {
        {"A's field", [] {}, Qt::Key_A, txtA},
        {"B's field", [] {}, Qt::Key_B, txtB},
        {"C's field", [] {}, Qt::Key_C, txtC},
        {"a frame passes on to the box inside it", [] {}, Qt::Key_D, txtInFrame},
        {"a disabled field passes on", [&] { txtC->setEnabled(false); }, Qt::Key_C, txtB},
        {"a hidden field passes on", [&] {
             txtC->setEnabled(true);
             txtA->hide();
         },
         Qt::Key_A, txtInFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        txtD->SetFocus();
        QTest::keyClick(&form, c.key, Qt::AltModifier);
        ASSERT_NE(Screen::ActiveControl(), nullptr);
        EXPECT_EQ(Screen::ActiveControl()->Name(), c.expected->Name());
    }
    // The Tab key walks the same order.
    txtA->show();
    txtInFrame->SetFocus();
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << Screen::ActiveControl()->Name();
    }
    EXPECT_EQ(walked, QStringList({"txtD", "txtC", "txtB", "txtA", "txtInFrame"}));
}

// An up-down control takes the focus as its arrow is pressed, with GotFocus and the LostFocus of
// the box that had it; while it has the focus the arrow keys step it, and Tab moves on.
TEST(Focus, AnUpDownTakesTheFocusFromAClickOnItsArrow) {
    FocusForm f;
    auto* upd = new UpDown(f.form);
    upd->setName("updYear");
    upd->Move(1700, 100, 270, 600);
    upd->setMin(1900);
    upd->setMax(2200);
    upd->setValue(2000);
    QObject::connect(upd, &UpDown::GotFocus, f.form, [&] { f.log << "Got updYear"; });
    QObject::connect(upd, &UpDown::LostFocus, f.form, [&] { f.log << "Lost updYear to " + Screen::ActiveControl()->Name(); });
    ASSERT_TRUE(formstest::showActive(f.form));
    f.txtA->SetFocus();
    f.log.clear();

    auto* up = upd->findChildren<QToolButton*>().value(0);
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(upd->Value(), 2001);
    EXPECT_EQ(Screen::ActiveControl(), upd);
    EXPECT_EQ(f.log, QStringList({"Lost txtA to updYear", "Got updYear"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(upd->Value(), 1999) << "the arrow keys step it";
    f.txtB->SetFocus();
    EXPECT_EQ(f.log.last(), "Got txtB");
    EXPECT_TRUE(f.log.contains("Lost updYear to txtB"));
}
