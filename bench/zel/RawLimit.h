#pragma once
// The physical limit of an opening's recalculation: a plain SQLCipher program, with no library in
// between, that opens a data file with its key, reads every transaction once, computes every fund
// account's running balances in register order by date and writes each of them once, with the
// accounts' balances, in one transaction.
#include <QString>
#include <cstdint>

namespace zelbench {

// Runs the pass on the data file at `path`; gives the number of running balances written.
long rawRecalculation(const QString& path);

// The floor of an opening of a file closed properly, which rewrites nothing: open the file with
// its key and read every transaction and every stored running balance once, with the fields an
// opening's recalculation reads. Gives the number of rows read.
long rawOpenAndRead(const QString& path);

// The floor of a write at the start of a register: with the file open (keyed once, held as the
// library holds it), in one transaction, read the account's rows in register order by date with
// their stored running balances, move each balance by `delta` and write it back by its key, one
// prepared UPDATE per row, and commit. Gives the number of running balances written.
class RawBalanceRewrite {
public:
    RawBalanceRewrite(const QString& path, int32_t account);
    ~RawBalanceRewrite();
    RawBalanceRewrite(const RawBalanceRewrite&) = delete;
    RawBalanceRewrite& operator=(const RawBalanceRewrite&) = delete;

    long run(int64_t delta);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace zelbench
