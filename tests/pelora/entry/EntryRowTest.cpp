// The entry row driven as a user drives it: new transactions of each kind, a change, cancel, the
// field checks keeping the user in the field, a reconciled transaction's warning and a full table.
// After every write the stored rows and the library's running balances are checked.
#include "tests/pelora/entry/EntryRowFixture.h"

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

// A category line of the list that is an ordinary expense category.
QString someExpenseCategory() {
    return scalar(QStringLiteral("SELECT MIN(CategoryName) FROM Category WHERE CategoryType=1")).toString();
}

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

TEST_F(EntryRow, CancelDropsTheRowAndWritesNothing) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("88"));
    const long before = transactionCount();
    click(button(3));
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(transactionCount(), before);
    EXPECT_TRUE(seam.messages.empty()) << "leaving for Cancel checks nothing";
}

TEST_F(EntryRow, RefusedDateKeepsTheUserInTheField) {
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

TEST_F(EntryRow, OkWithNothingChangedWritesNothing) {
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

TEST_F(EntryRow, NoSecondEditOnTopOfAnOpenOne) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(box(5), QStringLiteral("12"));
    BeginEditTransaction(1);
    EXPECT_EQ(gEditState, 1);
    EXPECT_EQ(box(5)->Text(), QStringLiteral("12"));
}

TEST_F(EntryRow, ReconciledTransactionAsksFirst) {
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
