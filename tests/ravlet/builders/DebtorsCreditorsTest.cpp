// Debtors and creditors per payee, on the debt balances of the payee operations.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/ravlet/builders/BuilderFixture.h"

#include <QTemporaryDir>

#include "ravlet/builders/DebtorsCreditors.h"
#include "ravlet/builders/PayeeDebtBalances.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

class DebtorsCreditorsTest : public BuilderTest {
protected:
    // Runs a builder that takes one date (31 December 2002 unless given) in the chosen mode, and
    // returns its total and rows through build.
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
    // Paying 1,000 into the liability account lowers the debt owed to 银行 by that amount.
    tx({.type = zelTTIncrease, .account = 2, .date = day(2002, 3, 1), .total = 1000, .payee = 7});
    // A void record of 70 on the same day. The expected rows show that it adds nothing.
    tx({.type = zelTTIncrease, .account = 2, .recordType = zelTRTVoid, .date = day(2002, 3, 1), .total = 70, .payee = 7});
    tx({.type = zelTTIncrease, .account = 2, .date = day(2003, 1, 1), .total = 70, .payee = 7});  // after the date
    const Built report = at(GetCreditorData, rvReportMode);
    // 4000 is the 5000 of the opening balance, which no payee owns, minus the 1000 repaid to 银行.
    EXPECT_EQ(report.total, cur(4000));
    // Unlike the category report, the separator here carries 0, and the payee figure is shown
    // negative as it is.
    const std::vector<Row> expected{{-1000, QStringLiteral("银行"), rvEKData},
                                    {0, QString(), rvEKSeparator},
                                    {5000, QStringLiteral("所有未指定债权人"), rvEKData}};
    EXPECT_EQ(report.rows, expected);
    // The chart drops only the separator and keeps both entries, including the negative one.
    const std::vector<Row> chart{{-1000, QStringLiteral("银行"), rvEKData}, {5000, QStringLiteral("所有未指定债权人"), rvEKData}};
    EXPECT_EQ(at(GetCreditorData, rvChartMode).rows, chart);
}

TEST_F(DebtorsCreditorsTest, DebtorsOfAClaimWithoutTransactionsAndNoDataAtAll)
{
    // With no accounts at all, the debtor report is empty.
    EXPECT_TRUE(at(GetDebtorData, rvReportMode).rows.empty());
    account(3, zelATCreditorRights, 1000, QStringLiteral("借给朋友"));
    payee(8, QStringLiteral("朋友"));
    tx({.type = zelTTIncrease, .account = 3, .date = day(2002, 3, 1), .total = 200, .payee = 8});
    tx({.type = zelTTDecrease, .account = 3, .date = day(2002, 4, 1), .total = 200, .payee = 8});  // paid back: no entry
    const Built chart = at(GetDebtorData, rvChartMode);
    // The 200 lent and the 200 repaid net to zero, so 朋友 gets no entry and the whole 1000 of the
    // opening balance is unassigned.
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
    // 100 moves from claim 甲 to claim 乙 under the same payee.
    tx({.type = zelTTTransfer, .account = 3, .other = 4, .date = day(2002, 3, 2), .total = 100, .payee = 8});
    const Built b = at(GetDebtorData, rvChartMode);
    // The total and 朋友's figure both stay at 300, the single increase. The transfer neither adds
    // to them nor subtracts from them.
    EXPECT_EQ(b.total, cur(300));
    EXPECT_EQ(b.rows, (std::vector<Row>{{300, QStringLiteral("朋友"), rvEKData}}));
}

} // namespace

// Every payee's balance, the balance without payee and the total from one grouped pass, against the
// question asked scope by scope on a generated household file, at days through the file and after
// its last row.
TEST(DebtorsByPayee, EveryScopeEqualsItsOwnQuestion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.zel"));
    const zelbench::Household household = zelbench::generateHousehold(path, 1500, 7);
    const dao::DatabasePtr db =
        dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    clsZel zel;
    // Collects every payee number in the file, so that each payee is asked about separately below.
    std::vector<long> payees;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT PayeeNumber FROM Payee"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        payees.push_back(rs->Fields(0).toLong());
    rs->Close();
    // Rows of both sides with and without payees, so that no scope is empty by chance.
    rs = db->OpenRecordset(QStringLiteral("SELECT T.TransactionRecordNumber FROM TransactionRecord AS T,Account AS A "
                                          "WHERE (T.AccountNumber=A.AccountNumber OR T.ToOrFundAccountNumber=A.AccountNumber) "
                                          "AND A.AccountType IN (6, 7) "
                                          "ORDER BY T.TransactionRecordNumber"),
                           dao::dbOpenSnapshot);
    // Rows are changed by their position. Indexes 0, 3, 6 … lose their payee, indexes 1, 4, 7 …
    // get payees[i % count], and indexes 2, 5, 8 … keep their own payee. For example, with 5
    // payees, row 4 gets payees[4] and row 7 gets payees[2].
    for (int i = 0; !rs->EOF_(); rs->MoveNext(), ++i)
        if (i % 3 != 2)
            db->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=? WHERE TransactionRecordNumber=?"),
                        {i % 3 == 0 ? rt::Variant::null() : rt::Variant(int32_t(payees[size_t(i) % payees.size()])),
                         rs->Fields(0).toLong()},
                        dao::dbFailOnError);
    rs->Close();
    std::map<ravlet::DebtSide, int> payeesWithAmounts;
    // The days checked are one day before the first row, one day after the last, and every 400th
    // day from the first through the last.
    std::vector<rt::Date> days{rt::Date(household.first.serial - 1), rt::Date(household.last.serial + 1)};
    for (double d = household.first.serial; d <= household.last.serial; d += 400)
        days.push_back(rt::Date(d));
    for (const ravlet::DebtSide side : {ravlet::DebtSide::Debtors, ravlet::DebtSide::Creditors}) {
        for (const rt::Date day : days) {
            SCOPED_TRACE(day.serial);
            // One grouped pass gives the total, the part without a payee and a map per payee. Each
            // of these is compared with the separate question for its scope.
            const ravlet::DebtBalances all = ravlet::debtBalancesByPayee(db, zel, side, day);
            EXPECT_EQ(all.total, ravlet::debtBalance(db, zel, side, day, ravlet::PayeeScope::AllPayees));
            EXPECT_EQ(all.unassigned, ravlet::debtBalance(db, zel, side, day, ravlet::PayeeScope::NoPayee));
            for (const long payee : payees) {
                const auto found = all.byPayee.find(payee);
                const rt::Currency one = ravlet::debtBalance(db, zel, side, day, ravlet::PayeeScope::OnePayee, payee);
                // A payee missing from the map counts as zero, so the map may leave out payees
                // whose balance is zero.
                EXPECT_EQ(found == all.byPayee.end() ? rt::Currency() : found->second, one) << "payee " << payee;
                // Counts, for each side, the payee-and-day pairs whose balance is not zero.
                payeesWithAmounts[side] += one != rt::Currency();
            }
        }
    }
    // At least one non-zero balance is required on each side, so the comparisons are not all zero
    // against zero.
    EXPECT_GT(payeesWithAmounts[ravlet::DebtSide::Debtors], 0);
    EXPECT_GT(payeesWithAmounts[ravlet::DebtSide::Creditors], 0);
    db->Close();
}
