// The find dialogs' settings as the condition appended to the register's query.
#include "pelora/register/modAccountRegister_Find.h"

#include <gtest/gtest.h>

namespace {

// Default settings with every option off; each case starts from these and sets only the fields it
// tests.
FundFindSettings fund() { return {}; }
InvestmentFindSettings investment() { return {}; }

} // namespace

// Each case pairs settings with the clauses they must produce, in the order category, dates,
// payee, number, memo. An empty expected text means no condition at all, not even the neutral
// first clause.
TEST(FindCondition, FundClausesInTheirOrder) {
    struct Case { const char* what; FundFindSettings s; const char* condition; };
    std::vector<Case> cases;
    cases.push_back({"nothing chosen", fund(), ""});
    {
        FundFindSettings s;  // texts and lists count only while their option is chosen
        s.categoryRowType = 5; s.categoryItemData = 3; s.payeeNumber = 2; s.number = "1"; s.memo = "x";
        cases.push_back({"options not chosen", s, ""});
    }
    {
        // With row type 5 the item data is written as a CategoryNumber clause. A non-negative
        // number is written with a leading space, so 12 becomes "= 12".
        FundFindSettings s; s.categoryIs = true; s.categoryRowType = 5; s.categoryItemData = 12;
        cases.push_back({"expense category", s, " AND CategoryNumber= 12"});
    }
    {
        // With row type 3 the item data goes to SubCategoryNumber instead. A negative number takes
        // the minus sign where the space would be, so -12 becomes "=-12".
        FundFindSettings s; s.categoryIs = true; s.categoryRowType = 3; s.categoryItemData = -12;
        cases.push_back({"income subcategory", s, " AND SubCategoryNumber=-12"});
    }
    {
        FundFindSettings s; s.categoryIs = true; s.categoryRowType = 4; s.categoryItemData = 1;
        // Row type 4 writes no clause, even though categoryIs is set.
        cases.push_back({"a heading is no category", s, ""});
    }
    {
        // categoryIs with the default row type and item data writes nothing.
        FundFindSettings s; s.categoryIs = true;
        cases.push_back({"no entry in the list", s, ""});
    }
    {
        // An open end of the range is filled in, so both date clauses always appear together. A
        // missing to date becomes #12/31/9999# and a missing from date #1/1/100#. Dates are
        // written month/day/year.
        FundFindSettings s; s.fromDate = rt::DateSerial(2002, 8, 1);
        cases.push_back({"from date only", s, " AND TransactionDate>=#8/1/2002# AND TransactionDate<=#12/31/9999#"});
    }
    {
        FundFindSettings s; s.toDate = rt::DateSerial(2002, 8, 31);
        cases.push_back({"to date only", s, " AND TransactionDate>=#1/1/100# AND TransactionDate<=#8/31/2002#"});
    }
    {
        // With payeeIs set and no payee number the condition stays empty. Once the number is 3,
        // the clause appears.
        FundFindSettings s; s.payeeIs = true;
        cases.push_back({"no payees", s, ""});
        s.payeeNumber = 3;
        cases.push_back({"payee", s, " AND PayeeNumber= 3"});
    }
    {
        // An empty number writes nothing. A number is matched exactly: its trailing space is kept
        // and each apostrophe is doubled inside the quotes, so O'B 1 becomes 'O''B 1 '.
        FundFindSettings s; s.numberIs = true;
        cases.push_back({"empty number", s, ""});
        s.number = "O'B 1 ";
        cases.push_back({"number exactly, apostrophe doubled", s, " AND TransactionNumber='O''B 1 '"});
    }
    {
        // The memo is wrapped in * on both sides for LIKE. Its own ?, *, [0-9] and # pass through
        // unchanged as pattern characters, and only the apostrophe is doubled.
        FundFindSettings s; s.memoContains = true; s.memo = "午?饭*'s [0-9]#";
        cases.push_back({"memo keeps its pattern characters", s, " AND Comment LIKE '*午?饭*''s [0-9]#*'"});
    }
    {
        // The settings are assigned in no particular order, yet the clauses come out in the fixed
        // order category, dates, payee, number, memo.
        FundFindSettings s; s.categoryIs = true; s.categoryRowType = 2; s.categoryItemData = 4;
        s.fromDate = rt::DateSerial(2002, 8, 1); s.toDate = rt::DateSerial(2002, 8, 31);
        s.payeeIs = true; s.payeeNumber = 3; s.numberIs = true; s.number = "101"; s.memoContains = true; s.memo = "a";
        cases.push_back({"all clauses", s,
                         " AND CategoryNumber= 4 AND TransactionDate>=#8/1/2002# AND TransactionDate<=#8/31/2002#"
                         " AND PayeeNumber= 3 AND TransactionNumber='101' AND Comment LIKE '*a*'"});
    }
    for (const Case& c : cases) {
        const FindCondition r = BuildFindCondition(c.s);
        // Every case here is accepted; ok is false only for a memo that cannot be read as a
        // pattern.
        EXPECT_TRUE(r.ok) << c.what;
        // A set condition keeps the neutral first clause the conditions are appended to.
        const QString expected = *c.condition ? QStringLiteral(" AND 1=1") + QString::fromUtf8(c.condition) : QString();
        EXPECT_EQ(r.condition, expected) << c.what;
    }
}

