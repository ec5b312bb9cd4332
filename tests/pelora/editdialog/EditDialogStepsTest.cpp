// The choice and commit rules of the transaction edit dialog, driven as a user drives them: the
// split entry chosen again, a total that is no amount, the lists after the split dialog, the
// total box's rules per kind of dialog, the every-N count, and the focus after a button of the
// split dialog is released.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmSplitTransaction.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Menu.h"
#include "zel/clsZel.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace editdialogtest;

namespace {

class EditDialogStepsTest : public EditDialogTest {
protected:
    frmEditTransaction* open(int32_t basic = zelBATFund, int32_t type = zelTTDecrease, bool scheduled = false) {
        auto* d = new frmEditTransaction(&main());
        d->BasicAccountType = basic;
        d->EditTransactionType = zelMTRTNew;
        d->TransactionType = type;
        d->IsPaymentCalendarTransaction = scheduled;
        d->TransactionDate = rt::DateSerial(2024, 3, 5);
        return d;
    }
    static bool wholeTextSelected(vbf::TextBox* t) {
        return t->SelStart() == 0 && t->SelLength() == t->Text().size();
    }
    static void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        testsupport::settle();
    }
    std::size_t splitDialogsShown() const {
        std::size_t n = 0;
        for (const auto& d : seam.dialogs)
            n += d.className == QStringLiteral("frmSplitTransaction");
        return n;
    }
};

// The split entry opens the split dialog every time it is chosen; its total fills an empty total
// box of a new transaction, selected.
TEST_F(EditDialogStepsTest, ChoosingTheSplitEntryAgainOpensTheSplitDialogAgain) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        splitIntoTwoLinesNext();
        pick(e.cboET(5), gReservedSplit);
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("55.00"));
        EXPECT_TRUE(wholeTextSelected(e.txtET(5)));
        seam.onDialog([](QDialog& dialog) { click(static_cast<frmSplitTransaction&>(dialog).cmdDone); });
        pick(e.cboET(5), QStringLiteral("医疗支出"));
        pick(e.cboET(5), gReservedSplit);
        click(e.cmdCancel);
    });
    EXPECT_EQ(splitDialogsShown(), 2u);
    vbf::Unload(d);
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

// A total that is no amount is not measured against: the split dialog stays shut and the user is
// sent to the total box.
TEST_F(EditDialogStepsTest, ATotalThatIsNoAmountSendsTheUserToTheTotalBox) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        type(e.txtET(5), QStringLiteral("1.2.3"));
        ASSERT_EQ(e.txtET(5)->Text(), QStringLiteral("1.2.3"));
        seam.messages.clear();
        // The list is clicked while the total box holds the text.
        e.cboET(5)->setListIndex(e.cboET(5)->IndexOfItemData(
            value(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9")).toLong()));
        testsupport::settle();
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f == e.txtET(5) || e.txtET(5)->isAncestorOf(f));
        EXPECT_TRUE(wholeTextSelected(e.txtET(5)));
        click(e.cmdCancel);
    });
    EXPECT_EQ(splitDialogsShown(), 0u);
    vbf::Unload(d);
}

// Records made while the split dialog is open are offered by the edit dialog's lists afterwards;
// the split command of the pop-up also refills the category list.
TEST_F(EditDialogStepsTest, TheListsOfferWhatWasMadeWhileTheSplitDialogWasOpen) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        seam.onDialog([&](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            // made while the dialog is open, as its new-record dialogs make them
            rt::Variant n(0);
            gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, n, rt::Variant(QStringLiteral("新药房")));
            rt::Variant c(0);
            gZel.ModifyCategoryTableRecord(zelMTRTNew, gDb, rsCategory, c, zelCANone, zelCTExpense,
                                           rt::Variant(QStringLiteral("观鸟支出")));
            click(s.cmdNew);
            pick(s.cboST(0), QStringLiteral("医疗支出"));
            type(s.txtST(1), QStringLiteral("9"));
            click(s.cmdEditOK);
            click(s.cmdDone);
        });
        // The right button over the field frame offers the command; it is chosen from the menu.
        const popuptest::Popup p = popuptest::popUpAndChoose([&] {
            QTest::mouseClick(e.fraEditTransaction, Qt::RightButton, {}, QPoint(4, e.fraEditTransaction->height() - 4));
        });
        EXPECT_TRUE(p.shown.contains(QStringLiteral("分解(&S)..."))) << p.shown.join(QLatin1Char('|')).toStdString();
        choose(e.mnuETSplit);
        EXPECT_GE(e.cboET(4)->IndexOfItemData(
                      value(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName='新药房'")).toLong()),
                  0);
        EXPECT_GE(e.cboET(5)->IndexOfItemData(categoryNumber(QStringLiteral("观鸟支出"))), 0);
        EXPECT_EQ(e.cboET(5)->Text(), gReservedSplit);
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("9.00"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t parent = d->TransactionRecordNumber;
    vbf::Unload(d);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(parent))
                  .toLong(),
              1);
    EXPECT_TRUE(balancesAgree());
}

