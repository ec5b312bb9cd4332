// The totals against a straightforward recomputation from the raw tables of a generated household
// file: for random date ranges the income and expense totals of every category and subcategory,
// for random days the balance totals, and the budget-against-actual table with random budgets.
// Both kinds' figures of one walk (`totalsOfRange`) and the payees' nets of one walk are compared
// with the grouped SQL statements they were summed with before, kept here as the reference. The
// whole totals of one reading are compared with those the database sums.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/ZelTestFixture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "platform/runtime/Format.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SignRules.h"
#include "ravlet/totals/BalanceTotals.h"
#include "ravlet/totals/BudgetTables.h"
#include "ravlet/totals/IncomeExpenseTotals.h"
#include "ravlet/totals/QueryText.h"

using ravlet::totals::Flow;
using ravlet::totals::kNone;
using ravlet::totals::SideAmounts;

namespace {

// Turns a nullable field into an optional, so a null account, category or subcategory stays apart
// from the number 0; comparisons such as `r.category == c` later match nothing for a null field.
std::optional<int> opt(const rt::Variant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toLong());
}

// One TransactionRecord row cut down to the columns the recomputation reads: `account` is
// AccountNumber, `other` is ToOrFundAccountNumber and `sub` is SubCategoryNumber.
struct Row {
    int number = 0, type = 0, recordType = 0;
    rt::Date date;
    std::optional<int> account, other, category, sub;
    rt::Currency total;
};

// Everything the recomputation reads, loaded once.
struct RawFile {
    // Every transaction row of the file, in the order the snapshot returns them; `fundBalance` and
    // `total` scan all of it on each call.
    std::vector<Row> rows;
    // Keyed by account number; `at()` on this map and on `opening` throws std::out_of_range for an
    // account the Account table lacks.
    std::map<int, int> accountType;
    std::map<int, rt::Currency> opening;
    // `.first` is compared with zelCTReserved by the tests and `.second` with zelCAReservedSplit
    // by `counted`.
    std::map<int, std::pair<int, int>> category;  // number -> (type, attr)
    std::map<int, int> subCategoryOf;              // subcategory -> category
    // Lets `fundBalance` find the parent of a split part (record type 4), so the part can be
    // weighed against its parent's account.
    std::map<int, int> parentOf;                   // split part -> parent

