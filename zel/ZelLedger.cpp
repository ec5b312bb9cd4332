// Conversions, look-ups and statements shared by the ledger's steps.
#include "zel/ZelLedger.h"

namespace zel::ledger {

namespace {

// A Null or Missing argument raises zelENInvalidPara before any conversion, and any rt::Error from
// the conversion itself becomes the same number, so a caller sees one error for every bad
// argument; other exception types pass through.
template <class Convert>
auto convertOrInvalid(const rt::Variant& v, Convert convert)
{
    if (v.isNull() || v.isMissing())
        fail(zelENInvalidPara);
    try {
        return convert(v);
    } catch (const rt::Error&) {
        fail(zelENInvalidPara);
    }
}

} // namespace

void fail(long number) { rt::raise(number, {}, QStringLiteral("Zel")); }

QString num(long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

int32_t toLong(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toLong(); }); }
double toDouble(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toDouble(); }); }
rt::Currency toCurrency(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toCurrency(); }); }
QString toText(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toString(); }); }
bool toBool(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toBool(); }); }
rt::Date toDateWithTime(const rt::Variant& v) { return convertOrInvalid(v, [](const rt::Variant& x) { return x.toDate(); }); }
// Converts in full first, so a bad value raises just as in toDateWithTime, and only then drops the
// time of day.
rt::Date toDay(const rt::Variant& v) { return toDateWithTime(v).datePart(); }

// Missing is not Null, so it reaches toLong and raises zelENInvalidPara.
rt::Variant toLongOrNull(const rt::Variant& v) { return v.isNull() ? v : rt::Variant(toLong(v)); }

ScopedRecordset::~ScopedRecordset()
{
    // A default-constructed guard holds no recordset and has nothing to close.
    if (!m_rs)
        return;
    // Close errors are swallowed so that a destructor running while another error unwinds never
    // throws over it.
    try {
        m_rs->Close();
    } catch (...) {
    }
}

// The recordset is returned open and positioned by the seek; the caller must test NoMatch before
// reading fields and must close it.
dao::RecordsetPtr seekPrimary(const dao::DatabasePtr& db, const QString& table, const rt::Variant& key)
{
    dao::RecordsetPtr rs = db->OpenRecordset(table, dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(QStringLiteral("="), key);
    return rs;
}

bool findAccountType(const dao::DatabasePtr& db, int32_t account, int& accountType)
{
    ScopedRecordset rs(seekPrimary(db, QStringLiteral("Account"), account));
    // On no match accountType is left as the caller set it.
    if (rs->NoMatch())
        return false;
    accountType = rs->Fields(QStringLiteral("AccountType")).toLong();
    return true;
}

bool isSplitCategory(const dao::DatabasePtr& db, int32_t category)
{
    ScopedRecordset rs(seekPrimary(db, QStringLiteral("Category"), category));
    // Compares the CategoryAttr of the found row with zelCAReservedSplit.
    return rs->Fields(QStringLiteral("CategoryAttr")).toLong() == zelCAReservedSplit;
}

void inTransaction(const std::function<void()>& work)
{
    // Workspace 0 is the same workspace the record frame uses for its transactions.
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    try {
        work();
        ws.CommitTrans();
    } catch (...) {
        // A failing rollback is swallowed so that the error from work is the one that goes on.
        try {
            ws.Rollback();
        } catch (...) {
        }
        throw;
    }
}

void exec(const dao::DatabasePtr& db, const QString& sql) { db->Execute(sql); }
void exec(const dao::DatabasePtr& db, const QString& sql, const dao::Params& params) { db->Execute(sql, params); }

void removeMarkedRows(const dao::DatabasePtr& db)
{
    // Every statement joins on the rows of type 128, so those rows are deleted last; deleting them
    // first would leave the dependent rows with nothing to match. The account's current-row
    // reference is cleared first.
    static const char* const statements[] = {
        "UPDATE Account AS T1,TransactionRecord AS T2 SET T1.CurrTransactionRecordNumber=NULL "
        "WHERE T1.CurrTransactionRecordNumber=T2.TransactionRecordNumber AND T2.TransactionRecordType= 128",
        "DELETE T1.* FROM SplitTransactionInfo AS T1,TransactionRecord AS T2 WHERE "
        "(T1.TransactionRecordNumber=T2.TransactionRecordNumber OR T1.SplitTransactionRecordNumber=T2.TransactionRecordNumber) "
        "AND T2.TransactionRecordType= 128",
        "DELETE T1.* FROM BalanceInfo AS T1,TransactionRecord AS T2 WHERE "
        "T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.TransactionRecordType= 128",
        "DELETE T1.* FROM PaymentCalendar AS T1,TransactionRecord AS T2 WHERE "
        "T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.TransactionRecordType= 128",
        "DELETE T1.* FROM CheckInfo AS T1,TransactionRecord AS T2 WHERE "
        "T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.TransactionRecordType= 128",
        "DELETE * FROM TransactionRecord WHERE TransactionRecordType= 128",
    };
    for (const char* sql : statements)
        exec(db, QString::fromLatin1(sql));
}

// Example: by date, a row of a given day gives that date; an unknown viewOrder gives an empty
// Variant.
rt::Variant positionKey(int32_t viewOrder, rt::Date date, const QString& number, int32_t record)
{
    switch (viewOrder) {
    case zelFTVOTByDate: return date;
    case zelFTVOTByNumber: return number;
    case zelFTVOTByEntryOrder: return record;
    default: return {};
    }
}

} // namespace zel::ledger
