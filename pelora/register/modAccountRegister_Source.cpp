/*
 * Turns stored transaction rows into RegisterRecord values and answers the register cells' lookups
 * from the open data file. RegisterRecordReader finds its twenty fields by name once per recordset
 * or query walk, then reads every row by position. StoredRegisterSource seeks the shared table
 * recordsets through their PrimaryIndex and stores every answer, misses included, in a hash per
 * kind of lookup, so a repeated name or balance costs one hash probe. The hashes fill as the
 * register asks and empty only on Forget, or on ForgetBalances and on a change of account for the
 * running balances. RegisterSource hands out the one instance that all of these calls share.
 */
#include "pelora/register/modAccountRegister_Source.h"

#include "pelora/modGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

namespace {

// A Null or an Empty value both become the one static Null, so a cell sees a single form of "no
// number". The result refers either to that static or to v itself, so it is copied out within the
// expression that made v.
const rt::Variant& orNull(const rt::Variant& v) {
    static const rt::Variant null = rt::Variant::null();
    return (v.isNull() || v.isEmpty()) ? null : v;
}

// One equality seek on a shared table recordset; the recordset stays where the seek put it.
bool seek(const dao::RecordsetPtr& rs, const char* index, const rt::Variant& key) {
    // A recordset that was never opened reads as a miss rather than a failure. The index is set on
    // every call, so the seek does not rely on whichever index an earlier caller left.
    if (!rs) return false;
    rs->setIndex(QString::fromLatin1(index));
    rs->Seek(u"=", key);
    return !rs->NoMatch();
}

// Stores misses too: a nullopt result is inserted, so a missing account or payee is sought once
// and then answered from the hash until the cache is cleared.
template <class T, class Read>
std::optional<T> remembered(QHash<long, std::optional<T>>& cache, long key, Read&& read) {
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    std::optional<T> value = read();
    cache.insert(key, value);
    return value;
}

} // namespace

namespace {
// The fields a register row reads, in the order of RegisterRecordReader's positions.
const char* const kFields[20] = {
    "TransactionRecordNumber", "AccountNumber", "TransactionType", "TransactionRecordType", "TransactionDate",
    "TransactionNumber", "ToOrFundAccountNumber", "PayeeNumber", "CategoryNumber", "SubCategoryNumber",
    "TransactionFlagType", "Total", "AccountItemNumber", "Quantity", "Price", "Comment",
    "Classification1ItemNumber", "Classification1SubItemNumber", "Classification2ItemNumber",
    "Classification2SubItemNumber"};
} // namespace

template <class Rows>
void RegisterRecordReader::findFields(const Rows& rs) {
    // Matching ignores case. The first of the twenty names with no matching field raises error
    // 3265 with that name, so a reader never holds a -1 position.
    for (int k = 0; k < 20; ++k) {
        m_index[k] = -1;
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (rs.FieldName(i).compare(QLatin1String(kFields[k]), Qt::CaseInsensitive) == 0) {
                m_index[k] = i;
                break;
            }
        if (m_index[k] < 0) rt::raise(3265, QStringLiteral("在此集合中找不到项目“%1”。").arg(QLatin1String(kFields[k])));
    }
}

template <class Rows>
RegisterRecord RegisterRecordReader::readFrom(const Rows& rs) const {
    // Position k of m_index belongs to kFields[k], so the numbers below must follow the order of
    // that array.
    const auto f = [&](int k) { return rs.Fields(m_index[k]); };
    RegisterRecord r;
    // Counts, dates and amounts are converted directly. Number fields that may be absent pass
    // through orNull and stay Variants.
    r.transactionRecordNumber = f(0).toLong();
    r.accountNumber = orNull(f(1));
    r.transactionType = f(2).toLong();
    r.transactionRecordType = f(3).toLong();
    r.transactionDate = f(4).toDate();
    r.transactionNumber = f(5).toString();
    r.toOrFundAccountNumber = orNull(f(6));
    r.payeeNumber = orNull(f(7));
    r.categoryNumber = orNull(f(8));
    r.subCategoryNumber = orNull(f(9));
    r.transactionFlagType = f(10).toLong();
    r.total = f(11).toCurrency();
    r.accountItemNumber = orNull(f(12));
    r.quantity = f(13).toDouble();
    r.price = f(14).toDouble();
    r.comment = f(15);
    r.classification1ItemNumber = orNull(f(16));
    r.classification1SubItemNumber = orNull(f(17));
    r.classification2ItemNumber = orNull(f(18));
    r.classification2SubItemNumber = orNull(f(19));
    return r;
}

