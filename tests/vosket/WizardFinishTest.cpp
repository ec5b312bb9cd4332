// What Finish writes, what GetResult reports afterwards, and that ending the wizard any other
// way writes nothing.
#include "tests/vosket/VosketTestSupport.h"

using namespace vosketTest;

namespace {

// Chooses the type, names the account and, on the balance step when it is in use, types the
// balance; then presses the main button until the wizard has finished.
std::function<void(frmVosket&)> create(const QString& typeName, const QString& name,
                                       const QString& balance = {}, bool withFund = true,
                                       const QString& fundType = QStringLiteral("储蓄"))
{
    // The returned lambda copies its arguments, so it stays valid when run calls it later inside
    // the modal callback; each next is a click on the main button, which acts as Finish on the
    // last step in use.
    return [=](frmVosket& f) {
        chooseType(f, typeName);
        next(f);
        type(f.txtAccountName, name);
        next(f);
        // The fund-account step is in use for the investment type (steps 0, 1, 2, 3) but not for
        // savings or checking (steps 0, 1, 3), where the second Next lands straight on the balance
        // step.
        if (f.currentStep() == frmVosket::StepAssociated) {
            if (withFund)
                f.cboAssociatedAccountType->setListIndex(items(*f.cboAssociatedAccountType).indexOf(fundType));
            else
                f.optHasnotAssociatedAccount->setValue(true);
            // Choosing no fund account makes this step the last, so this Next is already Finish
            // and no balance is typed.
            if (!withFund) {
                next(f);
                return;
            }
            next(f);
        }
        ASSERT_EQ(f.currentStep(), frmVosket::StepBalance);
        type(f.txtOpeningBalance, balance);
        next(f);
    };
}

// Counts the link rows that tie one investment account to one fund account; a created pair is
// expected to give exactly one.
long associatedRows(const dao::DatabasePtr& db, int32_t account, int32_t fund)
{
    return zeltest::countRows(db, QStringLiteral("AssociatedAccountInfo WHERE AccountNumber=%1 AND "
                                                 "AssociatedAccountNumber=%2").arg(account).arg(fund));
}

} // namespace

// All cases write to the same data file, so accounts pile up; the created one is found by the
// number GetResult reports, not by its position.
TEST_F(WizardTest, FinishCreatesTheAccountWithItsOpeningBalanceSignedByItsKind)
{
    // The stored balance is signed by the kind of account: the credit-card 500 and the liability
    // 1,200.5 come back as -500 and -1200.5, the grouping comma is accepted, 1234.567 is rounded
    // to 1234.57 and an empty balance is stored as 0.
    struct Case {
        QString type;
        QString balance;
        int32_t storedType;
        double stored;
        QString label;
    } cases[] = {
        {"储蓄", "500", zelATSavings, 500, "初始余额(&A):"},
        {"信用卡", "500", zelATCreditCard, -500, "初始透支额(&A):"},
        {"负债", "1,200.5", zelATLiability, -1200.5, "初始负债额(&A):"},
        {"现金", "1234.567", zelATCash, 1234.57, "初始余额(&A):"},
        {"银行", "", zelATBank, 0, "初始余额(&A):"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        QString label, question;
        const QString name = c.type + QStringLiteral("新");
        const Result r = run([&](frmVosket& f) {
            create(c.type, name, c.balance)(f);
            label = f.lblOpeningBalance->Caption();
            question = f.lblOpeningBalanceStep->Caption();
        });
        EXPECT_EQ(label, c.label);
        // chopped(5) drops the five characters "(&A):" of the label, so for savings the question
        // ends in 初始余额是多少？
        EXPECT_EQ(question, QStringLiteral("您要新建的") + c.type + QStringLiteral("帐户的") + c.label.chopped(5) +
                                QStringLiteral("是多少？"));
        ASSERT_TRUE(r.hasAccount);
        EXPECT_FALSE(r.hasAssociated);
        const auto all = accounts();
        const auto it = std::find_if(all.begin(), all.end(), [&](const Account& a) { return a.number == r.account; });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->type, c.storedType);
        EXPECT_EQ(it->name, name);
        EXPECT_DOUBLE_EQ(it->openingBalance, c.stored);
        EXPECT_DOUBLE_EQ(it->balance, c.stored);
    }
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(WizardTest, AnInvestmentAccountWithoutFundAccountEndsOnItsSecondQuestion)
{
    // The options offer only the investment type; with withFund false, no fund account is chosen
    // on step 2, which then finishes the wizard without a balance step.
    const Result r = run(create("投资", "证券", "", false), {zelBATInvestment});
    ASSERT_TRUE(r.hasAccount);
    EXPECT_FALSE(r.hasAssociated);
    const auto all = accounts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].number, r.account);
    EXPECT_EQ(all[0].type, zelATInvestment);
    EXPECT_EQ(all[0].name, "证券");
    EXPECT_EQ(zeltest::countRows(file.db(), QStringLiteral("AssociatedAccountInfo")), 0);
}

