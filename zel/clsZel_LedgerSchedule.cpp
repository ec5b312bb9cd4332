// The schedule row of a scheduled transaction and the account's next check number.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"
#include "zel/ZelNewNumber.h"

namespace zel::ledger {

namespace {

// True for the daily, weekly, monthly, quarterly and annual frequencies, the only ones whose
// repeat count writeSchedule keeps; for any other frequency, biannual included, the count is
// forced to 1.
bool hasEveryNCount(int frequency)
{
    return frequency == zelFTDaily || frequency == zelFTWeekly || frequency == zelFTMonthly ||
           frequency == zelFTQuarterly || frequency == zelFTAnnually;
}

// Compares two texts of digits as numbers.
int compareDigits(const QString& a, const QString& b)
{
    // Strips leading zeros but always keeps the last character, so "0042" becomes "42" and "000"
    // becomes "0", never an empty text.
    auto significant = [](const QString& t) {
        qsizetype i = 0;
        while (i + 1 < t.size() && t[i] == u'0')
            ++i;
        return t.mid(i);
    };
    const QString x = significant(a), y = significant(b);
    // A longer significant text is the larger number: "42" against "108" compares 2 digits with 3
    // and returns -1. Only texts of equal length fall through to the character compare, which
    // orders digit texts numerically.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return QString::compare(x, y);
}

} // namespace

void LedgerWrite::writeSchedule()
{
    const bool anyArgument = a.frequency != zelFTNone || given(a.frequencyExtInfo) || given(a.lastDueDate);
    // Runs only for a payment-calendar record, and only when at least one schedule argument was
    // passed.
    if (w.recordType != zelTRTPaymentCalendar || !anyArgument)
        return;
    // Defaults for a new schedule. On an edit the stored row replaces them, so arguments that are
    // not given keep their stored values.
    int frequency = zelFTOnlyOnce;
    int32_t every = 1;
    rt::Date last = m_zel.zelMaxDate();
    if (isEdit()) {
        ScopedRecordset rs(seekPrimary(a.db, QStringLiteral("PaymentCalendar"), w.record));
        // An edit must find the record's existing schedule row.
        if (rs->NoMatch())
            fail(zelENInvalidPara);
        last = rs->Fields(QStringLiteral("LastDueDate")).toDate();
        every = rs->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
        frequency = rs->Fields(QStringLiteral("FrequencyType")).toLong();
    }
    if (a.frequency != zelFTNone) {
        if (a.frequency < zelFTOnlyOnce || a.frequency > zelFTBiannually)
            fail(zelENInvalidPara);
        frequency = a.frequency;
    }
    // The repeat count is reset to 1 even when a stored value differs, so a change to a frequency
    // without a count clears the stored count.
    if (!hasEveryNCount(frequency)) {
        every = 1;
    } else if (given(a.frequencyExtInfo)) {
        every = toLong(a.frequencyExtInfo);
        if (every < 1 || every > 32767)
            fail(zelENInvalidPara);
    }
    // A one-time schedule always takes the transaction's date as its last due date, and a passed
    // lastDueDate is ignored.
    if (frequency == zelFTOnlyOnce) {
        last = w.date;
    } else if (given(a.lastDueDate)) {
        last = toDay(a.lastDueDate);
        // Only the date part of the transaction date is compared, so a last due date on the
        // transaction's own day is accepted.
        if (last < w.date.datePart())
            fail(zelENInvalidPara);
    }
    // Delete-then-insert leaves exactly one schedule row per transaction, whether this is a new
    // record or an edit.
    exec(a.db, QStringLiteral("DELETE * FROM PaymentCalendar WHERE TransactionRecordNumber=") + rec());
    exec(a.db,
         QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber,FrequencyType,FrequencyExtInfo,LastDueDate) VALUES (?,?,?,?)"),
         {w.record, frequency, every, last});
}

// Only a real check moves the counter: never a temporary or saved split row, a split part or a
// share split, never an Edit of a row that had a number already, and never downwards.
void LedgerWrite::advanceCheckNumber()
{
    if (!zel::IsCheckNumberText(w.number) || isTemporary(w.recordType) || isPart(w.recordType) ||
        w.type == zelTTSplitShares)
        return;
    if (isEdit() && !s.number.isEmpty())
        return;
    const QString next = zel::NextCheckNumberAfter(w.number);
    // An empty successor means the number has no next value, and the account is left as it is.
    if (next.isEmpty())
        return;
    int32_t account = w.account;
    // In an investment account only a buy with another account moves a counter, and it is the
    // other account's counter that moves.
    if (isInvestment(w.accountType)) {
        if (w.type != zelTTBuy || !w.hasOther)
            return;
        account = w.other;
    }
    ScopedRecordset rs(seekPrimary(a.db, QStringLiteral("Account"), account));
    if (rs->NoMatch())
        return;
    const rt::Variant stored = rs->Fields(QStringLiteral("NextCheckNumber"));
    // A stored number that is at least the successor stays. For example, stored "0105" against
    // next "102" compares "105" with "102" and is kept. A null or non-check stored value is always
    // overwritten.
    if (!stored.isNull() && zel::IsCheckNumberText(stored.toString()) &&
        compareDigits(zel::TrimBlanks(stored.toString()), next) >= 0)
        return;
    exec(a.db, QStringLiteral("UPDATE Account SET NextCheckNumber=? WHERE AccountNumber=?"), {next, account});
}

} // namespace zel::ledger
