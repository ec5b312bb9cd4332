// The account, item, type, number and payee pick lists on a small data file.
#include "tests/pelora/picklists/PickListFixture.h"

#include "pelora/fields/PickLists.h"
#include "zel/ZelEnums.h"

using namespace picklisttest;

namespace {

// Four accounts of different types. The list is sorted so line order can be checked.
class AccountListTest : public PickListTest {
protected:
    void SetUp() override {
        PickListTest::SetUp();
        addAccount(1, zelATSavings, QStringLiteral("工资卡"));
        addAccount(2, zelATCreditCard, QStringLiteral("信用卡"));
        addAccount(3, zelATInvestment, QStringLiteral("股票"));
        addAccount(4, zelATCash, QStringLiteral("钱包"));
        reopen();
        list.setSorted(true);
    }
    vbf::ComboBox list;
};

// zelBATAll is expected to list the same accounts as zelBATFundLiability, leaving out the
// investment account. zelBATAssets takes savings, investment and cash. Without a selection request
// the text stays empty.
TEST_F(AccountListTest, BasicTypesChooseTheAccountsAndTheListSortsThemInChineseOrder) {
    const struct {
        int basic;
        QStringList expected;
    } cases[] = {
        {zelBATAll, {"工资卡=1", "钱包=4", "信用卡=2"}},
        {zelBATFundLiability, {"工资卡=1", "钱包=4", "信用卡=2"}},
        {zelBATInvestmentAssets, {"股票=3"}},
        {zelBATAssets, {"工资卡=1", "股票=3", "钱包=4"}},
        {zelBATLiability, {"信用卡=2"}},
    };
    for (const auto& c : cases) {
        FillAccountCombo(list, c.basic, false, 0);
        EXPECT_EQ(lines(list), c.expected) << c.basic;
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(list.Text(), QString());
    }
}

// Selecting account 2 should raise Click exactly once and copy the name into the tag.
TEST_F(AccountListTest, SelectingANumberRaisesClickAndSetsTextAndTag) {
    int clicks = 0;
    QObject::connect(&list, &vbf::ComboBox::Click, [&] { ++clicks; });
    FillAccountCombo(list, zelBATAll, true, 2);
    EXPECT_EQ(list.Text(), QStringLiteral("信用卡"));
    EXPECT_EQ(list.ItemData(list.ListIndex()), 2);
    EXPECT_EQ(list.Tag(), QStringLiteral("信用卡"));
    EXPECT_EQ(clicks, 1);

    FillAccountCombo(list, zelBATAll, true, 3); // not a fund account: not listed
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Tag(), QString());
}

// The refill finds account 4 by item data, not by index, and keeps the tag while the record
// exists. Once the record is deleted, the selection, text and tag are all cleared.
TEST_F(AccountListTest, ARefillKeepsTheSelectedRecordAndItsTagUntilTheRecordIsGone) {
    FillAccountCombo(list, zelBATAll, true, 4);
    list.setTag(QStringLiteral("旧文本"));
    addAccount(5, zelATBank, QStringLiteral("存折")); // sorts before 钱包: the index moves
    reopen();
    FillAccountCombo(list, zelBATAll, false, 0);
    EXPECT_EQ(list.ItemData(list.ListIndex()), 4);
    EXPECT_EQ(list.Text(), QStringLiteral("钱包"));
    EXPECT_EQ(list.Tag(), QStringLiteral("旧文本"));

    exec(QStringLiteral("DELETE FROM Account WHERE AccountNumber=4"));
    reopen();
    FillAccountCombo(list, zelBATAll, false, 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Tag(), QString());
}

// A typed name that matches no record is cleared along with the tag.
TEST_F(AccountListTest, ATypedNameDoesNotSurviveARefill) {
    FillAccountCombo(list, zelBATAll, false, 0);
    list.setText(QStringLiteral("新帐户"));
    list.setTag(QStringLiteral("新帐户"));
    FillAccountCombo(list, zelBATAll, false, 0);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Tag(), QString());
}

