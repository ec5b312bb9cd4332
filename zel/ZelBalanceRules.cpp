#include "zel/ZelBalanceRules.h"

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

namespace zel::balance {

void fail(long number)
{
    rt::raise(number);
}

WorkspaceTransaction::WorkspaceTransaction()
{
    dao::DBEngine::Workspaces(0).BeginTrans();
}

WorkspaceTransaction::~WorkspaceTransaction()
{
    if (!open_)
        return;
    try {
        dao::DBEngine::Workspaces(0).Rollback();
    } catch (...) {
        // The error that ended the operation is the one its caller receives.
    }
}

void WorkspaceTransaction::commit()
{
    dao::DBEngine::Workspaces(0).CommitTrans();
    open_ = false;
}

namespace {

template <class T, class Fn> std::optional<T> converted(const rt::Variant& value, Fn fn)
{
    try {
        return fn(value);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

std::optional<int32_t> optionalLong(const rt::Variant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int32_t>(v.toLong());
}

} // namespace

std::optional<int32_t> asLong(const rt::Variant& value)
{
    return converted<int32_t>(value, [](const rt::Variant& v) { return v.toLong(); });
}

std::optional<double> asDouble(const rt::Variant& value)
{
    return converted<double>(value, [](const rt::Variant& v) { return v.toDouble(); });
}

std::optional<rt::Date> asDate(const rt::Variant& value)
{
    return converted<rt::Date>(value, [](const rt::Variant& v) { return v.toDate(); });
}

rt::Date dayOf(rt::Date date)
{
    return date.datePart();
}

// Whole days count on by one serial on both sides of the epoch. The day after the last day a date
// can hold (a new transaction's default) is no date of its own, but it is still the bound that
// "before the next day" compares with.
rt::Date nextDay(rt::Date date)
{
    return rt::Date(dayOf(date).serial + 1);
}

QString orderClause(int order, const QString& alias, bool descending)
{
    QStringList keys;
    switch (order) {
    case zelFTVOTByDate: keys = {QStringLiteral("TransactionDate"), QStringLiteral("TransactionNumber")}; break;
    case zelFTVOTByNumber: keys = {QStringLiteral("TransactionNumber"), QStringLiteral("TransactionDate")}; break;
    default: break;
    }
    keys << QStringLiteral("TransactionRecordNumber");
    for (QString& key : keys)
        key = alias + key + (descending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
}

const std::vector<int>& orderKeySequence(int order)
{
    static const std::vector<int> sequences[] = {
        {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder},
        {zelFTVOTByNumber, zelFTVOTByDate, zelFTVOTByEntryOrder},
        {zelFTVOTByEntryOrder},
    };
    return sequences[order == zelFTVOTByDate || order == zelFTVOTByNumber ? order : zelFTVOTByEntryOrder];
}

namespace {
template <class T> int threeWay(T x, T y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}
} // namespace

int compareOrderKeys(int kind, const rt::Variant& x, const rt::Variant& y)
{
    switch (kind) {
    case zelFTVOTByDate: return threeWay(x.toDate().serial, y.toDate().serial);
    case zelFTVOTByNumber: return rt::StrComp936(x.toString(), y.toString());
    default: return threeWay(x.toLong(), y.toLong());
    }
}

std::vector<RegisterRow> readRegister(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                      const dao::Params& params, int order)
{
    QString sql = QStringLiteral(
        "SELECT T1.TransactionRecordNumber,T1.TransactionType,T1.TransactionRecordType,T1.AccountNumber,"
        "T1.ToOrFundAccountNumber,T1.Total,T1.TransactionDate,T2.TransactionRecordNumber AS ParentNumber,"
        "T3.TransactionRecordNumber AS ParentFound,T3.AccountNumber AS ParentAccount "
        "FROM TransactionRecord AS T1 "
        "LEFT JOIN SplitTransactionInfo AS T2 ON T1.TransactionRecordType= 4 "
        "AND T2.SplitTransactionRecordNumber=T1.TransactionRecordNumber "
        "LEFT JOIN TransactionRecord AS T3 ON T3.TransactionRecordNumber=T2.TransactionRecordNumber "
        "WHERE (T1.AccountNumber=? OR T1.ToOrFundAccountNumber=?) "
        "AND (T1.TransactionRecordType= 0 OR T1.TransactionRecordType= 4)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += orderClause(order, QStringLiteral("T1."));
    dao::Params all{a, a};
    all.insert(all.end(), params.begin(), params.end());

    std::vector<RegisterRow> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(sql, all, dao::dbOpenSnapshot);
    rows.reserve(size_t(rs->RecordCount()));
    for (; !rs->EOF_(); rs->MoveNext()) {
        RegisterRow r;
        r.number = rs->Fields(0).toLong();
        r.type = rs->Fields(1).toLong();
        r.recordType = rs->Fields(2).toLong();
        r.account = optionalLong(rs->Fields(3));
        r.other = optionalLong(rs->Fields(4));
        r.total = rs->Fields(5).toCurrency();
        r.date = rs->Fields(6).toDate();
        r.parent = optionalLong(rs->Fields(7));
        r.parentFound = !rs->Fields(8).isNull();
        r.parentAccount = optionalLong(rs->Fields(9));
        rows.push_back(r);
    }
    rs->Close();
    return rows;
}

bool countsFor(const RegisterRow& row, int32_t a)
{
    if (row.recordType != zelTRTSplit)
        return true;
    if (!row.parent)
        fail(zelENFatalErr);
    if (!row.parentFound)
        fail(dao::err::NoCurrentRecord);
    if (!row.parentAccount)
        fail(zelENFatalErr);
    return *row.parentAccount != a;
}

rt::Currency signedAmount(const RegisterRow& row, int32_t a)
{
    if (row.account == a) {
        switch (row.type) {
        case zelTTIncrease: return row.total;
        case zelTTDecrease:
        case zelTTTransfer: return -row.total;
        default: fail(zelENFatalErr);
        }
    }
    switch (row.type) {
    case zelTTSell:
    case zelTTDivident:
    case zelTTInterest:
    case zelTTOtherIncome:
    case zelTTTransfer: return row.total;
    case zelTTBuy:
    case zelTTOtherExpense: return -row.total;
    default: fail(zelENFatalErr);
    }
}

double quantityChange(int type, bool inAccountField, double quantity)
{
    switch (type) {
    case zelTTBuy:
    case zelTTReinvestDivident:
    case zelTTReinvestInterest:
    case zelTTIncrease: return quantity;
    case zelTTSell:
    case zelTTDecrease: return -quantity;
    case zelTTTransfer: return inAccountField ? -quantity : quantity;
    default: return 0;
    }
}

std::vector<ItemRow> readItemRows(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                  const dao::Params& params)
{
    QString sql = QStringLiteral(
        "SELECT T1.AccountItemNumber,T1.TransactionType,T1.AccountNumber,T1.Quantity,T1.TransactionDate "
        "FROM TransactionRecord AS T1 WHERE (T1.AccountNumber=? OR T1.ToOrFundAccountNumber=?) "
        "AND T1.AccountItemNumber IS NOT NULL AND (T1.TransactionRecordType= 0 OR T1.TransactionRecordType= 4)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += QStringLiteral(" ORDER BY T1.TransactionDate");
    dao::Params all{a, a};
    all.insert(all.end(), params.begin(), params.end());

    std::vector<ItemRow> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(sql, all, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        ItemRow r;
        r.item = rs->Fields(0).toLong();
        r.type = rs->Fields(1).toLong();
        r.inAccountField = optionalLong(rs->Fields(2)) == a;
        r.quantity = rs->Fields(3).toDouble();
        r.date = rs->Fields(4).toDate();
        rows.push_back(r);
    }
    rs->Close();
    return rows;
}

std::map<int32_t, double> holdings(const std::vector<ItemRow>& rows)
{
    std::map<int32_t, double> held;
    for (const ItemRow& r : rows)
        held[r.item] += quantityChange(r.type, r.inAccountField, r.quantity);
    return held;
}

int32_t systemPriceType(const dao::DatabasePtr& db)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("PriceType"), dao::dbOpenDynaset);
    rs->FindFirst(QStringLiteral("PriceTypeAttr= 1"));
    if (rs->NoMatch())
        fail(zelENFatalErr);
    const int32_t number = rs->Fields(QStringLiteral("PriceTypeNumber")).toLong();
    rs->Close();
    return number;
}

bool isPriceBearing(int type)
{
    return type == zelTTBuy || type == zelTTSell || type == zelTTReinvestDivident || type == zelTTReinvestInterest;
}

} // namespace zel::balance
