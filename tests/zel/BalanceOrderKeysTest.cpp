// Number texts in register order: the quick comparison of plain ASCII texts must give what the
// engine's text order (StrComp936) gives, for every pair of a table that mixes digits, capitals,
// Chinese characters, prefixes and empty texts.
#include <gtest/gtest.h>

#include "platform/runtime/Text.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelEnums.h"

using zel::balance::compareNumberTexts;

namespace {

TEST(BalanceOrderKeysTest, NumberTextsCompareAsTheEngineOrdersThem)
{
    const QStringList texts = {QString(), "1", "10", "100", "2", "09", "9", "ATM", "atm", "Atm1", "atm2", "a_b",
                               "A[", "a{", "Z", "z", "~", "支票", "支票2", "支", "1支", "1A", "1a", "1€", "€", "a b",
                               "ab", "ｘ", "𠀀", "1𠀀", "电汇 3", "电汇3"};
    for (const QString& x : texts)
        for (const QString& y : texts)
            EXPECT_EQ(compareNumberTexts(x, y), rt::StrComp936(x, y)) << x.toStdString() << " / " << y.toStdString();
}

TEST(BalanceOrderKeysTest, OrderKeysOfNumbersFoldCapitals)
{
    struct Case {
        const char* x;
        const char* y;
        int expected;
    };
    const Case cases[] = {{"A1", "a1", 0}, {"a", "B", -1}, {"[", "a", -1}, {"10", "9", -1}, {"", "0", -1}, {"支", "z", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(zel::balance::compareOrderKeys(zelFTVOTByNumber, rt::Variant(QString::fromUtf8(c.x)),
                                                 rt::Variant(QString::fromUtf8(c.y))),
                  c.expected)
            << c.x << " / " << c.y;
}

// Membership of account numbers, which are 16-bit and mostly negative.
TEST(BalanceOrderKeysTest, AccountSetsHoldTheirNumbersOnly)
{
    const zel::balance::AccountSet set({-32768, -32760, 5});
    struct Case { std::optional<int32_t> a; bool in; };
    for (const Case& c : {Case{-32768, true}, Case{-32767, false}, Case{-32760, true}, Case{5, true}, Case{6, false},
                          Case{0, false}, Case{-40000, false}, Case{std::nullopt, false}})
        EXPECT_EQ(set.has(c.a), c.in) << c.a.value_or(-1);
    EXPECT_FALSE(zel::balance::AccountSet({}).has(0));
}

// Where each record number stands among rows sorted by number, with numbers close together and
// with numbers far apart.
TEST(BalanceOrderKeysTest, RecordIndexFindsEachRowByItsNumber)
{
    const auto rowsOf = [](std::initializer_list<int32_t> numbers) {
        std::vector<zel::balance::RegisterRow> rows;
        for (const int32_t n : numbers)
            rows.push_back({.number = n});
        return rows;
    };
    struct Case { std::vector<zel::balance::RegisterRow> rows; int32_t record; std::optional<size_t> at; };
    const Case cases[] = {
        {rowsOf({3, 4, 7}), 3, 0},  {rowsOf({3, 4, 7}), 7, 2},     {rowsOf({3, 4, 7}), 5, std::nullopt},
        {rowsOf({3, 4, 7}), 2, std::nullopt}, {rowsOf({3, 4, 7}), 8, std::nullopt},
        {rowsOf({1, 2000000000}), 2000000000, 1}, {rowsOf({1, 2000000000}), 1, 0},
        {rowsOf({1, 2000000000}), 5, std::nullopt}, {rowsOf({-2147483647, 2147483647}), 2147483647, 1},
        {rowsOf({}), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const zel::balance::RecordIndex index(c.rows);
        EXPECT_EQ(index.find(c.record), c.at) << c.record;
    }
}

} // namespace
