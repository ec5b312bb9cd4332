/*
 * Recomputes the file's derived tables from the raw records and lists every mismatch.
 * DerivedDataAgree reads all TransactionRecord rows once and passes the same vector to the
 * fund-account check and then to the price and investment check, both of which append to one
 * shared Problems list. The fund check replays each account's counted rows in register order and
 * consumes the matching BalanceInfo entries, so any entry left over is reported as extra. The
 * price check builds the newest and the derived prices from PriceRecord, compares them with
 * LatestPriceInfo and the transactions, and then values the investment accounts with the stored
 * latest prices.
 */
#pragma once
// Checks that the derived data of a data file agree with its transactions, computed here again
// from scratch, independently of the library's own routines:
//   - BalanceInfo holds exactly one row for each counted transaction of each fund account, with
//     the running balance in the given register order, and Account.Balance of each fund account
//     is the last running balance (or the opening balance);
//   - Account.Balance of each investment account is the sum of quantity held times latest price;
//   - LatestPriceInfo holds each item's newest price of the system price type, and no row for an
//     item without one;
//   - each derived system price (source buy or sell) stands on a day whose one marked price-bearing
//     transaction is not void and carries that price and source.
//
//   EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));
//
// The result names every disagreement it finds (at most a screenful).
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Variant.h"
#include "zel/ZelEnums.h"

