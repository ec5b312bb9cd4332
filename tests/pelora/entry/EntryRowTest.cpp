// The entry row driven as a user drives it: new transactions of each kind, a change, cancel, the
// field checks keeping the user in the field, a reconciled transaction's warning and a full table.
// After every write the stored rows and the library's running balances are checked.
#include "tests/pelora/entry/EntryRowFixture.h"
#include "tests/support/Settle.h"
#include "tests/pelora/journey/JourneyRecount.h"
#include "tests/pelora/menus/MenuHands.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/register/frmSplitTransaction.h"

#include "pelora/modSettings.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/runtime/Format.h"

namespace entrytest {
namespace {

struct StoredRow {
    int32_t type = 0, account = 0, recordType = 0, flag = 0;
    rt::Variant other, payee, category;
    rt::Currency total;
    QString number, comment;
    rt::Date date;
};

StoredRow stored(int32_t n) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n), dao::dbOpenSnapshot);
    StoredRow s;
    if (!rs->EOF_()) {
        s.type = rs->Fields("TransactionType").toLong();
        s.account = rs->Fields("AccountNumber").toLong();
        s.recordType = rs->Fields("TransactionRecordType").toLong();
        s.flag = rs->Fields("TransactionFlagType").toLong();
        s.other = rs->Fields("ToOrFundAccountNumber");
        s.payee = rs->Fields("PayeeNumber");
        s.category = rs->Fields("CategoryNumber");
        s.total = rs->Fields("Total").toCurrency();
        s.number = rs->Fields("TransactionNumber").isNull() ? QString() : rs->Fields("TransactionNumber").toString();
        s.comment = rs->Fields("Comment").isNull() ? QString() : rs->Fields("Comment").toString();
        s.date = rs->Fields("TransactionDate").toDate();
    }
    rs->Close();
    return s;
}

int32_t newestRecord() { return scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")).toLong(); }

// An unreconciled, unsplit decrease of the account's own.
int32_t ordinaryDecrease(int32_t account) {
    return scalar(QStringLiteral("SELECT MIN(TransactionRecordNumber) FROM TransactionRecord WHERE AccountNumber=%1 "
                                 "AND TransactionType=11 AND TransactionRecordType=0 AND TransactionFlagType=0")
                      .arg(account))
        .toLong();
}

class EntryRow : public EntryRowTest {
protected:
    std::string messagesText() {
        std::string out;
        for (const auto& m : seam.messages)
            out += m.prompt.toStdString() + " | ";
        const vbf::Control* c = vbf::Screen::ActiveControl();
        return out + " focus " + (c ? c->Name().toStdString() + std::to_string(c->Index()) : "none");
    }
};

// What writes nothing or asks first, a suite (and a test process) of its own beside the writes:
// each case opens the program on a copy of the sample file.
class EntryRowGuards : public EntryRow {};

TEST_F(EntryRow, NewFundDecreaseThroughTheEditArea) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    chooseActivity(zelTTDecrease);
    ASSERT_EQ(gEditState, 1);
    EXPECT_TRUE(box(2)->hasFocus());
    EXPECT_EQ(box(2)->Text(), rt::Format(rt::Variant(gLastEntry.EntryDate), gDateFormat));
    const long before = transactionCount();

    typeInto(box(2), QStringLiteral("2025-6-1"));
    typeInto(box(5), QStringLiteral("1234.5"));
    tab();
    EXPECT_EQ(box(5)->Text(), QStringLiteral("1,234.50"));
    typeInto(box(1), QStringLiteral("午饭"));
    saveScreenshot(QStringLiteral("entry-edit-area.png"));
    click(button(2));

    EXPECT_EQ(gEditState, 0) << messagesText();
    ASSERT_EQ(transactionCount(), before + 1);
    const StoredRow s = stored(newestRecord());
    EXPECT_EQ(s.type, zelTTDecrease);
    EXPECT_EQ(s.account, checking);
    EXPECT_EQ(s.total, rt::Currency::fromRaw(12345000));
    EXPECT_EQ(s.comment, QStringLiteral("午饭"));
    EXPECT_EQ(s.date, rt::DateSerial(2025, 6, 1));
    EXPECT_EQ(gLastEntry.EntryDate, rt::DateSerial(2025, 6, 1));
    EXPECT_TRUE(storedBalancesAgree());
    EXPECT_FALSE(box(2)->isEnabled()); // the row is at rest
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
}

