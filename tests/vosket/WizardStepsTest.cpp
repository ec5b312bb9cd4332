// The wizard's pages: the offered types, the proposed names, the step checks and the moves
// between steps.
#include "tests/vosket/VosketTestSupport.h"

#include "platform/forms/Help.h"

using namespace vosketTest;

namespace {

// The full list, in the order the type list shows it for zelBATAll; the fund types are the ones
// offered when only a fund account may be made.
const QStringList kAllTypes{"储蓄", "支票", "银行", "现金", "信用卡", "普通资产", "负债", "债权", "投资", "其他"};
const QStringList kFundTypes{"储蓄", "支票", "银行"};

// Indices of the steps the form currently counts as in use, in step order; the result depends on
// the selected type and on the fund-account option.
QList<int> stepsInUse(const frmVosket& f)
{
    QList<int> steps;
    for (int i = 0; i < frmVosket::StepCount; ++i)
        if (f.stepInUse(i))
            steps << i;
    return steps;
}

// Walks forward from step 0 with Next, recording each step reached, until the main button
// reads "完成".
QList<int> walkForward(frmVosket& f)
{
    QList<int> seen{f.currentStep()};
    while (f.cmdNextOrFinish->Caption() != QStringLiteral("完成")) {
        next(f);
        // A Next that leaves the step unchanged was refused; without this break the loop would
        // keep pressing Next on a name or balance that fails its check.
        if (seen.last() == f.currentStep())
            break;  // refused
        seen << f.currentStep();
    }
    return seen;
}

// Installs itself as the help seam for its lifetime and puts the previous one back when destroyed,
// so help requests in a test are recorded rather than carried out; each one is kept as file,
// command and context.
class RecordingHelp : public vbf::HelpSeam {
public:
    RecordingHelp() : previous(vbf::setHelpSeam(this)) {}
    ~RecordingHelp() override { vbf::setHelpSeam(previous); }
    void showHelp(const QString& helpFile, int command, int context) override
    {
        asked << QStringLiteral("%1 %2 %3").arg(helpFile).arg(command).arg(context);
    }
    QStringList asked;
    vbf::HelpSeam* previous;
};

} // namespace

TEST_F(WizardTest, OffersTheTypesOfTheBasicTypeOrTheFundTypesOfAnInvestmentAccount)
{
    // The steps in use follow the first offered type: savings skips the fund step (0, 1, 3) while
    // investment uses all four; the fund-liability list is the full list without 投资.
    struct Case {
        int32_t basicType;
        bool onlyFund;
        QStringList offered;
        QList<int> steps;  // in use with the first type selected
    } cases[] = {
        {zelBATAll, false, kAllTypes, {0, 1, 3}},
        {zelBATInvestment, false, {"投资"}, {0, 1, 2, 3}},
        {zelBATFundLiability, false, {"储蓄", "支票", "银行", "现金", "信用卡", "普通资产", "负债", "债权", "其他"}, {0, 1, 3}},
        {zelBATInvestmentAssets, true, kFundTypes, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basicType);
        QStringList offered;
        QList<int> steps;
        QString firstComment;
        run([&](frmVosket& f) {
            offered = items(*f.lstAccountType);
            steps = stepsInUse(f);
            EXPECT_EQ(f.lstAccountType->ListIndex(), 0);
            firstComment = f.lblAccountTypeComment->Caption();
            EXPECT_EQ(f.currentStep(), 0);
            EXPECT_FALSE(f.cmdBack->isEnabled());
            // Each run is cancelled at once; only what step 0 shows is checked.
            f.cmdCancel->setValue(true);
        }, {c.basicType, rt::Variant::missing(), c.onlyFund});
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(firstComment.isEmpty());
    }
}

TEST_F(WizardTest, NothingToOfferFailsTheLoadWithoutShowingTheDialog)
{
    // Both pairs leave the type list empty, so ShowVosket throws rt::Error instead of showing the
    // dialog.
    for (auto [basic, onlyFund] : {std::pair{0, false}, std::pair{int(zelBATFund), true}}) {
        clsVosket wizard;
        EXPECT_THROW(wizard.ShowVosket(file.db(), {}, 101, basic, rt::Variant::missing(), onlyFund), rt::Error);
        // The outputs start as true so that GetResult is seen to clear them after the failed load.
        bool has = true, hasAssociated = true;
        int32_t n = 0, m = 0;
        wizard.GetResult(has, n, hasAssociated, m);
        EXPECT_FALSE(has);
        EXPECT_FALSE(hasAssociated);
    }
    EXPECT_TRUE(seam.dialogs.empty());
}

