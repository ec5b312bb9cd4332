// Both kinds' figures of a range from one walk over the rows (`totalsOfRange`): on the hand-made
// March 2002 file against figures worked out by hand, and on a generated household against the
// grouped SQL statements the totals were summed with before (kept here as the reference), for
// several ranges. The payees' nets of one walk are checked the same way against their grouped
// statement.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/ravlet/totals/RavletTestFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>

#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SignRules.h"
#include "ravlet/totals/IncomeExpenseTotals.h"
#include "ravlet/totals/QueryText.h"

using namespace totalstest;
using ravlet::totals::Flow;
using ravlet::totals::kNone;
using ravlet::totals::SideAmounts;

namespace rangetotalstest {

using Amounts = std::unordered_map<long, rt::Currency>;

// The amounts without the zero ones, in number order: what a comparison of two tables looks at.
std::map<long, rt::Currency> nonzero(const Amounts& amounts)
{
    std::map<long, rt::Currency> kept;
    for (const auto& [number, amount] : amounts)
        if (amount != rt::Currency())
            kept[number] = amount;
    return kept;
}

// The grouped statement of the counted rows of one kind, as the totals were summed before:
// everything decided by the database, grouped by category and subcategory (or not grouped, with
// the split heading left out, for the whole total).
QString groupedStatement(_clsZel& zel, Flow flow, rt::Date from, rt::Date to, bool whole)
{
    using ravlet::NumberText;
    using ravlet::DateText;
    const bool income = flow == Flow::Income;
    QString group1 = QStringLiteral("(T1.TransactionType=%1 AND T1.AccountNumber IN (SELECT AccountNumber FROM Account"
                                    " WHERE AccountType IN %2)")
                         .arg(NumberText(income ? zelTTIncrease : zelTTDecrease),
                              ravlet::sql::accountTypesSharing(zel, zelBATFund));
    if (whole)
        group1 += QStringLiteral(" AND (T1.CategoryNumber IS NULL OR T1.CategoryNumber NOT IN"
                                 " (SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1))")
                      .arg(NumberText(zelCAReservedSplit));
    group1 += QLatin1Char(')');
    const QString types = income ? QStringLiteral("(%1,%2,%3)").arg(zelTTOtherIncome).arg(zelTTDivident).arg(zelTTInterest)
                                 : QStringLiteral("(%1)").arg(zelTTOtherExpense);
    const QString group2 = QStringLiteral("(T1.TransactionType IN %1 AND T1.ToOrFundAccountNumber IS NOT NULL)").arg(types);
    const QString keys = whole ? QString() : QStringLiteral("T1.CategoryNumber,T1.SubCategoryNumber,");
    return QStringLiteral("SELECT %1SUM(T1.Total) AS S FROM TransactionRecord AS T1 WHERE (%2 OR %3)"
                          " AND T1.TransactionDate>=%4 AND T1.TransactionDate<=%5"
                          " AND (T1.TransactionRecordType=%6 OR T1.TransactionRecordType=%7)"
                          " AND T1.AccountNumber IS NOT NULL%8")
        .arg(keys, group1, group2, DateText(zel, from), DateText(zel, to), NumberText(zelTRTCommon),
             NumberText(zelTRTSplit), whole ? QString() : QStringLiteral(" GROUP BY T1.CategoryNumber,T1.SubCategoryNumber"));
}

SideAmounts groupedSide(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to)
{
    SideAmounts side;
    for (ravlet::sql::Query q(db, groupedStatement(zel, flow, from, to, true)); !q.atEnd(); q.next())
        side.whole += q.money("S");
    for (ravlet::sql::Query q(db, groupedStatement(zel, flow, from, to, false)); !q.atEnd(); q.next()) {
        const long category = q.number("CategoryNumber", kNone);
        const rt::Variant sub = q["SubCategoryNumber"];
        side.ofCategory[category] += q.money("S");
        (sub.isNull() ? side.unassigned[category] : side.ofSubCategory[sub.toLong()]) += q.money("S");
    }
    return side;
}

void expectSameSide(const SideAmounts& got, const SideAmounts& want)
{
    EXPECT_EQ(got.whole, want.whole);
    EXPECT_EQ(nonzero(got.ofCategory), nonzero(want.ofCategory));
    EXPECT_EQ(nonzero(got.ofSubCategory), nonzero(want.ofSubCategory));
    EXPECT_EQ(nonzero(got.unassigned), nonzero(want.unassigned));
}

// The payees' nets of a range by their grouped statement: summed by payee, type and accounts in
// the database, each sum signed by the payee rule.
std::map<long, rt::Currency> groupedNets(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    std::map<long, int32_t> accountTypes;
    for (ravlet::sql::Query q(db, QStringLiteral("SELECT AccountNumber,AccountType FROM Account")); !q.atEnd(); q.next())
        accountTypes[q.number("AccountNumber", 0)] = int32_t(q.number("AccountType", -1));
    const ravlet::SignRules rules(zel);
    std::map<long, rt::Currency> nets;
    for (ravlet::sql::Query q(db, QStringLiteral("SELECT T1.PayeeNumber,T1.TransactionType,T1.AccountNumber,"
                                                 "T1.ToOrFundAccountNumber,SUM(T1.Total) AS S FROM TransactionRecord AS T1"
                                                 " WHERE T1.TransactionRecordType= 0 AND T1.TransactionType<>%1"
                                                 " AND T1.TransactionDate>=%2 AND T1.TransactionDate<=%3"
                                                 " GROUP BY T1.PayeeNumber,T1.TransactionType,T1.AccountNumber,"
                                                 "T1.ToOrFundAccountNumber")
                                      .arg(ravlet::NumberText(zelTTSplitShares), ravlet::DateText(zel, from),
                                           ravlet::DateText(zel, to)));
         !q.atEnd(); q.next()) {
        const long other = q.number("ToOrFundAccountNumber", -1);
        nets[q.number("PayeeNumber", kNone)] +=
            rules.payee(q.money("S"), int32_t(q.number("TransactionType", -1)), accountTypes.at(q.number("AccountNumber", 0)),
                        other < 0 ? -1 : accountTypes.at(other));
    }
    return nets;
}

class RangeTotalsOfAHousehold : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        path_ = dir_->filePath(QStringLiteral("household.zel"));
        zelbench::generateHousehold(path_, 2000, 57);
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        db = dao::DBEngine::Workspaces(0).OpenDatabase(path_, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    }
    void TearDown() override { db->Close(); }