TEST_F(EntryRowGuards, CancelDropsTheRowAndWritesNothing) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("88"));
    const long before = transactionCount();
    click(button(3));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(transactionCount(), before);
    EXPECT_TRUE(seam.messages.empty()) << "leaving for Cancel checks nothing";
}

TEST_F(EntryRowGuards, RefusedDateKeepsTheUserInTheField) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(2), QStringLiteral("2025-13-45"));
    tab();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith(QStringLiteral("请输入一个有效的日期")));
    EXPECT_TRUE(box(2)->hasFocus());
    EXPECT_EQ(gEditState, 1);
}

TEST_F(EntryRow, ACheckGetsTheNextNumber) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const QString next = gZel.GetNextCheckNumber(rsAccount, checking);
    chooseActivity(zelTTCheck);
    ASSERT_EQ(gEditState, 1);
    EXPECT_EQ(list(10)->Text(), next);
    EXPECT_TRUE(list(10)->hasFocus());
    typeInto(box(5), QStringLiteral("50"));
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    const StoredRow s = stored(newestRecord());
    EXPECT_EQ(s.number, next);
    EXPECT_EQ(s.total, rt::Currency::fromRaw(500000));
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRow, ATransferNamesBothAccounts) {
    const int32_t checking = accountOfType(zelATChecking), savings = accountOfType(zelATSavings);
    openRegister(checking);
    chooseActivity(zelTTTransfer);
    ASSERT_EQ(gEditState, 1);
    EXPECT_EQ(list(1)->ListIndex() >= 0 ? list(1)->ItemData(list(1)->ListIndex()) : -1, checking);
    const QString savingsName = scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(savings)).toString();
    typeInto(list(2), savingsName);
    tab();
    typeInto(box(5), QStringLiteral("300"));
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    const StoredRow s = stored(newestRecord());
    EXPECT_EQ(s.type, zelTTTransfer);
    EXPECT_EQ(s.account, checking);
    EXPECT_EQ(s.other.toLong(), savings);
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRow, ChangingATransactionWritesTheRecordItBeganOn) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const int32_t n = ordinaryDecrease(checking);
    const int row = rowOf(n);
    ASSERT_GT(row, 0);
    selectRow(row);
    click(button(1));
    ASSERT_EQ(gEditState, 2);
    typeInto(box(5), QStringLiteral("77.7"));
    typeInto(box(1), QStringLiteral("改过"));
    // The selection moves meanwhile (a right-click, a refresh): the edit still writes n.
    main().msgAR(0)->setRow(main().msgAR(0)->FixedRows());
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    const StoredRow s = stored(n);
    EXPECT_EQ(s.total, rt::Currency::fromRaw(777000));
    EXPECT_EQ(s.comment, QStringLiteral("改过"));
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowGuards, OkWithNothingChangedWritesNothing) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    selectRow(rowOf(ordinaryDecrease(checking)));
    const long stamp = transactionCount();
    click(button(1));
    ASSERT_EQ(gEditState, 2);
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(transactionCount(), stamp);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(EntryRowGuards, NoSecondEditOnTopOfAnOpenOne) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("12"));
    BeginEditTransaction(1);
    EXPECT_EQ(gEditState, 1);
    EXPECT_EQ(box(5)->Text(), QStringLiteral("12"));
}

TEST_F(EntryRowGuards, ReconciledTransactionAsksFirst) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const int32_t n = scalar(QStringLiteral("SELECT MIN(TransactionRecordNumber) FROM TransactionRecord WHERE AccountNumber=%1 "
                                            "AND TransactionRecordType=0")
                                 .arg(checking))
                          .toLong();
    gDb->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=2 WHERE TransactionRecordNumber=%1").arg(n));
    selectRow(rowOf(n));
    seam.answerMessage(rt::vbNo);
    click(button(1));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("”中已标记为“已对帐”。\r\n\r\n确实要修改此交易吗？")));
    EXPECT_EQ(gEditState, 0);
    seam.answerMessage(rt::vbYes);
    click(button(1));
    EXPECT_EQ(gEditState, 2);
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

