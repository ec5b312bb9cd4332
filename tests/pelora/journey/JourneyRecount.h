#pragma once
// The household's figures computed again from the stored rows with plain SQL over the data file,
// never through the libraries' balance or total functions: balances, running balances, income and
// expenses of a span, holdings, budgets, and a fingerprint of the file's contents.
#include "tests/pelora/UserHands.h"
#include "tests/zel/ZelInvariants.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace journey::recount {

inline rt::Variant value(const dao::DatabasePtr& db, const QString& sql) {
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    return v;
}
inline rt::Currency money(const rt::Variant& v) { return v.isNull() ? rt::Currency() : rt::CCur(v); }
inline QString money(rt::Currency c) { return rt::CStr(rt::Format(rt::Variant(c), QStringLiteral("#,##0.00"))); }
inline QString dateLiteral(rt::Date d) {
    const QDate q = d.toQDate();
    return QStringLiteral("#%1/%2/%3#").arg(q.month()).arg(q.day()).arg(q.year());
}

struct Row {
    int32_t number, type, account;
    rt::Variant other;
    rt::Currency total;
    double quantity, price;
    rt::Date date;
};

// The common (not void, not scheduled, not split-part) rows touching an account, in date order.
inline std::vector<Row> rowsOf(int32_t account, const QString& extra = {}) {
    std::vector<Row> out;
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT TransactionRecordNumber, TransactionType, AccountNumber, ToOrFundAccountNumber, Total, Quantity, "
                       "Price, TransactionDate FROM TransactionRecord WHERE TransactionRecordType= 0 AND (AccountNumber=%1 OR "
                       "ToOrFundAccountNumber=%1)%2 ORDER BY TransactionDate, TransactionRecordNumber")
            .arg(account)
            .arg(extra),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({rt::CLng(rs->Fields(0)), rt::CLng(rs->Fields(1)), rt::CLng(rs->Fields(2)), rs->Fields(3), money(rs->Fields(4)),
                       rs->Fields(5).isNull() ? 0 : rt::CDbl(rs->Fields(5)), rs->Fields(6).isNull() ? 0 : rt::CDbl(rs->Fields(6)),
                       rt::CDate(rs->Fields(7))});
    rs->Close();
    return out;
}

// What one row does to a fund account's balance.
inline rt::Currency deltaOf(const Row& r, int32_t account) {
    const bool own = r.account == account;
    const bool other = !r.other.isNull() && rt::CLng(r.other) == account;
    switch (r.type) {
    case zelTTIncrease: return own ? r.total : rt::Currency();
    case zelTTDecrease:
    case zelTTCheck:
    case zelTTATM: return own ? -r.total : rt::Currency();
    case zelTTTransfer: return (other ? r.total : rt::Currency()) - (own ? r.total : rt::Currency());
    case zelTTBuy: return other ? -r.total : rt::Currency();
    case zelTTSell: return other ? r.total : rt::Currency();
    default: return {};
    }
}

inline rt::Currency delta(int32_t record, int32_t account) {
    for (const Row& r : rowsOf(account, QStringLiteral(" AND TransactionRecordNumber=%1").arg(record)))
        return deltaOf(r, account);
    return {};
}

inline rt::Currency openingBalance(int32_t account) {
    return money(peloratest::scalar(QStringLiteral("SELECT OpeningBalance FROM Account WHERE AccountNumber=%1").arg(account)));
}
inline int32_t accountType(int32_t account) {
    return rt::CLng(peloratest::scalar(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=%1").arg(account)));
}

// A fund account's balance at the end of a day (every day by default).
inline rt::Currency balance(int32_t account, std::optional<rt::Date> day = std::nullopt) {
    rt::Currency b = openingBalance(account);
    for (const Row& r : rowsOf(account))
        if (!day || r.date.serial <= day->serial)
            b = b + deltaOf(r, account);
    return b;
}

struct Holding {
    double quantity = 0;
    rt::Currency value;
};

// An item held in an investment account at the end of a day: buys less sells, valued at the latest
// price on or before the day (a price record or a trade's price). A share split rewrites the
// stored quantities and prices of the item before it, so the stored rows are already in today's
// shares.
inline Holding holding(int32_t account, int32_t item, std::optional<rt::Date> day = std::nullopt) {
    const QString until = day ? QStringLiteral(" AND TransactionDate<=") + dateLiteral(*day) : QString();
    double quantity = 0;
    std::pair<double, double> latest{-1e9, 0}; // date, price
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT TransactionType, Quantity, Price, TransactionDate FROM TransactionRecord WHERE TransactionRecordType= 0 "
                       "AND AccountItemNumber=%1 AND AccountNumber=%2 AND TransactionType IN (2, 3)%3")
            .arg(item)
            .arg(account)
            .arg(until),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double q = rt::CDbl(rs->Fields(1)), d = rt::CDate(rs->Fields(3)).serial;
        quantity += rt::CLng(rs->Fields(0)) == zelTTBuy ? q : -q;
        if (d >= latest.first)
            latest = {d, rt::CDbl(rs->Fields(2))};
    }
    rs->Close();
    rs = gDb->OpenRecordset(QStringLiteral("SELECT PriceDate, Price FROM PriceRecord WHERE PriceTypeNumber= 0 AND AccountItemNumber=%1")
                                .arg(item) +
                                (day ? QStringLiteral(" AND PriceDate<=") + dateLiteral(*day) : QString()),
                            dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double d = rt::CDate(rs->Fields(0)).serial;
        if (d >= latest.first)
            latest = {d, rt::CDbl(rs->Fields(1))};
    }
    rs->Close();
    Holding h;
    h.quantity = quantity;
    h.value = rt::Currency::fromDouble(std::round(quantity * latest.second * 100) / 100);
    return h;
}

