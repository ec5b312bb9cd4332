// The category and subcategory lists' entry checks: resolving and creating categories and
// subcategories, the title lines, the split and buy-investment entries, and the split mark.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/register/frmChooseSpecificCategory.h"
#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/dialogs/frmNewSubCategory.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ListBox.h"
#include "vosket/frmVosket.h"

using namespace checkstest;
using picklisttest::lines;

namespace {

// The fixture has two accounts for the transfer list and 利息 as both an income and an expense
// category. It adds one subcategory 午餐 (1) under 餐饮 (4) and one classification item, so the linked
// item lists have content.
class CategoryChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        addAccount(1, zelATSavings, QStringLiteral("储蓄卡"));
        addAccount(2, zelATCash, QStringLiteral("现金"));
        addCategory(1, zelCTIncome, QStringLiteral("工资"));
        addCategory(2, zelCTIncome, QStringLiteral("利息"));
        addCategory(3, zelCTExpense, QStringLiteral("利息"));
        addCategory(4, zelCTExpense, QStringLiteral("餐饮"));
        exec(QStringLiteral("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) "
                            "VALUES (1,4,'午餐')"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (1,'成员')"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,"
                            "ClassificationItemName) VALUES (1,1,'爸爸')"));
        reopen();
        category = list();
        sub = list();
        item1 = list();
        subItem1 = list();
        refill();
    }
    // The category list gets the reserved lines plus the income and expense groups, cleared first
    // and tied to the subcategory list. Call it after every reopen so the lists match the file.
    void refill() {
        FillCategoryCombo(*category, cslReserved | cslIncome | cslExpense | cslClearFirst, zelBATFundAssets, false, false,
                          0, 0, sub, true, true);
        FillClassificationItemCombo(*item1, 0, false, 0, 0, subItem1);
        settle(*category);
    }
    // The category check as the entry row calls it for a new payment of account 1.
    bool check(int32_t transactionType = zelTTDecrease, bool allowNew = true, int32_t editType = 1) {
        // recordNumber, total and shown are fields handed to the check, and the split and buy
        // tests read them afterwards. Edit type 1 is the new-transaction case (see the split
        // test's loop).
        return ValidateCategoryEntry(*category, 1, transactionType, editType, recordNumber, zelTRTCommon,
                                     rt::Variant(rt::DateSerial(2024, 5, 1)), QString(), rt::Variant::null(), 0, total,
                                     shown, true, allowNew, sub, item1, subItem1, nullptr, nullptr, true);
    }
    bool checkSub(bool allowNew = true) {
        // The subcategory check against the current category; allowNew decides between refusing
        // and opening the new-subcategory dialog.
        return ValidateSubCategoryEntry(*sub, *category, zelBATFundAssets, true, allowNew, item1, subItem1, nullptr,
                                        nullptr);
    }
    int32_t selected(const vbf::ComboBox* c) const { return c->ListIndex() < 0 ? -1 : c->ItemData(c->ListIndex()); }
    // Selects a line by its text and marks the list changed, the way a user's pick does. A missing
    // line fails the test instead of letting it pass unnoticed.
    void pick(vbf::ComboBox* c, const QString& text) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == text) {
                c->setListIndex(i);
                c->setDataChanged(true);
                return;
            }
        ADD_FAILURE() << "no line " << text.toStdString();
    }

    vbf::ComboBox *category = nullptr, *sub = nullptr, *item1 = nullptr, *subItem1 = nullptr;
    int32_t recordNumber = 0;
    rt::Currency total;
    bool shown = false;
};

