// The free-number rule of the numbered master tables and the check-number rules.
#include "tests/zel/RecordsSupport.h"
#include "zel/ZelNewNumber.h"

using namespace recordstest;

namespace {

// Fills `table` with the key numbers from..to (name columns get the number as text).
void fill(const dao::DatabasePtr& db, const QString& table, long from, long to)
{
    // Only Payee gets its own insert. Every other table name falls through to the Classification
    // insert.
    const QString insert =
        table == QStringLiteral("Payee")
            ? QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)")
            : QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) "
                             "VALUES (?,?)");
    auto& ws = dao::DBEngine::Workspaces(0);
    // One transaction wraps all the inserts. The full Payee case adds 65536 rows.
    ws.BeginTrans();
    for (long n = from; n <= to; ++n)
        db->Execute(insert, {rt::Variant(n), rt::Variant(QString::number(n))}, dao::dbFailOnError);
    ws.CommitTrans();
}

struct NumberCase {
    const char* table;
    // Each pair is an inclusive range, from and to.
    std::vector<std::pair<long, long>> ranges;  // rows present, as ranges of numbers
    // One field holds either a number or an error number, since the test compares whichever
    // applies.
    long expected;                              // the new number, or an error number
};

class FreeNumberTest : public ZelNewFileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(FreeNumberTest, FollowsTheRuleOrReportsAFullTable)
{
    const NumberCase& c = GetParam();
    for (const auto& [from, to] : c.ranges)
        fill(db, QString::fromLatin1(c.table), from, to);
    long got = 0;
    // If GetNewNumber raises, `got` stays 0.
    const long error = errorOf([&] { got = zel::GetNewNumber(db, QString::fromLatin1(c.table)).toLong(); });
    // A nonzero error takes precedence. A valid number 0, as for an empty Classification, still
    // reaches the comparison because its error is 0.
    EXPECT_EQ(error ? error : got, c.expected);
}

// The cases trace the rule. An empty table gives the bottom of the range, which is -32768 for
// Payee and 0 for Classification. Otherwise the result is the largest number plus one, or the
// smallest minus one when the top is taken, or the lowest gap when both ends are taken. For
// example, Payee rows -100 and 32767 give -101. A table with no gap reports TableIsFull.
INSTANTIATE_TEST_SUITE_P(
    Records, FreeNumberTest,
    ::testing::Values(
        NumberCase{"Payee", {}, -32768},                                // empty: the bottom
        NumberCase{"Payee", {{5, 5}}, 6},                               // above the largest
        NumberCase{"Payee", {{-100, -100}, {32767, 32767}}, -101},      // top taken: below smallest
        NumberCase{"Payee", {{-32768, -32768}, {32767, 32767}}, -32767},  // both ends: lowest gap
        NumberCase{"Payee", {{-32768, -32767}, {32767, 32767}}, -32766},
        NumberCase{"Payee", {{-32768, 32767}}, zelENTableIsFull},
        NumberCase{"Classification", {}, 0},
        NumberCase{"Classification", {{0, 254}}, 255},
        NumberCase{"Classification", {{1, 1}, {255, 255}}, 0},
        NumberCase{"Classification", {{0, 99}, {101, 255}}, 100},
        NumberCase{"Classification", {{0, 255}}, zelENTableIsFull}),
    [](const ::testing::TestParamInfo<NumberCase>& info) {
        // Tables repeat across cases, so the index keeps each test name unique.
        return std::string(info.param.table) + std::to_string(info.index);
    });

TEST_F(ZelNewFileTest, FreeNumberKnowsOnlyTheNumberedTablesByTheirExactName)
{
    // The lowercase "payee" is refused, which shows the table name must match exactly.
    for (const char* name : {"payee", "TransactionRecord", "Budget", ""})
        EXPECT_EQ(errorOf([&] { zel::GetNewNumber(db, QString::fromLatin1(name)); }), zelENInvalidPara)
            << name;
    EXPECT_EQ(errorOf([&] { zel::GetNewNumber(nullptr, QStringLiteral("Payee")); }), zelENInvalidPara);
    // Categories start above the reserved rows of a new file.
    EXPECT_EQ(zel::GetNewNumber(db, QStringLiteral("Category")).toLong(), -32757);
    // Transaction-number types 0, 1 and 2 are reserved rows of a new file, so 3 is the first free
    // number.
    EXPECT_EQ(zel::GetNewNumber(db, QStringLiteral("TransactionNumberType")).toLong(), 3);
}

TEST(RecordsCheckNumbers, NextCheckNumberAfter)
{
    // The next number is the given one plus one, with outer spaces trimmed and leading zeros
    // dropped, as "0099" gives "100". An answer longer than eight digits, or any input that is not
    // plain digits, gives empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "101"}, {" 7 ", "8"}, {"0099", "100"}, {"99999998", "99999999"},
        {"99999999", ""}, {"12a", ""}, {"-5", ""}, {"", ""}, {"   ", ""},
        {"2147483647", ""}, {"99999999999", ""}, {"1 2", ""}};
    for (const auto& [given, next] : cases)
        EXPECT_EQ(zel::NextCheckNumberAfter(QString::fromUtf8(given)), QString::fromUtf8(next)) << given;
}

TEST(RecordsCheckNumbers, CheckNumberForm)
{
    clsZel zel;
    // Only outer spaces are trimmed; a leading tab is refused. The text must then be ASCII digits,
    // twelve or more of which are accepted. Signs, points, inner spaces, letters and full-width
    // digits are refused.
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"   ", false}, {" 0012 ", true}, {"123456789012", true}, {"+1", false},
        {"1.5", false}, {"1 2", false}, {"12A", false}, {"１２", false}, {"\t12", false}};
    for (const auto& [text, isCheck] : cases)
        EXPECT_EQ(zel.IsCheckNumber(QString::fromUtf8(text)), isCheck) << text;
}

TEST(RecordsCheckNumbers, RangeChecks)
{
    // Account types 0 to 9 are valid, and the cases on either side of that range are refused.
    EXPECT_TRUE(zel::IsValidAccountType(0));
    EXPECT_TRUE(zel::IsValidAccountType(9));
    EXPECT_FALSE(zel::IsValidAccountType(10));
    EXPECT_FALSE(zel::IsValidAccountType(255));
    EXPECT_FALSE(zel::IsValidAccountType(-1));
    EXPECT_TRUE(zel::IsValidZeroToTwo(2));
    EXPECT_FALSE(zel::IsValidZeroToTwo(-1));
    EXPECT_FALSE(zel::IsValidZeroToTwo(3));
}

} // namespace
