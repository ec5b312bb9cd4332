// The account, account-item, transaction-type, number and payee pick lists, and the refill
// protocol that every pick list follows.
#include "pelora/fields/PickLists.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace picklist {

Refill takeOver(vbf::ComboBox& list, bool select, int32_t number, bool keepTypedText) {
    Refill r;
    r.select = select;
    r.number = number;
    r.keepsTypedText = keepTypedText;
    // Here keepTag stays false, so setTagAfterRefill will give Tag the text of the line that gets
    // selected.
    if (select)
        return r;
    if (list.ListIndex() >= 0) {
        // If the ItemData read fails, this step ends with select still false, so the list comes
        // back with no selection.
        step([&] {
            r.number = list.ItemData(list.ListIndex());
            r.select = true;
            r.keepTag = true;
        });
    } else if (keepTypedText && !list.Text().isEmpty()) {
        r.hasTypedText = true;
        r.typedText = list.Text();
        r.keepTag = true;
    }
    return r;
}

int addLine(vbf::ComboBox& list, const QString& text, int32_t number) {
    // In a sorted list the new line can land anywhere, so the caller gets NewIndex rather than the
    // last index.
    AddListItem(&list, text, number, false);
    return list.NewIndex();
}

void clearSelection(vbf::ComboBox& list) {
    if (!list.Text().isEmpty())
        list.setText(QString());
    if (list.ListIndex() != -1)
        list.setListIndex(-1);
}

// Looks up the line whose ItemData equals r.number, from the top, so with duplicate numbers the
// first one wins. If lines carry 7, 42 and 42 and number is 42, index 1 is selected.
void selectAfterRefill(vbf::ComboBox& list, const Refill& r) {
    if (r.select) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == r.number) {
                if (list.ListIndex() != i)
                    list.setListIndex(i);
                return;
            }
        }
        // The record asked for is no longer listed, so the list is left with no selection and an
        // empty Text.
        clearSelection(list);
        return;
    }
    // A list that keeps no typed text and had no selection taken over stays exactly as Clear left
    // it.
    if (!r.keepsTypedText)
        return;
    if (r.hasTypedText) {
        if (list.Text() != r.typedText)
            list.setText(r.typedText);
    } else {
        clearSelection(list);
    }
}

void setTagAfterRefill(vbf::ComboBox& list, const Refill& r) {
    // An empty Text empties Tag even when keepTag is set, so a lost selection never leaves an old
    // Tag behind.
    if (list.Text().isEmpty())
        list.setTag(QString());
    else if (!r.keepTag)
        list.setTag(list.Text());
}

void addQueryLines(vbf::ComboBox& list, const QString& sql, const char* nameField, const char* numberField) {
    // Each row is added in its own step, so one bad row is skipped and the rest are still listed.
    // If the query cannot be opened, no lines are added.
    step([&] {
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            step([&] { addLine(list, rt::CStr(rs->Fields(nameField)), rt::CLng(rs->Fields(numberField))); });
        rs->Close();
    });
}

} // namespace picklist

using namespace picklist;

namespace {

// Walks a shared table recordset in primary-key order, adding one line per row that `wanted`
// lets through.
template <class Wanted>
void addTableLines(vbf::ComboBox& list, const dao::RecordsetPtr& rs, const char* nameField, const char* numberField,
                   Wanted&& wanted) {
    // The recordset is shared, so its index is set again on every call. The RecordCount test keeps
    // MoveFirst from running on an empty table. The walk leaves the shared recordset's current
    // record moved.
    step([&] {
        rs->setIndex(QStringLiteral("PrimaryIndex"));
        if (rs->RecordCount() == 0)
            return;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            step([&] {
                // Only the row test and the line for that row are skipped when either one fails.
                if (wanted(*rs))
                    addLine(list, rt::CStr(rs->Fields(nameField)), rt::CLng(rs->Fields(numberField)));
            });
        }
    });
}

QString transactionTypeName(int32_t type, int32_t basicAccountType) {
    // Asks the shared gZel object for the display name of one transaction type under the given
    // basic account type.
    return rt::CStr(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, type, basicAccountType,
                                                            QString(), false));
}

} // namespace