TEST_F(CategoryChecksTest, ANameListedOnceIsSelectedAndItsSubcategoriesListed) {
    category->setListIndex(0);
    type(*category, QStringLiteral(" 餐饮 "));
    // " 餐饮 " is trimmed and selects category 4. The subcategory list is refilled with that
    // category's entries, which lines shows as text=data.
    EXPECT_TRUE(check());
    EXPECT_EQ(category->Text(), QStringLiteral("餐饮"));
    EXPECT_EQ(selected(category), 4);
    EXPECT_EQ(category->Tag(), QStringLiteral("餐饮"));
    EXPECT_EQ(lines(*sub), QStringList{"午餐=1"});
    // shown stays false because a plain category opens neither the split dialog nor the buy
    // dialog.
    EXPECT_FALSE(shown);

    type(*category, QString());
    EXPECT_TRUE(check());
    EXPECT_EQ(category->Tag(), QString());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(CategoryChecksTest, TheIncomeAndTheExpenseCategoryOfOneNameAreSettledInTheChooseDialog) {
    int defaultType = -1;
    // The handler records which line the choose dialog preselects and accepts it. For a payment
    // (zelTTDecrease) that is index 1, the expense 利息, category 3.
    whenShown<frmChooseSpecificCategory>([&](frmChooseSpecificCategory& d) {
        defaultType = d.list()->ListIndex();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    type(*category, QStringLiteral("利息"));
    EXPECT_TRUE(check(zelTTDecrease));
    EXPECT_EQ(defaultType, 1); // a payment: the expense category offered first
    EXPECT_EQ(selected(category), 3);
    // The same text again: the first line of the name in list order, without asking.
    category->setListIndex(-1);
    type(*category, QStringLiteral("利息"));
    EXPECT_TRUE(check());
    EXPECT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(category->Text(), QStringLiteral("利息"));

    whenShown<frmChooseSpecificCategory>([&](frmChooseSpecificCategory& d) {
        defaultType = d.list()->ListIndex();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    // Clearing Tag makes the same text a fresh entry again. For a receipt the dialog preselects
    // the income line (index 0), and cancelling refuses and returns the focus.
    category->setTag(QString());
    type(*category, QStringLiteral("利息"));
    EXPECT_FALSE(check(zelTTIncrease));
    EXPECT_EQ(defaultType, 0); // a receipt: the income category first
    EXPECT_TRUE(hasFocus(*category));
}

TEST_F(CategoryChecksTest, ANewNameIsCreatedInTheNewCategoryDialogOrRefused) {
    type(*category, QStringLiteral("餐饮费"));
    // Refusals use the category wording "现存的收支类别". Case-sensitive matching then makes "taxi"
    // unknown beside "Taxi".
    EXPECT_FALSE(check(zelTTDecrease, false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的收支类别。"));
    // Letter case makes another name.
    addCategory(5, zelCTExpense, QStringLiteral("Taxi"));
    reopen();
    refill();
    type(*category, QStringLiteral("taxi"));
    EXPECT_FALSE(check(zelTTDecrease, false));

    bool expenseSet = false;
    // For a payment the new-category dialog opens with the expense option set. Cancelling refuses
    // without writing a Category row.
    whenShown<frmNewCategory>([&](frmNewCategory& d) {
        expenseSet = d.optExpenseType->Value();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    type(*category, QStringLiteral("交通"));
    EXPECT_FALSE(check());
    EXPECT_TRUE(expenseSet);
    EXPECT_EQ(count(QStringLiteral("Category WHERE CategoryName='交通'")), 0);

    whenShown<frmNewCategory>([](frmNewCategory& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    // The text 交通 is still in the field. OK writes an expense (CategoryType=1) user
    // (CategoryAttr=0) category, which is selected and accepted.
    EXPECT_TRUE(check());
    ASSERT_EQ(count(QStringLiteral("Category WHERE CategoryName='交通' AND CategoryType=1 AND CategoryAttr=0")), 1);
    EXPECT_EQ(category->Text(), QStringLiteral("交通"));
    EXPECT_EQ(category->Tag(), QStringLiteral("交通"));
    // Only the expense group was rebuilt: the reserved lines and the income group are in place.
    const QStringList texts = lines(*category);
    EXPECT_TRUE(texts.first().startsWith(gReservedSplit));
    EXPECT_EQ(texts.filter(QStringLiteral("交通")).size(), 1);
}

TEST_F(CategoryChecksTest, AShortTitlePickedSelectsTheLineBelowIt) {
    // Picking the income short title is not taken as an entry: the check moves the selection one
    // line down and accepts that line's text into Tag.
    pick(category, gReservedIncomeShortTitle);
    const int title = category->ListIndex();
    EXPECT_TRUE(check());
    EXPECT_EQ(category->ListIndex(), title + 1);
    EXPECT_EQ(category->Tag(), category->List(title + 1));
}

TEST_F(CategoryChecksTest, TheSplitEntryHandsTheTransactionToTheSplitDialog) {
    std::vector<SplitDialogRequest> asked;
    bool accept = false;
    // The runner stands in for the split dialog, records each request and returns a total of raw
    // 1234500. It cancels until accept is set.
    SetSplitDialogRunner([&](const SplitDialogRequest& r) {
        asked.push_back(r);
        SplitDialogResult result;
        result.cancel = !accept;
        result.totalValue = rt::Currency::fromRaw(1234500);
        return result;
    });
    pick(category, gReservedSplit);
    // A cancelled split refuses the entry. shown still turns true, total stays zero, and the
    // request carries account 1 and the payment type.
    EXPECT_FALSE(check());
    EXPECT_TRUE(shown);
    EXPECT_EQ(total, rt::Currency());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].accountNumber, 1);
    EXPECT_EQ(asked[0].parentTransactionType, zelTTDecrease);

    accept = true;
    pick(category, gReservedSplit);
    EXPECT_TRUE(check());
    EXPECT_EQ(total, rt::Currency::fromRaw(1234500)); // a new transaction of amount 0 takes the total
    // An accepted split puts the split mark into the first item list, both as text and as Tag.
    EXPECT_EQ(item1->Text(), gReservedSplit);
    EXPECT_EQ(item1->Tag(), gReservedSplit);
    EXPECT_TRUE(category->DataChanged());

    // Left again with the split accepted: the dialog does not open again.
    EXPECT_TRUE(check());
    // Only the two requests from before: with the split already accepted in Tag, leaving the field
    // again sends no request.
    EXPECT_EQ(asked.size(), 2u);

    // An amount already entered, or an existing transaction, keeps its amount.
    for (const int editType : {1, 2}) {
        // Edit type 1 with an amount already entered (raw 10000), and edit type 2 with zero, both
        // keep the amount they had, whatever total the split returns.
        total = editType == 1 ? rt::Currency::fromRaw(10000) : rt::Currency();
        const rt::Currency before = total;
        category->setTag(QString());
        pick(category, gReservedSplit);
        EXPECT_TRUE(check(zelTTDecrease, true, editType));
        EXPECT_EQ(total, before);
    }

    // A real category takes the split mark off the item list.
    type(*category, QStringLiteral("餐饮"));
    // Choosing a real category after a split clears the split mark and the selection from the item
    // list.
    EXPECT_TRUE(check());
    EXPECT_EQ(item1->Text(), QString());
    EXPECT_EQ(item1->ListIndex(), -1);
}

TEST_F(CategoryChecksTest, TheBuyInvestmentEntryBringsBackTheTransactionItStored) {
    BuyInvestmentDialogRequest seen;
    // The buy runner reports transaction record 77. The check passes, sets shown and writes 77
    // into recordNumber, and the request carries fund account 1 and edit type 1.
    SetBuyInvestmentDialogRunner([&](const BuyInvestmentDialogRequest& r) {
        seen = r;
        BuyInvestmentDialogResult result;
        result.cancel = false;
        result.transactionRecordNumber = 77;
        return result;
    });
    pick(category, gReservedBuyInvestment);
    EXPECT_TRUE(check(zelTTDecrease));
    EXPECT_TRUE(shown);
    EXPECT_EQ(recordNumber, 77);
    EXPECT_EQ(seen.fundAccountNumber, 1);
    EXPECT_EQ(seen.editTransactionType, 1);

    // Without a buy dialog the entry is refused, never passed.
    SetBuyInvestmentDialogRunner({});
    // Tag is cleared so the entry is new again and the now-empty runner is actually consulted.
    category->setTag(QString());
    pick(category, gReservedBuyInvestment);
    EXPECT_FALSE(check());
}

TEST_F(CategoryChecksTest, SubcategoriesAreChosenOrMadeUnderTheCategoryOrAnother) {
    type(*category, QStringLiteral("餐饮"));
    ASSERT_TRUE(check());
    type(*sub, QStringLiteral("晚餐"));
    // With new names disallowed, an unknown subcategory under 餐饮 is refused with the subcategory
    // wording.
    EXPECT_FALSE(checkSub(false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的收支子类别。"));

    int32_t offeredParent = 0;
    // The new-subcategory dialog offers the current category (4) as the parent, and OK files 晚餐
    // under it.
    whenShown<frmNewSubCategory>([&](frmNewSubCategory& d) {
        offeredParent = d.cboCategory->ItemData(d.cboCategory->ListIndex());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(checkSub());
    EXPECT_EQ(offeredParent, 4);
    EXPECT_EQ(count(QStringLiteral("SubCategory WHERE SubCategoryName='晚餐' AND CategoryNumber=4")), 1);
    EXPECT_EQ(sub->Text(), QStringLiteral("晚餐"));
    EXPECT_EQ(sub->Tag(), QStringLiteral("晚餐"));

    // Made under another category: the category list follows it.
    whenShown<frmNewSubCategory>([&](frmNewSubCategory& d) {
        for (int i = 0; i < d.cboCategory->ListCount(); ++i)
            if (d.cboCategory->ItemData(i) == 1)
                d.cboCategory->setListIndex(i);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    type(*sub, QStringLiteral("奖金"));
    EXPECT_TRUE(checkSub());
    EXPECT_EQ(selected(category), 1);
    EXPECT_EQ(category->Tag(), QStringLiteral("工资"));
    EXPECT_EQ(sub->Text(), QStringLiteral("奖金"));
    EXPECT_EQ(count(QStringLiteral("SubCategory WHERE SubCategoryName='奖金' AND CategoryNumber=1")), 1);
}

TEST_F(CategoryChecksTest, BesideTheReservedEntriesTheSubcategoryListTakesWhatItMust) {
    // Beside transfer-to, transfer-from, buy investment and the split entry nothing is checked.
    for (const QString& entry : {gReservedBuyInvestment, gReservedSplit}) {
        // Beside buy investment and the split entry, any subcategory text passes and opens no
        // dialog.
        pick(category, entry);
        type(*sub, QStringLiteral("随便"));
        EXPECT_TRUE(checkSub()) << entry.toStdString();
        EXPECT_TRUE(seam.dialogs.empty());
    }
    // Beside the transfer entry the list holds the accounts; a new name goes to the wizard.
    pick(category, gReservedTransfer);
    // Beside the transfer entry the subcategory list is refilled with the fund accounts, so
    // account names and numbers are what get matched there.
    FillSubCategoryCombo(*sub, *category, zelBATFund, false, 0);
    EXPECT_EQ(lines(*sub), (QStringList{"储蓄卡=1", "现金=2"}));
    type(*sub, QStringLiteral("现金"));
    EXPECT_TRUE(checkSub());
    EXPECT_EQ(selected(sub), 2);
    type(*sub, QStringLiteral("银行卡"));
    // An unknown account here draws the account refusal, not the subcategory one.
    EXPECT_FALSE(checkSub(false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的帐户。"));
    QString proposed;
    // The handler only reads the name proposed to the account wizard and finishes nothing, so the
    // check refuses.
    seam.onDialog([&](QDialog& d) {
        auto* wizard = qobject_cast<frmVosket*>(&d);
        ASSERT_TRUE(wizard);
        proposed = wizard->txtAccountName->Text();
    });
    EXPECT_FALSE(checkSub());
    EXPECT_EQ(proposed, QStringLiteral("银行卡"));
}

TEST_F(CategoryChecksTest, WithoutAUserCategoryNoSubcategoryCanBeMade) {
    // Removing every user category (CategoryAttr=0), and the subcategories with them, leaves no
    // parent for a new subcategory, so the check refuses with the "create a category first"
    // message.
    exec(QStringLiteral("DELETE FROM SubCategory"));
    exec(QStringLiteral("DELETE FROM Category WHERE CategoryAttr=0"));
    reopen();
    refill();
    type(*sub, QStringLiteral("晚餐"));
    EXPECT_FALSE(checkSub());
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能先建立收支类别后才能建立收支子类别。"));
    EXPECT_TRUE(hasFocus(*sub));
}

TEST_F(CategoryChecksTest, ACheckThatCannotReadItsRecordsRefusesRatherThanPasses) {
    // The category of the selected line is gone: the check cannot tell what the list holds.
    category->AddItem(QStringLiteral("旧类别"));
    category->setItemData(category->NewIndex(), 999);
    category->setListIndex(category->NewIndex());
    type(*sub, QStringLiteral("晚餐"));
    EXPECT_FALSE(checkSub());
    EXPECT_EQ(lastMessage(), QStringLiteral("不能检查此项输入。请与程序开发商联系。"));
    EXPECT_EQ(seam.messages.back().icon(), rt::vbCritical);
    EXPECT_TRUE(seam.dialogs.empty());
    EXPECT_TRUE(hasFocus(*sub));
    EXPECT_EQ(count(QStringLiteral("SubCategory WHERE SubCategoryName='晚餐'")), 0);
}

} // namespace
