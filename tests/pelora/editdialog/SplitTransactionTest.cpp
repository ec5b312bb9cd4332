// The split-transaction dialog driven as a user drives it: lines added, changed and removed, the
// remainder, Done, Cancel and the close box, and a write the library refuses.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmSplitTransaction.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"

using namespace editdialogtest;

namespace {

// Fixture for the split dialog: each test builds a dialog with open, hands it to drive to work it
// as a user would, and after vbf::Unload reads the stored lines back through rows and count.
class SplitTransactionTest : public EditDialogTest {
protected:
    // Sets the parent transaction's account, edit type, type and total on a new dialog parented to
    // the main window. An account of 0 means the savings account, so account number 0 itself
    // cannot be chosen here.
    frmSplitTransaction* open(int32_t parentType, rt::Currency total, int32_t editType = zelMTRTNew,
                              int32_t account = 0) {
        auto* d = new frmSplitTransaction(&main());
        d->AccountNumber = account ? account : savings;
        d->ParentAccountEditTransactionType = editType;
        d->ParentAccountTransactionType = parentType;
        d->TotalValue = total;
        return d;
    }
    // Enters one new line: category (and subcategory or other account), amount, comment.
    void addLine(frmSplitTransaction& d, const QString& category, const QString& sub, const QString& amount,
                 const QString& comment = {}) {
        click(d.cmdNew);
        // A failed ASSERT here returns from addLine only, so the test goes on and fails at its
        // later checks.
        ASSERT_EQ(d.EditMode(), 1);
        // For a transfer line the second box takes the other account's name rather than a
        // subcategory.
        pick(d.cboST(0), category);
        if (!sub.isEmpty())
            pick(d.cboST(1), sub);
        if (!comment.isEmpty())
            type(d.txtST(0), comment);
        type(d.txtST(1), amount);
        click(d.cmdEditOK);
    }
    // Reads column 2 of every grid row but the first and the last. With two lines entered the
    // tests expect exactly those two amounts, so the grid then has four rows.
    static QStringList amounts(const frmSplitTransaction& d) {
        QStringList out;
        for (int r = 1; r < d.msgTransactionView->Rows() - 1; ++r)
            out << d.msgTransactionView->TextMatrix(r, 2);
        return out;
    }
};

// With no parent amount, the title reads as a running total. Edit and Delete All stay disabled
// while the grid is empty. Done writes the sum 3000 + 12.5 = 3012.5 back into TotalValue.
TEST_F(SplitTransactionTest, ANewDepositWithoutAmountTotalsItsLinesAndDoneReturnsTheTotal) {
    auto* d = open(zelTTIncrease, rt::Currency());
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        EXPECT_EQ(s.lblUnassignedTitle->Caption(), QStringLiteral("合计金额:"));
        EXPECT_FALSE(s.cmdEdit->isEnabled());
        EXPECT_FALSE(s.cmdDeleteAll->isEnabled());
        EXPECT_EQ(s.lblSplitAccountTransactionDescription->Caption(), QStringLiteral("分解储蓄帐户的“存入”交易。"))
            << s.lblSplitAccountTransactionDescription->Caption().toStdString();
        addLine(s, QStringLiteral("工资收入"), QStringLiteral("基本工资"), QStringLiteral("3000"), QStringLiteral("十月"));
        addLine(s, QStringLiteral("银行收入"), QStringLiteral("利息"), QStringLiteral("12.5"));
        // Amounts are shown with thousands separators and two decimals.
        EXPECT_EQ(amounts(s), (QStringList{"3,000.00", "12.50"}));
        EXPECT_EQ(s.lblUnassigned->Caption(), QStringLiteral("3,012.50"));
        savePicture(s, QStringLiteral("split-two-lines.png"));
        click(s.cmdDone);
    });
    EXPECT_FALSE(d->Cancel);
    EXPECT_EQ(d->TotalValue, rt::CCur(rt::Variant(3012.5)));
    vbf::Unload(d);
    // Lines are stored with TransactionRecordType 32 and read only after the dialog is unloaded.
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, zelTTIncrease);
    EXPECT_EQ(lines[0].account, savings);
    EXPECT_EQ(lines[0].category.toLong(), categoryNumber(QStringLiteral("工资收入")));
    EXPECT_EQ(lines[0].subCategory.toLong(), subCategoryNumber(QStringLiteral("工资收入"), QStringLiteral("基本工资")));
    EXPECT_EQ(lines[0].total, rt::CCur(rt::Variant(3000)));
    EXPECT_EQ(lines[0].comment, QStringLiteral("十月"));
    // No row of record type 64 is left behind once Done has run.
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=64")), 0);
    EXPECT_TRUE(balancesAgree());
}

