#include "ravlet/builders/PayeeDebtBalances.h"

#include <map>

#include "platform/runtime/Error.h"
#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {



// The change of the tracked accounts' balances a group of transactions makes: the own account's
// by its direction, the other account's (the far side of a transfer, or the fund account of an
// investment transaction) the opposite way.
rt::Currency trackedChange(const DirectionRules& rules, int tracked, int transactionType, int ownType, int otherType,
                           rt::Currency amount)
{
    rt::Currency change;
    if (ownType == tracked)
        change += rules.fundDirection(transactionType, ownType) == zelIODTDecrease ? -amount : amount;
    if (otherType == tracked) {
        if (rules.isFund(ownType))
            change += rules.fundDirection(transactionType, ownType) == zelIODTIncrease ? -amount : amount;
        else if (rules.isInvestment(ownType))
            change += rules.investmentFundDirection(transactionType) == zelIODTDecrease ? -amount : amount;
        else
            change += amount;
    }
    return change;
}

// Calls `each` with the payee (Null for none, when grouped by payee) and the change of the tracked
// accounts' balances of every group of common rows up to the day that meet `condition`.
template <class Each>
void trackedChanges(const dao::DatabasePtr& db, _clsZel& zel, int tracked, rt::Date day, const QString& condition,
                    bool byPayee, Each each)
{
    const DirectionRules rules(zel);
    const QString payee = byPayee ? QStringLiteral("T1.PayeeNumber,") : QString();
    for (sql::Query q(db, QStringLiteral("SELECT %5T1.TransactionType,T2.AccountType AS OwnType,T3.AccountType AS OtherType,"
                                         "SUM(T1.Total) AS S,COUNT(T1.AccountNumber) AS WithAccount,COUNT(*) AS N"
                                         " FROM TransactionRecord AS T1 LEFT JOIN Account AS T2"
                                         " ON T1.AccountNumber=T2.AccountNumber LEFT JOIN Account AS T3"
                                         " ON T1.ToOrFundAccountNumber=T3.AccountNumber"
                                         " WHERE T1.TransactionRecordType=%1 AND (T2.AccountType=%2 OR T3.AccountType=%2)"
                                         // The same rows, found through the account indexes.
                                         " AND (T1.AccountNumber IN (SELECT AccountNumber FROM Account WHERE AccountType=%2)"
                                         " OR T1.ToOrFundAccountNumber IN (SELECT AccountNumber FROM Account WHERE AccountType=%2))"
                                         "%3 AND T1.TransactionDate<=%4"
                                         " GROUP BY %5T1.TransactionType,T2.AccountType,T3.AccountType")
                              .arg(NumberText(zelTRTCommon), NumberText(tracked), condition, DateText(zel, day), payee));
         !q.atEnd(); q.next()) {
        if (q.number("WithAccount", 0) != q.number("N", 0))
            rt::raise(zelENCancel);
        each(byPayee ? q["PayeeNumber"] : rt::Variant::null(),
             trackedChange(rules, tracked, int(q.number("TransactionType", -1)), int(q.number("OwnType", -1)),
                           int(q.number("OtherType", -1)), q.money("S")));
    }
}

int trackedType(DebtSide side)
{
    return side == DebtSide::Debtors ? zelATCreditorRights : zelATLiability;
}

rt::Currency openingBalances(const dao::DatabasePtr& db, int tracked)
{
    sql::Query q(db, QStringLiteral("SELECT SUM(OpeningBalance) AS S FROM Account WHERE AccountType=%1").arg(NumberText(tracked)));
    return q.money("S");
}

// A claim is the creditor-rights accounts' balance; a debt is the liability accounts' balance
// turned positive.
rt::Currency owed(DebtSide side, rt::Currency change)
{
    return side == DebtSide::Debtors ? change : -change;
}

} // namespace

rt::Currency debtBalance(const dao::DatabasePtr& db, _clsZel& zel, DebtSide side, rt::Date day, PayeeScope scope,
                         long payeeNumber)
{
    const int tracked = trackedType(side);
    QString payee;
    if (scope == PayeeScope::OnePayee)
        payee = QStringLiteral(" AND T1.PayeeNumber=%1").arg(NumberText(payeeNumber));
    else if (scope == PayeeScope::NoPayee)
        payee = QStringLiteral(" AND T1.PayeeNumber IS NULL");

    rt::Currency change;
    trackedChanges(db, zel, tracked, day, payee, false, [&](const rt::Variant&, rt::Currency c) { change += c; });
    if (scope != PayeeScope::OnePayee)
        change += openingBalances(db, tracked);
    return owed(side, change);
}

DebtBalances debtBalancesByPayee(const dao::DatabasePtr& db, _clsZel& zel, DebtSide side, rt::Date day)
{
    const int tracked = trackedType(side);
    rt::Currency total;
    std::map<long, rt::Currency> byPayee;
    rt::Currency unassigned = openingBalances(db, tracked);
    trackedChanges(db, zel, tracked, day, QString(), true, [&](const rt::Variant& payee, rt::Currency c) {
        (payee.isNull() ? unassigned : byPayee[payee.toLong()]) += c;
    });
    DebtBalances result;
    result.unassigned = owed(side, unassigned);
    result.total = result.unassigned;
    for (const auto& [number, change] : byPayee) {
        result.byPayee[number] = owed(side, change);
        result.total += owed(side, change);
    }
    return result;
}

} // namespace ravlet