class EntryRowMore : public EntryRowTest {};
// The grid's own entry and an investment's, a suite (and a test process) of their own.
class EntryRowGridAndInvestment : public EntryRowTest {};

int32_t newest() { return scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")).toLong(); }

TEST_F(EntryRowMore, APayeeTypedNewIsCreatedOnTheSpot) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(list(3), QStringLiteral("新开的面包店"));
    tab();
    EXPECT_TRUE(seam.messages.empty());
    const rt::Variant payee = scalar(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName='新开的面包店'"));
    ASSERT_FALSE(payee.isNull());
    typeInto(box(5), QStringLiteral("9.9"));
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayeeNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(newest())).toLong(),
              payee.toLong());
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowMore, ANumberTooLongKeepsTheRowOpenInTheNumberField) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("5"));
    typeInto(list(10), QStringLiteral("123456789"));
    const long before = transactionCount();
    click(button(2));
    EXPECT_EQ(gEditState, 1);
    EXPECT_EQ(transactionCount(), before);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt,
              QStringLiteral("交易号码只能为8个数字、字母或其他符号，或者为4个汉字。请输入一个在此范围内的交易号码。"));
    EXPECT_TRUE(list(10)->hasFocus());
    EXPECT_EQ(box(5)->Text(), QStringLiteral("5.00")); // everything typed is still there
}

// Any other failure of the write keeps the row open too: only Cancel drops what was typed.
TEST_F(EntryRowMore, AFailedWriteKeepsTheRow) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(list(3), QStringLiteral("临时收付人"));
    tab();
    typeInto(box(5), QStringLiteral("66"));
    typeInto(box(1), QStringLiteral("留着"));
    const long before = transactionCount();
    // The payee disappears behind the row's back: the library refuses the write.
    gDb->Execute(QStringLiteral("DELETE FROM Payee WHERE PayeeName='临时收付人'"));
    click(button(2));
    EXPECT_EQ(gEditState, 1);
    EXPECT_EQ(transactionCount(), before);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("不能输入交易记录。请与程序开发商联系。"));
    EXPECT_EQ(box(1)->Text(), QStringLiteral("留着"));
    EXPECT_EQ(box(5)->Text(), QStringLiteral("66.00"));
    typeInto(list(3), QString());
    tab();
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(transactionCount(), before + 1);
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowGridAndInvestment, InTheGridANegativeAmountMovesToTheOtherColumn) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking, false);
    RegisterEditCommand(23); // 新交易
    testsupport::settle();
    ASSERT_EQ(gEditState, 1);
    EXPECT_TRUE(EditCell(4)->isVisible());
    EXPECT_TRUE(list(10)->hasFocus()); // the number field leads in the grid
    typeInto(box(5), QStringLiteral("-25"));
    tab();
    EXPECT_EQ(box(6)->Text(), QStringLiteral("25.00"));
    EXPECT_EQ(box(5)->Text(), QString());
    saveScreenshot(QStringLiteral("entry-in-grid.png"));
    RegisterEditCommand(1); // 确定
    testsupport::settle();
    EXPECT_EQ(gEditState, 0);
    EXPECT_FALSE(EditCell(4)->isVisible());
    const int32_t n = newest();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TransactionType FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toLong(),
              zelTTIncrease);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toCurrency(),
              rt::Currency::fromRaw(250000));
    EXPECT_GT(rowOf(n), 0) << "the register shows the new row";
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowMore, AnArrowKeyHeldInAListCommitsNothingUntilReleased) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    list(3)->setFocus();
    testsupport::settle();
    QTest::keyPress(list(3), Qt::Key_Down);
    EXPECT_FALSE(gComboKeyReleased);
    QTest::keyRelease(list(3), Qt::Key_Down);
    EXPECT_TRUE(gComboKeyReleased);
}

