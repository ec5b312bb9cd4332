// The investment buy dialog's scheduled-buy and occurrence modes through the real main window: a
// scheduled buy created and edited in the dialog, an occurrence of it entered from the payment
// calendar (stored buy, mark, schedule, holdings and fund balances checked against a
// recomputation), and a refused entry that leaves the file and the dialog as they were.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"

#include "pelora/frmMain.h"
#include "pelora/views/frmBuyInvestment.h"
#include "pelora/views/frmBuyInvestmentMode.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

using namespace views28test;

namespace {

// Builds a date from year, month and day through DateSerial.
rt::Date D(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// Checks how the dialog's mode is derived from its caller's members: edit type (1 new, 2 edit),
// entering an occurrence, entering all marked occurrences, and the record type. In this table,
// entering always loads the record and renames Cancel to 以后再输入. Entering with a scheduled or split
// record type is impossible. The all-later button shows only when entering and all-later are both
// set. Record type 32 hides the fund side.
TEST(BuyDialogModes, CaptionsFieldsAndButtonsFollowTheCallersMembers) {
    struct Case {
        const char* name;
        int32_t edit;
        bool enter, allLater;
        int32_t recordType;
        bool impossible, loads, fund, schedule, allButton;
        const char *caption, *cancel, *date;
    };
    const Case cases[] = {
        {"new common buy", 1, false, false, 0, false, false, true, false, false, "买入投资", "取消", "日期"},
        {"new scheduled buy", 1, false, false, 2, false, false, true, true, false, "买入投资(编辑预期交易)", "取消", "下次到期日"},
        {"new split part of a schedule", 1, false, false, 6, false, false, true, true, false, "买入投资(编辑预期交易)", "取消", "下次到期日"},
        {"new temporary split row", 1, false, false, 32, false, false, false, false, false, "买入投资", "取消", "日期"},
        {"edit common buy", 2, false, false, 0, false, true, true, false, false, "买入投资", "取消", "日期"},
        {"edit scheduled buy", 2, false, false, 2, false, true, true, true, false, "买入投资(编辑预期交易)", "取消", "下次到期日"},
        {"edit temporary split row", 2, false, false, 32, false, true, false, false, false, "买入投资", "取消", "日期"},
        {"enter marked occurrences", 1, true, true, 0, false, true, true, false, true, "买入投资(输入预期交易)", "以后再输入", "日期"},
        {"enter one occurrence", 1, true, false, 0, false, true, true, false, false, "买入投资(输入预期交易)", "以后再输入", "日期"},
        {"enter with a scheduled record type", 1, true, true, 2, true, true, true, true, true, "买入投资(输入预期交易)", "以后再输入", "日期"},
        {"enter with a split record type", 1, true, false, 32, true, true, false, false, false, "买入投资(输入预期交易)", "以后再输入", "日期"},
        {"all-later button only when entering", 2, false, true, 0, false, true, true, false, false, "买入投资", "取消", "日期"},
    };
    for (const Case& c : cases) {
        const BuyDialogMode m = BuyDialogModeOf(c.edit, c.enter, c.allLater, c.recordType);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.impossible, c.impossible);
        EXPECT_EQ(m.loadsRecord, c.loads);
        EXPECT_EQ(m.showFundSide, c.fund);
        EXPECT_EQ(m.showSchedule, c.schedule);
        EXPECT_EQ(m.showAllLater, c.allButton);
        EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m.cancelCaption, QString::fromUtf8(c.cancel));
        EXPECT_EQ(m.dateLabel, QString::fromUtf8(c.date));
    }
}

// Turns the schedule boxes into stored values. When the every box is off or empty the step is 1.
// 9999-12-31 stands for a schedule without an end. With both boxes off the schedule ends on its
// own next due date, so it runs once.
TEST(BuyDialogModes, ScheduleValuesOfTheBoxes) {
    const rt::Date next = D(2024, 9, 10), maxDate = D(9999, 12, 31);
    struct Case {
        bool everyOn;
        std::optional<int32_t> every;
        bool lastOn;
        std::optional<rt::Date> last;
        int32_t wantEvery;
        rt::Date wantLast;
    };
    const Case cases[] = {
        {true, 3, true, D(2025, 1, 1), 3, D(2025, 1, 1)},
        {true, std::nullopt, true, std::nullopt, 1, maxDate},   // empty boxes: every 1, no end
        {false, 7, true, std::nullopt, 1, maxDate},             // a frequency without a count
        {false, std::nullopt, false, std::nullopt, 1, next},    // once only: ends on its date
    };
    for (const Case& c : cases) {
        const ScheduledBuyValues v = ScheduledBuyValuesOf(c.everyOn, c.every, c.lastOn, c.last, next);
        EXPECT_EQ(v.every, c.wantEvery);
        EXPECT_EQ(v.last, c.wantLast);
    }
}