TEST_F(WizardTest, ProposesTheFirstFreeNumberedNamePerType)
{
    // Proposals are counted per type: savings has 1 and 2 taken, giving 储蓄3, and investment has
    // none, giving 投资1.
    addAccount(zelATSavings, QStringLiteral("储蓄1"));
    addAccount(zelATSavings, QStringLiteral("储蓄2"));
    addAccount(zelATChecking, QStringLiteral("支票1"));
    addAccount(zelATChecking, QStringLiteral("支票2"));  // count 2: 支票3 is free
    addAccount(zelATCash, QStringLiteral("现金2"));       // count 1: 现金2 is taken, 现金3 is not
    QMap<QString, QString> proposed;
    run([&](frmVosket& f) {
        for (const char* t : {"储蓄", "支票", "现金", "投资"}) {
            chooseType(f, t);
            proposed[t] = f.txtAccountName->Text();
        }
        f.cmdCancel->setValue(true);
    });
    EXPECT_EQ(proposed["储蓄"], "储蓄3");
    EXPECT_EQ(proposed["支票"], "支票3");
    EXPECT_EQ(proposed["现金"], "现金3");
    EXPECT_EQ(proposed["投资"], "投资1");
}

// A name passed by the caller replaces the numbered proposal for each type, even when a checking
// account already uses it.
TEST_F(WizardTest, ACallersNameIsProposedForEveryTypeAndAnEmptyOneIsNoName)
{
    addAccount(zelATChecking, QStringLiteral("工资"));
    QStringList proposed;
    run([&](frmVosket& f) {
        for (const char* t : {"储蓄", "支票"}) {
            chooseType(f, t);
            proposed << f.txtAccountName->Text();
        }
        // Used for checking accounts: the name step refuses it.
        next(f);
        EXPECT_EQ(f.currentStep(), 1);
        // This Next is checked and refused; the first one only left the type list, so a single
        // message is asked.
        next(f);
        EXPECT_EQ(f.currentStep(), 1);
        f.cmdCancel->setValue(true);
    }, {zelBATAll, rt::Variant(QStringLiteral("工资"))});
    EXPECT_EQ(proposed, QStringList({"工资", "工资"}));
    EXPECT_EQ(prompts(), QStringList({"已有一支票帐户名称为“工资”。请选择另外的类型或输入其他的名称。"}));

    QString emptyGiven;
    run([&](frmVosket& f) {
        emptyGiven = f.txtAccountName->Text();
        f.cmdCancel->setValue(true);
    }, {zelBATAll, rt::Variant(QString())});
    EXPECT_EQ(emptyGiven, "储蓄1");
}