TEST_F(EntryRowGridAndInvestment, AnInvestmentBuyWithItsItemAndFundAccount) {
    const int32_t investment = accountOfType(zelATInvestment);
    openRegister(investment);
    click(button(0)); // 新交易
    ASSERT_EQ(gEditState, 1);
    EXPECT_FALSE(button(2)->isEnabled()) << "no type yet";
    vbf::ComboBox* types = list(11);
    const int buy = peloratest::hands::entryWithData(types, zelTTBuy);
    ASSERT_GE(buy, 0);
    types->setFocus();
    types->setListIndex(buy); // a pick in the list
    testsupport::settle();
    ASSERT_TRUE(list(0)->isVisible());
    ASSERT_GT(list(0)->ListCount(), 0);
    typeInto(list(0), list(0)->List(0));
    tab();
    EXPECT_TRUE(button(2)->isEnabled());
    typeInto(box(3), QStringLiteral("100"));
    typeInto(box(4), QStringLiteral("2.5"));
    typeInto(box(5), QStringLiteral("255"));
    tab();
    click(button(2));
    EXPECT_EQ(gEditState, 0) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
    const int32_t n = newest();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TransactionType FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toLong(),
              zelTTBuy);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toLong(),
              investment);
    EXPECT_TRUE(storedBalancesAgree());
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

class EntryRowSplit : public EntryRowTest {
protected:
    void TearDown() override {
        SetSplitDialogRunner({});
        EntryRowTest::TearDown();
    }
    // One line of the split as its dialog writes it: a temporary split row of the account.
    static void writeLine(int32_t account, int32_t category, long long yuan) {
        rt::Variant number;
        gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, number, zelTTDecrease, rt::Variant(int(account)), rt::Variant::missing(),
            zelTRTTempSplit, rt::Variant::missing(), rt::Variant::missing(), rt::Variant::null(), rt::Variant::missing(),
            rt::Variant(int(category)), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
            rt::Variant::null(), zelTFTNone, rt::Variant::missing(), rt::Variant::missing(),
            rt::Variant(rt::Currency::fromRaw(yuan * 10000)), rt::Variant(QString()), rt::Variant::missing(), zelFTNone,
            rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
    }
};

TEST_F(EntryRowSplit, ANewSplitIsWrittenWithItsPartsInOneGo) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const int32_t food = scalar(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryType=1")).toLong();
    SetSplitDialogRunner([&](const SplitDialogRequest& r) {
        EXPECT_EQ(r.accountNumber, checking);
        writeLine(checking, food, 30);
        writeLine(checking, food, 70);
        SplitDialogResult result;
        result.cancel = false;
        result.totalValue = rt::Currency::fromRaw(1000000);
        return result;
    });
    chooseActivity(zelTTDecrease);
    typeInto(list(4), gReservedSplit);
    tab();
    EXPECT_EQ(box(5)->Text(), QStringLiteral("100.00")) << "a new transaction without an amount takes the split total";
    EXPECT_EQ(list(6)->Text(), gReservedSplit);
    click(button(2));
    EXPECT_EQ(gEditState, 0);
    const int32_t n = scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                            "TransactionRecordType=0")).toLong();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(n)).toLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(), 0);
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowSplit, CancellingASplitEditLeavesNoTemporaryRows) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const int32_t food = scalar(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryType=1")).toLong();
    SetSplitDialogRunner([&](const SplitDialogRequest&) {
        writeLine(checking, food, 5);
        SplitDialogResult result;
        result.cancel = false;
        result.totalValue = rt::Currency::fromRaw(50000);
        return result;
    });
    chooseActivity(zelTTDecrease);
    typeInto(list(4), gReservedSplit);
    tab();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(), 1);
    const long before = transactionCount();
    click(button(3));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(transactionCount(), before - 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(), 0);
}

