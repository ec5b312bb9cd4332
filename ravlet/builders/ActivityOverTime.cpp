/*
 * Sums the transactions of one payee, category or classification over a date range into one data
 * entry per calendar month. Each public member only fills an ActivityQuery and passes it to
 * BuildActivityData, which runs ActivityByMonth and turns its entries into the chart arrays.
 * ActivityByMonth first loads every account's type. It then walks the qualifying transaction rows
 * in date order, signs each amount with SignRules and adds it to the column of its month, labelled
 * by GetMonthPeriodText.
 */
#include "ravlet/builders/ActivityOverTime.h"

#include <map>
#include <vector>

#include "platform/db/DaoErrors.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "ravlet/builders/SignRules.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {

QString GetMonthPeriodText(_clsZel& zel, rt::Date dtmDate, rt::Date dtmFromDate, rt::Date dtmToDate)
{
    // The data file's minimum and maximum dates get this fixed text in place of a month range.
    if (dtmDate == zel.zelMinDate() || dtmDate == zel.zelMaxDate())
        return QStringLiteral("未指定日期");
    const int year = rt::Year(dtmDate);
    const int month = rt::Month(dtmDate);
    rt::Date start = rt::DateSerial(year, month, 1);
    // Clipping example: for 2002-3-15 with the range 2002-3-10 to 2002-5-1, the start 2002-3-1
    // becomes 2002-3-10 and the end stays 2002-3-31.
    if (start < dtmFromDate)
        start = dtmFromDate;
    rt::Date end = rt::DateSerial(year, month, rt::DaysInMonth(year, month));
    if (end > dtmToDate)
        end = dtmToDate;
    return zel.FormatDate(start) + u'-' + zel.FormatDate(end);
}

EntryList ActivityByMonth(_clsZel& zel, const dao::DatabasePtr& dbZel, const ActivityQuery& query,
                          rt::Date dtmFromDate, rt::Date dtmToDate)
{
    // Every account's type, read once instead of sought per transaction.
    std::map<int32_t, int32_t> accountTypes;
    ForEachRow(dbZel, QStringLiteral("SELECT AccountNumber,AccountType FROM Account"), [&](const dao::Recordset& a) {
        accountTypes.emplace(rt::CLng(a.Fields(u"AccountNumber")), rt::CLng(a.Fields(u"AccountType")));
    });
    // An account number absent from the map raises NoCurrentRecord instead of signing with an
    // unknown type.
    const auto typeOf = [&](const rt::Variant& number) {
        const auto found = accountTypes.find(rt::CLng(number));
        if (found == accountTypes.end())
            rt::raise(dao::err::NoCurrentRecord, QString(), QStringLiteral("Ravlet"));
        return found->second;
    };
    // Split-part rows are taken only when the query asks for them. The key condition is appended
    // after the date range and before ORDER BY, so it must begin with " AND".
    QString sql = query.withSplitParts
                      ? QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType=") +
                            NumberText(zelTRTCommon) + QStringLiteral(" OR TransactionRecordType=") +
                            NumberText(zelTRTSplit) + QStringLiteral(") AND TransactionDate>=")
                      : QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=") +
                            NumberText(zelTRTCommon) + QStringLiteral(" AND TransactionDate>=");
    sql += DateText(zel, dtmFromDate) + QStringLiteral(" AND TransactionDate<=") + DateText(zel, dtmToDate) +
           query.keyCondition + QStringLiteral(" ORDER BY TransactionDate");

    SignRules signs(zel);
    struct Column {
        int year;
        int month;
        rt::Currency sum;
        QString label;
    };
    std::vector<Column> columns;
    ForEachRow(dbZel, sql, [&](const dao::Recordset& row) {
        const rt::Variant account = row.Fields(u"AccountNumber");
        // A row without an account raises zelENCancel, which ends the walk.
        if (account.isNull())
            rt::raise(zelENCancel);
        const int32_t type = rt::CLng(row.Fields(u"TransactionType"));
        const int32_t accountType = typeOf(account);
        const rt::Currency total = rt::CCur(row.Fields(u"Total"));
        rt::Currency t;
        // The payee rule also needs the type of the row's to or fund account, or -1 when the row
        // has none.
        if (query.payeeSign) {
            const rt::Variant fund = row.Fields(u"ToOrFundAccountNumber");
            t = signs.payee(total, type, accountType, fund.isNull() ? -1 : typeOf(fund));
        } else {
            t = signs.common(total, type, accountType);
        }
        const rt::Date date = rt::CDate(row.Fields(u"TransactionDate"));
        const int year = rt::Year(date);
        const int month = rt::Month(date);
        // Rows come ordered by date, so all rows of one month are adjacent and comparing with the
        // last column is enough to choose it. A month without transactions gets no column.
        if (columns.empty() || columns.back().year != year || columns.back().month != month)
            columns.push_back({year, month, rt::Currency(), GetMonthPeriodText(zel, date, dtmFromDate, dtmToDate)});
        // Sums stay in Currency and become doubles only in addData.
        columns.back().sum += t;
    });
    EntryList entries;
    for (const Column& c : columns)
        entries.addData(c.sum, c.label);
    return entries;
}

void BuildActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, const ActivityQuery& query,
                       rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels)
{
    ActivityByMonth(ravlet.objZel(), dbZel, query, dtmFromDate, dtmToDate).toArrays(dblAmounts, strLabels, nullptr);
}

void GetPayeeActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngPayeeNumber,
                          rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels)
{
    // Payee activity takes ordinary rows only and signs them by the payee rule.
    BuildActivityData(ravlet, dbZel, {false, QStringLiteral(" AND PayeeNumber=") + NumberText(lngPayeeNumber), true},
                      dtmFromDate, dtmToDate, dblAmounts, strLabels);
}

void GetCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngCategoryNumber,
                             rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                             rt::Variant& strLabels)
{
    // Category activity includes split parts and uses the common rule.
    BuildActivityData(ravlet, dbZel,
                      {true, QStringLiteral(" AND CategoryNumber=") + NumberText(lngCategoryNumber), false},
                      dtmFromDate, dtmToDate, dblAmounts, strLabels);
}

void GetClassificationItemActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngItemNumber,
                                       rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                       rt::Variant& strLabels)
{
    const QString n = NumberText(lngItemNumber);
    // An item matches on either of the two classification columns; the parentheses keep the OR
    // inside the AND chain.
    BuildActivityData(ravlet, dbZel,
                      {true,
                       QStringLiteral(" AND (Classification1ItemNumber=") + n +
                           QStringLiteral(" OR Classification2ItemNumber=") + n + u')',
                       false},
                      dtmFromDate, dtmToDate, dblAmounts, strLabels);
}

void GetClassificationSubItemActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                          int32_t lngSubItemNumber, rt::Date dtmFromDate, rt::Date dtmToDate,
                                          rt::Variant& dblAmounts, rt::Variant& strLabels)
{
    const QString n = NumberText(lngSubItemNumber);
    BuildActivityData(ravlet, dbZel,
                      {true,
                       QStringLiteral(" AND (Classification1SubItemNumber=") + n +
                           QStringLiteral(" OR Classification2SubItemNumber=") + n + u')',
                       false},
                      dtmFromDate, dtmToDate, dblAmounts, strLabels);
}

} // namespace ravlet
