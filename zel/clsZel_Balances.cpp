// CalcBalance: the running balances of fund accounts in register order and the values of
// investment accounts.
//
// A fund account's running balances are rebuilt in one pass over its register (one query that
// also carries the split parents) and written row by row through one table recordset. A change
// recalculates from its place in the order: the balance just before that place is read once, and
// only the rows from there on are deleted and written again.

#include "zel/clsZel.h"

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "zel/ZelBalanceRules.h"

using namespace zel::balance;

namespace {

// The recordsets one CalcBalance call shares between the accounts it visits.
struct BalanceTables {
    dao::DatabasePtr db;
    dao::RecordsetPtr account;      // Account by PrimaryIndex
    dao::RecordsetPtr balanceInfo;  // BalanceInfo, for adding rows
    dao::RecordsetPtr latestPrice;  // LatestPriceInfo

    explicit BalanceTables(const dao::DatabasePtr& database)
        : db(database),
          account(db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable)),
          balanceInfo(db->OpenRecordset(QStringLiteral("BalanceInfo"), dao::dbOpenTable)),
          latestPrice(db->OpenRecordset(QStringLiteral("LatestPriceInfo"), dao::dbOpenTable))
    {
        account->setIndex(QStringLiteral("PrimaryIndex"));
    }
    ~BalanceTables()
    {
        for (const auto& rs : {account, balanceInfo, latestPrice})
            if (rs->IsOpen()) {
                if (rs->EditMode() != dao::dbEditNone)
                    rs->CancelUpdate();
                rs->Close();
            }
    }

    // Positions the Account recordset on account a; zelENInvalidPara when it is missing or not of
    // the wanted kind.
    void seekAccount(int32_t a, bool investment)
    {
        account->Seek(QStringLiteral("="), a);
        if (account->NoMatch())
            fail(zelENInvalidPara);
        const bool isInvestment = account->Fields(QStringLiteral("AccountType")).toLong() == zelATInvestment;
        if (isInvestment != investment)
            fail(zelENInvalidPara);
    }

    void setBalance(rt::Currency balance)
    {
        account->Edit();
        account->setField(QStringLiteral("Balance"), balance);
        account->Update();
    }

    // Writes the running balances of the rows for account a from `running` on; returns the last.
    rt::Currency writeRunningBalances(int32_t a, const std::vector<RegisterRow>& rows, rt::Currency running)
    {
        for (const RegisterRow& row : rows) {
            if (!countsFor(row, a))
                continue;
            running += signedAmount(row, a);
            balanceInfo->AddNew();
            balanceInfo->setField(QStringLiteral("TransactionRecordNumber"), row.number);
            balanceInfo->setField(QStringLiteral("AccountNumber"), a);
            balanceInfo->setField(QStringLiteral("Balance"), running);
            balanceInfo->Update();
        }
        return running;
    }
};

void rebuildBalanceInfo(BalanceTables& t, int32_t a, int order)
{
    t.seekAccount(a, false);
    const rt::Currency opening = t.account->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    t.db->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=?"), dao::Params{a});
    const std::vector<RegisterRow> rows = readRegister(t.db, a, {}, {}, order);
    t.setBalance(t.writeRunningBalances(a, rows, opening));
}

// The column that orders register order `order` first, and the key converted to its type;
// zelENInvalidPara for a key that does not convert.
struct OrderKey {
    QString column;
    rt::Variant value;
};

OrderKey orderKey(int order, const rt::Variant& key)
{
    switch (order) {
    case zelFTVOTByDate: {
        const auto date = asDate(key);
        if (!date)
            fail(zelENInvalidPara);
        return {QStringLiteral("TransactionDate"), dayOf(*date)};
    }
    case zelFTVOTByNumber:
        try {
            return {QStringLiteral("TransactionNumber"), key.toString()};
        } catch (const rt::Error&) {
            fail(zelENInvalidPara);
        }
    default: {
        const auto number = asLong(key);
        if (!number)
            fail(zelENInvalidPara);
        return {QStringLiteral("TransactionRecordNumber"), *number};
    }
    }
}

