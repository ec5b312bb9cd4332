/*
 * Loads, by key, the rows the Edit-menu rebuild looks at, and stores each row it finds in the
 * matching map of MenuRecords under its number. Every read goes through readRow. It runs a
 * parameterised snapshot query, hands the current row to a callback that copies the fields, and
 * turns an rt::Error into false. A missing row and a failed read therefore both leave the map
 * without an entry. ReadTransactionRecords stores the transaction first and then follows each
 * reference it holds, and each later read takes its key from a row read before it.
 */
#include "pelora/menus/modEditMenuRecords.h"

#include "platform/runtime/Error.h"

namespace menus {

namespace {

using Fields = std::function<void(const dao::Recordset&)>;

// Reads the row of `table` whose `key` is `number` and hands it to `take`; false when there is
// no such row or the read fails.
bool readRow(const dao::DatabasePtr& db, const char* table, const char* key, int32_t number, const Fields& take) {
    // The try covers opening, the callback's field reads and closing, so an rt::Error from any of
    // them makes the row count as not found.
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QLatin1String(table), QLatin1String(key)),
            dao::Params{number}, dao::dbOpenSnapshot);
        // A fresh snapshot at EOF means no row has this key. Otherwise only the current row
        // reaches take, so a key that matches several rows yields the one the query returns first.
        const bool found = !rs->EOF_();
        if (found)
            take(*rs);
        rs->Close();
        return found;
    } catch (const rt::Error&) {
        return false;
    }
}

int32_t number(const dao::Recordset& rs, const char* field) {
    return rs.Fields(QLatin1String(field)).toLong();
}

QString text(const dao::Recordset& rs, const char* field) {
    return rs.Fields(QLatin1String(field)).toString();
}

// A Null or Empty field becomes nullopt, so callers skip an unset reference instead of reading a
// record under some number. For example, a transaction with no payee never queries Payee.
std::optional<int32_t> optionalNumber(const dao::Recordset& rs, const char* field) {
    const rt::Variant v = rs.Fields(QLatin1String(field));
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toLong();
}

// The type is read only after the item row is found, using the type number from that row. A
// missing type leaves the AccountItem entry without its AccountItemType entry, and the register's
// account-item link then counts as unreadable.
void readAccountItem(const dao::DatabasePtr& db, int32_t itemNumber, MenuRecords& r) {
    AccountItemRow item;
    if (!readRow(db, "AccountItem", "AccountItemNumber", itemNumber, [&](const dao::Recordset& rs) {
            item = {number(rs, "AccountItemTypeNumber"), text(rs, "AccountItemName")};
        }))
        return;
    r.AccountItem[itemNumber] = item;
    readRow(db, "AccountItemType", "AccountItemTypeNumber", item.AccountItemTypeNumber, [&](const dao::Recordset& rs) {
        r.AccountItemType[item.AccountItemTypeNumber] = {text(rs, "AccountItemTypeName")};
    });
}

// The result of readRow is not checked here. The parent category is read whenever the map holds
// the subcategory afterwards, and that includes an entry left there by an earlier read into the
// same records.
void readSubCategory(const dao::DatabasePtr& db, int32_t subNumber, MenuRecords& r) {
    readRow(db, "SubCategory", "SubCategoryNumber", subNumber, [&](const dao::Recordset& rs) {
        r.SubCategory[subNumber] = {number(rs, "CategoryNumber"), text(rs, "SubCategoryName")};
    });
    if (const auto it = r.SubCategory.find(subNumber); it != r.SubCategory.end())
        ReadCategoryRecord(db, it->second.CategoryNumber, r);
}

void readClassificationItem(const dao::DatabasePtr& db, int32_t itemNumber, MenuRecords& r) {
    int32_t classification = 0;
    if (!readRow(db, "ClassificationItem", "ClassificationItemNumber", itemNumber, [&](const dao::Recordset& rs) {
            classification = number(rs, "ClassificationNumber");
            r.ClassificationItem[itemNumber] = {classification, text(rs, "ClassificationItemName")};
        }))
        return;
    // Runs only after the item row was found, so classification holds that row's number.
    readRow(db, "Classification", "ClassificationNumber", classification, [&](const dao::Recordset& rs) {
        r.Classification[classification] = {text(rs, "ClassificationName")};
    });
}

void readClassificationSubItem(const dao::DatabasePtr& db, int32_t subNumber, MenuRecords& r) {
    int32_t item = 0;
    if (!readRow(db, "ClassificationSubItem", "ClassificationSubItemNumber", subNumber, [&](const dao::Recordset& rs) {
            item = number(rs, "ClassificationItemNumber");
            r.ClassificationSubItem[subNumber] = {item, text(rs, "ClassificationSubItemName")};
        }))
        return;
    // Reading the parent item also reads its classification, so one subitem brings in three
    // records.
    readClassificationItem(db, item, r);
}

} // namespace

