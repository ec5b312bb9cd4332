#include "ravlet/builders/SubCategoryActivity.h"

#include <algorithm>

#include "platform/runtime/Error.h"
#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {

QString monthPeriodText(_clsZel& zel, rt::Date day, rt::Date from, rt::Date to)
{
    if (day == zel.zelMinDate() || day == zel.zelMaxDate())
        return QStringLiteral("未指定日期");
    const int y = rt::Year(day), m = rt::Month(day);
    const rt::Date first = std::max(rt::DateSerial(y, m, 1), from);
    const rt::Date last = std::min(rt::DateSerial(y, m, rt::DaysInMonth(y, m)), to);
    return zel.FormatDate(rt::Variant(first)) + QLatin1Char('-') + zel.FormatDate(rt::Variant(last));
}

EntryList activityByMonth(const dao::DatabasePtr& db, _clsZel& zel, const QString& keyCondition, rt::Date from,
                          rt::Date to)
{
    const DirectionRules rules(zel);
    sql::Query q(db, QStringLiteral("SELECT T1.TransactionDate,T1.TransactionType,T1.Total,T1.AccountNumber,T2.AccountType"
                                    " FROM TransactionRecord AS T1 LEFT JOIN Account AS T2"
                                    " ON T1.AccountNumber=T2.AccountNumber"
                                    " WHERE (T1.TransactionRecordType=%1 OR T1.TransactionRecordType=%2)"
                                    " AND T1.TransactionDate>=%3 AND T1.TransactionDate<=%4%5"
                                    " ORDER BY T1.TransactionDate")
                         .arg(NumberText(zelTRTCommon), NumberText(zelTRTSplit), DateText(zel, from), DateText(zel, to),
                              keyCondition));
    std::vector<rt::Currency> sums;
    QStringList labels;
    int currentKey = -1;
    for (; !q.atEnd(); q.next()) {
        rt::Currency amount = q.money("Total");
        if (q["AccountNumber"].isNull())
            rt::raise(zelENCancel);
        const int accountType = int(q.number("AccountType", -1));
        if (rules.ownDirection(int(q.number("TransactionType", -1)), accountType) == zelIODTDecrease)
            amount = -amount;
        const rt::Date day = q.day("TransactionDate", zel.zelMinDate());
        const int key = rt::Year(day) * 100 + rt::Month(day);
        if (key != currentKey) {
            currentKey = key;
            sums.push_back({});
            labels << monthPeriodText(zel, day, from, to);
        }
        sums.back() += amount;
    }
    EntryList months;
    for (size_t i = 0; i < sums.size(); ++i)
        months.addData(sums[i], labels[qsizetype(i)]);
    return months;
}

EntryList subCategoryActivity(const dao::DatabasePtr& db, _clsZel& zel, long subCategoryNumber, rt::Date from,
                              rt::Date to)
{
    return activityByMonth(db, zel, QStringLiteral(" AND T1.SubCategoryNumber=%1").arg(NumberText(subCategoryNumber)),
                           from, to);
}

void GetSubCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngSubCategoryNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblData,
                                rt::Variant& strRowLabel)
{
    subCategoryActivity(dbZel, ravlet.objZel(), lngSubCategoryNumber, dtmFromDate, dtmToDate)
        .toArrays(dblData, strRowLabel, nullptr);
}

} // namespace ravlet
