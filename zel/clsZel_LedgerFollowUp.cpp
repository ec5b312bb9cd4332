// The price and balance follow-up of a written or deleted transaction: which of UpdatePrice and
// CalcBalance are called, in which order and with which arguments. The calls go through the
// object's own interface, inside the engine transaction of the write.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

#include <vector>

namespace zel::ledger {

namespace {

bool increasesQuantity(int type)
{
    return type == zelTTBuy || type == zelTTReinvestDivident || type == zelTTReinvestInterest || type == zelTTIncrease;
}

bool decreasesQuantity(int type) { return type == zelTTSell || type == zelTTDecrease || type == zelTTTransfer; }

const rt::Variant& none() { static const rt::Variant m = rt::Variant::missing(); return m; }

} // namespace

void LedgerWrite::priceByTransaction(int32_t record, bool voided)
{
    m_zel.UpdatePrice(voided ? zelUPTAutoUpdateByVoidTransaction : zelUPTAutoUpdateByTransaction, a.db, record);
}

void LedgerWrite::priceOfRemovedDate(int32_t item, rt::Date date)
{
    m_zel.UpdatePrice(zelUPTAutoUpdateByDelTransaction, a.db, none(), item, date);
}

void LedgerWrite::pricesOfItem(int32_t item)
{
    m_zel.UpdatePrice(zelUPTAutoUpdateByAllTransaction, a.db, none(), item);
}

void LedgerWrite::pricesOfAllItems() { m_zel.UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, a.db); }

void LedgerWrite::balanceFrom(int32_t account, const rt::Variant& key)
{
    m_zel.CalcBalance(zelCBTFundReCalcTransaction, a.db, account, a.viewOrder, key.isEmpty() ? none() : key);
}

void LedgerWrite::quantityChange(int32_t account, double delta, int32_t item)
{
    m_zel.CalcBalance(zelCBTInvestmentAccountItemQuantityChange, a.db, account, zelFTVOTNone, delta, item);
}

void LedgerWrite::allFundAccounts() { m_zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, a.db, none(), a.viewOrder); }

void LedgerWrite::allInvestmentAccounts()
{
    m_zel.CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, a.db, none(), zelFTVOTNone);
}

// The priced investment rows of a part query: the price of their previous day (`removedDate`, or
// each row's own day when none is given) and of their row.
void LedgerWrite::pricesOfParts(const QString& sql, std::optional<rt::Date> removedDate)
{
    ScopedRecordset rs(a.db->OpenRecordset(sql, dao::dbOpenSnapshot));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const rt::Variant item = rs->Fields(QStringLiteral("AccountItemNumber"));
        if (item.isNull() || !isPricedType(rs->Fields(QStringLiteral("TransactionType")).toLong()))
            continue;
        priceOfRemovedDate(item.toLong(), removedDate.value_or(rs->Fields(QStringLiteral("TransactionDate")).toDate()));
        priceByTransaction(rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong(),
                           isVoid(rs->Fields(QStringLiteral("TransactionRecordType")).toLong()));
    }
}

void LedgerWrite::pricesOfEditedRow()
{
    if (isEdit() && s.hasItem && isPricedType(s.type))
        priceOfRemovedDate(s.item, s.date);
    if (w.hasItem && isPricedType(w.type))
        priceByTransaction(w.record, isVoid(w.recordType));
}

void LedgerWrite::followUpWrite()
{
    if (isScheduled(w.recordType) || isTemporary(w.recordType))
        return;
    if (isPart(w.recordType) && (w.type == zelTTIncrease || w.type == zelTTDecrease)) {
        if (isEdit() && isPart(s.recordType) && isVoid(s.recordType) != isVoid(w.recordType))
            followSplitVoidedThroughPart();
        return;
    }

    if (w.type == zelTTSplitShares) {
        pricesOfItem(w.item);
        allInvestmentAccounts();
        return;
    }
    if (isEdit() && !isPart(w.recordType) && s.splitParent && !w.splitParent) {
        pricesOfDroppedParts();
        recalcSplitGroup();
        allInvestmentAccounts();
        return;
    }
    const bool voidChanged = isEdit() && isVoid(s.recordType) != isVoid(w.recordType);
    if (isEdit() && !isPart(w.recordType) && w.splitParent) {
        if (w.date != s.date)
            pricesOfParts(QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                         "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") +
                          rec() + QStringLiteral(" AND T1.TransactionType<> 10 AND T1.TransactionType<> 11 AND T1.TransactionType<> 12"),
                          s.date);
        if (voidChanged)
            pricesOfAllItems();
        recalcSplitGroup();
        allInvestmentAccounts();
        return;
    }
    if (isEdit() && isPart(w.recordType)) {
        if (isInvestment(w.accountType))
            pricesOfEditedRow();
        if (w.date != s.date)
            pricesOfParts(QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2,SplitTransactionInfo AS T3 WHERE "
                                         "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                                         "AND T3.SplitTransactionRecordNumber=%1 AND T1.TransactionRecordNumber<>%1 "
                                         "AND T1.TransactionType<> 10 AND T1.TransactionType<> 11 AND T1.TransactionType<> 12")
                              .arg(rec()),
                          s.date);
        if (voidChanged)
            pricesOfAllItems();
        recalcSplitGroup();
        allInvestmentAccounts();
        return;
    }
    if (isEdit())
        removeOwnRunningBalances();
    if (isEdit() && !isVoid(s.recordType))
        recalcRow(s, -1);
    if (!isVoid(w.recordType))
        recalcRow(w, +1);
    if (isInvestment(w.accountType))
        pricesOfEditedRow();
}

