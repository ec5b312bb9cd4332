#pragma once
// The physical limit of an opening's recalculation: a plain SQLCipher program, with no library in
// between, that opens a data file with its key, reads every transaction once, computes every fund
// account's running balances in register order by date and writes each of them once, with the
// accounts' balances, in one transaction.
#include <QString>

namespace zelbench {

// Runs the pass on the data file at `path`; gives the number of running balances written.
long rawRecalculation(const QString& path);

} // namespace zelbench
