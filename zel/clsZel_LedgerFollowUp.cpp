// The price and balance follow-up of a written or deleted transaction: which of UpdatePrice and
// CalcBalance are called, in which order and with which arguments. The calls go through the
// object's own interface, inside the engine transaction of the write.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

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

// The priced investment rows of a part query: the price of their previous day and of their row.
void LedgerWrite::pricesOfParts(const QString& sql)
{
    ScopedRecordset rs(a.db->OpenRecordset(sql, dao::dbOpenSnapshot));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const rt::Variant item = rs->Fields(QStringLiteral("AccountItemNumber"));
        if (item.isNull() || !isPricedType(rs->Fields(QStringLiteral("TransactionType")).toLong()))
            continue;
        priceOfRemovedDate(item.toLong(), s.date);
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
    if (isScheduled(w.recordType) || isTemporary(w.recordType) ||
        (isPart(w.recordType) && (w.type == zelTTIncrease || w.type == zelTTDecrease)))
        return;

    if (w.type == zelTTSplitShares) {
        pricesOfItem(w.item);
        allInvestmentAccounts();
        return;
    }
    if (isEdit() && !isPart(w.recordType) && s.splitParent && !w.splitParent) {
        pricesOfAllItems();
        allFundAccounts();
        allInvestmentAccounts();
        return;
    }
    const bool voidChanged = isEdit() && isVoid(s.recordType) != isVoid(w.recordType);
    if (isEdit() && !isPart(w.recordType) && w.splitParent) {
        if (w.date != s.date)
            pricesOfParts(QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                         "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") +
                          rec() + QStringLiteral(" AND T1.TransactionType<> 10 AND T1.TransactionType<> 11 AND T1.TransactionType<> 12"));
        if (voidChanged)
            pricesOfAllItems();
        allFundAccounts();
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
                              .arg(rec()));
        if (voidChanged)
            pricesOfAllItems();
        allFundAccounts();
        allInvestmentAccounts();
        return;
    }
    if (isEdit() && !isVoid(s.recordType))
        undoPrevious();
    if (!isVoid(w.recordType))
        applyStored();
    if (isInvestment(w.accountType))
        pricesOfEditedRow();
}

void LedgerWrite::undoPrevious()
{
    const rt::Variant key = positionKey(a.viewOrder, s.date, s.number, s.record);
    const bool investment = isInvestment(s.accountType);
    if (!investment && s.hasAccount)
        balanceFrom(s.account, key);
    else if (s.hasItem && increasesQuantity(s.type))
        quantityChange(s.account, -s.quantity, s.item);
    else if (s.hasItem && decreasesQuantity(s.type))
        quantityChange(s.account, s.quantity, s.item);
    if (!s.hasOther)
        return;
    if (!investment && s.type == zelTTTransfer)
        balanceFrom(s.other, key);
    else if (investment && isFundSideType(s.type))
        balanceFrom(s.other, key);
    else if (investment && s.type == zelTTTransfer && s.hasItem)
        quantityChange(s.other, -s.quantity, s.item);
}

void LedgerWrite::applyStored()
{
    const rt::Variant key = positionKey(a.viewOrder, w.date, w.number, w.record);
    const bool investment = isInvestment(w.accountType);
    if (!investment)
        balanceFrom(w.account, key);
    else if (w.hasItem && increasesQuantity(w.type))
        quantityChange(w.account, w.quantity, w.item);
    else if (w.hasItem && decreasesQuantity(w.type))
        quantityChange(w.account, -w.quantity, w.item);
    if (!w.hasOther)
        return;
    if (!investment && w.type == zelTTTransfer)
        balanceFrom(w.other, key);
    else if (investment && isFundSideType(w.type))
        balanceFrom(w.other, key);
    else if (investment && w.type == zelTTTransfer && w.hasItem)
        quantityChange(w.other, w.quantity, w.item);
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
        pricesOfAllItems();
        allFundAccounts();
        allInvestmentAccounts();
        return;
    }
    if (isPart(s.recordType) && (s.type == zelTTIncrease || s.type == zelTTDecrease))
        return;
    // The row is gone: removing it is undoing it from its place in the register.
    if (!isVoid(s.recordType))
        undoPrevious();
    if (isInvestment(s.accountType) && s.hasItem && isPricedType(s.type))
        priceOfRemovedDate(s.item, s.date);
}

} // namespace zel::ledger
