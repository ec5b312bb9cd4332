/*
 * Each test gets a new data file from ZelNewFileTest and a ReferenceRavlet on the same db. Insert
 * helpers such as account, category and tx write rows straight into the tables, either by SQL
 * Execute with dbFailOnError or through a table recordset. A test writes its rows first and then
 * calls a builder with *ravlet and db. The totals are reread from the tables on every call, so the
 * order in which rows were added does not matter. The builder's Variant arrays are turned into Row
 * vectors by rowsOf and build, compared with ==, and printed by operator<< when an expectation
 * fails.
 */
#pragma once
// A small hand-made household written straight into a new data file's tables, and a clsRavlet
// whose totals are a plain recomputation from the raw rows (the counting and sign rules of the
// totals, written once here without the library's code), so that the builders are tested on
// their own entry sequences.
//
//   TEST_F(BuilderTest, Something) {
//       account(1, zelATSavings, 100);
//       category(10, zelCTExpense, "餐饮");
//       tx({.type = zelTTDecrease, .account = 1, .date = day(2002, 1, 5), .total = 50, .category = 10});
//   }
#include "tests/zel/ZelTestFixture.h"

#include <optional>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlettest {

// An absent number becomes Null, so the column is left empty rather than set to 0.
inline rt::Variant opt(const std::optional<int32_t>& v)
{
    return v ? rt::Variant(*v) : rt::Variant::null();
}

