#include "zel/ZelBalancesAsOfDate.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/db/JetTypes.h"
#include "platform/db/QueryRows.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace zel::balance;

namespace zel {
namespace {

// The link of a split part to its parent, as the register reads it.
struct SplitLink {
    int32_t parent = 0;
    bool parentFound = false;              // the parent row exists
    std::optional<int32_t> parentAccount;  // the parent's AccountNumber
};

// Every split part's link, by the part's record number (a part has at most one).
std::unordered_map<int32_t, SplitLink> splitLinks(const dao::DatabasePtr& db)
{
    std::unordered_map<int32_t, SplitLink> links;
    dao::ReadQueryRows(*db,
                       QStringLiteral("SELECT L.SplitTransactionRecordNumber,L.TransactionRecordNumber,"
                                      "H.TransactionRecordNumber AS ParentFound,H.AccountNumber AS ParentAccount "
                                      "FROM SplitTransactionInfo AS L LEFT JOIN TransactionRecord AS H "
                                      "ON H.TransactionRecordNumber=L.TransactionRecordNumber"),
                       {}, [&](const dao::QueryRow& q) {
                           links[q.Long(0)] = SplitLink{q.Long(1), !q.IsNull(2), optionalLong(q, 3)};
                       });
    return links;
}

// An item row with its record number.
struct Dated {
    int32_t number;
    ItemRow row;
};

// The item rows of accounts (every account, or only those named at the start), each kept for every
// account it names, and the quantities they add up to.
class ItemRowsByAccount {
public:
    ItemRowsByAccount() = default;
    explicit ItemRowsByAccount(bool everyAccount) : everyAccount_(everyAccount) {}

    void watch(int32_t account) { rows_[account]; }
    bool wants(const std::optional<int32_t>& account) const { return account && (everyAccount_ || rows_.count(*account)); }
    const std::map<int32_t, std::vector<Dated>>& accounts() const { return rows_; }

    // Keeps a row with an item for the accounts it names; a row naming one account in both
    // fields is one of its rows.
    void add(int32_t number, int type, std::optional<int32_t> account, std::optional<int32_t> other, int32_t item,
             double quantity, rt::Date date)
    {
        const auto keep = [&](int32_t named) {
            if (wants(named))
                rows_[named].push_back({number, ItemRow{item, type, account == named, quantity, date}});
        };
        if (account)
            keep(*account);
        if (other && other != account)
            keep(*other);
    }

    // The quantity of each item held in the account: its rows added up by date, rows of one date
    // by record number, as the single questions add them up.
    std::map<int32_t, double> holdingsOf(int32_t account)
    {
        std::vector<Dated>& rows = rows_[account];
        std::sort(rows.begin(), rows.end(), [](const Dated& x, const Dated& y) {
            return x.row.date.serial != y.row.date.serial ? x.row.date.serial < y.row.date.serial : x.number < y.number;
        });
        std::vector<ItemRow> sorted;
        sorted.reserve(rows.size());
        for (const Dated& r : rows)
            sorted.push_back(r.row);
        return holdings(sorted);
    }

private:
    bool everyAccount_ = false;
    std::map<int32_t, std::vector<Dated>> rows_;
};

// Adds the counted rows with an item that also meet `condition` (" AND ..." with "?" placeholders
// for `params`, or empty) to `rows`.
void readItemRowsInto(const dao::DatabasePtr& db, ItemRowsByAccount& rows, const QString& condition,
                      const dao::Params& params)
{
    dao::ReadQueryRows(*db,
                       QStringLiteral("SELECT TransactionRecordNumber,TransactionType,AccountNumber,ToOrFundAccountNumber,"
                                      "AccountItemNumber,Quantity,TransactionDate FROM TransactionRecord "
                                      "WHERE AccountItemNumber IS NOT NULL AND (TransactionRecordType= 0 OR TransactionRecordType= 4)")
                           + condition,
                       params, [&](const dao::QueryRow& q) {
                           rows.add(q.Long(0), q.Long(1), optionalLong(q, 2), optionalLong(q, 3), q.Long(4),
                                    q.Fields(5).toDouble(), q.Date(6));
                       });
}

// Adds the counted rows to the fund accounts they name, by the same rules as one account's
// register: a row counts once for each account it names, a split part not where its parent
// stands, and an account whose row cannot be counted gets that row's error instead of a balance.
class FundSums {
public:
    explicit FundSums(AccountBalances& result) : result_(result) {}

    void addFund(int32_t account, rt::Currency opening) { result_.balances[account] = opening; }

