#include "zel/ZelBalanceRules.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "platform/db/Dao.h"
#include "platform/db/JetTypes.h"
#include "platform/db/QueryRows.h"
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
    case zelFTVOTByNumber: return compareNumberTexts(x.toString(), y.toString());
    default: return threeWay(x.toLong(), y.toLong());
    }
}

int compareNumberTexts(QStringView x, QStringView y)
{
    // An ASCII character is one byte of the code page, and StrComp936 folds capitals to small
    // letters before it compares two of them; anything else is left to StrComp936.
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = x[i].unicode();
        const char16_t b = y[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            return rt::StrComp936(x.sliced(i), y.sliced(i));
        if (a != b) {
            const char16_t fa = fold(a);
            const char16_t fb = fold(b);
            if (fa != fb)
                return fa < fb ? -1 : 1;
        }
    }
    return threeWay(x.size(), y.size());
}

std::optional<int32_t> optionalLong(const dao::QueryRow& row, int index)
{
    return row.IsNull(index) ? std::nullopt : std::optional<int32_t>(row.Long(index));
}

namespace {

RegisterRow registerRow(const dao::QueryRow& row)
{
    RegisterRow r;
    r.number = row.Long(0);
    r.type = row.Long(1);
    r.recordType = row.Long(2);
    r.account = optionalLong(row, 3);
    r.other = optionalLong(row, 4);
    r.total = row.Currency(5);
    r.date = row.Date(6);
    return r;
}

} // namespace

namespace {

// The place of a counted row in a register order: the stored day (which orders as the engine
// orders dates), the rank of its number text among all number texts read, its record number.
struct OrderPlace {
    double day = 0;
    int numberRank = 0;
    int32_t record = 0;
};

// Ranks number texts in the engine's text order; texts that compare equal share a rank. The texts
// are told apart by their stored bytes, so a walk over many rows makes a QString only of each
// distinct text.
class NumberRanks {
public:
    // The id of the number text of field `index` of the row.
    int idOf(const dao::QueryRow& row, int index)
    {
        if (const auto bytes = row.StoredText(index))
            return idOfUtf8(*bytes);
        return idOfUtf8(row.Text(index).toUtf8());
    }
    // The rank of every id, once every text has been seen.
    std::vector<int> ranks() const
    {
        std::vector<int> byText(texts_.size());
        for (size_t i = 0; i < byText.size(); ++i)
            byText[i] = int(i);
        std::sort(byText.begin(), byText.end(),
                  [&](int x, int y) { return compareNumberTexts(texts_[size_t(x)], texts_[size_t(y)]) < 0; });
        std::vector<int> rank(texts_.size());
        int r = 0;
        for (size_t i = 0; i < byText.size(); ++i) {
            if (i > 0 && compareNumberTexts(texts_[size_t(byText[i - 1])], texts_[size_t(byText[i])]) != 0)
                ++r;
            rank[size_t(byText[i])] = r;
        }
        return rank;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(QByteArrayView text) const { return qHash(text); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QByteArrayView x, QByteArrayView y) const { return x == y; }
    };
    std::unordered_map<QByteArray, int, Hash, Equal> ids_;
    std::vector<QString> texts_;

    int emptyId_ = -1;  // most transactions have no number

    int idOfUtf8(QByteArrayView text)
    {
        if (text.isEmpty() && emptyId_ >= 0)
            return emptyId_;
        if (const auto it = ids_.find(text); it != ids_.end())
            return it->second;
        const int id = int(texts_.size());
        ids_.emplace(text.toByteArray(), id);
        texts_.push_back(QString::fromUtf8(text));
        if (text.isEmpty())
            emptyId_ = id;
        return id;
    }
};

bool placedBefore(const OrderPlace& x, const OrderPlace& y, int order)
{
    switch (order) {
    case zelFTVOTByDate:
        return std::tie(x.day, x.numberRank, x.record) < std::tie(y.day, y.numberRank, y.record);
    case zelFTVOTByNumber:
        return std::tie(x.numberRank, x.day, x.record) < std::tie(y.numberRank, y.day, y.record);
    default:
        return x.record < y.record;
    }
}

} // namespace

AccountSet::AccountSet(const std::vector<int32_t>& accounts)
{
    if (accounts.empty())
        return;
    const auto [lo, hi] = std::minmax_element(accounts.begin(), accounts.end());
    first_ = *lo;
    in_.assign(size_t(int64_t(*hi) - *lo + 1), 0);
    for (const int32_t a : accounts)
        in_[size_t(int64_t(a) - first_)] = 1;
}

