// The transaction edit dialog driven as a user drives it, in each of its modes: a new
// transaction, an edited one, a new and an edited scheduled transaction and the entry of one
// occurrence; the split, flag and void commands; OK, Cancel and the close box; a store the library
// refuses. After each, the stored rows and the running balances agree with a recomputation.
#include "tests/pelora/editdialog/EditDialogFixture.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmSplitTransaction.h"
#include "pelora/fields/PickLists.h"
#include "pelora/views/frmAddToPaymentCalendar.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/runtime/Format.h"

using namespace editdialogtest;

namespace {

// Tests the transaction edit dialog by building it unshown with open(), letting the caller set
// more of its public fields, and then running it under drive<> while the callback clicks, picks
// and types as a user would. Rows the dialog must find are written first through the library's
// ModifyTransactionRecordTableRecord, either in addTransaction or inline. After the dialog closes,
// the tests read its Cancel, TransactionRecordNumber or FrequencyInfoModified before vbf::Unload.
// Then they check the stored rows with rows(), count() or value(). Most tests end with
// balancesAgree(), which checks the running balances against a recount.
class EditTransactionDialogTest : public EditDialogTest {
protected:
    // Builds the dialog for a fund account with a decrease dated 2024-03-05 and does not show it,
    // so a test can change TransactionType, IsPaymentCalendarTransaction or the occurrence fields
    // before drive<> runs it; record 0 is passed for a new transaction, a stored record number for
    // an edit or an occurrence.
    frmEditTransaction* open(int32_t editType, int32_t record = 0) {
        auto* d = new frmEditTransaction(&main());
        d->BasicAccountType = zelBATFund;
        d->EditTransactionType = editType;
        d->TransactionRecordNumber = record;
        d->TransactionType = zelTTDecrease;
        d->TransactionDate = rt::DateSerial(2024, 3, 5);
        return d;
    }
    // Formats with gDateFormat, the format the dialog's own date boxes show, so a text typed with
    // it is read back as the intended day and the shown date can be compared as text.
    static QString dateText(rt::Date d) { return rt::Format(rt::Variant(d), gDateFormat); }

    // Writes a row straight through the library, not the dialog; n receives the new record number.
    // For a schedule (any frequency but zelFTNone) the interval is 1 and the last due date is
    // zelMaxDate(), so the schedule never runs out; for a plain row both are left missing. Every
    // row gets the same stored comment text.
    int32_t addTransaction(int32_t type, int32_t account, double total, int32_t recordType = zelTRTCommon,
                           int32_t flag = 0, rt::Variant category = rt::Variant::null(),
                           int32_t frequency = zelFTNone, rt::Date date = rt::DateSerial(2024, 3, 1)) {
        rt::Variant n(0);
        // EXPECT_TRUE rather than ASSERT, so a refused store marks the test failed but still
        // returns whatever n then holds.
        EXPECT_TRUE(gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, n, type, rt::Variant(account), rt::Variant::missing(), recordType,
            rt::Variant(date), rt::Variant(QString()), rt::Variant::null(), rt::Variant::null(), category,
            rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), flag,
            rt::Variant::missing(), rt::Variant::missing(), rt::Variant(rt::CCur(rt::Variant(total))),
            rt::Variant(QStringLiteral("原注释")), rt::Variant::missing(), frequency,
            frequency == zelFTNone ? rt::Variant::missing() : rt::Variant(1),
            frequency == zelFTNone ? rt::Variant::missing() : rt::Variant(gZel.zelMaxDate()), gFundOrderType));
        return n.toLong();
    }
    // Has the shape the dialog's NextDueDate expects: the middle argument is ignored and everyN
    // months are added through QDate, so 2024-03-10 with everyN 1 gives 2024-04-10, and QDate
    // clamps a day past the month's end (2024-01-31 gives 2024-02-29).
    static rt::Date monthLater(rt::Date d, int32_t, int32_t everyN) {
        const QDate q = d.toQDate().addMonths(everyN);
        return rt::DateSerial(q.year(), q.month(), q.day());
    }
};

