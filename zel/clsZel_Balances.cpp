// CalcBalance: the running balances of fund accounts in register order and the values of
// investment accounts.
//
// A fund account's running balances are rebuilt in one pass over its register (one query that
// also carries the split parents) and compared with the stored ones; only the rows that differ
// are written, each kind with one prepared statement. Every fund account is rebuilt from one
// reading of all transactions, put in register order here, and one of all stored balances. A
// change recalculates from its place in the order: the balance just before that place is read
// once, and only the rows from there on are recalculated.

#include "zel/clsZel.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/db/Dao.h"
#include "platform/db/JetTypes.h"
#include "platform/db/QueryRows.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelBalancesAsOfDate.h"

using namespace zel::balance;

namespace {

// The running balances stored for one account, for the part of its register being
// recalculated: record number -> balance. take() hands one over once; what is left at the end
// belongs to rows that no longer count.
class StoredBalances {
public:
    void add(int32_t record, rt::Currency balance) { rows_.emplace(record, balance); }
    std::optional<rt::Currency> take(int32_t record)
    {
        const auto it = rows_.find(record);
        if (it == rows_.end())
            return std::nullopt;
        const rt::Currency balance = it->second;
        rows_.erase(it);
        return balance;
    }
    template <class F> void forEachLeft(F f) const
    {
        for (const auto& [record, balance] : rows_)
            f(record, balance);
    }

private:
    std::unordered_map<int32_t, rt::Currency> rows_;
};

StoredBalances storedBalances(const dao::DatabasePtr& db, const QString& sql, const dao::Params& params)
{
    StoredBalances stored;
    dao::ReadQueryRows(*db, sql, params, [&](const dao::QueryRow& row) { stored.add(row.Long(0), row.Currency(1)); });
    return stored;
}

// The running balances stored for the fund accounts of a reading of their registers, kept with
// the rows read: for each row, the one of the account in its AccountNumber field and the one of
// its other account. Stored rows of those accounts that stand on no row read belong to rows that
// no longer count; they are kept aside to be removed.
class StoredOfRegisters {
public:
    StoredOfRegisters(const Registers& registers, const std::vector<int32_t>& accounts)
        : registers_(registers), index_(registers.rows), sides_(registers.rows.size()), wanted_(accounts)
    {
    }

    void read(const dao::DatabasePtr& db)
    {
        dao::ReadQueryRows(*db, QStringLiteral("SELECT TransactionRecordNumber,AccountNumber,Balance FROM BalanceInfo"), {},
                           [&](const dao::QueryRow& row) { add(row.Long(0), row.Long(1), row.Currency(2)); });
    }

    // Account a's stored balance of a row of its register, handed over once.
    std::optional<rt::Currency> take(const RegisterRow& row, int32_t a)
    {
        Sides& s = sides_[size_t(&row - registers_.rows.data())];
        const bool own = row.account == a;
        const uint8_t has = own ? kOwn : kOther;
        const uint8_t taken = own ? kOwnTaken : kOtherTaken;
        if (!(s.flags & has) || (s.flags & taken))
            return std::nullopt;
        s.flags |= taken;
        return own ? s.own : s.other;
    }

    // f(record, account, balance) for each stored balance never handed over.
    template <class F> void forEachLeft(F f) const
    {
        for (size_t i = 0; i < sides_.size(); ++i) {
            const Sides& s = sides_[i];
            const RegisterRow& row = registers_.rows[i];
            if ((s.flags & kOwn) && !(s.flags & kOwnTaken))
                f(row.number, *row.account, s.own);
            if ((s.flags & kOther) && !(s.flags & kOtherTaken))
                f(row.number, *row.other, s.other);
        }
        for (const auto& [record, account, balance] : strays_)
            f(record, account, balance);
    }

private:
    enum : uint8_t { kOwn = 1, kOther = 2, kOwnTaken = 4, kOtherTaken = 8 };
    struct Sides {
        rt::Currency own, other;
        uint8_t flags = 0;
    };
    const Registers& registers_;
    RecordIndex index_;
    std::vector<Sides> sides_;
    AccountSet wanted_;
    std::vector<std::tuple<int32_t, int32_t, rt::Currency>> strays_;