    // Reads the five tables in full once; each lambda gets the recordset already positioned on a
    // row, and fields are read by column name, so column order in `SELECT *` does not matter.
    explicit RawFile(const dao::DatabasePtr& db)
    {
        // Opens a snapshot, calls `f` once per row until EOF, then closes it.
        const auto each = [&](const char* sql, const std::function<void(dao::Recordset&)>& f) {
            dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext())
                f(*rs);
            rs->Close();
        };
        each("SELECT * FROM TransactionRecord", [&](dao::Recordset& r) {
            rows.push_back({r.Fields("TransactionRecordNumber").toLong(), r.Fields("TransactionType").toLong(),
                            r.Fields("TransactionRecordType").toLong(), r.Fields("TransactionDate").toDate(),
                            opt(r.Fields("AccountNumber")), opt(r.Fields("ToOrFundAccountNumber")),
                            opt(r.Fields("CategoryNumber")), opt(r.Fields("SubCategoryNumber")), r.Fields("Total").toCurrency()});
        });
        each("SELECT * FROM Account", [&](dao::Recordset& r) {
            accountType[r.Fields("AccountNumber").toLong()] = r.Fields("AccountType").toLong();
            opening[r.Fields("AccountNumber").toLong()] = r.Fields("OpeningBalance").toCurrency();
        });
        each("SELECT * FROM Category", [&](dao::Recordset& r) {
            category[r.Fields("CategoryNumber").toLong()] = {r.Fields("CategoryType").toLong(), r.Fields("CategoryAttr").toLong()};
        });
        each("SELECT * FROM SubCategory", [&](dao::Recordset& r) {
            subCategoryOf[r.Fields("SubCategoryNumber").toLong()] = r.Fields("CategoryNumber").toLong();
        });
        each("SELECT * FROM SplitTransactionInfo", [&](dao::Recordset& r) {
            parentOf[r.Fields("SplitTransactionRecordNumber").toLong()] = r.Fields("TransactionRecordNumber").toLong();
        });
    }

    // Every account type but investment (8) is a fund account.
    bool fundAccount(int account) const
    {
        // Throws when the row's account is missing from Account; it is only reached for rows that
        // have an account.
        const int t = accountType.at(account);
        return t >= 0 && t <= 9 && t != zelATInvestment;
    }

    // The counting rules of the income and expense totals.
    bool counted(const Row& r, Flow flow, rt::Date from, rt::Date to, bool whole) const
    {
        // A row counts only if it is a common (0) or split (4) record, has an account, and lies
        // within [from, to] inclusive. The dates are compared whole, so a row stamped midday on
        // `to` is after a midnight `to` and is left out.
        if ((r.recordType != 0 && r.recordType != 4) || !r.account || r.date < from || r.date > to)
            return false;
        const bool income = flow == Flow::Income;
        // First group: type 10 for income or 11 for expense, on a fund account. For the whole
        // total, a row in a category whose attribute is zelCAReservedSplit is dropped; a row with
        // no category still counts.
        if (r.type == (income ? 10 : 11) && fundAccount(*r.account))
            return !(whole && r.category && category.at(*r.category).second == zelCAReservedSplit);
        // Second group: types 8, 4 or 6 for income, or 9 for expense, and only with a
        // ToOrFundAccountNumber. A type 9 row whose other account is null never counts.
        const bool group2 = income ? (r.type == 8 || r.type == 4 || r.type == 6) : r.type == 9;
        return group2 && r.other;
    }

    // Sums the counted rows that `scope` accepts and keeps their earliest and latest dates.
    // `whole` passes the split-heading exclusion through to `counted`.
    ravlet::totals::CountedTotal total(Flow flow, rt::Date from, rt::Date to, const std::function<bool(const Row&)>& scope,
                                       bool whole = false) const
    {
        // The total starts at zero, `first` at 9999-12-31 and `last` at 100-01-01, so the first
        // counted row replaces both. With nothing counted they keep these values, and `expectSame`
        // compares them as they are.
        ravlet::totals::CountedTotal t{{}, rt::DateSerial(9999, 12, 31), rt::DateSerial(100, 1, 1)};
        for (const Row& r : rows)
            if (counted(r, flow, from, to, whole) && scope(r)) {
                t.total += r.total;
                t.first = std::min(t.first, r.date);
                t.last = std::max(t.last, r.date);
            }
        return t;
    }

    // The balance of a fund account at the end of a day.
    rt::Currency fundBalance(int account, rt::Date day) const
    {
        // Maps record number to row on every call. The pointers stay valid because `rows` is not
        // changed after construction.
        std::map<int, const Row*> byNumber;
        for (const Row& r : rows)
            byNumber[r.number] = &r;
        // Starts from the opening balance; `at()` throws for an account with no Account row.
        rt::Currency b = opening.at(account);
        for (const Row& r : rows) {
            // Skips rows after the day (time of day included) and any record that is neither
            // common nor split.
            if (r.date > day || (r.recordType != 0 && r.recordType != 4))
                continue;
            // A split part counts only when its parent is on a different account. A part with no
            // SplitTransactionInfo entry, or whose parent is on this same account, is skipped, so
            // that account takes the parent's full amount once. `at()` throws if the parent number
            // is not among the rows.
            if (r.recordType == 4) {
                const auto p = parentOf.find(r.number);
                if (p == parentOf.end() || byNumber.at(p->second)->account == account)
                    continue;
            }
            // On the row's own account, types 10 and 16 add and every other type subtracts. On the
            // other-account side, types 2 and 9 subtract and the rest add. Example: a type 11 row
            // of 40 with account A lowers A by 40; if its other account is B, B rises by 40.
            if (r.account == account)
                b += (r.type == 10 || r.type == 16) ? r.total : -r.total;
            else if (r.other == account)
                b += (r.type == 2 || r.type == 9) ? -r.total : r.total;
        }
        return b;
    }
};