void ReadAccountRecord(const dao::DatabasePtr& db, int32_t accountNumber, MenuRecords& records) {
    readRow(db, "Account", "AccountNumber", accountNumber, [&](const dao::Recordset& rs) {
        records.Account[accountNumber] = {number(rs, "AccountType"), text(rs, "AccountName")};
    });
}

void ReadCategoryRecord(const dao::DatabasePtr& db, int32_t categoryNumber, MenuRecords& records) {
    readRow(db, "Category", "CategoryNumber", categoryNumber, [&](const dao::Recordset& rs) {
        records.Category[categoryNumber] = {number(rs, "CategoryType"), number(rs, "CategoryAttr"),
                                            text(rs, "CategoryName")};
    });
}

void ReadChartReportSubTypeRecord(const dao::DatabasePtr& db, int32_t subTypeNumber, MenuRecords& records) {
    readRow(db, "ChartReportSubType", "ChartReportSubTypeNumber", subTypeNumber, [&](const dao::Recordset& rs) {
        records.ChartReportSubType[subTypeNumber] = {number(rs, "ChartReportType")};
    });
}

// Fills the item and its type through readAccountItem, then adds (type, transaction type) pairs,
// which is the key shape the investment manager passes to count.
void ReadAccountItemRecords(const dao::DatabasePtr& db, int32_t accountItemNumber, MenuRecords& records) {
    readAccountItem(db, accountItemNumber, records);
    const auto item = records.AccountItem.find(accountItemNumber);
    if (item == records.AccountItem.end())
        return;
    const int32_t type = item->second.AccountItemTypeNumber;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionType FROM AccountItemTransactionType WHERE AccountItemTypeNumber=?"),
            dao::Params{type}, dao::dbOpenSnapshot);
        // Pairs inserted before an rt::Error stay in AccountItemTransactionType.
        for (; !rs->EOF_(); rs->MoveNext())
            records.AccountItemTransactionType.insert({type, number(*rs, "TransactionType")});
        rs->Close();
    } catch (const rt::Error&) {
        // The transaction items stay hidden: none is known to be allowed.
    }
}

void ReadTransactionRecords(const dao::DatabasePtr& db, int32_t transactionRecordNumber, MenuRecords& records) {
    TransactionRow t;
    if (!readRow(db, "TransactionRecord", "TransactionRecordNumber", transactionRecordNumber,
                 [&](const dao::Recordset& rs) {
                     t.AccountNumber = number(rs, "AccountNumber");
                     t.ToOrFundAccountNumber = optionalNumber(rs, "ToOrFundAccountNumber");
                     t.TransactionFlagType = number(rs, "TransactionFlagType");
                     t.TransactionRecordType = number(rs, "TransactionRecordType");
                     t.TransactionType = number(rs, "TransactionType");
                     t.AccountItemNumber = optionalNumber(rs, "AccountItemNumber");
                     t.PayeeNumber = optionalNumber(rs, "PayeeNumber");
                     t.CategoryNumber = optionalNumber(rs, "CategoryNumber");
                     t.SubCategoryNumber = optionalNumber(rs, "SubCategoryNumber");
                     t.Classification1ItemNumber = optionalNumber(rs, "Classification1ItemNumber");
                     t.Classification1SubItemNumber = optionalNumber(rs, "Classification1SubItemNumber");
                     t.Classification2ItemNumber = optionalNumber(rs, "Classification2ItemNumber");
                     t.Classification2SubItemNumber = optionalNumber(rs, "Classification2SubItemNumber");
                 }))
        return;
    // The transaction is stored before its references are read, so it is present even when its own
    // account is not. The register and the payment calendar then find no account and treat the row
    // as one they cannot name.
    records.TransactionRecord[transactionRecordNumber] = t;
    // The own account is always read; the other account is read only when its field is set.
    ReadAccountRecord(db, t.AccountNumber, records);
    if (t.ToOrFundAccountNumber)
        ReadAccountRecord(db, *t.ToOrFundAccountNumber, records);
    if (t.AccountItemNumber)
        readAccountItem(db, *t.AccountItemNumber, records);
    // The lambda runs inside the if, so the PayeeNumber it dereferences is set.
    if (t.PayeeNumber)
        readRow(db, "Payee", "PayeeNumber", *t.PayeeNumber, [&](const dao::Recordset& rs) {
            records.Payee[*t.PayeeNumber] = {text(rs, "PayeeName")};
        });
    if (t.CategoryNumber)
        ReadCategoryRecord(db, *t.CategoryNumber, records);
    if (t.SubCategoryNumber)
        readSubCategory(db, *t.SubCategoryNumber, records);
    // Items are read before subitems. If a subitem's item is also one of these fields, that item
    // is read again, and the later read overwrites the entry under the same number.
    for (const auto& item : {t.Classification1ItemNumber, t.Classification2ItemNumber})
        if (item)
            readClassificationItem(db, *item, records);
    for (const auto& sub : {t.Classification1SubItemNumber, t.Classification2SubItemNumber})
        if (sub)
            readClassificationSubItem(db, *sub, records);
}

} // namespace menus