// An edited row's running balances are taken out before its accounts are recalculated: the
// recalculations rewrite its place in the accounts it counts in now, while a balance left in an
// account it has moved out of (to an earlier place than its old one there, where no
// recalculation reaches) would stay behind and could even become the starting balance of that
// account's recalculation.
void LedgerWrite::removeOwnRunningBalances()
{
    a.db->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?"), dao::Params{w.record},
                  dao::dbFailOnError);
}

// Recalculates what one row counts in: its accounts from its place in the register, or the
// quantities it moves; `sign` -1 takes the row out, +1 puts it in. A split part leaves out the
// account of its parent (`carriedBy`), which carries the whole amount there.
void LedgerWrite::recalcRow(const RowValues& r, double sign, std::optional<int32_t> carriedBy)
{
    const rt::Variant key = positionKey(a.viewOrder, r.date, r.number, r.record);
    const bool investment = isInvestment(r.accountType);
    if (!investment && r.hasAccount && r.account != carriedBy)
        balanceFrom(r.account, key);
    else if (investment && r.hasItem && increasesQuantity(r.type))
        quantityChange(r.account, sign * r.quantity, r.item);
    else if (investment && r.hasItem && decreasesQuantity(r.type))
        quantityChange(r.account, -sign * r.quantity, r.item);
    if (!r.hasOther || r.other == carriedBy)
        return;
    if (!investment && r.type == zelTTTransfer)
        balanceFrom(r.other, key);
    else if (investment && isFundSideType(r.type))
        balanceFrom(r.other, key);
    else if (investment && r.type == zelTTTransfer && r.hasItem)
        quantityChange(r.other, sign * r.quantity, r.item);
}

// An increase or decrease part counts nowhere, but voiding or restoring it has voided or restored
// its whole split: the parent in its account and the other parts in the accounts they reach
// (transfers, buys). Each of them is taken out or put in from its own place, as a transaction of
// its own would be, and the prices of the priced parts are derived again; nothing else moved.
void LedgerWrite::followSplitVoidedThroughPart()
{
    const double sign = isVoid(w.recordType) ? -1 : 1;
    std::optional<RowValues> parent;
    {
        ScopedRecordset rs(a.db->OpenRecordset(
            QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                           "T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.SplitTransactionRecordNumber=") + rec(),
            dao::dbOpenSnapshot));
        if (!rs->EOF_())
            parent = readRowValues(a.db, rs.get());
    }
    if (!parent)
        return;
    recalcRow(*parent, sign);
    const QString otherParts =
        QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                       "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=%1 "
                       "AND T1.TransactionType<> 10 AND T1.TransactionType<> 11")
            .arg(num(parent->record));
    std::vector<RowValues> parts;
    {
        ScopedRecordset rs(a.db->OpenRecordset(otherParts, dao::dbOpenSnapshot));
        for (; !rs->EOF_(); rs->MoveNext())
            parts.push_back(readRowValues(a.db, rs.get()));
    }
    for (const RowValues& part : parts)
        recalcRow(part, sign, parent->account);
    pricesOfParts(otherParts, std::nullopt);
}

void LedgerWrite::followUpDelete()
{
    if (isScheduled(s.recordType) || isTemporary(s.recordType) || s.recordType == zelTRTDelete)
        return;
    if (s.type == zelTTSplitShares) {
        if (s.hasItem)
            pricesOfItem(s.item);
        allInvestmentAccounts();
        return;
    }
    if (s.splitParent) {
        pricesOfDroppedParts();
        recalcSplitGroup();
        allInvestmentAccounts();
        return;
    }
    if (isPart(s.recordType) && (s.type == zelTTIncrease || s.type == zelTTDecrease))
        return;
    // The row is gone: removing it is undoing it from its place in the register.
    if (!isVoid(s.recordType))
        recalcRow(s, -1);
    if (isInvestment(s.accountType) && s.hasItem && isPricedType(s.type))
        priceOfRemovedDate(s.item, s.date);
}

} // namespace zel::ledger
