// The number boxes' entry checks: ranges, the written-back forms, the messages and the balance
// of an investment transaction's quantity, price, total and commission.
#include <gtest/gtest.h>

#include "pelora/modGlobal.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelEnums.h"

namespace {

// Amounts get two decimals and thousands separators, empty means zero, and negatives pass only
// when allowed, within ±99,999,999.99. A commission refuses negatives even when they are allowed.
// A price is rounded to six decimals (12.3456789 becomes 12.345679). A quantity drops trailing
// zeros (1.50 becomes 1.5).
TEST(NumberCheck, TextsBecomeTheirDisplayFormOrAreRefused) {
    const struct {
        NumberField field;
        bool negatives;
        const char* typed;
        bool accepted;
        const char* shown;
    } cases[] = {
        {NumberField::Amount, false, "1234.5", true, "1,234.50"},
        {NumberField::Amount, false, "", true, "0.00"},
        {NumberField::Amount, false, "1,234.50", true, "1,234.50"},
        {NumberField::Amount, false, "-5", false, ""},
        {NumberField::Amount, true, "-5", true, "-5.00"},
        {NumberField::Amount, true, "-99999999.99", true, "-99,999,999.99"},
        {NumberField::Amount, true, "-100000000", false, ""},
        {NumberField::Amount, false, "99999999.99", true, "99,999,999.99"},
        {NumberField::Amount, false, "100000000", false, ""},
        {NumberField::Amount, false, "abc", false, ""},
        {NumberField::Commission, false, "7", true, "7.00"},
        {NumberField::Commission, true, "-1", false, ""},
        {NumberField::Price, false, "12.3456789", true, "12.345679"},
        {NumberField::Price, false, "", true, "0.00"},
        {NumberField::Price, false, "-0.01", false, ""},
        {NumberField::Quantity, false, "100", true, "100"},
        {NumberField::Quantity, false, "1.50", true, "1.5"},
        {NumberField::Quantity, false, "", true, "0"},
        {NumberField::Quantity, false, "100000000", false, ""},
    };
    for (const auto& c : cases) {
        const NumberEntry e = CheckNumberText(c.field, QString::fromUtf8(c.typed), c.negatives);
        EXPECT_EQ(e.accepted, c.accepted) << c.typed;
        // A refused entry's written-back text is not checked.
        if (c.accepted) {
            EXPECT_EQ(e.text, QString::fromUtf8(c.shown)) << c.typed;
        }
    }
}

// For Amount, a second argument of 1 gives the total's wording and 0 the amount's, and true widens
// the lower bound to the negative limit. Price and quantity allow six decimals.
TEST(NumberCheck, MessagesNameTheFieldAndItsRange) {
    EXPECT_EQ(InvalidNumberMessage(NumberField::Amount, 1, false),
              QStringLiteral("请输入一个有效的合计数据。输入的数据应在0.00至99,999,999.99之间。"));
    EXPECT_EQ(InvalidNumberMessage(NumberField::Amount, 0, true),
              QStringLiteral("请输入一个有效的金额数据。输入的数据应在-99,999,999.99至99,999,999.99之间。"));
    EXPECT_EQ(InvalidNumberMessage(NumberField::Price),
              QStringLiteral("请输入一个有效的价格。输入的数据应在0至99,999,999.999999之间。"));
    EXPECT_EQ(InvalidNumberMessage(NumberField::Quantity),
              QStringLiteral("请输入一个有效的数量。输入的数据应在0至99,999,999.999999之间。"));
    EXPECT_EQ(InvalidNumberMessage(NumberField::Commission),
              QStringLiteral("请输入一个有效的交易费用数据。输入的数据应在0至99,999,999.99之间。"));
}

class InvestmentBoxesTest : public ::testing::Test {
protected:
    // Marks the box as changed the way typing would, since an unchanged box is passed without any
    // check.
    void type(vbf::TextBox& box, const char* text) {
        box.setText(QString::fromUtf8(text));
        box.setDataChanged(true);
    }
    vbf::TextBox quantity, price, total, commission;
    // The basic type handed to every check, so the boxes are treated as an investment account's.
    static constexpr int kInvestment = zelBATInvestmentAssets;
};

TEST_F(InvestmentBoxesTest, ACheckedBoxRecomputesItsDependentBoxOnTheTransactionsSide) {
    type(quantity, "100");
    type(price, "10.5");
    type(commission, "5");
    // For a buy, 100 × 10.5 = 1050 plus commission 5 gives 1,055.00. For a sell the commission is
    // subtracted, giving 1,045.00. The recomputed total is also fully selected.
    EXPECT_TRUE(ValidateCommissionText(commission, true, &quantity, &price, &total, kInvestment, zelTTBuy));
    EXPECT_EQ(total.Text(), QStringLiteral("1,055.00"));
    EXPECT_EQ(total.SelLength(), total.Text().size());
    EXPECT_TRUE(ValidateCommissionText(commission, true, &quantity, &price, &total, kInvestment, zelTTSell));
    EXPECT_EQ(total.Text(), QStringLiteral("1,045.00"));

    type(total, "1060");
    // A typed total of 1060 on a buy leaves 1060 − 1050 = 10 as the commission, and the total is
    // reformatted.
    EXPECT_TRUE(ValidateAmountText(1, total, false, true, &quantity, &price, &commission, kInvestment, zelTTBuy));
    EXPECT_EQ(commission.Text(), QStringLiteral("10.00"));
    EXPECT_EQ(total.Text(), QStringLiteral("1,060.00"));
    type(total, "1000"); // would need a commission of -50: the commission stays
    EXPECT_TRUE(ValidateAmountText(1, total, false, true, &quantity, &price, &commission, kInvestment, zelTTBuy));
    EXPECT_EQ(commission.Text(), QStringLiteral("10.00"));
    EXPECT_EQ(total.Text(), QStringLiteral("1,000.00"));

    type(total, "7");
    EXPECT_TRUE(ValidateQuantityText(quantity, true, &price, &commission, &total, kInvestment, zelTTDivident));
    EXPECT_EQ(total.Text(), QStringLiteral("7")); // a dividend has no side: nothing recomputed

    type(quantity, "99999999");
    type(price, "99999999"); // the product is beyond the currency range: accepted, nothing recomputed
    EXPECT_TRUE(ValidatePriceText(price, true, &quantity, &commission, &total, kInvestment, zelTTBuy));
    EXPECT_EQ(price.Text(), QStringLiteral("99,999,999.00"));
    EXPECT_EQ(total.Text(), QStringLiteral("7"));

    // The padded negative price should be refused, trimmed, and leave the total untouched.
    type(price, " -1 ");
    rt::test::ScriptedSeam seam;
    EXPECT_FALSE(ValidatePriceText(price, true, &quantity, &commission, &total, kInvestment, zelTTBuy));
    EXPECT_EQ(price.Text(), QStringLiteral("-1"));
    EXPECT_EQ(total.Text(), QStringLiteral("7"));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, InvalidNumberMessage(NumberField::Price));
}