// Tests write amounts as doubles; they become Currency here before any comparison or insert.
inline rt::Currency cur(double v) { return rt::Currency::fromDouble(v); }
inline rt::Date day(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// One TransactionRecord row; fields left out take the values of a plain common row.
struct Tx {
    // Fields a test leaves out keep these defaults: a decrease, a common record dated 2002-01-01,
    // zero amounts and every optional number Null. Designated initializers rely on this, which is
    // why the missing-initializer warning is silenced above.
    int type = zelTTDecrease;
    std::optional<int32_t> account;
    std::optional<int32_t> item;
    std::optional<int32_t> other;
    int recordType = zelTRTCommon;
    rt::Date date = rt::DateSerial(2002, 1, 1);
    double quantity = 0;
    double price = 0;
    double total = 0;
    std::optional<int32_t> category;
    std::optional<int32_t> subCategory;
    std::optional<int32_t> payee;
    std::optional<int32_t> class1Item;
    std::optional<int32_t> class1SubItem;
};

// The totals recomputed from the raw rows, row by row in Currency.
class ReferenceRavlet : public clsRavlet {
public:
    // db_ is used for every query, and the database passed to each override is ignored.
    explicit ReferenceRavlet(const dao::DatabasePtr& db) : db_(db) {}

    rt::Currency TotalExpenses(const dao::DatabasePtr&, rt::Date from, rt::Date to) override
    {
        return sum(false, from, to, Scope::All, 0);
    }
    rt::Currency TotalIncome(const dao::DatabasePtr&, rt::Date from, rt::Date to) override
    {
        return sum(true, from, to, Scope::All, 0);
    }
    // When unassigned is true, the total covers rows with no category instead of category n. The
    // two date pointers are ignored.
    rt::Currency TotalExpensesOfCategory(const dao::DatabasePtr&, rt::Date from, rt::Date to, int32_t n,
                                         bool unassigned, rt::Date*, rt::Date*) override
    {
        return sum(false, from, to, unassigned ? Scope::NoCategory : Scope::Category, n);
    }
    rt::Currency TotalIncomeOfCategory(const dao::DatabasePtr&, rt::Date from, rt::Date to, int32_t n,
                                       bool unassigned, rt::Date*, rt::Date*) override
    {
        return sum(true, from, to, unassigned ? Scope::NoCategory : Scope::Category, n);
    }
    // When unassigned is true, n is read as a category number: the total covers rows of that
    // category that have no subcategory.
    rt::Currency TotalExpensesOfSubCategory(const dao::DatabasePtr&, rt::Date from, rt::Date to, int32_t n,
                                            bool unassigned, rt::Date*, rt::Date*) override
    {
        return sum(false, from, to, unassigned ? Scope::NoSubCategory : Scope::SubCategory, n);
    }
    rt::Currency TotalIncomeOfSubCategory(const dao::DatabasePtr&, rt::Date from, rt::Date to, int32_t n,
                                          bool unassigned, rt::Date*, rt::Date*) override
    {
        return sum(true, from, to, unassigned ? Scope::NoSubCategory : Scope::SubCategory, n);
    }
    // Assets add the positive balances and liabilities the magnitude of the negative ones. The
    // recordset argument is unused.
    rt::Currency TotalAssets(const dao::DatabasePtr&, dao::RecordsetPtr&, rt::Date to) override
    {
        return balances(to, QString(), +1);
    }
    rt::Currency TotalLiabilities(const dao::DatabasePtr&, dao::RecordsetPtr&, rt::Date to) override
    {
        return balances(to, QString(), -1);
    }
    rt::Currency TotalCreditCardDebt(const dao::DatabasePtr&, rt::Date to) override
    {
        // The WHERE text is appended straight after the table name, so it must start with a space.
        return balances(to, QStringLiteral(" WHERE AccountType= 4"), -1);
    }

private:
    enum class Scope { All, Category, NoCategory, SubCategory, NoSubCategory };

    rt::Currency sum(bool income, rt::Date from, rt::Date to, Scope scope, int32_t n)
    {
        // For these two scopes, n must name an existing category whose type is not zelCTReserved;
        // otherwise the total is zero and no row is read. NoCategory and SubCategory skip this
        // check.
        if (scope == Scope::Category || scope == Scope::NoSubCategory) {
            dao::RecordsetPtr c = db_->OpenRecordset(
                QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=?"), {n}, dao::dbOpenSnapshot);
            const bool usable = !c->EOF_() && c->Fields(u"CategoryType").toLong() != zelCTReserved;
            c->Close();
            if (!usable)
                return {};
        }
        // The LEFT JOINs keep rows that have no matching account or category, giving Null for AT
        // and CA.
        dao::RecordsetPtr rs = db_->OpenRecordset(
            QStringLiteral("SELECT T.*, A.AccountType AS AT, C.CategoryAttr AS CA FROM (TransactionRecord AS T "
                           "LEFT JOIN Account AS A ON T.AccountNumber=A.AccountNumber) "
                           "LEFT JOIN Category AS C ON T.CategoryNumber=C.CategoryNumber"),
            dao::dbOpenSnapshot);
        rt::Currency total;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int type = rs->Fields(u"TransactionType").toLong();
            const int recordType = rs->Fields(u"TransactionRecordType").toLong();
            const rt::Date date = rs->Fields(u"TransactionDate").toDate();
            // Only record types 0 and 4 count, and only rows that have an account.
            if ((recordType != 0 && recordType != 4) || rs->Fields(u"AccountNumber").isNull())
                continue;
            // Both ends of the range are inclusive.
            if (date < from || date > to)
                continue;
            // A row is in group1 when its account exists, is not an investment account, and has
            // the increase type (for income) or the decrease type (for expenses). A row is in
            // group2 when it has a to-or-fund account and type 8, 4 or 6 for income, or type 9 for
            // expenses.
            const bool fund = !rs->Fields(u"AT").isNull() && rs->Fields(u"AT").toLong() != zelATInvestment;
            const bool group1 = fund && type == (income ? zelTTIncrease : zelTTDecrease);
            const bool group2 = !rs->Fields(u"ToOrFundAccountNumber").isNull() &&
                                (income ? (type == 8 || type == 4 || type == 6) : type == 9);
            if (!group1 && !group2)
                continue;
            const rt::Variant category = rs->Fields(u"CategoryNumber");
            const rt::Variant sub = rs->Fields(u"SubCategoryNumber");
            switch (scope) {
            case Scope::All:
                // In the All scope, group1 rows whose category has attribute 9 are left out.
                // group2 rows count whatever their category.
                if (group1 && !category.isNull() && rs->Fields(u"CA").toLong() == 9)
                    continue;
                break;
            case Scope::Category:
                if (category.isNull() || category.toLong() != n)
                    continue;
                break;
            case Scope::NoCategory:
                if (!category.isNull())
                    continue;
                break;
            case Scope::SubCategory:
                if (sub.isNull() || sub.toLong() != n)
                    continue;
                break;
            case Scope::NoSubCategory:
                if (category.isNull() || category.toLong() != n || !sub.isNull())
                    continue;
                break;
            }
            // The stored Total is added without any change of sign, so expense totals come out
            // positive.
            total += rs->Fields(u"Total").toCurrency();
        }
        rs->Close();
        return total;
    }

    // Each account's balance on the given date comes from AccountBalanceAsOfDate. Side +1 adds the
    // positive balances and side -1 adds the magnitude of the negative ones; a zero balance counts
    // on neither side. For example, balances of -6, -90 and -4 give a liability total of 100.
    rt::Currency balances(rt::Date to, const QString& where, int side)
    {
        dao::RecordsetPtr rs = db_->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account") + where,
                                                  dao::dbOpenSnapshot);
        rt::Currency total;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const rt::Currency b = objZel().AccountBalanceAsOfDate(db_, rs->Fields(u"AccountNumber").toLong(), to);
            if (side > 0 && b > rt::Currency())
                total += b;
            if (side < 0 && b < rt::Currency())
                total -= b;
        }
        rs->Close();
        return total;
    }

    dao::DatabasePtr db_;
};

