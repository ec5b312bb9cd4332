// The paths of the transaction edit dialog and the split dialog where money is stored or lost,
// driven as a user drives them: a buy chosen by its category and completed in the buy dialog, a
// split made through a classification field, a line edit held back by a refusal while another
// line was clicked, the split and next-check-number entries without an account. After each write
// the stored rows are compared, and every running balance with a recount from the raw tables.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"
#include "tests/pelora/journey/JourneyRecount.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmSplitTransaction.h"
#include "pelora/views/frmBuyInvestment.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/runtime/Format.h"

using namespace editdialogtest;

namespace {

class EditDialogMoneyTest : public EditDialogTest {
protected:
    frmEditTransaction* open(int32_t editType, int32_t record = 0, int32_t type = zelTTDecrease) {
        auto* d = new frmEditTransaction(&main());
        d->BasicAccountType = zelBATFund;
        d->EditTransactionType = editType;
        d->TransactionRecordNumber = record;
        d->TransactionType = type;
        d->TransactionDate = rt::DateSerial(2024, 3, 5);
        return d;
    }

    // An investment account paid from the savings account, with one stock.
    void addInvestment() {
        rt::Variant n(0);
        ASSERT_TRUE(gZel.ModifyAccountTableRecord(
            zelMTRTNew, gDb, rsAccount, n, zelATInvestment, rt::Variant(QStringLiteral("股票帐户")),
            rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
            rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
            rt::Variant(rt::Currency()), rt::Variant(rt::Currency()), rt::Variant::missing(), rt::Variant::missing(),
            rt::Variant::missing(), rt::Variant(savings), gFundOrderType));
        stocks = n.toLong();
        rt::Variant i(0);
        ASSERT_TRUE(gZel.ModifyAccountItemTableRecord(zelMTRTNew, gDb, rsAccountItem, i, rt::Variant(0),
                                                      rt::Variant(QStringLiteral("长江电力"))));
        stock = i.toLong();
    }

    // One classification with two items.
    void addClassification() {
        rt::Variant c(0);
        ASSERT_TRUE(gZel.ModifyClassificationTableRecord(zelMTRTNew, gDb, rsClassification, c,
                                                         rt::Variant(QStringLiteral("家庭成员"))));
        for (const char* name : {"爸爸", "妈妈"}) {
            rt::Variant i(0);
            ASSERT_TRUE(gZel.ModifyClassificationItemTableRecord(zelMTRTNew, gDb, rsClassificationItem, i, c,
                                                                 rt::Variant(QString::fromUtf8(name))));
        }
    }

