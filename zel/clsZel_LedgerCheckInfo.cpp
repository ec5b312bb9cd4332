// ModifyCheckInfoTableRecord: sets or clears the mark of one occurrence of a scheduled transaction,
// on a day within the schedule's bounds.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

using namespace zel::ledger;

bool clsZel::ModifyCheckInfoTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varTransactionRecordNumber,
    const rt::Variant& varTransactionDate,
    const rt::Variant& varCheck)
{
    if (lngModifyType != zelMTRTEdit)
        fail(zelENInvalidPara);
    if (!given(varTransactionRecordNumber) || !given(varTransactionDate) || !given(varCheck))
        fail(zelENWantingPara);
    const int32_t record = toLong(varTransactionRecordNumber);
    // The bounds are compared with the time of day as given; the mark is written as the day.
    const rt::Date date = toDateWithTime(varTransactionDate);
    const bool check = toBool(varCheck);
    if (!dbZel)
        fail(zelENInvalidPara);
    {
        ScopedRecordset rs(seekPrimary(dbZel, QStringLiteral("TransactionRecord"), record));
        if (rs->NoMatch() || rs->Fields(QStringLiteral("TransactionRecordType")).toLong() != zelTRTPaymentCalendar ||
            date < rs->Fields(QStringLiteral("TransactionDate")).toDate())
            fail(zelENInvalidPara);
    }
    {
        ScopedRecordset rs(seekPrimary(dbZel, QStringLiteral("PaymentCalendar"), record));
        if (rs->NoMatch())
            fail(zelENFatalErr);
        if (date > rs->Fields(QStringLiteral("LastDueDate")).toDate())
            fail(zelENInvalidPara);
    }
    inTransaction([&] {
        const dao::Params key{record, date.datePart()};
        exec(dbZel, QStringLiteral("DELETE * FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"), key);
        if (check)
            exec(dbZel, QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber,TransactionDate) VALUES (?,?)"), key);
    });
    return true;
}