TEST_F(EditTransactionDialogTest, ANewPaymentIsStoredFromWhatTheUserEntered) {
    auto* d = open(zelMTRTNew);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("编辑交易"));
        // The frequency frame belongs only to scheduled transactions, so a plain new payment keeps
        // it hidden.
        EXPECT_FALSE(e.fraFrequency->isVisible());
        pick(e.cboET(0), QStringLiteral("工资卡"));
        // A payee name not in the list is typed, not picked; the count after the dialog shows it
        // was written to the Payee table.
        type(e.cboET(4), QStringLiteral("超市"));
        pick(e.cboET(5), QStringLiteral("医疗支出"));
        type(e.txtET(5), QStringLiteral("88.8"));
        type(e.txtET(1), QStringLiteral("药"));
        savePicture(e, QStringLiteral("edit-transaction-new.png"));
        click(e.cmdOK);
    });
    // Cancel false means OK stored the transaction, and TransactionRecordNumber then holds the
    // number of the new row, which is read before Unload.
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(stored));
    ASSERT_EQ(r.size(), 1u);
    // Neither type nor date was chosen in the dialog; both come from open()'s defaults.
    EXPECT_EQ(r[0].type, zelTTDecrease);
    EXPECT_EQ(r[0].account, savings);
    EXPECT_EQ(r[0].category.toLong(), categoryNumber(QStringLiteral("医疗支出")));
    // Compared as currency, so the typed 88.8 is checked at its exact stored value, not as a
    // double.
    EXPECT_EQ(r[0].total, rt::CCur(rt::Variant(88.8)));
    EXPECT_EQ(r[0].comment, QStringLiteral("药"));
    // The payee typed was added on the spot.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName='超市'")).toLong(), 1);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, OkWithoutAnAccountIsRefusedAndTheDialogStaysOpen) {
    auto* d = open(zelMTRTNew);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        type(e.txtET(5), QStringLiteral("5"));
        click(e.cmdOK);
        // The refusal is a message, seen through the seam; the dialog stays up, so the callback
        // must still close it with Cancel.
        ASSERT_FALSE(seam.messages.empty());
        EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("您必须选择一个资金帐户。"));
        EXPECT_TRUE(e.isVisible());
        click(e.cmdCancel);
    });
    EXPECT_TRUE(d->Cancel);
    vbf::Unload(d);
    // A condition that always holds counts every row, so nothing at all was stored.
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

