// A household's first month with the program, from the first start without settings or data file
// to the file opened again with its new password: accounts made with the wizard, a month of
// transactions entered in the register's entry row, a monthly bill from the payment calendar,
// shares bought, priced and split, an automatic budget, charts and reports, a backup. At the end
// every figure the views show equals a recomputation written here from the stored rows, and the
// backup holds the same rows as the file.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/pelora/journey/JourneyRecount.h"
#include "tests/pelora/journey/JourneySteps.h"

#include "pelora/register/modAccountRegister_Cells.h"
#include "platform/forms/ListView.h"

#include <QFileInfo>

namespace {

using namespace journey;
using peloratest::scalar;

// Fixture for the journey: SetUp fixes the month every step dates into, and the account fields
// start at 0 and are filled in by the wizard step, so expectViewsAgreeWithTheRows can only run
// once checking and investment hold real account numbers.
class Journey : public peloratest::PeloraTest {
protected:
    // The journey runs in the calendar month before today, so every day(n) is already past when
    // the register and the calendar list it. In January, addMonths(-1) gives December of the year
    // before.
    void SetUp() override {
        PeloraTest::SetUp();
        const QDate today = QDate::currentDate();
        const QDate first = today.addMonths(-1);
        month = rt::DateSerial(first.year(), first.month(), 1);
        monthEnd = rt::DateSerial(first.year(), first.month(), first.daysInMonth());
    }

    // Day n of the journey's month, counted from its first serial: day(1) is month itself and
    // day(20) is 19 serials later. The test asks for no later day than 26, which every month
    // holds.
    rt::Date day(int n) const { return rt::Date(month.serial + n - 1); }