namespace zeltest {

namespace invariants {

// Holds one TransactionRecord row as plain fields. text holds TransactionNumber, the key for
// by-number ordering, and date keeps any time-of-day fraction of the serial.
struct TxRow {
    int32_t number = 0;
    int type = 0;
    int recordType = 0;
    int flag = 0;
    // Each nullable account column carries a has-flag and reads 0 when null, so comparisons such
    // as account == a must test the flag first; a null column would otherwise match an account
    // numbered 0.
    bool hasAccount = false, hasOther = false, hasItem = false;
    int32_t account = 0, other = 0, item = 0;
    double date = 0;
    QString text;
    double quantity = 0, price = 0;
    rt::Currency total;
};

struct Problems {
    QStringList list;
    void add(const QString& text)
    {
        // Only the first 40 problems are kept and later ones are dropped, which keeps the failure
        // message short however many rows disagree.
        if (list.size() < 40)
            list << text;
    }
};

// Reads every row in table order with no filter, so void and other record types are included;
// callers select rows with counts or by record type.
inline QVector<TxRow> readTransactions(const dao::DatabasePtr& db)
{
    QVector<TxRow> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        TxRow r;
        r.number = rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong();
        r.type = rs->Fields(QStringLiteral("TransactionType")).toLong();
        r.recordType = rs->Fields(QStringLiteral("TransactionRecordType")).toLong();
        r.flag = rs->Fields(QStringLiteral("TransactionFlagType")).toLong();
        const rt::Variant account = rs->Fields(QStringLiteral("AccountNumber"));
        const rt::Variant other = rs->Fields(QStringLiteral("ToOrFundAccountNumber"));
        const rt::Variant item = rs->Fields(QStringLiteral("AccountItemNumber"));
        r.hasAccount = !account.isNull();
        r.hasOther = !other.isNull();
        r.hasItem = !item.isNull();
        r.account = r.hasAccount ? account.toLong() : 0;
        r.other = r.hasOther ? other.toLong() : 0;
        r.item = r.hasItem ? item.toLong() : 0;
        r.date = rs->Fields(QStringLiteral("TransactionDate")).toDate().serial;
        r.text = rs->Fields(QStringLiteral("TransactionNumber")).toString();
        r.quantity = rs->Fields(QStringLiteral("Quantity")).toDouble();
        r.price = rs->Fields(QStringLiteral("Price")).toDouble();
        r.total = rs->Fields(QStringLiteral("Total")).toCurrency();
        rows << r;
    }
    rs->Close();
    return rows;
}

inline bool counts(const TxRow& r)
{
    // Only common and split records enter balances and held quantities; void records and any other
    // record type are ignored there.
    return r.recordType == zelTRTCommon || r.recordType == zelTRTSplit;
}

inline bool priceBearing(int type)
{
    // These four types are the only ones checked against derived prices.
    return type == zelTTBuy || type == zelTTSell || type == zelTTReinvestDivident || type == zelTTReinvestInterest;
}

// The signed amount of a counted row for fund account a; false when no sign applies.
inline bool signedAmount(const TxRow& r, int32_t a, rt::Currency& amount)
{
    if (r.hasAccount && r.account == a) {
        if (r.type == zelTTIncrease) { amount = r.total; return true; }
        if (r.type == zelTTDecrease || r.type == zelTTTransfer) { amount = -r.total; return true; }
        return false;
    }
    switch (r.type) {
    case zelTTSell: case zelTTDivident: case zelTTInterest: case zelTTOtherIncome: case zelTTTransfer:
        amount = r.total; return true;
    case zelTTBuy: case zelTTOtherExpense:
        amount = -r.total; return true;
    default: return false;
    }
}

// Whether r comes before s in register order `order`.
inline bool before(const TxRow& r, const TxRow& s, int order)
{
    const int byText = rt::StrComp936(r.text, s.text);
    switch (order) {
    case zelFTVOTByDate:
        if (r.date != s.date) return r.date < s.date;
        if (byText != 0) return byText < 0;
        break;
    case zelFTVOTByNumber:
        if (byText != 0) return byText < 0;
        if (r.date != s.date) return r.date < s.date;
        break;
    default: break;
    }
    return r.number < s.number;
}

inline double dayOf(double serial)
{
    // Drops the time of day, so that a price record and a transaction on the same day share one
    // (item, day) key.
    return rt::Date(serial).datePart().serial;
}

inline void checkFundAccounts(const dao::DatabasePtr& db, const QVector<TxRow>& rows, int order, Problems& p)
{
    // Filled from SplitTransactionInfo so that a split part can find the row it belongs to.
    QMap<int32_t, int32_t> parentOf;  // part -> parent
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM SplitTransactionInfo"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            parentOf.insert(rs->Fields(QStringLiteral("SplitTransactionRecordNumber")).toLong(),
                            rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong());
        rs->Close();
    }
    // Points into rows, which stays unchanged for the whole call, so the pointers remain valid.
    QMap<int32_t, const TxRow*> byNumber;
    for (const TxRow& r : rows)
        byNumber.insert(r.number, &r);

    std::map<std::pair<int32_t, int32_t>, rt::Currency> stored;  // (record, account) -> balance
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM BalanceInfo"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            stored[{rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong(),
                    rs->Fields(QStringLiteral("AccountNumber")).toLong()}] =
                rs->Fields(QStringLiteral("Balance")).toCurrency();
        rs->Close();
    }

    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("SELECT * FROM Account"), dao::dbOpenSnapshot);
    for (; !accounts->EOF_(); accounts->MoveNext()) {
        const int32_t a = accounts->Fields(QStringLiteral("AccountNumber")).toLong();
        // Investment accounts are skipped here because their Balance is a market value, checked in
        // checkPricesAndInvestments.
        if (accounts->Fields(QStringLiteral("AccountType")).toLong() == zelATInvestment)
            continue;
        QVector<const TxRow*> mine;
        for (const TxRow& r : rows) {
            if (!counts(r) || !((r.hasAccount && r.account == a) || (r.hasOther && r.other == a)))
                continue;
            // A split part whose parent already has a as its own account is skipped, so that the
            // parent's total is not counted twice. A part with no recorded parent (lookup -1, then
            // nullptr) or a parent in another account is counted.
            if (r.recordType == zelTRTSplit) {
                const auto parent = byNumber.value(parentOf.value(r.number, -1), nullptr);
                if (parent && parent->hasAccount && parent->account == a)
                    continue;
            }
            mine << &r;
        }
        // Replays in the register order the caller gives, because each running balance depends on
        // every earlier row.
        std::sort(mine.begin(), mine.end(), [order](const TxRow* r, const TxRow* s) { return before(*r, *s, order); });
        // Starts from the opening balance, so an account with no counted rows must have Balance
        // equal to OpeningBalance.
        rt::Currency running = accounts->Fields(QStringLiteral("OpeningBalance")).toCurrency();
        for (const TxRow* r : mine) {
            rt::Currency amount;
            // An unsigned row is reported and leaves the running balance untouched for the rows
            // after it.
            if (!signedAmount(*r, a, amount)) {
                p.add(QStringLiteral("account %1: transaction %2 of type %3 has no sign").arg(a).arg(r->number).arg(r->type));
                continue;
            }
            running += amount;
            const auto found = stored.find({r->number, a});
            if (found == stored.end())
                p.add(QStringLiteral("account %1: no running balance for transaction %2").arg(a).arg(r->number));
            else {
                if (found->second != running)
                    p.add(QStringLiteral("account %1, transaction %2: running balance %3, expected %4")
                              .arg(a).arg(r->number).arg(found->second.toString(), running.toString()));
                // Each matched entry is erased so it cannot match twice; whatever remains at the
                // end has no counted row behind it.
                stored.erase(found);
            }
        }
        const rt::Currency balance = accounts->Fields(QStringLiteral("Balance")).toCurrency();
        if (balance != running)
            p.add(QStringLiteral("account %1: balance %2, expected %3").arg(a).arg(balance.toString(), running.toString()));
    }
    accounts->Close();
    // Leftover entries include rows for investment accounts and for void records, since neither is
    // replayed above.
    for (const auto& [key, balance] : stored)
        p.add(QStringLiteral("running balance row of transaction %1 in account %2 should not exist").arg(key.first).arg(key.second));
}

