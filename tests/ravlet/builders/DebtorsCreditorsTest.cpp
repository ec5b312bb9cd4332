// Debtors and creditors per payee, on the debt balances of the payee operations.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/DebtorsCreditors.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

class DebtorsCreditorsTest : public BuilderTest {
protected:
    template <class Fn> Built at(Fn fn, int32_t kind, rt::Date date = day(2002, 12, 31))
    {
        return build([&](rt::Variant& a, rt::Variant& l, rt::Variant* k) { return fn(*ravlet, db, date, a, l, kind, k); });
    }
};

// A loan of 5,000 held as the opening balance -5,000, one repayment of 1,000 to the bank.
TEST_F(DebtorsCreditorsTest, CreditorsListPayeesThenTheUnassignedPart)
{
    account(1, zelATSavings, 10000);
    account(2, zelATLiability, -5000, QStringLiteral("房贷"));
    payee(7, QStringLiteral("银行"));
    tx({.type = zelTTIncrease, .account = 2, .date = day(2002, 3, 1), .total = 1000, .payee = 7});
    tx({.type = zelTTIncrease, .account = 2, .recordType = zelTRTVoid, .date = day(2002, 3, 1), .total = 70, .payee = 7});
    tx({.type = zelTTIncrease, .account = 2, .date = day(2003, 1, 1), .total = 70, .payee = 7});  // after the date
    const Built report = at(GetCreditorData, rvReportMode);
    EXPECT_EQ(report.total, cur(4000));
    const std::vector<Row> expected{{-1000, QStringLiteral("银行"), rvEKData},
                                    {0, QString(), rvEKSeparator},
                                    {5000, QStringLiteral("所有未指定债权人"), rvEKData}};
    EXPECT_EQ(report.rows, expected);
    const std::vector<Row> chart{{-1000, QStringLiteral("银行"), rvEKData}, {5000, QStringLiteral("所有未指定债权人"), rvEKData}};
    EXPECT_EQ(at(GetCreditorData, rvChartMode).rows, chart);
}

TEST_F(DebtorsCreditorsTest, DebtorsOfAClaimWithoutTransactionsAndNoDataAtAll)
{
    EXPECT_TRUE(at(GetDebtorData, rvReportMode).rows.empty());
    account(3, zelATCreditorRights, 1000, QStringLiteral("借给朋友"));
    payee(8, QStringLiteral("朋友"));
    tx({.type = zelTTIncrease, .account = 3, .date = day(2002, 3, 1), .total = 200, .payee = 8});
    tx({.type = zelTTDecrease, .account = 3, .date = day(2002, 4, 1), .total = 200, .payee = 8});  // paid back: no entry
    const Built chart = at(GetDebtorData, rvChartMode);
    EXPECT_EQ(chart.total, cur(1000));
    EXPECT_EQ(chart.rows, (std::vector<Row>{{1000, QStringLiteral("所有未指定债务人"), rvEKData}}));
}

// A transfer between two claims moves nothing between debtors and the user.
TEST_F(DebtorsCreditorsTest, ATransferBetweenTwoClaimsCountsOnce)
{
    account(3, zelATCreditorRights, 0, QStringLiteral("甲"));
    account(4, zelATCreditorRights, 0, QStringLiteral("乙"));
    payee(8, QStringLiteral("朋友"));
    tx({.type = zelTTIncrease, .account = 3, .date = day(2002, 3, 1), .total = 300, .payee = 8});
    tx({.type = zelTTTransfer, .account = 3, .other = 4, .date = day(2002, 3, 2), .total = 100, .payee = 8});
    const Built b = at(GetDebtorData, rvChartMode);
    EXPECT_EQ(b.total, cur(300));
    EXPECT_EQ(b.rows, (std::vector<Row>{{300, QStringLiteral("朋友"), rvEKData}}));
}

} // namespace
