// Portfolio value and investment performance on a small holding: two investment accounts served by
// one fund account, an item without a latest price and an item sold out.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/InvestmentPerformance.h"
#include "ravlet/builders/PortfolioValue.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

using Lines = std::vector<QStringList>;

// One line per index 1..UBound of the first column, each holding that index's cell of every column
// as text. The list must be non-empty, and every column must reach at least the first column's
// length.
Lines linesOf(std::initializer_list<const rt::Variant*> columns)
{
    Lines lines;
    const rt::Variant& first = **columns.begin();
    for (int i = 1; i <= rt::UBound(first); ++i) {
        QStringList line;
        for (const rt::Variant* c : columns)
            line << rt::CStr((*c)(i));
        lines.push_back(line);
    }
    return lines;
}

// Savings account 1 (balance 500) is the fund account of both investment accounts. 甲 is priced and
// held, 乙 is held with no latest price, and 丙 is bought and sold back to nothing.
class InvestmentBuildersTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        account(1, zelATSavings, 500, QStringLiteral("现金户"));
        account(5, zelATInvestment, 0, QStringLiteral("证券"));
        account(6, zelATInvestment, 0, QStringLiteral("基金户"));
        // Because account 1 serves both accounts, its 500 is listed under each account in the
        // by-account view but counted once in totals.
        associate(5, 1);
        associate(6, 1);  // one fund account serving two investment accounts
        itemType(20, QStringLiteral("自选股"));
        item(1, 20, QStringLiteral("甲"));
        item(2, 20, QStringLiteral("乙"));  // no latest price
        item(3, 20, QStringLiteral("丙"));  // sold out
        latestPrice(1, 11.2);
        latestPrice(3, 5);
        // 甲: 100 shares for 1000 plus a dividend of 8. The voided buy of 50 leaves the quantity at
        // 100, as the expected lines show.
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 2), .quantity = 100, .total = 1000});
        tx({.type = zelTTDivident, .account = 5, .item = 1, .other = 1, .date = day(2002, 6, 2), .total = 8});
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .recordType = zelTRTVoid, .date = day(2002, 6, 3),
            .quantity = 50, .total = 500});
        tx({.type = zelTTBuy, .account = 6, .item = 2, .other = 1, .date = day(2002, 1, 2), .quantity = 10, .total = 100});
        // 丙: 4 bought for 40 and sold for 60, leaving quantity 0 and a gain of 20.
        tx({.type = zelTTBuy, .account = 6, .item = 3, .other = 1, .date = day(2002, 1, 2), .quantity = 4, .total = 40});
        tx({.type = zelTTSell, .account = 6, .item = 3, .other = 1, .date = day(2002, 3, 2), .quantity = 4, .total = 60});
        // 1120 equals 100 shares of 甲 at the latest price 11.2.
        setBalance(5, 1120);
        setBalance(6, 0);
    }
};

TEST_F(InvestmentBuildersTest, PortfolioTotalsCountTheSharedFundAccountOnce)
{
    rt::Variant amounts, labels;
    rt::Currency total;
    GetPortfolioValueTotalsData(*ravlet, db, amounts, labels, rvReportMode, total);
    // 1120 held plus the shared 500 fund account counted once gives 1620.
    EXPECT_EQ(total, cur(1620));
    // rowsOf needs a kinds array and this builder fills none, so every kind is set to 0.
    rt::Variant kinds = rt::Variant::array(1, rt::UBound(labels));
    for (int i = 1; i <= rt::UBound(labels); ++i)
        kinds(i) = 0;
    const std::vector<Row> rows = rowsOf(amounts, labels, kinds);
    const std::vector<Row> expected{{1120, QStringLiteral("自选股"), 0}, {-1, QString(), 0},
                                    {500, QStringLiteral("所有关联资金帐户合计"), 0}};
    EXPECT_EQ(rows, expected);
}

TEST_F(InvestmentBuildersTest, PortfolioByAccountNeverValuesAnItemAtAnotherItemsPrice)
{
    rt::Variant amounts, labels, quantities, prices, values;
    rt::Currency total;
    GetPortfolioByInvestmentAccountData(*ravlet, db, amounts, labels, quantities, prices, values, rvReportMode, total);
    // 乙 has no price, so its price cell is blank and its value is 0.00. 基金户's total is 0 + 0 +
    // 500.
    const Lines expected{
        {"证券", "", "", ""},
        {"甲", "100", "11.20", "1,120.00"},
        {"现金户", "", "", "500.00"},
        {"", "", "", ""},
        {"证券 合计", "", "", "1,620.00"},
        {"", "", "", ""},
        {"基金户", "", "", ""},
        {"乙", "10", "", "0.00"},
        {"丙", "0", "5.00", "0.00"},
        {"现金户", "", "", "500.00"},
        {"", "", "", ""},
        {"基金户 合计", "", "", "500.00"},
        {"", "", "", ""},
    };
    EXPECT_EQ(linesOf({&labels, &quantities, &prices, &values}), expected);
    GetPortfolioByInvestmentAccountData(*ravlet, db, amounts, labels, quantities, prices, values, rvChartMode, total);
    // A chart gives one amount per investment account, stored in row 1, columns 1 and 2: 1620 and
    // 500.
    EXPECT_EQ(rt::UBound(labels), 2);
    EXPECT_EQ(rt::CDbl(amounts(1, 1)), 1620);
    EXPECT_EQ(rt::CDbl(amounts(1, 2)), 500);
}

