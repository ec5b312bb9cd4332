// The transaction edit dialog's two field columns as the user sees them for each kind of
// transaction: which rows stand where, what their labels say, and a picture of each for review.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"

#include "pelora/fields/PickLists.h"
#include "pelora/register/frmEditTransaction.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"

using namespace editdialogtest;

namespace {

class EditDialogLayoutTest : public EditDialogTest {
protected:
    // Every test starts with no classification rows, so each test alone decides how many
    // classification rows the dialog lays out.
    void SetUp() override {
        EditDialogTest::SetUp();
        gDb->Execute(QStringLiteral("DELETE FROM Classification"));
    }
    void addClassification(int number, const QString& name) {
        // The number and name go into the SQL as written.
        gDb->Execute(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (%1,'%2')")
                         .arg(number)
                         .arg(name));
    }
    int32_t addInvestmentAccount() { return addAccount(zelATInvestment, QStringLiteral("股票帐户")); }

    frmEditTransaction* open(int32_t basic, int32_t type) {
        // The dialog is created with the main window as parent but not shown. Its fields must be
        // set before drive() shows it, and each test unloads it afterwards.
        auto* d = new frmEditTransaction(&main());
        d->BasicAccountType = basic;
        d->EditTransactionType = zelMTRTNew;
        d->TransactionType = type;
        // A fixed date, so date fields read the same in every run.
        d->TransactionDate = rt::DateSerial(2024, 3, 5);
        return d;
    }
    // The row a label and its field stand on, in twips inside the field frame; the column by the
    // label's side (left-aligned: left column).
    struct Seen {
        QString caption;
        double fieldTop;
        double fieldLeft;
        // True when the label's Alignment is 1, which the tests take as the right column.
        bool right;
    };
    static Seen seen(frmEditTransaction& e, int label, vbf::Control* field) {
        // The caption comes from label number `label` and the position from `field`; the caller
        // pairs each label with its field.
        return {e.lblET(label)->Caption(), field->Top(), field->Left(), e.lblET(label)->Alignment() == 1};
    }
    // No two shown fields overlap, and all of them lie inside the frame.
    static void expectNoOverlap(frmEditTransaction& e, const char* what) {
        std::vector<QRect> shown;
        // Only direct children of the field frame are checked, and hidden widgets and labels are
        // skipped.
        for (QWidget* w : e.fraEditTransaction->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isHidden() || qobject_cast<QLabel*>(w))
                continue;
            const QRect r = w->geometry();
            // Child geometry is relative to the frame, so the frame's own area starts at (0,0).
            EXPECT_TRUE(QRect(QPoint(0, 0), e.fraEditTransaction->size()).contains(r)) << what;
            for (const QRect& o : shown)
                EXPECT_FALSE(r.adjusted(1, 1, -1, -1).intersects(o)) << what << ": fields overlap";
            shown.push_back(r);
        }
    }
    // The first line of a category list that belongs to a section (its title line included).
    int firstOfType(vbf::ComboBox& list, int type) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (value(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=%1").arg(list.ItemData(i)))
                    .toLong() == type)
                return i;
        // When no line belongs to the section, the result is the list's length, so a missing
        // section counts as coming last.
        return list.ListCount();
    }
    void snapshot(frmEditTransaction& e, const char* name) {
        // The overlap check runs before the picture is saved, so a bad layout is still pictured.
        expectNoOverlap(e, name);
        savePicture(e, QString::fromLatin1(name));
    }
};

