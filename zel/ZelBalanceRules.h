#pragma once
// The rules that the price and balance operations share: which transaction rows count for an
// account, the signed amount of a counted row for a fund account, the change of quantity held
// that a row brings, the register orders, the system price type, and a workspace transaction that
// rolls back unless committed.
//
// Counted rows are read with one query that also carries each split part's parent (through
// SplitTransactionInfo), so no routine looks rows up one by one while it walks a register.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

namespace dao {
class QueryRow;
}

namespace zel::balance {

// Raises one of the library's error numbers.
[[noreturn]] void fail(long number);

// Begins a transaction on the default workspace; rolls it back when destroyed before commit().
class WorkspaceTransaction {
public:
    WorkspaceTransaction();
    ~WorkspaceTransaction();
    WorkspaceTransaction(const WorkspaceTransaction&) = delete;
    WorkspaceTransaction& operator=(const WorkspaceTransaction&) = delete;
    void commit();

private:
    bool open_ = true;
};

// Optional arguments: the value as a 32-bit integer (half to even), a double, a date; nullopt
// when it does not convert.
std::optional<int32_t> asLong(const rt::Variant& value);
std::optional<double> asDouble(const rt::Variant& value);
std::optional<rt::Date> asDate(const rt::Variant& value);

// A field of a query row read as a 32-bit integer, nothing when it is Null.
std::optional<int32_t> optionalLong(const dao::QueryRow& row, int index);

// The day of a date without its time of day, and the next day.
rt::Date dayOf(rt::Date date);
rt::Date nextDay(rt::Date date);

// A TransactionRecord row of an account's register with its split parent, if it is a split part
// (the parent is looked up for split-part rows only).
struct RegisterRow {
    int32_t number = 0;
    int type = 0;
    int recordType = 0;
    std::optional<int32_t> account{};
    std::optional<int32_t> other{};
    rt::Currency total{};
    rt::Date date{};
    std::optional<int32_t> parent{};       // the parent's record number, when linked
    bool parentFound = false;              // the parent row exists
    std::optional<int32_t> parentAccount{};  // the parent's AccountNumber
};

// The counted rows (common and split-part records) that name account `a` in either account field,
// meeting `condition` (an SQL condition on alias T1 with "?" placeholders for `params`, or empty),
// in register order `order` (0 by date, 1 by number, 2 by entry order).
std::vector<RegisterRow> readRegister(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                      const dao::Params& params, int order);

// readRegister's rows, read together with the running balances stored for account a: `stored`
// is given the record number and stored balance of every row that names a and meets the
// condition, counted or not (a voided row may still hold one), so that a recalculation from a
// place reads the transactions there once.
std::vector<RegisterRow> readRegisterAndStored(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                               const dao::Params& params, int order,
                                               const std::function<void(int32_t, rt::Currency)>& stored);

// A set of account numbers that answers whether it holds one with a look into a table from its
// smallest number to its largest (account numbers are 16-bit, often negative).
class AccountSet {
public:
    explicit AccountSet(const std::vector<int32_t>& accounts);
    bool has(std::optional<int32_t> a) const
    {
        if (!a || *a < first_)
            return false;
        const auto i = size_t(int64_t(*a) - first_);
        return i < in_.size() && in_[i];
    }

private:
    int32_t first_ = 0;
    std::vector<char> in_;
};

// Where each row stands in rows sorted by record number: a table from the smallest number to the
// largest when the numbers are dense enough (as a file's are), a hash table otherwise.
class RecordIndex {
public:
    explicit RecordIndex(const std::vector<RegisterRow>& rowsByNumber);
    std::optional<size_t> find(int32_t record) const;

private:
    int32_t first_ = 0;
    std::vector<int32_t> dense_;  // position + 1, 0 for none
    std::unordered_map<int32_t, size_t> sparse_;
};

// The registers of several fund accounts at once: for each of `accounts`, the counted rows that
// name it in either account field, in register order `order`, as readRegister gives them one
// account at a time. The transactions are read in one pass and put in order here, so that
// recalculating every account costs one reading of the file's transactions.
struct Registers {
    std::vector<RegisterRow> rows;                          // the counted rows read, by record number
    std::map<int32_t, std::vector<const RegisterRow*>> of;  // each account's rows, in order
};
Registers readRegisters(const dao::DatabasePtr& db, const std::vector<int32_t>& accounts, int order);

// Whether a counted row changes fund account a: a split part whose parent stands in a carries no
// amount of its own there. Raises zelENFatalErr for a part without its link or with a parent
// without an account, and 3021 for a link to a missing parent.
bool countsFor(const RegisterRow& row, int32_t a);

// The change of fund account a's balance that a counted row brings; zelENFatalErr when the row's
// transaction type has no sign for the account.
rt::Currency signedAmount(const RegisterRow& row, int32_t a);

// The change of quantity held in account a that a counted row of `type` with `quantity` brings;
// `inAccountField` tells whether a is the row's AccountNumber (only transfers look at it).
double quantityChange(int type, bool inAccountField, double quantity);

// The ORDER BY clause of register order `order` on columns prefixed by `alias` ("T1." or empty);
// `descending` reverses every key.
QString orderClause(int order, const QString& alias, bool descending = false);

// The kinds of key of register order `order`, first key first, as its ORDER BY clause lists them
// (zelFTVOTByDate: date, number, record number; zelFTVOTByNumber: number, date, record number;
// entry order: record number).
const std::vector<int>& orderKeySequence(int order);

// Two keys of one kind (a date for zelFTVOTByDate, a number text for zelFTVOTByNumber, a record
// number for entry order) compared as the engine orders them: -1, 0 or 1. The program's register
// sorts its rows with it, so its order and the running balances' order are one.
int compareOrderKeys(int kind, const rt::Variant& x, const rt::Variant& y);

// Two number texts compared as the engine orders them (rt::StrComp936): -1, 0 or 1. Texts of
// plain ASCII characters, which most numbers are, are compared here without the code page's
// tables; sorting twenty thousand rows by number compares them some three hundred thousand times.
int compareNumberTexts(QStringView x, QStringView y);

// The number of the system price type (PriceTypeAttr 1); zelENFatalErr when the file has none.
int32_t systemPriceType(const dao::DatabasePtr& db);

// A counted row of an investment item in an account, as the quantity rule reads it.
struct ItemRow {
    int32_t item = 0;
    int type = 0;
    bool inAccountField = false;  // the account is the row's AccountNumber
    double quantity = 0;
    rt::Date date;
};

// The counted rows with an item that name account `a` in either account field and meet
// `condition` (on alias T1, "?" placeholders for `params`, or empty), by date.
std::vector<ItemRow> readItemRows(const dao::DatabasePtr& db, int32_t a, const QString& condition,
                                  const dao::Params& params);

// The quantity of each item held by the given rows; an item without rows is absent.
std::map<int32_t, double> holdings(const std::vector<ItemRow>& rows);

// Whether a transaction type carries a unit price (buy, sell, reinvested dividend or interest).
bool isPriceBearing(int type);

} // namespace zel::balance
