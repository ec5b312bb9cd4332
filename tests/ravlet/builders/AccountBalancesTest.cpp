// Balances at the end of a date: per account, per family and per side, and the account list.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/AccountBalances.h"
#include "ravlet/builders/AccountDetails.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

// The separator entry that the builders emit between groups, with amount -1 and an empty label.
const Row kSep{-1, QString(), rvEKSeparator};

class AccountBalancesTest : public BuilderTest {
protected:
    // Assets 900 + 50 + 50 and liabilities 6 + 90 + 4 at the end of 2002-06-30. Names in
    // code-page order: 贷款乙, 房产, 甲银行, 卡丁, 卡甲, 钱包, 透支丙.
    void accounts()
    {
        // The account opens at 800. Only the 100 on the report date counts towards its balance:
        // the 1000 comes a day later and the 500 is void, so the balance is 900.
        account(1, zelATSavings, 800, QStringLiteral("甲银行"));
        tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 6, 30), .total = 100});
        tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 7, 1), .total = 1000});  // after the date
        tx({.type = zelTTDecrease, .account = 1, .recordType = zelTRTVoid, .date = day(2002, 6, 1), .total = 500});
        account(2, zelATCash, 50, QStringLiteral("钱包"));                 // exactly 5% of the assets
        account(3, zelATCreditCard, -90, QStringLiteral("卡甲"));
        account(4, zelATLiability, -6, QStringLiteral("贷款乙"));          // 6% of the liabilities
        account(5, zelATSavings, -4, QStringLiteral("透支丙"));            // overdrawn: a liability
        account(6, zelATAsset, 0, QStringLiteral("房产"));                 // on no side
        account(7, zelATCreditCard, 50, QStringLiteral("卡丁"));           // in credit: an asset
    }
    // at runs one builder with the reference ravlet and db at the given date, which defaults to
    // the day the balances above are worked out for. kind picks report or chart mode. The kinds
    // array pointer is passed through, so build reads back each entry's kind.
    template <class Fn> Built at(Fn fn, int32_t kind, rt::Date date = day(2002, 6, 30))
    {
        return build([&](rt::Variant& a, rt::Variant& l, rt::Variant* k) { return fn(*ravlet, db, date, a, l, kind, k); });
    }
};

