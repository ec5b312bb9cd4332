/*
 * Lists debtor or creditor balances per payee as of a date. The balances come from one grouped
 * pass; then payees are walked by name, and each with a nonzero balance becomes an entry, followed
 * by the unassigned amount. Debtors and creditors share one routine and differ only in the side
 * and the label of the unassigned line.
 */
#include "ravlet/builders/DebtorsCreditors.h"

#include "platform/runtime/Convert.h"
#include "ravlet/builders/PayeeDebtBalances.h"
#include "ravlet/clsRavlet.h"

namespace ravlet {
namespace {

rt::Currency byPayee(clsRavlet& ravlet, DebtSide side, const QString& unassignedLabel, const dao::DatabasePtr& db,
                     rt::Date to, rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                     rt::Variant* lngKinds)
{
    // Every payee's balance, the unassigned one and the total from one grouped pass.
    const DebtBalances balances = debtBalancesByPayee(db, ravlet.objZel(), side, to);
    EntryList entries;
    // Payees are walked in name order, so entries come out alphabetical. A payee absent from the
    // map or with a zero balance is skipped, while a negative balance is listed as it stands.
    ForEachRow(db, QStringLiteral("SELECT PayeeNumber,PayeeName FROM Payee ORDER BY PayeeName"), [&](const dao::Recordset& payee) {
        const auto found = balances.byPayee.find(rt::CLng(payee.Fields(u"PayeeNumber")));
        if (found != balances.byPayee.end() && found->second != rt::Currency())
            entries.addData(found->second, rt::CStr(payee.Fields(u"PayeeName")));
    });
    // The unassigned amount follows all payees and is listed only when nonzero.
    const rt::Currency unassigned = balances.unassigned;
    if (unassigned != rt::Currency()) {
        // The report keeps an empty line before it; its amount is 0, not a heading's -1.
        if (lngKind != rvChartMode)
            entries.addSeparator(0.0);
        entries.addData(unassigned, unassignedLabel);
    }
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    // The returned total comes from debtBalancesByPayee, not from summing the entries added here.
    return balances.total;
}

} // namespace

rt::Currency GetDebtorData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                           rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind, rt::Variant* lngKinds)
{
    return byPayee(ravlet, DebtSide::Debtors, QStringLiteral("所有未指定债务人"), dbZel, dtmToDate, dblAmounts,
                   strLabels, lngKind, lngKinds);
}

rt::Currency GetCreditorData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                             rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind, rt::Variant* lngKinds)
{
    return byPayee(ravlet, DebtSide::Creditors, QStringLiteral("所有未指定债权人"), dbZel, dtmToDate, dblAmounts,
                   strLabels, lngKind, lngKinds);
}

} // namespace ravlet