// The total box: an accepted entry is left selected; an investment's total is a "合计" that is
// never negative.
TEST_F(EditDialogStepsTest, TheTotalBoxFollowsTheRuleOfItsKindOfDialog) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        type(e.txtET(5), QStringLiteral("-12"));
        tab();
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("-12.00")) << "a payment has a reverse type";
        EXPECT_TRUE(wholeTextSelected(e.txtET(5)));
        click(e.cmdCancel);
    });
    vbf::Unload(d);
    EXPECT_TRUE(seam.messages.empty());

    // The rule per kind of dialog and type, as the library's vocabulary gives it.
    struct Case {
        int32_t basic, type;
        EditTotalRule rule;
    } cases[] = {
        {zelBATFund, zelTTDecrease, {0, true, false}},
        {zelBATFund, zelTTIncrease, {0, true, false}},
        {zelBATFund, zelTTTransfer, {0, true, false}},
        {zelBATInvestment, zelTTBuy, {1, false, true}},
        {zelBATInvestment, zelTTSell, {1, false, true}},
        {zelBATInvestment, zelTTReinvestDivident, {1, false, true}},
        {zelBATInvestment, zelTTReinvestInterest, {1, false, true}},
        {zelBATInvestment, zelTTIncrease, {1, false, false}},
        {zelBATInvestment, zelTTNone, {1, false, false}},
    };
    for (const Case& c : cases) {
        const EditTotalRule r = EditTotalEntryRule(gZel, c.basic, c.type);
        EXPECT_EQ(r.AmountKind, c.rule.AmountKind) << c.basic << "/" << c.type;
        EXPECT_EQ(r.AllowNegative, c.rule.AllowNegative) << c.basic << "/" << c.type;
        EXPECT_EQ(r.RecomputeCommission, c.rule.RecomputeCommission) << c.basic << "/" << c.type;
    }
    for (int32_t t : {zelTTIncrease, zelTTDecrease, zelTTTransfer})
        EXPECT_FALSE(EditQuantityRecomputes(t)) << t;
    for (int32_t t : {zelTTBuy, zelTTSell, zelTTNone})
        EXPECT_TRUE(EditQuantityRecomputes(t)) << t;
}

// The every-N count of a schedule: "2.5" is read as every scheduling dialog reads it (2), and
// stored so.
TEST_F(EditDialogStepsTest, TheEveryNCountIsReadAsEverySchedulingDialogReadsIt) {
    auto* d = open(zelBATFund, zelTTDecrease, true);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        pick(e.cboET(5), QStringLiteral("医疗支出"));
        type(e.txtET(5), QStringLiteral("30"));
        type(e.txtFrequencyExtInfo, QStringLiteral("2.5"));
        tab();
        EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().prompt.toStdString();
        type(e.txtFrequencyExtInfo, QStringLiteral("0.4"));
        tab();
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。"));
        type(e.txtFrequencyExtInfo, QStringLiteral("2.5"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    EXPECT_EQ(value(QStringLiteral("SELECT FrequencyExtInfo FROM PaymentCalendar WHERE TransactionRecordNumber=%1").arg(stored))
                  .toLong(),
              2);
    EXPECT_TRUE(balancesAgree());
}

// A command button of the split dialog released under the mouse hands the focus back to the
// grid (or the editor) the user was in.
TEST_F(EditDialogStepsTest, AfterASplitButtonIsReleasedTheFocusIsBackInTheGrid) {
    addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(40)), rt::Variant(categoryNumber(QStringLiteral("医疗支出"))));
    auto* d = new frmSplitTransaction(&main());
    d->AccountNumber = savings;
    d->ParentAccountTransactionType = zelTTDecrease;
    bool focusInGrid = false;
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        s.msgTransactionView->setFocus();
        s.msgTransactionView->setRow(1);
        testsupport::settle();
        seam.answerMessage(rt::vbNo);
        QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
        QWidget* f = QApplication::focusWidget();
        focusInGrid = f == s.msgTransactionView || s.msgTransactionView->isAncestorOf(f);
        click(s.cmdCancel);
    });
    vbf::Unload(d);
    EXPECT_TRUE(focusInGrid) << "not on the button";
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 1) << "cancelled: the lines are as they were";
}

} // namespace

namespace {

// The first line of a new split, while it is edited: the three editor cells stand over their own
// columns inside the grid, the comment column has its width, the category list opens as wide as
// its names and the name chosen shows from its start.
TEST_F(EditDialogStepsTest, TheFirstLineOfASplitIsEditedInItsOwnColumns) {
    auto* d = new frmSplitTransaction(&main());
    d->AccountNumber = savings;
    d->ParentAccountTransactionType = zelTTDecrease;
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        QTest::mouseClick(s.cmdNew, Qt::LeftButton);
        ASSERT_EQ(s.EditMode(), 1);
        auto* g = s.msgTransactionView;
        EXPECT_GT(g->ColWidth(1), 1000.0) << "the comment column has its room";
        const QRect grid = g->geometry();
        QRect before;
        for (int i = 0; i < 3; ++i) {
            const QRect cell = s.picTransactionEditCell(i)->geometry();
            EXPECT_TRUE(s.picTransactionEditCell(i)->isVisible()) << i;
            EXPECT_TRUE(grid.contains(cell)) << "cell " << i << " lies over the grid";
            if (i > 0) {
                EXPECT_GE(cell.left(), before.right()) << "cell " << i << " stands right of the one before";
            }
            before = cell;
        }
        vbf::ComboBox* category = s.cboST(0);
        category->setFocus();
        category->showPopup();
        int widest = 0;
        for (int i = 0; i < category->ListCount(); ++i)
            widest = std::max(widest, category->view()->fontMetrics().horizontalAdvance(category->List(i)));
        EXPECT_GE(category->view()->width(), widest) << "no name is cut in the list";
        category->hidePopup();
        pick(category, QStringLiteral("居家生活支出"));
        EXPECT_EQ(category->lineEdit()->cursorPosition(), 0) << "the name shows from its start";
        savePicture(s, QStringLiteral("split-first-line.png"));
        QTest::mouseClick(s.cmdEditCancel, Qt::LeftButton);
        click(s.cmdCancel);
    });
    vbf::Unload(d);
}

} // namespace