TEST_F(AccountBalancesTest, BalancesPerAccountInBothModes)
{
    accounts();
    // The returned total is the net worth: assets 1000 less liabilities 100 is 900.
    const Built report = at(GetAccountBalancesData, rvReportMode);
    EXPECT_EQ(report.total, cur(900));
    // Within each side, the data rows follow the name order given above, and liabilities show as
    // positive amounts. The zero-balance 房产 appears on neither side.
    const std::vector<Row> expected{
        {-1, QStringLiteral("资产"), rvEKHeading},
        {900, QStringLiteral("储蓄:甲银行"), rvEKData},
        {50, QStringLiteral("信用卡:卡丁"), rvEKData},
        {50, QStringLiteral("现金:钱包"), rvEKData},
        kSep,
        {1000, QStringLiteral("资产合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("负债"), rvEKHeading},
        {6, QStringLiteral("负债:贷款乙"), rvEKData},
        {90, QStringLiteral("信用卡:卡甲"), rvEKData},
        {4, QStringLiteral("储蓄:透支丙"), rvEKData},
        kSep,
        {100, QStringLiteral("负债合计"), rvEKTotal},
    };
    EXPECT_EQ(report.rows, expected);
    // Chart: shares of 5% or less lumped; the whole liability side below zero.
    const std::vector<Row> chart{
        {900, QStringLiteral("甲银行"), rvEKData},
        {100, QStringLiteral("所有其他资产"), rvEKRemainder},
        {-6, QStringLiteral("贷款乙"), rvEKData},
        {-90, QStringLiteral("卡甲"), rvEKData},
        {-4, QStringLiteral("所有其他负债"), rvEKRemainder},
    };
    // 钱包's 50 is exactly 5% of 1000, so it is lumped with 卡丁's 50 into 100. 贷款乙's 6 is 6% of 100
    // and keeps its own entry, while 透支丙's 4 is 4% and is lumped.
    EXPECT_EQ(at(GetAccountBalancesData, rvChartMode).rows, chart);
}

TEST_F(AccountBalancesTest, NetWorthPerFamilyKeepsItsTotalRowsInBothModes)
{
    accounts();
    // Assets of one family share one row: the credit card in credit falls under other assets, and
    // the overdrawn savings account under other liabilities.
    const std::vector<Row> report{
        {-1, QStringLiteral("资产"), rvEKHeading},
        {900, QStringLiteral("储蓄、支票、银行类帐户"), rvEKData},
        {50, QStringLiteral("现金类帐户"), rvEKData},
        {50, QStringLiteral("其他资产帐户"), rvEKData},
        kSep,
        {1000, QStringLiteral("资产合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("负债"), rvEKHeading},
        {90, QStringLiteral("信用卡类帐户"), rvEKData},
        {6, QStringLiteral("负债类帐户"), rvEKData},
        {4, QStringLiteral("其他负债帐户"), rvEKData},
        kSep,
        {100, QStringLiteral("负债合计"), rvEKTotal},
    };
    const Built b = at(GetNetWorthData, rvReportMode);
    EXPECT_EQ(b.total, cur(900));
    EXPECT_EQ(b.rows, report);
    // Chart mode drops the headings and the separator between the sides. The family rows turn
    // negative on the liability side, but the total row stays at a positive 100.
    const std::vector<Row> chart{
        {900, QStringLiteral("储蓄、支票、银行类帐户"), rvEKData},
        {50, QStringLiteral("现金类帐户"), rvEKData},
        {50, QStringLiteral("其他资产帐户"), rvEKData},
        kSep,
        {1000, QStringLiteral("资产合计"), rvEKTotal},
        {-90, QStringLiteral("信用卡类帐户"), rvEKData},
        {-6, QStringLiteral("负债类帐户"), rvEKData},
        {-4, QStringLiteral("其他负债帐户"), rvEKData},
        kSep,
        {100, QStringLiteral("负债合计"), rvEKTotal},
    };
    EXPECT_EQ(at(GetNetWorthData, rvChartMode).rows, chart);
}

TEST_F(AccountBalancesTest, CurrentPositionsListOneSideEach)
{
    accounts();
    const std::vector<Row> assets{{900, QStringLiteral("甲银行"), rvEKData}, {100, QStringLiteral("所有其他"), rvEKRemainder}};
    // The two 50s are each 5% of the assets and are lumped under a label that names no side.
    EXPECT_EQ(at(GetCurrentAssetsData, rvChartMode).rows, assets);
    const Built liabilities = at(GetCurrentLiabilitiesData, rvReportMode);
    EXPECT_EQ(liabilities.total, cur(100));
    // The labels are the same type:name form as in the balance report, with liabilities as
    // positive amounts.
    const std::vector<Row> owed{{6, QStringLiteral("负债:贷款乙"), rvEKData},
                                {90, QStringLiteral("信用卡:卡甲"), rvEKData},
                                {4, QStringLiteral("储蓄:透支丙"), rvEKData}};
    EXPECT_EQ(liabilities.rows, owed);
    // The card in credit is no debt; labels are bare names in both modes.
    const Built cards = at(GetCreditCardDebtData, rvReportMode);
    EXPECT_EQ(cards.total, cur(90));
    // Only card 3, owing 90, is debt; card 7 at +50 is left out.
    EXPECT_EQ(cards.rows, (std::vector<Row>{{90, QStringLiteral("卡甲"), rvEKData}}));
}

TEST_F(AccountBalancesTest, NoAccountIsAnEmptyAnswer)
{
    // With no account set up, every builder returns no rows and a zero total.
    for (auto fn : {GetAccountBalancesData, GetNetWorthData, GetCurrentAssetsData, GetCurrentLiabilitiesData,
                    GetCreditCardDebtData}) {
        const Built b = at(fn, rvReportMode);
        EXPECT_TRUE(b.rows.empty());
        EXPECT_EQ(b.total, rt::Currency());
    }
}

TEST_F(AccountBalancesTest, AccountDetailsListEveryAccountWithItsStoredBalance)
{
    accounts();
    // Only account 1 gets bank, holder and account number text; the others show these as empty.
    db->Execute(QStringLiteral("UPDATE Account SET BankName='工行',AccountNames='张三',Accounts='6222' WHERE AccountNumber= 1"));
    rt::Variant names, types, banks, holders, numbers, balances;
    GetAccountDetailsData(*ravlet, db, names, types, banks, holders, numbers, balances);
    // There is one entry per account, the zero-balance 房产 included, in the code-page name order
    // given above.
    ASSERT_EQ(rt::UBound(names), 7);
    const auto line = [&](int i) {
        return QStringList{rt::CStr(names(i)), rt::CStr(types(i)), rt::CStr(banks(i)), rt::CStr(holders(i)),
                           rt::CStr(numbers(i)), rt::CStr(balances(i))}.join(u'|');
    };
    // Balances come from the stored Balance column, not from the transactions: account 1 shows
    // 800, not 900. Liability and credit card balances show with the sign turned round (-6 as
    // 6.00, 50 as -50.00), while the overdrawn savings account keeps -4.00.
    EXPECT_EQ(line(1), QStringLiteral("贷款乙|负债||||6.00"));
    EXPECT_EQ(line(2), QStringLiteral("房产|普通资产||||0.00"));
    EXPECT_EQ(line(3), QStringLiteral("甲银行|储蓄|工行|张三|6222|800.00"));
    EXPECT_EQ(line(4), QStringLiteral("卡丁|信用卡||||-50.00"));
    EXPECT_EQ(line(7), QStringLiteral("透支丙|储蓄||||-4.00"));
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord"));
    db->Execute(QStringLiteral("DELETE FROM Account"));
    // With every account and transaction deleted, the arrays come back with upper bound 0, meaning
    // no entries.
    GetAccountDetailsData(*ravlet, db, names, types, banks, holders, numbers, balances);
    EXPECT_EQ(rt::UBound(balances), 0);
}

} // namespace
