// The classification item and sub-item lists' entry checks, and the split mark they keep in step
// with the category list.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/dialogs/frmNewClassificationItem.h"
#include "pelora/dialogs/frmNewClassificationSubItem.h"
#include "platform/forms/CommandButton.h"

using namespace checkstest;
using picklisttest::lines;

namespace {

// The data a check works on: classification 1 holds items 1 and 2, classification 2 holds item 3,
// and only item 1 has a sub-item. The tests read item1 as classification 1's list and item2 as
// classification 2's.
class ClassificationChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        addAccount(1, zelATSavings, QStringLiteral("储蓄卡"));
        addCategory(4, zelCTExpense, QStringLiteral("餐饮"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (1,'成员')"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (2,'项目')"));
        const char* items[] = {"(1,1,'爸爸')", "(2,1,'妈妈')", "(3,2,'装修')"};
        for (const char* row : items)
            exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,"
                                "ClassificationItemName) VALUES ") + QString::fromUtf8(row));
        exec(QStringLiteral("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber,ClassificationItemNumber,"
                            "ClassificationSubItemName) VALUES (1,1,'零花')"));
        // Reopened after the direct inserts and before any list is filled, as fillTable also does
        // after its own inserts.
        reopen();
        // The order of creation sets each list's place on the host form, since list() moves a new
        // list down by the number of combo boxes already there, itself included. The category list
        // sits at y=40 and subItem2 at y=190.
        category = list();
        sub = list();
        item1 = list();
        subItem1 = list();
        item2 = list();
        subItem2 = list();
        // The category list and its sub list are the other pair whose split mark an item check
        // keeps in step.
        FillCategoryCombo(*category, cslReserved | cslIncome | cslExpense | cslClearFirst, zelBATFundAssets, false,
                          false, 0, 0, sub, true, true);
        // item1 is filled with 0 and item2 with 1. The tests find classification 1's items in
        // item1 and read 0 back as the new-item dialog's ClassificationType.
        FillClassificationItemCombo(*item1, 0, false, 0, 0, subItem1);
        FillClassificationItemCombo(*item2, 1, false, 0, 0, subItem2);
    }
    // total and shown are members so that a test can read them after a check that opened the split
    // dialog. shown is set even when that dialog is cancelled.
    bool checkItem(bool allowSplit = true, bool allowNew = true) {
        return ValidateClassificationItemEntry(*item1, 0, 1, zelTTDecrease, 1, false, total, shown, allowSplit, allowNew,
                                               subItem1, item2, subItem2, category, sub);
    }
    bool checkSubItem(bool allowNew = true) {
        return ValidateClassificationSubItemEntry(*subItem1, *item1, 0, allowNew, item2, subItem2, category, sub);
    }
    // The state a stored split transaction leaves behind: the split name as both text and tag,
    // with the changed mark down on every list.
    void splitAll() {
        for (vbf::ComboBox* c : {category, item1, item2}) {
            c->setText(gReservedSplit);
            c->setTag(gReservedSplit);
            settle(*c);
        }
    }
    // The record number behind the selected row, read from ItemData. It is -1 when no row is
    // selected.
    int32_t selected(const vbf::ComboBox* c) const { return c->ListIndex() < 0 ? -1 : c->ItemData(c->ListIndex()); }

    vbf::ComboBox *category = nullptr, *sub = nullptr, *item1 = nullptr, *subItem1 = nullptr, *item2 = nullptr,
                  *subItem2 = nullptr;
    rt::Currency total;
    bool shown = false;
};

TEST_F(ClassificationChecksTest, ARealItemTakesTheSplitMarkOffTheOtherLists) {
    splitAll();
    // The leading space is dropped. Item 1 is selected, its tag holds the bare name and its
    // sub-item list is refilled with its own sub-items.
    type(*item1, QStringLiteral(" 爸爸"));
    EXPECT_TRUE(checkItem());
    EXPECT_EQ(selected(item1), 1);
    EXPECT_EQ(lines(*subItem1), QStringList{"零花=1"});
    // Choosing a real item clears the split mark from item2 and the category list and empties the
    // category's sub list.
    EXPECT_EQ(item2->Text(), QString());
    EXPECT_EQ(category->Text(), QString());
    EXPECT_EQ(category->ListIndex(), -1);
    EXPECT_EQ(sub->ListCount(), 0);
    EXPECT_EQ(item1->Tag(), QStringLiteral("爸爸"));

    // An empty item is accepted and empties the sub-item list.
    type(*item1, QString());
    EXPECT_TRUE(checkItem());
    EXPECT_EQ(item1->Tag(), QString());
    EXPECT_EQ(subItem1->ListCount(), 0);
}