    void add(const RegisterRow& row)
    {
        if (row.account)
            addTo(*row.account, row);
        if (row.other && row.other != row.account)
            addTo(*row.other, row);
    }

private:
    void addTo(int32_t account, const RegisterRow& row)
    {
        const auto balance = result_.balances.find(account);
        if (balance == result_.balances.end())  // an investment account, or none of the file's
            return;
        try {
            if (countsFor(row, account))
                balance->second += signedAmount(row, account);
        } catch (const rt::Error& error) {
            result_.failures.emplace(account, error);
            result_.balances.erase(balance);
        }
    }

    AccountBalances& result_;
};

// One walk over the counted rows up to the day: each row is added to the fund accounts it names,
// and its item, if it has one, is kept for the investment accounts it names.
void walkFundsAndItems(const dao::DatabasePtr& db, rt::Date day, FundSums& sums, ItemRowsByAccount& itemRows)
{
    const std::unordered_map<int32_t, SplitLink> links = splitLinks(db);
    dao::ReadQueryRows(
        *db,
        QStringLiteral("SELECT TransactionRecordNumber,TransactionType,TransactionRecordType,AccountNumber,"
                       "ToOrFundAccountNumber,Total,AccountItemNumber,Quantity,TransactionDate FROM TransactionRecord "
                       "WHERE (TransactionRecordType= 0 OR TransactionRecordType= 4) AND TransactionDate<?"),
        {nextDay(day)}, [&](const dao::QueryRow& q) {
            RegisterRow row;
            row.type = q.Long(1);
            row.recordType = q.Long(2);
            row.account = optionalLong(q, 3);
            row.other = optionalLong(q, 4);
            row.total = q.Currency(5);
            if (row.recordType == zelTRTSplit) {
                row.number = q.Long(0);
                if (const auto link = links.find(row.number); link != links.end()) {
                    row.parent = link->second.parent;
                    row.parentFound = link->second.parentFound;
                    row.parentAccount = link->second.parentAccount;
                }
            }
            sums.add(row);
            // The item is read only for a row that names an investment account.
            if (!itemRows.wants(row.account) && !itemRows.wants(row.other))
                return;
            if (const std::optional<int32_t> item = optionalLong(q, 6))
                itemRows.add(q.Long(0), row.type, row.account, row.other, *item, q.Fields(7).toDouble(), q.Date(8));
        });
}

// What the last recalculation of every fund account found, for one file in one state.
struct Kept {
    std::weak_ptr<dao::Database> db;
    quint64 stamp = 0;
    FundBalancesFound found;
};

std::mutex keptLock;
std::optional<Kept> kept;  // guarded by keptLock

// The bound that "at the end of `day`" compares stored dates with: everything before it counts.
double endOf(rt::Date day)
{
    return dao::serialToStored(nextDay(day).serial);
}

bool keptFor(const dao::DatabasePtr& db)
{
    return kept && kept->db.lock() == db && kept->stamp == db->ChangeStamp();
}

// The fund accounts' balances at the end of `day` from what was kept: for exactly the accounts of
// `funds` (the fund accounts the file lists now), or nothing when what was kept does not serve.
std::optional<std::map<int32_t, rt::Currency>> keptFundBalances(const dao::DatabasePtr& db, rt::Date day,
                                                                 const std::map<int32_t, rt::Currency>& funds)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    if (!keptFor(db) || endOf(day) < endOf(kept->found.day))
        return std::nullopt;
    std::map<int32_t, rt::Currency> balances = kept->found.balances;
    if (balances.size() != funds.size()
        || !std::equal(balances.begin(), balances.end(), funds.begin(),
                       [](const auto& x, const auto& y) { return x.first == y.first; }))
        return std::nullopt;
    const double end = endOf(day);
    try {
        for (const FundBalancesFound::LaterRow& row : kept->found.later)
            if (row.storedDate >= end)
                balances.at(row.account) -= row.amount;
    } catch (const std::exception&) {
        return std::nullopt;  // an overflow: the walk tells which account cannot be summed
    }
    return balances;
}

} // namespace

void KeepFundBalances(const dao::DatabasePtr& db, FundBalancesFound found)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    kept = Kept{db, db->ChangeStamp(), std::move(found)};
}

void CarryFundBalances(const dao::DatabasePtr& db, quint64 stamp)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    if (kept && kept->db.lock() == db && kept->stamp == stamp)
        kept->stamp = db->ChangeStamp();
}