// Both kinds of rows share the templated lookup and read. Only the type of the row differs.
RegisterRecordReader::RegisterRecordReader(const dao::Recordset& rs) { findFields(rs); }
RegisterRecordReader::RegisterRecordReader(const dao::QueryRow& row) { findFields(row); }
RegisterRecord RegisterRecordReader::read(const dao::Recordset& rs) const { return readFrom(rs); }
RegisterRecord RegisterRecordReader::read(const dao::QueryRow& row) const { return readFrom(row); }

// Looks up all twenty fields again on each call. It suits a single row, while a walk over many
// rows keeps one RegisterRecordReader instead.
RegisterRecord ReadRegisterRecord(const dao::Recordset& rs) { return RegisterRecordReader(rs).read(rs); }

std::optional<QString> StoredRegisterSource::AccountName(long n) const {
    return remembered(m_accountNames, n, [&]() -> std::optional<QString> {
        // The number is narrowed to a 32-bit Variant to match the key of the index.
        if (!seek(rsAccount, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rsAccount->Fields(u"AccountName").toString();
    });
}

std::optional<int> StoredRegisterSource::AccountType(long n) const {
    // Has its own hash although it makes the same seek as AccountName. Asking for the name does
    // not store the type, and asking for the type does not store the name.
    return remembered(m_accountTypes, n, [&]() -> std::optional<int> {
        if (!seek(rsAccount, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rt::CLng(rsAccount->Fields(u"AccountType"));
    });
}

std::optional<QString> StoredRegisterSource::PayeeName(long n) const {
    return remembered(m_payeeNames, n, [&]() -> std::optional<QString> {
        if (!seek(rsPayee, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rsPayee->Fields(u"PayeeName").toString();
    });
}

std::optional<RegisterCategoryRow> StoredRegisterSource::Category(long n) const {
    return remembered(m_categories, n, [&]() -> std::optional<RegisterCategoryRow> {
        if (!seek(rsCategory, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return RegisterCategoryRow{n, rt::CLng(rsCategory->Fields(u"CategoryType")),
                                   rt::CLng(rsCategory->Fields(u"CategoryAttr")),
                                   rsCategory->Fields(u"CategoryName").toString()};
    });
}

std::optional<RegisterSubCategoryRow> StoredRegisterSource::SubCategory(long n) const {
    return remembered(m_subCategories, n, [&]() -> std::optional<RegisterSubCategoryRow> {
        if (!seek(rsSubCategory, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return RegisterSubCategoryRow{long(rt::CLng(rsSubCategory->Fields(u"CategoryNumber"))),
                                      rsSubCategory->Fields(u"SubCategoryName").toString()};
    });
}

std::optional<long> StoredRegisterSource::TransactionNumberType(const QString& text) const {
    const auto it = m_numberTypes.constFind(text);
    if (it != m_numberTypes.constEnd()) return *it;
    std::optional<long> value;
    // Empty text is never sought and is stored as nothing. A text with no entry is also stored as
    // nothing.
    if (!text.isEmpty() && seek(rsTransactionNumberType, "TransactionNumberTypeTransactionNumberIndex", rt::Variant(text)))
        value = rt::CLng(rsTransactionNumberType->Fields(u"TransactionNumberTypeNumber"));
    m_numberTypes.insert(text, value);
    return value;
}

bool StoredRegisterSource::IsATMNumber(const QString& text) const {
    const auto it = m_atm.constFind(text);
    if (it != m_atm.constEnd()) return *it;
    // Without the number-type recordset every text counts as not an ATM number, and that false is
    // stored as well.
    const bool atm = rsTransactionNumberType && gZel.IsATMNumber(rsTransactionNumberType, text);
    m_atm.insert(text, atm);
    return atm;
}

std::optional<long> StoredRegisterSource::TransferCategoryNumber() const {
    // The outer optional records whether the query has run, and the inner one records whether a
    // category was found. A file without a reserved transfer category therefore runs the query
    // only once.
    if (!m_transferCategory) {
        std::optional<long> n;
        dao::RecordsetPtr q = gDb->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") + rt::Str(rt::Variant(int32_t(zelCAReservedTransfer))),
            dao::dbOpenSnapshot);
        // Only the first row with the reserved transfer attribute counts.
        if (!q->EOF_()) n = rt::CLng(q->Fields(0));
        q->Close();
        m_transferCategory = n;
    }
    return *m_transferCategory;
}

std::optional<rt::Currency> StoredRegisterSource::Balance(long transactionRecordNumber, long accountNumber) const {
    // Holds the balances of one account at a time. For example, Balance(10, 5) followed by
    // Balance(10, 7) clears what was read for account 5 and seeks the key pair (10, 7).
    if (accountNumber != m_balanceAccount) {
        m_balances.clear();
        m_balanceAccount = accountNumber;
    }
    return remembered(m_balances, transactionRecordNumber, [&]() -> std::optional<rt::Currency> {
        if (!rsBalanceInfo) return std::nullopt;
        rsBalanceInfo->setIndex(QStringLiteral("PrimaryIndex"));
        // Seeks on the two-part key of record number and account, because a transfer keeps one
        // balance row per side.
        rsBalanceInfo->Seek(u"=", rt::Variant(int32_t(transactionRecordNumber)), rt::Variant(int32_t(accountNumber)));
        if (rsBalanceInfo->NoMatch()) return std::nullopt;
        return rt::CCur(rsBalanceInfo->Fields(u"Balance"));
    });
}

void StoredRegisterSource::ForgetBalances() { m_balances.clear(); }

std::optional<QString> StoredRegisterSource::AccountItemName(long n) const {
    return remembered(m_itemNames, n, [&]() -> std::optional<QString> {
        if (!seek(rsAccountItem, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rsAccountItem->Fields(u"AccountItemName").toString();
    });
}

std::optional<long> StoredRegisterSource::ClassificationNumber(int which) const {
    // Reads every classification number once, in PrimaryIndex order. An absent or empty table
    // stores an empty list, so the table is not read again.
    if (!m_classifications) {
        std::vector<long> numbers;
        if (rsClassification) {
            rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
            // The record count check keeps MoveFirst off an empty table.
            if (rsClassification->RecordCount() > 0)
                for (rsClassification->MoveFirst(); !rsClassification->EOF_(); rsClassification->MoveNext())
                    numbers.push_back(rt::CLng(rsClassification->Fields(u"ClassificationNumber")));
        }
        m_classifications = numbers;
    }
    // A position outside the list gives nothing. With an empty list, even position 0 gives
    // nothing.
    if (which < 0 || which >= int(m_classifications->size())) return std::nullopt;
    return (*m_classifications)[std::size_t(which)];
}

int StoredRegisterSource::ClassificationCount() const {
    // Called only for its side effect: it loads the list, so m_classifications is set before it is
    // dereferenced below.
    ClassificationNumber(0);
    return int(m_classifications->size());
}

std::optional<RegisterClassificationItemRow> StoredRegisterSource::ClassificationItem(long n) const {
    return remembered(m_classItems, n, [&]() -> std::optional<RegisterClassificationItemRow> {
        if (!seek(rsClassificationItem, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return RegisterClassificationItemRow{long(rt::CLng(rsClassificationItem->Fields(u"ClassificationNumber"))),
                                             rsClassificationItem->Fields(u"ClassificationItemName").toString()};
    });
}

std::optional<RegisterClassificationSubItemRow> StoredRegisterSource::ClassificationSubItem(long n) const {
    return remembered(m_classSubItems, n, [&]() -> std::optional<RegisterClassificationSubItemRow> {
        if (!seek(rsClassificationSubItem, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return RegisterClassificationSubItemRow{
            long(rt::CLng(rsClassificationSubItem->Fields(u"ClassificationItemNumber"))),
            rsClassificationSubItem->Fields(u"ClassificationSubItemName").toString()};
    });
}

// The reserved category names come straight from the globals and are not cached.
QString StoredRegisterSource::CategoryNameTransferTo() const { return gReservedTransferTo; }
QString StoredRegisterSource::CategoryNameTransferFrom() const { return gReservedTransferFrom; }
QString StoredRegisterSource::CategoryNameSplit() const { return gReservedSplit; }
QString StoredRegisterSource::CategoryNameBuyInvestment() const { return gReservedBuyInvestment; }

QString StoredRegisterSource::DateText(rt::Date date) const {
    // Keyed by the date's serial number, so each calendar date is formatted once.
    const auto it = m_dates.constFind(date.serial);
    if (it != m_dates.constEnd()) return *it;
    const QString text = gZel.FormatDate(rt::Variant(date));
    m_dates.insert(date.serial, text);
    return text;
}

// Clears every cache, and resets the two one-time lookups so they run again. m_balanceAccount is
// left as it is, since its hash is already empty.
void StoredRegisterSource::Forget() {
    m_accountNames.clear();
    m_payeeNames.clear();
    m_itemNames.clear();
    m_accountTypes.clear();
    m_categories.clear();
    m_subCategories.clear();
    m_classItems.clear();
    m_classSubItems.clear();
    m_numberTypes.clear();
    m_atm.clear();
    m_transferCategory.reset();
    m_classifications.reset();
    m_balances.clear();
}

StoredRegisterSource& RegisterSource() {
    // Built on first use and shared by every caller for the rest of the run.
    static StoredRegisterSource source;
    return source;
}
