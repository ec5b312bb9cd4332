// The category list's sections, the subcategory list (also the transfer-account list) and the
// classification lists.
#include "tests/pelora/picklists/PickListFixture.h"

#include "pelora/fields/PickLists.h"
#include "zel/ZelEnums.h"

using namespace picklisttest;

namespace {

// The item data the tests expect on the reserved 分解, 转帐 and 买入投资 lines.
constexpr int kSplit = -32760, kTransfer = -32759, kBuyInvestment = -32758;

// Two income and two expense categories. reopen lets the shared recordsets see them before any
// list is filled.
class CategoryListTest : public PickListTest {
protected:
    void SetUp() override {
        PickListTest::SetUp();
        addCategory(1, zelCTIncome, QStringLiteral("工资"));
        addCategory(2, zelCTIncome, QStringLiteral("奖金"));
        addCategory(3, zelCTExpense, QStringLiteral("餐饮"));
        addCategory(4, zelCTExpense, QStringLiteral("交通"));
        reopen();
    }
    // Only the list texts, without item data.
    QStringList texts() const {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
    vbf::ComboBox list;
};

// Each group as expected: a title line, its categories, then the group's deleted-account line.
const QStringList kIncomes{"──收入──", "工资", "奖金", "转自被删帐户"};
const QStringList kExpenses{"──支出──", "餐饮", "交通", "转到被删帐户"};

// A fund account without split work is offered all three reserved lines, and an investment account
// none. Split work leaves out 分解.
TEST_F(CategoryListTest, FullBuildShowsTheReservedEntriesTheWorkAllowsThenBothGroupsByName) {
    const int full = cslIncome | cslExpense | cslReserved | cslClearFirst;
    const struct {
        int basic;
        bool splitWork;
        QStringList reserved;
    } cases[] = {
        {zelBATFundAssets, false, {"分解", "转帐", "买入投资"}},
        {zelBATInvestmentAssets, false, {}},
        {zelBATFundAssets, true, {"转帐", "买入投资"}},
    };
    for (const auto& c : cases) {
        FillCategoryCombo(list, full, c.basic, c.splitWork, false, 0, 2, nullptr, true, false);
        EXPECT_EQ(texts(), c.reserved + kIncomes + kExpenses) << c.basic << c.splitWork;
    }
    EXPECT_EQ(list.ItemData(0), kTransfer);
}

// The swapping rebuild puts expenses before incomes. It still finds category 4 by its item data
// rather than its old index, and it leaves the tag as set.
TEST_F(CategoryListTest, TwoGroupRebuildSwapsTheGroupsAndKeepsTheReservedEntriesAndTheSelection) {
    FillCategoryCombo(list, 15, zelBATFundAssets, false, true, 4, 2, nullptr, true, false);
    EXPECT_EQ(list.Text(), QStringLiteral("交通"));
    list.setTag(QStringLiteral("交通*"));
    FillCategoryCombo(list, cslIncome | cslExpense, zelBATFundAssets, false, false, 0, 2, nullptr, true, true);
    EXPECT_EQ(texts(), QStringList({"分解", "转帐", "买入投资"}) + kExpenses + kIncomes);
    EXPECT_EQ(list.ItemData(list.ListIndex()), 4);
    EXPECT_EQ(list.Tag(), QStringLiteral("交通*"));

    // Back again, and one group alone rebuilt after a category was added to it.
    FillCategoryCombo(list, cslIncome | cslExpense, zelBATFundAssets, false, false, 0, 2, nullptr, true, false);
    EXPECT_EQ(texts(), QStringList({"分解", "转帐", "买入投资"}) + kIncomes + kExpenses);
    addCategory(5, zelCTExpense, QStringLiteral("房租"));
    // Only the expense group is rebuilt: 房租 joins it between 餐饮 and 交通, the income group stays as
    // it was, and 房租 is selected.
    FillCategoryCombo(list, cslExpense, zelBATFundAssets, false, true, 5, 2, nullptr, true, false);
    const QStringList expenses{"──支出──", "餐饮", "房租", "交通", "转到被删帐户"};
    EXPECT_EQ(texts(), QStringList({"分解", "转帐", "买入投资"}) + kIncomes + expenses);
    EXPECT_EQ(list.Text(), QStringLiteral("房租"));
}

// With both income categories gone, the income group disappears, title included. This call's title
// reads 支出类别, and the deleted-account lines are absent.
TEST_F(CategoryListTest, CommonOnlyLeavesOutTheDeletedAccountRowsAndAnEmptyGroupHasNoTitle) {
    exec(QStringLiteral("DELETE FROM Category WHERE CategoryNumber IN (1,2)"));
    FillCategoryCombo(list, cslIncome | cslExpense | cslCommonOnly | cslClearFirst, zelBATFundAssets, false, false, 0,
                      2, nullptr, false, false);
    EXPECT_EQ(texts(), (QStringList{"──支出类别──", "餐饮", "交通"}));
}

// Selecting kSplit shows 分解 and copies it into the tag.
TEST_F(CategoryListTest, SelectingAReservedEntryAndAMissingNumber) {
    FillCategoryCombo(list, 15, zelBATFundAssets, false, true, kSplit, 2, nullptr, true, false);
    EXPECT_EQ(list.Text(), QStringLiteral("分解"));
    EXPECT_EQ(list.Tag(), QStringLiteral("分解"));
    FillCategoryCombo(list, 15, zelBATInvestmentAssets, false, false, 0, 2, nullptr, true, false);
    EXPECT_EQ(list.ListIndex(), -1); // the split entry is not offered to an investment account
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Tag(), QString());
}

// Dependent mode 0 fills the sorted sub list with category 3's subcategories, so 晚餐 sorts before
// 午餐, and none is selected. Mode 1 with the transfer entry lists accounts instead, and only the
// cash account is listed.
TEST_F(CategoryListTest, SubCategoryListFollowsTheCategoryAndListsAccountsForTheTransferEntry) {
    exec(QStringLiteral("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (11,3,'午餐')"));
    exec(QStringLiteral("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (12,3,'晚餐')"));
    addAccount(1, zelATCash, QStringLiteral("钱包"));
    addAccount(2, zelATInvestment, QStringLiteral("股票"));
    reopen();
    vbf::ComboBox sub;
    sub.setSorted(true);
    FillCategoryCombo(list, 15, zelBATFundAssets, false, true, 3, 0, &sub, true, false);
    EXPECT_EQ(lines(sub), (QStringList{"晚餐=12", "午餐=11"}));
    EXPECT_EQ(sub.ListIndex(), -1);

    FillCategoryCombo(list, 15, zelBATFundAssets, false, true, kTransfer, 1, &sub, true, false);
    EXPECT_EQ(lines(sub), (QStringList{"钱包=1"}));
    FillSubCategoryCombo(sub, list, zelBATInvestment, true, 2);
    EXPECT_EQ(sub.Text(), QStringLiteral("股票"));

    FillCategoryCombo(list, 15, zelBATFundAssets, false, true, kBuyInvestment, 2, &sub, true, false);
    EXPECT_EQ(sub.ListCount(), 1); // dependent mode 2 leaves the dependent list alone
    // With 买入投资 selected and a fund basic type, the refill should leave the sub list empty and its
    // text blank.
    FillSubCategoryCombo(sub, list, zelBATFundAssets, false, 0);
    EXPECT_EQ(sub.ListCount(), 0);
    EXPECT_EQ(sub.Text(), QString());
}

// Clears the file's classification rows child tables first, then adds classifications 5 and 9.
// Index 0 of the item lists maps to 5 and index 1 to 9, as the tests expect.
class ClassificationListTest : public PickListTest {
protected:
    void SetUp() override {
        PickListTest::SetUp();
        exec(QStringLiteral("DELETE FROM ClassificationSubItem"));
        exec(QStringLiteral("DELETE FROM ClassificationItem"));
        exec(QStringLiteral("DELETE FROM Classification"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (5,'家庭成员')"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (9,'项目')"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,ClassificationItemName) VALUES (1,5,'爸爸')"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,ClassificationItemName) VALUES (2,5,'妈妈')"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,ClassificationItemName) VALUES (3,9,'装修')"));
        exec(QStringLiteral("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber,ClassificationItemNumber,ClassificationSubItemName) VALUES (7,3,'厨房')"));
        reopen();
        items.setSorted(true);
        subItems.setSorted(true);
    }
    vbf::ComboBox items, subItems;
};

// Index 0 lists the items of classification 5. Index 1 with item 3 selected fills the sub-item
// list in mode 0, and selecting sub-item 7 copies its name into the tag.
TEST_F(ClassificationListTest, ItemListsOfTheFirstAndSecondClassificationWithTheirSubItems) {
    FillClassificationItemCombo(items, 0, false, 0, 2, &subItems);
    EXPECT_EQ(lines(items), (QStringList{"爸爸=1", "妈妈=2"}));
    FillClassificationItemCombo(items, 1, true, 3, 0, &subItems);
    EXPECT_EQ(items.Text(), QStringLiteral("装修"));
    EXPECT_EQ(lines(subItems), (QStringList{"厨房=7"}));
    FillClassificationSubItemCombo(subItems, items, true, 7);
    EXPECT_EQ(subItems.Tag(), QStringLiteral("厨房"));
}

// Unlike the account list, an item name typed here survives a refill even though no line matches.
TEST_F(ClassificationListTest, ATypedItemSurvivesARefillAndAMissingClassificationLeavesTheListEmpty) {
    FillClassificationItemCombo(items, 0, false, 0, 2, nullptr);
    items.setText(QStringLiteral("奶奶"));
    FillClassificationItemCombo(items, 0, false, 0, 2, nullptr);
    EXPECT_EQ(items.Text(), QStringLiteral("奶奶"));
    EXPECT_EQ(items.ListIndex(), -1);
    EXPECT_EQ(items.ListCount(), 2);

    exec(QStringLiteral("DELETE FROM ClassificationSubItem"));
    exec(QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=9"));
    exec(QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber=9"));
    reopen();
    // Once classification 9 is gone, index 1 finds nothing: the list and text are cleared, but the
    // tag set just before is kept.
    items.setTag(QStringLiteral("旧"));
    FillClassificationItemCombo(items, 1, false, 0, 0, &subItems);
    EXPECT_EQ(items.ListCount(), 0);
    EXPECT_EQ(items.Text(), QString());
    EXPECT_EQ(items.Tag(), QStringLiteral("旧"));
}

} // namespace
