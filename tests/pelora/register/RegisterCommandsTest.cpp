// The register's commands as a user gives them: marks, void, delete, move, adjust balance, split,
// and what the grid does while the entry row holds an edit. After every write the stored rows and
// running balances are checked against a recomputation.
#include "RegisterTestSupport.h"
#include "tests/support/Settle.h"

#include "pelora/modPelora.h"
#include "pelora/register/frmBalance.h"
#include "pelora/register/frmMoveTo.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "zel/ZelEnums.h"

#include <QTimer>

using namespace registertest;

namespace {

// Passed for each argument of ModifyTransactionRecordTableRecord that a call does not set.
const rt::Variant M = rt::Variant::missing();

class RegisterCommandsTest : public RegisterTest {
protected:
    // Opens the register of the largest account. The tests need more than ten data rows to find
    // rows of each kind.
    void SetUp() override {
        RegisterTest::SetUp();
        showRegister(h.largestAccount);
        ASSERT_GT(dataRows(), 10);
    }
    // The hooks, gEditState and the find and dialog state are globals. Resetting them here keeps
    // one test's settings out of the next.
    void TearDown() override {
        RegisterEntryHooks() = {};
        RegisterDialogHooks() = {};
        gEditState = 0;
        RegisterTest::TearDown();
    }