// 分解 chosen in the Edit menu while a payment is being entered: a category made in the split
// dialog is in the entry row's category list afterwards, whether the dialog ended with 完成 or
// was cancelled, and the payment is stored with its parts.
TEST_F(EntryRowSplit, ACategoryMadeInTheSplitDialogIsListedInTheRowAfterwards) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const rt::Currency before = journey::recount::balance(checking);
    const QString food = firstExpenseCategory();
    auto* split = qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuARE"), 5));
    ASSERT_NE(split, nullptr);
    // One line of the split, its category named for the first time and created when asked.
    const auto addLine = [&](frmSplitTransaction& s, const QString& category, const char* amount, bool create) {
        click(s.cmdNew);
        typeInto(s.cboST(0), category);
        typeInto(s.txtST(1), QString::fromLatin1(amount));
        if (create)
            seam.onDialog([](QDialog& d) {
                auto* made = dynamic_cast<frmNewCategory*>(&d);
                ASSERT_TRUE(made);
                made->cmdOK->setValue(true);
            });
        click(s.cmdEditOK);
        EXPECT_EQ(s.EditMode(), 0) << category.toStdString();
    };

    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("80"));
    ASSERT_LT(list(4)->findText(QStringLiteral("宠物医疗")), 0);
    // Through the menu bar by the mouse, ended with 完成.
    seam.onDialog([&](QDialog& d) {
        auto& s = dynamic_cast<frmSplitTransaction&>(d);
        addLine(s, QStringLiteral("宠物医疗"), "30", true);
        addLine(s, food, "50", false);
        click(s.cmdDone);
    });
    const auto chosen = menuhands::chooseByMouse(main(), split);
    ASSERT_TRUE(chosen) << chosen.failure.toStdString();
    ASSERT_EQ(gEditState, 1);
    EXPECT_GE(list(4)->findText(QStringLiteral("宠物医疗")), 0) << "the category made in the dialog is listed";
    EXPECT_EQ(list(4)->Text(), gReservedSplit);
    EXPECT_EQ(box(5)->Text(), QStringLiteral("80.00")) << "a payment with an amount keeps it";

    // Through the Edit menu's access keys, a second category made and the dialog cancelled.
    ASSERT_LT(list(4)->findText(QStringLiteral("宠物美容")), 0);
    seam.onDialog([&](QDialog& d) {
        auto& s = dynamic_cast<frmSplitTransaction&>(d);
        addLine(s, QStringLiteral("宠物美容"), "5", true);
        click(s.cmdCancel);
    });
    // The test platform does not give the main window back its activation when a dialog closes.
    main().activateWindow();
    QApplication::setActiveWindow(&main());
    box(5)->SetFocus();
    const auto keyed = menuhands::chooseByAccessKeys(main(), split);
    ASSERT_TRUE(keyed) << keyed.failure.toStdString();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='宠物美容'")).isNull());
    EXPECT_GE(list(4)->findText(QStringLiteral("宠物美容")), 0) << "listed also after a cancelled split";
    EXPECT_EQ(list(4)->Text(), gReservedSplit);

    click(button(2));
    ASSERT_EQ(gEditState, 0) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
    const int32_t n = scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                            "TransactionRecordType=0")).toLong();
    const StoredRow row = stored(n);
    EXPECT_EQ(row.total, rt::CCur(rt::Variant(80)));
    EXPECT_EQ(row.category.toLong(), scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9")).toLong());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(n)).toLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN SplitTransactionInfo S ON "
                                    "T.TransactionRecordNumber=S.SplitTransactionRecordNumber JOIN Category C ON "
                                    "C.CategoryNumber=T.CategoryNumber WHERE S.TransactionRecordNumber=%1 AND C.CategoryName='宠物医疗'")
                  .arg(n)).toLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(), 0);
    EXPECT_EQ(journey::recount::balance(checking), before - rt::CCur(rt::Variant(80)));
    EXPECT_TRUE(storedBalancesAgree());
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

class EntryRowFocus : public EntryRowTest {};