// FundAssets | Investment is expected to reduce to investment item types only, so both investment
// items are listed and item 8 is selected.
TEST_F(PickListTest, ItemListTakesItemTypesOfExactlyTheReducedBasicType) {
    const int investmentType = itemType(zelBATInvestment);
    ASSERT_GE(investmentType, 0);
    addItem(7, investmentType, QStringLiteral("国债"));
    addItem(8, investmentType, QStringLiteral("基金"));
    reopen();
    vbf::ComboBox list;
    list.setSorted(true);
    FillAccountItemCombo(list, zelBATFundAssets | zelBATInvestment, true, 8);
    EXPECT_EQ(lines(list), (QStringList{"国债=7", "基金=8"}));
    EXPECT_EQ(list.Text(), QStringLiteral("基金"));
    FillAccountItemCombo(list, zelBATFund, false, 0); // no fund item types in a new file
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.Text(), QString());
}

// With no item selected and a fund basic type, the list holds the three fund types with data 11,
// 10 and 12. A type is added for the investment item type here.
TEST_F(PickListTest, TypeListComesFromTheSelectedItemOrTheBasicTypeAndNeverOffersSplitShares) {
    const int investmentType = itemType(zelBATInvestment);
    addItem(7, investmentType, QStringLiteral("国债"));
    exec(QStringLiteral("INSERT INTO AccountItemTransactionType (AccountItemTypeNumber,TransactionType) "
                        "VALUES (%1,1)").arg(investmentType));
    reopen();
    vbf::ComboBox items, types(nullptr, vbf::vbComboDropdownList);
    items.setSorted(true);

    FillItemTransactionTypeCombo(types, items, zelBATFundAssets, false, 0);
    EXPECT_EQ(lines(types), (QStringList{"付款(或负债帐户增加，债权帐户减少)=11",
                                         "收款(或负债帐户减少，债权帐户增加)=10", "转帐=12"}));
    EXPECT_EQ(types.Tag(), QString());

    FillItemTransactionTypeCombo(types, items, zelBATInvestmentAssets, true, zelTTSell);
    // The investment-assets case lists 11 types, beginning with 买入, and selects 卖出.
    ASSERT_EQ(types.ListCount(), 11);
    EXPECT_EQ(types.List(0), QStringLiteral("买入"));
    EXPECT_EQ(types.Text(), QStringLiteral("卖出"));

    FillAccountItemCombo(items, zelBATInvestment, true, 7);
    FillItemTransactionTypeCombo(types, items, zelBATInvestmentAssets, false, 0);
    // With item 7 selected, the types come from its item type, whose number goes into the tag.
    EXPECT_EQ(types.Tag(), QString::number(investmentType));
    for (int i = 0; i < types.ListCount(); ++i)
        EXPECT_NE(types.ItemData(i), zelTTSplitShares);
    EXPECT_EQ(types.ItemData(types.ListIndex()), zelTTSell); // the selection was carried over
}

// Three fixed lines. A typed number survives a refill, and asking for the absent entry 99 clears
// the text. The tag is never touched.
TEST_F(PickListTest, NumberListKeepsATypedNumberAndNeverTouchesTag) {
    vbf::ComboBox list;
    list.setTag(QStringLiteral("标记"));
    FillTransactionNumberCombo(list, false, 0);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(0), QStringLiteral("下一支票"));
    EXPECT_EQ(list.List(1), QStringLiteral("ATM"));
    EXPECT_EQ(list.List(2), QStringLiteral("调整余额"));

    list.setText(QStringLiteral("1024"));
    FillTransactionNumberCombo(list, false, 0);
    EXPECT_EQ(list.Text(), QStringLiteral("1024"));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Tag(), QStringLiteral("标记"));

    FillTransactionNumberCombo(list, true, 99);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Tag(), QStringLiteral("标记"));
}

// An empty payee table gives an empty list. The sorted list is expected to put the Latin name
// before the Chinese ones, and selecting payee 3 copies its name into the tag.
TEST_F(PickListTest, PayeeListListsEveryPayeeAndEmptyTablesGiveEmptyLists) {
    vbf::ComboBox list;
    list.setSorted(true);
    FillPayeeCombo(list, false, 0);
    EXPECT_EQ(list.ListCount(), 0);
    addPayee(3, QStringLiteral("张三"));
    addPayee(1, QStringLiteral("李四"));
    addPayee(2, QStringLiteral("Zhao"));
    reopen();
    FillPayeeCombo(list, true, 3);
    EXPECT_EQ(lines(list), (QStringList{"Zhao=2", "李四=1", "张三=3"}));
    EXPECT_EQ(list.Tag(), QStringLiteral("张三"));
}

} // namespace
