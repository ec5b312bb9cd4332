/*
 * Allocates primary-key numbers for the numbered master tables and holds the small range and
 * check-number helpers that go with them. GetNewNumber takes the key range from the table's exact
 * name, then findNumber reads the table: an empty table gives the range's lowest number, otherwise
 * MAX plus one, MIN minus one, or a scan for the first gap through PrimaryIndex. Any error raised
 * during the search other than a full table is reported as zelENFatalErr. The check-number helpers
 * trim blanks, test for digits and build the next number as text.
 */
#include "zel/ZelNewNumber.h"

#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"
#include "zel/ZelRecordFrame.h"

namespace zel {

namespace {

struct KeyRange {
    long lowest;
    long highest;
};

// Names are compared case-sensitively, so "account" or any unlisted table returns false and
// GetNewNumber raises zelENInvalidPara.
bool keyRangeOf(const QString& table, KeyRange& range)
{
    static const QStringList wide = {"Account", "AccountItem", "Payee", "Category", "SubCategory",
                                     "ClassificationItem", "ClassificationSubItem",
                                     "ChartReportSubType"};
    static const QStringList narrow = {"AccountItemType", "PriceType", "TransactionNumberType",
                                       "Classification"};
    if (wide.contains(table, Qt::CaseSensitive)) {
        range = {-32768, 32767};
        return true;
    }
    if (narrow.contains(table, Qt::CaseSensitive)) {
        range = {0, 255};
        return true;
    }
    return false;
}

// For table "Account" and fn "MAX" the text is SELECT MAX([AccountNumber]) AS MaxNumber FROM
// [Account]; the snapshot is closed as soon as the value is read.
long aggregate(const dao::DatabasePtr& db, const QString& fn, const QString& table,
               const QString& alias)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT %1([%2Number]) AS %3 FROM [%2]")
                                    .arg(fn, table, alias),
                                dao::dbOpenSnapshot);
    const long value = (rs->Fields(alias)).toLong();
    rs->Close();
    return value;
}

long findNumber(const dao::DatabasePtr& db, const QString& table, const KeyRange& range)
{
    auto rs = db->OpenRecordset(table, dao::dbOpenTable);
    // Closes the table recordset on every exit, including the early returns and the return from
    // inside the gap scan.
    ScopedClose closeTable(rs);
    // An empty table starts at the bottom of its range: -32768 for Account, 0 for PriceType.
    if (rs->RecordCount() == 0)
        return range.lowest;
    const long maxNumber = aggregate(db, QStringLiteral("MAX"), table, QStringLiteral("MaxNumber"));
    // Example: largest number 41 in Account gives 42; only when 32767 is taken does the search
    // turn to the bottom of the range.
    if (maxNumber < range.highest)
        return maxNumber + 1;
    const long minNumber = aggregate(db, QStringLiteral("MIN"), table, QStringLiteral("MinNumber"));
    // Example: smallest number -5 gives -6; when -32768 is also taken, both ends are used and only
    // a gap can remain.
    if (minNumber > range.lowest)
        return minNumber - 1;
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    // Seeks each number from the bottom upward, so the lowest gap wins: with 5 and 7 in use but 6
    // free (and every lower number taken), 6 is returned. A wide table can take up to 65536 seeks.
    for (long n = range.lowest; n <= range.highest; ++n) {
        rs->Seek(QStringLiteral("="), rt::Variant(n));
        if (rs->NoMatch())
            return n;
    }
    fail(zelENTableIsFull);
}

} // namespace

rt::Variant GetNewNumber(const dao::DatabasePtr& db, const QString& table)
{
    if (!db)
        fail(zelENInvalidPara);
    KeyRange range{};
    if (!keyRangeOf(table, range))
        fail(zelENInvalidPara);
    // zelENTableIsFull passes unchanged; every other rt::Error from the engine becomes
    // zelENFatalErr.
    try {
        return rt::Variant(findNumber(db, table, range));
    } catch (const rt::Error& e) {
        if (e.number() == zelENTableIsFull)
            throw;
        fail(zelENFatalErr);
    }
}

bool IsValidAccountType(long value) { return value >= 0 && value <= 9; }

bool IsValidZeroToTwo(long value) { return value >= 0 && value <= 2; }

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only U+0020 is stripped; tabs and other white space stay and later fail the digit test.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool IsCheckNumberText(const QString& number)
{
    const QString digits = TrimBlanks(number);
    if (digits.isEmpty())
        return false;
    // Signs, decimal points and non-ASCII digits make the text not a check number, so "+5" and
    // "-5" are refused.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString NextCheckNumberAfter(const QString& number)
{
    if (!IsCheckNumberText(number))
        return {};
    bool ok = false;
    const qlonglong value = TrimBlanks(number).toLongLong(&ok);
    // 2147483647 itself is refused so that value + 1 still fits 32 bits; ok is false for digit
    // runs too long for qlonglong.
    if (!ok || value >= 2147483647LL)
        return {};
    // Leading zeros are lost here: "0099" becomes 99 and then "100".
    const QString next = QString::number(value + 1);
    // "99999999" would give "100000000", nine characters, so the result is empty.
    return next.size() > 8 ? QString() : next;
}

} // namespace zel
