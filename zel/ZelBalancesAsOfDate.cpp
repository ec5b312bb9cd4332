#include "zel/ZelBalancesAsOfDate.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/db/QueryRows.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace zel::balance;

namespace zel {
namespace {

std::optional<int32_t> accountOf(const rt::Variant& field)
{
    if (field.isNull() || field.isEmpty())
        return std::nullopt;
    return field.toLong();
}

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
                           links[q.Fields(0).toLong()] =
                               SplitLink{q.Fields(1).toLong(), !q.Fields(2).isNull(), accountOf(q.Fields(3))};
                       });
    return links;
}

// An item row of an investment account with its record number.
struct DatedItemRow {
    int32_t number;
    ItemRow row;
};

// The rows by date, rows of one date by record number: the order in which the single question
// adds them up.
std::vector<ItemRow> inDateOrder(std::vector<DatedItemRow>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const DatedItemRow& x, const DatedItemRow& y) {
        return x.row.date.serial != y.row.date.serial ? x.row.date.serial < y.row.date.serial : x.number < y.number;
    });
    std::vector<ItemRow> sorted;
    sorted.reserve(rows.size());
    for (const DatedItemRow& r : rows)
        sorted.push_back(r.row);
    return sorted;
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

} // namespace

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
    std::map<int32_t, std::vector<DatedItemRow>> itemRows;  // by investment account
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber,AccountType,OpeningBalance FROM Account"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t number = rs->Fields(0).toLong();
            if (rs->Fields(1).toLong() == zelATInvestment)
                itemRows[number];
            else
                sums.addFund(number, rs->Fields(2).toCurrency());
        }
        rs->Close();
    }
    const std::unordered_map<int32_t, SplitLink> links = splitLinks(db);

    // One walk over the counted rows up to the day: each row is added to the fund accounts it
    // names, and its item, if it has one, is kept for the investment accounts it names.
    dao::ReadQueryRows(
        *db,
        QStringLiteral("SELECT TransactionRecordNumber,TransactionType,TransactionRecordType,AccountNumber,"
                       "ToOrFundAccountNumber,Total,AccountItemNumber,Quantity,TransactionDate FROM TransactionRecord "
                       "WHERE (TransactionRecordType= 0 OR TransactionRecordType= 4) AND TransactionDate<?"),
        {nextDay(day)}, [&](const dao::QueryRow& q) {
            RegisterRow row;
            row.type = q.Fields(1).toLong();
            row.recordType = q.Fields(2).toLong();
            row.account = accountOf(q.Fields(3));
            row.other = accountOf(q.Fields(4));
            row.total = q.Fields(5).toCurrency();
            if (row.recordType == zelTRTSplit) {
                row.number = q.Fields(0).toLong();
                if (const auto link = links.find(row.number); link != links.end()) {
                    row.parent = link->second.parent;
                    row.parentFound = link->second.parentFound;
                    row.parentAccount = link->second.parentAccount;
                }
            }
            sums.add(row);
            // The item is read only for a row that names an investment account.
            const auto investment = [&](const std::optional<int32_t>& named) { return named && itemRows.count(*named); };
            if (!investment(row.account) && !investment(row.other))
                return;
            const std::optional<int32_t> item = accountOf(q.Fields(6));
            if (!item)
                return;
            row.number = q.Fields(0).toLong();
            const auto keep = [&](int32_t named) {
                const auto rows = itemRows.find(named);
                if (rows != itemRows.end())
                    rows->second.push_back(
                        {row.number, ItemRow{*item, row.type, row.account == named, q.Fields(7).toDouble(), q.Fields(8).toDate()}});
            };
            if (row.account)
                keep(*row.account);
            if (row.other && row.other != row.account)  // a row naming one account twice is one of its rows
                keep(*row.other);
        });

    // Investment accounts: the quantity of each item held (its rows added up in date order, as the
    // single question does) times the item's latest system price by the day. The prices are asked
    // once per item for all the accounts: a price in force is the one of the latest date, and an
    // item has one system price a day.
    if (!itemRows.empty()) {
        try {
            systemPriceType(db);
        } catch (const rt::Error& error) {
            for (const auto& [account, rows] : itemRows)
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
        for (auto& [account, rows] : itemRows) {
            try {
                double value = 0;
                for (const auto& [item, quantity] : holdings(inDateOrder(rows)))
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

} // namespace zel

zel::AccountBalances clsZel::AccountBalancesAsOfDate(const dao::DatabasePtr& dbZel, rt::Date dtmToDate)
{
    return zel::AccountBalancesAsOfDate(*this, dbZel, dtmToDate);
}