// The household file is generated once per suite in a temporary directory and reopened for each
// test. Rows a test writes, such as the budget rows inserted below, stay in the file for the tests
// that run after it.
class TotalsHouseholdCrossCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is owned through a raw pointer; deleting it in TearDownTestSuite removes
        // the file with it.
        dir_ = new QTemporaryDir;
        path_ = dir_->filePath(QStringLiteral("household.zel"));
        zelbench::generateHousehold(path_, 1500, 31);
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        // Each test opens its own connection with the file's access code; TearDown closes it.
        db = dao::DBEngine::Workspaces(0).OpenDatabase(path_, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    }
    void TearDown() override { db->Close(); }

    // A random range inside the file's years (sometimes reaching past either end).
    std::pair<rt::Date, rt::Date> range()
    {
        // Serials are whole days. `a` falls between 2005-06-01 and 7499 days after it, and `b`
        // lies 0–399 or 0–3999 days later, chosen by a coin. So `from <= to` always holds, and a
        // long range can pass the last row.
        const double a = rt::DateSerial(2005, 6, 1).serial + random.bounded(7500);
        const double b = a + random.bounded(random.bounded(2) ? 400 : 4000);
        return {rt::Date(a), rt::Date(b)};
    }

    // The whole file, a reversed range, a single day with rows, and random ranges.
    std::vector<std::pair<rt::Date, rt::Date>> ranges()
    {
        // The day of the first expense row (type 11) by TransactionNumber: a single-day range
        // known to hold at least one counted row.
        const rt::Date busy = zelbench::detail::scalar(db, QStringLiteral("SELECT TOP 1 TransactionDate FROM TransactionRecord"
                                                                         " WHERE TransactionType= 11 ORDER BY TransactionNumber"))
                                  .toDate();
        // The second pair is reversed (from after to), so every total over it must come out empty.
        std::vector<std::pair<rt::Date, rt::Date>> list{{zel.zelMinDate(), zel.zelMaxDate()},
                                                        {rt::DateSerial(2015, 12, 31), rt::DateSerial(2015, 1, 1)},
                                                        {busy, busy}};
        for (int round = 0; round < 4; ++round)
            list.push_back(range());
        return list;
    }

    dao::DatabasePtr db;
    clsZel zel;
    // A fixed seed: each test builds a new fixture, so every run draws the same ranges and
    // budgets.
    QRandomGenerator random{20260101};
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString path_;
};

// Reset by the category test. `expectSame` raises it only when the reference total is nonzero, and
// the final EXPECT_GT fails if every comparison passed on zeros alone.
int nonzero = 0;  // totals compared that were not zero: the comparisons saw real figures

void expectSame(const ravlet::totals::CountedTotal& got, const ravlet::totals::CountedTotal& want, const std::string& what)
{
    // The bool adds 0 or 1.
    nonzero += want.total != rt::Currency();
    EXPECT_EQ(got.total, want.total) << what;
    EXPECT_EQ(got.first, want.first) << what;
    EXPECT_EQ(got.last, want.last) << what;
}

using Amounts = std::unordered_map<long, rt::Currency>;

// The amounts without the zero ones, in number order: what a comparison of two tables looks at.
std::map<long, rt::Currency> withoutZeros(const Amounts& amounts)
{
    // Zero entries are dropped so a table holding explicit zeros equals one that omits them.
    // std::map orders the keys, so EXPECT_EQ does not depend on unordered_map order.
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
    // The first group mirrors `counted`: the increase or decrease type, on an account whose type
    // is in the fund set that accountTypesSharing returns.
    const bool income = flow == Flow::Income;
    QString group1 = QStringLiteral("(T1.TransactionType=%1 AND T1.AccountNumber IN (SELECT AccountNumber FROM Account"
                                    " WHERE AccountType IN %2)")
                         .arg(NumberText(income ? zelTTIncrease : zelTTDecrease),
                              ravlet::sql::accountTypesSharing(zel, zelBATFund));
    // `IS NULL` is needed because `NOT IN` on a null CategoryNumber yields unknown in SQL, which
    // would drop rows without a category.
    if (whole)
        group1 += QStringLiteral(" AND (T1.CategoryNumber IS NULL OR T1.CategoryNumber NOT IN"
                                 " (SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1))")
                      .arg(NumberText(zelCAReservedSplit));
    // Closes the parenthesis opened at the start of group1, after the optional split clause.
    group1 += QLatin1Char(')');
    const QString types = income ? QStringLiteral("(%1,%2,%3)").arg(zelTTOtherIncome).arg(zelTTDivident).arg(zelTTInterest)
                                 : QStringLiteral("(%1)").arg(zelTTOtherExpense);
    const QString group2 = QStringLiteral("(T1.TransactionType IN %1 AND T1.ToOrFundAccountNumber IS NOT NULL)").arg(types);
    // Category and subcategory are selected and grouped only for the grouped form. The whole form
    // returns a single sum, with GROUP BY omitted through `%8`.
    const QString keys = whole ? QString() : QStringLiteral("T1.CategoryNumber,T1.SubCategoryNumber,");
    return QStringLiteral("SELECT %1SUM(T1.Total) AS S FROM TransactionRecord AS T1 WHERE (%2 OR %3)"
                          " AND T1.TransactionDate>=%4 AND T1.TransactionDate<=%5"
                          " AND (T1.TransactionRecordType=%6 OR T1.TransactionRecordType=%7)"
                          " AND T1.AccountNumber IS NOT NULL%8")
        .arg(keys, group1, group2, DateText(zel, from), DateText(zel, to), NumberText(zelTRTCommon),
             NumberText(zelTRTSplit), whole ? QString() : QStringLiteral(" GROUP BY T1.CategoryNumber,T1.SubCategoryNumber"));
}