void recalcBalanceInfoFrom(BalanceTables& t, int32_t a, int order, const rt::Variant& key)
{
    t.seekAccount(a, false);
    const OrderKey k = orderKey(order, key);

    // The running balance of the account's last row before the key.
    rt::Currency running = t.account->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    dao::RecordsetPtr start = t.db->OpenRecordset(
        QStringLiteral("SELECT TOP 1 T1.Balance FROM BalanceInfo AS T1,TransactionRecord AS T2 WHERE T1.AccountNumber=? "
                       "AND T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.%1<?")
                .arg(k.column)
            + orderClause(order, QStringLiteral("T2."), true),
        {a, k.value}, dao::dbOpenSnapshot);
    if (!start->EOF_())
        running = start->Fields(0).toCurrency();
    start->Close();

    // Everything from the key on is written again, also the rows of transactions that no longer count.
    t.db->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=? AND EXISTS (SELECT 1 FROM TransactionRecord AS T2 "
                                 "WHERE T2.TransactionRecordNumber=BalanceInfo.TransactionRecordNumber AND T2.%1>=?)")
                      .arg(k.column),
                  {a, k.value});
    const std::vector<RegisterRow> rows = readRegister(t.db, a, QStringLiteral("T1.%1>=?").arg(k.column), {k.value}, order);
    t.setBalance(t.writeRunningBalances(a, rows, running));
}

void requireItem(const dao::DatabasePtr& db, int32_t item)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(QStringLiteral("="), item);
    const bool missing = rs->NoMatch();
    rs->Close();
    if (missing)
        fail(zelENInvalidPara);
}

// Moves an investment account's value by `change` (a currency amount from a double product).
// An overflow is raised: a value that silently stayed behind would be wrong from then on.
void addToInvestmentBalance(BalanceTables& t, double change)
{
    const rt::Currency balance = t.account->Fields(QStringLiteral("Balance")).toCurrency();
    t.setBalance(balance + rt::Currency::fromDouble(change));
}

// Moves investment account a's value by `change` times the other factor that `factor` gives (the
// item's latest price for a change of quantity, the quantity held for a change of price). When
// `factor` raises `absent`, the item contributes nothing and the value stays as it is.
template <class Factor>
void adjustInvestmentBalance(BalanceTables& t, int32_t a, const rt::Variant& change, int32_t item, long absent, Factor factor)
{
    t.seekAccount(a, true);
    requireItem(t.db, item);
    const auto amount = asDouble(change);
    if (!amount)
        fail(zelENInvalidPara);
    double other = 0;
    try {
        other = factor();
    } catch (const rt::Error& e) {
        if (e.number() != absent)
            throw;
        return;
    }
    addToInvestmentBalance(t, *amount * other);
}

void adjustForQuantityChange(clsZel& zel, BalanceTables& t, int32_t a, const rt::Variant& change, int32_t item)
{
    adjustInvestmentBalance(t, a, change, item, zelENHasNotLatestPrice, [&] { return zel.LatestPrice(t.latestPrice, item); });
}

void adjustForPriceChange(clsZel& zel, BalanceTables& t, int32_t a, const rt::Variant& change, int32_t item)
{
    adjustInvestmentBalance(t, a, change, item, zelENHasNotTransaction, [&] { return zel.TotalQuantity(t.db, a, item); });
}

// The latest price of every item that has one.
std::map<int32_t, double> latestPrices(const dao::DatabasePtr& db)
{
    std::map<int32_t, double> prices;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountItemNumber,LatestPrice FROM LatestPriceInfo"),
                                             dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        prices[rs->Fields(0).toLong()] = rs->Fields(1).toDouble();
    rs->Close();
    return prices;
}

void recalcInvestmentBalance(BalanceTables& t, int32_t a, const std::map<int32_t, double>& prices)
{
    t.seekAccount(a, true);
    double sum = 0;
    for (const auto& [item, quantity] : holdings(readItemRows(t.db, a, {}, {}))) {
        const auto price = prices.find(item);
        if (price != prices.end())
            sum = quantity * price->second + sum;
    }
    t.setBalance(rt::Currency::fromDouble(sum));
}

std::vector<int32_t> accountNumbers(const dao::DatabasePtr& db, bool investment)
{
    std::vector<int32_t> numbers;
    dao::RecordsetPtr rs = db->OpenRecordset(
        investment ? QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType= 8")
                   : QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType<> 8"),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        numbers.push_back(rs->Fields(0).toLong());
    rs->Close();
    return numbers;
}

} // namespace

