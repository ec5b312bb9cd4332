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

    // Investment accounts: their holdings valued at the day's prices, as the library values one.
    for (const int32_t account : investments) {
        try {
            result.balances[account] = zel.AccountBalanceAsOfDate(db, account, day);
        } catch (const rt::Error& error) {
            result.failures.emplace(account, error);
        }
    }
    return result;
}

} // namespace zel