TEST_F(WizardTest, AnInvestmentAccountWithFundAccountCreatesBothLinked)
{
    QString question, label;
    const Result r = run([&](frmVosket& f) {
        chooseType(f, "投资");
        next(f);
        type(f.txtAccountName, QStringLiteral("证券"));
        next(f);
        f.cboAssociatedAccountType->setListIndex(1);  // 支票
        next(f);
        question = f.lblOpeningBalanceStep->Caption();
        label = f.lblOpeningBalance->Caption();
        // The balance typed here goes to the fund account, as the question read above and the 3000
        // checked below show.
        type(f.txtOpeningBalance, QStringLiteral("3,000"));
        next(f);
    });
    EXPECT_EQ(question, "您要新建的投资帐户的关联资金帐户的初始余额是多少？");
    EXPECT_EQ(label, "初始余额(&A):");
    ASSERT_TRUE(r.hasAccount);
    ASSERT_TRUE(r.hasAssociated);
    const auto all = accounts();
    ASSERT_EQ(all.size(), 2u);
    for (const Account& a : all) {
        if (a.number == r.account) {
            EXPECT_EQ(a.type, zelATInvestment);
            EXPECT_EQ(a.name, "证券");
        } else {
            // The other account is the fund account, named after the investment account with the
            // (资金) suffix and typed as chosen on step 2.
            EXPECT_EQ(a.number, r.associated);
            EXPECT_EQ(a.type, zelATChecking);
            EXPECT_EQ(a.name, "证券(资金)");
            EXPECT_DOUBLE_EQ(a.openingBalance, 3000);
        }
    }
    EXPECT_EQ(associatedRows(file.db(), r.account, r.associated), 1);
}

TEST_F(WizardTest, AFundAccountForAnInvestmentAccountOffersOnlyTheFundTypes)
{
    // onlyFund limits the list to the fund types, and checking uses no fund-account step, so one
    // account holding 10 is made and nothing is associated.
    const Result r = run(create("支票", "券商资金", "10"), {zelBATInvestmentAssets, rt::Variant::missing(), true});
    ASSERT_TRUE(r.hasAccount);
    EXPECT_FALSE(r.hasAssociated);
    const auto all = accounts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].type, zelATChecking);
    EXPECT_DOUBLE_EQ(all[0].openingBalance, 10);
}

// A fund-account name that would not fit the name field is refused before anything is written:
// the user is told and taken back to the name, and a shorter name then creates both accounts.
TEST_F(WizardTest, AFundAccountNameTooLongIsRefusedBeforeAnythingIsWritten)
{
    const QString longName = QStringLiteral("长期持有的股票和基金投资组合帐户");  // 16 characters, 32 bytes
    bool stillOpen = false;
    int stepAfter = -1;
    const Result r = run([&](frmVosket& f) {
        // create, with its default fund type, passes the name step, reaches the balance step and
        // presses Finish; the refusal comes only then, so the callback goes on with the same open
        // dialog.
        create("投资", longName, "5")(f);
        stillOpen = f.isVisible();
        stepAfter = f.currentStep();
        EXPECT_TRUE(accounts().empty());
        // From the name step, three presses of the main button go through the fund step and the
        // balance step and then finish.
        type(f.txtAccountName, QStringLiteral("股票基金"));
        next(f);
        next(f);
        next(f);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stepAfter, frmVosket::StepName);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("资金帐户的名称“") + longName +
                                           QStringLiteral("(资金)”太长。请给您要新建的帐户输入一个较短的名称。"));
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    ASSERT_TRUE(r.hasAccount);
    ASSERT_TRUE(r.hasAssociated);
    EXPECT_EQ(associatedRows(file.db(), r.account, r.associated), 1);
    EXPECT_EQ(accounts().size(), 2u);
}

// A fund-account name taken after the name step accepted it is found again at Finish.
TEST_F(WizardTest, AFundAccountNameTakenMeanwhileIsRefusedAtFinish)
{
    const Result r = run([&](frmVosket& f) {
        chooseType(f, "投资");
        next(f);
        type(f.txtAccountName, QStringLiteral("证券"));
        next(f);
        // The fund-account name is taken only now, after the name step has let 证券 through, so that
        // step's own check could not see it.
        addAccount(zelATSavings, QStringLiteral("证券(资金)"));
        next(f);
        // This press is Finish; it is refused and the wizard goes back to the name step.
        next(f);
        EXPECT_EQ(f.currentStep(), frmVosket::StepName);
        f.cmdCancel->setValue(true);
    });
    EXPECT_FALSE(r.hasAccount);
    EXPECT_EQ(prompts(), QStringList({"已有一储蓄帐户名称为“证券(资金)”。请选择另外的类型或输入其他的名称。"}));
    EXPECT_EQ(accounts().size(), 1u);
}