// `whole` comes from the ungrouped statement. Each grouped row adds to its category (a null
// category keyed as kNone), and also to that category's `unassigned` entry when the subcategory is
// null, or else to `ofSubCategory`. Example: rows (5, null, 30) and (5, 7, 20) give
// ofCategory[5]=50, unassigned[5]=30 and ofSubCategory[7]=20.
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
    // The whole total is compared exactly, zero included; the tables only after their zeros are
    // removed.
    EXPECT_EQ(got.whole, want.whole);
    EXPECT_EQ(withoutZeros(got.ofCategory), withoutZeros(want.ofCategory));
    EXPECT_EQ(withoutZeros(got.ofSubCategory), withoutZeros(want.ofSubCategory));
    EXPECT_EQ(withoutZeros(got.unassigned), withoutZeros(want.unassigned));
}

// The payees' nets of a range by their grouped statement: summed by payee, type and accounts in
// the database, each sum signed by the payee rule.
std::map<long, rt::Currency> groupedNets(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    // Account number to type, used to hand the payee rule the types of both sides of each grouped
    // row.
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
        // A null other account becomes -1 and is passed on as type -1. Otherwise `at()` throws for
        // an account missing from Account.
        const long other = q.number("ToOrFundAccountNumber", -1);
        // Only common records count (split parts are excluded by record type 0), and the
        // zelTTSplitShares type is left out. A null payee is keyed as kNone, and each group's sum
        // is signed by SignRules::payee before it is added.
        nets[q.number("PayeeNumber", kNone)] +=
            rules.payee(q.money("S"), int32_t(q.number("TransactionType", -1)), accountTypes.at(q.number("AccountNumber", 0)),
                        other < 0 ? -1 : accountTypes.at(other));
    }
    return nets;
}

} // namespace

// Four random ranges, each checked for both flows: the whole total, the no-category scope, every
// category and its part without a subcategory, and every subcategory. All are recomputed from the
// raw rows.
TEST_F(TotalsHouseholdCrossCheck, IncomeAndExpenseTotalsOfEveryCategoryAndSubCategory)
{
    const RawFile raw(db);
    nonzero = 0;
    for (int round = 0; round < 4; ++round) {
        const auto [from, to] = range();
        for (Flow flow : {Flow::Income, Flow::Expense}) {
            const std::string f = flow == Flow::Income ? "income" : "expense";
            EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, flow, from, to),
                      raw.total(flow, from, to, [](const Row&) { return true; }, true).total)
                << f;
            // Category 0 with the unassigned flag is compared with the rows that have no category
            // at all.
            expectSame(ravlet::totals::totalOfCategory(db, zel, flow, from, to, 0, true),
                       raw.total(flow, from, to, [](const Row& r) { return !r.category; }), f + " no category");
            // Categories of the reserved type must total nothing, with the untouched start days,
            // so their reference uses a scope that accepts no row.
            for (const auto& [c, kind] : raw.category) {
                const bool reserved = kind.first == zelCTReserved;
                const auto none = [](const Row&) { return false; };
                expectSame(ravlet::totals::totalOfCategory(db, zel, flow, from, to, c, false),
                           reserved ? raw.total(flow, from, to, none)
                                    : raw.total(flow, from, to, [c = c](const Row& r) { return r.category == c; }),
                           f + " category " + std::to_string(c));
                expectSame(ravlet::totals::totalOfSubCategory(db, zel, flow, from, to, c, true),
                           reserved ? raw.total(flow, from, to, none)
                                    : raw.total(flow, from, to, [c = c](const Row& r) { return r.category == c && !r.sub; }),
                           f + " category without subcategory " + std::to_string(c));
            }
            for (const auto& [s, c] : raw.subCategoryOf)
                expectSame(ravlet::totals::totalOfSubCategory(db, zel, flow, from, to, s, false),
                           raw.total(flow, from, to, [s = s](const Row& r) { return r.sub == s; }),
                           f + " subcategory " + std::to_string(s));
        }
    }
    // At least 41 nonzero totals must have been compared across all rounds.
    EXPECT_GT(nonzero, 40);
}

