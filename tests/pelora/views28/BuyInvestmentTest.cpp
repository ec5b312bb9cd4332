// The investment buy dialog over the main window, as the register and the field checks open it:
// a new buy with its commission carried in the total, a date required, a refused write that keeps
// the dialog open and the file unchanged, and an edit of a stored buy.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"

#include "pelora/views/frmBuyInvestment.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/TextBox.h"

using namespace views28test;

// Opens the dialog over the main window, as its callers do, and lets `drive` work it; gives Cancel.
namespace {
// Runs the modal dialog and reports its Cancel flag; when `written` is given, it also receives the
// record number the dialog holds once it has closed.
bool runBuy(rt::test::ScriptedSeam& seam, int32_t mode, int32_t record, const std::function<void(frmBuyInvestment&)>& drive,
            int32_t* written = nullptr) {
    // The handler runs while the modal Show is blocking. Activating the dialog first means the
    // typed text, focus moves and clicks in `drive` reach it.
    seam.onDialog([drive](QDialog& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        drive(static_cast<frmBuyInvestment&>(d));
    });
    auto* dialog = new frmBuyInvestment;
    dialog->EditTransactionType = mode;
    dialog->TransactionRecordNumber = record;
    dialog->TransactionDate = rt::DateSerial(2024, 8, 1);
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    // Cancel and the record number are read before Unload, because they are not read again after
    // the dialog is unloaded.
    const bool cancel = dialog->Cancel;
    if (written)
        *written = dialog->TransactionRecordNumber;
    vbf::Unload(dialog);
    return cancel;
}
} // namespace

