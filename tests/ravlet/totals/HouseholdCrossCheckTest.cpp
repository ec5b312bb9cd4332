// The totals against a straightforward recomputation from the raw tables of a generated household
// file: for random date ranges the income and expense totals of every category and subcategory,
// for random days the balance totals, and the budget-against-actual table with random budgets.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/ZelTestFixture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "platform/runtime/Format.h"
#include "ravlet/totals/BalanceTotals.h"
#include "ravlet/totals/BudgetTables.h"
#include "ravlet/totals/IncomeExpenseTotals.h"

using ravlet::totals::Flow;

namespace {

std::optional<int> opt(const rt::Variant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toLong());
}

struct Row {
    int number = 0, type = 0, recordType = 0;
    rt::Date date;
    std::optional<int> account, other, category, sub;
    rt::Currency total;
};

// Everything the recomputation reads, loaded once.
struct RawFile {
    std::vector<Row> rows;
    std::map<int, int> accountType;
    std::map<int, rt::Currency> opening;
    std::map<int, std::pair<int, int>> category;  // number -> (type, attr)
    std::map<int, int> subCategoryOf;              // subcategory -> category
    std::map<int, int> parentOf;                   // split part -> parent

    explicit RawFile(const dao::DatabasePtr& db)
    {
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
        const int t = accountType.at(account);
        return t >= 0 && t <= 9 && t != zelATInvestment;
    }

    // The counting rules of the income and expense totals.
    bool counted(const Row& r, Flow flow, rt::Date from, rt::Date to, bool whole) const
    {
        if ((r.recordType != 0 && r.recordType != 4) || !r.account || r.date < from || r.date > to)
            return false;
        const bool income = flow == Flow::Income;
        if (r.type == (income ? 10 : 11) && fundAccount(*r.account))
            return !(whole && r.category && category.at(*r.category).second == zelCAReservedSplit);
        const bool group2 = income ? (r.type == 8 || r.type == 4 || r.type == 6) : r.type == 9;
        return group2 && r.other;
    }

    ravlet::totals::CountedTotal total(Flow flow, rt::Date from, rt::Date to, const std::function<bool(const Row&)>& scope,
                                       bool whole = false) const
    {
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
        std::map<int, const Row*> byNumber;
        for (const Row& r : rows)
            byNumber[r.number] = &r;
        rt::Currency b = opening.at(account);
        for (const Row& r : rows) {
            if (r.date > day || (r.recordType != 0 && r.recordType != 4))
                continue;
            if (r.recordType == 4) {
                const auto p = parentOf.find(r.number);
                if (p == parentOf.end() || byNumber.at(p->second)->account == account)
                    continue;
            }
            if (r.account == account)
                b += (r.type == 10 || r.type == 16) ? r.total : -r.total;
            else if (r.other == account)
                b += (r.type == 2 || r.type == 9) ? -r.total : r.total;
        }
        return b;
    }
};

class TotalsHouseholdCrossCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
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
        db = dao::DBEngine::Workspaces(0).OpenDatabase(path_, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    }
    void TearDown() override { db->Close(); }

    // A random range inside the file's years (sometimes reaching past either end).
    std::pair<rt::Date, rt::Date> range()
    {
        const double a = rt::DateSerial(2005, 6, 1).serial + random.bounded(7500);
        const double b = a + random.bounded(random.bounded(2) ? 400 : 4000);
        return {rt::Date(a), rt::Date(b)};
    }

    dao::DatabasePtr db;
    clsZel zel;
    QRandomGenerator random{20260101};
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString path_;
};

int nonzero = 0;  // totals compared that were not zero: the comparisons saw real figures

void expectSame(const ravlet::totals::CountedTotal& got, const ravlet::totals::CountedTotal& want, const std::string& what)
{
    nonzero += want.total != rt::Currency();
    EXPECT_EQ(got.total, want.total) << what;
    EXPECT_EQ(got.first, want.first) << what;
    EXPECT_EQ(got.last, want.last) << what;
}

} // namespace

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
            expectSame(ravlet::totals::totalOfCategory(db, zel, flow, from, to, 0, true),
                       raw.total(flow, from, to, [](const Row& r) { return !r.category; }), f + " no category");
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
    EXPECT_GT(nonzero, 40);
}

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
    const long budget = zelbench::detail::scalar(db, QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr= 1")).toLong();
    std::map<std::pair<bool, int>, std::array<rt::Currency, 12>> budgets;  // (subcategory?, number)
    const auto store = [&](bool sub, int number) {
        std::array<rt::Currency, 12>& months = budgets[{sub, number}];
        dao::Params params{int(budget), number};
        for (auto& m : months) {
            m = rt::Currency::fromRaw(qint64(random.bounded(500000)) * 100);
            params.push_back(m);
        }
        db->Execute(QStringLiteral("INSERT INTO %1 (BudgetNumber,%2,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec)"
                                   " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                        .arg(sub ? QStringLiteral("SubCategoryBudgetInfo") : QStringLiteral("CategoryBudgetInfo"),
                             sub ? QStringLiteral("SubCategoryNumber") : QStringLiteral("CategoryNumber")),
                    params, dao::dbFailOnError);
    };
    for (const auto& [c, kind] : raw.category)
        if (kind.first != zelCTReserved && random.bounded(4) != 0)
            store(false, c);
    for (const auto& [s, c] : raw.subCategoryOf)
        if (random.bounded(3) != 0)
            store(true, s);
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
    const auto budgetOf = [&](bool sub, int number) {
        const auto found = budgets.find({sub, number});
        return found == budgets.end() ? std::array<rt::Currency, 12>{} : found->second;
    };
    const auto text = [](rt::Currency v, const char* pattern) {
        QString s = rt::Format(rt::Variant(v), QString::fromLatin1(pattern));
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    };
    for (int round = 0; round < 3; ++round) {
        const auto [from, to] = range();
        std::vector<QStringList> expected;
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
                if (subs.empty())
                    continue;
                for (const auto& [s, name] : subs)
                    line(QStringLiteral("    ") + name,
                         raw.total(flow, from, to, [s = s](const Row& r) { return r.sub == s; }).total,
                         monthSum(budgetOf(true, s), from, to));
                line(QStringLiteral("    未指定子类别"),
                     raw.total(flow, from, to, [c](const Row& r) { return r.category == c && !r.sub; }).total,
                     monthSum(budgetOf(false, c), from, to));
            }
            cats->Close();
            expected.push_back({"", "", "", ""});
            line(kind == zelCTExpense ? QStringLiteral("支出合计") : QStringLiteral("收入合计"), actualSum, budgetSum);
        }
        const auto rows = ravlet::totals::budgetVsActualData(db, zel, from, to);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(QStringList({rows[i].category, rows[i].actual, rows[i].budget, rows[i].difference}), expected[i])
                << "row " << i + 1;
    }
}