    void add(int32_t record, int32_t a, rt::Currency balance)
    {
        if (!wanted_.has(a))
            return;
        if (const auto i = index_.find(record)) {
            const RegisterRow& row = registers_.rows[*i];
            Sides& s = sides_[*i];
            if (row.account == a) {
                s.own = balance;
                s.flags |= kOwn;
                return;
            }
            if (row.other == a) {
                s.other = balance;
                s.flags |= kOther;
                return;
            }
        }
        strays_.emplace_back(record, a, balance);
    }
};

// The running balances to write: rows to remove, to change and to add.
struct BalanceChanges {
    struct Row {
        int32_t record;
        int32_t account;
        rt::Currency balance;
        bool operator<(const Row& o) const { return std::pair(record, account) < std::pair(o.record, o.account); }
    };
    std::vector<Row> changed, added, removed;

    // Makes the running balances of account a that `stored` holds (those of the part of the
    // register being recalculated) the ones of `rows`, accumulated from `running`; returns the
    // last. The result is that of deleting the stored rows and adding every counted row again,
    // but only the rows that differ are written: a change near the end of a long register, or an
    // opening whose balances are already right, rewrites little or nothing.
    rt::Currency note(int32_t a, const std::vector<const RegisterRow*>& rows, rt::Currency running, StoredBalances stored)
    {
        running = note(a, rows, running, [&](const RegisterRow& row) { return stored.take(row.number); });
        stored.forEachLeft([&](int32_t number, rt::Currency balance) { removed.push_back({number, a, balance}); });
        return running;
    }

    // The same walk with the stored balance of each row given by take(row), which hands each over
    // once; what it never hands over is for the caller to remove.
    template <class Take>
    rt::Currency note(int32_t a, const std::vector<const RegisterRow*>& rows, rt::Currency running, Take take)
    {
        for (const RegisterRow* r : rows) {
            const RegisterRow& row = *r;
            if (!countsFor(row, a))
                continue;
            running += signedAmount(row, a);
            const std::optional<rt::Currency> kept = take(row);
            if (!kept)
                added.push_back({row.number, a, running});
            else if (*kept != running)
                changed.push_back({row.number, a, running});
        }
        return running;
    }

    // Writes the changes, each kind in the order of the running balances' key, so that the rows
    // of one page of the table are written together.
    void write(const dao::DatabasePtr& db)
    {
        const auto run = [&](const QString& sql, std::vector<Row>& rows, auto params) {
            std::sort(rows.begin(), rows.end());
            std::vector<dao::Params> all;
            all.reserve(rows.size());
            for (const Row& row : rows)
                all.push_back(params(row));
            db->ExecuteEach(sql, all);
        };
        run(QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=? AND AccountNumber=?"), removed,
            [](const Row& r) { return dao::Params{r.record, r.account}; });
        run(QStringLiteral("UPDATE BalanceInfo SET Balance=? WHERE TransactionRecordNumber=? AND AccountNumber=?"), changed,
            [](const Row& r) { return dao::Params{r.balance, r.record, r.account}; });
        run(QStringLiteral("INSERT INTO BalanceInfo (TransactionRecordNumber,AccountNumber,Balance) VALUES (?,?,?)"), added,
            [](const Row& r) { return dao::Params{r.record, r.account, r.balance}; });
    }
};

// The recordsets one CalcBalance call shares between the accounts it visits.
struct BalanceTables {
    dao::DatabasePtr db;
    dao::RecordsetPtr account;      // Account by PrimaryIndex
    dao::RecordsetPtr latestPrice;  // LatestPriceInfo