class BuilderTest : public ZelNewFileTest {
protected:
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        // The ravlet needs db, so it is made after the base SetUp. It is released before the base
        // TearDown runs.
        ravlet = std::make_unique<ReferenceRavlet>(db);
    }
    void TearDown() override
    {
        ravlet.reset();
        ZelNewFileTest::TearDown();
    }

    // Investment accounts get a stored Balance of 0; every other account stores its opening
    // amount. tx never updates Balance, so it keeps this value unless setBalance changes it. An
    // empty name becomes 帐户 followed by the account number.
    void account(int32_t number, int type, double opening = 0, const QString& name = {})
    {
        db->Execute(QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
                                   "VALUES (?,?,?,?,?)"),
                    {number, type, name.isEmpty() ? QStringLiteral("帐户%1").arg(number) : name, cur(opening),
                     cur(type == zelATInvestment ? 0 : opening)},
                    dao::dbFailOnError);
    }
    void setBalance(int32_t number, double balance)
    {
        db->Execute(QStringLiteral("UPDATE Account SET Balance=? WHERE AccountNumber=?"), {cur(balance), number},
                    dao::dbFailOnError);
    }
    void associate(int32_t investment, int32_t fund)
    {
        db->Execute(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber,AssociatedAccountNumber) VALUES (?,?)"),
                    {investment, fund}, dao::dbFailOnError);
    }
    void category(int32_t number, int type, const QString& name, int attr = 0)
    {
        db->Execute(QStringLiteral("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) VALUES (?,?,?,?)"),
                    {number, attr, type, name}, dao::dbFailOnError);
    }
    void subCategory(int32_t number, int32_t categoryNumber, const QString& name)
    {
        db->Execute(QStringLiteral("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (?,?,?)"),
                    {number, categoryNumber, name}, dao::dbFailOnError);
    }
    void payee(int32_t number, const QString& name)
    {
        db->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)"), {number, name},
                    dao::dbFailOnError);
    }
    void itemType(int32_t number, const QString& name, int basic = zelBATInvestment)
    {
        // The type's attribute is always 0.
        db->Execute(QStringLiteral("INSERT INTO AccountItemType (AccountItemTypeNumber,AccountItemTypeAttr,BasicAccountType,AccountItemTypeName) "
                                   "VALUES (?, 0,?,?)"),
                    {number, basic, name}, dao::dbFailOnError);
    }
    void item(int32_t number, int32_t type, const QString& name)
    {
        db->Execute(QStringLiteral("INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (?,?,?)"),
                    {number, type, name}, dao::dbFailOnError);
    }
    void price(int32_t itemNumber, rt::Date date, double value, int priceType = 0)
    {
        // Every price is written with price source type 2.
        db->Execute(QStringLiteral("INSERT INTO PriceRecord (AccountItemNumber,PriceDate,PriceTypeNumber,PriceSourceType,Price) "
                                   "VALUES (?,?,?,?,?)"),
                    {itemNumber, date, priceType, 2, value}, dao::dbFailOnError);
    }
    void latestPrice(int32_t itemNumber, double value)
    {
        db->Execute(QStringLiteral("INSERT INTO LatestPriceInfo (AccountItemNumber,LatestPrice) VALUES (?,?)"),
                    {itemNumber, value}, dao::dbFailOnError);
    }

    // The row is added through a table recordset so that its autonumber can be read back. Moving
    // the bookmark to LastModified after Update puts the recordset on the new row before its
    // number is read. The transaction number is left empty and the flag type set to 0.
    int32_t tx(const Tx& t)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
        rs->AddNew();
        rs->setField(u"TransactionType", t.type);
        rs->setField(u"AccountNumber", opt(t.account));
        rs->setField(u"AccountItemNumber", opt(t.item));
        rs->setField(u"ToOrFundAccountNumber", opt(t.other));
        rs->setField(u"TransactionRecordType", t.recordType);
        rs->setField(u"TransactionDate", t.date);
        rs->setField(u"TransactionNumber", QString());
        rs->setField(u"TransactionFlagType", 0);
        rs->setField(u"Quantity", t.quantity);
        rs->setField(u"Price", t.price);
        rs->setField(u"Total", cur(t.total));
        rs->setField(u"CategoryNumber", opt(t.category));
        rs->setField(u"SubCategoryNumber", opt(t.subCategory));
        rs->setField(u"PayeeNumber", opt(t.payee));
        rs->setField(u"Classification1ItemNumber", opt(t.class1Item));
        rs->setField(u"Classification1SubItemNumber", opt(t.class1SubItem));
        rs->Update();
        rs->setBookmark(rs->LastModified());
        const int32_t number = rs->Fields(u"TransactionRecordNumber").toLong();
        rs->Close();
        return number;
    }

    // A household of January 2002: expense categories 餐饮 (with two subcategories) and 交通,
    // an income category 工资 that also carries a refund-like expense, and rows that must never
    // count (voided, scheduled, temporary split, outside the range).
    void januaryHousehold()
    {
        // The credit card account opens at 0.
        account(1, zelATSavings, 1000);
        account(2, zelATCreditCard);
        category(10, zelCTExpense, QStringLiteral("餐饮"));
        category(11, zelCTExpense, QStringLiteral("交通"));
        category(12, zelCTIncome, QStringLiteral("工资"));
        subCategory(100, 10, QStringLiteral("午餐"));
        subCategory(101, 10, QStringLiteral("晚餐"));
        // 餐饮 300: 午餐 120, 晚餐 100, unassigned 80; first and last day of the range.
        tx({.account = 1, .date = day(2002, 1, 1), .total = 120, .category = 10, .subCategory = 100});
        tx({.account = 2, .date = day(2002, 1, 31), .total = 100, .category = 10, .subCategory = 101});
        // The counted expenses add up to 120 + 100 + 80 + 10 + 40 + 50 = 400, which is what makes
        // 交通's 10 equal to 2.5%.
        tx({.account = 1, .date = day(2002, 1, 15), .total = 80, .category = 10});
        // 交通 10 (2.5% of the total).
        tx({.account = 1, .date = day(2002, 1, 10), .total = 10, .category = 11});
        // An expense booked to the income category 工资: 40.
        tx({.account = 1, .date = day(2002, 1, 12), .total = 40, .category = 12});
        // Without category: 50.
        tx({.account = 1, .date = day(2002, 1, 20), .total = 50});
        // Never counted: voided, scheduled, temporary split, the day before and after the range.
        tx({.account = 1, .recordType = zelTRTVoid, .date = day(2002, 1, 5), .total = 999, .category = 10});
        tx({.account = 1, .recordType = zelTRTPaymentCalendar, .date = day(2002, 1, 5), .total = 999, .category = 10});
        tx({.account = 1, .recordType = zelTRTTempSplit, .date = day(2002, 1, 5), .total = 999, .category = 11});
        tx({.account = 1, .date = day(2001, 12, 31), .total = 999, .category = 10});
        tx({.account = 1, .date = day(2002, 2, 1), .total = 999, .category = 10});
        // Income of 2000 into 工资, to show that the expense builder only sums expenses.
        tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 25), .total = 2000, .category = 12});
    }


    // Owned by the fixture; tests pass *ravlet to the builders.
    std::unique_ptr<ReferenceRavlet> ravlet;
};