RecordIndex::RecordIndex(const std::vector<RegisterRow>& rowsByNumber)
{
    if (rowsByNumber.empty())
        return;
    first_ = rowsByNumber.front().number;
    const int64_t span = int64_t(rowsByNumber.back().number) - first_ + 1;
    if (span <= int64_t(rowsByNumber.size()) * 4 + 4096) {
        dense_.assign(size_t(span), 0);
        for (size_t i = 0; i < rowsByNumber.size(); ++i)
            dense_[size_t(int64_t(rowsByNumber[i].number) - first_)] = int32_t(i + 1);
        return;
    }
    sparse_.reserve(rowsByNumber.size());
    for (size_t i = 0; i < rowsByNumber.size(); ++i)
        sparse_.emplace(rowsByNumber[i].number, i);
}

std::optional<size_t> RecordIndex::find(int32_t record) const
{
    if (!dense_.empty()) {
        if (record < first_ || int64_t(record) - first_ >= int64_t(dense_.size()))
            return std::nullopt;
        const int32_t at = dense_[size_t(int64_t(record) - first_)];
        return at ? std::optional<size_t>(size_t(at - 1)) : std::nullopt;
    }
    const auto it = sparse_.find(record);
    return it == sparse_.end() ? std::nullopt : std::optional<size_t>(it->second);
}