    // A picture of the main window for this step under the test output's pelora/journey/.
    void screenshot(const QString& name) {
        // A normal state and a fixed size give every picture the same dimensions, whatever the
        // previous step did to the window.
        main().setWindowState(Qt::WindowNoState);
        main().resize(1100, 760);
        EXPECT_TRUE(testsupport::settle(&main())); // charts lay themselves out on the event loop
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora/journey");
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    // Text appended to failing assertions: every message prompt, then each dialog's class with its
    // result, then the entry row last refused, so a failure shows what the program asked along the
    // way.
    std::string asked() const {
        std::string out;
        for (const auto& m : seam.messages)
            out += m.prompt.toStdString() + " | ";
        for (const auto& d : seam.dialogs)
            out += " [" + d.className.toStdString() + " " + std::to_string(d.result) + "]";
        return out + " " + journey::lastRefusedRow.toStdString();
    }

    // Every figure the views show against the recomputation from the stored rows.
    void expectViewsAgreeWithTheRows(const char* when);

    rt::Date month, monthEnd;
    // rent holds the schedule's record number in PaymentCalendar, not an account number.
    int32_t checking = 0, card = 0, investment = 0, fund = 0, rent = 0;
};

TEST_F(Journey, AHouseholdsFirstMonth) {
    // --- the first start makes the default file ---------------------------------------------
    ASSERT_TRUE(start());
    // With no settings, the first start makes this default file in the test folder and opens it.
    const QString path = folder() + QStringLiteral("MyLumarin.zel");
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(gDb->Name(), path);
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    screenshot(QStringLiteral("01-first-start"));

    // --- accounts through the wizard --------------------------------------------------------
    checking = newAccount(seam, QStringLiteral("支票"), QStringLiteral("工资卡"), QStringLiteral("5,000"));
    // The card's 200 is stored as an amount owed, which the check on recount::balance below
    // expects as -200.
    card = newAccount(seam, QStringLiteral("信用卡"), QStringLiteral("信用卡"), QStringLiteral("200"));
    // The fourth argument makes the wizard create a fund account of that type; it is then found by
    // its derived name, and AssociatedAccountInfo must link exactly one pair.
    investment = newAccount(seam, QStringLiteral("投资"), QStringLiteral("证券"), QStringLiteral("20,000"), QStringLiteral("支票"));
    fund = accountNumber(QStringLiteral("证券(资金)"));
    ASSERT_NE(checking, 0) << asked();
    ASSERT_NE(card, 0) << asked();
    ASSERT_NE(investment, 0) << asked();
    ASSERT_NE(fund, 0) << asked();
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM AssociatedAccountInfo WHERE AccountNumber=%1 AND "
                                             "AssociatedAccountNumber=%2").arg(investment).arg(fund))), 1);
    EXPECT_EQ(recount::balance(card), rt::CCur(rt::Variant(-200))) << "a card's opening balance is what is owed";
    screenshot(QStringLiteral("02-accounts"));

    // --- a month in the register's entry row ------------------------------------------------
    openRegister(checking);
    const QString home = QStringLiteral("居家生活支出"), health = QStringLiteral("医疗支出");
    // Entry fields in order: type, date, amount, payee, category, comment, number, other.
    EXPECT_NE(enter({zelTTIncrease, day(1), "8000", QStringLiteral("公司"), QStringLiteral("工资收入"), QStringLiteral("工资")}), 0)
        << asked();
    EXPECT_NE(enter({zelTTDecrease, day(3), "356.8", QStringLiteral("超市"), home}), 0) << asked();
    EXPECT_NE(enter({zelTTDecrease, day(9), "88.5", QStringLiteral("药店"), health, QStringLiteral("感冒药")}), 0) << asked();
    EXPECT_NE(enter({zelTTDecrease, day(17), "1234.56", QStringLiteral("超市"), home}), 0) << asked();
    // A transfer has no payee or category; its last field names the receiving account, here the
    // fund account created with the investment account.
    const int32_t transfer = enter({zelTTTransfer, day(12), "1000", {}, {}, QStringLiteral("买股票的钱"), {},
                                    QStringLiteral("证券(资金)")});
    EXPECT_NE(transfer, 0) << asked();
    // The next check number is read before entering, so the number the row offers can be compared
    // with the one stored on the record.
    const QString checkNumber = gZel.GetNextCheckNumber(rsAccount, checking);
    const int32_t check = enter({zelTTCheck, day(15), "120", QStringLiteral("物业公司"), home, {}, checkNumber});
    EXPECT_NE(check, 0) << asked();
    if (check) {
        EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT TransactionNumber & '' FROM TransactionRecord WHERE TransactionRecordNumber=%1")
                                  .arg(check))),
              checkNumber);
    }
    // The lines add up to the payment: 200 + 100 = 300. Two SplitTransactionInfo rows are expected
    // for it.
    const int32_t split = enterSplit(seam, {zelTTDecrease, day(20), "300", QStringLiteral("商场")},
                                     {{home, {}, "200"}, {health, {}, "100"}});
    EXPECT_NE(split, 0) << asked();
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(split))),
              2);
    // This is an assertion because the record number is needed to void the row below.
    const int32_t mistake = enter({zelTTDecrease, day(21), "66", QStringLiteral("超市"), home, QStringLiteral("记错了")});
    ASSERT_NE(mistake, 0) << asked();
    // Dated today, so it appears in the finance-of-the-day figures compared later.
    const int32_t today = enter({zelTTDecrease, rt::Today(), "18", QStringLiteral("咖啡馆"), home});
    EXPECT_NE(today, 0) << asked();
    // The card: a purchase on it and a payment to it from the checking account.
    openRegister(card);
    EXPECT_NE(enter({zelTTDecrease, day(6), "450", QStringLiteral("商场"), home}), 0) << asked();
    openRegister(checking);
    EXPECT_NE(enter({zelTTTransfer, day(25), "300", {}, {}, QStringLiteral("还信用卡"), {}, QStringLiteral("信用卡")}), 0) << asked();
    screenshot(QStringLiteral("03-register"));
    // voidRecord reports success only once the stored record type has become void.
    if (voidRecord(mistake)) {
        screenshot(QStringLiteral("04-voided"));
    } else {
        ADD_FAILURE() << "Edit > Mark as > Void did not void the selected register row";
    }
    EXPECT_TRUE(recount::storedBalancesAgree());

    // --- a monthly bill from the payment calendar -------------------------------------------
    rent = schedulePayment(seam, QStringLiteral("工资卡"), day(5), QStringLiteral("房东"), home, QStringLiteral("2000"));
    ASSERT_NE(rent, 0) << asked();
    screenshot(QStringLiteral("05-calendar"));
    EXPECT_EQ(enterOccurrences(seam, rent, 2), 2) << asked();
    // Entering two occurrences moves the schedule on by two months. Starting on day 5 of month M,
    // the next date is day 5 of month M+2, which is why 4 days are added after addMonths(2).
    const QDate next = month.toQDate().addMonths(2).addDays(4);
    EXPECT_EQ(rt::CDate(scalar(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(rent))),
              rt::DateSerial(next.year(), next.month(), next.day()))
        << "the schedule moved on by two months";
    EXPECT_TRUE(recount::storedBalancesAgree());

    // --- shares bought, priced and split ----------------------------------------------------
    ASSERT_TRUE(newItem(seam, QStringLiteral("股票"), QStringLiteral("长江电力"))) << asked();
    // 1000 shares at 12.5 make the 12500 total typed into the row.
    EXPECT_NE(buy(investment, day(13), QStringLiteral("长江电力"), "1000", "12.5", "12500"), 0) << asked();
    EXPECT_TRUE(updatePrice(seam, QStringLiteral("长江电力"), day(20), "13.2")) << asked();
    // A 1-to-2 split on day 26 doubles the holding to 2000 shares, which recount::holding must
    // reproduce later.
    EXPECT_TRUE(splitShares(seam, QStringLiteral("长江电力"), day(26), "1", "2")) << asked();
    screenshot(QStringLiteral("06-investments"));
    EXPECT_TRUE(recount::storedBalancesAgree());

    // --- the budget ---------------------------------------------------------------------------
    ASSERT_TRUE(automaticBudget(seam, month, monthEnd)) << asked();
    const int32_t healthNumber = rt::CLng(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(health)));
    // The budget grid's month columns are numbered like the months, so the current month's number
    // picks both the column and the edit box.
    const int thisMonth = QDate::currentDate().month();
    // Kind 8 selects the category row rather than a subcategory row.
    EXPECT_TRUE(changeBudgetMonth(budgetRow(8, healthNumber), thisMonth, QStringLiteral("500"))) << asked();
    EXPECT_EQ(recount::categoryBudget(healthNumber, thisMonth), rt::CCur(rt::Variant(500)));
    screenshot(QStringLiteral("07-budget"));

    // --- charts and reports -----------------------------------------------------------------
    const int32_t spending = showFirstOfGroup(0);
    ASSERT_NE(spending, 0);
    screenshot(QStringLiteral("08-chart"));
    EXPECT_TRUE(customise(seam, QStringLiteral("我家的消费"))) << asked();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Title FROM ChartReportSubType WHERE ChartReportSubTypeNumber=%1").arg(spending))
                  .toString(),
              QStringLiteral("我家的消费"));
    EXPECT_TRUE(addToFavourites(seam, QStringLiteral("每月消费"))) << asked();
    screenshot(QStringLiteral("09-chart-customised"));
    // Group 7 of the chart-and-report tabs; its first definition is then shown as a report.
    const int32_t budgetReport = showFirstOfGroup(7);
    ASSERT_NE(budgetReport, 0);
    showAsReport();
    screenshot(QStringLiteral("10-budget-report"));
    const QString pdf = folder() + QStringLiteral("预算.pdf"), rtf = folder() + QStringLiteral("预算.rtf");
    printToPdf(seam, pdf);
    saveAsRtf(seam, rtf);
    QFile printed(pdf), saved(rtf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << asked();
    // The files are judged by their opening bytes: a PDF signature and an RTF header.
    EXPECT_EQ(printed.read(4), "%PDF");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << asked();
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf"));

    expectViewsAgreeWithTheRows("before closing");

    // --- backup, password, close, open again ------------------------------------------------
    const QString copy = folder() + QStringLiteral("备份/家庭备份.zel");
    QDir().mkpath(QFileInfo(copy).path());
    backup(seam, copy);
    ASSERT_TRUE(QFileInfo::exists(copy)) << asked();
    setPassword(seam, QStringLiteral("家 1"));
    EXPECT_EQ(gFilePassword, QStringLiteral("家 1"));
    const recount::Totals closing = recount::totals();
    // The reminder is switched off so that closing asks nothing the seam has not been given an
    // answer for.
    peloratest::store().setValue("General/RemindToBackupOnClose", "False");
    end();
    ASSERT_FALSE(gDb);
    // Opened directly, without the password, the file must throw.
    EXPECT_THROW(peloratest::openDirect(path)->Close(), rt::Error) << "the file needs its password now";

    // The answer is registered before start because the password dialog appears while the file is
    // opening.
    answerPassword(seam, QStringLiteral("家 1"));
    ASSERT_TRUE(start()) << asked();
    ASSERT_TRUE(gDb) << asked();
    EXPECT_EQ(gDb->Name(), path) << "the file used last opens";
    main().show();
    // The totals read before closing must survive the password change and the reopening unchanged.
    EXPECT_EQ(recount::totals(), closing);
    expectViewsAgreeWithTheRows("after opening again");
    screenshot(QStringLiteral("11-opened-again"));

    // The backup was taken before the password: it opens as it was and holds the same rows.
    dao::DatabasePtr backupDb = peloratest::openDirect(copy);
    EXPECT_EQ(recount::totals(backupDb), closing);
    backupDb->Close();
}