void FillAccountCombo(vbf::ComboBox& list, int32_t basicAccountTypes, bool select, int32_t accountNumber) {
    // Narrows the mask to a single bit: with both the fund and the investment bit only fund
    // accounts are listed. Without either bit, the mask is used as given, and any account sharing
    // a bit with it passes. A mask of 0 lists nothing.
    if (basicAccountTypes & zelBATFund)
        basicAccountTypes = zelBATFund;
    else if (basicAccountTypes & zelBATInvestment)
        basicAccountTypes = zelBATInvestment;
    refill(list, select, accountNumber, [&] {
        addTableLines(list, rsAccount, "AccountName", "AccountNumber", [&](dao::Recordset& rs) {
            // Each account's type is mapped to its basic-account-type bits for the test below.
            const int32_t bits = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType,
                                                                 rt::CLng(rs.Fields("AccountType")), QString()));
            return (bits & basicAccountTypes) != 0;
        });
    });
}

void FillAccountItemCombo(vbf::ComboBox& list, int32_t basicAccountType, bool select, int32_t accountItemNumber) {
    // The value is compared with = in the query, so apart from the investment case a mask of
    // several bits matches only item types stored with exactly that value.
    if (basicAccountType & zelBATInvestment)
        basicAccountType = zelBATInvestment;
    refill(list, select, accountItemNumber, [&] {
        addQueryLines(list,
                      QStringLiteral("SELECT T1.* FROM AccountItem AS T1,AccountItemType AS T2 WHERE "
                                     "T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
                          QString::number(basicAccountType),
                      "AccountItemName", "AccountItemNumber");
    });
}

// Does not use refill, because Tag records where the lines came from rather than the accepted
// text: either the item type number or empty. setTagAfterRefill is never called here.
void FillItemTransactionTypeCombo(vbf::ComboBox& typeList, vbf::ComboBox& itemList, int32_t basicAccountType,
                                  bool select, int32_t transactionType) {
    const Refill r = takeOver(typeList, select, transactionType);
    step([&] { typeList.Clear(); });
    if (itemList.ListIndex() >= 0) {
        step([&] {
            // Seeks the selected item on the shared item recordset. If the Seek or the field read
            // fails, the outer step ends with no lines and Tag unchanged.
            rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
            rsAccountItem->Seek("=", rt::Variant(itemList.ItemData(itemList.ListIndex())));
            const int32_t itemType = rt::CLng(rsAccountItem->Fields("AccountItemTypeNumber"));
            step([&] {
                dao::RecordsetPtr rs = gDb->OpenRecordset(
                    QStringLiteral("SELECT * FROM AccountItemTransactionType WHERE AccountItemTypeNumber=") +
                        QString::number(itemType) + QStringLiteral(" ORDER BY TransactionType"),
                    dao::dbOpenSnapshot);
                for (; !rs->EOF_(); rs->MoveNext()) {
                    step([&] {
                        const int32_t type = rt::CLng(rs->Fields("TransactionType"));
                        if (type != zelTTSplitShares)
                            addLine(typeList, transactionTypeName(type, basicAccountType), type);
                    });
                }
                rs->Close();
            });
            // Set only after the lines for this item type are in.
            typeList.setTag(QString::number(itemType));
        });
    } else {
        step([&] {
            // Without a selected item, the types come from the basic account type's collection. A
            // result that is not an array, or an empty array, leaves the list empty.
            const rt::Variant types = gZel.GetBasicAccountTransactionTypeInfo(
                zelBasicAccountTransactionTypeCollection, zelTTNone, basicAccountType, QString(), false);
            if (types.isArray() && types.ubound() >= types.lbound()) {
                for (int i = types.lbound(); i <= types.ubound(); ++i) {
                    const int32_t type = rt::CLng(types(i));
                    if (type != zelTTSplitShares)
                        addLine(typeList, transactionTypeName(type, basicAccountType), type);
                }
            }
        });
        typeList.setTag(QString());
    }
    step([&] { selectAfterRefill(typeList, r); });
}

void FillTransactionNumberCombo(vbf::ComboBox& list, bool select, int32_t numberTypeNumber) {
    // keepTypedText is true, so a number the user typed that matches no line, such as "1234", is
    // put back as Text after the refill.
    const Refill r = takeOver(list, select, numberTypeNumber, /*keepTypedText=*/true);
    step([&] { list.Clear(); });
    addTableLines(list, rsTransactionNumberType, "TransactionNumberTypeTransactionNumber",
                  "TransactionNumberTypeNumber", [](dao::Recordset&) { return true; });
    step([&] { selectAfterRefill(list, r); });
}

void FillPayeeCombo(vbf::ComboBox& list, bool select, int32_t payeeNumber) {
    // The standard refill, with every payee row passing the filter.
    refill(list, select, payeeNumber, [&] {
        addTableLines(list, rsPayee, "PayeeName", "PayeeNumber", [](dao::Recordset&) { return true; });
    });
}
