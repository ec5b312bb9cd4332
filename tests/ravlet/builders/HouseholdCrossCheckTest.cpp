// An independent cross-check on a generated household file: for random date ranges, the builders
// on the library's own totals give exactly what they give on a plain recomputation of the totals
// from the raw rows (written in the test fixture with the counting and sign rules), their entries
// add up to their totals, and the nets equal sums recomputed from the raw tables.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/ravlet/builders/BuilderFixture.h"

#include <QRandomGenerator>

#include "ravlet/builders/AccountBalances.h"
#include "ravlet/builders/CashFlow.h"
#include "ravlet/builders/CategoryTotals.h"
#include "ravlet/builders/IncomeVsSpending.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

using Builder = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Date, rt::Variant&, rt::Variant&,
                                 int32_t, rt::Variant*);

// Binds a range builder to its database, range and mode, so that build can call it with the output
// Variants and return its total and rows.
Built run(Builder builder, clsRavlet& ravlet, const dao::DatabasePtr& db, rt::Date from, rt::Date to, int32_t kind)
{
    return build([&](rt::Variant& a, rt::Variant& l, rt::Variant* k) { return builder(ravlet, db, from, to, a, l, kind, k); });
}

// The data entries and the remainder of one side, in Currency.
rt::Currency listed(const std::vector<Row>& rows)
{
    rt::Currency sum;
    // Only data entries and the remainder are added. Headings and separators carry placeholder
    // amounts, and breakdown lines repeat their category's figure.
    for (const Row& r : rows)
        if (r.kind == rvEKData || r.kind == rvEKRemainder)
            sum += rt::Currency::fromDouble(r.amount);
    return sum;
}

// Money between investment accounts and the other accounts in the range, from the raw rows.
rt::Currency investmentMoney(const dao::DatabasePtr& db, rt::Date from, rt::Date to, bool received)
{
    // The inner joins keep only rows whose own account has type 8 and which name a to-or-fund
    // account; that account's type is read as FT.
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT T1.TransactionType,T1.TransactionRecordType,T1.TransactionDate,T1.Total,T3.AccountType AS FT "
                       "FROM (TransactionRecord AS T1 INNER JOIN Account AS T2 ON T1.AccountNumber=T2.AccountNumber) "
                       "INNER JOIN Account AS T3 ON T1.ToOrFundAccountNumber=T3.AccountNumber WHERE T2.AccountType= 8"),
        dao::dbOpenSnapshot);
    rt::Currency sum;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int type = rs->Fields(u"TransactionType").toLong();
        const int recordType = rs->Fields(u"TransactionRecordType").toLong();
        const rt::Date date = rs->Fields(u"TransactionDate").toDate();
        // Skips record types other than 0 and 4, dates outside from..to (both ends included), and
        // rows whose other account also has type 8.
        if ((recordType != 0 && recordType != 4) || date < from || date > to || rs->Fields(u"FT").toLong() == 8)
            continue;
        // With received set, types 3, 4, 6 and 8 are summed; otherwise types 2 and 9 are summed.
        // Any other type falls in neither sum.
        const bool inGroup = received ? (type == 3 || type == 4 || type == 6 || type == 8) : (type == 2 || type == 9);
        if (inGroup)
            sum += rs->Fields(u"Total").toCurrency();
    }
    rs->Close();
    return sum;
}

TEST(HouseholdCrossCheck, BuildersAgreeWithARecomputationFromTheRawRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.zel"));
    zelbench::generateHousehold(path, 1500, 11);
    const dao::DatabasePtr db =
        dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    ASSERT_TRUE(db);
    clsRavlet library;
    ReferenceRavlet reference(db);
    // A fixed seed draws the same four ranges on every run, so a failure can be repeated.
    QRandomGenerator random(42);
    const rt::Date first = day(2006, 1, 1);
    // The span is the number of days from 1 January 2006 to 31 December 2025. bounded(span) gives
    // an offset from 0 to span - 1.
    const int span = static_cast<int>(day(2025, 12, 31) - first);
    for (int round = 0; round < 4; ++round) {
        const int a = random.bounded(span), b = random.bounded(span);
        // The two draws are ordered so that from never lies after to. Equal draws give a range of
        // one day.
        const rt::Date from(first.serial + std::min(a, b)), to(first.serial + std::max(a, b));
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(rt::CStr(from), rt::CStr(to)).toStdString());
        for (Builder builder : {GetExpensesByCategoryData, GetIncomeByCategoryData}) {
            for (int32_t kind : {rvChartMode, rvReportMode}) {
                const Built mine = run(builder, library, db, from, to, kind);
                const Built plain = run(builder, reference, db, from, to, kind);
                EXPECT_EQ(mine.total, plain.total);
                EXPECT_EQ(mine.rows, plain.rows);
                // The data entries and the remainder must add up exactly to the builder's own
                // total.
                EXPECT_EQ(listed(mine.rows), mine.total);
            }
        }
        const Built sides = run(GetIncomeVsSpendingData, library, db, from, to, rvReportMode);
        EXPECT_EQ(sides.rows, run(GetIncomeVsSpendingData, reference, db, from, to, rvReportMode).rows);
        const rt::Currency income = reference.TotalIncome(db, from, to);
        const rt::Currency expenses = reference.TotalExpenses(db, from, to);
        // The income-vs-spending total is the reference income minus the reference expenses over
        // the same range.
        EXPECT_EQ(sides.total, income - expenses);
        const Built flow = run(GetCashFlowData, library, db, from, to, rvChartMode);
        // Cash flow adds investmentMoney with received set and subtracts it without. For example,
        // income 500, expenses 300, 50 received and 20 paid give 230.
        EXPECT_EQ(flow.total, income - expenses + investmentMoney(db, from, to, true) - investmentMoney(db, from, to, false));

        using AtDate = rt::Currency (*)(clsRavlet&, const dao::DatabasePtr&, rt::Date, rt::Variant&, rt::Variant&,
                                        int32_t, rt::Variant*);
        // Runs a builder that takes a single date, at the end of the range and in report mode, on
        // either implementation.
        const auto at = [&](AtDate fn, clsRavlet& r) {
            return build([&](rt::Variant& am, rt::Variant& l, rt::Variant* k) { return fn(r, db, to, am, l, rvReportMode, k); });
        };
        const Built balances = at(GetAccountBalancesData, library);
        EXPECT_EQ(balances.rows, at(GetAccountBalancesData, reference).rows);
        rt::Currency net;
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"), dao::dbOpenSnapshot);
        // The net is the sum of every account's balance at the end of the range. Both the account
        // balances total and the net worth total must equal it.
        for (; !accounts->EOF_(); accounts->MoveNext())
            net += library.objZel().AccountBalanceAsOfDate(db, accounts->Fields(u"AccountNumber").toLong(), to);
        accounts->Close();
        EXPECT_EQ(balances.total, net);
        EXPECT_EQ(at(GetNetWorthData, library).total, net);
    }
    db->Close();
}

} // namespace