TEST_F(EditTransactionDialogTest, AnEditChangesOnlyWhatWasChangedAndKeepsTheOtherAccountsFlag) {
    // A transfer whose receiving account has cleared it.
    rt::Variant n(0);
    // The flag passed is zelTFTCleared times 16: the receiving account's mark kept in the flag's
    // upper part, with this account's own part left at zero.
    ASSERT_TRUE(gZel.ModifyTransactionRecordTableRecord(
        zelMTRTNew, gDb, rsTransactionRecord, n, zelTTTransfer, rt::Variant(savings), rt::Variant::missing(),
        zelTRTCommon, rt::Variant(rt::DateSerial(2024, 3, 1)), rt::Variant(QString()), rt::Variant(cash),
        rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
        rt::Variant::null(), rt::Variant::null(), zelTFTCleared * 16, rt::Variant::missing(), rt::Variant::missing(),
        rt::Variant(rt::CCur(rt::Variant(30))), rt::Variant(QStringLiteral("原注释")), rt::Variant::missing(), zelFTNone,
        rt::Variant::missing(), rt::Variant::missing(), gFundOrderType));
    const int32_t t = n.toLong();
    auto* d = open(zelMTRTEdit, t);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        // For a transfer, cboET(2) and cboET(3) show the paying and the receiving account, and the
        // amount is shown with two decimals.
        EXPECT_EQ(e.cboET(2)->Text(), QStringLiteral("工资卡"));
        EXPECT_EQ(e.cboET(3)->Text(), QStringLiteral("钱包"));
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("30.00"));
        EXPECT_EQ(e.txtET(1)->Text(), QStringLiteral("原注释"));
        type(e.txtET(5), QStringLiteral("45"));
        // Marked as cleared through the pop-up's command.
        e.mnuETMarkAsFlag_Click(2);
        EXPECT_EQ(e.lblET(17)->Caption(), QStringLiteral("已对帐"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(t));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].total, rt::CCur(rt::Variant(45)));
    EXPECT_EQ(r[0].comment, QStringLiteral("原注释"));
    // The upper part, the other account's cleared mark, survives the edit unchanged beside this
    // account's new mark; the comment, left alone in the dialog, keeps its stored text.
    EXPECT_EQ(r[0].flag, zelTFTCleared * 16 | zelTFTReconciled);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, OkOnAnUnchangedDialogCancelAndTheCloseBoxStoreNothing) {
    const int32_t t = addTransaction(zelTTDecrease, savings, 30);
    // Three ways out: 0 is OK with nothing changed, 1 is Cancel after a change, 2 is the close box
    // after a change; each must leave the dialog cancelled and the stored 30 in place. Streaming
    // way names the failing pass.
    for (int way = 0; way < 3; ++way) {
        auto* d = open(zelMTRTEdit, t);
        drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
            if (way == 0) {
                click(e.cmdOK);
            } else {
                type(e.txtET(5), QStringLiteral("99"));
                if (way == 1)
                    click(e.cmdCancel);
                else
                    e.close();
                // Lets the queued close events run before the dialog's visibility is checked.
                testsupport::settle();
            }
            EXPECT_FALSE(e.isVisible()) << way;
        });
        EXPECT_TRUE(d->Cancel) << way;
        vbf::Unload(d);
        EXPECT_EQ(rows(QStringLiteral("TransactionRecordNumber=%1").arg(t))[0].total, rt::CCur(rt::Variant(30))) << way;
    }
}

