/*
 * Lists the scheduled transactions due in a date range as six text columns: due date, frequency,
 * payee, account, category and amount. upcomingBillsData reads each payment-calendar entry
 * together with its transaction and the related names. It uses the direction rules to decide
 * whether the entry takes money out (a bill) or brings it in (a deposit), filters by the two flags
 * and formats one row. GetUpcomingBillsData turns those rows into column arrays.
 */
#include "ravlet/builders/UpcomingBills.h"

#include "platform/runtime/Error.h"
#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/AmountText.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/totals/TextColumns.h"
#include "zel/clsZel.h"

namespace ravlet {

QString frequencyText(long frequencyType, long everyN)
{
    // An interval of 2 or more gives the every-N form built from the unit, and 1 or less gives the
    // plain word. Types with a fixed interval ignore everyN, and an unknown type gives an empty
    // text.
    const auto every = [everyN](const char* one, const char* unit) {
        return everyN >= 2 ? QStringLiteral("每%1%2").arg(everyN).arg(QString::fromUtf8(unit)) : QString::fromUtf8(one);
    };
    switch (frequencyType) {
    case zelFTOnlyOnce: return QStringLiteral("仅一次");
    case zelFTDaily: return every("每日", "日");
    case zelFTWeekly: return every("每周", "周");
    case zelFTBiweekly: return QStringLiteral("每两周");
    case zelFTSemimonthly: return QStringLiteral("每半月");
    case zelFTMonthly: return every("每月", "月");
    case zelFTBimonthly: return QStringLiteral("每两月");
    case zelFTQuarterly: return QStringLiteral("每季度");
    case zelFTSemiannually: return QStringLiteral("每半年");
    case zelFTAnnually: return every("每年", "年");
    case zelFTBiannually: return QStringLiteral("每两年");
    default: return QString();
    }
}

std::vector<UpcomingBill> upcomingBillsData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to,
                                            bool includeBills, bool includeDeposits)
{
    const DirectionRules rules(zel);
    std::vector<UpcomingBill> rows;
    // The query takes entries due within the range, both ends included, and not after the
    // schedule's last due date. They come in due-date order, with the record number breaking ties,
    // and the left joins keep a row whose names are missing.
    for (sql::Query q(db,
                      QStringLiteral(
                          "SELECT T1.FrequencyType,T1.FrequencyExtInfo,T2.TransactionDate,T2.TransactionType,T2.Total,"
                          "T2.AccountNumber,T3.AccountType,T3.AccountName,T4.AccountName AS FundAccountName,"
                          "T5.PayeeName,T6.CategoryName,T7.SubCategoryName"
                          " FROM PaymentCalendar AS T1 INNER JOIN TransactionRecord AS T2"
                          " ON T1.TransactionRecordNumber=T2.TransactionRecordNumber"
                          " LEFT JOIN Account AS T3 ON T2.AccountNumber=T3.AccountNumber"
                          " LEFT JOIN Account AS T4 ON T2.ToOrFundAccountNumber=T4.AccountNumber"
                          " LEFT JOIN Payee AS T5 ON T2.PayeeNumber=T5.PayeeNumber"
                          " LEFT JOIN Category AS T6 ON T2.CategoryNumber=T6.CategoryNumber"
                          " LEFT JOIN SubCategory AS T7 ON T2.SubCategoryNumber=T7.SubCategoryNumber"
                          " WHERE T2.TransactionDate>=%1 AND T2.TransactionDate<=%2"
                          " AND T2.TransactionDate<=T1.LastDueDate"
                          " ORDER BY T2.TransactionDate,T2.TransactionRecordNumber")
                          .arg(DateText(zel, from), DateText(zel, to)));
         !q.atEnd(); q.next()) {
        // A row whose account is missing cannot be signed, so the whole listing is cancelled
        // rather than the row dropped.
        if (q["AccountType"].isNull())
            rt::raise(zelENCancel);
        const int accountType = int(q.number("AccountType", -1));
        const int type = int(q.number("TransactionType", -1));
        const bool fund = rules.isFund(accountType);
        // A fund account is judged by its own direction and any other account by the direction of
        // its fund side; a decrease makes the row a bill.
        const bool bill = (fund ? rules.fundDirection(type, accountType) : rules.investmentFundDirection(type)) ==
                          zelIODTDecrease;
        if (bill ? !includeBills : !includeDeposits)
            continue;
        const rt::Date due = q.day("TransactionDate", zel.zelMinDate());
        const rt::Currency total = q.money("Total");
        const QString category = q["CategoryName"].isNull() ? QString() : q["CategoryName"].toString();
        const QString sub = q["SubCategoryName"].isNull() ? QString() : q["SubCategoryName"].toString();
        UpcomingBill row;
        // A missing date reads as the minimum date, and either boundary date shows blank.
        row.dueDate = due == zel.zelMinDate() || due == zel.zelMaxDate() ? QString() : zel.FormatDate(rt::Variant(due));
        row.frequency = frequencyText(q.number("FrequencyType", -1), q.number("FrequencyExtInfo", 0));
        row.payee = q["PayeeName"].isNull() ? QString() : q["PayeeName"].toString();
        // An investment row shows the fund account that pays; a fund row shows its own account.
        const rt::Variant account = fund ? q["AccountName"] : q["FundAccountName"];
        row.account = account.isNull() ? QString() : account.toString();
        // When both names are present the text is category:subcategory; otherwise it is the
        // category alone, so a subcategory without a category shows nothing.
        row.category = !category.isEmpty() && !sub.isEmpty() ? category + QLatin1Char(':') + sub : category;
        // Bills are shown with their stored total negated; deposits keep the stored sign.
        row.amount = formatAmount(bill ? -total : total);
        rows.push_back(row);
    }
    return rows;
}

void GetUpcomingBillsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                          rt::Variant& strDueDate, rt::Variant& strFrequency, rt::Variant& strPayee,
                          rt::Variant& strAccount, rt::Variant& strCategory, rt::Variant& strAmount,
                          bool blnIncludeBills, bool blnIncludeDeposits)
{
    std::vector<QStringList> rows;
    for (const UpcomingBill& b :
         upcomingBillsData(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate, blnIncludeBills, blnIncludeDeposits))
        rows.push_back({b.dueDate, b.frequency, b.payee, b.account, b.category, b.amount});
    // The order of this list matches the order in which each row was filled above.
    toColumnArrays(rows, {&strDueDate, &strFrequency, &strPayee, &strAccount, &strCategory, &strAmount});
}

} // namespace ravlet