    explicit BalanceTables(const dao::DatabasePtr& database)
        : db(database),
          account(db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable)),
          latestPrice(db->OpenRecordset(QStringLiteral("LatestPriceInfo"), dao::dbOpenTable))
    {
        account->setIndex(QStringLiteral("PrimaryIndex"));
    }
    ~BalanceTables()
    {
        for (const auto& rs : {account, latestPrice})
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

    // Writes account a's running balances of `rows` from `running` on in place of `stored`, and
    // its balance.
    void writeRunningBalances(int32_t a, const std::vector<RegisterRow>& rows, rt::Currency running, StoredBalances stored)
    {
        std::vector<const RegisterRow*> inOrder;
        inOrder.reserve(rows.size());
        for (const RegisterRow& row : rows)
            inOrder.push_back(&row);
        BalanceChanges changes;
        const rt::Currency balance = changes.note(a, inOrder, running, std::move(stored));
        changes.write(db);
        setBalance(balance);
    }
};

void rebuildBalanceInfo(BalanceTables& t, int32_t a, int order)
{
    t.seekAccount(a, false);
    const rt::Currency opening = t.account->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    StoredBalances stored = storedBalances(
        t.db, QStringLiteral("SELECT TransactionRecordNumber,Balance FROM BalanceInfo WHERE AccountNumber=?"), {a});
    t.writeRunningBalances(a, readRegister(t.db, a, {}, {}, order), opening, std::move(stored));
}

// What a rebuild of every fund account found, for the balances of today and later days: each
// account's balance and the rows dated after today. Every row counted here was counted by the
// rebuild, so none raises.
zel::FundBalancesFound fundBalancesFound(const Registers& registers,
                                         const std::vector<std::pair<int32_t, rt::Currency>>& balances)
{
    zel::FundBalancesFound found;
    found.day = rt::Today();
    found.balances.insert(balances.begin(), balances.end());
    const double end = dao::serialToStored(nextDay(found.day).serial);
    const auto keepFor = [&](int32_t a, const RegisterRow& row, double stored) {
        if (found.balances.count(a) && countsFor(row, a))
            found.later.push_back({a, stored, signedAmount(row, a)});
    };
    for (const RegisterRow& row : registers.rows) {
        const double stored = dao::serialToStored(row.date.serial);
        if (stored < end)
            continue;
        if (row.account)
            keepFor(*row.account, row, stored);
        if (row.other && row.other != row.account)
            keepFor(*row.other, row, stored);
    }
    return found;
}

// Every fund account rebuilt, as rebuildBalanceInfo for each in turn, from one reading of the
// transactions and of the stored running balances: the accounts are computed in the order the
// account list gives them (so a fault raises what the first account with a fault raises) and
// everything that differs is written at the end.
void rebuildEveryBalanceInfo(BalanceTables& t, const std::vector<int32_t>& accounts, int order)
{
    const Registers registers = readRegisters(t.db, accounts, order);
    StoredOfRegisters stored(registers, accounts);
    stored.read(t.db);
    BalanceChanges changes;
    std::vector<std::pair<int32_t, rt::Currency>> balances;
    for (const int32_t a : accounts) {
        t.seekAccount(a, false);
        const rt::Currency opening = t.account->Fields(QStringLiteral("OpeningBalance")).toCurrency();
        balances.emplace_back(a, changes.note(a, registers.of.at(a), opening,
                                              [&](const RegisterRow& row) { return stored.take(row, a); }));
    }
    stored.forEachLeft([&](int32_t record, int32_t account, rt::Currency balance) {
        changes.removed.push_back({record, account, balance});
    });
    changes.write(t.db);
    for (const auto& [a, balance] : balances) {
        t.seekAccount(a, false);
        t.setBalance(balance);
    }
    zel::KeepFundBalances(t.db, fundBalancesFound(registers, balances));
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

// A stored register row: its running balance and its keys, by kind of key.
struct OrderPlace {
    rt::Currency balance;
    rt::Variant keys[3];  // date, number text, record number
};

// Whether x comes before y in register order `order`: its first key, then the others of the
// order's ORDER BY clause.
bool isBefore(const OrderPlace& x, const OrderPlace& y, int order)
{
    for (const int kind : orderKeySequence(order))
        if (const int c = compareOrderKeys(kind, x.keys[kind], y.keys[kind]))
            return c < 0;
    return false;
}

// The running balance of account a's last stored row before the key in the order. The rows that
// name a in each account field are walked backwards from the key through the indexes on
// (account field, order keys), and the later of the two first rows with a stored balance wins.
std::optional<rt::Currency> balanceBefore(BalanceTables& t, int32_t a, int order, const OrderKey& k)
{
    std::optional<OrderPlace> last;
    for (const QString& field : {QStringLiteral("AccountNumber"), QStringLiteral("ToOrFundAccountNumber")}) {
        dao::RecordsetPtr rs = t.db->OpenRecordset(
            QStringLiteral("SELECT TOP 1 T1.Balance,T2.TransactionDate,T2.TransactionNumber,T2.TransactionRecordNumber "
                           "FROM TransactionRecord AS T2,BalanceInfo AS T1 WHERE T2.%1=? AND T2.%2<? "
                           "AND T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T1.AccountNumber=?")
                    .arg(field, k.column)
                + orderClause(order, QStringLiteral("T2."), true),
            {a, k.value, a}, dao::dbOpenSnapshot);
        if (!rs->EOF_()) {
            const OrderPlace place{rs->Fields(0).toCurrency(), {rs->Fields(1), rs->Fields(2), rs->Fields(3)}};
            if (!last || isBefore(*last, place, order))
                last = place;
        }
        rs->Close();
    }
    if (!last)
        return std::nullopt;
    return last->balance;
}

bool memoCovers(const clsZel::FundRecalcMemo& memo, const dao::DatabasePtr& db, int32_t a, int order, const rt::Variant& key)
{
    if (memo.db.lock() != db || memo.stamp != db->ChangeStamp() || memo.order != order)
        return false;
    const auto it = memo.from.find(a);
    return it != memo.from.end() && compareOrderKeys(order, it->second, key) <= 0;
}

// Notes that account a is right from `key` on; `stampBefore` is the file's stamp when this
// recalculation began: unless the memo's entries were noted at that very stamp, something else
// has been written since and they are dropped.
void memoNote(clsZel::FundRecalcMemo& memo, const dao::DatabasePtr& db, quint64 stampBefore, int32_t a, int order,
              const rt::Variant& key)
{
    if (memo.db.lock() != db || memo.stamp != stampBefore || memo.order != order) {
        memo.from.clear();
        memo.db = db;
        memo.order = order;
    }
    const auto it = memo.from.find(a);
    if (it == memo.from.end() || compareOrderKeys(order, key, it->second) < 0)
        memo.from[a] = key;
    memo.stamp = db->ChangeStamp();
}

void recalcBalanceInfoFrom(BalanceTables& t, clsZel::FundRecalcMemo& memo, int32_t a, int order, const rt::Variant& key)
{
    t.seekAccount(a, false);
    const OrderKey k = orderKey(order, key);
    if (memoCovers(memo, t.db, a, order, k.value))
        return;
    const quint64 stampBefore = t.db->ChangeStamp();
    const rt::Currency running = balanceBefore(t, a, order, k)
                                     .value_or(t.account->Fields(QStringLiteral("OpeningBalance")).toCurrency());

    // Everything stored from the key on is written again, also the rows of transactions that name
    // the account but no longer count (voided ones). They are found from the transactions' side,
    // through the indexes on the account fields, so a change near the end of a long register
    // reads only the end. (A transaction moved out of the account has its running balances
    // removed by the write that moves it, and every opening rebuilds each register whole.)
    // The rows and their stored balances come from one reading of the transactions there.
    StoredBalances stored;
    const std::vector<RegisterRow> rows =
        readRegisterAndStored(t.db, a, QStringLiteral("T1.%1>=?").arg(k.column), {k.value}, order,
                              [&](int32_t record, rt::Currency balance) { stored.add(record, balance); });
    t.writeRunningBalances(a, rows, running, std::move(stored));
    memoNote(memo, t.db, stampBefore, a, order, k.value);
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
        recalcBalanceInfoFrom(tables, m_fundRecalcs, *account, lngFundViewOrderType, varPara);
        break;
    case zelCBTFundReCalcAllTransaction:
        rebuildBalanceInfo(tables, *account, lngFundViewOrderType);
        break;
    case zelCBTFundReCalcAllTransactionForAllAccount:
        rebuildEveryBalanceInfo(tables, accountNumbers(dbZel, false), lngFundViewOrderType);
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