// With "AutoAddPayee" off a new payee goes through its dialog; cancelling it refuses the field,
// which keeps the focus and stays open, so leaving another field checks nothing meanwhile.
TEST_F(EntryRowFocus, ACancelledNewPayeeDialogKeepsTheUserInTheField) {
    settings::SaveBool(QStringLiteral("TransactionEdit"), QStringLiteral("AutoAddPayee"), false);
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    int dialogs = 0;
    seam.onDialog([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    typeInto(list(3), QStringLiteral("还没有的人"));
    tab();
    EXPECT_EQ(dialogs, 1);
    // The window's own focus (the offscreen platform does not give the window back its activation
    // when a dialog closes).
    EXPECT_EQ(vbf::Control::of(main().focusWidget()), static_cast<vbf::Control*>(list(3)));
    EXPECT_FALSE(gEditFieldChecked[3]);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName='还没有的人'")).isNull());
    EXPECT_EQ(gEditState, 1);
}

TEST_F(EntryRowFocus, LeavingAListForCancelChecksNothing) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(list(4), QStringLiteral("没有这个类别"));
    click(button(3));
    EXPECT_EQ(gEditState, 0);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(seam.dialogs.empty());
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

class EntryRowSteps : public EntryRowTest {
protected:
    vbf::Menu* item(const char* name, int index) {
        return qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(name), index));
    }
    void goToRegisterByMenu() {
        const auto shown = menuhands::chooseByMouse(main(), main().mnuGotoWindow(wndAccountRegister));
        ASSERT_TRUE(shown) << shown.failure.toStdString();
        ASSERT_EQ(gCurrentWindow, wndAccountRegister);
    }
};

// At its first showing the row is at rest: no edit pending, OK and Cancel and every field
// disabled; the panel's least height counts the highest edit area of either account kind.
TEST_F(EntryRowSteps, TheFirstShowingFindsTheRowAtRest) {
    goToRegisterByMenu();
    EXPECT_EQ(gEditState, 0);
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_FALSE(button(3)->isEnabled());
    for (int i : {0, 3, 4, 10})
        EXPECT_FALSE(list(i)->isEnabled()) << "list " << i;
    for (int i : {1, 2, 5})
        EXPECT_FALSE(box(i)->isEnabled()) << "box " << i;
    const float fundArea = float(main().lblAR(5)->Height());
    openRegister(accountOfType(zelATInvestment));
    const float investmentArea = float(main().lblAR(5)->Height());
    EXPECT_GT(main().mRegisterTopMaxHeight, 0.f);
    EXPECT_GE(main().mRegisterTopMaxHeight + 1, std::max(fundArea, investmentArea));
}

// A user who hid the edit area and starts again finds it hidden: the grid reaches down and no
// empty edit box is drawn over it; one choice of the menu item shows it again.
TEST_F(EntryRowSteps, AHiddenEditAreaStaysHiddenInTheNextRun) {
    openRegister(accountOfType(zelATChecking), false);
    ASSERT_FALSE(gShowTransactionEditArea);
    end();
    ASSERT_TRUE(start(folder() + QStringLiteral("家庭.zel")));
    main().show();
    goToRegisterByMenu();
    testsupport::settle();
    EXPECT_FALSE(gShowTransactionEditArea);
    EXPECT_FALSE(main().fraAR(0)->isVisible());
    EXPECT_FALSE(main().lblAR(5)->isVisible());
    vbf::FlexGrid* g = main().msgAR(0);
    EXPECT_GT(g->Top() + g->Height(), main().lblAR(5)->Top()) << "the grid takes the area's place";
    // In-grid mode: the fields wait, enabled, for the grid row.
    EXPECT_TRUE(list(3)->isEnabled());

    choose(main().mnuTransactionViewShowTransactionEditArea);
    EXPECT_TRUE(gShowTransactionEditArea);
    EXPECT_TRUE(main().fraAR(0)->isVisible());
    EXPECT_FALSE(list(3)->isEnabled()) << "a shown area displays the selection read only";
}

// The row at rest shows the selected transaction; on the new-transaction row it is empty, and a
// category shown before does not come back when the register is shown again or another file is
// opened.
TEST_F(EntryRowSteps, TheRowAtRestKeepsNoStaleCategory) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    vbf::FlexGrid* g = main().msgAR(0);
    int withCategory = -1;
    for (int r = g->FixedRows(); r < g->Rows() - 1 && withCategory < 0; ++r) {
        selectRow(r);
        if (!list(4)->Text().isEmpty())
            withCategory = r;
    }
    ASSERT_GE(withCategory, 0);
    selectRow(g->Rows() - 1);
    EXPECT_TRUE(list(4)->Text().isEmpty());
    main().GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    goToRegisterByMenu();
    selectRow(g->Rows() - 1);
    EXPECT_TRUE(list(4)->Text().isEmpty()) << list(4)->Text().toStdString();
    EXPECT_EQ(list(4)->ListIndex(), -1);
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

