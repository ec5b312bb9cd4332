// The account and account-item lists' entry checks, on a real data file with the real choose,
// wizard and new-item dialogs answered through the modal seam.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/register/frmChooseSpecificAccount.h"
#include "pelora/register/frmChooseSpecificAccountItem.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ListBox.h"
#include "vosket/frmVosket.h"

using namespace checkstest;
using picklisttest::lines;

namespace {

// Four accounts, two of them (2 cash, 3 checking) sharing the name 钱包, give the duplicate-name
// cases something to settle. reopen comes after the inserts and before the fill, and every test
// that adds accounts keeps that order. The list is filled for zelBATFund, while check validates
// against zelBATFundAssets.
class AccountChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        addAccount(1, zelATSavings, QStringLiteral("工资卡"));
        addAccount(2, zelATCash, QStringLiteral("钱包"));
        addAccount(3, zelATChecking, QStringLiteral("钱包"));
        addAccount(4, zelATInvestment, QStringLiteral("股票帐户"));
        reopen();
        accounts = list();
        FillAccountCombo(*accounts, zelBATFund, false, 0);
        settle(*accounts);
    }
    // Defaults as the entry rows use them: duplicates are checked, new names are allowed and no
    // second list is kept in step.
    bool check(bool checkDuplicates = true, bool allowNew = true, vbf::ComboBox* other = nullptr) {
        return ValidateAccountEntry(*accounts, zelBATFundAssets, checkDuplicates, allowNew, other);
    }
    // The account number behind the selected line, taken from ItemData, or -1 when no line is
    // selected.
    int32_t selected() const { return accounts->ListIndex() < 0 ? -1 : accounts->ItemData(accounts->ListIndex()); }
    vbf::ComboBox* accounts = nullptr;
};

// No typing here, so the field is not marked changed and the check passes without trimming the
// text or touching Tag. That is the "unchanged" half of the test's name.
TEST_F(AccountChecksTest, AnUnchangedFieldPassesUntouchedAndATypedNameIsTrimmedAndSelected) {
    accounts->setText(QStringLiteral("  工资卡 "));
    accounts->setTag(QStringLiteral("旧"));
    settle(*accounts);
    EXPECT_TRUE(check());
    EXPECT_EQ(accounts->Text(), QStringLiteral("  工资卡 "));
    EXPECT_EQ(accounts->Tag(), QStringLiteral("旧"));

    // Index 1 holds some account other than 工资卡. After typing, the check must move the selection
    // to account 1 by matching the trimmed text.
    accounts->setListIndex(1); // another account selected before
    type(*accounts, QStringLiteral("  工资卡 "));
    EXPECT_TRUE(check());
    EXPECT_EQ(accounts->Text(), QStringLiteral("工资卡"));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(accounts->Tag(), QStringLiteral("工资卡"));

    // Blanks alone trim to an empty entry, which passes, clears Tag and shows neither a message
    // nor a dialog.
    type(*accounts, QStringLiteral("   "));
    EXPECT_TRUE(check());
    EXPECT_EQ(accounts->Text(), QString());
    EXPECT_EQ(accounts->Tag(), QString());
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(seam.dialogs.empty());
}

// check(true, false) forbids new names. A name with an inner blank and an unknown Latin name are
// each refused with the exclamation message. The focus returns to the list, and the Tag set just
// before the check survives the refusal.
TEST_F(AccountChecksTest, ANameNotInTheListIsRefusedWithoutNewAndMatchingIsExact) {
    for (const QString& typed : {QStringLiteral("工资 卡"), QStringLiteral("Wallet")}) {
        type(*accounts, typed);
        accounts->setTag(QStringLiteral("工资卡"));
        EXPECT_FALSE(check(true, false));
        EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的帐户。"));
        EXPECT_EQ(seam.messages.back().icon(), rt::vbExclamation);
        EXPECT_EQ(seam.messages.back().title, QStringLiteral("Lumarin"));
        EXPECT_TRUE(hasFocus(*accounts));
        EXPECT_EQ(accounts->Tag(), QStringLiteral("工资卡"));
    }
    // A name that differs by letter case alone is another name.
    addAccount(5, zelATBank, QStringLiteral("ICBC"));
    // The list is refilled so ICBC is offered. "icbc" is still refused, so matching is
    // case-sensitive.
    reopen();
    FillAccountCombo(*accounts, zelBATFund, false, 0);
    type(*accounts, QStringLiteral("icbc"));
    EXPECT_FALSE(check(true, false));
}