    // Selects the grid row and then runs the selection handler, so the register's selected record
    // follows the grid.
    void select(int32_t record) {
        SelectGridRow(0, grid(), gGridEventsEnabled, false, rowOf(record));
        OnRegisterSelectionChanged();
    }
    // The first listed row that the predicate accepts.
    int32_t firstRecord(const std::function<bool(const RegisterRecord&)>& accept) {
        // Runs from the first data row to the row before the last, which is the new-transaction
        // row. Returns 0 when no row matches.
        for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r) {
            const auto record = RegisterRecordOf(grid()->RowData(r));
            if (record && accept(*record)) return grid()->RowData(r);
        }
        return 0;
    }
    // A row belongs to the register's account when its account number is that account. Transfers
    // into this account are listed with the other account's number.
    static bool own(const RegisterRecord& r) { return !r.accountNumber.isNull() && r.accountNumber.toLong() == gCurrentAccountNumber; }
    int32_t plainOwnRow() {
        return firstRecord([](const RegisterRecord& r) {
            // Picks a common, non-transfer row whose own-side flag (low nibble) is unset, so
            // marking and voiding start from a known state.
            return own(r) && r.transactionRecordType == zelTRTCommon && r.transactionType != zelTTTransfer &&
                   (r.transactionFlagType & 15) == 0;
        });
    }
    // Counts TransactionRecord rows matching the given WHERE text.
    long count(const QString& where) {
        return rt::CLng(scalarOf(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE ") + where));
    }
};

TEST_F(RegisterCommandsTest, MarksWriteTheShownSideAndVoidTakesTheRowOutOfTheBalances) {
    const int32_t n = plainOwnRow();
    ASSERT_NE(n, 0);
    select(n);
    MarkSelectedAsFlag(zelTFTReconciled);
    // The mark goes into the low nibble, the shown side of an own row. Column 3 then shows its
    // letter.
    EXPECT_EQ(RegisterRecordOf(n)->transactionFlagType & 15, zelTFTReconciled);
    EXPECT_EQ(*RegisterSelectedRecordNumber(), n);
    EXPECT_EQ(grid()->TextMatrix(rowOf(n), 3), "R");
    // The same flag again writes nothing.
    MarkSelectedAsFlag(zelTFTReconciled);
    EXPECT_TRUE(seam.messages.empty());

    // Voiding toggles: the first call makes the row void and shows the void text in column 6, and
    // the second makes it common again. Balances are rechecked after each.
    MarkSelectedAsVoid();
    EXPECT_EQ(RegisterRecordOf(n)->transactionRecordType, zelTRTVoid);
    EXPECT_EQ(grid()->TextMatrix(rowOf(n), 6), kVoidText);
    expectBalancesFollowTheRows();
    MarkSelectedAsVoid();
    EXPECT_EQ(RegisterRecordOf(n)->transactionRecordType, zelTRTCommon);
    expectBalancesFollowTheRows();

    // A transfer seen from its receiving account is marked on that side only.
    const int32_t t = firstRecord([](const RegisterRecord& r) {
        return !own(r) && r.transactionType == zelTTTransfer && r.transactionRecordType == zelTRTCommon;
    });
    if (t != 0) {
        const int before = RegisterRecordOf(t)->transactionFlagType;
        select(t);
        MarkSelectedAsFlag(zelTFTCleared);
        // From the receiving side the mark goes to bits 4–6 and the low nibble is untouched. & 127
        // drops bit 128, so a flag of 161 reads (161 & 127) / 16 = 33 / 16 = 2.
        const int after = RegisterRecordOf(t)->transactionFlagType;
        EXPECT_EQ(after & 15, before & 15);
        EXPECT_EQ((after & 127) / 16, zelTFTCleared);
    }
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(RegisterCommandsTest, DeleteAsksRemovesTheRowAndNeverTheNewTransactionRow) {
    const int32_t n = plainOwnRow();
    select(n);
    const int rows = dataRows();
    seam.answerMessage(rt::vbNo);
    // Command 22 asks first; the answer No leaves the grid and the table unchanged.
    RegisterEditCommand(22);
    EXPECT_EQ(dataRows(), rows);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordNumber=%1").arg(n)), 1);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "删除此交易后将不能恢复。\r\n\r\n确实要删除此交易吗？");

    seam.answerMessage(rt::vbYes);
    RegisterEditCommand(22);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordNumber=%1").arg(n)), 0);
    EXPECT_EQ(dataRows(), rows - 1);
    EXPECT_EQ(rowOf(n), -1);
    expectBalancesFollowTheRows();

    // A removal asked for the new-transaction row removes nothing.
    RefreshRegisterAfterChange(4, grid()->Rows() - 1);
    EXPECT_EQ(dataRows(), rows - 1);
    EXPECT_TRUE(grid()->TextMatrix(grid()->Rows() - 1, 1).isEmpty());
}

TEST_F(RegisterCommandsTest, MoveToAnotherAccountChangesOnlyTheShownSide) {
    const int32_t n = plainOwnRow();
    select(n);
    const RegisterRecord before = *RegisterRecordOf(n);
    int32_t target = 0;
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmMoveTo&>(d);
        EXPECT_TRUE(dialog.MoveAccountNumber);
        // The list holds the fund accounts with the current one selected; choose another one.
        ASSERT_GE(dialog.lstAccount->ListIndex(), 0);
        EXPECT_EQ(dialog.lstAccount->ItemData(dialog.lstAccount->ListIndex()), gCurrentAccountNumber);
        // Index 1 is chosen when the current account is first in the list, otherwise index 0, so
        // the target always differs from the current account.
        const int other = dialog.lstAccount->ListIndex() == 0 ? 1 : 0;
        target = dialog.lstAccount->ItemData(other);
        dialog.lstAccount->setListIndex(other);
        dialog.cmdOK->Click();
    });
    const int rows = dataRows();
    RegisterEditCommand(20);
    ASSERT_NE(target, 0);
    const RegisterRecord after = *RegisterRecordOf(n);
    // The row moves to the target account with its total kept and leaves this register.
    EXPECT_EQ(after.accountNumber.toLong(), target);
    EXPECT_EQ(after.total, before.total);
    EXPECT_EQ(after.payeeNumber.isNull(), before.payeeNumber.isNull());
    EXPECT_EQ(dataRows(), rows - 1);
    EXPECT_EQ(rowOf(n), -1);
    expectBalancesFollowTheRows();
}

TEST_F(RegisterCommandsTest, MovingATransferOntoItsOtherAccountIsRefused) {
    const int32_t t = firstRecord([](const RegisterRecord& r) {
        return own(r) && r.transactionType == zelTTTransfer && r.transactionRecordType == zelTRTCommon;
    });
    ASSERT_NE(t, 0);
    select(t);
    const long other = RegisterRecordOf(t)->toOrFundAccountNumber.toLong();
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmMoveTo&>(d);
        // Selects the transfer's own other account. OK is refused with a message and Success stays
        // false, so the dialog is closed with Cancel.
        for (int i = 0; i < dialog.lstAccount->ListCount(); ++i)
            if (dialog.lstAccount->ItemData(i) == other) dialog.lstAccount->setListIndex(i);
        dialog.cmdOK->Click();
        EXPECT_FALSE(dialog.Success);
        dialog.cmdCancel->Click();
    });
    RegisterEditCommand(20);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt, "转帐交易的转出帐户与转入帐户不能为同一个帐户。请选择另外的帐户。");
    EXPECT_EQ(RegisterRecordOf(t)->accountNumber.toLong(), gCurrentAccountNumber);
    EXPECT_GE(rowOf(t), 0);
}