TEST_F(EditTransactionDialogTest, ANegativeTransferSwapsItsAccounts) {
    auto* d = open(zelMTRTNew);
    d->TransactionType = zelTTTransfer;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        // Transfers name their two accounts in cboET(2) and cboET(3), so the single account box is
        // hidden.
        EXPECT_FALSE(e.cboET(0)->isVisible()) << "a fund transfer names its two accounts";
        pick(e.cboET(2), QStringLiteral("工资卡"));
        pick(e.cboET(3), QStringLiteral("钱包"));
        // Entered as -20 from the salary account to the wallet, the transfer is stored as a
        // positive 20 from cash to savings, its accounts swapped.
        type(e.txtET(5), QStringLiteral("-20"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(stored));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, zelTTTransfer);
    EXPECT_EQ(r[0].account, cash);
    EXPECT_EQ(r[0].toOrFund.toLong(), savings);
    EXPECT_EQ(r[0].total, rt::CCur(rt::Variant(20)));
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, TheSplitCommandMakesTheLinesThePartsOfTheStoredTransaction) {
    auto* d = open(zelMTRTNew);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        // The fixture's helper answers the split dialog that opens next; the lines it enters total
        // 55 here.
        splitIntoTwoLinesNext();
        // Menu visibility is set only when the pop-up is prepared, so this call comes before the
        // split entry is checked.
        e.PrepareEditPopupMenu();
        EXPECT_TRUE(e.mnuETSplit->Visible());
        e.mnuETSplit_Click();
        // After the split dialog closes, the category box names the reserved split and the amount
        // box holds the lines' sum.
        EXPECT_EQ(e.cboET(5)->Text(), gReservedSplit);
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("55.00"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t parent = d->TransactionRecordNumber;
    vbf::Unload(d);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(parent))
                  .toLong(),
              2);
    // Rows of record type 32, present while the split dialog was being answered (see the other
    // split test), are gone once the parent is stored; its two parts sit in SplitTransactionInfo.
    EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
    EXPECT_EQ(rows(QStringLiteral("TransactionRecordNumber=%1").arg(parent))[0].total, rt::CCur(rt::Variant(55)));
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, EmptyingTheAccountOfASplitAsksBeforeTheLinesAreDropped) {
    auto* d = open(zelMTRTNew);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        // Answers the split dialog with one 40 line and Done; the handler must be set before
        // mnuETSplit_Click opens the dialog.
        seam.onDialog([&](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            click(s.cmdNew);
            pick(s.cboST(0), QStringLiteral("医疗支出"));
            type(s.txtST(1), QStringLiteral("40"));
            click(s.cmdEditOK);
            click(s.cmdDone);
        });
        e.mnuETSplit_Click();
        // The line is already a row of record type 32 while the edit dialog is still open.
        ASSERT_EQ(count(QStringLiteral("TransactionRecordType=32")), 1);
        // No: the account stays, and with it the split.
        seam.answerMessage(rt::vbNo);
        // Focus in, clear the name, focus out: leaving the account box is what raises the
        // question, and each settle lets those focus events run.
        e.cboET(0)->setFocus();
        testsupport::settle();
        picklist::clearSelection(*e.cboET(0));  // the user deletes the account's name
        e.txtET(1)->setFocus();
        testsupport::settle();
        ASSERT_FALSE(seam.messages.empty());
        EXPECT_EQ(seam.messages.back().icon(), rt::vbQuestion);
        // Answering No puts the account's name back and keeps the line row.
        EXPECT_EQ(e.cboET(0)->Text(), QStringLiteral("工资卡"));
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 1);
        // Yes: the lines go and the category no longer names the split.
        seam.answerMessage(rt::vbYes);
        e.cboET(0)->setFocus();
        testsupport::settle();
        picklist::clearSelection(*e.cboET(0));  // the user deletes the account's name
        e.txtET(1)->setFocus();
        testsupport::settle();
        // Answering Yes drops the line row and the category stops naming the split.
        EXPECT_EQ(count(QStringLiteral("TransactionRecordType=32")), 0);
        EXPECT_NE(e.cboET(5)->Text(), gReservedSplit);
        click(e.cmdCancel);
    });
    vbf::Unload(d);
    // Cancel after the split leaves no rows, the split's line rows included.
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

