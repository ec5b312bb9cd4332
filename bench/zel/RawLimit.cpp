#include "bench/zel/RawLimit.h"

#include "platform/db/Collation.h"
#include "tests/zel/ZelInvariants.h"
#include "zel/ZelAccessCode.h"
#include "zel/ZelEnums.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelbench {

namespace {

using zeltest::invariants::TxRow;

class Connection {
public:
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE, so a missing file throws here instead of
    // making an empty database.
    explicit Connection(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
        const QByteArray key = zel::ZelAccessCode().toUtf8();
        sqlite3_key(db_, key.constData(), key.size());
        // Text columns are declared with the file's Chinese collation; the register order needs it.
        dao::installCollationAndFunctions(db_);
        // The same page size, cache, locking and journal as the library's database layer; no
        // foreign key checks, which a floor does not pay for (the library's balance rows are
        // written without changing a key).
        exec("PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000; PRAGMA locking_mode=EXCLUSIVE;"
             "PRAGMA journal_mode=TRUNCATE;");
    }
    // Statements still open are left to their owners, who must finalize them before this runs.
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Any failure becomes a runtime_error carrying the engine's message, or "?" when there is
    // none; the message is freed before the throw.
    void exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
    // The caller owns the statement and must finalize it; a failed prepare throws and leaves
    // nothing to finalize.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return s;
    }

private:
    sqlite3* db_ = nullptr;
};

// Reads an account column: false for a Null.
bool account(sqlite3_stmt* s, int column, int32_t& number)
{
    // sqlite3_column_int gives 0 for a Null, so without this check a missing account could not be
    // told apart from account 0.
    if (sqlite3_column_type(s, column) == SQLITE_NULL)
        return false;
    number = sqlite3_column_int(s, column);
    return true;
}

} // namespace