// One expected entry of a one-series builder.
struct Row {
    // Compared exactly with ==, so expected amounts must be exact. Headings and separators carry
    // -1.
    double amount;
    QString label;
    int kind;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << r.amount << ", \"" << r.label.toStdString() << "\", " << r.kind << "}";
}

// The entries of a builder's arrays, read back element by element.
inline std::vector<Row> rowsOf(const rt::Variant& amounts, const rt::Variant& labels, const rt::Variant& kinds)
{
    // amounts is two-dimensional with the series in row 1, while labels and kinds are
    // one-dimensional. All three share the same upper bound and are read from index 1.
    std::vector<Row> rows;
    const int n = rt::UBound(labels);
    EXPECT_EQ(rt::UBound(amounts, 2), n);
    EXPECT_EQ(rt::UBound(kinds), n);
    for (int i = 1; i <= n; ++i)
        rows.push_back({rt::CDbl(amounts(1, i)), rt::CStr(labels(i)), static_cast<int>(rt::CLng(kinds(i)))});
    return rows;
}

} // namespace ravlettest

namespace ravlettest {

// The entries and the total of a one-series builder called as
// `build(amounts, labels, kinds)`, returning its total.
struct Built {
    rt::Currency total;
    std::vector<Row> rows;
};

// call fills the three arrays and returns the total. AccountBalancesTest::at wraps a builder this
// way.
template <class Build> Built build(Build&& call)
{
    rt::Variant amounts, labels, kinds;
    Built b;
    b.total = call(amounts, labels, &kinds);
    b.rows = rowsOf(amounts, labels, kinds);
    return b;
}

} // namespace ravlettest
