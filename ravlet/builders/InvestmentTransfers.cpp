/*
 * Sums, for a date range, the Total of investment transactions whose own account is an investment
 * account. Receipt types give money paid out to a fund account, and outlay types give money drawn
 * from it. Each public function passes sumToOrFrom a type condition, an optional extra table and a
 * fund condition. sumToOrFrom joins TransactionRecord to Account to find the investment rows, then
 * adds the common and split record types and inclusive date bounds. The type fragments and the
 * extra table are built once in function-local statics and reused on every call.
 */
#include "ravlet/builders/InvestmentTransfers.h"

#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"

namespace ravlet {
namespace {

const QString& receiptTypes()
{
    // Built on first use and reused after that. The fragment begins with " AND" and ends with a
    // space, so it can sit between the other conditions.
    static const QString types = QStringLiteral(" AND (T1.TransactionType=") + NumberText(zelTTSell) +
                                 QStringLiteral(" OR T1.TransactionType=") + NumberText(zelTTDivident) +
                                 QStringLiteral(" OR T1.TransactionType=") + NumberText(zelTTInterest) +
                                 QStringLiteral(" OR T1.TransactionType=") + NumberText(zelTTOtherIncome) +
                                 QStringLiteral(") ");
    return types;
}

const QString& outlayTypes()
{
    // Same form as receiptTypes, but with the two outlay types.
    static const QString types = QStringLiteral(" AND (T1.TransactionType=") + NumberText(zelTTBuy) +
                                 QStringLiteral(" OR T1.TransactionType=") + NumberText(zelTTOtherExpense) +
                                 QStringLiteral(") ");
    return types;
}

// The sum of Total over the investment transactions of the range whose fund account meets
// `fundCondition`.
rt::Currency sumToOrFrom(_clsZel& zel, const dao::DatabasePtr& db, rt::Date from, rt::Date to,
                         const QString& typeCondition, const QString& fundTables, const QString& fundCondition)
{
    // T2 is the row's own account and must be an investment account. When fundTables is not empty
    // it adds T3, so that fundCondition can test the type of the fund account. The pieces are
    // appended in this order: own-account type, fund condition, type condition, record types, date
    // range.
    ScopedRecordset rs(db, QStringLiteral("SELECT SUM(T1.Total) AS S FROM TransactionRecord AS T1,Account AS T2") +
                               fundTables + QStringLiteral(" WHERE T1.AccountNumber=T2.AccountNumber AND T2.AccountType=") +
                               NumberText(zelATInvestment) + fundCondition + typeCondition +
                               QStringLiteral(" AND (T1.TransactionRecordType=") + NumberText(zelTRTCommon) +
                               QStringLiteral(" OR T1.TransactionRecordType=") + NumberText(zelTRTSplit) +
                               QStringLiteral(") AND T1.TransactionDate>=") + DateText(zel, from) +
                               QStringLiteral(" AND T1.TransactionDate<=") + DateText(zel, to));
    // SUM over no matching rows yields Null. Null maps to a zero Currency instead of being
    // converted.
    const rt::Variant sum = rs(u"S");
    return sum.isNull() ? rt::Currency() : rt::CCur(sum);
}

QString ofAccount(int32_t account)
{
    // This matches the fund account by number only; its type is not checked.
    return QStringLiteral(" AND T1.ToOrFundAccountNumber=") + NumberText(account);
}

// A comma-joined table for an implicit join. It is only meaningful together with
// notInvestmentFund, which ties T3 to the fund account.
const QString& notInvestmentTable() { static const QString t = QStringLiteral(",Account AS T3"); return t; }

QString notInvestmentFund()
{
    // The inner join on T3 drops rows with no fund account and rows whose fund is an investment
    // account. Transfers between two investment accounts therefore count nowhere.
    return QStringLiteral(" AND T1.ToOrFundAccountNumber=T3.AccountNumber AND T3.AccountType<>") +
           NumberText(zelATInvestment);
}

} // namespace

rt::Currency TotalFromInvestmentAccountsOfAccount(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                                  rt::Date dtmToDate, int32_t lngAccountNumber)
{
    return sumToOrFrom(zel, dbZel, dtmFromDate, dtmToDate, receiptTypes(), QString(), ofAccount(lngAccountNumber));
}

rt::Currency TotalToInvestmentAccountsOfAccount(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                                rt::Date dtmToDate, int32_t lngAccountNumber)
{
    return sumToOrFrom(zel, dbZel, dtmFromDate, dtmToDate, outlayTypes(), QString(), ofAccount(lngAccountNumber));
}

rt::Currency TotalFromInvestmentAccounts(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                         rt::Date dtmToDate)
{
    // The same receipts as the per-account variant, taken over every fund account that is not an
    // investment account at once.
    return sumToOrFrom(zel, dbZel, dtmFromDate, dtmToDate, receiptTypes(), notInvestmentTable(), notInvestmentFund());
}

rt::Currency TotalToInvestmentAccounts(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                       rt::Date dtmToDate)
{
    return sumToOrFrom(zel, dbZel, dtmFromDate, dtmToDate, outlayTypes(), notInvestmentTable(), notInvestmentFund());
}

} // namespace ravlet
