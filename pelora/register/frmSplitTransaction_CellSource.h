#pragma once
// What the transaction dialogs read of the open data file beyond the register's cell source: one
// stored transaction and one account's type, each found by its key.
#include "pelora/register/modAccountRegister_Cells.h"

#include <cstdint>
#include <optional>

// The stored transaction, or nothing when it cannot be read.
std::optional<RegisterRecord> ReadTransactionRow(int32_t transactionRecordNumber);
// The account's type, or nothing when it cannot be read.
std::optional<int32_t> ReadAccountType(int32_t accountNumber);

namespace vbf {
class ComboBox;
}
// Puts a stored key into a pick list: the line carrying it is selected (ListIndex written only
// when it differs, so no needless Click runs); without one the list shows the fallback text with
// no line selected.
void ShowStoredKey(vbf::ComboBox& combo, const rt::Variant& key, const QString& fallback);
