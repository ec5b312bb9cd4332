#include "pelora/register/frmSplitTransaction_CellSource.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

namespace {

// Positions a table recordset on the row of the key; false when there is none or the seek fails.
bool seek(const dao::RecordsetPtr& rs, long key) {
    if (!rs)
        return false;
    try {
        rs->setIndex(QStringLiteral("PrimaryIndex"));
        rs->Seek(u"=", rt::Variant(static_cast<int32_t>(key)));
        return !rs->NoMatch();
    } catch (const std::exception&) {
        return false;
    }
}

template <class F>
auto readOr(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString text(const rt::Variant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

std::optional<QString> DataFileCellSource::AccountName(long n) const {
    if (!seek(rsAccount, n))
        return std::nullopt;
    return readOr([&] { return text(rsAccount->Fields("AccountName")); });
}

std::optional<QString> DataFileCellSource::PayeeName(long n) const {
    if (!seek(rsPayee, n))
        return std::nullopt;
    return readOr([&] { return text(rsPayee->Fields("PayeeName")); });
}

std::optional<RegisterCategoryRow> DataFileCellSource::Category(long n) const {
    if (!seek(rsCategory, n))
        return std::nullopt;
    return readOr([&] {
        return RegisterCategoryRow{n, rsCategory->Fields("CategoryType").toLong(), rsCategory->Fields("CategoryAttr").toLong(),
                                   text(rsCategory->Fields("CategoryName"))};
    });
}

std::optional<RegisterSubCategoryRow> DataFileCellSource::SubCategory(long n) const {
    if (!seek(rsSubCategory, n))
        return std::nullopt;
    return readOr([&] {
        return RegisterSubCategoryRow{rsSubCategory->Fields("CategoryNumber").toLong(),
                                      text(rsSubCategory->Fields("SubCategoryName"))};
    });
}

std::optional<long> DataFileCellSource::TransactionNumberType(const QString& number) const {
    auto found = readOr([&]() -> long {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM TransactionNumberType"), dao::dbOpenSnapshot);
        long result = -1;
        for (; !rs->EOF_(); rs->MoveNext())
            if (text(rs->Fields("TransactionNumberTypeTransactionNumber")) == number) {
                result = rs->Fields("TransactionNumberTypeNumber").toLong();
                break;
            }
        rs->Close();
        return result;
    });
    if (!found || *found < 0)
        return std::nullopt;
    return found;
}

bool DataFileCellSource::IsATMNumber(const QString& number) const {
    auto found = readOr([&] {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionNumberType WHERE TransactionNumberTypeAttr=%1").arg(zelTNTAATM),
            dao::dbOpenSnapshot);
        const bool atm = !rs->EOF_() && text(rs->Fields("TransactionNumberTypeTransactionNumber")) == number;
        rs->Close();
        return atm;
    });
    return found.value_or(false);
}

std::optional<long> DataFileCellSource::TransferCategoryNumber() const {
    auto found = readOr([&]() -> long {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1").arg(zelCAReservedTransfer),
            dao::dbOpenSnapshot);
        const long n = rs->EOF_() ? LONG_MIN : rs->Fields("CategoryNumber").toLong();
        rs->Close();
        return n;
    });
    if (!found || *found == LONG_MIN)
        return std::nullopt;
    return found;
}

std::optional<rt::Currency> DataFileCellSource::Balance(long, long) const { return std::nullopt; }

std::optional<QString> DataFileCellSource::AccountItemName(long n) const {
    if (!seek(rsAccountItem, n))
        return std::nullopt;
    return readOr([&] { return text(rsAccountItem->Fields("AccountItemName")); });
}

std::optional<long> DataFileCellSource::ClassificationNumber(int which) const {
    auto found = readOr([&]() -> long {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT ClassificationNumber FROM Classification ORDER BY ClassificationNumber"),
            dao::dbOpenSnapshot);
        long n = LONG_MIN;
        for (int i = 0; !rs->EOF_(); rs->MoveNext(), ++i)
            if (i == which) {
                n = rs->Fields("ClassificationNumber").toLong();
                break;
            }
        rs->Close();
        return n;
    });
    if (!found || *found == LONG_MIN)
        return std::nullopt;
    return found;
}