TEST_F(InvestmentBuildersTest, PortfolioByTypeSumsAnItemOverAccountsAndListsFundsOnce)
{
    rt::Variant amounts, labels, quantities, prices, values;
    rt::Currency total;
    GetPortfolioByInvestmentTypeData(*ravlet, db, amounts, labels, quantities, prices, values, rvReportMode, total);
    const Lines expected{
        {"自选股投资类型", "", "", ""},
        {"丙", "0", "5.00", "0.00"},
        {"甲", "100", "11.20", "1,120.00"},
        {"乙", "10", "", "0.00"},
        {"", "", "", ""},
        {"自选股投资类型 合计", "", "", "1,120.00"},
        {"", "", "", ""},
        {"关联资金帐户", "", "", ""},
        {"现金户", "", "", "500.00"},
        {"", "", "", ""},
        {"所有关联资金帐户 合计", "", "", "500.00"},
    };
    EXPECT_EQ(linesOf({&labels, &quantities, &prices, &values}), expected);
    EXPECT_EQ(total, cur(1620));
}

TEST_F(InvestmentBuildersTest, PerformanceByAccountAndByType)
{
    rt::Variant amounts, labels, gains, rates;
    rt::Currency rate, gain;
    GetPerformanceByInvestmentAccountData(*ravlet, db, amounts, labels, gains, rates, rvReportMode, rate, gain);
    // All accounts: value 1120, receipts 8 + 60, outlay 1000 + 100 + 40.
    EXPECT_EQ(gain, cur(48));
    // Rate is gain over outlay in percent: 48 / 1140 × 100 = 4.2105 at currency precision.
    EXPECT_EQ(rate, cur(4.2105));
    // 甲: 1120 + 8 - 1000 = 128, or 12.80% of 1000. 乙: 0 - 100. 丙: 60 - 40 = 20, or 50%. 基金户: -80
    // over 140, giving -57.14%.
    const Lines byAccount{
        {"证券", "", ""},
        {"甲", "128.00", "12.80%"},
        {"", "", ""},
        {"证券 合计", "128.00", "12.80%"},
        {"", "", ""},
        {"基金户", "", ""},
        {"乙", "-100.00", "-100.00%"},
        {"丙", "20.00", "50.00%"},
        {"", "", ""},
        {"基金户 合计", "-80.00", "-57.14%"},
        {"", "", ""},
    };
    EXPECT_EQ(linesOf({&labels, &gains, &rates}), byAccount);
    GetPerformanceByInvestmentAccountData(*ravlet, db, amounts, labels, gains, rates, rvChartMode, rate, gain);
    ASSERT_EQ(rt::UBound(labels), 2);
    // Chart labels append 收益率 to the account name, and the amounts are the rates, not the gains.
    EXPECT_EQ(rt::CStr(labels(2)), QStringLiteral("基金户收益率"));
    EXPECT_EQ(rt::CDbl(amounts(1, 1)), 12.8);
    // The rate keeps four decimals here, while the report rounds it to two.
    EXPECT_EQ(rt::CDbl(amounts(1, 2)), -57.1429);

    GetPerformanceByInvestmentTypeData(*ravlet, db, amounts, labels, gains, rates, rvReportMode, rate, gain);
    // Items come out as 丙, 甲, 乙, not in item-number order. The type's totals match the all-account
    // figures, 48 and 4.21%.
    const Lines byType{
        {"自选股投资类型", "", ""},
        {"丙", "20.00", "50.00%"},
        {"甲", "128.00", "12.80%"},
        {"乙", "-100.00", "-100.00%"},
        {"", "", ""},
        {"自选股投资类型 合计", "48.00", "4.21%"},
        {"", "", ""},
    };
    EXPECT_EQ(linesOf({&labels, &gains, &rates}), byType);
}

TEST_F(InvestmentBuildersTest, NoInvestmentAccountIsAnEmptyAnswer)
{
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord"));
    db->Execute(QStringLiteral("DELETE FROM AssociatedAccountInfo"));
    // Only accounts of type 8 are removed; savings account 1 stays.
    db->Execute(QStringLiteral("DELETE FROM Account WHERE AccountType= 8"));
    rt::Variant amounts, labels, gains, rates;
    rt::Currency rate, gain;
    GetPerformanceByInvestmentAccountData(*ravlet, db, amounts, labels, gains, rates, rvReportMode, rate, gain);
    EXPECT_EQ(rt::UBound(labels), 0);
    // gain is reused here only as the total output argument.
    GetPortfolioValueTotalsData(*ravlet, db, amounts, labels, rvChartMode, gain);
    EXPECT_EQ(rt::UBound(labels), 0);
}

} // namespace
