// The engine's LIKE patterns, matched alike by the layer's own matcher and inside SQL statements.
#include "DbFixture.h"
#include "platform/db/LikePattern.h"

#include <algorithm>

using namespace dbtest;

namespace {

struct LikeCase {
    const char* text;
    const char* pattern;
    bool matches;
};

// Each text against each pattern, as the engine answers it.
const LikeCase kLikeCases[] = {
    // "#" is one digit, not any character.
    {"No. 7", "*No. #*", true},
    {"No. x", "*No. #*", false},
    {"No. ", "*No. #*", false},
    {"12", "##", true},
    {"1a", "##", false},
    // Lists and ranges are one character of the list, not any character.
    {"a5b", "*[0-9]*", true},
    {"a_b", "*[0-9]*", false},
    {"b", "[a-c]", true},
    {"B", "[a-c]", true},  // the collation ignores letter case, so ranges do too
    {"d", "[a-c]", false},
    {"x", "[xyz]", true},
    {"w", "[xyz]", false},
    {"c", "[a-ce-g]", true},
    {"d", "[a-ce-g]", false},
    {"-", "[a-]", true},
    {"-", "[-a]", true},
    // "[!...]" is one character not in the list.
    {"a_b", "*[!a]_b*", false},
    {"c_b", "*[!a]_b*", true},
    {"A_b", "*[!a]_b*", false},
    {"5", "[!0-9]", false},
    {"!", "[!]", true},
    // Pattern characters in brackets are themselves.
    {"1*1", "1[*]1", true},
    {"101", "1[*]1", false},
    {"a?", "a[?]", true},
    {"ab", "a[?]", false},
    {"#1", "[#]#", true},
    {"[x", "[[]x", true},
    // "[]" stands for nothing.
    {"ab", "a[]b", true},
    // SQLite's wildcards are plain characters in the engine's language.
    {"100%", "100%", true},
    {"1000", "100%", false},
    {"a_b", "a_b", true},
    {"axb", "a_b", false},
    {"a\\b", "a\\b", true},
    // "]" outside a list and "!" outside brackets are themselves.
    {"a]", "a]", true},
    {"!a", "!a", true},
    // Stars, question marks and letter case.
    {"", "*", true},
    {"", "?", false},
    {"abc", "a*c", true},
    {"abcbc", "a*bc", true},
    {"abcb", "a*bc", false},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"ATM", "at*", true},
    {"工资卡收入", "*资卡*", true},
    {"工资卡收入", "工?卡*", true},
    {"工资卡收入", "工?收*", false},
};

} // namespace

TEST(LikePattern, MatchesTheEnginesLanguage) {
    for (const LikeCase& c : kLikeCases) {
        EXPECT_EQ(dao::likeMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " LIKE " << c.pattern;
    }
}

TEST(LikePattern, FaultsAreFoundBeforeMatching) {
    struct Case { const char* pattern; dao::LikeFault fault; int position; };
    const Case cases[] = {
        {"*abc*", dao::LikeFault::None, -1},
        {"[a-z]*[!x]", dao::LikeFault::None, -1},
        {"*[abc*", dao::LikeFault::UnclosedBracket, 1},
        {"[a]x[", dao::LikeFault::UnclosedBracket, 4},
        {"[z-a]", dao::LikeFault::ReversedRange, 0},
    };
    for (const Case& c : cases) {
        const dao::LikeCheck check = dao::LikePattern::check(QString::fromUtf8(c.pattern));
        EXPECT_EQ(check.fault, c.fault) << c.pattern;
        EXPECT_EQ(check.position, c.position) << c.pattern;
        if (!check.ok()) {
            EXPECT_EQ(errorOf([&] { dao::LikePattern p(QString::fromUtf8(c.pattern)); }), dao::err::InvalidPattern)
                << c.pattern;
        }
    }
}

// The same cases inside statements: a literal pattern, a pattern in a table's text column against
// another column, NOT LIKE, a Null text, and FindFirst's criteria.
TEST_F(DbTest, LikeInStatementsMatchesTheEnginesLanguage) {
    createLedger();
    db->Execute("CREATE TABLE LikeCase (Id LONG, Subject TEXT(50), Pattern TEXT(50))", dao::dbFailOnError);
    auto rs = db->OpenRecordset("LikeCase");
    long id = 0;
    for (const LikeCase& c : kLikeCases) {
        rs->AddNew();
        rs->setField("Id", ++id);
        rs->setField("Subject", QString::fromUtf8(c.text));
        rs->setField("Pattern", QString::fromUtf8(c.pattern));
        rs->Update();
    }
    id = 0;
    for (const LikeCase& c : kLikeCases) {
        ++id;
        QString pattern = QString::fromUtf8(c.pattern);
        pattern.replace(u'\'', QStringLiteral("''"));
        const QString where = QStringLiteral(" FROM LikeCase WHERE Id= %1 AND Subject LIKE '%2'").arg(id).arg(pattern);
        EXPECT_EQ(scalar("SELECT count(*)" + where).toLong(), c.matches ? 1 : 0) << c.text << " LIKE " << c.pattern;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LikeCase WHERE Id= %1 AND Subject LIKE Pattern").arg(id)).toLong(),
                  c.matches ? 1 : 0)
            << c.text << " LIKE " << c.pattern;
    }
    const long count = long(std::size(kLikeCases));
    const long matching = long(std::count_if(std::begin(kLikeCases), std::end(kLikeCases), [](auto& c) { return c.matches; }));
    EXPECT_EQ(scalar("SELECT count(*) FROM LikeCase WHERE NOT (Subject LIKE Pattern)").toLong(), count - matching);
    EXPECT_EQ(scalar("SELECT count(*) FROM TransactionRecord WHERE Comment LIKE '*'").toLong(), 0);  // Null is no match

    auto q = db->OpenRecordset("SELECT * FROM LikeCase ORDER BY Id");
    q->FindFirst("Subject LIKE '*No. #*'");
    ASSERT_FALSE(q->NoMatch());
    EXPECT_EQ(q->Fields("Subject").toString(), QStringLiteral("No. 7"));
}

// A pattern with a "[" left open is refused with its own error, in a statement as in FindFirst.
TEST_F(DbTest, LikeWithAnOpenBracketIsRefused) {
    createLedger();
    EXPECT_EQ(errorOf([&] { scalar("SELECT count(*) FROM Account WHERE AccountName LIKE '*[工*'"); }),
              dao::err::InvalidPattern);
    auto q = db->OpenRecordset("SELECT * FROM Account");
    EXPECT_EQ(errorOf([&] { q->FindFirst("AccountName LIKE '*[工*'"); }), dao::err::InvalidPattern);
}