// Makes the dialog the active window and waits until it is, so typed keys and focus changes reach
// it.
void activate(QDialog& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
}

// Settles pending events before grabbing the widget, so the PNG written under the output
// directory's pelora folder shows the dialog as it is now.
void shoot(QWidget& w, const QString& name) {
    const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
    QDir().mkpath(dir);
    testsupport::settle();
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class ScheduledBuyTest : public Views28Test {
protected:
    // Clears the occurrence dialog hook that tests install before the base teardown, so a later
    // test does not inherit it.
    void TearDown() override {
        SetOccurrenceDialog({});
        Views28Test::TearDown();
    }
    // A monthly scheduled buy of 100 units of 长江电力 at 12.5 (commission 3) into the stock
    // account, paid from its fund account, from `next` on.
    int32_t scheduleBuy(rt::Date next, rt::Date last = D(9999, 12, 31)) {
        rt::Variant n;
        gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTBuy, rt::Variant(hh.stocks),
                                                rt::Variant(hh.yangtze), zelTRTPaymentCalendar, rt::Variant(next), M,
                                                rt::Variant(hh.stockFund), M, M, M, M, M, M, M, zelTFTNone, 100.0, 12.5,
                                                rt::Variant(rt::Currency::fromLong(1253)), QStringLiteral("定投"), M,
                                                zelFTMonthly, rt::Variant(1), rt::Variant(last), gFundOrderType);
        return rt::CLng(n);
    }
    void showCalendar() {
        // A failed assertion here ends only this helper; the calling test carries on.
        show(wndPaymentCalendar);
        ASSERT_EQ(gCurrentWindow, wndPaymentCalendar);
    }
    // Finds the calendar row of occurrence number n on date d, or -1 when the calendar lists none.
    int rowOf(int32_t n, rt::Date d) {
        vbf::FlexGrid* g = main().msgPC(1);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (OccurrenceNumber(r) == n && OccurrenceDate(r) == d)
                return r;
        return -1;
    }
    rt::Date nextDue(int32_t n) {
        // A schedule's TransactionDate holds its next due date, so this reads where the schedule
        // stands.
        return rt::CDate(scalar(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)));
    }
    // Marks of occurrences are stored as CheckInfo rows; this counts every mark in the file.
    long marks() { return count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")); }
    rt::Currency balanceOf(int32_t account) {
        // The balance is read as Currency, so comparisons with computed totals are exact.
        return rt::CCur(scalar(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=%1").arg(account)));
    }
    // What a refused write must leave alone.
    QStringList snapshot() {
        QStringList s;
        // Record counts, the sum of balances and the latest schedule date, kept as strings so two
        // snapshots compare as lists.
        for (const char* sql : {"SELECT COUNT(*) FROM TransactionRecord", "SELECT COUNT(*) FROM CheckInfo",
                                "SELECT COUNT(*) FROM BalanceInfo", "SELECT SUM(Balance) FROM Account",
                                "SELECT COUNT(*) FROM PriceRecord", "SELECT MAX(TransactionDate) FROM TransactionRecord "
                                                                    "WHERE TransactionRecordType=2"})
            s << rt::CStr(scalar(QString::fromUtf8(sql)));
        return s;
    }
};

// A new scheduled buy, as the field checks open the dialog for the new scheduled transaction of the
// calendar: the schedule's fields show, the number is refused kindly, a last due date before the
// next one is refused, and the written schedule holds what was chosen; then the calendar edits it
// and a changed frequency drops the marks of its occurrences.
TEST_F(ScheduledBuyTest, AScheduledBuyIsCreatedAndEditedThroughTheDialog) {
    ASSERT_TRUE(startWith());
    const long before = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    QStringList shown;
    bool stayedForLastDate = false;
    // The handler records what the dialog shows when it opens, then fills it in. The first OK must
    // be refused for the last due date, and the second must write.
    seam.onDialog([&](QDialog& qd) {
        activate(qd);
        auto& d = static_cast<frmBuyInvestment&>(qd);
        shown << d.Caption() << d.lblBI(8)->Caption() << d.txtFrequencyExtInfo->Text() << d.cboFrequencyType->Text()
              << d.txtLastDueDate->Text() << d.txtBI(5)->Text() << (d.fraFrequency->isVisible() ? "schedule" : "-")
              << (d.cmdAllDonotEnterNow->isVisible() ? "all later" : "-");
        chooseEntry(d.cboBI(0), "股票帐户");
        chooseEntry(d.cboBI(1), "招商银行");
        // 200 units at 30 with a commission of 6 give a total of 6,006.
        type(d.txtBI(0), "200");
        type(d.txtBI(1), "30");
        type(d.txtBI(3), "6");
        d.txtBI(4)->SetFocus();
        testsupport::settle();
        d.cboBI(3)->SetFocus();
        // The number A1 draws the first prompt: a schedule's number can only be empty. The record
        // is still written with no number.
        d.cboBI(3)->setText("A1");
        // The schedule is quarterly, every 2.
        chooseEntry(d.cboFrequencyType, "季度");
        type(d.txtFrequencyExtInfo, "2");
        // 2024-9-9 falls before the next due date 2024-9-10, so OK is refused and the dialog keeps
        // what was typed.
        type(d.txtLastDueDate, "2024-9-9");
        d.cmdOK->SetFocus();
        shoot(d, QStringLiteral("buy-dialog-scheduled"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        stayedForLastDate = d.isVisible() && d.txtBI(0)->Text() == "200";
        type(d.txtLastDueDate, "2025-9-10");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // The dialog is opened directly with the members the calendar sets for a new scheduled buy.
    // The modal Show returns only after the handler has closed it.
    auto* dialog = new frmBuyInvestment;
    dialog->EditTransactionType = 1;
    dialog->TransactionRecordType = zelTRTPaymentCalendar;
    dialog->FundAccountNumber = rt::Variant(hh.stockFund);
    dialog->TransactionDate = D(2024, 9, 10);
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    // The results are read before Unload releases the dialog.
    const bool cancel = dialog->Cancel;
    const int32_t n = dialog->TransactionRecordNumber;
    vbf::Unload(dialog);
    // On open the box defaults are every 1, monthly and no last date; the date is the given next
    // due date; the schedule frame is visible and the all-later button is hidden.
    EXPECT_EQ(shown, QStringList({"买入投资(编辑预期交易)", "下次到期日(&D):", "1", "月", "", "2024-9-10", "schedule", "-"}));
    EXPECT_TRUE(stayedForLastDate);
    EXPECT_EQ(prompts(), QStringList({"预期交易的号码只能设置为空。您可以在将预期交易输入帐户登记薄时指定号码。",
                                      "截止日期不能早于下次到期日。"}));
    ASSERT_FALSE(cancel);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), before + 1);
    // The join with PaymentCalendar on the record number brings the frequency, the count and the
    // last due date with the transaction row.
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT T1.*, T2.FrequencyType, T2.FrequencyExtInfo, T2.LastDueDate FROM TransactionRecord AS T1, "
                       "PaymentCalendar AS T2 WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber AND "
                       "T1.TransactionRecordNumber=%1").arg(n),
        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("TransactionType").toLong(), zelTTBuy);
    EXPECT_EQ(rs->Fields("TransactionRecordType").toLong(), zelTRTPaymentCalendar);
    EXPECT_EQ(rs->Fields("AccountNumber").toLong(), hh.stocks);
    // The item is 招商银行, chosen in the dialog, not the one the caller proposed.
    EXPECT_EQ(rs->Fields("AccountItemNumber").toLong(), hh.bank);
    EXPECT_EQ(rs->Fields("ToOrFundAccountNumber").toLong(), hh.stockFund);
    EXPECT_EQ(rt::CStr(rs->Fields("TransactionNumber")), "") << "a schedule carries no number";
    EXPECT_EQ(rt::CCur(rs->Fields("Total")), rt::Currency::fromLong(6006));
    EXPECT_EQ(rt::CDate(rs->Fields("TransactionDate")), D(2024, 9, 10));
    EXPECT_EQ(rs->Fields("FrequencyType").toLong(), zelFTQuarterly);
    EXPECT_EQ(rs->Fields("FrequencyExtInfo").toLong(), 2);
    EXPECT_EQ(rt::CDate(rs->Fields("LastDueDate")), D(2025, 9, 10));
    rs->Close();
    EXPECT_TRUE(derivedDataAgree()) << "a schedule moves no balance";

    // The calendar opens the scheduled buy in the same dialog; only a new comment keeps the marks,
    // a new every-N count drops them.
    SetOccurrenceDialog(RunTransactionDialog);
    showCalendar();
    main().SetPaymentCalendarViewType(1, 1);
    const int row = rowOf(n, D(2024, 9, 10));
    ASSERT_GE(row, 0);
    // Marking the occurrence stores one CheckInfo row, which the edits below either keep or drop.
    ToggleOccurrenceMark(row);
    ASSERT_EQ(marks(), 1);
    // Queues the handler, then selects the schedule's row and clicks the calendar's edit button.
    // The row is looked up again on each call because the calendar is refilled after every write.
    const auto edit = [&](const std::function<void(frmBuyInvestment&)>& change) {
        seam.onDialog([change](QDialog& qd) {
            activate(qd);
            auto& d = static_cast<frmBuyInvestment&>(qd);
            change(d);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        main().msgPC(1)->setRow(rowOf(n, D(2024, 9, 10)));
        main().cmdPC(1)->click();
    };
    QStringList loaded;
    edit([&](frmBuyInvestment& d) {
        loaded << d.Caption() << d.cboBI(1)->Text() << d.txtBI(2)->Text() << d.txtBI(3)->Text() << d.txtBI(5)->Text()
               << d.txtFrequencyExtInfo->Text() << d.cboFrequencyType->Text() << d.txtLastDueDate->Text();
        type(d.txtBI(4), "季度定投");
    });
    // The loaded dialog shows the written schedule: 招商银行, total 6,006.00, commission 6.00, every
    // 2, quarterly, ending 2025-9-10.
    EXPECT_EQ(loaded, QStringList({"买入投资(编辑预期交易)", "招商银行", "6,006.00", "6.00", "2024-9-10", "2", "季度", "2025-9-10"}));
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n))),
              "季度定投");
    EXPECT_EQ(marks(), 1) << "a new comment keeps the marks";
    // Changing the count from 2 to 1 rewrites the schedule, which removes the occurrence's mark.
    edit([&](frmBuyInvestment& d) { type(d.txtFrequencyExtInfo, "1"); });
    EXPECT_EQ(count(QStringLiteral("SELECT FrequencyExtInfo FROM PaymentCalendar WHERE TransactionRecordNumber=%1").arg(n)), 1);
    EXPECT_EQ(marks(), 0) << "a new schedule drops the marks";
    EXPECT_GE(rowOf(n, D(2024, 9, 10)), 0) << "the schedule is listed again";
}

