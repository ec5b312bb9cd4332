/*
 * Three reads on the open data file for the split dialog: a TransactionRecord row by its number,
 * an account's type, and setting a list to a stored key. Each read gives nothing instead of
 * throwing when the row is missing or the read fails.
 */
#include "pelora/register/frmSplitTransaction_CellSource.h"

#include "pelora/modGlobal.h"
#include "pelora/register/modAccountRegister_Source.h"
#include "pelora/fields/PickLists.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"

std::optional<RegisterRecord> ReadTransactionRow(int32_t n) {
    if (!rsTransactionRecord)
        return std::nullopt;
    try {
        // The index is set before every seek because the recordset is shared and may have been
        // left on another index.
        rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
        rsTransactionRecord->Seek(u"=", rt::Variant(n));
        if (rsTransactionRecord->NoMatch())
            return std::nullopt;
        return ReadRegisterRecord(*rsTransactionRecord);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int32_t> ReadAccountType(int32_t accountNumber) {
    try {
        const std::optional<int> type = StoredRegisterSource().AccountType(accountNumber);
        return type ? std::optional<int32_t>(*type) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A null key, or a key found in no item's ItemData, clears the selection and shows fallback as
// plain text.
void ShowStoredKey(vbf::ComboBox& combo, const rt::Variant& key, const QString& fallback) {
    if (!key.isNull())
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.ItemData(i) == key.toLong()) {
                // The index is set only when it differs, so a selection already shown is not set
                // again.
                if (combo.ListIndex() != i)
                    combo.setListIndex(i);
                return;
            }
    picklist::clearSelection(combo);
    combo.setText(fallback);
}