// An investment account's value: every item it holds.
inline rt::Currency investmentValue(int32_t account, std::optional<rt::Date> day = std::nullopt) {
    rt::Currency v;
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT DISTINCT AccountItemNumber FROM TransactionRecord WHERE AccountNumber=%1 AND AccountItemNumber IS NOT NULL")
            .arg(account),
        dao::dbOpenSnapshot);
    std::vector<int32_t> items;
    for (; !rs->EOF_(); rs->MoveNext())
        items.push_back(rt::CLng(rs->Fields(0)));
    rs->Close();
    for (int32_t item : items)
        v = v + holding(account, item, day).value;
    return v;
}

// The balance as the account list shows it: what a card or a debt owes as a positive amount, an
// investment account's holdings at their value.
inline rt::Currency shownBalance(int32_t account) {
    const int32_t type = accountType(account);
    if (type == zelATInvestment)
        return investmentValue(account);
    const rt::Currency b = balance(account);
    return type == zelATCreditCard || type == zelATLiability ? -b : b;
}

// Income (true) or expenses (false) of a span: increases or decreases of the fund accounts, split
// transactions counted through their parts; transfers and trades are no income or expense.
inline rt::Currency flow(bool income, rt::Date from, rt::Date to) {
    return money(peloratest::scalar(
        QStringLiteral("SELECT SUM(T.Total) FROM TransactionRecord AS T, Account AS A WHERE T.AccountNumber=A.AccountNumber AND "
                       "A.AccountType<> 8 AND T.TransactionRecordType IN (0, 4) AND T.TransactionType IN (%1) AND "
                       "T.TransactionDate>=%2 AND T.TransactionDate<=%3 AND (T.CategoryNumber IS NULL OR T.CategoryNumber NOT IN "
                       "(SELECT CategoryNumber FROM Category WHERE CategoryName='%4'))")
            .arg(income ? QStringLiteral("10") : QStringLiteral("11, 13, 14"))
            .arg(dateLiteral(from), dateLiteral(to), gReservedSplit)));
}

// The eight figures of the finance of the day: assets, liabilities, then income and expenses of
// the previous month, this month and today.
using DayFigures = std::array<rt::Currency, 8>;
inline DayFigures financeOfTheDay(rt::Date today) {
    DayFigures f{};
    std::vector<int32_t> accounts;
    dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        accounts.push_back(rt::CLng(rs->Fields(0)));
    rs->Close();
    for (int32_t a : accounts) {
        const rt::Currency b = accountType(a) == zelATInvestment ? investmentValue(a, today) : balance(a, today);
        if (b > rt::Currency())
            f[0] = f[0] + b;
        else
            f[1] = f[1] - b;
    }
    const QDate t = today.toQDate(), p = t.addMonths(-1);
    const rt::Date pf = rt::DateSerial(p.year(), p.month(), 1), pl = rt::DateSerial(p.year(), p.month(), p.daysInMonth());
    const rt::Date cf = rt::DateSerial(t.year(), t.month(), 1), cl = rt::DateSerial(t.year(), t.month(), t.daysInMonth());
    f[2] = flow(true, pf, pl);
    f[3] = flow(false, pf, pl);
    f[4] = flow(true, cf, cl);
    f[5] = flow(false, cf, cl);
    f[6] = flow(true, today, today);
    f[7] = flow(false, today, today);
    return f;
}

// A category's budget of a month in the file's budget: its own amount and its subcategories'.
inline rt::Currency categoryBudget(int32_t category, int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString m = QString::fromLatin1(names[month - 1]);
    return money(peloratest::scalar(QStringLiteral("SELECT %1 FROM CategoryBudgetInfo WHERE BudgetNumber=%2 AND CategoryNumber=%3")
                                        .arg(m)
                                        .arg(gBudgetNumber)
                                        .arg(category))) +
           money(peloratest::scalar(QStringLiteral("SELECT SUM(B.%1) FROM SubCategoryBudgetInfo AS B, SubCategory AS S WHERE "
                                                   "B.SubCategoryNumber=S.SubCategoryNumber AND S.CategoryNumber=%3 AND B.BudgetNumber=%2")
                                        .arg(m)
                                        .arg(gBudgetNumber)
                                        .arg(category)));
}

// A fingerprint of a file's contents: the rows and sums of its tables of records.
struct Totals {
    std::map<QString, QString> figures;
    bool operator==(const Totals& o) const { return figures == o.figures; }
};
inline std::ostream& operator<<(std::ostream& os, const Totals& t) {
    for (const auto& [k, v] : t.figures)
        os << k.toStdString() << "=" << v.toStdString() << " ";
    return os;
}
inline Totals totals(const dao::DatabasePtr& db = gDb) {
    Totals t;
    const auto put = [&](const QString& sql) {
        const rt::Variant v = value(db, sql);
        t.figures[sql] = v.isNull() ? QStringLiteral("null") : rt::CStr(v);
    };
    for (const char* table : {"Account", "AccountItem", "Payee", "Category", "SubCategory", "TransactionRecord", "SplitTransactionInfo",
                              "PaymentCalendar", "PriceRecord", "CategoryBudgetInfo", "SubCategoryBudgetInfo", "BalanceInfo"})
        put(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table));
    put(QStringLiteral("SELECT SUM(Total) FROM TransactionRecord"));
    put(QStringLiteral("SELECT SUM(Balance) FROM Account"));
    put(QStringLiteral("SELECT SUM(Price) FROM PriceRecord"));
    put(QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord WHERE TransactionRecordType= 2"));
    return t;
}

// Every balance, running balance and value the library keeps agrees with a recomputation.
inline ::testing::AssertionResult storedBalancesAgree() { return zeltest::DerivedDataAgree(gDb, gFundOrderType); }

} // namespace journey::recount
