#include "ravlet/builders/PaymentsByPayee.h"

#include <map>

#include "platform/runtime/Error.h"
#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {



constexpr long kNoPayee = -1000000;  // the key of the rows without payee (payee numbers are 16-bit)

bool isDebtAccount(int accountType)
{
    return accountType == zelATLiability || accountType == zelATCreditorRights;
}

bool isPayment(const DirectionRules& rules, int transactionType, int ownType, int otherType)
{
    if (rules.isFund(ownType)) {
        const int d = rules.fundDirection(transactionType, ownType);
        return isDebtAccount(ownType) ? d == zelIODTIncrease : d == zelIODTDecrease;
    }
    if (rules.isInvestment(ownType)) {
        const int d = rules.investmentFundDirection(transactionType);
        return isDebtAccount(otherType) ? d == zelIODTIncrease : d == zelIODTDecrease;
    }
    return false;
}

// Nets by payee (kNoPayee for the rows without one) of the common rows in the range that meet
// `condition`.
std::map<long, rt::Currency> netsByPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to,
                                         const QString& condition)
{
    const DirectionRules rules(zel);
    std::map<long, rt::Currency> nets;
    for (sql::Query q(db, QStringLiteral("SELECT T1.PayeeNumber,T1.TransactionType,T2.AccountType AS OwnType,"
                                         "T3.AccountType AS OtherType,SUM(T1.Total) AS S,"
                                         "COUNT(T1.AccountNumber) AS WithAccount,COUNT(*) AS N"
                                         " FROM TransactionRecord AS T1 LEFT JOIN Account AS T2"
                                         " ON T1.AccountNumber=T2.AccountNumber LEFT JOIN Account AS T3"
                                         " ON T1.ToOrFundAccountNumber=T3.AccountNumber"
                                         " WHERE T1.TransactionRecordType=%1 AND T1.TransactionType<>%2"
                                         " AND T1.TransactionDate>=%3 AND T1.TransactionDate<=%4%5"
                                         " GROUP BY T1.PayeeNumber,T1.TransactionType,T2.AccountType,T3.AccountType")
                              .arg(NumberText(zelTRTCommon), NumberText(zelTTSplitShares), DateText(zel, from), DateText(zel, to),
                                   condition));
         !q.atEnd(); q.next()) {
        if (q.number("WithAccount", 0) != q.number("N", 0))
            rt::raise(zelENCancel);
        const rt::Currency amount = q.money("S");
        rt::Currency& net = nets[q.number("PayeeNumber", kNoPayee)];
        if (isPayment(rules, int(q.number("TransactionType", -1)), int(q.number("OwnType", -1)),
                      int(q.number("OtherType", -1))))
            net -= amount;
        else
            net += amount;
    }
    return nets;
}

} // namespace

rt::Currency totalNetOfPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, long payeeNumber,
                             bool noPayee)
{
    const QString condition = noPayee ? QStringLiteral(" AND T1.PayeeNumber IS NULL")
                                      : QStringLiteral(" AND T1.PayeeNumber=%1").arg(NumberText(payeeNumber));
    rt::Currency net;
    for (const auto& [payee, amount] : netsByPayee(db, zel, from, to, condition))
        net += amount;
    return net;
}

rt::Currency paymentsByPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, int32_t lngKind,
                             EntryList& entries)
{
    const std::map<long, rt::Currency> nets = netsByPayee(db, zel, from, to, QString());
    rt::Currency received;
    const auto add = [&](rt::Currency net, const QString& label) {
        received += net;
        entries.addData(-net, label);
    };
    for (sql::Query q(db, QStringLiteral("SELECT PayeeNumber,PayeeName FROM Payee ORDER BY PayeeName")); !q.atEnd();
         q.next()) {
        const auto found = nets.find(q.number("PayeeNumber", kNoPayee));
        if (found != nets.end() && found->second != rt::Currency())
            add(found->second, q["PayeeName"].toString());
    }
    if (const auto none = nets.find(kNoPayee); none != nets.end() && none->second != rt::Currency()) {
        if (lngKind == rvReportMode)
            entries.addSeparator(0.0);
        add(none->second, QStringLiteral("所有未指定收付人"));
    }
    return -received;
}

rt::Currency GetPaymentsByPayeeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                    rt::Date dtmToDate, rt::Variant& dblData, rt::Variant& strRowLabel, int32_t lngKind,
                                    rt::Variant* lngKinds)
{
    EntryList entries;
    const rt::Currency total = paymentsByPayee(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate, lngKind, entries);
    entries.toArrays(dblData, strRowLabel, lngKinds);
    return total;
}

} // namespace ravlet
