// Finding transactions in the register: the fund and investment find dialogs, Find Next, the end
// message, and pictures of both kinds of register.
#include "RegisterTestSupport.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmFindFundTransactions.h"
#include "pelora/register/frmFindInvestmentTransactions.h"
#include "zel/ZelEnums.h"

using namespace registertest;

namespace {

template <class Dialog>
Dialog* openDialog() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

class RegisterFindTest : public RegisterTest {
protected:
    int32_t investmentAccount() {
        return rt::CLng(scalarOf(QStringLiteral("SELECT TOP 1 AccountNumber FROM Account WHERE AccountType=8 ORDER BY AccountNumber")));
    }
    // Presses the find button until the end message; the records selected on the way.
    std::vector<int32_t> walk(vbf::CommandButton* find) {
        std::vector<int32_t> found;
        const std::size_t asked = seam.messages.size();
        for (int guard = 0; guard < 1000 && seam.messages.size() == asked; ++guard) {
            find->Click();
            if (seam.messages.size() == asked) found.push_back(*RegisterSelectedRecordNumber());
        }
        return found;
    }
    // The listed records, in the register's order, that the test accepts.
    std::vector<int32_t> listed(const std::function<bool(const RegisterRecord&)>& accept) {
        std::vector<int32_t> out;
        for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r)
            if (accept(*RegisterRecordOf(grid()->RowData(r)))) out.push_back(grid()->RowData(r));
        return out;
    }
    void picture(const QString& name) {
        main().setWindowState(Qt::WindowNoState);
        main().resize(1100, 760);
        testsupport::settle();
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + u'/' + name));
    }
};

TEST_F(RegisterFindTest, AFundMemoSearchVisitsTheMatchesInTheRegistersOrderThenFindNextContinues) {
    showRegister(h.largestAccount);
    choose(main().mnuTransactionViewFundOrderType(1));  // by number: "10" before "9"
    picture(QStringLiteral("register-fund.png"));
    WindowEditCommand(5);
    auto* dialog = openDialog<frmFindFundTransactions>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tbsCondition->SelectedItem().Index, 1);
    EXPECT_FALSE(dialog->txtFromDate->isEnabled());
    EXPECT_FALSE(dialog->txtDateRangeExtInfo->isVisibleTo(dialog));

    // No condition yet.
    dialog->cmdFind->Click();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "请先指定查询条件！");

    // An unbalanced "[" gets its own message, no search.
    dialog->optMemoContains->setValue(true);
    dialog->txtMemo->setText(QStringLiteral("[备注"));
    dialog->cmdFind->Click();
    EXPECT_TRUE(seam.messages.back().prompt.contains(QStringLiteral("“[”没有与之配对的“]”")));

    // A memo text some listed rows carry.
    QString memo;
    listed([&](const RegisterRecord& r) {
        if (memo.isEmpty() && !r.comment.isNull() && r.comment.toString().size() >= 3) memo = r.comment.toString().left(3);
        return false;
    });
    ASSERT_FALSE(memo.isEmpty());
    dialog->txtMemo->setText(memo);
    const auto expected = listed([&](const RegisterRecord& r) {
        return !r.comment.isNull() && r.comment.toString().contains(memo);
    });
    ASSERT_GT(expected.size(), 2u);
    const std::size_t asked = seam.messages.size();
    EXPECT_EQ(walk(dialog->cmdFind), expected);
    EXPECT_EQ(seam.messages.back().prompt, "查找完毕！");
    EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);
    EXPECT_EQ(gFundFindCondition, " AND 1=1 AND Comment LIKE '*" + memo + "*'");
    // One more press: the end message at once, the selection stays.
    dialog->cmdFind->Click();
    EXPECT_EQ(seam.messages.size(), asked + 2);
    EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);

    // The dialog closed, Find Next continues the stored search after the selected row.
    dialog->cmdClose->Click();
    testsupport::settle();
    SelectGridRow(0, grid(), gGridEventsEnabled, false, rowOf(expected[0]));
    WindowEditCommand(6);
    EXPECT_EQ(*RegisterSelectedRecordNumber(), expected[1]);
}