TEST_F(AccountChecksTest, TwoAccountsOfOneNameAreSettledInTheChooseDialogOnce) {
    QStringList offered;
    // The choose dialog lists each duplicate as "type:name", in list order. The handler picks the
    // checking account and presses OK.
    whenShown<frmChooseSpecificAccount>([&](frmChooseSpecificAccount& d) {
        for (int i = 0; i < d.list()->ListCount(); ++i)
            offered << d.list()->List(i);
        d.list()->setListIndex(offered.indexOf(QStringLiteral("支票:钱包")));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // Picking the first of the two lines still asks: only the text counts.
    accounts->setListIndex(1);
    // setListIndex alone leaves the field unchanged (see the first test), so the selection is
    // marked as an edit to make the check run.
    accounts->setDataChanged(true);
    EXPECT_TRUE(check());
    EXPECT_EQ(offered, (QStringList{"现金:钱包", "支票:钱包"}));
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(accounts->Tag(), QStringLiteral("钱包"));

    // Left again with the text accepted: no question, the choice stays.
    type(*accounts, QStringLiteral("钱包"));
    // The text now equals the accepted Tag, so seam.dialogs stays at one and the selection is not
    // reset.
    EXPECT_TRUE(check());
    EXPECT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(selected(), 3);

    // With nothing selected the first line of the name is taken without asking.
    accounts->setListIndex(-1);
    type(*accounts, QStringLiteral("钱包"));
    EXPECT_TRUE(check());
    EXPECT_EQ(seam.dialogs.size(), 1u);
    // With no selection the first matching line wins: account 2, the cash 钱包.
    EXPECT_EQ(selected(), 2);

    // Without checking duplicates the first line is taken at once.
    type(*accounts, QStringLiteral("钱包"));
    // Clearing Tag makes the text count as not yet accepted. With duplicate checking off, the
    // check still opens no dialog.
    accounts->setTag(QString());
    EXPECT_TRUE(check(false));
    EXPECT_EQ(seam.dialogs.size(), 1u);
}

TEST_F(AccountChecksTest, CancellingTheChoiceRefusesAndKeepsTheFieldAsItWas) {
    // Cancelling the dialog refuses the entry silently: no message is shown, only the focus is
    // returned.
    whenShown<frmChooseSpecificAccount>([](frmChooseSpecificAccount& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    accounts->setListIndex(0);
    accounts->setTag(QStringLiteral("工资卡"));
    type(*accounts, QStringLiteral("钱包"));
    EXPECT_FALSE(check());
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(hasFocus(*accounts));
    EXPECT_EQ(accounts->Tag(), QStringLiteral("工资卡"));
    // Index 0 (account 1) is selected again, so cancelling restores both the selection and the Tag
    // from before the typing.
    EXPECT_EQ(selected(), 1);
}

TEST_F(AccountChecksTest, AChosenAccountTheListDoesNotCarryIsAddedAndSelected) {
    // The list offers two of the three accounts named 钱包; the user chooses the third.
    addAccount(6, zelATBank, QStringLiteral("钱包"));
    reopen();
    // Account 6 exists only in the file, because the list was filled before the reopen. The choose
    // dialog still offers it as 银行:钱包, and choosing it adds the line to the list and selects it.
    whenShown<frmChooseSpecificAccount>([&](frmChooseSpecificAccount& d) {
        for (int i = 0; i < d.list()->ListCount(); ++i)
            if (d.list()->List(i) == QStringLiteral("银行:钱包"))
                d.list()->setListIndex(i);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    type(*accounts, QStringLiteral("钱包"));
    EXPECT_TRUE(check());
    EXPECT_EQ(selected(), 6);
    EXPECT_EQ(accounts->Text(), QStringLiteral("钱包"));
}

TEST_F(AccountChecksTest, ANewNameOpensTheWizardWhichAddsTheAccountToBothLists) {
    vbf::ComboBox* other = list();
    // The second list gets its own selection, account 1, to show that adding an account there does
    // not move its choice.
    FillAccountCombo(*other, zelBATFund, true, 1);
    QString proposed;
    // First run: the wizard opens with the typed name proposed and is cancelled. The check
    // refuses, the account count stays at the fixture's four and the focus goes back.
    seam.onDialog([&](QDialog& d) {
        auto* wizard = qobject_cast<frmVosket*>(&d);
        ASSERT_TRUE(wizard);
        proposed = wizard->txtAccountName->Text();
        QTest::mouseClick(wizard->cmdCancel, Qt::LeftButton);
    });
    type(*accounts, QStringLiteral("新卡"));
    EXPECT_FALSE(check(true, true, other));
    EXPECT_EQ(proposed, QStringLiteral("新卡"));
    EXPECT_EQ(count(QStringLiteral("Account")), 4);
    EXPECT_TRUE(hasFocus(*accounts));

    seam.onDialog([&](QDialog& d) {
        auto* wizard = qobject_cast<frmVosket*>(&d);
        ASSERT_TRUE(wizard);
        for (int i = 0; i < wizard->lstAccountType->ListCount(); ++i)
            if (wizard->lstAccountType->List(i) == QStringLiteral("储蓄"))
                wizard->lstAccountType->setListIndex(i);
        // The loop stops after at most three Next clicks, so a wizard that never reaches the
        // balance step cannot spin forever. The click after the loop finishes the wizard.
        for (int i = 0; i < 3 && wizard->currentStep() != frmVosket::StepBalance; ++i)
            QTest::mouseClick(wizard->cmdNextOrFinish, Qt::LeftButton);
        QTest::mouseClick(wizard->cmdNextOrFinish, Qt::LeftButton);
    });
    EXPECT_TRUE(check(true, true, other));
    // The wizard's account is in the file, is selected and accepted in the checked list, and
    // appears in the other list as well.
    ASSERT_EQ(count(QStringLiteral("Account WHERE AccountName='新卡'")), 1);
    EXPECT_EQ(accounts->Text(), QStringLiteral("新卡"));
    EXPECT_EQ(accounts->Tag(), QStringLiteral("新卡"));
    EXPECT_TRUE(lines(*other).join(',').contains(QStringLiteral("新卡")));
    EXPECT_EQ(other->ItemData(other->ListIndex()), 1); // the other list keeps its own choice
}

class AccountItemChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        // stock holds the item type number that itemType returns for investment items, so the
        // added item is of that type.
        stock = itemType(zelBATInvestment);
        addItem(1, stock, QStringLiteral("长江电力"));
        reopen();
        items = list();
        FillAccountItemCombo(*items, zelBATInvestment, false, 0);
        settle(*items);
    }
    int stock = 0;
    vbf::ComboBox* items = nullptr;
};

TEST_F(AccountItemChecksTest, ANameNotListedIsRefusedInTheInvestmentWordsWithoutNew) {
    type(*items, QStringLiteral("黄河"));
    // The investment variant of the refusal, "现存的投资项目", comes from passing zelBATInvestmentAssets
    // with new names disallowed.
    EXPECT_FALSE(ValidateAccountItemEntry(*items, zelBATInvestmentAssets, true, false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的投资项目。"));
    EXPECT_TRUE(hasFocus(*items));
}

TEST_F(AccountItemChecksTest, ANewNameOpensTheNewItemDialogWhoseItemIsSelected) {
    int basic = -1;
    QString proposed;
    // The new-item dialog receives the basic account type and the typed name. Cancelling refuses
    // the entry and writes no AccountItem row beyond the fixture's one.
    whenShown<frmNewAccountItem>([&](frmNewAccountItem& d) {
        basic = d.BasicAccountType;
        proposed = d.txtName->Text();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    type(*items, QStringLiteral("黄河"));
    EXPECT_FALSE(ValidateAccountItemEntry(*items, zelBATInvestmentAssets, true, true));
    EXPECT_EQ(basic, zelBATInvestment);
    EXPECT_EQ(proposed, QStringLiteral("黄河"));
    EXPECT_EQ(count(QStringLiteral("AccountItem")), 1);

    whenShown<frmNewAccountItem>([](frmNewAccountItem& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    // No retyping is needed: the refused check left 黄河 in the field, so this second check opens
    // the dialog again, and OK creates, selects and accepts the item.
    EXPECT_TRUE(ValidateAccountItemEntry(*items, zelBATInvestmentAssets, true, true));
    ASSERT_EQ(count(QStringLiteral("AccountItem WHERE AccountItemName='黄河'")), 1);
    EXPECT_EQ(items->Text(), QStringLiteral("黄河"));
    EXPECT_EQ(items->Tag(), QStringLiteral("黄河"));
    EXPECT_GE(items->ListIndex(), 0);
}

} // namespace