// The order matters: every row is read and grouped before BEGIN, so the write transaction holds no
// reading statement.
long rawRecalculation(const QString& path)
{
    Connection c(path);

    std::map<int32_t, int64_t> opening;  // fund account -> opening balance
    {
        // A std::map keeps the fund accounts ascending, so balances are written account by account
        // in number order; type 8 accounts get no register.
        sqlite3_stmt* s = c.prepare("SELECT AccountNumber,OpeningBalance FROM Account WHERE AccountType<>8");
        while (sqlite3_step(s) == SQLITE_ROW)
            opening[sqlite3_column_int(s, 0)] = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
    }
    // Split parts whose parent has no account are left out, and such parts are then treated like
    // ordinary rows.
    std::unordered_map<int32_t, int32_t> parentAccount;  // split part -> its parent's account
    {
        sqlite3_stmt* s = c.prepare("SELECT S.SplitTransactionRecordNumber,T.AccountNumber FROM SplitTransactionInfo AS S,"
                                    "TransactionRecord AS T WHERE T.TransactionRecordNumber=S.TransactionRecordNumber "
                                    "AND T.AccountNumber IS NOT NULL");
        while (sqlite3_step(s) == SQLITE_ROW)
            parentAccount[sqlite3_column_int(s, 0)] = sqlite3_column_int(s, 1);
        sqlite3_finalize(s);
    }

    // Every transaction once, in register order by date.
    std::map<int32_t, std::vector<const TxRow*>> registers;
    // The registers point into this vector, so it must not grow after the first pointer is taken;
    // they are filled only once reading has ended.
    std::vector<TxRow> rows;
    {
        // Record number breaks ties of date and number, so the register order is the same on every
        // run.
        sqlite3_stmt* s = c.prepare("SELECT TransactionRecordNumber,TransactionType,TransactionRecordType,AccountNumber,"
                                    "ToOrFundAccountNumber,TransactionDate,Total FROM TransactionRecord "
                                    "ORDER BY TransactionDate,TransactionNumber,TransactionRecordNumber");
        while (sqlite3_step(s) == SQLITE_ROW) {
            TxRow r;
            r.number = sqlite3_column_int(s, 0);
            r.type = sqlite3_column_int(s, 1);
            r.recordType = sqlite3_column_int(s, 2);
            r.hasAccount = account(s, 3, r.account);
            r.hasOther = account(s, 4, r.other);
            r.date = sqlite3_column_double(s, 5);
            r.total = rt::Currency::fromRaw(sqlite3_column_int64(s, 6));
            rows.push_back(r);
        }
        sqlite3_finalize(s);
    }
    for (const TxRow& r : rows) {
        if (!zeltest::invariants::counts(r))
            continue;
        // For a split part, the side that is its parent's own account is skipped; a part of a
        // parent in account 3 with other side 9 lands only in register 9.
        const auto parent = r.recordType == zelTRTSplit ? parentAccount.find(r.number) : parentAccount.end();
        for (const auto& [present, a] : {std::pair{r.hasAccount, r.account}, std::pair{r.hasOther, r.other}}) {
            // Accounts absent from the opening map (type 8 or unknown) get no register.
            if (!present || !opening.count(a) || (parent != parentAccount.end() && parent->second == a))
                continue;
            // A transfer between two fund accounts is pushed to both registers.
            registers[a].push_back(&r);
        }
    }

    long written = 0;
    c.exec("BEGIN");
    c.exec("DELETE FROM BalanceInfo");
    sqlite3_stmt* insert = c.prepare("INSERT INTO BalanceInfo (TransactionRecordNumber,AccountNumber,Balance) VALUES (?,?,?)");
    sqlite3_stmt* balance = c.prepare("UPDATE Account SET Balance=? WHERE AccountNumber=?");
    // Example: opening 1000 with amounts +250 then -100 writes 1250 and 1150, and Account.Balance
    // becomes 1150; an account without rows keeps its opening as its balance.
    for (const auto& [a, start] : opening) {
        rt::Currency running = rt::Currency::fromRaw(start);
        for (const TxRow* r : registers[a]) {
            rt::Currency amount;
            // A row with no signed amount for this account writes no balance and leaves the
            // running total unchanged.
            if (!zeltest::invariants::signedAmount(*r, a, amount))
                continue;
            running += amount;
            sqlite3_bind_int(insert, 1, r->number);
            sqlite3_bind_int(insert, 2, a);
            sqlite3_bind_int64(insert, 3, running.raw());
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error("cannot write a running balance");
            sqlite3_reset(insert);
            ++written;
        }
        sqlite3_bind_int64(balance, 1, running.raw());
        sqlite3_bind_int(balance, 2, a);
        sqlite3_step(balance);
        sqlite3_reset(balance);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(balance);
    c.exec("COMMIT");
    return written;
}

long rawOpenAndRead(const QString& path)
{
    Connection c(path);
    long rows = 0;
    int64_t sum = 0;
    // Every row of every query adds to one count; floats are cut to whole numbers before they are
    // summed.
    const auto readAll = [&](const char* sql, int columns) {
        sqlite3_stmt* s = c.prepare(sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sum += sqlite3_column_type(s, i) == SQLITE_FLOAT ? int64_t(sqlite3_column_double(s, i))
                                                                 : sqlite3_column_int64(s, i);
            ++rows;
        }
        sqlite3_finalize(s);
    };
    readAll("SELECT AccountNumber,AccountType,OpeningBalance,Balance FROM Account", 4);
    readAll("SELECT TransactionRecordNumber,SplitTransactionRecordNumber FROM SplitTransactionInfo", 2);
    // length() reads the text column without handing its characters back.
    readAll("SELECT TransactionRecordNumber,TransactionType,TransactionRecordType,AccountNumber,ToOrFundAccountNumber,"
            "TransactionDate,length(TransactionNumber),AccountItemNumber,TransactionFlagType,Quantity,Price,Total "
            "FROM TransactionRecord", 12);
    readAll("SELECT TransactionRecordNumber,AccountNumber,Balance FROM BalanceInfo", 3);
    if (sum == 42)
        ++rows;  // keeps the reading from being left out
    return rows;
}

// Built once and reused by every run, so the key, the preparing and the row buffer cost nothing
// per run.
struct RawBalanceRewrite::Impl {
    Connection c;
    int32_t account;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    std::vector<std::pair<int32_t, int64_t>> rows;

    // ?1 appears three times in the read, so a single bind covers the join and both account
    // columns.
    Impl(const QString& path, int32_t a) : c(path), account(a)
    {
        // Every row of the register (at its start every later running balance moves) with its
        // stored balance, through the account indexes and the balances' key.
        read = c.prepare("SELECT T.TransactionRecordNumber,T.Total,B.Balance FROM TransactionRecord AS T "
                         "JOIN BalanceInfo AS B ON B.TransactionRecordNumber=T.TransactionRecordNumber AND B.AccountNumber=?1 "
                         "WHERE T.AccountNumber=?1 OR T.ToOrFundAccountNumber=?1");
        // OR FAIL: no statement journal for each row (its page copied and encrypted per statement).
        write = c.prepare("UPDATE OR FAIL BalanceInfo SET Balance=? WHERE TransactionRecordNumber=? AND AccountNumber=?");
        c.exec("SELECT count(*) FROM sqlite_master");  // the key derived here, not in the first run
    }
    // The statements are finalized here, in the body, before the member connection is closed in
    // turn.
    ~Impl()
    {
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
};

RawBalanceRewrite::RawBalanceRewrite(const QString& path, int32_t account) : impl_(new Impl(path, account)) {}
RawBalanceRewrite::~RawBalanceRewrite() { delete impl_; }

// Example: a stored 5000 with delta 1234 is written as 6234; a following run with -1234 brings it
// back to 5000.
long RawBalanceRewrite::run(int64_t delta)
{
    Impl& m = *impl_;
    m.c.exec("BEGIN");
    m.rows.clear();
    sqlite3_bind_int(m.read, 1, m.account);
    int64_t total = 0;
    while (sqlite3_step(m.read) == SQLITE_ROW) {
        total += sqlite3_column_int64(m.read, 1);
        m.rows.emplace_back(sqlite3_column_int(m.read, 0), sqlite3_column_int64(m.read, 2) + delta);
    }
    // The reset lets the next run step the read again; the account binding stays in place.
    sqlite3_reset(m.read);
    // Written in the order of the balances' key, as the library writes them.
    std::sort(m.rows.begin(), m.rows.end());
    for (const auto& [record, balance] : m.rows) {
        sqlite3_bind_int64(m.write, 1, balance);
        sqlite3_bind_int(m.write, 2, record);
        sqlite3_bind_int(m.write, 3, m.account);
        if (sqlite3_step(m.write) != SQLITE_DONE)
            throw std::runtime_error("cannot write a running balance");
        sqlite3_reset(m.write);
    }
    m.c.exec("COMMIT");
    return long(m.rows.size()) + (total == 42 ? 1 : 0);
}

} // namespace zelbench
