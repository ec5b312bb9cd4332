// Balances, prices, quantities and investment values as of a day, and an account's balance
// history; computed from the transactions and price records at every call, never stored.
// "As of a day" is the end of that day: everything dated before the next day counts.

#include "zel/clsZel.h"

#include <set>

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "zel/ZelBalanceRules.h"

using namespace zel::balance;

namespace {

struct AccountFacts {
    int type = 0;
    rt::Currency opening;
};

AccountFacts accountFacts(const dao::DatabasePtr& db, int32_t a)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(QStringLiteral("="), a);
    if (rs->NoMatch())
        fail(zelENInvalidPara);
    const AccountFacts facts{int(rs->Fields(QStringLiteral("AccountType")).toLong()),
                             rs->Fields(QStringLiteral("OpeningBalance")).toCurrency()};
    rs->Close();
    return facts;
}

// The counted rows of a fund account up to the end of day `to`, in date order.
std::vector<RegisterRow> registerUpTo(const dao::DatabasePtr& db, int32_t a, rt::Date to)
{
    return readRegister(db, a, QStringLiteral("T1.TransactionDate<?"), {nextDay(to)}, zelFTVOTByDate);
}

rt::Currency fundBalanceAsOf(const dao::DatabasePtr& db, int32_t a, const AccountFacts& facts, rt::Date day)
{
    rt::Currency balance = facts.opening;
    for (const RegisterRow& row : registerUpTo(db, a, day))
        if (countsFor(row, a))
            balance += signedAmount(row, a);
    return balance;
}

struct DatedPrice {
    int32_t item;
    rt::Date date;
    double price;
};

// The system prices of all items dated up to the end of day `to`, by date.
std::vector<DatedPrice> systemPricesUpTo(const dao::DatabasePtr& db, rt::Date to)
{
    std::vector<DatedPrice> prices;
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT AccountItemNumber,PriceDate,Price FROM PriceRecord WHERE PriceTypeNumber=? AND PriceDate<? "
                       "ORDER BY PriceDate"),
        {systemPriceType(db), nextDay(to)}, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        prices.push_back({rs->Fields(0).toLong(), rs->Fields(1).toDate(), rs->Fields(2).toDouble()});
    rs->Close();
    return prices;
}

// The value of investment account a at the end of each of `days` (ascending): over the items in
// ascending number, quantity held times the price in force; an item without counted rows or
// without a price by then adds nothing. One pass over the account's rows and the prices.
std::vector<rt::Currency> investmentValues(const dao::DatabasePtr& db, int32_t a, const std::vector<rt::Date>& days)
{
    std::vector<rt::Currency> values;
    if (days.empty())
        return values;
    const rt::Date last = days.back();
    const std::vector<ItemRow> rows = readItemRows(db, a, QStringLiteral("T1.TransactionDate<?"), {nextDay(last)});
    const std::vector<DatedPrice> prices = systemPricesUpTo(db, last);
    std::map<int32_t, double> held;
    std::map<int32_t, double> priceInForce;
    size_t r = 0, p = 0;
    for (const rt::Date day : days) {
        const double end = nextDay(day).serial;
        for (; r < rows.size() && rows[r].date.serial < end; ++r)
            held[rows[r].item] += quantityChange(rows[r].type, rows[r].inAccountField, rows[r].quantity);
        for (; p < prices.size() && prices[p].date.serial < end; ++p)
            priceInForce[prices[p].item] = prices[p].price;
        double value = 0;
        for (const auto& [item, quantity] : held) {
            const auto price = priceInForce.find(item);
            if (price != priceInForce.end())
                value += quantity * price->second;
        }
        values.push_back(rt::Currency::fromDouble(value));
    }
    return values;
}

// The days from `from` to `to` on which an investment account's value can change: its counted
// item rows and the system prices of the items it has rows of.
std::vector<rt::Date> investmentEventDays(const dao::DatabasePtr& db, int32_t a, rt::Date from, rt::Date to)
{
    const std::vector<ItemRow> rows = readItemRows(db, a, QStringLiteral("T1.TransactionDate<?"), {nextDay(to)});
    std::set<int32_t> items;
    std::set<double> days;
    const double first = dayOf(from).serial;
    for (const ItemRow& r : rows) {
        items.insert(r.item);
        if (dayOf(r.date).serial >= first)
            days.insert(dayOf(r.date).serial);
    }
    for (const DatedPrice& p : systemPricesUpTo(db, to))
        if (items.count(p.item) && dayOf(p.date).serial >= first)
            days.insert(dayOf(p.date).serial);
    std::vector<rt::Date> result;
    for (const double d : days)
        result.push_back(rt::Date(d));
    return result;
}