// Fund accounts are recomputed from the raw rows. Other accounts take their balance from
// AccountBalanceAsOfDate, so for them only the split into sides and the sums are checked.
TEST_F(TotalsHouseholdCrossCheck, BalanceTotalsOfRandomDays)
{
    const RawFile raw(db);
    for (int round = 0; round < 4; ++round) {
        const rt::Date day = range().first;
        rt::Currency assets, liabilities, cards;
        for (const auto& [account, type] : raw.accountType) {
            const rt::Currency b = raw.fundAccount(account) ? raw.fundBalance(account, day)
                                                            : zel.AccountBalanceAsOfDate(db, account, day);
            (b > rt::Currency() ? assets : liabilities) += b > rt::Currency() ? b : -b;
            if (type == zelATCreditCard && b < rt::Currency())
                cards -= b;
        }
        // A table-type recordset over Account, passed to both side totals and closed after them.
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        EXPECT_EQ(ravlet::totals::totalOfBalances(db, zel, accounts, day, ravlet::totals::BalanceSide::Assets), assets);
        EXPECT_EQ(ravlet::totals::totalOfBalances(db, zel, accounts, day, ravlet::totals::BalanceSide::Liabilities),
                  liabilities);
        EXPECT_EQ(ravlet::totals::totalCreditCardDebt(db, zel, day), cards);
        accounts->Close();
    }
}