// Runs after checkFundAccounts on the same rows. The investment valuation at the end uses the
// stored LatestPriceInfo prices rather than the recomputed newest ones, so it is checked
// independently of the latest-price comparison.
inline void checkPricesAndInvestments(const dao::DatabasePtr& db, const QVector<TxRow>& rows, Problems& p)
{
    // The newest system price of each item, and the derived records by (item, day).
    QMap<int32_t, std::pair<double, double>> newest;  // item -> (date, price)
    struct Derived { int source; double price; };
    std::map<std::pair<int32_t, double>, Derived> derived;
    {
        // Only price records whose price type has PriceTypeAttr 1 are read; both maps below are
        // built from this set.
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT T1.* FROM PriceRecord AS T1,PriceType AS T2 WHERE T1.PriceTypeNumber=T2.PriceTypeNumber AND T2.PriceTypeAttr= 1"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t item = rs->Fields(QStringLiteral("AccountItemNumber")).toLong();
            const double date = rs->Fields(QStringLiteral("PriceDate")).toDate().serial;
            const double price = rs->Fields(QStringLiteral("Price")).toDouble();
            const int source = rs->Fields(QStringLiteral("PriceSourceType")).toLong();
            // Only a strictly later date replaces an entry, so on a date tie the first row read
            // stays.
            if (!newest.contains(item) || newest[item].first < date)
                newest[item] = {date, price};
            // Every record whose source is not zelPSTUpdate counts as derived. A later record for
            // the same item and day overwrites an earlier one.
            if (source != zelPSTUpdate)
                derived[{item, dayOf(date)}] = {source, price};
        }
        rs->Close();
    }
    QMap<int32_t, double> latest;
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM LatestPriceInfo"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            latest.insert(rs->Fields(QStringLiteral("AccountItemNumber")).toLong(), rs->Fields(QStringLiteral("LatestPrice")).toDouble());
        rs->Close();
    }
    // Prices are compared exactly with no tolerance, unlike the investment value below.
    for (auto it = newest.cbegin(); it != newest.cend(); ++it)
        if (!latest.contains(it.key()) || latest[it.key()] != it->second)
            p.add(QStringLiteral("item %1: latest price %2, expected %3")
                      .arg(it.key()).arg(latest.contains(it.key()) ? QString::number(latest[it.key()]) : QStringLiteral("none"))
                      .arg(it->second));
    // A latest price for an item with no price of the selected type is reported as extra.
    for (auto it = latest.cbegin(); it != latest.cend(); ++it)
        if (!newest.contains(it.key()))
            p.add(QStringLiteral("item %1 has a latest price but no system price").arg(it.key()));

    // The price-bearing common, split-part and voided rows by (item, day).
    std::map<std::pair<int32_t, double>, QVector<const TxRow*>> priced;
    // Void and void-split rows are kept in this map, so that a day holding only void transactions
    // can be told apart from a day with none.
    for (const TxRow& r : rows)
        if (r.hasItem && priceBearing(r.type)
            && (r.recordType == zelTRTCommon || r.recordType == zelTRTSplit || r.recordType == zelTRTVoid || r.recordType == zelTRTVoidSplit))
            priced[{r.item, dayOf(r.date)}] << &r;

    // Each derived record: one marked, not voided, price-bearing transaction of its day.
    for (const auto& [key, record] : derived) {
        QVector<const TxRow*> marked;
        bool anyUnvoided = false;
        const auto day = priced.find(key);
        // A derived day with no priced rows iterates an empty vector and is then reported as
        // having no transaction that is not void.
        for (const TxRow* pr : day == priced.end() ? QVector<const TxRow*>() : day->second) {
            const TxRow& r = *pr;
            anyUnvoided = anyUnvoided || counts(r);
            // Any flag at or above zelTFTPriceRecordTransaction marks the row, whether or not the
            // row is void.
            if (r.flag >= zelTFTPriceRecordTransaction)
                marked << &r;
        }
        const QString where = QStringLiteral("item %1 on day %2").arg(key.first).arg(key.second);
        if (!anyUnvoided) {
            p.add(where + QStringLiteral(": derived price without a transaction that is not void"));
            continue;
        }
        // Exactly one row must be marked, and it must be counted. For example, two marked rows,
        // one void, give size 2 and are reported.
        if (marked.size() != 1 || !counts(*marked[0])) {
            p.add(where + QStringLiteral(": %1 marked transactions, expected one that is not void").arg(marked.size()));
            continue;
        }
        const TxRow& m = *marked[0];
        // Only Sell maps to the sell source; Buy and both reinvest types are expected to carry the
        // buy source.
        const int source = m.type == zelTTSell ? zelPSTSell : zelPSTBuy;
        if (m.price != record.price || source != record.source)
            p.add(where + QStringLiteral(": price %1 source %2, marked transaction %3 has %4 source %5")
                              .arg(record.price).arg(record.source).arg(m.number).arg(m.price).arg(source));
    }

    // Investment values: quantity held times latest price over the items.
    dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("SELECT * FROM Account WHERE AccountType= 8"), dao::dbOpenSnapshot);
    for (; !accounts->EOF_(); accounts->MoveNext()) {
        const int32_t a = accounts->Fields(QStringLiteral("AccountNumber")).toLong();
        std::map<int32_t, double> quantity;
        for (const TxRow& r : rows) {
            if (!counts(r) || !r.hasItem || !((r.hasAccount && r.account == a) || (r.hasOther && r.other == a)))
                continue;
            // A missing entry starts at 0, so an item first seen in a Sell goes negative.
            double& q = quantity[r.item];
            switch (r.type) {
            case zelTTBuy: case zelTTReinvestDivident: case zelTTReinvestInterest: case zelTTIncrease: q += r.quantity; break;
            case zelTTSell: case zelTTDecrease: q -= r.quantity; break;
            // An outgoing transfer reduces the holding and an incoming one raises it. For example,
            // 10 shares moved from account 3 to 4 give -10 and +10.
            case zelTTTransfer: q += (r.hasAccount && r.account == a) ? -r.quantity : r.quantity; break;
            default: break;
            }
        }
        double value = 0;
        // Items without a latest price add nothing; 100 held at 12.5 add 1250.
        for (const auto& [item, q] : quantity)
            if (latest.contains(item))
                value += q * latest[item];
        const double balance = accounts->Fields(QStringLiteral("Balance")).toCurrency().toDouble();
        // A difference above 0.01 is reported as a mismatch.
        if (std::abs(balance - value) > 0.01)
            p.add(QStringLiteral("investment account %1: value %2, expected %3").arg(a).arg(balance).arg(value));
    }
    accounts->Close();
}

} // namespace invariants

// Whether every stored running balance, balance, latest price and derived price of the file agrees
// with its transactions, the running balances taken in register order `order` (0 by date, 1 by
// number, 2 by entry order). Investment values may differ by rounding (0.01 at most).
inline ::testing::AssertionResult DerivedDataAgree(const dao::DatabasePtr& db, int order)
{
    invariants::Problems p;
    const QVector<invariants::TxRow> rows = invariants::readTransactions(db);
    invariants::checkFundAccounts(db, rows, order, p);
    invariants::checkPricesAndInvestments(db, rows, p);
    if (p.list.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.list.join(QLatin1Char('\n')).toStdString();
}

} // namespace zeltest