TEST_F(EditTransactionDialogTest, AStoreTheLibraryRefusesKeepsTheDialogOpenWithWhatWasTyped) {
    auto* d = open(zelMTRTNew);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        pick(e.cboET(0), QStringLiteral("工资卡"));
        // A nine-digit transaction number is passed by the dialog and refused by the library's
        // store; the message about its length comes back.
        type(e.cboET(11), QStringLiteral("123456789"));
        type(e.txtET(5), QStringLiteral("7"));
        click(e.cmdOK);
        ASSERT_FALSE(seam.messages.empty());
        EXPECT_EQ(seam.messages.back().prompt,
                  QStringLiteral("交易号码只能为8个数字、字母或其他符号，或者为4个汉字。请输入一个在此范围内的交易号码。"));
        EXPECT_TRUE(e.isVisible());
        // The dialog still holds what was typed (the amount shown reformatted as 7.00), and no row
        // was written.
        EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("7.00"));
        EXPECT_EQ(count(QStringLiteral("1=1")), 0);
        // Four digits are accepted, and the second OK stores the transaction with that number.
        type(e.cboET(11), QStringLiteral("1234"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    vbf::Unload(d);
    EXPECT_EQ(count(QStringLiteral("TransactionNumber='1234'")), 1);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, ANewScheduledTransactionStoresItsSchedule) {
    auto* d = open(zelMTRTNew);
    // Set before drive<> so the dialog opens in its scheduled mode with the frequency frame,
    // defaulting to monthly, every 1.
    d->IsPaymentCalendarTransaction = true;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("编辑预期交易"));
        EXPECT_TRUE(e.fraFrequency->isVisible());
        EXPECT_EQ(e.cboFrequencyType->ItemData(e.cboFrequencyType->ListIndex()), zelFTMonthly);
        EXPECT_EQ(e.txtFrequencyExtInfo->Text(), QStringLiteral("1"));
        pick(e.cboET(0), QStringLiteral("工资卡"));
        type(e.txtET(5), QStringLiteral("300"));
        // 0 is outside 1 to 32767; by the time the last due date has been typed, the check has
        // raised its message.
        type(e.txtFrequencyExtInfo, QStringLiteral("0"));
        type(e.txtLastDueDate, dateText(rt::DateSerial(2024, 12, 5)));
        EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。"));
        // Once the interval is corrected to 2, the last due date is typed again and OK goes
        // through.
        type(e.txtFrequencyExtInfo, QStringLiteral("2"));
        type(e.txtLastDueDate, dateText(rt::DateSerial(2024, 12, 5)));
        savePicture(e, QStringLiteral("edit-transaction-scheduled.png"));
        click(e.cmdOK);
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t stored = d->TransactionRecordNumber;
    vbf::Unload(d);
    EXPECT_EQ(rows(QStringLiteral("TransactionRecordNumber=%1").arg(stored))[0].recordType, zelTRTPaymentCalendar);
    // The schedule's interval and frequency type are stored in PaymentCalendar under the same
    // record number.
    EXPECT_EQ(value(QStringLiteral("SELECT FrequencyExtInfo FROM PaymentCalendar WHERE TransactionRecordNumber=%1")
                        .arg(stored))
                  .toLong(),
              2);
    EXPECT_EQ(value(QStringLiteral("SELECT FrequencyType FROM PaymentCalendar WHERE TransactionRecordNumber=%1")
                        .arg(stored))
                  .toLong(),
              zelFTMonthly);
}

