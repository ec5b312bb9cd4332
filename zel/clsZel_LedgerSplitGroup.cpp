// The running balances that follow a write to a split group: a split parent changed or deleted,
// a split part changed, a temporary row attached as a part. What every row of the group (the
// parent, its parts and the written row) counts in each fund account is taken before the write
// and after it; an account where nothing differs keeps its running balances, every other one is
// recalculated from the first place in the register order where the group's rows differ, as a
// single write recalculates its accounts. The result is the running balances a rebuild of every
// fund account gives, without reading every register.
#include "zel/ZelBalanceRules.h"
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

#include "platform/db/QueryRows.h"

#include <set>

namespace zel::ledger {

namespace {

const QString kColumns = QStringLiteral(
    "T1.TransactionRecordNumber,T1.TransactionType,T1.TransactionRecordType,T1.AccountNumber,"
    "T1.ToOrFundAccountNumber,T1.Total,T1.TransactionDate,T1.TransactionNumber");

struct GroupRow {
    balance::RegisterRow row;
    QString number;
};

void readGroupRows(const dao::DatabasePtr& db, const QString& sql, const dao::Params& params, std::map<int32_t, GroupRow>& into)
{
    dao::ReadQueryRows(*db, sql, params, [&](const dao::QueryRow& q) {
        GroupRow g;
        g.row.number = q.Long(0);
        g.row.type = q.Long(1);
        g.row.recordType = q.Long(2);
        if (!q.IsNull(3))
            g.row.account = q.Long(3);
        if (!q.IsNull(4))
            g.row.other = q.Long(4);
        g.row.total = q.Currency(5);
        g.row.date = q.Date(6);
        g.number = q.Fields(7).toString();
        into.emplace(g.row.number, g);
    });
}

} // namespace

// The parent of the group the write touches: the stored row itself when it is (or may become) a
// split parent, the parent of a stored part, the parent a temporary row is being attached to.
void LedgerWrite::noteSplitGroup()
{
    m_groupParent.reset();
    if (isPart(s.recordType)) {
        ScopedRecordset rs(a.db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?"),
            dao::Params{s.record}, dao::dbOpenSnapshot));
        if (!rs->EOF_())
            m_groupParent = rs->Fields(0).toLong();
    } else if (isTemporary(s.recordType)) {
        if (isPart(a.recordType) && given(a.parent)) {
            try {
                m_groupParent = toLong(a.parent);
            } catch (const rt::Error&) {
                // The write refuses the number itself.
            }
        }
    } else {
        m_groupParent = s.record;
        if (s.splitParent) {
            ScopedRecordset rs(a.db->OpenRecordset(
                QStringLiteral("SELECT T1.AccountItemNumber,T1.TransactionType,T1.TransactionDate FROM TransactionRecord AS T1,"
                               "SplitTransactionInfo AS T2 WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                               "AND T2.TransactionRecordNumber=? AND T1.AccountItemNumber IS NOT NULL"),
                dao::Params{s.record}, dao::dbOpenSnapshot));
            for (; !rs->EOF_(); rs->MoveNext())
                if (isPricedType(rs->Fields(1).toLong()))
                    m_pricedPartsBefore.push_back({rs->Fields(0).toLong(), rs->Fields(2).toDate()});
        }
    }
    m_groupBefore = countSplitGroup();
}

// The parts a parent lost when it stopped being split are gone: the price of each priced one's
// day is derived again, as for any removed priced row.
void LedgerWrite::pricesOfDroppedParts()
{
    for (const PricedPart& part : m_pricedPartsBefore)
        priceOfRemovedDate(part.item, part.date);
}

GroupCounts LedgerWrite::countSplitGroup() const
{
    std::map<int32_t, GroupRow> rows;
    std::set<int32_t> parts;
    const int32_t parent = m_groupParent.value_or(s.record);
    readGroupRows(a.db,
                  QStringLiteral("SELECT %1 FROM TransactionRecord AS T1 WHERE T1.TransactionRecordNumber=? "
                                 "OR T1.TransactionRecordNumber=?")
                      .arg(kColumns),
                  {parent, s.record}, rows);
    if (m_groupParent) {
        std::map<int32_t, GroupRow> linked;
        readGroupRows(a.db,
                      QStringLiteral("SELECT %1 FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                     "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=?")
                          .arg(kColumns),
                      {parent}, linked);
        for (auto& [record, row] : linked) {
            parts.insert(record);
            rows.insert_or_assign(record, row);
        }
    }
    const auto parentRow = rows.find(parent);

    std::map<int32_t, bool> fund;  // account -> a fund account
    const auto isFund = [&](int32_t account) {
        const auto it = fund.find(account);
        if (it != fund.end())
            return it->second;
        int type = zelATNone;
        const bool found = findAccountType(a.db, account, type);
        return fund[account] = found && !isInvestment(type);
    };

    GroupCounts counts;
    for (auto& [record, g] : rows) {
        balance::RegisterRow& r = g.row;
        if (r.recordType != zelTRTCommon && r.recordType != zelTRTSplit)
            continue;
        if (r.recordType == zelTRTSplit && parts.count(record) && parentRow != rows.end()) {
            r.parent = parent;
            r.parentFound = true;
            r.parentAccount = parentRow->second.row.account;
        }
        for (const std::optional<int32_t>& account : {r.account, r.other == r.account ? std::nullopt : r.other}) {
            if (!account || !isFund(*account))
                continue;
            std::optional<rt::Currency> amount;
            try {
                if (!balance::countsFor(r, *account))
                    continue;
                amount = balance::signedAmount(r, *account);
            } catch (const rt::Error&) {
                // Counted, but refused: the recalculation raises the error.
            }
            counts[*account][record] = {r.date, g.number, amount};
        }
    }
    return counts;
}

void LedgerWrite::recalcSplitGroup()
{
    // Without a register order nothing can be recalculated; the rebuild refuses it as such.
    if (a.viewOrder != zelFTVOTByDate && a.viewOrder != zelFTVOTByNumber && a.viewOrder != zelFTVOTByEntryOrder) {
        allFundAccounts();
        return;
    }
    const GroupCounts after = countSplitGroup();
    std::set<int32_t> accounts;
    for (const GroupCounts* counts : {static_cast<const GroupCounts*>(&m_groupBefore), &after})
        for (const auto& [account, rows] : *counts)
            accounts.insert(account);
    static const std::map<int32_t, GroupCount> none;
    const auto rowsOf = [](const GroupCounts& counts, int32_t account) -> const std::map<int32_t, GroupCount>& {
        const auto it = counts.find(account);
        return it == counts.end() ? none : it->second;
    };

    for (const int32_t account : accounts) {
        const auto& before = rowsOf(m_groupBefore, account);
        const auto& now = rowsOf(after, account);
        std::optional<rt::Variant> from;
        const auto place = [&](int32_t record, const GroupCount& c) {
            const rt::Variant key = positionKey(a.viewOrder, c.date, c.number, record);
            if (!from || balance::compareOrderKeys(a.viewOrder, key, *from) < 0)
                from = key;
        };
        std::set<int32_t> records;
        for (const auto* side : {&before, &now})
            for (const auto& [record, c] : *side)
                records.insert(record);
        for (const int32_t record : records) {
            const auto b = before.find(record);
            const auto n = now.find(record);
            if (b != before.end() && n != now.end() && b->second == n->second)
                continue;
            // The row's running balance here goes; the recalculation writes it again where it
            // still counts.
            exec(a.db, QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=? AND AccountNumber=?"),
                 {record, account});
            if (b != before.end())
                place(record, b->second);
            if (n != now.end())
                place(record, n->second);
        }
        if (from)
            balanceFrom(account, *from);
    }
}

} // namespace zel::ledger