TEST_F(EditDialogLayoutTest, AFundIncreaseHasItsPayeeAndCategoryOnTheLeftAndNumberDateTotalOnTheRight) {
    addClassification(1, QStringLiteral("家庭成员"));
    auto* d = open(zelBATFund, zelTTIncrease);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        // One row pitch is the date box's height plus 15 twips; a 300-twip box gives rows 315
        // twips apart.
        const double pitch = e.txtET(2)->Height() + 15;
        const Seen account = seen(e, 1, e.cboET(0)), payee = seen(e, 5, e.cboET(4)), category = seen(e, 6, e.cboET(5)),
                   classification = seen(e, 7, e.cboET(7)), comment = seen(e, 10, e.txtET(1)),
                   number = seen(e, 11, e.cboET(11)), date = seen(e, 13, e.txtET(2)), total = seen(e, 16, e.txtET(5));
        EXPECT_EQ(payee.caption, QStringLiteral("付款人(&Y):"));
        EXPECT_EQ(category.caption, QStringLiteral("收入类别(&C):"));
        EXPECT_EQ(classification.caption, QStringLiteral("家庭成员:"));
        EXPECT_EQ(comment.caption, QStringLiteral("注释(&M):"));
        EXPECT_EQ(number.caption, QStringLiteral("号码(&N):"));
        EXPECT_EQ(date.caption, QStringLiteral("日期(&D):"));
        for (const Seen* s : {&account, &payee, &category, &classification, &comment}) {
            EXPECT_FALSE(s->right) << s->caption.toStdString();
            // Left-column fields start at 1260 twips and right-column fields at 6180.
            EXPECT_EQ(s->fieldLeft, 1260) << s->caption.toStdString();
        }
        for (const Seen* s : {&number, &date, &total}) {
            EXPECT_TRUE(s->right) << s->caption.toStdString();
            EXPECT_EQ(s->fieldLeft, 6180) << s->caption.toStdString();
        }
        // Rows follow each other without gaps, the right column from the top.
        EXPECT_DOUBLE_EQ(payee.fieldTop - account.fieldTop, pitch);
        EXPECT_DOUBLE_EQ(comment.fieldTop - classification.fieldTop, pitch);
        // The right column's first field stands 180 twips below the frame's top.
        EXPECT_DOUBLE_EQ(number.fieldTop, 180);
        EXPECT_DOUBLE_EQ(date.fieldTop, 180 + pitch);
        EXPECT_DOUBLE_EQ(total.fieldTop, 180 + 2 * pitch);
        // With only one classification row, the second classification row's label stays hidden.
        EXPECT_FALSE(e.lblET(8)->isVisible()) << "one classification, one row";
        EXPECT_FALSE(e.cboET(1)->isVisible());
        EXPECT_FALSE(e.txtET(3)->isVisible());
        // The income section comes first in the category list.
        EXPECT_LT(firstOfType(*e.cboET(5), zelCTIncome), firstOfType(*e.cboET(5), zelCTExpense));
        // The frame must reach below the comment box, the last left row.
        EXPECT_GT(e.fraEditTransaction->Height(), comment.fieldTop + e.txtET(1)->Height());
        snapshot(e, "edit-transaction-layout-fund.png");
        // Cancel closes the dialog, so the modal Show in drive() returns and the dialog can be
        // unloaded.
        click(e.cmdCancel);
    });
    vbf::Unload(d);
}

TEST_F(EditDialogLayoutTest, AFundTransferWithTwoClassificationsPutsTheCommentUnderTheTotal) {
    addClassification(1, QStringLiteral("家庭成员"));
    addClassification(2, QStringLiteral("项目"));
    auto* d = open(zelBATFund, zelTTTransfer);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_FALSE(e.cboET(0)->isVisible());
        EXPECT_FALSE(e.lblET(1)->isVisible());
        const Seen from = seen(e, 3, e.cboET(2)), second = seen(e, 8, e.cboET(9)), total = seen(e, 16, e.txtET(5)),
                   comment = seen(e, 10, e.txtET(1));
        EXPECT_FALSE(from.right);
        EXPECT_FALSE(second.right);
        EXPECT_EQ(second.caption, QStringLiteral("项目:"));
        EXPECT_TRUE(comment.right);
        EXPECT_EQ(comment.fieldLeft, 6180);
        // A comment in the right column is 1755 twips wide; on the left it is 3495 wide.
        EXPECT_EQ(e.txtET(1)->Width(), 1755);
        EXPECT_DOUBLE_EQ(comment.fieldTop, total.fieldTop + e.txtET(2)->Height() + 15);
        EXPECT_DOUBLE_EQ(from.fieldTop, 180 + e.txtET(2)->Height() + 15) << "no account row above";
        snapshot(e, "edit-transaction-layout-transfer.png");
        click(e.cmdCancel);
    });
    vbf::Unload(d);
    // Without a classification the comment stays on the left, as wide as the account lists.
    gDb->Execute(QStringLiteral("DELETE FROM Classification"));
    d = open(zelBATFund, zelTTTransfer);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.lblET(10)->Alignment(), 0);
        EXPECT_EQ(e.txtET(1)->Left(), 1260);
        EXPECT_EQ(e.txtET(1)->Width(), 3495);
        click(e.cmdCancel);
    });
    vbf::Unload(d);
}