// The marked occurrence of a scheduled buy entered with "输入": the dialog opens in its entry mode
// with the occurrence's day, the user changes the quantity, and OK writes a common buy, drops the
// mark and moves the schedule on, with the holding and the fund account's balances following.
TEST_F(ScheduledBuyTest, AnInvestmentOccurrenceIsEnteredFromTheCalendar) {
    ASSERT_TRUE(startWith());
    // Three days before today, so the occurrence is already due and is listed on the calendar.
    const rt::Date o = rt::Date(rt::Today().serial - 3);
    const int32_t n = scheduleBuy(o);
    const rt::Currency fundBefore = balanceOf(hh.stockFund);
    const long transactionsBefore = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    SetOccurrenceDialog(RunTransactionDialog);
    showCalendar();
    ASSERT_GE(rowOf(n, o), 0);
    ToggleOccurrenceMark(rowOf(n, o));
    QStringList shown;
    // The dialog opens on the scheduled values: 100 units and a total of 1,253.00. The quantity is
    // then changed to 120.
    seam.onDialog([&](QDialog& qd) {
        activate(qd);
        auto& d = static_cast<frmBuyInvestment&>(qd);
        shown << d.Caption() << d.cmdCancel->Caption() << (d.cmdAllDonotEnterNow->isVisible() ? "all later" : "-")
              << (d.fraFrequency->isVisible() ? "schedule" : "-") << d.cboBI(0)->Text() << d.cboBI(1)->Text()
              << d.txtBI(0)->Text() << d.txtBI(2)->Text() << d.cboBI(2)->Text() << d.txtBI(5)->Text() << d.txtBI(4)->Text();
        shoot(d, QStringLiteral("buy-dialog-occurrence"));
        type(d.txtBI(0), "120");
        d.txtBI(1)->SetFocus();
        testsupport::settle();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // The calendar's enter button enters the marked occurrences, which is why the all-later button
    // shows.
    main().cmdPC(4)->click();
    EXPECT_EQ(shown, QStringList({"买入投资(输入预期交易)", "以后再输入", "all later", "-", "股票帐户", "长江电力", "100", "1,253.00",
                                  "证券资金", rt::CStr(rt::Format(rt::Variant(o), gDateFormat)), "定投"}));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), transactionsBefore + 1);
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=0 AND TransactionDate=? AND AccountItemNumber=%1")
            .arg(hh.yangtze),
        {rt::Variant(o)}, dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("TransactionType").toLong(), zelTTBuy);
    EXPECT_EQ(rs->Fields("AccountNumber").toLong(), hh.stocks);
    EXPECT_EQ(rs->Fields("ToOrFundAccountNumber").toLong(), hh.stockFund);
    EXPECT_EQ(rt::CDbl(rs->Fields("Quantity")), 120);
    EXPECT_EQ(rt::CCur(rs->Fields("Total")), rt::Currency::fromLong(1503)) << "120 x 12.5 + the commission 3";
    EXPECT_EQ(rs->Fields("TransactionFlagType").toLong() % 128, zelTFTUnreconciled) << "the bit 128 is the library's price mark";
    EXPECT_EQ(rt::CStr(rs->Fields("Comment")), "定投");
    rs->Close();
    EXPECT_EQ(marks(), 0) << "the entered occurrence's mark is gone";
    EXPECT_EQ(nextDue(n), schedule::NextDueDate(o, zelFTMonthly, 1)) << "the schedule moved on by one month";
    // The fund account pays the 1,503 of the entered buy, not the scheduled 1,253.
    EXPECT_EQ(balanceOf(hh.stockFund), fundBefore - rt::Currency::fromLong(1503));
    EXPECT_TRUE(derivedDataAgree()) << "holding value, fund balance and running balances agree with a recomputation";
    EXPECT_EQ(rowOf(n, o), -1) << "the entered occurrence left the list";
    // The schedule is listed again on its new next due date.
    EXPECT_GE(rowOf(n, nextDue(n)), 0);
}