// For investment settings the date clauses come first, then TransactionType, then
// AccountItemNumber, then the memo. Only the from date is set here, so the to date becomes
// #12/31/9999#.
TEST(FindCondition, InvestmentClausesInTheirOrder) {
    InvestmentFindSettings s = investment();
    EXPECT_EQ(BuildFindCondition(s).condition, QString());
    s.transactionTypeIs = true;
    s.transactionType = 2;
    s.investmentIs = true;
    s.accountItemNumber = 50;
    s.fromDate = rt::DateSerial(2003, 1, 1);
    s.memoContains = true;
    s.memo = QStringLiteral("分红");
    EXPECT_EQ(BuildFindCondition(s).condition,
              QStringLiteral(" AND 1=1 AND TransactionDate>=#1/1/2003# AND TransactionDate<=#12/31/9999# AND TransactionType= 2"
                             " AND AccountItemNumber= 50 AND Comment LIKE '*分红*'"));
}

// A memo text the engine could not read as a pattern is refused with its own message.
TEST(FindCondition, MemoWithAnOpenBracketGetsItsOwnMessage) {
    // Each memo leaves a "[" open or gives a range with reversed ends. Each is refused with an
    // empty condition and a message about the memo text, not the message about too many
    // conditions.
    for (const char* memo : {"[abc", "a[b]c[", "[z-a]"}) {
        FundFindSettings s = fund();
        s.memoContains = true;
        s.memo = QString::fromUtf8(memo);
        const FindCondition r = BuildFindCondition(s);
        EXPECT_FALSE(r.ok) << memo;
        EXPECT_TRUE(r.condition.isEmpty()) << memo;
        EXPECT_TRUE(r.message.contains(u"注释文字")) << memo;
        EXPECT_FALSE(r.message.contains(u"条件过多")) << memo;

        // The investment builder refuses the same memo with the identical message.
        InvestmentFindSettings i = investment();
        i.memoContains = true;
        i.memo = s.memo;
        EXPECT_EQ(BuildFindCondition(i).message, r.message) << memo;
    }
    FundFindSettings s = fund();
    s.memoContains = true;
    s.memo = QStringLiteral("[[]备注]");  // a "[" written as a list of itself
    EXPECT_TRUE(BuildFindCondition(s).ok);
}

#include "platform/db/Dao.h"

#include <QTemporaryDir>

// The memo condition run by the database: pattern characters in the memo text keep their
// meaning, and a "[" written as "[[]" finds itself.
TEST(FindCondition, MemoConditionFindsWhatItsPatternSays) {
    // The database file lives in the temporary directory, which is removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    auto db = dao::DBEngine::Workspaces(0).CreateDatabase(dir.filePath("find.zel"),
                                                          dao::dbLangChineseSimplified + QStringLiteral(";pwd=Ab3$xy"),
                                                          dao::dbVersion30);
    db->Execute("CREATE TABLE Memo (Id LONG, Comment MEMO)", dao::dbFailOnError);
    // The list ends at nullptr; the rows get ids 1 to 4 in list order.
    const char* memos[] = {"午饭 No. 7", "午饭 No. x", "[备注] 房租", "房租 3月", nullptr};
    for (int i = 0; memos[i]; ++i)
        db->Execute(QStringLiteral("INSERT INTO Memo VALUES (%1,'%2')").arg(i + 1).arg(QString::fromUtf8(memos[i])),
                    dao::dbFailOnError);
    struct Case { const char* memo; const char* ids; };
    // "#" matches one digit, so "No. #" finds "No. 7" (id 1) but not "No. x". "房?" matches 房 plus
    // any one character in ids 3 and 4. "[[]备注]" finds only the literal bracketed text in id 3. An
    // empty memo lists every row.
    const Case cases[] = {{"No. #", "1"}, {"午饭", "1,2"}, {"[[]备注]", "3"}, {"房租 #月", "4"}, {"房?", "3,4"}, {"", "1,2,3,4"}};
    for (const Case& c : cases) {
        FundFindSettings s;
        s.memoContains = true;
        s.memo = QString::fromUtf8(c.memo);
        const FindCondition r = BuildFindCondition(s);
        ASSERT_TRUE(r.ok) << c.memo;
        // "Id>0" gives the query a WHERE clause that the condition's leading " AND" can follow.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Id FROM Memo WHERE Id>0") + r.condition + QStringLiteral(" ORDER BY Id"));
        QStringList ids;
        for (; !rs->EOF_(); rs->MoveNext()) ids << rs->Fields(0).toString();
        EXPECT_EQ(ids.join(u','), QString::fromUtf8(c.ids)) << c.memo;
    }
    // The database is closed before the temporary directory is removed with its file.
    db->Close();
}