TEST_F(RegisterFindTest, TheDatePageComputesItsRangesAndRefusesBadCounts) {
    showRegister(h.largestAccount);
    WindowEditCommand(5);
    auto* dialog = openDialog<frmFindFundTransactions>();
    ASSERT_NE(dialog, nullptr);
    const auto choose = [&](int type) {
        for (int i = 0; i < dialog->cboDateRange->ListCount(); ++i)
            if (dialog->cboDateRange->ItemData(i) == type) dialog->cboDateRange->setListIndex(i);
    };
    const QDate today = QDate::currentDate();
    const auto text = [&](const QDate& d) { return gZel.FormatDate(rt::Variant(rt::DateSerial(d.year(), d.month(), d.day()))); };
    choose(zelDRTLastSeveralDays);
    EXPECT_EQ(dialog->txtDateRangeExtInfo->Text(), "30");
    EXPECT_EQ(dialog->txtFromDate->Text(), text(today.addDays(-29)));
    EXPECT_EQ(dialog->txtToDate->Text(), text(today));
    choose(zelDRTLastSeveralMonths);
    EXPECT_EQ(dialog->txtFromDate->Text(), text(QDate(today.year(), today.month(), 1).addMonths(-29)));
    // A count whose months reach back before the first valid date is refused like a bad count.
    for (const char* bad : {"0", "32768", "abc", "32767"}) {
        dialog->txtDateRangeExtInfo->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(dialog->CheckFindDates()) << bad;
        EXPECT_EQ(seam.messages.back().prompt, "请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。");
    }
    dialog->txtDateRangeExtInfo->setText(QStringLiteral("12"));
    EXPECT_TRUE(dialog->CheckFindDates());
    EXPECT_EQ(dialog->txtFromDate->Text(), text(QDate(today.year(), today.month(), 1).addMonths(-11)));
    // Custom dates: a text that is no date is refused with the date message.
    choose(zelDRTCustomDate);
    EXPECT_TRUE(dialog->txtFromDate->isEnabled());
    dialog->txtFromDate->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dialog->CheckFindDates());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith(QStringLiteral("请输入一个有效的日期，如“")));

    // Leaving for an investment account closes the fund dialog.
    main().GotoWindow(wndAccountRegister, rt::Variant(investmentAccount()), rt::Variant::null(), rt::Variant::null(), false);
    testsupport::settle();
    EXPECT_EQ(openDialog<frmFindFundTransactions>(), nullptr);
}

TEST_F(RegisterFindTest, AnInvestmentSearchByTypeFollowsTheInvestmentOrder) {
    showRegister(investmentAccount());
    choose(main().mnuTransactionViewInvestmentOrderType(1));  // by type, then date
    picture(QStringLiteral("register-investment.png"));
    WindowEditCommand(5);
    auto* dialog = openDialog<frmFindInvestmentTransactions>();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < dialog->cboTransactionTypes->ListCount(); ++i)
        EXPECT_NE(dialog->cboTransactionTypes->ItemData(i), zelTTSplitShares);
    dialog->optTransactionTypeIs->setValue(true);
    int buy = -1;
    for (int i = 0; i < dialog->cboTransactionTypes->ListCount(); ++i)
        if (dialog->cboTransactionTypes->ItemData(i) == zelTTBuy) buy = i;
    ASSERT_GE(buy, 0);
    dialog->cboTransactionTypes->setListIndex(buy);
    const auto expected = listed([](const RegisterRecord& r) { return r.transactionType == zelTTBuy; });
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(walk(dialog->cmdFind), expected);
    EXPECT_EQ(gInvestmentFindCondition, " AND 1=1 AND TransactionType= 2");
    // A reset makes the next press a new search from the top.
    seam.answerMessage(rt::vbYes);
    dialog->cmdReset->Click();
    EXPECT_TRUE(dialog->LastCondition.isEmpty());
    EXPECT_TRUE(dialog->optAllTransactionTypes->Value());
}

} // namespace