    // The whole file, a reversed range, a single day with rows, and random ranges of a few days to
    // a few years.
    std::vector<std::pair<rt::Date, rt::Date>> ranges()
    {
        const rt::Date busy = zelbench::detail::scalar(db, QStringLiteral("SELECT TOP 1 TransactionDate FROM TransactionRecord"
                                                                         " WHERE TransactionType= 11 ORDER BY TransactionNumber"))
                                  .toDate();
        std::vector<std::pair<rt::Date, rt::Date>> list{{zel.zelMinDate(), zel.zelMaxDate()},
                                                        {rt::DateSerial(2015, 12, 31), rt::DateSerial(2015, 1, 1)},
                                                        {busy, busy}};
        for (int span : {3, 31, 400, 2500}) {
            const double a = rt::DateSerial(2006, 1, 1).serial + random.bounded(7000);
            list.emplace_back(rt::Date(a), rt::Date(a + span));
        }
        return list;
    }

    dao::DatabasePtr db;
    clsZel zel;
    QRandomGenerator random{20261212};
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString path_;
};

} // namespace rangetotalstest

using namespace rangetotalstest;

TEST_F(RavletFileTest, RangeTotalsOfBothKindsFromOneWalk)
{
    writeMarch2002();
    const auto figures = ravlet::totals::totalsOfRange(db, zel, rt::DateSerial(2002, 3, 1), rt::DateSerial(2002, 3, 31));
    const struct {
        const char* what;
        Flow flow;
        const Amounts SideAmounts::*scope;
        long number;
        const char* amount;
    } cases[] = {
        {"food: 100 + 40 + lunch part 60 + other expense 15", Flow::Expense, &SideAmounts::ofCategory, kFood, "215"},
        {"rent: part 40 + card 25", Flow::Expense, &SideAmounts::ofCategory, kRent, "65"},
        {"no category", Flow::Expense, &SideAmounts::ofCategory, kNone, "33"},
        {"breakfast", Flow::Expense, &SideAmounts::ofSubCategory, kFoodSub, "100"},
        {"lunch, a split part", Flow::Expense, &SideAmounts::ofSubCategory, kLunch, "60"},
        {"food without subcategory", Flow::Expense, &SideAmounts::unassigned, kFood, "55"},
        {"salary: liability 50 + dividend 30 + bonus 1000", Flow::Income, &SideAmounts::ofCategory, kSalary, "1080"},
        {"refund in an expense category", Flow::Income, &SideAmounts::ofCategory, kFood, "20"},
        {"bonus", Flow::Income, &SideAmounts::ofSubCategory, kBonus, "1000"},
        {"salary without subcategory", Flow::Income, &SideAmounts::unassigned, kSalary, "80"},
        {"no income without category", Flow::Income, &SideAmounts::ofCategory, kNone, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SideAmounts::in(figures.of(c.flow).*c.scope, c.number), totalstest::money(c.amount));
    }
    // The whole totals count the split payment once, through its parts.
    EXPECT_EQ(figures.expense.whole, totalstest::money("313"));
    EXPECT_EQ(figures.income.whole, totalstest::money("1100"));

    const auto reversed = ravlet::totals::totalsOfRange(db, zel, rt::DateSerial(2002, 3, 31), rt::DateSerial(2002, 3, 1));
    for (const SideAmounts* side : {&reversed.income, &reversed.expense}) {
        EXPECT_EQ(side->whole, rt::Currency());
        EXPECT_TRUE(side->ofCategory.empty());
    }
}