// Parent payment of 100: unassigned = 100 − (60 − 10) = 50. A negative line is stored in the
// opposite direction with a positive total, so −10 becomes an increase of 10.
TEST_F(SplitTransactionTest, APaymentStoresLinesByTheirDirectionAndDoneAcceptsTheRemainder) {
    auto* d = open(zelTTDecrease, rt::CCur(rt::Variant(100)));
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        EXPECT_EQ(s.lblUnassignedTitle->Caption(), QStringLiteral("未指定金额:"));
        addLine(s, QStringLiteral("居家生活支出"), QStringLiteral("生活费"), QStringLiteral("60"));
        addLine(s, QStringLiteral("居家生活支出"), QStringLiteral("零用"), QStringLiteral("-10"));
        EXPECT_EQ(amounts(s), (QStringList{"60.00", "-10.00"}));
        EXPECT_EQ(s.lblUnassigned->Caption(), QStringLiteral("50.00"));
        // Done with 50.00 unassigned closes the dialog without a question.
        const size_t asked = seam.messages.size();
        click(s.cmdDone);
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(seam.messages.size(), asked);
    });
    EXPECT_FALSE(d->Cancel);
    EXPECT_EQ(d->TotalValue, rt::CCur(rt::Variant(100)));  // a parent with an amount keeps it
    vbf::Unload(d);
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, zelTTDecrease);
    EXPECT_EQ(lines[0].total, rt::CCur(rt::Variant(60)));
    EXPECT_EQ(lines[1].type, zelTTIncrease);
    EXPECT_EQ(lines[1].total, rt::CCur(rt::Variant(10)));
}

// A +50 transfer with the wallet moves money from cash into savings. A −20 transfer runs from
// savings to cash and is stored with a positive total of 20. The running total shows 50 − 20 = 30.
TEST_F(SplitTransactionTest, ATransferLineTakesTheOtherAccountAsSourceOrTargetByItsSign) {
    auto* d = open(zelTTIncrease, rt::Currency());
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        addLine(s, gReservedTransfer, QStringLiteral("钱包"), QStringLiteral("50"));
        addLine(s, gReservedTransfer, QStringLiteral("钱包"), QStringLiteral("-20"));
        EXPECT_EQ(amounts(s), (QStringList{"50.00", "-20.00"}));
        EXPECT_EQ(s.lblUnassigned->Caption(), QStringLiteral("30.00"));
        click(s.cmdDone);
    });
    vbf::Unload(d);
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, zelTTTransfer);
    EXPECT_EQ(lines[0].account, cash);
    EXPECT_EQ(lines[0].toOrFund.toLong(), savings);
    // A transfer line carries no category.
    EXPECT_TRUE(lines[0].category.isNull());
    EXPECT_EQ(lines[1].account, savings);
    EXPECT_EQ(lines[1].toOrFund.toLong(), cash);
    EXPECT_EQ(lines[1].total, rt::CCur(rt::Variant(20)));
}