TEST_F(WizardTest, CancelEscAndTheCloseBoxWriteNothing)
{
    const std::pair<const char*, std::function<void(frmVosket&)>> ways[] = {
        {"Cancel", [](frmVosket& f) { QTest::mouseClick(f.cmdCancel, Qt::LeftButton); }},
        {"Esc", [](frmVosket& f) { QTest::keyClick(f.txtOpeningBalance->lineEdit(), Qt::Key_Escape); }},
        {"close box", [](frmVosket& f) { f.close(); }},
    };
    for (const auto& [what, end] : ways) {
        SCOPED_TRACE(what);
        bool closed = false;
        const Result r = run([&](frmVosket& f) {
            // With the first type and its proposed name, two Next presses reach the balance step
            // (step 3), because savings skips the fund step.
            next(f);
            next(f);
            ASSERT_EQ(f.currentStep(), 3);
            end(f);
            closed = !f.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(r.hasAccount);
        EXPECT_FALSE(r.hasAssociated);
    }
    EXPECT_TRUE(accounts().empty());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(WizardTest, ASecondRunReportsOnlyItsOwnAccounts)
{
    const Result first = run(create("投资", "证券", "1"));
    ASSERT_TRUE(first.hasAccount && first.hasAssociated);
    const Result second = run([](frmVosket& f) { f.cmdCancel->setValue(true); });
    EXPECT_FALSE(second.hasAccount);
    EXPECT_FALSE(second.hasAssociated);
    const Result third = run(create("储蓄", "日常"));
    ASSERT_TRUE(third.hasAccount);
    EXPECT_FALSE(third.hasAssociated);
    EXPECT_NE(third.account, first.account);

    clsVosket fresh;  // the results belong to the process, not to one object
    Result r;
    fresh.GetResult(r.hasAccount, r.account, r.hasAssociated, r.associated);
    EXPECT_TRUE(r.hasAccount);
    EXPECT_EQ(r.account, third.account);
}

// With one account number left, the investment account takes it and its fund account cannot be
// made: the whole pair is rolled back and the user is told which account could not be made.
TEST_F(WizardTest, AFundAccountThatCannotBeMadeTakesItsInvestmentAccountWithIt)
{
    // Fills every account number from -32768 to 32767: the first row is moved to -32768, and each
    // pass copies all rows below -32768+k up by k, which doubles the block; after k = 1, 2, 4,
    // ..., 32768 there are 65536 rows.
    const int32_t first = addAccount(zelATOther, QStringLiteral("n-32768"));
    file.db()->Execute(QStringLiteral("UPDATE Account SET AccountNumber=-32768 WHERE AccountNumber=%1").arg(first),
                       dao::dbFailOnError);
    for (long k = 1; k <= 32768; k *= 2)
        file.db()->Execute(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, "
                                          "OpeningBalance, Balance) SELECT AccountNumber+%1, AccountType, "
                                          "'n' & (AccountNumber+%1), OpeningBalance, Balance FROM Account "
                                          "WHERE AccountNumber<%2")
                               .arg(k)
                               .arg(-32768 + k),
                           dao::dbFailOnError);
    // Freeing 0 leaves 65535 rows and exactly one free number.
    file.db()->Execute(QStringLiteral("DELETE FROM Account WHERE AccountNumber=0"), dao::dbFailOnError);
    ASSERT_EQ(zeltest::countRows(file.db(), QStringLiteral("Account")), 65535);

    // The investment account takes number 0, the fund account then finds no number, and the
    // investment account is undone as well.
    const Result r = run(create("投资", "证券", "100"));
    EXPECT_FALSE(r.hasAccount);
    EXPECT_FALSE(r.hasAssociated);
    EXPECT_EQ(prompts(), QStringList({"您已建立了很多的帐户，因此已不能新建帐户“证券(资金)”。您可以先删除其他帐户，然后建立此帐户。"}));
    EXPECT_EQ(zeltest::countRows(file.db(), QStringLiteral("Account")), 65535);
    EXPECT_EQ(zeltest::countRows(file.db(), QStringLiteral("Account WHERE AccountNumber=0")), 0);
    EXPECT_EQ(zeltest::countRows(file.db(), QStringLiteral("AssociatedAccountInfo")), 0);
}
