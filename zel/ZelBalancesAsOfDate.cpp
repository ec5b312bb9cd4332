#include "zel/ZelBalancesAsOfDate.h"

#include <optional>
#include <vector>

#include "platform/db/Dao.h"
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
    std::vector<int32_t> investments;
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber,AccountType,OpeningBalance FROM Account"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t number = rs->Fields(0).toLong();
            if (rs->Fields(1).toLong() == zelATInvestment)
                investments.push_back(number);
            else
                sums.addFund(number, rs->Fields(2).toCurrency());
        }
        rs->Close();
    }
    const dao::Params upTo{nextDay(day)};

    // Common rows: one sum per pair of accounts and transaction type; the sign rules read only those.
    {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber,ToOrFundAccountNumber,TransactionType,SUM(Total) AS S FROM TransactionRecord "
                           "WHERE TransactionRecordType= 0 AND TransactionDate<? "
                           "GROUP BY AccountNumber,ToOrFundAccountNumber,TransactionType"),
            upTo, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            RegisterRow row;
            row.recordType = zelTRTCommon;
            row.account = accountOf(rs->Fields(0));
            row.other = accountOf(rs->Fields(1));
            row.type = rs->Fields(2).toLong();
            row.total = rs->Fields(3).toCurrency();
            sums.add(row);
        }
        rs->Close();
    }

    // Split parts one by one, each with the account of its parent.
    {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT P.TransactionType,P.AccountNumber,P.ToOrFundAccountNumber,P.Total,"
                           "L.TransactionRecordNumber AS ParentNumber,H.TransactionRecordNumber AS ParentFound,"
                           "H.AccountNumber AS ParentAccount FROM TransactionRecord AS P "
                           "LEFT JOIN SplitTransactionInfo AS L ON L.SplitTransactionRecordNumber=P.TransactionRecordNumber "
                           "LEFT JOIN TransactionRecord AS H ON H.TransactionRecordNumber=L.TransactionRecordNumber "
                           "WHERE P.TransactionRecordType= 4 AND P.TransactionDate<?"),
            upTo, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            RegisterRow row;
            row.recordType = zelTRTSplit;
            row.type = rs->Fields(0).toLong();
            row.account = accountOf(rs->Fields(1));
            row.other = accountOf(rs->Fields(2));
            row.total = rs->Fields(3).toCurrency();
            row.parent = accountOf(rs->Fields(4));
            row.parentFound = !rs->Fields(5).isNull();
            row.parentAccount = accountOf(rs->Fields(6));
            sums.add(row);
        }
        rs->Close();
    }

    // Investment accounts: the quantity of each item held (the account's own item rows, read and
    // added up as the single question does) times the item's latest system price by the day. The
    // prices are asked once per item for all the accounts: a price in force is the one of the
    // latest date, and an item has one system price a day.
    if (!investments.empty()) {
        try {
            systemPriceType(db);
        } catch (const rt::Error& error) {
            for (const int32_t account : investments)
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
        for (const int32_t account : investments) {
            try {
                double value = 0;
                for (const auto& [item, quantity] : holdings(readItemRows(db, account, QStringLiteral("T1.TransactionDate<?"), upTo)))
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