    int32_t addPayment(double total, int32_t account) {
        rt::Variant n(0);
        EXPECT_TRUE(gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease, rt::Variant(account), rt::Variant::missing(),
            zelTRTCommon, rt::Variant(rt::DateSerial(2024, 3, 1)), rt::Variant(QString()), rt::Variant::null(),
            rt::Variant::null(), rt::Variant(categoryNumber(QStringLiteral("医疗支出"))), rt::Variant::null(),
            rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), 0,
            rt::Variant::missing(), rt::Variant::missing(), rt::Variant(rt::CCur(rt::Variant(total))),
            rt::Variant(QString()), rt::Variant::missing(), zelFTNone, rt::Variant::missing(), rt::Variant::missing(),
            gFundOrderType));
        return n.toLong();
    }

    // Every fund account's balance as the file keeps it, and as the raw rows add up.
    void expectBalance(int32_t account, double expected) {
        EXPECT_EQ(journey::recount::balance(account), rt::CCur(rt::Variant(expected)));
        EXPECT_EQ(rt::CCur(value(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=%1").arg(account))),
                  journey::recount::balance(account));
        EXPECT_TRUE(balancesAgree());
    }

    QStringList prompts() const {
        QStringList out;
        for (const auto& m : seam.messages)
            out << m.prompt;
        return out;
    }

    // The pop-up of the field frame, opened with the right button over an empty spot of it.
    popuptest::Popup popUp(frmEditTransaction& e, const QString& choice) {
        return popuptest::popUpAndChoose(
            [&] {
                QTest::mouseClick(e.fraEditTransaction, Qt::RightButton, {},
                                  QPoint(4, e.fraEditTransaction->height() - 4));
            },
            choice);
    }

    // The left button over the middle of a grid row.
    static void clickRow(vbf::FlexGrid* g, int row) {
        double y = 0;
        for (int r = 0; r < row; ++r)
            y += g->RowHeight(r);
        y += g->RowHeight(row) / 2;
        const QPoint at(g->viewport()->width() / 3, qRound(y / vbf::twipsPerPixelY(g)));
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
        testsupport::settle();
    }

    int32_t stocks = 0, stock = 0;
};

// The buy-investment entry hands the whole transaction to the buy dialog, which stores it: the
// edit dialog then closes as committed, without a second transaction of its own.
TEST_F(EditDialogMoneyTest, ABuyChosenByItsCategoryIsStoredOnceAndClosesTheDialog) {
    addInvestment();
    auto* d = open(zelMTRTNew);
    bool stillOpen = false;
    QString buyDate, buyPayee;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        type(e.cboET(4), QStringLiteral("证券公司"));
        seam.onDialog([&](QDialog& dialog) {
            auto& b = static_cast<frmBuyInvestment&>(dialog);
            buyDate = b.txtBI(5)->Text();
            buyPayee = b.cboBI(4)->Text();
            pick(b.cboBI(0), QStringLiteral("股票帐户"));
            pick(b.cboBI(1), QStringLiteral("长江电力"));
            type(b.txtBI(0), QStringLiteral("100"));
            type(b.txtBI(1), QStringLiteral("3"));
            b.txtBI(4)->SetFocus();
            testsupport::settle();
            QTest::mouseClick(b.cmdOK, Qt::LeftButton);
        });
        pick(e.cboET(5), gReservedBuyInvestment);
        stillOpen = e.isVisible();
        // A user who still sees the dialog presses OK.
        if (stillOpen)
            click(e.cmdOK);
    });
    EXPECT_FALSE(stillOpen) << "the buy dialog stored the transaction: the edit dialog closes";
    EXPECT_EQ(buyDate, QStringLiteral("2024-3-5")) << "the buy dialog is handed the date typed";
    EXPECT_EQ(buyPayee, QStringLiteral("证券公司")) << "and the payee chosen";
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> all = rows(QStringLiteral("TransactionRecordType=0"));
    ASSERT_EQ(all.size(), 1u) << "one purchase, one transaction";
    EXPECT_EQ(all[0].number, stored);
    EXPECT_EQ(all[0].type, zelTTBuy);
    EXPECT_EQ(all[0].account, stocks);
    EXPECT_EQ(all[0].toOrFund.toLong(), savings);
    EXPECT_EQ(all[0].total, rt::CCur(rt::Variant(300)));
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
    expectBalance(savings, -300);
}

// A stored payment of a fund account cannot become a buy (the buy lives in the investment
// account): the choice is refused in the program's words, and the payment stays as it was.
TEST_F(EditDialogMoneyTest, AStoredPaymentRefusesTheBuyEntryAndKeepsItsMoney) {
    addInvestment();
    const int32_t t = addPayment(80, savings);
    auto* d = open(zelMTRTEdit, t);
    int buyDialogs = 0;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        const std::size_t shown = seam.dialogs.size();
        pick(e.cboET(5), gReservedBuyInvestment);
        buyDialogs = int(seam.dialogs.size() - shown);
        EXPECT_TRUE(e.isVisible());
        click(e.cmdCancel);
    });
    EXPECT_EQ(buyDialogs, 0);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.front().prompt,
              QStringLiteral("已输入的资金帐户交易不能改为买入投资。您可以删除此交易，然后输入一个新的买入投资交易。"));
    EXPECT_TRUE(d->Cancel);
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(t));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, zelTTDecrease);
    EXPECT_EQ(r[0].category.toLong(), categoryNumber(QStringLiteral("医疗支出")));
    EXPECT_EQ(count(QStringLiteral("1=1")), 1);
    expectBalance(savings, -80);
}

// Typing the split name into a classification item splits the transaction: the split dialog is
// handed the amount typed, and OK stores the parent under the split category with its parts.
TEST_F(EditDialogMoneyTest, ASplitMadeInAClassificationFieldIsStoredWithItsParts) {
    addClassification();
    auto* d = open(zelMTRTNew);
    QString unassigned;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        pick(e.cboET(5), QStringLiteral("交通支出"));
        pick(e.cboET(7), QStringLiteral("爸爸"));
        type(e.txtET(5), QStringLiteral("100"));
        seam.onDialog([&](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            unassigned = s.lblUnassigned->Caption();
            for (const auto& [category, amount] : {std::pair{"医疗支出", "40"}, {"交通支出", "60"}}) {
                click(s.cmdNew);
                pick(s.cboST(0), QString::fromUtf8(category));
                type(s.txtST(1), QString::fromUtf8(amount));
                click(s.cmdEditOK);
            }
            click(s.cmdDone);
        });
        type(e.cboET(7), gReservedSplit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        testsupport::settle();
        EXPECT_EQ(e.cboET(5)->Text(), gReservedSplit);
        EXPECT_EQ(e.cboET(7)->Text(), gReservedSplit);
        click(e.cmdOK);
    });
    EXPECT_EQ(unassigned, QStringLiteral("100.00")) << "the split dialog measures against the amount typed";
    EXPECT_FALSE(d->Cancel) << prompts().join(QLatin1Char('|')).toStdString();
    const int32_t parent = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> p = rows(QStringLiteral("TransactionRecordNumber=%1").arg(parent));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].category.toLong(), value(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9")).toLong());
    EXPECT_EQ(p[0].total, rt::CCur(rt::Variant(100)));
    EXPECT_TRUE(value(QStringLiteral("SELECT Classification1ItemNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1")
                          .arg(parent))
                    .isNull())
        << "the parent of a split carries no item of its own";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(parent))
                  .toLong(),
              2);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
    expectBalance(savings, -100);
}

