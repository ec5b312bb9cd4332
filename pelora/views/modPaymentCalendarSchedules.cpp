// The schedules of the open file, read with one query, and the tests built on them.
#include "pelora/views/modPaymentCalendar.h"

#include "pelora/modGlobal.h"
#include "pelora/modSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"

std::vector<schedule::Schedule> ReadSchedules() {
    std::vector<schedule::Schedule> out;
    if (!gDb)
        return out;
    // Ordered by the schedule table's key (the same numbers): the engine then walks the few
    // schedules and looks each transaction up, instead of walking every transaction in order.
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT T1.TransactionRecordNumber, T1.TransactionDate, T2.FrequencyType, T2.FrequencyExtInfo, "
                       "T2.LastDueDate FROM TransactionRecord AS T1, PaymentCalendar AS T2 "
                       "WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber ORDER BY T2.TransactionRecordNumber"),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        schedule::Schedule s;
        s.number = rt::CLng(rs->Fields(0));
        s.next = rt::CDate(rs->Fields(1)).datePart();
        s.frequency = rt::CLng(rs->Fields(2));
        s.every = rt::CLng(rs->Fields(3));
        s.last = rt::CDate(rs->Fields(4)).datePart();
        out.push_back(s);
    }
    rs->Close();
    return out;
}

rt::Date NextDueDate(rt::Date date, int32_t frequency, int32_t every) {
    return schedule::NextDueDate(date, frequency, every);
}

bool IsAnyScheduledDueOn(rt::Date day) { return schedule::IsAnyDueOn(ReadSchedules(), day); }

int32_t RemindAdvanceDays() {
    return settings::ReadLongInRange("PaymentCalendar", "RemindAdvanceDays", 5, 1, 32767);
}