// On a liability account, a transfer line is refused in two ways. First with no other account
// chosen, then with another liability or creditor-rights account. Each time the line stays in
// edit, and Edit Cancel returns to mode 0.
TEST_F(SplitTransactionTest, TransferLinesThatCannotBeStoredAreRefusedAndStayInEdit) {
    auto* d = open(zelTTDecrease, rt::Currency(), zelMTRTNew, liability);
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        click(s.cmdNew);
        pick(s.cboST(0), gReservedTransfer);
        type(s.txtST(1), QStringLiteral("5"));
        click(s.cmdEditOK);
        EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("您必须选择一个转入帐户。"));
        EXPECT_EQ(s.EditMode(), 1);
        pick(s.cboST(1), QStringLiteral("借给小李"));
        click(s.cmdEditOK);
        EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("负债或债权帐户不能转帐到负债或债权帐户。"));
        EXPECT_EQ(s.EditMode(), 1);
        click(s.cmdEditCancel);
        EXPECT_EQ(s.EditMode(), 0);
        click(s.cmdCancel);
    });
    vbf::Unload(d);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
}

// Two stored lines of 30 and 20 against a parent of 50 leave 50 − 30 − 20 = 0 unassigned. Raising
// the first to 35 gives 50 − 35 − 20 = −5.
TEST_F(SplitTransactionTest, ALineIsChangedAndDeletedAndCancelBringsEveryLineBack) {
    const int32_t food = categoryNumber(QStringLiteral("居家生活支出"));
    addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(30)), rt::Variant(food));
    addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(20)), rt::Variant(food));
    auto* d = open(zelTTDecrease, rt::CCur(rt::Variant(50)), zelMTRTEdit);
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        EXPECT_EQ(amounts(s), (QStringList{"30.00", "20.00"}));
        EXPECT_EQ(s.lblUnassigned->Caption(), QStringLiteral("0.00"));
        s.msgTransactionView->setRow(1);
        click(s.cmdEdit);
        ASSERT_EQ(s.EditMode(), 2);
        EXPECT_EQ(s.cboST(0)->Text(), QStringLiteral("居家生活支出"));
        EXPECT_EQ(s.txtST(1)->Text(), QStringLiteral("30.00"));
        type(s.txtST(1), QStringLiteral("35"));
        click(s.cmdEditOK);
        EXPECT_EQ(amounts(s), (QStringList{"35.00", "20.00"}));
        EXPECT_EQ(s.lblUnassigned->Caption(), QStringLiteral("-5.00"));
        // The Yes answer is set before the click whose confirmation question it answers.
        seam.answerMessage(rt::vbYes);
        s.msgTransactionView->setRow(2);
        click(s.cmdDelete);
        EXPECT_EQ(amounts(s), (QStringList{"35.00"}));
        seam.answerMessage(rt::vbYes);
        click(s.cmdDeleteAll);
        EXPECT_TRUE(amounts(s).isEmpty());
        // Delete All already removes the stored lines while the dialog is open. Cancel must
        // restore both of them, with the first back at 30 rather than 35.
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
        click(s.cmdCancel);
    });
    EXPECT_TRUE(d->Cancel);
    vbf::Unload(d);
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].total, rt::CCur(rt::Variant(30)));
    EXPECT_EQ(lines[1].total, rt::CCur(rt::Variant(20)));
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=64")), 0);
}

// The only line is deleted and a new line is left half entered. Closing the window must still act
// as Cancel and bring the original line back.
TEST_F(SplitTransactionTest, TheCloseBoxActsAsCancelEvenWhileALineIsEdited) {
    const int32_t food = categoryNumber(QStringLiteral("居家生活支出"));
    addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(30)), rt::Variant(food));
    auto* d = open(zelTTDecrease, rt::CCur(rt::Variant(30)), zelMTRTEdit);
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        seam.answerMessage(rt::vbYes);
        s.msgTransactionView->setRow(1);
        click(s.cmdDelete);
        click(s.cmdNew);
        pick(s.cboST(0), QStringLiteral("医疗支出"));
        s.close();
        // Lets the queued close events run before visibility is checked.
        testsupport::settle();
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(d->Cancel);
    vbf::Unload(d);
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category.toLong(), food);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=64")), 0);
}

