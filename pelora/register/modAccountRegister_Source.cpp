#include "pelora/register/modAccountRegister_Source.h"

#include "pelora/modGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

namespace {

const rt::Variant& orNull(const rt::Variant& v) {
    static const rt::Variant null = rt::Variant::null();
    return (v.isNull() || v.isEmpty()) ? null : v;
}

// One equality seek on a shared table recordset; the recordset stays where the seek put it.
bool seek(const dao::RecordsetPtr& rs, const char* index, const rt::Variant& key) {
    if (!rs) return false;
    rs->setIndex(QString::fromLatin1(index));
    rs->Seek(u"=", key);
    return !rs->NoMatch();
}

template <class T, class Read>
std::optional<T> remembered(QHash<long, std::optional<T>>& cache, long key, Read&& read) {
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    std::optional<T> value = read();
    cache.insert(key, value);
    return value;
}

} // namespace

RegisterRecord ReadRegisterRecord(const dao::Recordset& rs) {
    RegisterRecord r;
    r.transactionRecordNumber = rt::CLng(rs.Fields(u"TransactionRecordNumber"));
    r.accountNumber = orNull(rs.Fields(u"AccountNumber"));
    r.transactionType = rt::CLng(rs.Fields(u"TransactionType"));
    r.transactionRecordType = rt::CLng(rs.Fields(u"TransactionRecordType"));
    r.transactionDate = rs.Fields(u"TransactionDate").toDate();
    r.transactionNumber = rs.Fields(u"TransactionNumber").toString();
    r.toOrFundAccountNumber = orNull(rs.Fields(u"ToOrFundAccountNumber"));
    r.payeeNumber = orNull(rs.Fields(u"PayeeNumber"));
    r.categoryNumber = orNull(rs.Fields(u"CategoryNumber"));
    r.subCategoryNumber = orNull(rs.Fields(u"SubCategoryNumber"));
    r.transactionFlagType = rt::CLng(rs.Fields(u"TransactionFlagType"));
    r.total = rt::CCur(rs.Fields(u"Total"));
    r.accountItemNumber = orNull(rs.Fields(u"AccountItemNumber"));
    r.quantity = rt::CDbl(rs.Fields(u"Quantity"));
    r.price = rt::CDbl(rs.Fields(u"Price"));
    r.comment = rs.Fields(u"Comment");
    r.classification1ItemNumber = orNull(rs.Fields(u"Classification1ItemNumber"));
    r.classification1SubItemNumber = orNull(rs.Fields(u"Classification1SubItemNumber"));
    r.classification2ItemNumber = orNull(rs.Fields(u"Classification2ItemNumber"));
    r.classification2SubItemNumber = orNull(rs.Fields(u"Classification2SubItemNumber"));
    return r;
}

std::optional<QString> StoredRegisterSource::AccountName(long n) const {
    return remembered(m_accountNames, n, [&]() -> std::optional<QString> {
        if (!seek(rsAccount, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rsAccount->Fields(u"AccountName").toString();
    });
}

std::optional<int> StoredRegisterSource::AccountType(long n) const {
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
    if (!text.isEmpty() && seek(rsTransactionNumberType, "TransactionNumberTypeTransactionNumberIndex", rt::Variant(text)))
        value = rt::CLng(rsTransactionNumberType->Fields(u"TransactionNumberTypeNumber"));
    m_numberTypes.insert(text, value);
    return value;
}

bool StoredRegisterSource::IsATMNumber(const QString& text) const {
    const auto it = m_atm.constFind(text);
    if (it != m_atm.constEnd()) return *it;
    const bool atm = rsTransactionNumberType && gZel.IsATMNumber(rsTransactionNumberType, text);
    m_atm.insert(text, atm);
    return atm;
}

std::optional<long> StoredRegisterSource::TransferCategoryNumber() const {
    if (!m_transferCategory) {
        std::optional<long> n;
        dao::RecordsetPtr q = gDb->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") + rt::Str(rt::Variant(int32_t(zelCAReservedTransfer))),
            dao::dbOpenSnapshot);
        if (!q->EOF_()) n = rt::CLng(q->Fields(0));
        q->Close();
        m_transferCategory = n;
    }
    return *m_transferCategory;
}

std::optional<rt::Currency> StoredRegisterSource::Balance(long transactionRecordNumber, long accountNumber) const {
    if (m_balancesLoaded && accountNumber == m_balanceAccount) {
        const auto it = m_balances.constFind(transactionRecordNumber);
        if (it == m_balances.constEnd()) return std::nullopt;
        return *it;
    }
    if (!rsBalanceInfo) return std::nullopt;
    rsBalanceInfo->setIndex(QStringLiteral("PrimaryIndex"));
    rsBalanceInfo->Seek(u"=", rt::Variant(int32_t(transactionRecordNumber)), rt::Variant(int32_t(accountNumber)));
    if (rsBalanceInfo->NoMatch()) return std::nullopt;
    return rt::CCur(rsBalanceInfo->Fields(u"Balance"));
}

void StoredRegisterSource::LoadBalances(long accountNumber) {
    m_balances.clear();
    m_balancesLoaded = false;
    dao::RecordsetPtr q = gDb->OpenRecordset(
        QStringLiteral("SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber=") +
            rt::Str(rt::Variant(int32_t(accountNumber))),
        dao::dbOpenSnapshot);
    m_balances.reserve(int(q->RecordCount()));
    for (; !q->EOF_(); q->MoveNext())
        m_balances.insert(rt::CLng(q->Fields(0)), rt::CCur(q->Fields(1)));
    q->Close();
    m_balanceAccount = accountNumber;
    m_balancesLoaded = true;
}

std::optional<QString> StoredRegisterSource::AccountItemName(long n) const {
    return remembered(m_itemNames, n, [&]() -> std::optional<QString> {
        if (!seek(rsAccountItem, "PrimaryIndex", rt::Variant(int32_t(n)))) return std::nullopt;
        return rsAccountItem->Fields(u"AccountItemName").toString();
    });
}

std::optional<long> StoredRegisterSource::ClassificationNumber(int which) const {
    if (!m_classifications) {
        std::vector<long> numbers;
        if (rsClassification) {
            rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
            if (rsClassification->RecordCount() > 0)
                for (rsClassification->MoveFirst(); !rsClassification->EOF_(); rsClassification->MoveNext())
                    numbers.push_back(rt::CLng(rsClassification->Fields(u"ClassificationNumber")));
        }
        m_classifications = numbers;
    }
    if (which < 0 || which >= int(m_classifications->size())) return std::nullopt;
    return (*m_classifications)[std::size_t(which)];
}

int StoredRegisterSource::ClassificationCount() const {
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

QString StoredRegisterSource::CategoryNameTransferTo() const { return gReservedTransferTo; }
QString StoredRegisterSource::CategoryNameTransferFrom() const { return gReservedTransferFrom; }
QString StoredRegisterSource::CategoryNameSplit() const { return gReservedSplit; }
QString StoredRegisterSource::CategoryNameBuyInvestment() const { return gReservedBuyInvestment; }

QString StoredRegisterSource::DateText(rt::Date date) const {
    const auto it = m_dates.constFind(date.serial);
    if (it != m_dates.constEnd()) return *it;
    const QString text = gZel.FormatDate(rt::Variant(date));
    m_dates.insert(date.serial, text);
    return text;
}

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
    m_balancesLoaded = false;
}

StoredRegisterSource& RegisterSource() {
    static StoredRegisterSource source;
    return source;
}
