// Combo boxes and list boxes: Click on every ListIndex write, sorted AddItem in the Chinese order
// of the data layer, Text apart from ListIndex, and the DataChanged mark of the data controls.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/support/TextShown.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Error.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace vbf;
using formstest::errorNumberOf;

namespace {
// Reads entries 0 to ListCount()-1 in list order through List(i); an empty list gives an empty
// QStringList.
QStringList itemsOf(const ListCore& l) {
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        out << l.List(i);
    return out;
}

} // namespace

TEST(ListControls, SortedAddItemUsesTheChineseOrderAndKeepsItemDataAndSelection) {
    Form form;
    ComboBox* cbo = new ComboBox(&form, vbComboDropdownList);
    ListBox* lst = new ListBox(&form);
    // Both controls are driven through their ListCore base, so every check below must hold for the
    // combo box and the list box alike.
    for (ListCore* l : {static_cast<ListCore*>(cbo), static_cast<ListCore*>(lst)}) {
        l->setSorted(true);
        int number = 0;
        for (const char* name : {"张三", "李四", "ABD", "王五", "阿姨", "abc"}) {
            l->AddItem(QString::fromUtf8(name));
            // ItemData is numbered 1 to 6 in the order of adding. After sorting, the sixth-added
            // name sits at index 0 with 6, and the second-added one sits at index 3 with 2.
            l->setItemData(l->NewIndex(), ++number);
            if (QString::fromUtf8(name) == "李四")
                l->setListIndex(l->NewIndex());
        }
        // ASCII before Chinese, letters without case, Chinese by pinyin (GBK order).
        EXPECT_EQ(itemsOf(*l), QStringList({"abc", "ABD", "阿姨", "李四", "王五", "张三"}));
        EXPECT_EQ(l->ItemData(3), 2) << "ItemData moved with its item";
        EXPECT_EQ(l->ItemData(0), 6);
        EXPECT_EQ(l->IndexOfItemData(2), 3) << "found where sorting put it";
        EXPECT_EQ(l->IndexOfItemData(99), -1);
        EXPECT_EQ(l->List(l->ListIndex()), "李四") << "the selection followed its item";
        // Inserting at index 0 pushes every item down one place. The selected item moves from 3 to
        // 4, and ListIndex must follow it.
        l->AddItem("x", 0); // an explicit index wins over Sorted
        EXPECT_EQ(l->NewIndex(), 0);
        EXPECT_EQ(l->List(l->ListIndex()), "李四");
        // Removing the selected item leaves no selection (-1) rather than moving it to a
        // neighbour.
        l->RemoveItem(l->ListIndex());
        EXPECT_EQ(l->ListIndex(), -1);
        // errorNumberOf runs the lambda and returns the number of the runtime error it raised. An
        // out-of-range index raises a different number for setListIndex than for RemoveItem and
        // ItemData.
        EXPECT_EQ(errorNumberOf([&] { l->RemoveItem(99); }), 5);
        EXPECT_EQ(errorNumberOf([&] { l->setListIndex(99); }), 380);
        EXPECT_EQ(errorNumberOf([&] { (void)l->ItemData(-1); }), 5);
    }
}