TEST_F(RegisterCommandsTest, AdjustBalanceWritesTheDifferenceDatedTodayAndSelectsIt) {
    const rt::Currency recorded =
        rt::CCur(scalarOf(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=%1").arg(gCurrentAccountNumber)));
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmBalance&>(d);
        EXPECT_EQ(dialog.lblBalanceInFile->Caption(), money(recorded));
        // The actual balance entered is 200 more than recorded, so an increase of 200 dated today
        // is written and selected. Label 4 then shows the new balance.
        dialog.txtActualBalance->setText(money(recorded + rt::Currency::fromDouble(200)));
        dialog.cmdOK->Click();
    });
    main().cmdAR(1)->Click();
    const auto n = RegisterSelectedRecordNumber();
    ASSERT_TRUE(n);
    const RegisterRecord r = *RegisterRecordOf(*n);
    EXPECT_EQ(r.transactionType, zelTTIncrease);
    EXPECT_EQ(r.total, rt::Currency::fromDouble(200));
    EXPECT_EQ(r.transactionDate.serial, rt::DateSerial(QDate::currentDate().year(), QDate::currentDate().month(),
                                                       QDate::currentDate().day()).serial);
    EXPECT_EQ(main().lblAR(4)->Caption(), money(recorded + rt::Currency::fromDouble(200)));
    expectBalancesFollowTheRows();

    // The recorded balance accepted unchanged writes nothing; a text that is no amount is refused.
    const long before = count(QStringLiteral("1=1"));
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmBalance&>(d);
        dialog.txtActualBalance->setText(QStringLiteral("abc"));
        dialog.cmdOK->Click();
        EXPECT_EQ(seam.messages.back().prompt, "您输入的数据不是一个有效的金额数。请重新输入。");
        dialog.txtActualBalance->setText(QString());
        dialog.cmdCancel->Click();
    });
    main().cmdAR(1)->Click();
    EXPECT_EQ(count(QStringLiteral("1=1")), before);
}

TEST(RegisterAdjustment, IncreaseOrDecreaseOfTheDifference) {
    const auto c = [](double v) { return rt::Currency::fromDouble(v); };
    // Equal balances give no adjustment. Otherwise the type follows the sign of actual minus
    // recorded and the amount is its size: 1000 to 850 is a decrease of 150, 1000 to 1200 an
    // increase of 200.
    EXPECT_FALSE(frmBalance::AdjustmentFor(c(1000), c(1000)));
    EXPECT_EQ(frmBalance::AdjustmentFor(c(1000), c(850))->transactionType, zelTTDecrease);
    EXPECT_EQ(frmBalance::AdjustmentFor(c(1000), c(850))->amount, c(150));
    EXPECT_EQ(frmBalance::AdjustmentFor(c(1000), c(1200))->transactionType, zelTTIncrease);
    EXPECT_EQ(frmBalance::AdjustmentFor(c(1000), c(1200))->amount, c(200));
    // A liability recorded at -500 (shown 500) and actually 600 (taken as -600): a decrease of 100.
    EXPECT_EQ(frmBalance::AdjustmentFor(c(-500), c(-600))->transactionType, zelTTDecrease);
    EXPECT_EQ(frmBalance::AdjustmentFor(c(-500), c(-600))->amount, c(100));
}