TEST_F(EditTransactionDialogTest, AStoredTransactionCanBeCopiedIntoThePaymentCalendarFromThePopup) {
    const int32_t t = addTransaction(zelTTDecrease, savings, 30);
    const int32_t scheduled = addTransaction(zelTTDecrease, savings, 50, zelTRTPaymentCalendar, 0, rt::Variant::null(),
                                             zelFTMonthly);
    // Counted after both rows exist, so the one copy made below is the only difference.
    const int32_t before = value(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")).toLong();
    // Offered only for a stored transaction that is no schedule itself.
    struct Case { int32_t editType; int32_t record; bool schedule; bool offered; };
    // The four cases: a new transaction, a new schedule, a stored schedule and a stored plain
    // transaction; only the last offers the copy, and its separator follows the same rule.
    for (const Case& c : {Case{zelMTRTNew, 0, false, false}, Case{zelMTRTNew, 0, true, false},
                          Case{zelMTRTEdit, scheduled, true, false}, Case{zelMTRTEdit, t, false, true}}) {
        auto* d = open(c.editType, c.record);
        d->IsPaymentCalendarTransaction = c.schedule;
        drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
            e.PrepareEditPopupMenu();
            EXPECT_EQ(e.mnuETAddToPaymentCalendar->Visible(), c.offered) << c.editType << " " << c.record;
            EXPECT_EQ(e.mnuETAddToPaymentCalendarSepBar->Visible(), c.offered);
            if (c.offered) {
                // dynamic_cast throws std::bad_cast if another dialog opens here, which fails the
                // test.
                seam.onDialog([](QDialog& dlg) {
                    auto& add = dynamic_cast<frmAddToPaymentCalendar&>(dlg);
                    add.cmdOK->click();
                });
                // Triggering the menu action opens the add-to-calendar dialog, which the handler
                // confirms with OK.
                e.mnuETAddToPaymentCalendar->action()->trigger();
                // The dialog itself is unchanged and still open.
                EXPECT_TRUE(e.isVisible());
                EXPECT_EQ(e.txtET(5)->Text(), QStringLiteral("30.00"));
            }
            click(e.cmdCancel);
        });
        vbf::Unload(d);
    }
    // One new PaymentCalendar row over all four cases, so only the offered case copied.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")).toLong(), before + 1);
    // The copy is taken as the highest record number in PaymentCalendar; it must be a scheduled
    // row holding the copied 30.
    const int32_t copy = value(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM PaymentCalendar")).toLong();
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(copy));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].recordType, zelTRTPaymentCalendar);
    EXPECT_EQ(r[0].total, rt::CCur(rt::Variant(30)));
    // The transaction copied from is still a plain row.
    EXPECT_EQ(count(QStringLiteral("TransactionRecordNumber=%1 AND TransactionRecordType=%2").arg(t).arg(zelTRTCommon)), 1);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, ChangingAScheduleDropsItsMarksAndSaysSo) {
    const int32_t s = addTransaction(zelTTDecrease, savings, 100, zelTRTPaymentCalendar, 0, rt::Variant::null(),
                                     zelFTMonthly, rt::DateSerial(2024, 3, 10));
    // Stores a CheckInfo row for the schedule's 2024-03-10 occurrence, the mark that a change of
    // schedule must drop.
    ASSERT_TRUE(gZel.ModifyCheckInfoTableRecord(zelMTRTEdit, gDb, rt::Variant(s), rt::Variant(rt::DateSerial(2024, 3, 10)),
                                                rt::Variant(true)));
    // The payee alone changes nothing of the schedule.
    auto* d = open(zelMTRTEdit, s);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("编辑预期交易"));
        type(e.txtET(1), QStringLiteral("房租"));
        click(e.cmdOK);
    });
    // Changing only the payee leaves FrequencyInfoModified false, and the one CheckInfo row stays.
    EXPECT_FALSE(d->FrequencyInfoModified);
    vbf::Unload(d);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")).toLong(), 1);
    d = open(zelMTRTEdit, s);
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        // A new interval counts as a change of schedule: FrequencyInfoModified turns true and the
        // CheckInfo rows are deleted.
        type(e.txtFrequencyExtInfo, QStringLiteral("3"));
        click(e.cmdOK);
    });
    EXPECT_TRUE(d->FrequencyInfoModified);
    vbf::Unload(d);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")).toLong(), 0);
}