TEST_F(Views28Test, BuyDialogWritesANewBuyWithItsCommissionInTheTotalAndNeedsADate) {
    ASSERT_TRUE(startWith());
    // The row count taken here proves that only the final OK wrote a row, and that the two refused
    // attempts wrote nothing.
    const long before = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    bool stayedWithoutDate = false, stayedWithLongNumber = false;
    int32_t record = 0;
    const bool cancel = runBuy(seam, 1, 0, [&](frmBuyInvestment& d) {
        EXPECT_EQ(d.txtBI(5)->Text(), "2024-8-1") << "the caller's date is proposed";
        chooseEntry(d.cboBI(0), "股票帐户");
        chooseEntry(d.cboBI(1), "招商银行");
        type(d.txtBI(0), "100");
        type(d.txtBI(1), "30");
        type(d.txtBI(3), "5");
        // Leaving the commission box makes the dialog recompute the total, and settle lets the
        // queued focus events run.
        d.txtBI(4)->SetFocus();
        testsupport::settle();
        // Worked example: 100 x 30 = 3,000, plus the commission of 5, gives 3,005.00.
        EXPECT_EQ(d.txtBI(2)->Text(), "3,005.00") << "total = quantity x price + commission";
        chooseEntry(d.cboBI(2), "证券资金");
        // Without a date the buy is refused and the dialog keeps what was typed.
        type(d.txtBI(5), "");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        stayedWithoutDate = d.isVisible() && d.txtBI(0)->Text() == "100";
        // A number too long for its field: the library refuses, nothing is written, the dialog stays.
        type(d.txtBI(5), "2024-8-2");
        d.cboBI(3)->SetFocus();
        d.cboBI(3)->setText("123456789");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        stayedWithLongNumber = d.isVisible() && d.cboBI(3)->Text() == "123456789";
        d.cboBI(3)->setText("");
        // With the number box empty, this third OK is accepted and closes the dialog, which ends
        // `drive`.
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }, &record);
    EXPECT_TRUE(stayedWithoutDate);
    EXPECT_TRUE(stayedWithLongNumber);
    const QStringList asked = prompts();
    // Prompts are checked in order: the missing-date refusal comes first, then the number-length
    // refusal.
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked[0], "您必须输入买入的日期。");
    EXPECT_EQ(asked[1], "交易号码只能为8个数字、字母或其他符号，或者为4个汉字。请输入一个在此范围内的交易号码。");
    ASSERT_FALSE(cancel);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), before + 1);
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(record), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("TransactionType").toLong(), zelTTBuy);
    EXPECT_EQ(rs->Fields("AccountNumber").toLong(), hh.stocks);
    EXPECT_EQ(rs->Fields("ToOrFundAccountNumber").toLong(), hh.stockFund);
    EXPECT_EQ(rt::CDbl(rs->Fields("Total")), 3005);
    // The stored date is the retyped 2024-8-2, not the proposed 2024-8-1.
    EXPECT_EQ(rt::CDate(rs->Fields("TransactionDate")), rt::DateSerial(2024, 8, 2));
    rs->Close();
    EXPECT_TRUE(derivedDataAgree()) << "fund balance, running balances, holding value and latest price follow";

    // The investment manager shows the new holding at the buy's price.
    show(wndInvestmentManager);
    vbf::FlexGrid* g = main().msgIM(1);
    bool found = false;
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == "招商银行" && g->TextMatrix(r, 4).toInt() == hh.stocks) {
            EXPECT_EQ(g->TextMatrix(r, 2), "100");
            EXPECT_EQ(g->TextMatrix(r, 1), "30.00");
            // The holding's value is quantity x price, 100 x 30 = 3,000.00. The commission counts
            // in the transaction's total but not in the holding.
            EXPECT_EQ(g->TextMatrix(r, 3), "3,000.00");
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(Views28Test, BuyDialogEditsAStoredBuyAndWritesNothingWhenNothingChanged) {
    ASSERT_TRUE(startWith());
    // The query selects the record number of the stored bond buy, and the value `count` returns is
    // used as that number.
    const int32_t record = int32_t(count(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE "
                                                        "TransactionType=2 AND AccountNumber=%1 AND AccountItemNumber=%2")
                                             .arg(hh.bonds)
                                             .arg(hh.bond)));
    QStringList shown;
    // Mode 2 opens the stored record for editing. OK with nothing changed leaves Cancel true, so
    // runBuy returns true.
    EXPECT_TRUE(runBuy(seam, 2, record, [&](frmBuyInvestment& d) {
        shown << d.cboBI(0)->Text() << d.cboBI(1)->Text() << d.txtBI(0)->Text() << d.txtBI(1)->Text() << d.txtBI(2)->Text()
              << d.txtBI(3)->Text() << d.cboBI(2)->Text() << d.txtBI(5)->Text();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    })) << "OK without a change writes nothing";
    // Shown total: 10 x 101.25 = 1,012.50, with a commission of 0.00.
    EXPECT_EQ(shown, QStringList({"债券帐户", "国债2010", "10", "101.25", "1,012.50", "0.00", "活期储蓄", "2024-5-1"}));

    EXPECT_FALSE(runBuy(seam, 2, record, [&](frmBuyInvestment& d) {
        type(d.txtBI(0), "20");
        // Leaving the quantity box recomputes the total before OK is clicked.
        d.txtBI(1)->SetFocus();
        testsupport::settle();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT Quantity,Total FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(record),
        dao::dbOpenSnapshot);
    EXPECT_EQ(rt::CDbl(rs->Fields("Quantity")), 20);
    // Worked example: 20 x 101.25 = 2,025, since the commission stays at 0.
    EXPECT_EQ(rt::CDbl(rs->Fields("Total")), 2025);
    rs->Close();
    EXPECT_TRUE(derivedDataAgree());
}

TEST_F(Views28Test, BuyDialogChecksAChoiceAtOnceAndNamesThePayeeAsTheFundAccountsKindDoes) {
    ASSERT_TRUE(startWith());
    const rt::Variant M = rt::Variant::missing();
    rt::Variant loan = rt::Variant::empty();
    ASSERT_TRUE(gZel.ModifyAccountTableRecord(zelMTRTNew, gDb, rsAccount, loan, zelATLiability, QStringLiteral("房贷"), M, M,
                                              M, M, M, M, M, M, rt::Variant(rt::Currency::fromDouble(-1000)), M, M, M, M,
                                              M));
    // Choosing a fund account checks it at once; the payee label follows the account's kind.
    QStringList captions;
    runBuy(seam, 1, 0, [&](frmBuyInvestment& d) {
        captions << d.lblBI(10)->Caption();
        chooseEntry(d.cboBI(2), "房贷");
        captions << d.lblBI(10)->Caption();
        chooseEntry(d.cboBI(2), "证券资金");
        captions << d.lblBI(10)->Caption();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    // The payee label reads 债权人 while the liability is chosen and 收款人 for the fund account before
    // and after.
    EXPECT_EQ(captions, QStringList({"收款人(&Y):", "债权人(&Y):", "收款人(&Y):"}));
    // Choosing the liability is checked at once without any prompt, and Cancel closes the dialog
    // without asking.
    EXPECT_TRUE(prompts().isEmpty());
}