class EntryRowOpenFields : public EntryRowTest {};

// The labels as the window makes them, before the register is first shown and a transaction type
// re-captions them.
TEST_F(EntryRowOpenFields, TheLabelsDesignCaptionsNameTheirFields) {
    const char* const captions[] = {"",      "",         "帐户项目:", "转出帐户:", "转入帐户:", "收付人:", "收支类别:", "分类1:",
                                    "分类2:", "交易费用:", "注释:",     "号码:",     "交易类型:", "日期:",   "数量:",    "价格:",
                                    "合计:"};
    ASSERT_NE(gCurrentWindow, wndAccountRegister);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(main().lblARTE(i)->Caption(), QString::fromUtf8(captions[i])) << "lblARTE(" << i << ")";
}

// Two list fields left open at once: the category was typed, the mouse pressed on 取消 (leaving a
// field for 取消 checks nothing) and Tab pressed before it was released off the button, which
// takes the user into the payee field. OK, by the button or by 确定 chosen with Enter in the
// right-click menu, settles both fields before the save: the new category is offered and made, the
// new payee is added, and the payment is stored with both.
TEST_F(EntryRowOpenFields, OkSettlesEveryListFieldLeftOpenBeforeItSaves) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const rt::Currency before = journey::recount::balance(checking);
    const struct Way {
        const char* name;
        std::function<void()> ok;
    } ways[] = {
        {"the OK button", [&] { click(button(2)); }},
        {"确定 chosen with Enter in the edit area's pop-up",
         [&] {
             vbf::Frame* frame = main().fraAR(0);
             const QPoint corner(frame->width() - 4, frame->height() - 4);
             const popuptest::Popup p =
                 popuptest::popUpAndChoose([&] { menuhands::rightClick(frame, corner); }, QStringLiteral("确定(&O)"));
             EXPECT_TRUE(p.opened);
         }},
    };
    rt::Currency spent;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(activateMain());  // the test platform does not give it back after a dialog
        const QString category = QStringLiteral("宠物医疗") + QString::fromUtf8(way.name).left(2);
        const QString payee = QStringLiteral("街角花店") + QString::fromUtf8(way.name).left(2);
        chooseActivity(zelTTDecrease);
        typeInto(box(5), QStringLiteral("45"));
        typeInto(list(4), category);
        QTest::mousePress(button(3), Qt::LeftButton, {}, QPoint(4, 4));
        testsupport::settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        testsupport::settle();
        QTest::mouseRelease(button(3), Qt::LeftButton, {}, QPoint(-30, -30));
        testsupport::settle();
        ASSERT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(list(3)));
        ASSERT_FALSE(gEditFieldChecked[3]);
        ASSERT_FALSE(gEditFieldChecked[4]);
        typeInto(list(3), payee);

        int offered = 0;
        seam.onDialog([&](QDialog& d) {
            auto* made = dynamic_cast<frmNewCategory*>(&d);
            ASSERT_TRUE(made);
            ++offered;
            EXPECT_EQ(made->txtName->Text(), category);
            made->cmdOK->setValue(true);
        });
        way.ok();
        ASSERT_EQ(gEditState, 0) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
        EXPECT_EQ(offered, 1);
        const rt::Variant madeCategory = scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(category));
        const rt::Variant addedPayee = scalar(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName='%1'").arg(payee));
        ASSERT_FALSE(madeCategory.isNull());
        ASSERT_FALSE(addedPayee.isNull()) << "the payee typed is added";
        const int32_t n = scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                                "TransactionRecordType=0")).toLong();
        const StoredRow row = stored(n);
        EXPECT_EQ(row.category.toLong(), madeCategory.toLong());
        EXPECT_EQ(row.payee.isNull() ? -1 : row.payee.toLong(), addedPayee.toLong()) << "the payee typed is stored";
        EXPECT_EQ(row.total, rt::CCur(rt::Variant(45)));
        spent = spent + rt::CCur(rt::Variant(45));
        EXPECT_EQ(journey::recount::balance(checking), before - spent);
        EXPECT_TRUE(storedBalancesAgree());
    }
}

} // namespace
} // namespace entrytest