TEST_F(TotalsHouseholdCrossCheck, BudgetAgainstActualWithRandomBudgets)
{
    const RawFile raw(db);
    // The budget whose BudgetAttr is 1 receives the random rows.
    const long budget = zelbench::detail::scalar(db, QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr= 1")).toLong();
    // The key holds a flag (true for a subcategory row) and the number; the value holds twelve
    // monthly figures, January first.
    std::map<std::pair<bool, int>, std::array<rt::Currency, 12>> budgets;  // (subcategory?, number)
    const auto store = [&](bool sub, int number) {
        std::array<rt::Currency, 12>& months = budgets[{sub, number}];
        // The parameters start with the budget and the number; the twelve months are appended in
        // the Jan..Dec order of the column list, filling the 14 placeholders.
        dao::Params params{int(budget), number};
        for (auto& m : months) {
            // Each raw value is a multiple of 100 below 50,000,000.
            m = rt::Currency::fromRaw(qint64(random.bounded(500000)) * 100);
            params.push_back(m);
        }
        db->Execute(QStringLiteral("INSERT INTO %1 (BudgetNumber,%2,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec)"
                                   " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                        .arg(sub ? QStringLiteral("SubCategoryBudgetInfo") : QStringLiteral("CategoryBudgetInfo"),
                             sub ? QStringLiteral("SubCategoryNumber") : QStringLiteral("CategoryNumber")),
                    params, dao::dbFailOnError);
    };
    // About three in four non-reserved categories and two in three subcategories get a budget row;
    // the rest count as all-zero budgets.
    for (const auto& [c, kind] : raw.category)
        if (kind.first != zelCTReserved && random.bounded(4) != 0)
            store(false, c);
    for (const auto& [s, c] : raw.subCategoryOf)
        if (random.bounded(3) != 0)
            store(true, s);
    // Adds the full figure of every calendar month the range touches, from `from`'s month to
    // `to`'s month inclusive, whatever the days. Example: 2010-01-20 to 2010-03-05 adds Jan, Feb
    // and Mar; year*100+month steps 201012 to 201101 at a year's end.
    const auto monthSum = [](const std::array<rt::Currency, 12>& m, rt::Date from, rt::Date to) {
        rt::Currency t;
        for (int y = rt::Year(from), mo = rt::Month(from); y * 100 + mo <= rt::Year(to) * 100 + rt::Month(to);) {
            t += m[size_t(mo - 1)];
            if (++mo > 12) {
                mo = 1;
                ++y;
            }
        }
        return t;
    };
    // A number with no budget row gives twelve zero months.
    const auto budgetOf = [&](bool sub, int number) {
        const auto found = budgets.find({sub, number});
        return found == budgets.end() ? std::array<rt::Currency, 12>{} : found->second;
    };
    // A pattern with optional decimals can leave a trailing point on a whole amount; the point is
    // dropped so the text matches the table's.
    const auto text = [](rt::Currency v, const char* pattern) {
        QString s = rt::Format(rt::Variant(v), QString::fromLatin1(pattern));
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    };
    for (int round = 0; round < 3; ++round) {
        const auto [from, to] = range();
        std::vector<QStringList> expected;
        // Expense categories come before income, each in name order: a heading row if any category
        // exists, then each category's lines, then a blank row and the kind's total.
        for (int kind : {zelCTExpense, zelCTIncome}) {
            const Flow flow = kind == zelCTExpense ? Flow::Expense : Flow::Income;
            rt::Currency actualSum, budgetSum;
            const auto line = [&](const QString& label, rt::Currency actual, rt::Currency planned) {
                expected.push_back({label, text(actual, "#,##0.00"), text(planned, "#,##0.##"), text(actual - planned, "#,##0.00")});
            };
            dao::RecordsetPtr cats = db->OpenRecordset(
                QStringLiteral("SELECT CategoryNumber,CategoryName FROM Category WHERE CategoryType=%1 ORDER BY CategoryName").arg(kind),
                dao::dbOpenSnapshot);
            if (!cats->EOF_())
                expected.push_back({kind == zelCTExpense ? "支出类别" : "收入类别", "", "", ""});
            for (; !cats->EOF_(); cats->MoveNext()) {
                const int c = cats->Fields(0).toLong();
                // A category's plan is its own months plus each subcategory's months, added month
                // by month before monthSum.
                std::array<rt::Currency, 12> whole = budgetOf(false, c);
                std::vector<std::pair<int, QString>> subs;
                dao::RecordsetPtr rs = db->OpenRecordset(
                    QStringLiteral("SELECT SubCategoryNumber,SubCategoryName FROM SubCategory WHERE CategoryNumber=%1 ORDER BY SubCategoryName").arg(c),
                    dao::dbOpenSnapshot);
                for (; !rs->EOF_(); rs->MoveNext())
                    subs.emplace_back(rs->Fields(0).toLong(), rs->Fields(1).toString());
                rs->Close();
                for (const auto& [s, name] : subs)
                    for (int m = 0; m < 12; ++m)
                        whole[size_t(m)] += budgetOf(true, s)[size_t(m)];
                const rt::Currency actual = raw.total(flow, from, to, [c](const Row& r) { return r.category == c; }).total;
                const rt::Currency planned = monthSum(whole, from, to);
                actualSum += actual;
                budgetSum += planned;
                line(cats->Fields(1).toString(), actual, planned);
                // A category without subcategories gets neither indented lines nor an unassigned
                // line.
                if (subs.empty())
                    continue;
                for (const auto& [s, name] : subs)
                    line(QStringLiteral("    ") + name,
                         raw.total(flow, from, to, [s = s](const Row& r) { return r.sub == s; }).total,
                         monthSum(budgetOf(true, s), from, to));
                // The unassigned line pairs the category's rows that have no subcategory with the
                // category's own budget row.
                line(QStringLiteral("    未指定子类别"),
                     raw.total(flow, from, to, [c](const Row& r) { return r.category == c && !r.sub; }).total,
                     monthSum(budgetOf(false, c), from, to));
            }
            cats->Close();
            expected.push_back({"", "", "", ""});
            // The kind's total sums only the category lines, so subcategory amounts are not
            // counted twice.
            line(kind == zelCTExpense ? QStringLiteral("支出合计") : QStringLiteral("收入合计"), actualSum, budgetSum);
        }
        const auto rows = ravlet::totals::budgetVsActualData(db, zel, from, to);
        // On a row-count mismatch the test stops before indexing both lists.
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(QStringList({rows[i].category, rows[i].actual, rows[i].budget, rows[i].difference}), expected[i])
                << "row " << i + 1;
    }
}

TEST_F(TotalsHouseholdCrossCheck, OneWalkEqualsTheGroupedStatements)
{
    int compared = 0;  // categories with an amount: the comparison saw real figures
    for (const auto& [from, to] : ranges()) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(from.serial).arg(to.serial).toStdString());
        // One call yields both flows' figures; each flow's side must match its grouped statements
        // and its whole total must match totalOfFlow.
        const auto figures = ravlet::totals::totalsOfRange(db, zel, from, to);
        for (Flow flow : {Flow::Income, Flow::Expense}) {
            SCOPED_TRACE(flow == Flow::Income ? "income" : "expense");
            const SideAmounts want = groupedSide(db, zel, flow, from, to);
            expectSameSide(figures.of(flow), want);
            EXPECT_EQ(figures.of(flow).whole, ravlet::totals::totalOfFlow(db, zel, flow, from, to));
            // Counts categories with a nonzero reference amount; the final EXPECT_GT needs more
            // than 40.
            compared += int(withoutZeros(want.ofCategory).size());
        }
    }
    EXPECT_GT(compared, 40);
}