TEST_F(WizardTest, EachStepCheckRefusesWithItsMessageAndKeepsTheStep)
{
    // These two rows feed the duplicate-name cases; no case may add to them, as the final check
    // counts 2.
    addAccount(zelATSavings, QStringLiteral("家用"));
    addAccount(zelATChecking, QStringLiteral("股票(资金)"));
    // Names are trimmed before the checks: blanks only count as empty, and " 家用 " matches the
    // savings account 家用. For investment, the fund-account name 股票(资金) is checked on the name step
    // too. Back runs the same check as Next on the step it leaves.
    struct Case {
        const char* what;
        QString type;
        QString name;
        QString balance;   // typed on step 3 when the name is accepted
        bool useBack;      // leave the step with Back rather than Next
        int refusedOn;
        QString message;
    } cases[] = {
        {"empty name", "储蓄", "", "", false, 1, "帐户名称不能为空。请输入一个非空的名称。"},
        {"blanks only", "储蓄", "   ", "", false, 1, "帐户名称不能为空。请输入一个非空的名称。"},
        {"Back with an empty name", "储蓄", "", "", true, 1, "帐户名称不能为空。请输入一个非空的名称。"},
        {"name of the type used", "储蓄", " 家用 ", "", false, 1,
         "已有一储蓄帐户名称为“家用”。请选择另外的类型或输入其他的名称。"},
        {"name of the fund account used", "投资", "股票", "", false, 1,
         "已有一支票帐户名称为“股票(资金)”。请选择另外的类型或输入其他的名称。"},
        {"no amount", "储蓄", "新储蓄", "12元", false, 3, "您输入的数据不是一个有效的金额数。请重新输入。"},
        {"no amount, with Back", "储蓄", "新储蓄", "abc", true, 3, "您输入的数据不是一个有效的金额数。请重新输入。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared per case, so each case sees only its own refusal.
        seam.messages.clear();
        run([&](frmVosket& f) {
            chooseType(f, c.type);
            next(f);
            ASSERT_EQ(f.currentStep(), 1);
            type(f.txtAccountName, c.name);
            // A balance case first has its name accepted; savings goes from step 1 straight to
            // step 3.
            if (c.refusedOn == 3) {
                next(f);
                ASSERT_EQ(f.currentStep(), 3);
                type(f.txtOpeningBalance, c.balance);
            }
            c.useBack ? back(f) : next(f);
            EXPECT_EQ(f.currentStep(), c.refusedOn);
            vbf::TextBox* box = c.refusedOn == 1 ? f.txtAccountName : f.txtOpeningBalance;
            // After a refusal, the refused box has the focus and its whole text is selected, ready
            // to be typed over.
            EXPECT_EQ(focused(), static_cast<QObject*>(box->lineEdit()));
            EXPECT_EQ(box->SelLength(), box->Text().length());
            f.cmdCancel->setValue(true);
        });
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(seam.messages.at(0).icon(), rt::vbExclamation);
        EXPECT_EQ(seam.messages.at(0).title, "Lumarin");
    }
    EXPECT_EQ(accounts().size(), 2u);
}

TEST_F(WizardTest, NextAndBackVisitTheStepsInUseAndTheMainButtonTurnsIntoFinish)
{
    // Back retraces the forward path exactly: savings goes 0, 1, 3 and back 3, 1, 0, and choosing
    // no fund account ends the investment path on step 2.
    struct Case {
        QString type;
        bool withFund;
        QList<int> forward;
    } cases[] = {
        {"储蓄", true, {0, 1, 3}},
        {"投资", true, {0, 1, 2, 3}},
        {"投资", false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString() + (c.withFund ? " with fund" : " without fund"));
        QList<int> forward, backward;
        run([&](frmVosket& f) {
            chooseType(f, c.type);
            EXPECT_EQ(f.cmdNextOrFinish->Caption(), "下一步 >");
            if (!c.withFund)
                f.optHasnotAssociatedAccount->setValue(true);
            forward = walkForward(f);
            EXPECT_EQ(f.cmdNextOrFinish->Caption(), "完成");
            EXPECT_TRUE(f.fraStep[f.currentStep()]->isVisible());
            // Only the current step's frame is visible.
            for (int i = 0; i < frmVosket::StepCount; ++i)
                EXPECT_EQ(f.fraStep[i]->isVisible(), i == f.currentStep());
            backward << f.currentStep();
            // Back is disabled on step 0, which ends the loop.
            while (f.cmdBack->isEnabled()) {
                back(f);
                backward << f.currentStep();
            }
            EXPECT_EQ(f.cmdNextOrFinish->Caption(), "下一步 >");
            f.cmdCancel->setValue(true);
        });
        EXPECT_EQ(forward, c.forward);
        QList<int> reversed(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(backward, reversed);
    }
    EXPECT_TRUE(accounts().empty());
}

TEST_F(WizardTest, ChoosingNoFundAccountOnItsStepMakesItTheLast)
{
    run([&](frmVosket& f) {
        chooseType(f, "投资");
        next(f);
        next(f);
        ASSERT_EQ(f.currentStep(), 2);
        EXPECT_EQ(f.cmdNextOrFinish->Caption(), "下一步 >");
        // The option is clicked as a user would click it, and the main button's caption follows at
        // once, before any Next.
        QTest::mouseClick(f.optHasnotAssociatedAccount, Qt::LeftButton);
        EXPECT_EQ(f.cmdNextOrFinish->Caption(), "完成");
        EXPECT_FALSE(f.cboAssociatedAccountType->isEnabled());
        QTest::mouseClick(f.optHasAssociatedAccount, Qt::LeftButton);
        EXPECT_EQ(f.cmdNextOrFinish->Caption(), "下一步 >");
        EXPECT_TRUE(f.cboAssociatedAccountType->isEnabled());
        f.cmdCancel->setValue(true);
    });
}

TEST_F(WizardTest, DoubleClickOnATypeAndEnterActAsNext)
{
    run([&](frmVosket& f) {
        // Row 1 of the full list is 支票; the double click selects it and moves on as Next would.
        const QRect cell = f.lstAccountType->visualItemRect(f.lstAccountType->item(1));
        QTest::mouseDClick(f.lstAccountType->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(f.lstAccountType->Text(), "支票");
        EXPECT_EQ(f.currentStep(), 1);
        EXPECT_EQ(f.txtAccountName->Text(), "支票1");
        // Return in the name box acts as Next; checking has no fund step, so it lands on step 3.
        QTest::keyClick(f.txtAccountName->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(f.currentStep(), 3);
        f.cmdCancel->setValue(true);
    });
}

TEST_F(WizardTest, EachStepGetsBackTheControlLastFocusedInIt)
{
    run([&](frmVosket& f) {
        EXPECT_EQ(focused(), static_cast<QObject*>(f.lstAccountType));
        chooseType(f, "投资");
        next(f);
        EXPECT_EQ(focused(), static_cast<QObject*>(f.txtAccountName->lineEdit()));
        next(f);
        EXPECT_EQ(focused(), static_cast<QObject*>(f.optHasAssociatedAccount));
        // The combo box, not the step's default option button, is now the control to remember for
        // step 2.
        f.cboAssociatedAccountType->SetFocus();
        next(f);
        EXPECT_EQ(focused(), static_cast<QObject*>(f.txtOpeningBalance->lineEdit()));
        back(f);
        EXPECT_EQ(focused(), static_cast<QObject*>(f.cboAssociatedAccountType));
        // A remembered control that is disabled gives way to the step's default control.
        f.optHasnotAssociatedAccount->setValue(true);
        // Back and then Next leave and re-enter step 2, so the remembered combo box, now disabled,
        // is tried again.
        back(f);
        next(f);
        EXPECT_EQ(focused(), static_cast<QObject*>(f.optHasAssociatedAccount));
        f.cmdCancel->setValue(true);
    });
}

TEST_F(WizardTest, AnAcceptedNameBecomesItsTypesProposal)
{
    run([&](frmVosket& f) {
        chooseType(f, "储蓄");
        next(f);
        // The blanks around the name are trimmed when it is accepted, and the trimmed name is kept
        // as the proposal for savings alone.
        type(f.txtAccountName, QStringLiteral("  零花钱  "));
        next(f);
        ASSERT_EQ(f.currentStep(), 3);
        back(f);
        EXPECT_EQ(f.txtAccountName->Text(), "零花钱");
        back(f);
        chooseType(f, "支票");
        EXPECT_EQ(f.txtAccountName->Text(), "支票1");
        EXPECT_EQ(f.lblAccountNameStep->Caption(), "请给您要新建的支票帐户命名。");
        chooseType(f, "储蓄");
        EXPECT_EQ(f.txtAccountName->Text(), "零花钱");
        EXPECT_EQ(f.txtAccountName->MaxLength(), 16);
        f.cmdCancel->setValue(true);
    });
}

TEST_F(WizardTest, TheOpeningBalanceIsTidiedWhenItsBoxLosesTheFocus)
{
    // Leaving the box formats an amount with two decimals and grouping: empty becomes 0.00 and
    // 1234.567 becomes 1,234.57; text that is no amount, such as 12元, is left as typed and is
    // refused only by Next or Back.
    struct Case {
        QString typed;
        QString shown;
    } cases[] = {{"", "0.00"}, {" 1234.567 ", "1,234.57"}, {"-12,000", "-12,000.00"}, {"12元", "12元"}};
    run([&](frmVosket& f) {
        next(f);
        next(f);
        ASSERT_EQ(f.currentStep(), 3);
        EXPECT_EQ(f.txtOpeningBalance->Text(), "0.00");
        for (const Case& c : cases) {
            type(f.txtOpeningBalance, c.typed);
            // Moving the focus to the Help button is what triggers the tidying; nothing is
            // pressed.
            f.cmdHelp->SetFocus();
            EXPECT_EQ(f.txtOpeningBalance->Text(), c.shown) << c.typed.toStdString();
        }
        f.cmdCancel->setValue(true);
    });
    EXPECT_TRUE(seam.messages.empty()) << "leaving the box never asks";
}

TEST_F(WizardTest, HelpOpensTheTopicOrSaysThereIsNoHelpFile)
{
    RecordingHelp help;
    // With no help file given, Help only shows an information message and never calls the help
    // seam.
    run([&](frmVosket& f) { f.cmdHelp->setValue(true); f.cmdCancel->setValue(true); });
    EXPECT_EQ(prompts(), QStringList({"该程序的这个版本无对应的帮助文件。请与程序开发商联系。"}));
    EXPECT_EQ(seam.messages.at(0).icon(), rt::vbInformation);
    EXPECT_TRUE(help.asked.isEmpty());

    seam.messages.clear();
    Options withHelp;
    withHelp.helpFile = QStringLiteral("/opt/lumarin/Pelora.hlp");
    run([&](frmVosket& f) { f.cmdHelp->setValue(true); f.cmdCancel->setValue(true); }, withHelp);
    EXPECT_TRUE(seam.messages.empty());
    // The context 101 is the value run passes to ShowVosket, and the command is cdlHelpContext.
    EXPECT_EQ(help.asked, QStringList({QStringLiteral("/opt/lumarin/Pelora.hlp %1 101").arg(vbf::cdlHelpContext)}));
}

// However the name step is reached, the proposed name is wholly selected, so that what the user
// types replaces it instead of being added to it.
TEST_F(WizardTest, TheProposedNameIsWhollySelectedHoweverItsStepIsReached)
{
    // Each case reaches the name step a different way, including Back from the balance step and a
    // second Enter on the type list.
    struct Case {
        const char* how;
        std::function<void(frmVosket&)> reach;
        QString proposed;
    } cases[] = {
        {"Enter on the first type", [](frmVosket& f) { QTest::keyClick(f.lstAccountType, Qt::Key_Return); },
         "储蓄1"},
        {"Next after choosing a type",
         [](frmVosket& f) {
             chooseType(f, "支票");
             next(f);
         },
         "支票1"},
        {"double click on a type",
         [](frmVosket& f) {
             const QRect cell = f.lstAccountType->visualItemRect(f.lstAccountType->item(3));
             QTest::mouseDClick(f.lstAccountType->viewport(), Qt::LeftButton, {}, cell.center());
         },
         "现金1"},
        {"Back from the opening balance",
         [](frmVosket& f) {
             // Two Returns go from the type list through the name step to the balance step, since
             // savings skips step 2.
             QTest::keyClick(f.lstAccountType, Qt::Key_Return);
             QTest::keyClick(f.txtAccountName->lineEdit(), Qt::Key_Return);
             ASSERT_EQ(f.currentStep(), 3);
             back(f);
         },
         "储蓄1"},
        {"Back to the types and Enter again",
         [](frmVosket& f) {
             QTest::keyClick(f.lstAccountType, Qt::Key_Return);
             back(f);
             ASSERT_EQ(f.currentStep(), 0);
             QTest::keyClick(f.lstAccountType, Qt::Key_Return);
         },
         "储蓄1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QString typed;
        run([&](frmVosket& f) {
            c.reach(f);
            ASSERT_EQ(f.currentStep(), 1);
            EXPECT_EQ(f.txtAccountName->Text(), c.proposed);
            // The selection runs from 0 over the whole proposal, so the typed text replaces it.
            EXPECT_EQ(f.txtAccountName->SelStart(), 0);
            EXPECT_EQ(f.txtAccountName->SelLength(), c.proposed.size());
            QTest::keyClicks(f.txtAccountName->lineEdit(), QStringLiteral("MySave"));
            typed = f.txtAccountName->Text();
            f.cmdCancel->setValue(true);
        });
        EXPECT_EQ(typed, "MySave");
    }
}