TEST_F(ClassificationChecksTest, TypedNamesNotListedAreMadeOrRefused) {
    struct Case {
        QString typed;
        bool allowSplit, allowNew;
        QString message;
    } refusals[] = {
        {QStringLiteral("哥哥"), true, false, QStringLiteral("您只能从列表中选择一个现存的分类项目。")},
        {QStringLiteral("BABA"), true, false, QStringLiteral("您只能从列表中选择一个现存的分类项目。")},
        {QString(), false, true, QStringLiteral("在目前状态下您不能分解交易。")},
    };
    // The third case types the split name with allowSplit false and is refused with the
    // can't-split message.
    for (Case& c : refusals) {
        if (c.typed.isEmpty())
            c.typed = gReservedSplit;
        type(*item1, c.typed);
        EXPECT_FALSE(checkItem(c.allowSplit, c.allowNew)) << c.typed.toStdString();
        EXPECT_EQ(lastMessage(), c.message);
        // Each refusal returns false and leaves the focus in item1.
        EXPECT_TRUE(hasFocus(*item1));
    }

    int type0 = -1;
    // With new items allowed, an unlisted name opens the new-item dialog. OK there makes the item,
    // and the dialog's ClassificationType is kept for the check below.
    whenShown<frmNewClassificationItem>([&](frmNewClassificationItem& d) {
        type0 = d.ClassificationType;
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    type(*item1, QStringLiteral("O'Neil"));
    EXPECT_TRUE(checkItem());
    EXPECT_EQ(type0, 0);
    // The apostrophe is stored as typed; only the count query doubles it, as SQL literals need.
    EXPECT_EQ(count(QStringLiteral("ClassificationItem WHERE ClassificationNumber=1 AND "
                                   "ClassificationItemName='O''Neil'")), 1);
    EXPECT_EQ(item1->List(item1->ListIndex()), QStringLiteral("O'Neil"));
}

TEST_F(ClassificationChecksTest, TheSplitNameTypedSplitsTheTransactionAndMarksTheOtherLists) {
    bool accept = false;
    int runs = 0;
    // The scripted split dialog cancels until accept is set, and it always reports a total of raw
    // 50000.
    SetSplitDialogRunner([&](const SplitDialogRequest&) {
        ++runs;
        SplitDialogResult r;
        r.cancel = !accept;
        r.totalValue = rt::Currency::fromRaw(50000);
        return r;
    });
    type(*item1, gReservedSplit);
    // A cancelled split refuses the entry, yet shown is set and the dialog ran once.
    EXPECT_FALSE(checkItem());
    EXPECT_TRUE(shown);
    EXPECT_EQ(runs, 1);

    accept = true;
    type(*item1, gReservedSplit);
    // An accepted split puts its total in total and the split name into item2 and the category
    // list. The category's sub list is emptied, and item1's changed mark stays up.
    EXPECT_TRUE(checkItem());
    EXPECT_EQ(total, rt::Currency::fromRaw(50000));
    EXPECT_EQ(item2->Text(), gReservedSplit);
    EXPECT_EQ(category->Text(), gReservedSplit);
    EXPECT_EQ(category->Tag(), gReservedSplit);
    EXPECT_EQ(sub->ListCount(), 0);
    EXPECT_TRUE(item1->DataChanged());
    // Checked again with the split name accepted: no second split dialog.
    EXPECT_TRUE(checkItem());
    EXPECT_EQ(runs, 2);
}

TEST_F(ClassificationChecksTest, SubItemsAreMadeUnderTheItemOrAnotherAndNeedAnItem) {
    type(*item1, QStringLiteral("爸爸"));
    ASSERT_TRUE(checkItem());
    type(*subItem1, QStringLiteral("零花"));
    // A name already listed under the selected item is selected, here sub-item 1.
    EXPECT_TRUE(checkSubItem());
    EXPECT_EQ(selected(subItem1), 1);

    type(*subItem1, QStringLiteral("学费"));
    // With allowNew false an unlisted sub-item is refused with the list-only message.
    EXPECT_FALSE(checkSubItem(false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的分类子项目。"));

    whenShown<frmNewClassificationSubItem>([](frmNewClassificationSubItem& d) {
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // The text refused above is still in subItem1. Pressing OK in the dialog makes it under item
    // 1, the item selected in item1.
    EXPECT_TRUE(checkSubItem());
    EXPECT_EQ(count(QStringLiteral("ClassificationSubItem WHERE ClassificationItemNumber=1 AND "
                                   "ClassificationSubItemName='学费'")), 1);
    EXPECT_EQ(subItem1->Text(), QStringLiteral("学费"));

    // Made under another item: the item list follows it.
    whenShown<frmNewClassificationSubItem>([](frmNewClassificationSubItem& d) {
        // The item is picked in the dialog by its record number through ItemData, not by its row.
        for (int i = 0; i < d.cboClassificationItem->ListCount(); ++i)
            if (d.cboClassificationItem->ItemData(i) == 2)
                d.cboClassificationItem->setListIndex(i);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    type(*subItem1, QStringLiteral("买菜"));
    EXPECT_TRUE(checkSubItem());
    // item1 moves to item 2, and its tag holds that item's name.
    EXPECT_EQ(selected(item1), 2);
    EXPECT_EQ(item1->Tag(), QStringLiteral("妈妈"));
    EXPECT_EQ(subItem1->Text(), QStringLiteral("买菜"));
    EXPECT_EQ(count(QStringLiteral("ClassificationSubItem WHERE ClassificationItemNumber=2")), 1);

    // A classification without items takes no sub-item.
    exec(QStringLiteral("DELETE FROM ClassificationSubItem"));
    exec(QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=1"));
    reopen();
    // Refilled after the reopen, item1 now has no items, so the sub-item check refuses and asks
    // for an item first.
    FillClassificationItemCombo(*item1, 0, false, 0, 0, subItem1);
    type(*subItem1, QStringLiteral("学费"));
    EXPECT_FALSE(checkSubItem());
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能先为此交易分类建立项目后才能建立分类子项目。"));
}

} // namespace
