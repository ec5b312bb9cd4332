#pragma once
// The built-in rows of a new data file: the identity row, the investment item types with their
// price type, pairings and allowed transaction types, the special transaction-number kinds, the
// reserved categories, the system budget and the built-in chart-and-report definitions.
#include <QString>
#include <QStringList>

namespace zel {

// The statements that write the built-in rows of `table` right after it was created, in
// writing order; empty for a table that a new file leaves empty.
QStringList InitialRows(const QString& table);

} // namespace zel
