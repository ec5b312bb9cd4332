// Split lines that reach beyond the split dialog: a buy of an investment entered and changed as a
// line (the investment dialog writes it), and the lines of a scheduled split copied for one
// occurrence. The stored parts and the running balances are checked after the parent is stored.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"
#include "tests/support/TextShown.h"
#include "tests/pelora/UserHands.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmSplitTransaction.h"
#include "pelora/views/frmBuyInvestment.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"

#include <QFontMetrics>

using namespace editdialogtest;

namespace {

// Tests split lines that other dialogs write into: a buy of an investment entered as a line
// through the investment dialog, and the lines of a scheduled split copied when one occurrence is
// entered. Each test opens the edit dialog through open() and sets its nested onDialog handlers
// before the command that opens the split dialog and, inside it, the investment dialog. buy()
// stands for the user in that investment dialog. After the parent is stored, partsOf() reads the
// parts through SplitTransactionInfo and quantityOf() reads a row's quantity. balancesAgree() then
// checks the balances against a recount.
class SplitLinesTest : public EditDialogTest {
protected:
    // Adds an investment account and one item for it; the item's number comes back through n, and
    // the two names are the ones buy() picks.
    void SetUp() override {
        EditDialogTest::SetUp();
        stocks = addAccount(zelATInvestment, QStringLiteral("股票帐户"));
        rt::Variant n(0);
        dao::RecordsetPtr items = gDb->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
        EXPECT_TRUE(gZel.ModifyAccountItemTableRecord(zelMTRTNew, gDb, items, n, rt::Variant(0), QStringLiteral("长江电力")));
        items->Close();
        item = n.toLong();
    }
    // Like the first test file's open(), but always a new fund decrease dated 2024-03-05;
    // TransactionRecordNumber is left unset unless a test sets it.
    frmEditTransaction* open() {
        auto* d = new frmEditTransaction(&main());
        d->BasicAccountType = zelBATFund;
        d->EditTransactionType = zelMTRTNew;
        d->TransactionType = zelTTDecrease;
        d->TransactionDate = rt::DateSerial(2024, 3, 5);
        return d;
    }
    static void choose(vbf::ComboBox* list, const QString& text) {
        EXPECT_TRUE(peloratest::hands::chooseEntry(list, text)) << "no entry " << text.toStdString();
    }
    // The user fills the investment dialog's quantity and price (and, for a new buy, its account
    // and item) and presses OK or Cancel.
    static void buy(frmBuyInvestment& b, const QString& quantity, const QString& price, bool ok) {
        // No account chosen yet means a new buy; when a line is changed the dialog opens with the
        // line's account and item already set.
        if (b.cboBI(0)->ListIndex() < 0) {
            choose(b.cboBI(0), QStringLiteral("股票帐户"));
            choose(b.cboBI(1), QStringLiteral("长江电力"));
        }
        // Box 0 takes the quantity and box 1 the price; focus goes to each box before its text is
        // set.
        for (const auto& [box, text] : {std::pair{0, quantity}, {1, price}}) {
            b.txtBI(box)->SetFocus();
            b.txtBI(box)->setText(text);
        }
        // Moving focus to box 4 and settling lets the dialog handle the typed price before OK or
        // Cancel is pressed.
        b.txtBI(4)->SetFocus();
        testsupport::settle();
        QTest::mouseClick(ok ? b.cmdOK : b.cmdCancel, Qt::LeftButton);
        testsupport::settle();
    }
    // A part is any row whose number SplitTransactionInfo lists under the parent's number.
    std::vector<Row> partsOf(int32_t parent) {
        return rows(QStringLiteral("TransactionRecordNumber IN (SELECT SplitTransactionRecordNumber FROM "
                                   "SplitTransactionInfo WHERE TransactionRecordNumber=%1)")
                        .arg(parent));
    }
    double quantityOf(int32_t record) {
        return value(QStringLiteral("SELECT Quantity FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(record))
            .toDouble();
    }
    int32_t stocks = 0, item = 0;
};

// As the dialog first shows, its three columns share the grid's width (the comment column is
// fitted before the grid is on the screen), and a chosen category shows whole in its column.
TEST_F(SplitLinesTest, TheDialogOpensWithEveryColumnAndAChosenCategoryShowsWhole) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        seam.onDialog([&](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            vbf::FlexGrid* g = s.msgTransactionView;
            // Column widths are kept in twips; comparing with font metrics needs pixels for this
            // grid.
            const auto px = [&](int col) { return vbf::twipsToPixelsX(g->ColWidth(col), g); };
            const int header = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("注释"));
            // The comment column must be more than twice its header's width even with no line,
            // sized before the grid is on the screen.
            EXPECT_GT(px(1), 2 * header) << "the comment column, " << px(1) << " px, before any line";
            // The three columns together reach within 8 px of the viewport width, leaving no wide
            // gap at the right.
            EXPECT_GE(px(0) + px(1) + px(2), g->viewport()->width() - 8) << "the columns fill the grid";
            EXPECT_TRUE(g->ColIsVisible(g->Cols() - 1));
            savePicture(s, QStringLiteral("split-first-showing.png"));

            click(s.cmdNew);
            const QString category = QStringLiteral("娱乐健身支出");
            pick(s.cboST(0), category);
            EXPECT_EQ(s.cboST(0)->Text(), category);
            // A scroll of 0 means the line edit shows the chosen text from its first character,
            // not scrolled to the end.
            EXPECT_EQ(testsupport::scrolledBy(s.cboST(0)->lineEdit()), 0) << "the chosen category shows whole";
            const QString sub = QStringLiteral("看电影录像");
            pick(s.cboST(1), sub);
            EXPECT_EQ(testsupport::scrolledBy(s.cboST(1)->lineEdit()), 0) << "and so does its subcategory";
            savePicture(s, QStringLiteral("split-category-editing.png"));
            type(s.txtST(1), QStringLiteral("40"));
            click(s.cmdEditOK);
            // Header row, the one line and the blank row for the next line.
            ASSERT_EQ(g->Rows(), 3);
            // Only the cell's first line, up to the carriage return, holds the category text.
            const QString cell = g->TextMatrix(1, 0).section(QLatin1Char('\r'), 0, 0);
            const QString chosen = category + QLatin1Char(':') + sub;
            // Checked only when the category, its subcategory and an 8 px margin fit the column,
            // so a wider font cannot fail the test.
            if (QFontMetrics(g->font()).horizontalAdvance(chosen) + 8 <= px(0)) {
                EXPECT_EQ(cell, chosen) << "the category and subcategory fit their column";
            }
            savePicture(s, QStringLiteral("split-category-chosen.png"));
            click(s.cmdCancel);
        });
        // The handler set above runs when this command opens the split dialog; after its Cancel
        // the edit dialog is cancelled too.
        e.mnuETSplit_Click();
        click(e.cmdCancel);
    });
    vbf::Unload(d);
}