TEST_F(RegisterCommandsTest, SplitFromTheRegisterReattachesThePartsAndLeavesNoTemporaryRows) {
    // Finds a transaction of this account that has split parts.
    const rt::Variant parent = scalarOf(QStringLiteral(
        "SELECT TOP 1 T.TransactionRecordNumber FROM TransactionRecord AS T, SplitTransactionInfo AS S "
        "WHERE S.TransactionRecordNumber=T.TransactionRecordNumber AND T.AccountNumber=%1").arg(gCurrentAccountNumber));
    ASSERT_FALSE(parent.isNull());
    const int32_t n = rt::CLng(parent);
    const QString partsOf = QStringLiteral("TransactionRecordNumber IN (SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo "
                                           "WHERE TransactionRecordNumber=%1)").arg(n);
    const long parts = count(partsOf);
    ASSERT_GT(parts, 0);
    select(n);

    // Without the split dialog the command says so and changes nothing.
    RegisterDialogHooks().splitTransaction = nullptr;
    RegisterEditCommand(5);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "分解交易在此版本中尚不可用。");

    int shown = 0;
    bool finish = false;
    // Stands in for the split dialog. While it runs the parts exist as copies of record type 32,
    // and its return value decides whether the split is finished.
    RegisterDialogHooks().splitTransaction = [&](int32_t account, int32_t editType, int32_t, rt::Currency& total) {
        ++shown;
        EXPECT_EQ(account, gCurrentAccountNumber);
        EXPECT_EQ(editType, 2);
        EXPECT_EQ(total, RegisterRecordOf(n)->total);
        // The dialog starts from copies of the parts.
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), parts);
        return finish;
    };
    // A cancel deletes the copies and keeps the original parts.
    RegisterEditCommand(5);  // cancelled
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
    EXPECT_EQ(count(partsOf), parts);

    finish = true;
    // A finish also leaves no copies and the same number of parts. The parent gets the category
    // whose CategoryAttr is 9 and stays selected.
    RegisterEditCommand(5);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
    EXPECT_EQ(count(partsOf), parts);
    EXPECT_EQ(RegisterRecordOf(n)->categoryNumber.toLong(),
              rt::CLng(scalarOf(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9"))));
    EXPECT_EQ(*RegisterSelectedRecordNumber(), n);
    expectBalancesFollowTheRows();
    EXPECT_EQ(seam.messages.size(), 1u);
}

TEST_F(RegisterCommandsTest, ARefreshListsOnlyWhatTheFillWouldList) {
    // Last year's register: a transaction written today does not join it, and one moved to today
    // leaves it.
    choose(main().mnuTransactionViewDateRangeType(9));
    const int rows = dataRows();
    ASSERT_GT(rows, 1);
    const QDate d = QDate::currentDate();
    const rt::Variant today(rt::DateSerial(d.year(), d.month(), d.day()));
    rt::Variant number = rt::Variant::null();
    // Adds a transaction dated today. Refresh kind 1 with its number must not list it, because the
    // view shows only the previous year.
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, number, zelTTIncrease,
                                            rt::Variant(gCurrentAccountNumber), M, zelTRTNone, today, rt::Variant(QString()),
                                            M, M, M, M, M, M, M, M, zelTFTNone, M, M, rt::Variant(rt::Currency::fromDouble(5)), M,
                                            M, zelFTNone, M, M, gFundOrderType);
    RefreshRegisterAfterChange(1, rt::CLng(number));
    EXPECT_EQ(dataRows(), rows);
    EXPECT_EQ(rowOf(rt::CLng(number)), -1);

    const int32_t n = plainOwnRow();
    ASSERT_NE(n, 0);
    select(n);
    rt::Variant edited(n);
    // Redates a listed row to today; refresh kind 2 then drops it from the grid.
    gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, edited, zelTTNone, M, M, zelTRTNone, today, M,
                                            M, M, M, M, M, M, M, M, zelTFTNone, M, M, M, M, M, zelFTNone, M, M, gFundOrderType);
    RefreshRegisterAfterChange(2, grid()->Row());
    EXPECT_EQ(rowOf(n), -1);
    EXPECT_EQ(dataRows(), rows - 1);

    // All dates: both are listed again, in their place.
    choose(main().mnuTransactionViewDateRangeType(0));
    EXPECT_GE(rowOf(n), 0);
    EXPECT_GE(rowOf(rt::CLng(number)), 0);
    expectBalancesFollowTheRows();
}

