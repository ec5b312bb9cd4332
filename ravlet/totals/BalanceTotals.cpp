/*
 * Sums account balances at the end of a day into an asset side and a liability side, or into
 * credit-card debt. Each public overload wraps its balance source in a ReadBalances function and
 * hands it to the shared summing code, so both sources count the same way. The single-side totals
 * compute both sides and return one.
 */
#include "ravlet/totals/BalanceTotals.h"

#include "ravlet/clsRavlet.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

namespace ravlet::totals {
namespace {

// A positive balance counts as an asset and a negative one as a liability with its sign turned;
// zero counts on neither side, so -250 gives 0 assets and 250 liabilities.
rt::Currency counted(rt::Currency balance, BalanceSide side)
{
    if (side == BalanceSide::Assets)
        return balance > rt::Currency() ? balance : rt::Currency();
    return balance < rt::Currency() ? -balance : rt::Currency();
}

// The function holds references to db and the source, so each overload here calls it only within
// its own call.
ReadBalances fromZel(const dao::DatabasePtr& db, _clsZel& zel)
{
    return [&db, &zel](rt::Date day) { return zel.AccountBalancesAsOfDate(db, day); };
}

ReadBalances fromRavlet(const dao::DatabasePtr& db, clsRavlet& ravlet)
{
    return [&db, &ravlet](rt::Date day) { return ravlet.BalancesAsOfDate(db, day); };
}

BothSides sidesOf(const ReadBalances& read, dao::RecordsetPtr& accounts, rt::Date day)
{
    BothSides totals;
    accounts->setIndex(QStringLiteral("PrimaryIndex"));
    // An empty table gives zero totals without reading any balances.
    if (accounts->RecordCount() <= 0)
        return totals;
    // The balances are read once and then looked up by account number.
    const zel::AccountBalances balances = read(day);
    for (accounts->MoveFirst(); !accounts->EOF_(); accounts->MoveNext()) {
        const rt::Currency balance = balances.of(accounts->Fields(QStringLiteral("AccountNumber")).toLong());
        totals.assets += counted(balance, BalanceSide::Assets);
        totals.liabilities += counted(balance, BalanceSide::Liabilities);
    }
    return totals;
}

rt::Currency sideOf(const BothSides& totals, BalanceSide side)
{
    return side == BalanceSide::Assets ? totals.assets : totals.liabilities;
}

rt::Currency creditCardDebtOf(const dao::DatabasePtr& db, const ReadBalances& read, rt::Date day)
{
    rt::Currency total;
    const zel::AccountBalances balances = read(day);
    // Only credit-card accounts are asked, and of those only negative balances add to the debt; a
    // card in credit adds nothing.
    for (sql::Query q(db, QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1 ORDER BY AccountNumber")
                              .arg(NumberText(zelATCreditCard)));
         !q.atEnd(); q.next())
        total += counted(balances.of(q.number("AccountNumber", 0)), BalanceSide::Liabilities);
    return total;
}

} // namespace

BothSides totalsOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day)
{
    return sidesOf(fromZel(db, zel), accounts, day);
}

BothSides totalsOfBalances(clsRavlet& ravlet, const dao::DatabasePtr& db, dao::RecordsetPtr& accounts, rt::Date day)
{
    return sidesOf(fromRavlet(db, ravlet), accounts, day);
}

rt::Currency totalOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side)
{
    return sideOf(totalsOfBalances(db, zel, accounts, day), side);
}

rt::Currency totalOfBalances(clsRavlet& ravlet, const dao::DatabasePtr& db, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side)
{
    return sideOf(totalsOfBalances(ravlet, db, accounts, day), side);
}

rt::Currency totalCreditCardDebt(const dao::DatabasePtr& db, _clsZel& zel, rt::Date day)
{
    return creditCardDebtOf(db, fromZel(db, zel), day);
}

rt::Currency totalCreditCardDebt(clsRavlet& ravlet, const dao::DatabasePtr& db, rt::Date day)
{
    return creditCardDebtOf(db, fromRavlet(db, ravlet), day);
}

} // namespace ravlet::totals