TEST_F(EditDialogLayoutTest, AnInvestmentBuyFollowsItsItemAndTheTypeRowStaysSecondOnTheRight) {
    addInvestmentAccount();
    rt::Variant item(0);
    // A table-type recordset serves only this one item insert and is closed right after.
    dao::RecordsetPtr items = gDb->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
    ASSERT_TRUE(gZel.ModifyAccountItemTableRecord(zelMTRTNew, gDb, items, item, rt::Variant(0), QStringLiteral("长江电力")));
    items->Close();
    auto* d = open(zelBATInvestment, zelTTBuy);
    // Both fields are set, so the dialog opens with the stock already chosen; the fee and quantity
    // rows below depend on it.
    d->DefaultAccountItemNumber = item.toLong();
    d->HasDefaultAccountItemNumber = true;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        const double pitch = e.txtET(2)->Height() + 15;
        EXPECT_EQ(e.lblET(1)->Caption(), QStringLiteral("投资帐户(&A):"));
        EXPECT_EQ(e.lblET(2)->Caption(), QStringLiteral("投资项目(&I):"));
        EXPECT_EQ(e.lblET(12)->Caption(), QStringLiteral("交易类型(&V):"));
        EXPECT_TRUE(e.cboET(0)->isVisible());
        EXPECT_TRUE(e.txtET(0)->isVisible()) << "the fee";
        const Seen date = seen(e, 13, e.txtET(2)), type = seen(e, 12, e.cboET(12)), quantity = seen(e, 14, e.txtET(3)),
                   price = seen(e, 15, e.txtET(4)), total = seen(e, 16, e.txtET(5));
        EXPECT_DOUBLE_EQ(date.fieldTop, 180);
        // This check allows 15 twips of tolerance, while the other rows must match exactly.
        EXPECT_NEAR(type.fieldTop, 180 + pitch, 15);
        EXPECT_DOUBLE_EQ(quantity.fieldTop, 180 + 2 * pitch);
        EXPECT_DOUBLE_EQ(price.fieldTop, 180 + 3 * pitch);
        EXPECT_DOUBLE_EQ(total.fieldTop, 180 + 4 * pitch);
        EXPECT_FALSE(e.cboET(11)->isVisible()) << "no number in an investment register";
        snapshot(e, "edit-transaction-layout-investment.png");
        // Without an item only the item and comment rows stay on the left.
        e.cboET(1)->setFocus();
        testsupport::settle();
        picklist::clearSelection(*e.cboET(1));
        e.cboET(1)->setText(QString());
        e.txtET(1)->setFocus();
        testsupport::settle();
        EXPECT_FALSE(e.txtET(3)->isVisible());
        EXPECT_FALSE(e.txtET(0)->isVisible());
        EXPECT_TRUE(e.cboET(12)->isVisible());
        click(e.cmdCancel);
    });
    vbf::Unload(d);
}

TEST_F(EditDialogLayoutTest, AScheduledTransactionAndAnOccurrenceNameTheirDates) {
    addClassification(1, QStringLiteral("家庭成员"));
    auto* d = open(zelBATFund, zelTTDecrease);
    // Marks the dialog as the entry of a scheduled transaction, which renames the date row.
    d->IsPaymentCalendarTransaction = true;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.lblET(13)->Caption(), QStringLiteral("下次到期日(&D):"));
        EXPECT_EQ(e.lblET(5)->Caption(), QStringLiteral("收款人(&Y):"));
        EXPECT_EQ(e.lblET(6)->Caption(), QStringLiteral("支出类别(&C):"));
        EXPECT_FALSE(e.lblET(17)->isVisible());
        EXPECT_GT(e.fraEditTransaction->Top(), e.fraFrequency->Top() + e.fraFrequency->Height() - 1);
        snapshot(e, "edit-transaction-layout-scheduled.png");
        // An account and a total are filled in so that OK can store the scheduled transaction.
        pick(e.cboET(0), QStringLiteral("工资卡"));
        type(e.txtET(5), QStringLiteral("1200"));
        click(e.cmdOK);
    });
    ASSERT_FALSE(d->Cancel);
    // The stored scheduled transaction's number opens its occurrence in the second dialog.
    const int32_t scheduled = d->TransactionRecordNumber;
    vbf::Unload(d);

    d = open(zelBATFund, zelTTDecrease);
    d->EnterPaymentCalendarTransactionWork = true;
    d->ShowCmdAllDonotEnterNow = true;
    d->TransactionRecordNumber = scheduled;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.lblET(13)->Caption(), QStringLiteral("日期(&D):"));
        EXPECT_TRUE(e.cmdAllDonotEnterNow->isVisible());
        // The three buttons end at the frame's right edge, side by side.
        EXPECT_NEAR(e.cmdAllDonotEnterNow->Left() + e.cmdAllDonotEnterNow->Width(),
                    e.fraEditTransaction->Left() + e.fraEditTransaction->Width(), 15);
        EXPECT_LT(e.cmdCancel->Left() + e.cmdCancel->Width(), e.cmdAllDonotEnterNow->Left());
        EXPECT_LT(e.cmdOK->Left() + e.cmdOK->Width(), e.cmdCancel->Left());
        snapshot(e, "edit-transaction-layout-occurrence.png");
        click(e.cmdCancel);
    });
    vbf::Unload(d);
}

} // namespace