TEST_F(EditTransactionDialogTest, EnteringAnOccurrenceStoresItAndMovesOrEndsTheSchedule) {
    const int32_t s = addTransaction(zelTTDecrease, savings, 100, zelTRTPaymentCalendar, 0,
                                     rt::Variant(categoryNumber(QStringLiteral("医疗支出"))), zelFTMonthly,
                                     rt::DateSerial(2024, 3, 10));
    ASSERT_TRUE(gZel.ModifyCheckInfoTableRecord(zelMTRTEdit, gDb, rt::Variant(s), rt::Variant(rt::DateSerial(2024, 3, 10)),
                                                rt::Variant(true)));
    // zelMTRTNew with the schedule's number: a new row is filled from the schedule for the
    // occurrence on TransactionDate.
    auto* d = open(zelMTRTNew, s);
    d->EnterPaymentCalendarTransactionWork = true;
    d->TransactionDate = rt::DateSerial(2024, 3, 10);
    // Moves the schedule monthly: 2024-03-10 is followed by 2024-04-10.
    d->NextDueDate = monthLater;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("输入预期交易"));
        EXPECT_EQ(e.cmdCancel->Caption(), QStringLiteral("以后再输入"));
        EXPECT_EQ(e.txtET(2)->Text(), dateText(rt::DateSerial(2024, 3, 10)));
        // In this mode OK stores the occurrence even with nothing changed, unlike the plain edit
        // where an unchanged OK cancels.
        click(e.cmdOK);  // stored even though nothing was changed
    });
    EXPECT_FALSE(d->Cancel);
    const int32_t entered = d->TransactionRecordNumber;
    vbf::Unload(d);
    const std::vector<Row> r = rows(QStringLiteral("TransactionRecordNumber=%1").arg(entered));
    ASSERT_EQ(r.size(), 1u);
    // The entered row is a plain one with the schedule's 100; its CheckInfo mark is gone and the
    // schedule's own date moved to the next due date.
    EXPECT_EQ(r[0].recordType, zelTRTCommon);
    EXPECT_EQ(r[0].total, rt::CCur(rt::Variant(100)));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")).toLong(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(s))
                  .toDate(),
              rt::DateSerial(2024, 4, 10));
    EXPECT_TRUE(balancesAgree());

    // Enter-all-later stores nothing and leaves the schedule.
    d = open(zelMTRTNew, s);
    d->EnterPaymentCalendarTransactionWork = true;
    // Shows the button that postpones every occurrence; pressing it stores nothing and sets both
    // Cancel and AllDonotEnterNow.
    d->ShowCmdAllDonotEnterNow = true;
    d->TransactionDate = rt::DateSerial(2024, 4, 10);
    d->NextDueDate = monthLater;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) { click(e.cmdAllDonotEnterNow); });
    EXPECT_TRUE(d->Cancel);
    EXPECT_TRUE(d->AllDonotEnterNow);
    vbf::Unload(d);

    // A schedule whose next date lies after its last due date is deleted once entered.
    rt::Variant n(s);
    // Edits the schedule with the other fields missing and sets its last due date to 2024-04-30.
    ASSERT_TRUE(gZel.ModifyTransactionRecordTableRecord(
        zelMTRTEdit, gDb, rsTransactionRecord, n, zelTTNone, rt::Variant::missing(), rt::Variant::missing(), zelTRTNone,
        rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
        rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
        rt::Variant::missing(), rt::Variant::missing(), zelTFTNone, rt::Variant::missing(), rt::Variant::missing(),
        rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), zelFTMonthly, rt::Variant(1),
        rt::Variant(rt::DateSerial(2024, 4, 30)), gFundOrderType));
    // Entering the 2024-04-10 occurrence gives a next date of 2024-05-10, after the last due date,
    // so the schedule row is deleted.
    d = open(zelMTRTNew, s);
    d->EnterPaymentCalendarTransactionWork = true;
    d->TransactionDate = rt::DateSerial(2024, 4, 10);
    d->NextDueDate = monthLater;
    drive<frmEditTransaction>(d, [&](frmEditTransaction& e) { click(e.cmdOK); });
    EXPECT_FALSE(d->Cancel);
    vbf::Unload(d);
    EXPECT_EQ(count(QStringLiteral("TransactionRecordNumber=%1").arg(s)), 0);
    EXPECT_TRUE(balancesAgree());
}

TEST_F(EditTransactionDialogTest, AnOccurrenceOfAScheduledRecordThatIsNoScheduleIsRefusedAtOnce) {
    const int32_t t = addTransaction(zelTTDecrease, savings, 30);
    // t is a plain row, so asking to enter it as an occurrence makes the modal Show return at once
    // with Cancel set.
    auto* d = open(zelMTRTNew, t);
    d->EnterPaymentCalendarTransactionWork = true;
    d->Show(vbf::vbModal, &main());
    EXPECT_TRUE(d->Cancel);
    vbf::Unload(d);
    // An edit of a record number with no row also returns cancelled; neither case raises a
    // message.
    auto* gone = open(zelMTRTEdit, 999999);
    gone->Show(vbf::vbModal, &main());
    EXPECT_TRUE(gone->Cancel);
    vbf::Unload(gone);
    EXPECT_TRUE(seam.messages.empty());
}

} // namespace
