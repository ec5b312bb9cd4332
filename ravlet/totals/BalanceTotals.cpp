#include "ravlet/totals/BalanceTotals.h"

#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

namespace ravlet::totals {
namespace {

rt::Currency counted(rt::Currency balance, BalanceSide side)
{
    if (side == BalanceSide::Assets)
        return balance > rt::Currency() ? balance : rt::Currency();
    return balance < rt::Currency() ? -balance : rt::Currency();
}

} // namespace

BothSides totalsOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day)
{
    BothSides totals;
    accounts->setIndex(QStringLiteral("PrimaryIndex"));
    if (accounts->RecordCount() <= 0)
        return totals;
    const zel::AccountBalances balances = zel.AccountBalancesAsOfDate(db, day);
    for (accounts->MoveFirst(); !accounts->EOF_(); accounts->MoveNext()) {
        const rt::Currency balance = balances.of(accounts->Fields(QStringLiteral("AccountNumber")).toLong());
        totals.assets += counted(balance, BalanceSide::Assets);
        totals.liabilities += counted(balance, BalanceSide::Liabilities);
    }
    return totals;
}

rt::Currency totalOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side)
{
    const BothSides totals = totalsOfBalances(db, zel, accounts, day);
    return side == BalanceSide::Assets ? totals.assets : totals.liabilities;
}

rt::Currency totalCreditCardDebt(const dao::DatabasePtr& db, _clsZel& zel, rt::Date day)
{
    rt::Currency total;
    const zel::AccountBalances balances = zel.AccountBalancesAsOfDate(db, day);
    for (sql::Query q(db, QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1 ORDER BY AccountNumber")
                              .arg(NumberText(zelATCreditCard)));
         !q.atEnd(); q.next())
        total += counted(balances.of(q.number("AccountNumber", 0)), BalanceSide::Liabilities);
    return total;
}

} // namespace ravlet::totals