// A line edit the amount check holds back while the user clicks another line: the corrected
// line is written onto itself, and the clicked line keeps its money.
TEST_F(EditDialogMoneyTest, ALineEditHeldBackByARefusalIsWrittenOntoItsOwnLine) {
    const int32_t medical = categoryNumber(QStringLiteral("医疗支出"));
    const int32_t transport = categoryNumber(QStringLiteral("交通支出"));
    const int32_t first = addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(40)), rt::Variant(medical));
    const int32_t second = addTempLine(zelTTDecrease, savings, rt::CCur(rt::Variant(15)), rt::Variant(transport));
    auto* d = new frmSplitTransaction(&main());
    d->AccountNumber = savings;
    d->ParentAccountEditTransactionType = zelMTRTNew;
    d->ParentAccountTransactionType = zelTTDecrease;
    d->TotalValue = rt::CCur(rt::Variant(55));
    drive<frmSplitTransaction>(d, [&](frmSplitTransaction& s) {
        auto* g = s.msgTransactionView;
        clickRow(g, 1);
        QTest::mouseClick(s.cmdEdit, Qt::LeftButton);
        ASSERT_EQ(s.EditMode(), 2);
        type(s.txtST(1), QStringLiteral("5O"));
        clickRow(g, 2);
        EXPECT_EQ(s.EditMode(), 2) << "the refused amount keeps the line in edit";
        type(s.txtST(1), QStringLiteral("50"));
        QTest::mouseClick(s.cmdEditOK, Qt::LeftButton);
        EXPECT_EQ(s.EditMode(), 0);
        EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("50.00"));
        EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("15.00"));
        click(s.cmdDone);
    });
    vbf::Unload(d);
    const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, first);
    EXPECT_EQ(lines[0].category.toLong(), medical);
    EXPECT_EQ(lines[0].total, rt::CCur(rt::Variant(50)));
    EXPECT_EQ(lines[1].number, second);
    EXPECT_EQ(lines[1].category.toLong(), transport);
    EXPECT_EQ(lines[1].total, rt::CCur(rt::Variant(15)));
    EXPECT_TRUE(balancesAgree());
}

// The split entry with no account, and the next-check-number entry with no account: the user is
// told (split) or the entry goes (number); what is finally stored has a real category and no
// literal "next check number" as its number.
TEST_F(EditDialogMoneyTest, TheSplitAndNextCheckNumberEntriesWithoutAnAccount) {
    auto* d = open(zelMTRTNew);
    int splitDialogs = 0;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        const std::size_t shown = seam.dialogs.size();
        pick(e.cboET(5), gReservedSplit);
        splitDialogs = int(seam.dialogs.size() - shown);
        EXPECT_EQ(e.cboET(5)->Text(), QString());
        EXPECT_EQ(e.cboET(5)->ListIndex(), -1);
        pick(e.cboET(11), gNextCheckNumberText);
        EXPECT_EQ(e.cboET(11)->Text(), QString()) << "no next check number without an account";
        pick(e.cboET(0), QStringLiteral("工资卡"));
        pick(e.cboET(5), QStringLiteral("医疗支出"));
        type(e.txtET(5), QStringLiteral("25"));
        click(e.cmdOK);
    });
    EXPECT_EQ(splitDialogs, 0);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.front().prompt, QStringLiteral("请先选择一个资金帐户后再进行分解交易操作。"));
    EXPECT_EQ(seam.messages.front().icon(), int(rt::vbExclamation));
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(stored));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].category.toLong(), categoryNumber(QStringLiteral("医疗支出")));
    EXPECT_TRUE(value(QStringLiteral("SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1")
                          .arg(stored))
                    .toString()
                    .isEmpty());
    expectBalance(savings, -25);
}

} // namespace