bool FundBalancesKeptFor(const dao::DatabasePtr& db, rt::Date day)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    return keptFor(db) && endOf(day) >= endOf(kept->found.day);
}

std::optional<double> QuantitiesHeld::of(int32_t accountNumber, int32_t itemNumber) const
{
    const auto found = held.find({accountNumber, itemNumber});
    if (found == held.end())
        return std::nullopt;
    return found->second;
}

rt::Currency AccountBalances::of(int32_t accountNumber) const
{
    if (const auto found = balances.find(accountNumber); found != balances.end())
        return found->second;
    if (const auto failed = failures.find(accountNumber); failed != failures.end())
        throw failed->second;
    fail(zelENInvalidPara);
}

AccountBalances AccountBalancesAsOfDate(_clsZel& zel, const dao::DatabasePtr& db, rt::Date day)
{
    AccountBalances result;
    FundSums sums(result);
    ItemRowsByAccount itemRows;  // of the investment accounts
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber,AccountType,OpeningBalance FROM Account"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t number = rs->Fields(0).toLong();
            if (rs->Fields(1).toLong() == zelATInvestment)
                itemRows.watch(number);
            else
                sums.addFund(number, rs->Fields(2).toCurrency());
        }
        rs->Close();
    }
    if (auto funds = keptFundBalances(db, day, result.balances)) {
        // The fund accounts are known: only the investment accounts' item rows are read.
        result.balances = std::move(*funds);
        if (!itemRows.accounts().empty())
            readItemRowsInto(db, itemRows,
                             QStringLiteral(" AND TransactionDate<? AND (AccountNumber IN (SELECT AccountNumber FROM Account "
                                            "WHERE AccountType= 8) OR ToOrFundAccountNumber IN (SELECT AccountNumber FROM "
                                            "Account WHERE AccountType= 8))"),
                             {nextDay(day)});
    } else {
        walkFundsAndItems(db, day, sums, itemRows);
    }

    // Investment accounts: the quantity of each item held (its rows added up in date order, as the
    // single question does) times the item's latest system price by the day. The prices are asked
    // once per item for all the accounts: a price in force is the one of the latest date, and an
    // item has one system price a day.
    if (!itemRows.accounts().empty()) {
        try {
            systemPriceType(db);
        } catch (const rt::Error& error) {
            for (const auto& [account, rows] : itemRows.accounts())
                result.failures.emplace(account, error);
            return result;
        }
        std::map<int32_t, std::optional<double>> prices;
        const auto priceOf = [&](int32_t item) -> const std::optional<double>& {
            auto found = prices.find(item);
            if (found == prices.end()) {
                std::optional<double> price;
                try {
                    price = zel.LatestPriceAsOfDate(db, item, day);
                } catch (const rt::Error& error) {
                    if (error.number() != rt::errorNumber(zelENHasNotLatestPrice))
                        throw;
                }
                found = prices.emplace(item, price).first;
            }
            return found->second;
        };
        std::vector<int32_t> investments;
        for (const auto& [account, rows] : itemRows.accounts())
            investments.push_back(account);
        for (const int32_t account : investments) {
            try {
                double value = 0;
                for (const auto& [item, quantity] : itemRows.holdingsOf(account))
                    if (const std::optional<double>& price = priceOf(item))
                        value += quantity * *price;
                result.balances[account] = rt::Currency::fromDouble(value);
            } catch (const rt::Error& error) {
                result.failures.emplace(account, error);
            }
        }
    }
    return result;
}

QuantitiesHeld AllQuantitiesHeld(const dao::DatabasePtr& db, std::optional<int32_t> itemType)
{
    ItemRowsByAccount rows(true);
    if (itemType)
        readItemRowsInto(db, rows,
                         QStringLiteral(" AND AccountItemNumber IN (SELECT AccountItemNumber FROM AccountItem "
                                        "WHERE AccountItemTypeNumber=?)"),
                         {*itemType});
    else
        readItemRowsInto(db, rows, {}, {});
    QuantitiesHeld result;
    std::vector<int32_t> accounts;
    for (const auto& [account, list] : rows.accounts())
        accounts.push_back(account);
    for (const int32_t account : accounts)
        for (const auto& [item, quantity] : rows.holdingsOf(account))
            result.held[{account, item}] = quantity;
    return result;
}

} // namespace zel

zel::AccountBalances clsZel::AccountBalancesAsOfDate(const dao::DatabasePtr& dbZel, rt::Date dtmToDate)
{
    return zel::AccountBalancesAsOfDate(*this, dbZel, dtmToDate);
}
