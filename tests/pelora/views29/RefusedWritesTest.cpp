// When the data file refuses a write the user is told in the program's own words, nothing is
// reported as done, and the file keeps every row and running balance it had. The file is made to
// refuse through the engine itself, on the program's own connection: a medium turned read-only
// (every write refused), or one column whose change the engine rejects.
#include "tests/pelora/entry/EntryRowFixture.h"
#include "tests/support/Settle.h"

#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/views/modBudget.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Screen.h"
#include "tests/pelora/UserHands.h"
#include "tests/zel/ZelInvariants.h"
#include "zel/ZelEnums.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {
using modPayeesAndCategories::SqlNumber;

// Every write to the open file is refused from now on, as on a medium turned read-only, until the
// object ends.
class ReadOnlyFile {
public:
    ReadOnlyFile() { set(true); }
    ~ReadOnlyFile() { set(false); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    static void set(bool on) {
        if (gDb && gDb->IsOpen())
            gDb->connection().exec(QStringLiteral("PRAGMA query_only=%1").arg(on ? 1 : 0));
    }
};

// A change of one column of one table is refused by the engine; every other write goes through.
class RefusedColumn {
public:
    RefusedColumn(const QString& table, const QString& column) {
        gDb->connection().exec(QStringLiteral("CREATE TEMP TRIGGER refused_column BEFORE UPDATE OF %1 ON main.%2 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                                   .arg(column, table));
    }
    ~RefusedColumn() {
        if (gDb && gDb->IsOpen())
            gDb->connection().exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.refused_column"));
    }
    RefusedColumn(const RefusedColumn&) = delete;
    RefusedColumn& operator=(const RefusedColumn&) = delete;
};

QString textOf(const rt::Variant& v) { return v.isNull() ? QStringLiteral("<Null>") : v.toString(); }

// A digest of every row of the tables a failed write could have touched.
QByteArray storedRows() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* table : {"TransactionRecord", "SplitTransactionInfo", "BalanceInfo", "Account", "AccountItem",
                              "Category", "SubCategory", "Payee", "CategoryBudgetInfo", "SubCategoryBudgetInfo"}) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(table), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i)
                hash.addData((textOf(rs->Fields(i)) + QLatin1Char('\x1f')).toUtf8());
        rs->Close();
        hash.addData(QByteArray(table));
    }
    return hash.result();
}

class LibraryFailureTest : public entrytest::EntryRowTest {
protected:
    ::testing::AssertionResult balancesAgree() { return storedBalancesAgree(); }
    QString lastMessage() { return seam.messages.empty() ? QString() : seam.messages.back().prompt; }
    static long count(const QString& sql) { return rt::CLng(scalar(sql)); }
    static rt::Variant scalar(const QString& sql) { return peloratest::scalar(sql); }
};
// The details views' refusals, a suite (and a test process) of their own beside the register's.
class DetailsRefusedWritesTest : public LibraryFailureTest {};