void Journey::expectViewsAgreeWithTheRows(const char* when) {
    SCOPED_TRACE(when);
    const rt::Date today = rt::Today();
    // The finance of the day.
    go(wndFinanceOfTheDay);
    const recount::DayFigures figures = recount::financeOfTheDay(today);
    // The eight figures sit on every other label, starting at index 2. i=0 reads lblFTD(2) and i=7
    // reads lblFTD(16), each compared as money text.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(main().lblFTD(2 + 2 * i)->Tag(), recount::money(figures[i])) << "figure " << i;
    screenshot(QStringLiteral("12-finance-of-the-day"));

    // The account manager's balances.
    go(wndAccountManager);
    vbf::ListView* accounts = main().lvwAM(0);
    int listed = 0;
    // List items are indexed from 1; each item's Tag carries its account number.
    for (int i = 1; i <= accounts->ListItemsCount(); ++i) {
        const int32_t n = accounts->ListItems(i)->Tag().toInt();
        EXPECT_EQ(accounts->ListItems(i)->SubItems(4), recount::money(recount::shownBalance(n)))
            << accounts->ListItems(i)->Text().toStdString();
        ++listed;
    }
    // Four accounts: checking, card, investment and the investment's fund account.
    EXPECT_EQ(listed, 4);

    // The register's running balances, row by row in the order shown.
    openRegister(checking);
    vbf::FlexGrid* g = main().msgAR(0);
    rt::Currency running = recount::openingBalance(checking);
    int rows = 0;
    // The scan stops before the grid's last row, as registerRow does.
    for (int r = g->FixedRows(); r < g->Rows() - 1; ++r) {
        const int32_t n = g->RowData(r);
        // A voided row shows the void text in the balance column and adds nothing to the running
        // sum.
        if (g->TextMatrix(r, 6) == kVoidText)
            continue;
        running = running + recount::delta(n, checking);
        EXPECT_EQ(g->TextMatrix(r, 6), recount::money(running)) << "row " << r << " record " << n;
        ++rows;
    }
    // Checking holds 12 records: salary, four expenses, two transfers, the check, the split, the
    // voided mistake, today's coffee and two rent payments. Skipping the voided one leaves 11.
    EXPECT_EQ(rows, 11) << "every row but the voided one";
    // After the last row, the running sum must reach the account's stored balance.
    EXPECT_EQ(running, recount::balance(checking));

    // The investment manager: the holding's quantity and value.
    ASSERT_TRUE(selectItemRow(QStringLiteral("长江电力")));
    vbf::FlexGrid* im = main().msgIM(1);
    const int32_t item = rt::CLng(scalar(QStringLiteral("SELECT AccountItemNumber FROM AccountItem WHERE AccountItemName='长江电力'")));
    const recount::Holding h = recount::holding(investment, item);
    // Column 2 holds the quantity, compared as a number so that formatting does not matter; column
    // 3 holds the value, compared as money text.
    EXPECT_EQ(rt::CDbl(rt::Variant(im->TextMatrix(im->Row(), 2))), h.quantity);
    EXPECT_EQ(im->TextMatrix(im->Row(), 3), recount::money(h.value));
    screenshot(QStringLiteral("13-portfolio"));
}

} // namespace