TEST_F(RangeTotalsOfAHousehold, OneWalkEqualsTheGroupedStatements)
{
    int compared = 0;  // categories with an amount: the comparison saw real figures
    for (const auto& [from, to] : ranges()) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(from.serial).arg(to.serial).toStdString());
        const auto figures = ravlet::totals::totalsOfRange(db, zel, from, to);
        for (Flow flow : {Flow::Income, Flow::Expense}) {
            SCOPED_TRACE(flow == Flow::Income ? "income" : "expense");
            const SideAmounts want = groupedSide(db, zel, flow, from, to);
            expectSameSide(figures.of(flow), want);
            EXPECT_EQ(figures.of(flow).whole, ravlet::totals::totalOfFlow(db, zel, flow, from, to));
            compared += int(nonzero(want.ofCategory).size());
        }
    }
    EXPECT_GT(compared, 40);
}

TEST_F(RangeTotalsOfAHousehold, PayeeNetsOfOneWalkEqualTheGroupedStatement)
{
    int compared = 0;
    for (const auto& [from, to] : ranges()) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(from.serial).arg(to.serial).toStdString());
        const std::map<long, rt::Currency> want = groupedNets(db, zel, from, to);
        for (const auto& [payee, net] : want) {
            EXPECT_EQ(ravlet::totalNetOfPayee(db, zel, from, to, payee, payee == kNone), net) << "payee " << payee;
            compared += net != rt::Currency();
        }
        rt::Currency paid;
        for (const auto& [payee, net] : want)
            paid -= net;
        ravlet::EntryList entries;
        EXPECT_EQ(ravlet::paymentsByPayee(db, zel, from, to, ravlet::rvChartMode, entries), paid);
    }
    EXPECT_GT(compared, 20);
}
