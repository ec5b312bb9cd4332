#include "ravlet/builders/PayeeDebtBalances.h"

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

} // namespace

rt::Currency debtBalance(const dao::DatabasePtr& db, _clsZel& zel, DebtSide side, rt::Date day, PayeeScope scope,
                         long payeeNumber)
{
    const DirectionRules rules(zel);
    const int tracked = side == DebtSide::Debtors ? zelATCreditorRights : zelATLiability;
    QString payee;
    if (scope == PayeeScope::OnePayee)
        payee = QStringLiteral(" AND T1.PayeeNumber=%1").arg(NumberText(payeeNumber));
    else if (scope == PayeeScope::NoPayee)
        payee = QStringLiteral(" AND T1.PayeeNumber IS NULL");

    rt::Currency change;
    for (sql::Query q(db, QStringLiteral("SELECT T1.TransactionType,T2.AccountType AS OwnType,T3.AccountType AS OtherType,"
                                         "SUM(T1.Total) AS S,COUNT(T1.AccountNumber) AS WithAccount,COUNT(*) AS N"
                                         " FROM TransactionRecord AS T1 LEFT JOIN Account AS T2"
                                         " ON T1.AccountNumber=T2.AccountNumber LEFT JOIN Account AS T3"
                                         " ON T1.ToOrFundAccountNumber=T3.AccountNumber"
                                         " WHERE T1.TransactionRecordType=%1 AND (T2.AccountType=%2 OR T3.AccountType=%2)"
                                         "%3 AND T1.TransactionDate<=%4"
                                         " GROUP BY T1.TransactionType,T2.AccountType,T3.AccountType")
                              .arg(NumberText(zelTRTCommon), NumberText(tracked), payee, DateText(zel, day)));
         !q.atEnd(); q.next()) {
        if (q.number("WithAccount", 0) != q.number("N", 0))
            rt::raise(zelENCancel);
        change += trackedChange(rules, tracked, int(q.number("TransactionType", -1)), int(q.number("OwnType", -1)),
                                int(q.number("OtherType", -1)), q.money("S"));
    }
    if (scope != PayeeScope::OnePayee) {
        sql::Query q(db, QStringLiteral("SELECT SUM(OpeningBalance) AS S FROM Account WHERE AccountType=%1").arg(NumberText(tracked)));
        change += q.money("S");
    }
    // A claim is the creditor-rights accounts' balance; a debt is the liability accounts'
    // balance turned positive.
    return side == DebtSide::Debtors ? change : -change;
}

} // namespace ravlet