void fillHistory(const std::vector<double>& values, const QStringList& labels, rt::Variant& dblData, rt::Variant& strRowLabel)
{
    if (values.empty())
        fail(zelENHasNotTransaction);
    const int n = int(values.size());
    dblData = rt::Variant::array(1, n, 1, 1);
    strRowLabel = rt::Variant::array(1, n);
    for (int i = 1; i <= n; ++i) {
        dblData.at(i, 1) = values[size_t(i - 1)];
        strRowLabel.at(i) = labels[i - 1];
    }
}

} // namespace

rt::Currency clsZel::AccountBalanceAsOfDate(const dao::DatabasePtr& dbZel, int32_t lngAccountNumber, rt::Date dtmToDate)
{
    const AccountFacts facts = accountFacts(dbZel, lngAccountNumber);
    if (facts.type != zelATInvestment)
        return fundBalanceAsOf(dbZel, lngAccountNumber, facts, dtmToDate);
    return investmentValues(dbZel, lngAccountNumber, {dayOf(dtmToDate)}).front();
}

void clsZel::AccountBalanceHistory(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    rt::Date dtmFromDate,
    rt::Date dtmToDate,
    rt::Variant& dblData,
    rt::Variant& strRowLabel)
{
    const AccountFacts facts = accountFacts(dbZel, lngAccountNumber);
    std::vector<double> values;
    QStringList labels;
    if (facts.type == zelATInvestment) {
        // The value at the end of each day on which a holding or a price of a held item changed.
        const std::vector<rt::Date> days = investmentEventDays(dbZel, lngAccountNumber, dtmFromDate, dtmToDate);
        const std::vector<rt::Currency> dayValues = investmentValues(dbZel, lngAccountNumber, days);
        for (size_t i = 0; i < days.size(); ++i) {
            values.push_back(dayValues[i].toDouble());
            labels << FormatDate(days[i]);
        }
    } else {
        // A point after each counted transaction in the range; liabilities are shown negated.
        const int basic = GetAccountTypeInfo(zelAccountTypeBasicAccountType, facts.type).toLong();
        const double sign = (basic & zelBATLiability) ? -1 : 1;
        const double first = dayOf(dtmFromDate).serial;
        rt::Currency balance = facts.opening;
        for (const RegisterRow& row : registerUpTo(dbZel, lngAccountNumber, dtmToDate)) {
            if (!countsFor(row, lngAccountNumber))
                continue;
            balance += signedAmount(row, lngAccountNumber);
            if (row.date.serial >= first) {
                values.push_back(sign * balance.toDouble());
                labels << FormatDate(row.date);
            }
        }
    }
    fillHistory(values, labels, dblData, strRowLabel);
}

double clsZel::LatestPriceAsOfDate(const dao::DatabasePtr& dbZel, int32_t lngAccountItemNumber, rt::Date dtmToDate)
{
    dao::RecordsetPtr rs = dbZel->OpenRecordset(
        QStringLiteral("SELECT TOP 1 Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate<? AND PriceTypeNumber=? "
                       "ORDER BY PriceDate DESC"),
        {lngAccountItemNumber, nextDay(dtmToDate), systemPriceType(dbZel)}, dao::dbOpenSnapshot);
    const bool none = rs->EOF_();
    const double price = none ? 0 : rs->Fields(0).toDouble();
    rs->Close();
    if (none)
        fail(zelENHasNotLatestPrice);
    return price;
}

double clsZel::TotalQuantityAsOfDate(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    int32_t lngAccountItemNumber,
    rt::Date dtmToDate)
{
    const auto held = holdings(readItemRows(dbZel, lngAccountNumber, QStringLiteral("T1.AccountItemNumber=? AND T1.TransactionDate<?"),
                                            {lngAccountItemNumber, nextDay(dtmToDate)}));
    if (held.empty())
        fail(zelENHasNotTransaction);
    return held.begin()->second;
}