// Deleting the cash account after it was picked makes the library refuse the write.
TEST_F(SplitTransactionTest, AWriteTheLibraryRefusesKeepsTheLineInEditWithWhatWasTyped) {
    auto* d = open(zelTTDecrease, rt::Currency());
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        click(s.cmdNew);
        pick(s.cboST(0), gReservedTransfer);
        pick(s.cboST(1), QStringLiteral("钱包"));
        type(s.txtST(1), QStringLiteral("8"));
        // The other account goes away behind the dialog's back: the library refuses the line.
        gDb->Execute(QStringLiteral("DELETE FROM Account WHERE AccountNumber=%1").arg(cash));
        click(s.cmdEditOK);
        // The refusal is shown as a critical message. The line stays in edit with the typed
        // amount, reformatted as 8.00, and nothing is stored. Picking another account then lets
        // the same line be written.
        EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("不能输入交易记录。请与程序开发商联系。"));
        EXPECT_EQ(seam.messages.back().icon(), rt::vbCritical);
        EXPECT_EQ(s.EditMode(), 1);
        EXPECT_EQ(s.txtST(1)->Text(), QStringLiteral("8.00"));
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
        pick(s.cboST(1), QStringLiteral("房贷"));
        click(s.cmdEditOK);
        EXPECT_EQ(s.EditMode(), 0);
        click(s.cmdDone);
    });
    vbf::Unload(d);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 1);
}

// A category name not in the list makes OK open the new-category dialog, which the seam records.
// With no category created, the line stays in edit instead of being stored without a category.
TEST_F(SplitTransactionTest, ANewCategoryNameLeftUncreatedKeepsTheLineInEditNotStoredAsNone) {
    auto* d = open(zelTTDecrease, rt::Currency());
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        click(s.cmdNew);
        type(s.cboST(0), QStringLiteral("不存在的类别"));
        EXPECT_EQ(s.cboST(0)->Text(), QStringLiteral("不存在的类别"));
        click(s.cmdEditOK);
        ASSERT_FALSE(seam.dialogs.empty());
        EXPECT_EQ(seam.dialogs.back().className, QStringLiteral("frmNewCategory"));
        EXPECT_EQ(s.EditMode(), 1);
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
        click(s.cmdEditCancel);
        click(s.cmdCancel);
    });
    vbf::Unload(d);
}

// --- the rules, table-tested ----------------------------------------------------------------------

TEST(SplitLineRules, SignedAmountFollowsTheLineAndTheParent) {
    // Each case signs an amount of 10 for a savings parent. The arguments are the line's type, its
    // basic account type, whether the line's account is the parent's own, and the parent's type. A
    // line in the parent's direction counts plus, and one against it counts minus. A transfer out
    // of the own account (own = true) counts −10 against a deposit but +10 for a payment.
    clsZel zel;
    const rt::Currency ten = rt::CCur(rt::Variant(10));
    struct Case {
        int32_t type, lineBasic;
        bool own;
        int32_t parent;
        double expected;
    } cases[] = {
        {zelTTIncrease, zelBATFundAssets, true, zelTTIncrease, 10},    // a deposit line of a deposit
        {zelTTDecrease, zelBATFundAssets, true, zelTTIncrease, -10},   // a payment line against a deposit
        {zelTTDecrease, zelBATFundAssets, true, zelTTDecrease, 10},    // a payment line of a payment
        {zelTTTransfer, zelBATFundAssets, true, zelTTIncrease, -10},   // money leaving counts against a deposit
        {zelTTTransfer, zelBATFundAssets, false, zelTTIncrease, 10},   // money coming in counts for it
        {zelTTTransfer, zelBATFundAssets, true, zelTTDecrease, 10},    // and for a payment the other way
        {zelTTBuy, zelBATInvestmentAssets, false, zelTTDecrease, 10},  // a purchase paid by the parent
    };
    // On failure the message names the case's type, own flag and parent type.
    for (const Case& c : cases)
        EXPECT_EQ(SplitLineSignedAmount(zel, ten, c.type, c.lineBasic, c.own, zelATSavings, c.parent),
                  rt::CCur(rt::Variant(c.expected)))
            << c.type << " " << c.own << " " << c.parent;
}

