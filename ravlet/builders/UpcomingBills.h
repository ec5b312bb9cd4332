#pragma once
// The scheduled transactions whose next due date lies in a range, one row each (later occurrences
// are not listed), as the texts of the upcoming-bills reports. A schedule whose last due date lies
// before its next due date has nothing left to fall due and is not listed.
//
// A row is a bill when it lowers its fund account (or, in an investment account, when the fund
// account pays it), else a deposit; its amount is negative for a bill.
#include <QString>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;
class clsRavlet;

namespace ravlet {

struct UpcomingBill {
    QString dueDate;    // empty for the file's earliest or latest date
    QString frequency;  // "每月", "每2周", ...
    QString payee;
    QString account;    // the fund account that pays or receives
    QString category;   // "category" or "category:subcategory"
    QString amount;     // "#,##0.00", negative for a bill
};

// Nothing due in the range (or nothing selected) is an empty result; a schedule that names no
// account is refused with zelENCancel, and database failures reach the caller.
std::vector<UpcomingBill> upcomingBillsData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to,
                                            bool includeBills, bool includeDeposits);

// The six columns of the upcoming-bills reports as String arrays (1 To n): next due date, frequency,
// payee, account, category, amount; arrays without elements when nothing is due.
void GetUpcomingBillsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                          rt::Variant& strDueDate, rt::Variant& strFrequency, rt::Variant& strPayee,
                          rt::Variant& strAccount, rt::Variant& strCategory, rt::Variant& strAmount,
                          bool blnIncludeBills, bool blnIncludeDeposits);

// The text of a payment-calendar frequency and its "every N" number.
QString frequencyText(long frequencyType, long everyN);

} // namespace ravlet
