/*
 * Builds SUM queries over TransactionRecord for money moved by investment transactions. Each
 * public function hands the shared sumOf a WHERE fragment, and sumOf limits the rows to the
 * group's transaction types and to common and split record types. groupTypes chooses the list of
 * types, investmentAccounts supplies a subquery of investment account numbers, and inRange adds
 * inclusive date bounds for the transfer sums. Every call runs one query of its own, and the
 * functions share no state.
 */
#include "ravlet/builders/InvestmentSums.h"

#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {



QString groupTypes(MoneyGroup group)
{
    // The outlay list has two types and the receipts list has four. Either one comes out as a
    // parenthesised, comma-separated list that goes straight after IN.
    return group == MoneyGroup::Outlay
               ? QStringLiteral("(%1,%2)").arg(zelTTBuy).arg(zelTTOtherExpense)
               : QStringLiteral("(%1,%2,%3,%4)").arg(zelTTSell).arg(zelTTDivident).arg(zelTTInterest).arg(zelTTOtherIncome);
}

// The sum of Total over TransactionRecord (as T1) rows of the group and of record types 0 and 4
// that meet `condition`.
rt::Currency sumOf(const dao::DatabasePtr& db, MoneyGroup group, const QString& condition)
{
    // `condition` is appended after the record-type test, so it must begin with " AND". An empty
    // condition sums the whole group.
    sql::Query q(db, QStringLiteral("SELECT SUM(T1.Total) AS S FROM TransactionRecord AS T1 WHERE T1.TransactionType IN %1"
                                    " AND (T1.TransactionRecordType=%2 OR T1.TransactionRecordType=%3)%4")
                         .arg(groupTypes(group), NumberText(zelTRTCommon), NumberText(zelTRTSplit), condition));
    // A query that returns no row gives a zero Currency instead of reading a field that is not
    // there.
    return q.atEnd() ? rt::Currency() : q.money("S");
}

QString investmentAccounts()
{
    // This is subquery text for use after IN, so the database resolves the list of accounts inside
    // the same statement.
    return QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountType=%1)").arg(NumberText(zelATInvestment));
}

QString inRange(_clsZel& zel, rt::Date from, rt::Date to)
{
    // Both dates are inclusive. Only rows whose own account is an investment account count; the
    // caller adds the test on the fund account.
    return QStringLiteral(" AND T1.TransactionDate>=%1 AND T1.TransactionDate<=%2 AND T1.AccountNumber IN %3")
        .arg(DateText(zel, from), DateText(zel, to), investmentAccounts());
}

} // namespace

rt::Currency totalOfAccountItem(const dao::DatabasePtr& db, MoneyGroup group, long item)
{
    return sumOf(db, group, QStringLiteral(" AND T1.AccountItemNumber=%1").arg(NumberText(item)));
}

rt::Currency totalOfAccountItemInAccount(const dao::DatabasePtr& db, MoneyGroup group, long account, long item)
{
    return sumOf(db, group,
                 QStringLiteral(" AND T1.AccountNumber=%1 AND T1.AccountItemNumber=%2").arg(NumberText(account), NumberText(item)));
}

rt::Currency totalOfAccountItemType(const dao::DatabasePtr& db, MoneyGroup group, long itemType)
{
    return sumOf(db, group,
                 QStringLiteral(" AND T1.AccountItemNumber IN (SELECT AccountItemNumber FROM AccountItem"
                                " WHERE AccountItemTypeNumber=%1)")
                     .arg(NumberText(itemType)));
}

rt::Currency totalOfBasicAccountType(const dao::DatabasePtr& db, MoneyGroup group, long basicType)
{
    if (basicType != zelBATInvestment)
        sql::Query refused(db, QString());
    // Once past the check, the sum always covers the investment accounts, whatever basic type was
    // passed.
    return sumOf(db, group, QStringLiteral(" AND T1.AccountNumber IN %1").arg(investmentAccounts()));
}

rt::Currency totalOfAccount(const dao::DatabasePtr& db, MoneyGroup group, long account)
{
    return sumOf(db, group, QStringLiteral(" AND T1.AccountNumber=%1").arg(NumberText(account)));
}

rt::Currency totalWithInvestmentAccountsOfAccount(const dao::DatabasePtr& db, _clsZel& zel, MoneyGroup group,
                                                  rt::Date from, rt::Date to, long account)
{
    // A row counts when its own account is an investment account in the range and its fund account
    // is `account`.
    return sumOf(db, group,
                 inRange(zel, from, to) + QStringLiteral(" AND T1.ToOrFundAccountNumber=%1").arg(NumberText(account)));
}

rt::Currency totalWithInvestmentAccounts(const dao::DatabasePtr& db, _clsZel& zel, MoneyGroup group, rt::Date from,
                                         rt::Date to)
{
    // Fund accounts are limited to accounts that are not investment accounts, so money moved
    // between two investment accounts is left out.
    return sumOf(db, group,
                 inRange(zel, from, to) +
                     QStringLiteral(" AND T1.ToOrFundAccountNumber IN (SELECT AccountNumber FROM Account"
                                    " WHERE AccountType<>%1)")
                         .arg(NumberText(zelATInvestment)));
}

} // namespace ravlet