namespace {

// The rows of account a's register meeting the condition, in register order `order`, each
// handed to `each` with its stored running balance when `withStored` (nothing for none).
// `withStored` also reads the rows that name a but do not count (voided, scheduled ...), which
// may still hold a running balance, for the caller to tell apart. The engine reads the rows
// through the account indexes; they are put in order here, as readRegisters does, with the
// number texts ranked once instead of compared in the engine's collation by its sort.
template <class Each>
void walkRegister(const dao::DatabasePtr& db, int32_t a, const QString& condition, const dao::Params& params, int order,
                  bool withStored, Each each)
{
    QString sql = QStringLiteral(
        "SELECT T1.TransactionRecordNumber,T1.TransactionType,T1.TransactionRecordType,T1.AccountNumber,"
        "T1.ToOrFundAccountNumber,T1.Total,T1.TransactionDate,T2.TransactionRecordNumber AS ParentNumber,"
        "T3.TransactionRecordNumber AS ParentFound,T3.AccountNumber AS ParentAccount,T1.TransactionNumber");
    if (withStored)
        sql += QStringLiteral(",B.Balance");
    sql += QStringLiteral(
        " FROM TransactionRecord AS T1 "
        "LEFT JOIN SplitTransactionInfo AS T2 ON T1.TransactionRecordType= 4 "
        "AND T2.SplitTransactionRecordNumber=T1.TransactionRecordNumber "
        "LEFT JOIN TransactionRecord AS T3 ON T3.TransactionRecordNumber=T2.TransactionRecordNumber ");
    dao::Params all;
    if (withStored) {
        sql += QStringLiteral("LEFT JOIN BalanceInfo AS B ON B.TransactionRecordNumber=T1.TransactionRecordNumber "
                              "AND B.AccountNumber=? ");
        all.push_back(a);
    }
    sql += QStringLiteral("WHERE (T1.AccountNumber=? OR T1.ToOrFundAccountNumber=?)");
    if (!withStored)
        sql += QStringLiteral(" AND (T1.TransactionRecordType= 0 OR T1.TransactionRecordType= 4)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    all.push_back(a);
    all.push_back(a);
    all.insert(all.end(), params.begin(), params.end());

    struct Walked {
        RegisterRow row;
        std::optional<rt::Currency> stored;
        OrderPlace place;
    };
    std::vector<Walked> walked;
    NumberRanks numbers;
    const bool byNumber = order == zelFTVOTByDate || order == zelFTVOTByNumber;
    dao::ReadQueryRows(*db, sql, all, [&](const dao::QueryRow& row) {
        Walked w{registerRow(row), std::nullopt, {}};
        w.row.parent = optionalLong(row, 7);
        w.row.parentFound = !row.IsNull(8);
        w.row.parentAccount = optionalLong(row, 9);
        if (withStored && !row.IsNull(11))
            w.stored = row.Currency(11);
        w.place = {dao::serialToStored(w.row.date.serial), byNumber ? numbers.idOf(row, 10) : 0, w.row.number};
        walked.push_back(std::move(w));
    });
    if (byNumber) {
        const std::vector<int> rank = numbers.ranks();
        for (Walked& w : walked)
            w.place.numberRank = rank[size_t(w.place.numberRank)];
    }
    std::sort(walked.begin(), walked.end(),
              [&](const Walked& x, const Walked& y) { return placedBefore(x.place, y.place, order); });
    for (Walked& w : walked)
        each(std::move(w.row), w.stored);
}

bool isCountedRecord(int recordType)
{
    return recordType == zelTRTCommon || recordType == zelTRTSplit;
}

} // namespace

std::vector<RegisterRow> readRegister(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                      const dao::Params& params, int order)
{
    std::vector<RegisterRow> rows;
    walkRegister(db, a, condition, params, order, false,
                 [&](RegisterRow&& r, const std::optional<rt::Currency>&) { rows.push_back(r); });
    return rows;
}

std::vector<RegisterRow> readRegisterAndStored(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                               const dao::Params& params, int order,
                                               const std::function<void(int32_t, rt::Currency)>& stored)
{
    std::vector<RegisterRow> rows;
    walkRegister(db, a, condition, params, order, true, [&](RegisterRow&& r, const std::optional<rt::Currency>& balance) {
        if (balance)
            stored(r.number, *balance);
        if (isCountedRecord(r.recordType))
            rows.push_back(r);
    });
    return rows;
}

Registers readRegisters(const dao::DatabasePtr& db, const std::vector<int32_t>& accounts, int order)
{
    const AccountSet wanted(accounts);
    const auto isWanted = [&](const std::optional<int32_t>& a) { return wanted.has(a); };

    // The parent of every split part, and the account of every parent (Null kept), found while
    // the transactions are read: they come in record-number order, so the parents are met in
    // the order of their sorted numbers.
    std::unordered_map<int32_t, int32_t> parentOf;
    dao::ReadQueryRows(*db, QStringLiteral("SELECT SplitTransactionRecordNumber,TransactionRecordNumber FROM SplitTransactionInfo"),
                       {}, [&](const dao::QueryRow& row) { parentOf[row.Long(0)] = row.Long(1); });
    std::vector<int32_t> parents;
    parents.reserve(parentOf.size());
    for (const auto& [part, parent] : parentOf)
        parents.push_back(parent);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<std::optional<int32_t>> parentAccount(parents.size());
    std::vector<char> parentFound(parents.size(), 0);
    size_t nextParent = 0;

    Registers registers;
    std::vector<OrderPlace> places;
    NumberRanks numbers;
    const bool byNumber = order == zelFTVOTByDate || order == zelFTVOTByNumber;
    dao::ReadQueryRows(
        *db,
        QStringLiteral("SELECT TransactionRecordNumber,TransactionType,TransactionRecordType,AccountNumber,"
                       "ToOrFundAccountNumber,Total,TransactionDate,TransactionNumber FROM TransactionRecord "
                       "ORDER BY TransactionRecordNumber"),
        {}, [&](const dao::QueryRow& row) {
            RegisterRow r = registerRow(row);
            while (nextParent < parents.size() && parents[nextParent] < r.number)
                ++nextParent;
            if (nextParent < parents.size() && parents[nextParent] == r.number) {
                parentAccount[nextParent] = r.account;
                parentFound[nextParent] = 1;
            }
            if (r.recordType != zelTRTCommon && r.recordType != zelTRTSplit)
                return;
            if (!isWanted(r.account) && !isWanted(r.other))
                return;
            places.push_back({dao::serialToStored(r.date.serial), byNumber ? numbers.idOf(row, 7) : 0,
                              r.number});
            registers.rows.push_back(r);
        });
    for (RegisterRow& r : registers.rows) {
        if (r.recordType != zelTRTSplit)
            continue;
        const auto link = parentOf.find(r.number);
        if (link == parentOf.end())
            continue;
        r.parent = link->second;
        const size_t p = size_t(std::lower_bound(parents.begin(), parents.end(), link->second) - parents.begin());
        r.parentFound = parentFound[p] != 0;
        if (r.parentFound)
            r.parentAccount = parentAccount[p];
    }

    if (byNumber) {
        const std::vector<int> rank = numbers.ranks();
        for (OrderPlace& p : places)
            p.numberRank = rank[size_t(p.numberRank)];
    }
    // The places themselves are sorted, each with its row, rather than row positions that send
    // every comparison to look its places up.
    std::vector<std::pair<OrderPlace, uint32_t>> inOrder(registers.rows.size());
    for (size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = {places[i], uint32_t(i)};
    std::sort(inOrder.begin(), inOrder.end(),
              [&](const auto& x, const auto& y) { return placedBefore(x.first, y.first, order); });

    for (const int32_t a : accounts)
        registers.of[a];
    for (const auto& [place, i] : inOrder) {
        const RegisterRow& r = registers.rows[i];
        if (isWanted(r.account))
            registers.of[*r.account].push_back(&r);
        if (r.other && r.other != r.account && isWanted(r.other))
            registers.of[*r.other].push_back(&r);
    }
    return registers;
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

    // Walked once as the engine hands the rows over: a snapshot would copy every row first, and
    // the holdings of an account are read on every change of its items and on every refill of
    // the investment view.
    std::vector<ItemRow> rows;
    dao::ReadQueryRows(*db, sql, all, [&](const dao::QueryRow& row) {
        ItemRow r;
        r.item = row.Long(0);
        r.type = row.Long(1);
        r.inAccountField = optionalLong(row, 2) == a;
        r.quantity = row.Fields(3).toDouble();
        r.date = row.Date(4);
        rows.push_back(r);
    });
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