TEST(SplitLineRules, WriteValuesAndTexts) {
    // With the flag set and a positive 50, the line becomes a transfer stored on account 2 into
    // account 1.
    const SplitLineWrite in = SplitLineToWrite(rt::CCur(rt::Variant(50)), true, 1, 2);
    EXPECT_EQ(in.TransactionType, zelTTTransfer);
    EXPECT_EQ(in.AccountNumber, 2);
    EXPECT_EQ(in.ToOrFundAccountNumber.toLong(), 1);
    // Without the flag, −20 becomes a decrease with total 20 and no other account. A zero amount
    // becomes an increase.
    const SplitLineWrite out = SplitLineToWrite(rt::CCur(rt::Variant(-20)), false, 1, 0);
    EXPECT_EQ(out.TransactionType, zelTTDecrease);
    EXPECT_EQ(out.Total, rt::CCur(rt::Variant(20)));
    EXPECT_TRUE(out.ToOrFundAccountNumber.isNull());
    EXPECT_EQ(SplitLineToWrite(rt::Currency(), false, 1, 0).TransactionType, zelTTIncrease);

    // Liability and creditor-rights accounts both describe their parent as "增加", even for a
    // decrease on a liability. A cash payment reads "付款". For a check with a non-empty last
    // argument, that argument is returned as it stands.
    clsZel zel;
    EXPECT_EQ(SplitDescriptionCaption(zel, zelATLiability, true, zelTTDecrease, {}),
              QStringLiteral("分解负债帐户的“增加”交易。"));
    EXPECT_EQ(SplitDescriptionCaption(zel, zelATCreditorRights, true, zelTTIncrease, {}),
              QStringLiteral("分解债权帐户的“增加”交易。"));
    EXPECT_EQ(SplitDescriptionCaption(zel, zelATCash, true, zelTTDecrease, {}), QStringLiteral("分解现金帐户的“付款”交易。"));
    EXPECT_EQ(SplitDescriptionCaption(zel, zelATCash, true, zelTTCheck, QStringLiteral("x")), QStringLiteral("x"));

    // In edit mode, an empty parent total with lines of 5 shows 0 − 5 = −5.00 under the unassigned
    // title. A new parent shows the running total 1,234.50 instead.
    const SplitAmountTexts edited = SplitUnassignedTexts(rt::Currency(), zelMTRTEdit, rt::CCur(rt::Variant(5)));
    EXPECT_EQ(edited.Title, QStringLiteral("未指定金额:"));
    EXPECT_EQ(edited.Amount, QStringLiteral("-5.00"));
    const SplitAmountTexts running = SplitUnassignedTexts(rt::Currency(), zelMTRTNew, rt::CCur(rt::Variant(1234.5)));
    EXPECT_EQ(running.Title, QStringLiteral("合计金额:"));
    EXPECT_EQ(running.Amount, QStringLiteral("1,234.50"));
}

// The expected widths trace as follows. Take the larger of half the cell and the widest category,
// round any fraction up, and cap the result at three fifths of the cell. So 2715/2 = 1357.5 gives
// 1358, 1440.2 gives 1441, and 2000 is capped at 2715·3/5 = 1629. For a cell of 100, 90 is capped
// at 60.
TEST(SplitLineRules, TheCategoryBoxIsHalfTheCellOrAsWideAsItsWidestCategoryUpToThreeFifths) {
    struct Case {
        double cell, widest, width;
    } const cases[] = {
        {2715, 1000, 1358},   // the widest fits in half: half, rounded
        {2714, 0, 1357},      // an empty list
        {2715, 1440, 1440},   // a wider category: as wide as it needs
        {2715, 1440.2, 1441}, // never a part of a unit short
        {2715, 2000, 1629},   // at most three fifths: the subcategory box keeps the rest
        {100, 90, 60},
    };
    // On failure the message names the cell and widest values of the case.
    for (const Case& c : cases)
        EXPECT_EQ(SplitCategoryBoxWidth(c.cell, c.widest), c.width) << c.cell << " " << c.widest;
}

} // namespace