TEST_F(TotalsHouseholdCrossCheck, PayeeNetsOfOneWalkEqualTheGroupedStatement)
{
    int compared = 0;
    for (const auto& [from, to] : ranges()) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(from.serial).arg(to.serial).toStdString());
        const std::map<long, rt::Currency> want = groupedNets(db, zel, from, to);
        for (const auto& [payee, net] : want) {
            // The null-payee group is asked for with the flag set, the rest by number.
            EXPECT_EQ(ravlet::totalNetOfPayee(db, zel, from, to, payee, payee == kNone), net) << "payee " << payee;
            compared += net != rt::Currency();
        }
        rt::Currency paid;
        // The payments total is expected to equal the negated sum of all payees' nets.
        for (const auto& [payee, net] : want)
            paid -= net;
        ravlet::EntryList entries;
        EXPECT_EQ(ravlet::paymentsByPayee(db, zel, from, to, ravlet::rvChartMode, entries), paid);
    }
    EXPECT_GT(compared, 20);
}

TEST_F(TotalsHouseholdCrossCheck, WholeTotalsOfOneReadingEqualThoseSummedByTheDatabase)
{
    std::vector<std::pair<rt::Date, rt::Date>> list = ranges();
    for (int month = 1; month <= 12; ++month)
        list.emplace_back(rt::DateSerial(2015, month, 1), rt::Date(rt::DateSerial(2015 + month / 12, month % 12 + 1, 1).serial - 1));
    // Ranges wholly before and wholly after the file's years, which should give zero.
    list.emplace_back(rt::DateSerial(1990, 1, 1), rt::DateSerial(2004, 12, 31));
    list.emplace_back(rt::DateSerial(2040, 1, 1), rt::DateSerial(2050, 12, 31));
    for (int round = 0; round < 30; ++round) {
        const double d = rt::DateSerial(2005, 6, 1).serial + random.bounded(7500);
        list.emplace_back(rt::Date(d), rt::Date(d));
    }
    // The reference totals are summed by the database before the reading opens.
    std::vector<rt::Currency> summed;
    for (const auto& [from, to] : list)
        for (const Flow flow : {Flow::Income, Flow::Expense})
            summed.push_back(ravlet::totals::totalOfFlow(db, zel, flow, from, to));
    clsRavlet ravlet;
    // While the reading lives, TotalIncome and TotalExpenses answer from its walk, and both must
    // equal the database sums.
    const clsRavlet::OneReading reading(ravlet);
    size_t k = 0;
    int nonzeroTotals = 0;
    for (const auto& [from, to] : list) {
        SCOPED_TRACE(rt::Format(rt::Variant(from), QStringLiteral("yyyy-mm-dd")).toStdString() + " .. " +
                     rt::Format(rt::Variant(to), QStringLiteral("yyyy-mm-dd")).toStdString());
        // `summed` holds income then expense for each range, so `k` advances by two per range.
        nonzeroTotals += (summed[k] != rt::Currency()) + (summed[k + 1] != rt::Currency());
        EXPECT_EQ(ravlet.TotalIncome(db, from, to), summed[k++]);
        EXPECT_EQ(ravlet.TotalExpenses(db, from, to), summed[k++]);
    }
    // More than 30 of the compared totals must be nonzero, so the check rests on real figures.
    EXPECT_GT(nonzeroTotals, 30);
}