// An unchanged box is not even parsed, so null companion boxes and zelTTNone are enough.
TEST_F(InvestmentBoxesTest, AnUnchangedBoxPassesAsItIs) {
    total.setText(QStringLiteral("nonsense"));
    total.setDataChanged(false);
    EXPECT_TRUE(ValidateAmountText(0, total, false, false, nullptr, nullptr, nullptr, 0, zelTTNone));
    EXPECT_EQ(total.Text(), QStringLiteral("nonsense"));
}

// Here 100 × 10 = 1000. A total of 1005 with commission 7 should have its commission corrected to
// 1005 − 1000 = 5.
TEST_F(InvestmentBoxesTest, BalanceBeforeSavingPrefersTheTypedTotal) {
    type(quantity, "100");
    type(price, "10");
    type(total, "1005");
    type(commission, "7");
    EXPECT_TRUE(CheckInvestmentAmounts(&quantity, &price, &total, &commission, kInvestment, zelTTBuy));
    EXPECT_EQ(commission.Text(), QStringLiteral("5.00"));

    // Keeping 990 would need a commission of −10, so the total is recomputed instead: 1000 + 5 =
    // 1,005.00.
    type(total, "990");
    type(commission, "5");
    EXPECT_TRUE(CheckInvestmentAmounts(&quantity, &price, &total, &commission, kInvestment, zelTTBuy));
    EXPECT_EQ(total.Text(), QStringLiteral("1,005.00"));

    // For a sell, 1 × 1 = 1. A total of 2 would need commission −1, and commission 5 would need
    // total −4. Neither balances, so one message is shown and the total stays as typed.
    type(quantity, "1");
    type(price, "1");
    type(total, "2");
    type(commission, "5");
    rt::test::ScriptedSeam seam;
    EXPECT_FALSE(CheckInvestmentAmounts(&quantity, &price, &total, &commission, kInvestment, zelTTSell));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("您输入的数量、价格、合计及交易费用不能平衡。请重新输入。"));
    EXPECT_EQ(total.Text(), QStringLiteral("2"));

    // A dividend has no side, so the same unbalanced boxes pass.
    EXPECT_TRUE(CheckInvestmentAmounts(&quantity, &price, &total, &commission, kInvestment, zelTTDivident));
}

} // namespace