std::optional<RegisterClassificationItemRow> DataFileCellSource::ClassificationItem(long n) const {
    if (!seek(rsClassificationItem, n))
        return std::nullopt;
    return readOr([&] {
        return RegisterClassificationItemRow{rsClassificationItem->Fields("ClassificationNumber").toLong(),
                                             text(rsClassificationItem->Fields("ClassificationItemName"))};
    });
}

std::optional<RegisterClassificationSubItemRow> DataFileCellSource::ClassificationSubItem(long n) const {
    if (!seek(rsClassificationSubItem, n))
        return std::nullopt;
    return readOr([&] {
        return RegisterClassificationSubItemRow{rsClassificationSubItem->Fields("ClassificationItemNumber").toLong(),
                                                text(rsClassificationSubItem->Fields("ClassificationSubItemName"))};
    });
}

QString DataFileCellSource::CategoryNameTransferTo() const { return gReservedTransferTo; }
QString DataFileCellSource::CategoryNameTransferFrom() const { return gReservedTransferFrom; }
QString DataFileCellSource::CategoryNameSplit() const { return gReservedSplit; }
QString DataFileCellSource::CategoryNameBuyInvestment() const { return gReservedBuyInvestment; }
QString DataFileCellSource::DateText(rt::Date date) const {
    return rt::Format(rt::Variant(date), gDateFormat);
}

std::optional<RegisterRecord> ReadTransactionRow(int32_t n) {
    if (!seek(rsTransactionRecord, n))
        return std::nullopt;
    return readOr([&] {
        const dao::RecordsetPtr& rs = rsTransactionRecord;
        RegisterRecord r;
        r.transactionRecordNumber = n;
        r.accountNumber = rs->Fields("AccountNumber");
        r.transactionType = rs->Fields("TransactionType").toLong();
        r.transactionRecordType = rs->Fields("TransactionRecordType").toLong();
        const rt::Variant date = rs->Fields("TransactionDate");
        r.transactionDate = date.isNull() ? gZel.zelMaxDate() : date.toDate();
        r.transactionNumber = text(rs->Fields("TransactionNumber"));
        r.toOrFundAccountNumber = rs->Fields("ToOrFundAccountNumber");
        r.payeeNumber = rs->Fields("PayeeNumber");
        r.categoryNumber = rs->Fields("CategoryNumber");
        r.subCategoryNumber = rs->Fields("SubCategoryNumber");
        const rt::Variant flag = rs->Fields("TransactionFlagType");
        r.transactionFlagType = flag.isNull() ? 0 : flag.toLong();
        const rt::Variant total = rs->Fields("Total");
        r.total = total.isNull() ? rt::Currency() : total.toCurrency();
        r.accountItemNumber = rs->Fields("AccountItemNumber");
        const rt::Variant quantity = rs->Fields("Quantity"), price = rs->Fields("Price");
        r.quantity = quantity.isNull() ? 0 : quantity.toDouble();
        r.price = price.isNull() ? 0 : price.toDouble();
        r.comment = rs->Fields("Comment");
        r.classification1ItemNumber = rs->Fields("Classification1ItemNumber");
        r.classification1SubItemNumber = rs->Fields("Classification1SubItemNumber");
        r.classification2ItemNumber = rs->Fields("Classification2ItemNumber");
        r.classification2SubItemNumber = rs->Fields("Classification2SubItemNumber");
        return r;
    });
}

std::optional<int32_t> ReadAccountType(int32_t accountNumber) {
    if (!seek(rsAccount, accountNumber))
        return std::nullopt;
    return readOr([&] { return rsAccount->Fields("AccountType").toLong(); });
}
