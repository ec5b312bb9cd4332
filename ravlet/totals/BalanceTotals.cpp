#include "ravlet/totals/BalanceTotals.h"

#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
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

rt::Currency totalOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side)
{
    rt::Currency total;
    accounts->setIndex(QStringLiteral("PrimaryIndex"));
    if (accounts->RecordCount() <= 0)
        return total;
    for (accounts->MoveFirst(); !accounts->EOF_(); accounts->MoveNext()) {
        const int32_t number = accounts->Fields(QStringLiteral("AccountNumber")).toLong();
        total += counted(zel.AccountBalanceAsOfDate(db, number, day), side);
    }
    return total;
}

rt::Currency totalCreditCardDebt(const dao::DatabasePtr& db, _clsZel& zel, rt::Date day)
{
    rt::Currency total;
    for (sql::Query q(db, QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1 ORDER BY AccountNumber")
                              .arg(NumberText(zelATCreditCard)));
         !q.atEnd(); q.next())
        total += counted(zel.AccountBalanceAsOfDate(db, q.number("AccountNumber", 0), day), BalanceSide::Liabilities);
    return total;
}

} // namespace ravlet::totals