// A refused entry (a number too long for its column) leaves the file exactly as it was and the
// dialog open with what was typed; "以后再输入" then leaves the mark for later, and the single
// entry from the Edit menu ends a schedule whose last occurrence it enters.
TEST_F(ScheduledBuyTest, ARefusedEntryLeavesEverythingUnchanged) {
    ASSERT_TRUE(startWith());
    // Yesterday. With the last due date equal to it, the schedule has a single occurrence.
    const rt::Date o = rt::Date(rt::Today().serial - 1);
    const int32_t n = scheduleBuy(o, o);
    SetOccurrenceDialog(RunTransactionDialog);
    showCalendar();
    ToggleOccurrenceMark(rowOf(n, o));
    const QStringList before = snapshot();
    bool stayed = false;
    QStringList afterRefusal;
    seam.onDialog([&](QDialog& qd) {
        activate(qd);
        auto& d = static_cast<frmBuyInvestment&>(qd);
        type(d.txtBI(4), "改过的注释");
        d.cboBI(3)->SetFocus();
        // Nine characters are more than a transaction number may hold, so this entry is refused.
        d.cboBI(3)->setText("123456789");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // The refusal keeps the dialog open with the typed number and comment.
        stayed = d.isVisible() && d.cboBI(3)->Text() == "123456789" && d.txtBI(4)->Text() == "改过的注释";
        // The snapshot is taken while the dialog is still open, so it shows that the refused OK
        // itself left nothing behind.
        afterRefusal = snapshot();
        // Cancel here is 以后再输入. It closes the dialog and keeps the mark and the schedule.
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    main().cmdPC(4)->click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(afterRefusal, before) << "nothing of the entry was kept";
    ASSERT_FALSE(prompts().isEmpty());
    EXPECT_EQ(prompts().back(), "交易号码只能为8个数字、字母或其他符号，或者为4个汉字。请输入一个在此范围内的交易号码。");
    EXPECT_EQ(snapshot(), before) << "entering later keeps the mark and the schedule";
    EXPECT_TRUE(derivedDataAgree());

    // Entered alone from the Edit menu, the schedule's only occurrence ends it.
    seam.onDialog([&](QDialog& qd) {
        activate(qd);
        auto& d = static_cast<frmBuyInvestment&>(qd);
        EXPECT_FALSE(d.cmdAllDonotEnterNow->isVisible());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    main().msgPC(1)->setRow(rowOf(n, o));
    EnterSelectedOccurrence();
    // Entering the last occurrence removes both the schedule's PaymentCalendar row and its
    // TransactionRecord row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE TransactionRecordNumber=%1").arg(n)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)), 0);
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(rowOf(n, o), -1);
    EXPECT_TRUE(derivedDataAgree());
}

} // namespace