// The register's writes when the file refuses them: the order of the running balances, and the
// beginning of an edit (a new transaction clears the working split rows, a split transaction's
// parts are copied to them). Each leaves the row at rest, says why, and changes nothing stored.
TEST_F(LibraryFailureTest, RegisterWritesRefusedByTheFileLeaveItAsItWas) {
    const int32_t checking = accountOfType(zelATChecking);
    const int32_t split = count(QStringLiteral("SELECT MIN(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                               "TransactionRecordType=0 AND TransactionFlagType=0 AND CategoryNumber=") +
                                SqlNumber(count(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9"))));
    ASSERT_GT(split, 0) << "the household has a split transaction";
    const int32_t splitAccount = count(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE "
                                                      "TransactionRecordNumber=") + SqlNumber(split));
    struct Case {
        const char* what;
        int32_t account;
        std::function<void()> act;
        QString message;
    };
    const int oldOrder = gFundOrderType;
    const int newOrder = (oldOrder + 1) % 3;
    const Case cases[] = {
        {"the balances in another order", checking,
         [&] { choose(main().mnuTransactionViewFundOrderType(newOrder)); },
         QStringLiteral("不能按新的顺序重新计算帐户余额。请与程序开发商联系。")},
        {"a new transaction", checking, [&] { peloratest::hands::chooseActivity(main(), zelTTDecrease); },
         QStringLiteral("不能输入交易记录。请与程序开发商联系。")},
        {"a split transaction changed", splitAccount,
         [&] {
             selectRow(rowOf(split));
             peloratest::hands::click(main().cmdARTE(1));
         },
         QStringLiteral("不能读取此交易的分解项目，因此不能编辑此交易。请与程序开发商联系。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openRegister(c.account);
        const QByteArray before = storedRows();
        const size_t asked = seam.messages.size();
        {
            const ReadOnlyFile readOnly;
            c.act();
        }
        ASSERT_EQ(seam.messages.size(), asked + 1);
        EXPECT_TRUE(lastMessage().startsWith(c.message)) << lastMessage().toStdString();
        EXPECT_EQ(gEditState, 0) << "no edit is open on a half-filled row";
        EXPECT_TRUE(main().cmdARTE(0)->isEnabled());
        EXPECT_FALSE(main().cmdARTE(2)->isEnabled());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 0);
        EXPECT_EQ(storedRows(), before);
        EXPECT_TRUE(balancesAgree());
    }
    // The order stays the one the balances are kept in.
    EXPECT_EQ(gFundOrderType, oldOrder);
    EXPECT_TRUE(main().mnuTransactionViewFundOrderType(oldOrder)->Checked());
    EXPECT_FALSE(main().mnuTransactionViewFundOrderType(newOrder)->Checked());
    // With the file writable again every one of them goes through.
    peloratest::hands::click(main().cmdARTE(1));
    EXPECT_EQ(gEditState, 2);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 0);
    peloratest::hands::click(main().cmdARTE(3));
    EXPECT_EQ(gEditState, 0);
    choose(main().mnuTransactionViewFundOrderType(newOrder));
    EXPECT_EQ(gFundOrderType, newOrder);
    EXPECT_TRUE(balancesAgree());
}

// A transaction that left the file after the register was filled cannot be edited: the user is
// told, no edit opens, and its row leaves the register.
TEST_F(LibraryFailureTest, EditOfATransactionGoneFromTheFileIsToldAndItsRowLeaves) {
    const int32_t checking = accountOfType(zelATChecking);
    const int32_t n = count(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                           "TransactionRecordType=0 AND TransactionFlagType=0 AND ToOrFundAccountNumber IS NULL "
                                           "AND AccountNumber=") + SqlNumber(checking));
    ASSERT_GT(n, 0);
    openRegister(checking);
    const int rows = main().msgAR(0)->Rows();
    ASSERT_GE(rowOf(n), 0);
    for (const char* table : {"BalanceInfo", "CheckInfo", "TransactionRecord"})
        gDb->Execute(QStringLiteral("DELETE FROM %1 WHERE TransactionRecordNumber=").arg(QLatin1String(table)) + SqlNumber(n));
    selectRow(rowOf(n));
    const size_t asked = seam.messages.size();
    peloratest::hands::click(main().cmdARTE(1));
    ASSERT_EQ(seam.messages.size(), asked + 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("此交易已不在数据文件中，不能编辑。"));
    EXPECT_EQ(gEditState, 0);
    EXPECT_LT(rowOf(n), 0);
    EXPECT_EQ(main().msgAR(0)->Rows(), rows - 1);
    EXPECT_TRUE(main().cmdARTE(0)->isEnabled());
}

// The comment of an account, an investment item and a category, refused by the file as the
// payee's field is: the message once, the box back to what the file keeps, the view left.
TEST_F(DetailsRefusedWritesTest, RefusedCommentsOfTheOtherDetailsViewsFallBackAndLetTheUserLeave) {
    struct Case {
        const char* what;
        int window;
        rt::Variant key;
        vbf::TextBox* box;
        QString message;
    };
    const Case cases[] = {
        {"account", wndAccountDetails, rt::Variant(int(accountOfType(zelATChecking))), main().txtAD(9),
         QStringLiteral("不能保存此帐户的信息。请与程序开发商联系。")},
        {"investment item", wndAccountItemDetails,
         rt::Variant(int(count(QStringLiteral("SELECT MIN(AccountItemNumber) FROM AccountItem")))), main().txtAID(3),
         QStringLiteral("不能保存此投资项目的信息。请与程序开发商联系。")},
        {"category", wndCategoryDetails,
         rt::Variant(int(count(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryAttr=0")))),
         main().txtCD(0), QStringLiteral("不能更改收支类别的注释。请与程序开发商联系。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main().GotoWindow(c.window, c.key, rt::Variant::null(), rt::Variant::null(), false);
        ASSERT_EQ(shownWindow(), c.window);
        const QString kept = c.box->Text();
        const QByteArray before = storedRows();
        const size_t asked = seam.messages.size();
        {
            const ReadOnlyFile readOnly;
            c.box->setFocus();
            c.box->setText(QStringLiteral("备注已改"));
            choose(main().mnuGotoWindow(0));
            ASSERT_EQ(seam.messages.size(), asked + 1) << "told once";
            EXPECT_EQ(lastMessage(), c.message);
            EXPECT_EQ(shownWindow(), wndFinanceOfTheDay) << "the view is left";
            EXPECT_EQ(c.box->Text(), kept) << "the box shows what the file keeps";
            EXPECT_FALSE(c.box->DataChanged());
        }
        EXPECT_EQ(storedRows(), before);
    }
}

// A details view's field and a budget amount the file keeps refusing: each attempt is told once,
// the box falls back to the stored value, and the user can leave the view; nothing is stored.
TEST_F(DetailsRefusedWritesTest, RefusedFieldAndBudgetAmountFallBackAndLetTheUserLeave) {
    const int32_t payee = count(QStringLiteral("SELECT MIN(PayeeNumber) FROM Payee"));
    const QString cityOf = QStringLiteral("SELECT IIf(IsNull(City),'',City) FROM Payee WHERE PayeeNumber=") + SqlNumber(payee);
    const QString storedCity = rt::CStr(scalar(cityOf));
    const QByteArray before = storedRows();
    {
        const ReadOnlyFile readOnly;
        vbf::TextBox* city = main().txtPD(1);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            SCOPED_TRACE(attempt);
            main().GotoWindow(wndPayeeDetails, rt::Variant(int(payee)), rt::Variant::null(), rt::Variant::null(), false);
            ASSERT_EQ(shownWindow(), wndPayeeDetails);
            peloratest::hands::typeInto(city, QStringLiteral("Hangzhou"));
            const size_t asked = seam.messages.size();
            choose(main().mnuGotoWindow(0));
            EXPECT_EQ(seam.messages.size(), asked + 1) << "one refusal, told once";
            EXPECT_EQ(lastMessage(), QStringLiteral("不能更改收付人信息。请与程序开发商联系。"));
            EXPECT_EQ(shownWindow(), wndFinanceOfTheDay) << "the view can be left";
            EXPECT_EQ(city->Text(), storedCity);
            EXPECT_FALSE(city->DataChanged());
        }
    }
    EXPECT_EQ(rt::CStr(scalar(cityOf)), storedCity);
    EXPECT_EQ(storedRows(), before);

    // The budget: a month amount typed into its box and left for the next box, then the view left;
    // and the quick setting, whose amount is no stored value and stays.
    choose(main().mnuToolsBudget);
    ASSERT_EQ(shownWindow(), wndBudget);
    vbf::FlexGrid* g = main().msgBUD(0);
    int subRow = -1;
    for (int r = g->FixedRows(); r < g->Rows() && subRow < 0; ++r)
        if (g->TextMatrix(r, g->Cols() - 1).toInt() == 9)
            subRow = r;
    ASSERT_GT(subRow, 0);
    g->setRow(subRow);
    g->setCol(3);
    testsupport::settle();
    modBudget::UpdateBudgetEditArea();
    const QString cellBefore = g->TextMatrix(subRow, 3);
    const QString boxBefore = main().txtBUD(3)->Text();
    const QString totalBefore = g->TextMatrix(1, 3);
    const QByteArray budgetBefore = storedRows();
    {
        const ReadOnlyFile readOnly;
        peloratest::hands::typeInto(main().txtBUD(3), QStringLiteral("1234.5"));
        const size_t asked = seam.messages.size();
        main().txtBUD(4)->setFocus();
        testsupport::settle();
        ASSERT_EQ(seam.messages.size(), asked + 1) << "told once";
        EXPECT_EQ(lastMessage(), QStringLiteral("不能保存此预算金额。请与程序开发商联系。"));
        EXPECT_EQ(main().txtBUD(3)->Text(), boxBefore) << "the box shows the stored amount again";
        EXPECT_FALSE(main().txtBUD(3)->DataChanged());
        main().txtBUD(0)->setText(QStringLiteral("300"));
        modBudget::QuickSet();
        EXPECT_EQ(seam.messages.size(), asked + 2);
        EXPECT_EQ(lastMessage(), QStringLiteral("不能保存此预算金额。请与程序开发商联系。"));
        main().txtBUD(0)->setText(QString());
        main().txtBUD(0)->setDataChanged(false);
        // Typed again and the view left at once: told once more, and left.
        peloratest::hands::typeInto(main().txtBUD(3), QStringLiteral("99"));
        choose(main().mnuGotoWindow(0));
        EXPECT_EQ(seam.messages.size(), asked + 3);
        EXPECT_EQ(shownWindow(), wndFinanceOfTheDay) << "the budget can be left";
    }
    EXPECT_EQ(g->TextMatrix(subRow, 3), cellBefore);
    EXPECT_EQ(g->TextMatrix(1, 3), totalBefore);
    EXPECT_EQ(storedRows(), budgetBefore);
}

// Closing the file goes through every step even when one of them fails: the last opened account
// cannot be written, yet the register's place is kept, the file is marked as properly closed
// (no repair is offered at its next opening) and it is listed among the recent files.
TEST_F(LibraryFailureTest, ClosingTheFileGoesOnPastAFailedStep) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    vbf::FlexGrid* g = main().msgAR(0);
    const int row = g->FixedRows() + 1;
    ASSERT_LT(row, g->Rows() - 1);
    selectRow(row);
    const int32_t shown = g->RowData(row);
    const QString path = gDb->Name();
    const rt::Variant lastAccount = scalar(QStringLiteral("SELECT LastOpenedAccountNumber FROM CommonInfo"));
    const QString other = folder() + QStringLiteral("另一个.zel");
    peloratest::makeDataFile(other);
    {
        const RefusedColumn refused(QStringLiteral("CommonInfo"), QStringLiteral("LastOpenedAccountNumber"));
        seam.answerFile(other);
        choose(main().mnuFileOpen);
    }
    ASSERT_TRUE(gDb);
    ASSERT_EQ(gDb->Name(), other);
    // The first file, opened as the engine opens it: closed, marked, its place kept.
    EXPECT_TRUE(rt::CBool(peloratest::commonInfo(path, QStringLiteral("CloseOK"))));
    EXPECT_EQ(textOf(peloratest::commonInfo(path, QStringLiteral("LastOpenedAccountNumber"))), textOf(lastAccount));
    {
        dao::DatabasePtr db = peloratest::openDirect(path);
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=") + SqlNumber(checking),
            dao::dbOpenSnapshot);
        EXPECT_EQ(rs->Fields(0).toLong(), shown);
        rs->Close();
        db->Close();
    }
    bool listed = false;
    for (int i : main().mnuFileRecentFile.indices())
        listed = listed || (main().mnuFileRecentFile(i)->Visible() && main().mnuFileRecentFile(i)->Caption().contains(QFileInfo(path).completeBaseName()));
    EXPECT_TRUE(listed);
    // Opened again, it asks nothing about a repair.
    seam.answerFile(path);
    choose(main().mnuFileOpen);
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), path);
    for (const auto& m : seam.messages)
        EXPECT_FALSE(m.prompt.contains(QStringLiteral("修复"))) << m.prompt.toStdString();
}

} // namespace