TEST_F(RegisterCommandsTest, ThePendingEditKeepsItsRowAgainstDoubleClickAndDrag) {
    int begun = 0;
    // Records each edit begun instead of opening the entry row: mode 2 for an existing row, 1 for
    // a new transaction.
    RegisterEntryHooks().beginEditTransaction = [&](int mode) {
        ++begun;
        gEditState = mode;
        gEditRow = grid()->Row();
    };
    const int32_t n = plainOwnRow();
    select(n);
    emit grid()->DblClick();
    ASSERT_EQ(begun, 1);
    EXPECT_EQ(gEditState, 2);
    // A second double-click, a drag over other rows: the edit and its row stay.
    emit grid()->DblClick();
    emit grid()->MouseMove(1, 0, 10, 10);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(*RegisterSelectedRecordNumber(), n);
    // Without an edit, a double-click on the new-transaction row begins a new transaction.
    gEditState = 0;
    // With no edit pending, a double-click on the last row (the new-transaction row) begins mode
    // 1.
    SelectGridRow(0, grid(), gGridEventsEnabled, false, grid()->Rows() - 1);
    emit grid()->DblClick();
    EXPECT_EQ(gEditState, 1);
}

TEST_F(RegisterCommandsTest, ARightClickSelectsItsRowButNeverMovesAPendingEdit) {
    main().show();
    testsupport::settle();
    vbf::FlexGrid* g = grid();
    // A point of the viewport over a data row other than the selected one.
    const auto pointOfOtherRow = [&]() -> std::optional<QPoint> {
        // Scans the viewport from the top for a data row that is neither selected nor the
        // new-transaction row.
        for (int y = 0; y < g->viewport()->height(); ++y) {
            const int row = g->cellAt(QPoint(5, y)).y();
            if (row >= g->FixedRows() && row < g->Rows() - 1 && row != g->Row()) return QPoint(5, y);
        }
        return std::nullopt;
    };
    const auto rightClick = [&](QPoint at) {
        // The Edit menu pops up; the user closes it without a choice.
        QTimer::singleShot(100, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, at);
        testsupport::settle();
    };
    SelectGridRow(0, g, gGridEventsEnabled, false, g->TopRow());
    const auto other = pointOfOtherRow();
    ASSERT_TRUE(other);
    const int target = g->cellAt(*other).y();
    rightClick(*other);
    EXPECT_EQ(g->Row(), target);

    // With an edit pending on the selected row, the right-click leaves the selection there.
    gEditState = 2;
    gEditRow = g->Row();
    const auto again = pointOfOtherRow();
    ASSERT_TRUE(again);
    rightClick(*again);
    EXPECT_EQ(g->Row(), gEditRow);
}

TEST_F(RegisterCommandsTest, AFailedFillIsReportedAndTheGridDrawsAgain) {
    // The split parts of other accounts' transactions cannot be looked up: the fill fails on the
    // first one it meets.
    rsSplitTransactionInfo->Close();
    choose(main().mnuTransactionViewRangeType(1));
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith(QStringLiteral("不能显示此帐户的交易。")));
    EXPECT_TRUE(grid()->Redraw());
    // After reopening the recordset, the next fill succeeds without a second message.
    rsSplitTransactionInfo = gDb->OpenRecordset(QStringLiteral("SplitTransactionInfo"), dao::dbOpenTable);
    choose(main().mnuTransactionViewRangeType(0));
    EXPECT_EQ(seam.messages.size(), 1u);
    expectBalancesFollowTheRows();
}

TEST_F(RegisterCommandsTest, ClosingTheFileForgetsTheFindConditions) {
    gFundFindCondition = QStringLiteral(" AND PayeeNumber= 3");
    gInvestmentFindCondition = QStringLiteral(" AND TransactionType= 2");
    // Closing the data file clears both stored find conditions.
    CloseDataFile();
    EXPECT_TRUE(gFundFindCondition.isEmpty());
    EXPECT_TRUE(gInvestmentFindCondition.isEmpty());
}

} // namespace