TEST(ListControls, EveryListIndexWriteRaisesClickAtOnce) {
    Form form;
    ComboBox* cbo = new ComboBox(&form, vbComboDropdownList);
    ListBox* lst = new ListBox(&form);
    int comboClicks = 0, listClicks = 0;
    QString seenText;
    // Text is read inside the handler to prove it is updated before Click is emitted, not after.
    QObject::connect(cbo, &ComboBox::Click, [&] { ++comboClicks; seenText = cbo->Text(); });
    QObject::connect(lst, &ListBox::Click, [&] { ++listClicks; });
    for (const char* t : {"甲", "乙", "丙"}) {
        cbo->AddItem(QString::fromUtf8(t));
        lst->AddItem(QString::fromUtf8(t));
    }
    EXPECT_EQ(comboClicks + listClicks, 0) << "filling raises nothing";
    EXPECT_EQ(cbo->ListIndex(), -1) << "the first item is not selected by itself";

    // Click is raised synchronously inside setListIndex, even when the index does not change.
    cbo->setListIndex(1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(seenText, "乙") << "Text is already the item's when Click runs";
    cbo->setListIndex(1);
    EXPECT_EQ(comboClicks, 2) << "writing the same index clicks again";
    // Writing -1 clears the selection and the text, and still counts as a Click.
    cbo->setListIndex(-1);
    EXPECT_EQ(comboClicks, 3);
    EXPECT_EQ(cbo->Text(), "");
    lst->setListIndex(2);
    lst->setListIndex(2);
    EXPECT_EQ(listClicks, 2);
    cbo->Clear();
    EXPECT_EQ(comboClicks, 3) << "Clear raises no Click";

    // The user's arrow key on the closed box is a choice too.
    for (const char* t : {"甲", "乙"})
        cbo->AddItem(QString::fromUtf8(t));
    // The form must be shown and active for SetFocus and the simulated key to reach the combo.
    ASSERT_TRUE(formstest::showActive(&form));
    cbo->setListIndex(0);
    cbo->SetFocus();
    int keyDowns = 0;
    // Only KeyDown calls whose code is 40 are counted; the test expects the Down arrow it sends to
    // arrive with that code.
    QObject::connect(cbo, &ComboBox::KeyDown, [&](int& code, int) { keyDowns += code == 40; });
    QTest::keyClick(cbo, Qt::Key_Down);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(cbo->ListIndex(), 1);
    // Three earlier clicks, plus one from setListIndex(0), plus one from the arrow moving to index
    // 1, give 5.
    EXPECT_EQ(comboClicks, 5);
}

TEST(ListControls, EditableTextStaysApartFromListIndex) {
    Form form;
    ComboBox* cbo = new ComboBox(&form, vbComboDropdown);
    int changes = 0;
    QObject::connect(cbo, &ComboBox::Change, [&] { ++changes; });
    cbo->AddItem("工资");
    cbo->AddItem("奖金");
    cbo->setListIndex(1);
    EXPECT_EQ(cbo->Text(), "奖金");
    // The two AddItem calls raise no Change. Only the selected item's text entering the edit field
    // does.
    EXPECT_EQ(changes, 1) << "the item's text arriving in the box is a change";
    ASSERT_TRUE(formstest::showActive(&form));
    cbo->SetFocus();
    // Selecting all first makes the typed "bonus" replace the item text instead of being appended
    // to it.
    cbo->lineEdit()->selectAll();
    QString typed;
    QObject::connect(cbo, &ComboBox::KeyPress, [&](int& ascii) { typed += QChar(ascii); });
    QTest::keyClicks(cbo, "bonus");
    EXPECT_EQ(typed, "bonus") << "key events of the editable box";
    EXPECT_EQ(cbo->Text(), "bonus");
    EXPECT_EQ(cbo->ListIndex(), 1) << "typing keeps ListIndex";
    EXPECT_EQ(cbo->List(cbo->ListIndex()), "奖金");
    // Setting a text that matches no item leaves ListIndex on the earlier item.
    cbo->setText("其他");
    EXPECT_EQ(cbo->ListIndex(), 1);

    // A typed text equal to a line selects nothing when the box is left or Enter is pressed.
    int clicks = 0;
    QObject::connect(cbo, &ComboBox::Click, [&] { ++clicks; });
    // The selection is cleared before the counter is reset, so the Click from clearing is not
    // counted.
    cbo->setListIndex(-1);
    clicks = 0;
    // This second editor gives the focus somewhere to go, for the leave-by-focus case.
    QLineEdit* other = new QLineEdit(&form);
    other->show();
    // Each pass types, then puts the first item's exact text into the line edit directly, then
    // leaves by Return or by focus. settle lets the queued events run before checking that no item
    // was matched.
    for (const auto& leave : std::vector<std::function<void()>>{[&] { QTest::keyClick(cbo, Qt::Key_Return); },
                                                                 [&] { other->setFocus(); }}) {
        cbo->SetFocus();
        cbo->lineEdit()->selectAll();
        QTest::keyClicks(cbo, "bonus");
        cbo->lineEdit()->setText("工资");
        leave();
        testsupport::settle();
        EXPECT_EQ(cbo->ListIndex(), -1);
        EXPECT_EQ(cbo->Text(), "工资");
        EXPECT_EQ(clicks, 0);
    }

    // In a non-editable list, setText selects the item with that text. A text matching no item
    // raises an error instead.
    ComboBox* fixed = new ComboBox(&form, vbComboDropdownList);
    fixed->AddItem("甲");
    fixed->setText("甲");
    EXPECT_EQ(fixed->ListIndex(), 0);
    EXPECT_EQ(errorNumberOf([&] { fixed->setText("乙"); }), 383);
}

TEST(ListControls, DataChangedIsSetByCodeAndClearedOnlyByCode) {
    Form form;
    TextBox* txt = new TextBox(&form);
    ComboBox* cbo = new ComboBox(&form, vbComboDropdownList);
    Label* lbl = new Label(&form);
    cbo->AddItem("甲");
    txt->setText("100");
    lbl->setCaption("余额");
    cbo->setListIndex(0);
    EXPECT_TRUE(txt->DataChanged());
    EXPECT_TRUE(cbo->DataChanged());
    EXPECT_TRUE(lbl->DataChanged());
    // Only these explicit calls clear the mark. Writing values, even identical ones, only ever
    // sets it.
    txt->setDataChanged(false);
    cbo->setDataChanged(false);
    lbl->setDataChanged(false);
    // A refill that writes the same values marks them again.
    int changes = 0;
    QObject::connect(txt, &TextBox::Change, [&] { ++changes; });
    // Rewriting the same text marks DataChanged but raises no Change. A different text, "200",
    // raises exactly one.
    txt->setText("100");
    cbo->setListIndex(0);
    lbl->setCaption("余额");
    EXPECT_TRUE(txt->DataChanged());
    EXPECT_TRUE(cbo->DataChanged());
    EXPECT_TRUE(lbl->DataChanged());
    EXPECT_EQ(changes, 0) << "no Change for the same text";
    txt->setText("200");
    EXPECT_EQ(changes, 1);
    // The user's typing marks too.
    txt->setDataChanged(false);
    ASSERT_TRUE(formstest::showActive(&form));
    txt->SetFocus();
    // Typing into the focused line edit changes the text through the user path, which must also
    // set the mark.
    QTest::keyClicks(txt->lineEdit(), "5");
    EXPECT_TRUE(txt->DataChanged());
    // Reverting shows the text of the last clearing again, unmarked and wholly selected, for a
    // one-line and a multi-line box.
    EXPECT_EQ(txt->UnchangedText(), "200");
    // The last clearing of the mark happened with the text "200". Reverting restores it and
    // selects all three characters.
    txt->RevertChanges();
    EXPECT_EQ(txt->Text(), "200");
    EXPECT_FALSE(txt->DataChanged());
    EXPECT_EQ(txt->SelLength(), 3);
    // The second constructor argument makes a multi-line box. Its CR LF text must survive revert
    // unchanged.
    TextBox* memo = new TextBox(&form, true);
    memo->setText("第一行\r\n第二行");
    memo->setDataChanged(false);
    memo->setText("别的");
    memo->RevertChanges();
    EXPECT_EQ(memo->Text(), "第一行\r\n第二行");
    EXPECT_FALSE(memo->DataChanged());
}

TEST(ListControls, TextBoxLimitsAndSelection) {
    Form form;
    TextBox* one = new TextBox(&form);
    TextBox* multi = new TextBox(&form, true);
    for (TextBox* t : {one, multi}) {
        // The ten-character text is cut to its first eight characters; the limit counts
        // characters, not bytes.
        t->setMaxLength(8);
        t->setText("一二三四五六七八九十");
        EXPECT_EQ(t->Text(), "一二三四五六七八") << "MaxLength counts characters";
        // Start 2 and length 3 select the third to fifth characters. Replacing them with "X"
        // leaves 8 - 3 + 1 = 6 characters.
        t->setSelStart(2);
        t->setSelLength(3);
        EXPECT_EQ(t->SelText(), "三四五");
        t->setSelText("X");
        EXPECT_EQ(t->Text(), "一二X六七八");
    }
    // MaxLength 0 lifts the limit so the next text is kept whole.
    multi->setMaxLength(0);
    multi->setText("甲\r\n乙");
    EXPECT_EQ(multi->Text(), "甲\r\n乙") << "lines come back with CR LF";
    // vbIMEDisable must switch off Qt's input-method attribute on the inner line edit.
    one->setIMEMode(vbIMEDisable);
    EXPECT_FALSE(one->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(ListControls, DropDownRunsBeforeTheListOpensAndLockedBoxesStayClosed) {
    Form form;
    ComboBox* cbo = new ComboBox(&form, vbComboDropdownList);
    int dropDowns = 0;
    // The handler empties and refills the list. The open view shows exactly one row, which proves
    // DropDown ran before the list was shown.
    QObject::connect(cbo, &ComboBox::DropDown, [&] {
        ++dropDowns;
        cbo->Clear();
        cbo->AddItem("现金"); // filled just before it opens
    });
    ASSERT_TRUE(formstest::showActive(&form));
    cbo->showPopup();
    EXPECT_EQ(dropDowns, 1);
    EXPECT_TRUE(cbo->view()->isVisible());
    EXPECT_EQ(cbo->view()->model()->rowCount(), 1);
    cbo->hidePopup();
    // Once locked, neither showPopup nor the Down arrow raises DropDown, opens the view or changes
    // the selection.
    cbo->setLocked(true);
    cbo->showPopup();
    QTest::keyClick(cbo, Qt::Key_Down);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_FALSE(cbo->view()->isVisible());
    EXPECT_EQ(cbo->ListIndex(), -1) << "a locked box ignores the arrow keys";
}

TEST(ListControls, ComboBoxSelTextReplacesTheSelectionLikeAPaste) {
    Form form;
    // cbo is declared after form, so it is destroyed first and leaves its parent before the form
    // deletes its children.
    ComboBox cbo(&form);
    cbo.addItem("工资");
    cbo.setText("餐饮费用");
    int changes = 0;
    QObject::connect(&cbo, &ComboBox::Change, &form, [&] { ++changes; });
    // Start 2 and length 2 select the last two of the four characters. After the replacement the
    // caret sits at 4 with nothing selected.
    cbo.setSelStart(2);
    cbo.setSelLength(2);
    EXPECT_EQ(cbo.SelText(), "费用");
    cbo.setSelText("开支");
    EXPECT_EQ(cbo.Text(), "餐饮开支");
    EXPECT_EQ(cbo.SelLength(), 0);
    EXPECT_EQ(cbo.SelStart(), 4);
    cbo.setSelStart(0);
    cbo.setSelText("日常");
    EXPECT_EQ(cbo.Text(), "日常餐饮开支") << "with nothing selected the text goes in at the caret";
    // Each setSelText counts as one Change, so the two calls give two.
    EXPECT_EQ(changes, 2);

    ComboBox list(&form, vbComboDropdownList);
    list.addItem("工资");
    // A dropdown-list combo has no editable text, so setting SelText raises errPropertyReadOnly.
    EXPECT_EQ(errorNumberOf([&] { list.setSelText("x"); }), errPropertyReadOnly);
}

TEST(ListControls, ComboBoxSetItemDataTakesTheListsNumberOrTheWidgetsRoleData) {
    vbf::ComboBox box;
    box.AddItem(QStringLiteral("甲"));
    // The std::int32_t overload stores the list's ItemData. A QVariant with a role goes to the
    // widget's role data, and neither overwrites the other.
    box.setItemData(0, std::int32_t(-32760)); // the list's ItemData, not a role of the widget
    EXPECT_EQ(box.ItemData(0), -32760);
    box.setItemData(0, QVariant(QStringLiteral("提示")), Qt::ToolTipRole);
    EXPECT_EQ(box.QComboBox::itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("提示"));
    EXPECT_EQ(box.ItemData(0), -32760);
}

TEST(ListControls, ANarrowComboShowsItsNamesWholeAndTheStartOfItsText) {
    Form form;
    form.resize(400, 200);
    ComboBox* cbo = new ComboBox(&form);
    cbo->setGeometry(10, 10, 60, 24);
    const QString name = QStringLiteral("家用电器维修及保养支出");
    cbo->AddItem(name);
    cbo->AddItem(QStringLiteral("交通"));
    ASSERT_TRUE(formstest::showActive(&form));
    // The list opens as wide as its widest name.
    cbo->showPopup();
    ASSERT_TRUE(cbo->view()->isVisible());
    // The box is only 60 pixels wide, yet the open list must be at least as wide as the long
    // name's horizontal advance.
    EXPECT_GE(cbo->view()->width(), cbo->view()->fontMetrics().horizontalAdvance(name));
    cbo->hidePopup();
    // The whole text selected: the box shows its start.
    cbo->setListIndex(0);
    cbo->setFocus();
    // With the whole text selected, the cursor sits at 0, so the narrow box shows the start of the
    // text and not its end.
    cbo->setSelStart(0);
    cbo->setSelLength(name.size());
    EXPECT_EQ(cbo->SelStart(), 0);
    EXPECT_EQ(cbo->SelLength(), name.size());
    EXPECT_EQ(cbo->lineEdit()->cursorPosition(), 0);
}

TEST(ListControls, AComboAsWideAsItsWidthToShowShowsTheTextWithoutScrolling) {
    Form form;
    form.resize(400, 200);
    ComboBox* cbo = new ComboBox(&form);
    ASSERT_TRUE(formstest::showActive(&form));
    cbo->setFocus();
    for (const QString& name : {QStringLiteral("居家生活支出"), QStringLiteral("家用电器维修及保养支出"),
                                QStringLiteral("Salary 2026")}) {
        cbo->setText(name);
        // widthToShow returns twips. Dividing by twipsPerPixelX and rounding gives the width in
        // pixels.
        const int whole = qRound(cbo->widthToShow(name) / twipsPerPixelX(cbo));
        EXPECT_GT(whole, cbo->fontMetrics().horizontalAdvance(name)) << "the frame and the drop button";
        EXPECT_LE(whole, cbo->fontMetrics().horizontalAdvance(name) + 24) << "a drop button as wide as a scroll bar";
        // At exactly that width the line edit is not scrolled, and one pixel less makes it scroll,
        // so the computed width is the smallest that shows the whole text.
        cbo->resize(whole, 24);
        EXPECT_EQ(testsupport::scrolledBy(cbo->lineEdit()), 0) << name.toStdString() << " at " << whole << " px";
        cbo->resize(whole - 1, 24);
        EXPECT_GT(testsupport::scrolledBy(cbo->lineEdit()), 0) << name.toStdString() << " at " << whole - 1 << " px";
    }
}