bool clsZel::CalcBalance(
    int32_t lngCalcType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varAccountNumber,
    int32_t lngFundViewOrderType,
    const rt::Variant& varPara,
    const rt::Variant& varAccountItemNumber)
{
    if (!dbZel)
        fail(zelENInvalidPara);
    if (lngFundViewOrderType < zelFTVOTNone || lngFundViewOrderType > zelFTVOTByEntryOrder)
        fail(zelENInvalidPara);
    // A kind that does no work is refused rather than reported as done.
    if (lngCalcType < zelCBTFundReCalcTransaction || lngCalcType > zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount)
        fail(zelENInvalidPara);

    const int kind = lngCalcType;
    const bool needsAccount = kind == zelCBTFundReCalcTransaction || kind == zelCBTFundReCalcAllTransaction
                              || kind == zelCBTInvestmentAccountItemQuantityChange
                              || kind == zelCBTInvestmentAccountItemPriceChange
                              || kind == zelCBTInvestmentReCalcBalanceByAllTransaction;
    const bool needsPara = kind == zelCBTFundReCalcTransaction || kind == zelCBTInvestmentAccountItemQuantityChange
                           || kind == zelCBTInvestmentAccountItemPriceChange
                           || kind == zelCBTInvestmentAccountItemPriceChangeForAllAccount;
    const bool needsItem = kind == zelCBTInvestmentAccountItemQuantityChange || kind == zelCBTInvestmentAccountItemPriceChange
                           || kind == zelCBTInvestmentAccountItemPriceChangeForAllAccount;
    const bool needsOrder = kind <= zelCBTFundReCalcAllTransactionForAllAccount;

    WorkspaceTransaction transaction;
    BalanceTables tables(dbZel);

    if ((needsAccount && varAccountNumber.isMissing()) || (needsPara && varPara.isMissing())
        || (needsItem && varAccountItemNumber.isMissing()))
        fail(zelENWantingPara);
    if (needsOrder && lngFundViewOrderType == zelFTVOTNone)
        fail(zelENInvalidPara);
    const std::optional<int32_t> account = needsAccount ? asLong(varAccountNumber) : std::optional<int32_t>(0);
    const std::optional<int32_t> item = needsItem ? asLong(varAccountItemNumber) : std::optional<int32_t>(0);
    if (!account || !item)
        fail(zelENInvalidPara);

    switch (kind) {
    case zelCBTFundReCalcTransaction:
        recalcBalanceInfoFrom(tables, *account, lngFundViewOrderType, varPara);
        break;
    case zelCBTFundReCalcAllTransaction:
        rebuildBalanceInfo(tables, *account, lngFundViewOrderType);
        break;
    case zelCBTFundReCalcAllTransactionForAllAccount:
        for (const int32_t a : accountNumbers(dbZel, false))
            rebuildBalanceInfo(tables, a, lngFundViewOrderType);
        break;
    case zelCBTInvestmentAccountItemQuantityChange:
        adjustForQuantityChange(*this, tables, *account, varPara, *item);
        break;
    case zelCBTInvestmentAccountItemPriceChange:
        adjustForPriceChange(*this, tables, *account, varPara, *item);
        break;
    case zelCBTInvestmentAccountItemPriceChangeForAllAccount:
        for (const int32_t a : accountNumbers(dbZel, true))
            adjustForPriceChange(*this, tables, a, varPara, *item);
        break;
    case zelCBTInvestmentReCalcBalanceByAllTransaction:
        recalcInvestmentBalance(tables, *account, latestPrices(dbZel));
        break;
    case zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount: {
        const auto prices = latestPrices(dbZel);
        for (const int32_t a : accountNumbers(dbZel, true))
            recalcInvestmentBalance(tables, a, prices);
        break;
    }
    }
    transaction.commit();
    return true;
}

double clsZel::LatestPrice(dao::RecordsetPtr& recLatestPriceInfo, int32_t lngAccountItemNumber)
{
    recLatestPriceInfo->setIndex(QStringLiteral("PrimaryIndex"));
    recLatestPriceInfo->Seek(QStringLiteral("="), lngAccountItemNumber);
    if (recLatestPriceInfo->NoMatch())
        fail(zelENHasNotLatestPrice);
    return recLatestPriceInfo->Fields(QStringLiteral("LatestPrice")).toDouble();
}

double clsZel::TotalQuantity(const dao::DatabasePtr& dbZel, int32_t lngAccountNumber, int32_t lngAccountItemNumber)
{
    const auto held = holdings(readItemRows(dbZel, lngAccountNumber, QStringLiteral("T1.AccountItemNumber=?"),
                                            {lngAccountItemNumber}));
    if (held.empty())
        fail(zelENHasNotTransaction);
    return held.begin()->second;
}
