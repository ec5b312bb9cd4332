// A text box shows its selection only while it holds the focus: a form that selects the text of
// several boxes shows one selection, and the selections left in the other boxes are still there.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QLineEdit>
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
