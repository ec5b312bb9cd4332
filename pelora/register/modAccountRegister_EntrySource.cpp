// The stored row of a transaction and the cell builders' look-ups, read through the open table
// recordsets of the data file (each an equality seek on its primary index).
#include "pelora/register/modAccountRegister_Entry.h"

#include "pelora/modGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"

namespace {

// Seeks a table recordset on its primary index; false when the row is missing.
bool seek(const dao::RecordsetPtr& rs, long key) {
    if (!rs)
        return false;
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(u"=", rt::Variant(int(key)));
    return !rs->NoMatch();
}

QString text(const rt::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

} // namespace

std::optional<RegisterRecord> ReadRegisterRecord(int32_t transactionRecordNumber) {
    if (!seek(rsTransactionRecord, transactionRecordNumber))
        return std::nullopt;
    const dao::Recordset& rs = *rsTransactionRecord;
    RegisterRecord r;
    r.transactionRecordNumber = transactionRecordNumber;
    r.accountNumber = rs("AccountNumber");
    r.transactionType = rs("TransactionType").toLong();
    r.transactionRecordType = rs("TransactionRecordType").toLong();
    r.transactionDate = rs("TransactionDate").toDate();
    r.transactionNumber = text(rs("TransactionNumber"));
    r.toOrFundAccountNumber = rs("ToOrFundAccountNumber");
    r.payeeNumber = rs("PayeeNumber");
    r.categoryNumber = rs("CategoryNumber");
    r.subCategoryNumber = rs("SubCategoryNumber");
    r.transactionFlagType = rs("TransactionFlagType").toLong();
    const rt::Variant total = rs("Total");
    r.total = total.isNull() ? rt::Currency() : total.toCurrency();
    r.accountItemNumber = rs("AccountItemNumber");
    const rt::Variant q = rs("Quantity"), p = rs("Price");
    r.quantity = q.isNull() ? 0 : q.toDouble();
    r.price = p.isNull() ? 0 : p.toDouble();
    r.comment = rs("Comment");
    r.classification1ItemNumber = rs("Classification1ItemNumber");
    r.classification1SubItemNumber = rs("Classification1SubItemNumber");
    r.classification2ItemNumber = rs("Classification2ItemNumber");
    r.classification2SubItemNumber = rs("Classification2SubItemNumber");
    return r;
}

std::optional<EntryAccount> ReadEntryAccount(int32_t accountNumber) {
    if (!seek(rsAccount, accountNumber))
        return std::nullopt;
    return EntryAccount{rsAccount->Fields("AccountType").toLong(), text(rsAccount->Fields("AccountName"))};
}

std::optional<QString> RecordsetCellSource::AccountName(long n) const {
    if (!seek(rsAccount, n))
        return std::nullopt;
    return text(rsAccount->Fields("AccountName"));
}
std::optional<QString> RecordsetCellSource::PayeeName(long n) const {
    if (!seek(rsPayee, n))
        return std::nullopt;
    return text(rsPayee->Fields("PayeeName"));
}
std::optional<RegisterCategoryRow> RecordsetCellSource::Category(long n) const {
    if (!seek(rsCategory, n))
        return std::nullopt;
    return RegisterCategoryRow{n, rsCategory->Fields("CategoryType").toLong(), rsCategory->Fields("CategoryAttr").toLong(),
                               text(rsCategory->Fields("CategoryName"))};
}
std::optional<RegisterSubCategoryRow> RecordsetCellSource::SubCategory(long n) const {
    if (!seek(rsSubCategory, n))
        return std::nullopt;
    return RegisterSubCategoryRow{rsSubCategory->Fields("CategoryNumber").toLong(),
                                  text(rsSubCategory->Fields("SubCategoryName"))};
}
std::optional<long> RecordsetCellSource::TransactionNumberType(const QString& t) const {
    if (!rsTransactionNumberType)
        return std::nullopt;
    rsTransactionNumberType->setIndex(QStringLiteral("TransactionNumberTypeTransactionNumberIndex"));
    rsTransactionNumberType->Seek(u"=", rt::Variant(t));
    if (rsTransactionNumberType->NoMatch())
        return std::nullopt;
    return rsTransactionNumberType->Fields("TransactionNumberTypeNumber").toLong();
}
bool RecordsetCellSource::IsATMNumber(const QString& t) const { return gZel.IsATMNumber(rsTransactionNumberType, t); }
std::optional<long> RecordsetCellSource::TransferCategoryNumber() const {
    if (!gDb)
        return std::nullopt;
    dao::RecordsetPtr rs =
        gDb->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=10"), dao::dbOpenSnapshot);
    std::optional<long> n;
    if (!rs->EOF_())
        n = rs->Fields("CategoryNumber").toLong();
    rs->Close();
    return n;
}
std::optional<rt::Currency> RecordsetCellSource::Balance(long, long) const { return std::nullopt; }
std::optional<QString> RecordsetCellSource::AccountItemName(long n) const {
    if (!seek(rsAccountItem, n))
        return std::nullopt;
    return text(rsAccountItem->Fields("AccountItemName"));
}
std::optional<long> RecordsetCellSource::ClassificationNumber(int which) const {
    if (!rsClassification)
        return std::nullopt;
    rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
    if (rsClassification->RecordCount() <= which)
        return std::nullopt;
    rsClassification->MoveFirst();
    for (int i = 0; i < which && !rsClassification->EOF_(); ++i)
        rsClassification->MoveNext();
    if (rsClassification->EOF_())
        return std::nullopt;
    return rsClassification->Fields("ClassificationNumber").toLong();
}
std::optional<RegisterClassificationItemRow> RecordsetCellSource::ClassificationItem(long n) const {
    if (!seek(rsClassificationItem, n))
        return std::nullopt;
    return RegisterClassificationItemRow{rsClassificationItem->Fields("ClassificationNumber").toLong(),
                                         text(rsClassificationItem->Fields("ClassificationItemName"))};
}
std::optional<RegisterClassificationSubItemRow> RecordsetCellSource::ClassificationSubItem(long n) const {
    if (!seek(rsClassificationSubItem, n))
        return std::nullopt;
    return RegisterClassificationSubItemRow{rsClassificationSubItem->Fields("ClassificationItemNumber").toLong(),
                                            text(rsClassificationSubItem->Fields("ClassificationSubItemName"))};
}
QString RecordsetCellSource::CategoryNameTransferTo() const { return gReservedTransferTo; }
QString RecordsetCellSource::CategoryNameTransferFrom() const { return gReservedTransferFrom; }
QString RecordsetCellSource::CategoryNameSplit() const { return gReservedSplit; }
QString RecordsetCellSource::CategoryNameBuyInvestment() const { return gReservedBuyInvestment; }
QString RecordsetCellSource::DateText(rt::Date d) const {
    if (d == gZel.zelMaxDate())
        return QString();
    return rt::Format(rt::Variant(d), gDateFormat);
}
