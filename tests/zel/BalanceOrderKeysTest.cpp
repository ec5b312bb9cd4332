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

} // namespace
