/*
 * Computes present investment figures: holdings valued at their latest prices, and sums of stored
 * account balances. totalValueOfAccountItemType looks up the item type's basic account type and
 * lists the accounts whose types share it and the items of that type. It then multiplies each held
 * quantity by the item's latest price, using one LatestPriceInfo recordset that ClosedOnExit
 * closes on every way out. The balance functions sum the Balance column over subqueries of the
 * accounts of a basic type, or of their associated accounts.
 */
#include "ravlet/builders/InvestmentValues.h"

#include <optional>
#include <vector>

#include "platform/runtime/Error.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

std::vector<long> numbers(const dao::DatabasePtr& db, const QString& text, const char* field)
{
    // Collects `field` from every row in the query's order, with 0 given as the fallback value.
    std::vector<long> out;
    for (sql::Query q(db, text); !q.atEnd(); q.next())
        out.push_back(q.number(field, 0));
    return out;
}

QString accountsOfBasicType(_clsZel& zel, long basicType)
{
    return QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountType IN %1)")
        .arg(sql::accountTypesSharing(zel, int32_t(basicType)));
}

// Holds a reference to the caller's recordset. It closes the recordset only if it exists and is
// still open, on every path out of the scope, exceptions included.
struct ClosedOnExit {
    dao::RecordsetPtr& rs;
    ~ClosedOnExit()
    {
        if (rs && rs->IsOpen())
            rs->Close();
    }
};

} // namespace

std::optional<double> latestPrice(_clsZel& zel, dao::RecordsetPtr& latestPrices, long item)
{
    try {
        return zel.LatestPrice(latestPrices, int32_t(item));
    } catch (const rt::Error& e) {
        // Only the error for a missing latest price becomes an empty optional; any other error is
        // rethrown unchanged.
        if (e.number() != zelENHasNotLatestPrice)
            throw;
    }
    return std::nullopt;
}

rt::Currency totalValueOfAccountItemType(const dao::DatabasePtr& db, _clsZel& zel, long itemType)
{
    // For callers that value a single type: the quantities are read here, with the item type
    // passed along, and then the four-argument overload does the work.
    return totalValueOfAccountItemType(db, zel, itemType, zel::AllQuantitiesHeld(db, int32_t(itemType)));
}

rt::Currency totalValueOfAccountItemType(const dao::DatabasePtr& db, _clsZel& zel, long itemType,
                                         const zel::QuantitiesHeld& held)
{
    long basic = 0;
    {
        sql::Query q(db, QStringLiteral("SELECT BasicAccountType FROM AccountItemType WHERE AccountItemTypeNumber=%1")
                             .arg(NumberText(itemType)));
        // An unknown item type has no basic type. It values to zero before any account, item or
        // price is read.
        if (q.atEnd())
            return {};
        basic = q.number("BasicAccountType", 0);
    }
    // Holders are all accounts whose type shares the item type's basic type, in account-number
    // order.
    const std::vector<long> holders =
        numbers(db, QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType IN %1 ORDER BY AccountNumber")
                        .arg(sql::accountTypesSharing(zel, int32_t(basic))),
                "AccountNumber");
    const std::vector<long> items = numbers(
        db,
        QStringLiteral("SELECT AccountItemNumber FROM AccountItem WHERE AccountItemTypeNumber=%1 ORDER BY AccountItemNumber")
            .arg(NumberText(itemType)),
        "AccountItemNumber");
    rt::Currency value;
    // Returning here means LatestPriceInfo is never opened when there are no accounts or no items.
    if (holders.empty() || items.empty())
        return value;
    dao::RecordsetPtr latestPrices = db->OpenRecordset(QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    ClosedOnExit closing{latestPrices};
    for (long item : items) {
        const std::optional<double> price = latestPrice(zel, latestPrices, item);
        if (!price)
            continue;
        // Each holding is rounded on its own before it is added. For example, 3 units at 1.23456
        // give 3.70368, which adds 3.7037.
        for (long account : holders)
            if (const std::optional<double> quantity = held.of(int32_t(account), int32_t(item)))
                value += rt::Currency::fromDouble(*quantity * *price);
    }
    return value;
}

rt::Currency totalBalanceOfBasicAccountType(const dao::DatabasePtr& db, _clsZel& zel, long basicType)
{
    // Sums the stored balances of every account whose type shares the basic type. No quantity or
    // price is involved.
    sql::Query q(db, QStringLiteral("SELECT SUM(Balance) AS S FROM Account WHERE AccountNumber IN %1")
                         .arg(accountsOfBasicType(zel, basicType)));
    return q.money("S");
}

rt::Currency totalBalanceOfAssociatedAccounts(const dao::DatabasePtr& db, _clsZel& zel, long basicType)
{
    sql::Query q(db, QStringLiteral("SELECT SUM(Balance) AS S FROM Account WHERE AccountNumber IN"
                                    " (SELECT AssociatedAccountNumber FROM AssociatedAccountInfo WHERE AccountNumber IN %1)")
                         .arg(accountsOfBasicType(zel, basicType)));
    return q.money("S");
}

rt::Currency totalBalanceWithAssociatedAccounts(const dao::DatabasePtr& db, _clsZel& zel, long basicType)
{
    // Two separate queries are added together. An account that is both of the basic type and
    // associated with one of those accounts counts in each sum.
    return totalBalanceOfBasicAccountType(db, zel, basicType) + totalBalanceOfAssociatedAccounts(db, zel, basicType);
}

} // namespace ravlet