TEST_F(SplitLinesTest, ABuyOfAnInvestmentIsALineTheInvestmentDialogWritesAndChanges) {
    auto* d = open();
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        seam.onDialog([&](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            // A new line: choosing the buy entry hands the line to the investment dialog, whose
            // write ends the line edit.
            int bought = 0;
            // Set inside the split handler, so it answers the investment dialog that the buy entry
            // opens; the counter shows it opened once each time.
            seam.onDialog([&](QDialog& b) {
                ++bought;
                buy(static_cast<frmBuyInvestment&>(b), QStringLiteral("100"), QStringLiteral("2"), true);
            });
            click(s.cmdNew);
            // Picking the buy entry hands the line to the investment dialog: 100 at 2 gives the
            // line's 200.00.
            pick(s.cboST(0), gReservedBuyInvestment);
            EXPECT_EQ(bought, 1);
            EXPECT_EQ(s.EditMode(), 0) << "the investment dialog wrote the line";
            ASSERT_EQ(s.msgTransactionView->Rows(), 3) << "one line and the blank row";
            EXPECT_EQ(s.msgTransactionView->TextMatrix(1, 2), QStringLiteral("200.00"));
            const std::vector<Row> line = rows(QStringLiteral("TransactionRecordType=32"));
            ASSERT_EQ(line.size(), 1u);
            // The line is a buy in the investment account, and its other account is the savings
            // account the payment comes from.
            EXPECT_EQ(line[0].type, zelTTBuy);
            EXPECT_EQ(line[0].account, stocks);
            EXPECT_EQ(line[0].toOrFund.toLong(), savings);

            // Changing the line opens the investment dialog over it; cancelled there, the line stays.
            seam.onDialog([&](QDialog& b) {
                ++bought;
                auto& dialogBuy = static_cast<frmBuyInvestment&>(b);
                EXPECT_EQ(dialogBuy.txtBI(0)->Text(), QStringLiteral("100"));
                buy(dialogBuy, QStringLiteral("300"), QStringLiteral("2"), false);
            });
            s.msgTransactionView->setRow(1);
            click(s.cmdEdit);
            EXPECT_EQ(bought, 2);
            EXPECT_EQ(s.EditMode(), 0);
            EXPECT_EQ(quantityOf(line[0].number), 100);
            EXPECT_EQ(s.msgTransactionView->TextMatrix(1, 2), QStringLiteral("200.00"));
            // Confirmed there, the row shows the rewritten line.
            seam.onDialog([&](QDialog& b) {
                ++bought;
                buy(static_cast<frmBuyInvestment&>(b), QStringLiteral("150"), QStringLiteral("2"), true);
            });
            s.msgTransactionView->setRow(1);
            click(s.cmdEdit);
            EXPECT_EQ(bought, 3);
            EXPECT_EQ(s.EditMode(), 0);
            EXPECT_EQ(quantityOf(line[0].number), 150);
            EXPECT_EQ(s.msgTransactionView->TextMatrix(1, 2), QStringLiteral("300.00"));
            savePicture(s, QStringLiteral("split-buy-investment.png"));
            click(s.cmdDone);
        });
        e.mnuETSplit_Click();
        // The parent's amount is the line's 300 once the split dialog closes.
        EXPECT_EQ(e.cboET(5)->Text(), gReservedSplit);
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("300.00"));
        click(e.cmdOK);
    });
    ASSERT_FALSE(d->Cancel);
    const int32_t parent = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> parts = partsOf(parent);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].type, zelTTBuy);
    EXPECT_EQ(parts[0].account, stocks);
    EXPECT_EQ(parts[0].toOrFund.toLong(), savings);
    EXPECT_EQ(parts[0].total, rt::CCur(rt::Variant(300)));
    EXPECT_EQ(quantityOf(parts[0].number), 150);
    // No row of record type 32 or 64 is left once the parent is stored.
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32 OR TransactionRecordType=64")), 0);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(SplitLinesTest, TheLinesCopiedForAnOccurrenceCarryTheSchedulesFlagAndBecomeItsParts) {
    // A scheduled split payment, entered through the dialog.
    auto* d = open();
    // Stored as a scheduled split with the two lines of the fixture's helper, 40 and 15.
    d->IsPaymentCalendarTransaction = true;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        splitIntoTwoLinesNext();
        e.mnuETSplit_Click();
        click(e.cmdOK);
    });
    ASSERT_FALSE(d->Cancel);
    const int32_t scheduled = d->TransactionRecordNumber;
    vbf::Unload(d);
    ASSERT_EQ(partsOf(scheduled).size(), 2u);
    // The flag the schedule's row was stored with, which the copied lines must carry.
    const int32_t scheduleFlag = rows(QStringLiteral("TransactionRecordNumber=%1").arg(scheduled))[0].flag;

    // One occurrence entered: the lines are there when the dialog opens, with the schedule's flag.
    d = open();
    d->EnterPaymentCalendarTransactionWork = true;
    d->TransactionRecordNumber = scheduled;
    d->TransactionDate = rt::DateSerial(2024, 3, 5);
    // Moves the schedule one month on when the occurrence is entered.
    d->NextDueDate = [](rt::Date day, int32_t, int32_t) {
        const QDate q = day.toQDate().addMonths(1);
        return rt::DateSerial(q.year(), q.month(), q.day());
    };
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        // Read while the dialog is open: the copies exist before OK, each with the schedule's flag
        // and the savings account.
        const std::vector<Row> lines = rows(QStringLiteral("TransactionRecordType=32"));
        ASSERT_EQ(lines.size(), 2u);
        for (const Row& line : lines) {
            EXPECT_EQ(line.flag, scheduleFlag) << "the schedule's flag, not the record type";
            EXPECT_EQ(line.account, savings);
        }
        EXPECT_EQ(e.cboET(5)->Text(), gReservedSplit);
        click(e.cmdOK);
    });
    ASSERT_FALSE(d->Cancel);
    const int32_t entered = d->TransactionRecordNumber;
    vbf::Unload(d);
    // The occurrence is a new row, not the schedule's.
    ASSERT_NE(entered, scheduled);
    const std::vector<Row> parts = partsOf(entered);
    ASSERT_EQ(parts.size(), 2u);
    std::vector<rt::Currency> totals;
    for (const Row& p : parts) {
        EXPECT_EQ(p.flag, scheduleFlag);
        EXPECT_EQ(p.account, savings);
        EXPECT_EQ(p.type, zelTTDecrease);
        // The parts keep the decrease type, flag and account, but none carries the payment
        // calendar bit.
        EXPECT_EQ(p.recordType & zelTRTPaymentCalendar, 0) << "the occurrence's parts are no schedule";
        totals.push_back(p.total);
    }
    // The two parts hold 40 and 15 in this order, and the entered parent holds their sum, 55.
    EXPECT_EQ(totals, (std::vector<rt::Currency>{rt::CCur(rt::Variant(40)), rt::CCur(rt::Variant(15))}));
    EXPECT_EQ(rows(QStringLiteral("TransactionRecordNumber=%1").arg(entered))[0].total, rt::CCur(rt::Variant(55)));
    // The schedule still has its own two parts after the occurrence took copies.
    EXPECT_EQ(partsOf(scheduled).size(), 2u) << "the schedule keeps its own parts";
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32 OR TransactionRecordType=64")), 0);
    EXPECT_TRUE(balancesAgree());
}

} // namespace
