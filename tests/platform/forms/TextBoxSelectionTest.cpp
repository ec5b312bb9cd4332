// A text box shows its selection only while it holds the focus: a form that selects the text of
// several boxes shows one selection, and the selections left in the other boxes are still there.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/support/TextShown.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vbf;

namespace {

// Pixels of the selection's colour in the box as it is painted.
int highlighted(TextBox* box) {
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QImage picture = box->grab().toImage();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == highlight)
                ++n;
    return n;
}

} // namespace

TEST(TextBoxes, OnlyTheFocusedBoxShowsItsSelection) {
    Form form;
    form.resize(300, 120);
    TextBox* first = new TextBox(&form);
    TextBox* second = new TextBox(&form);
    first->setGeometry(10, 10, 200, 24);
    second->setGeometry(10, 50, 200, 24);
    ASSERT_TRUE(formstest::showActive(&form));
    for (TextBox* box : {first, second}) {
        box->setText(QStringLiteral("招商银行"));
        box->setSelStart(0);
        box->setSelLength(4);
    }
    first->SetFocus();
    testsupport::settle();
    EXPECT_GT(highlighted(first), 20);
    EXPECT_EQ(highlighted(second), 0);
    EXPECT_EQ(second->SelLength(), 4) << "the selection is kept while it is not shown";

    second->SetFocus();
    testsupport::settle();
    second->setSelStart(0);
    second->setSelLength(4);
    EXPECT_EQ(highlighted(first), 0);
    EXPECT_GT(highlighted(second), 20);
}

// Code selects the whole text of a box the user has just left (as a field check does once it
// accepts the text): the box shows no caret, standing or blinking, beside the caret of the box the
// user is in; a box with the focus shows its caret over its selection.
TEST(TextBoxes, OnlyTheBoxWithTheFocusDrawsACaretWhateverCodeSelects) {
    Form form;
    form.resize(300, 160);
    TextBox* date = new TextBox(&form);
    ComboBox* payee = new ComboBox(&form);
    TextBox* amount = new TextBox(&form);
    date->setGeometry(10, 10, 200, 24);
    payee->setGeometry(10, 50, 200, 24);
    amount->setGeometry(10, 90, 200, 24);
    date->setText(QStringLiteral("2026-12-13"));
    payee->setText(QStringLiteral("超市"));
    ASSERT_TRUE(formstest::showActive(&form));
    for (QWidget* left : {static_cast<QWidget*>(date), static_cast<QWidget*>(payee)}) {
        QLineEdit* line = left == date ? date->lineEdit() : payee->lineEdit();
        QTest::mouseClick(line, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return left->hasFocus() || line->hasFocus(); }, 5000));
        QTest::mouseClick(amount->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return amount->lineEdit()->hasFocus(); }, 5000));
        if (left == date) {
            date->setSelStart(0);
            date->setSelLength(int(date->Text().size()));
        } else {
            payee->setSelStart(0);
            payee->setSelLength(int(payee->Text().size()));
        }
        testsupport::settle(&form);
        EXPECT_FALSE(testsupport::drawsCaret(line)) << "a caret in the box left, " << left->metaObject()->className();
        EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::drawsCaret(amount->lineEdit()); }, 3000))
            << "the box the user is in shows its caret";
    }
    // Back in the date box, its text all selected: its caret shows (it blinks over the selection).
    QTest::keyClick(amount->lineEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payee->hasFocus(); }, 5000));
    QTest::keyClick(payee, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->lineEdit()->hasFocus(); }, 5000));
    date->setSelStart(0);
    date->setSelLength(int(date->Text().size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::drawsCaret(date->lineEdit()); }, 3000));
}
