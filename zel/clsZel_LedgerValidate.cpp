// The field rules shared by New and Edit: each argument tested against the transaction type, the
// kind of the account and the stored row, then written to the pending row; the write of the row
// and the restatement of an item's history by a share split.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

#if __has_include("zel/ZelPriceSplit.h")
#include "zel/ZelPriceSplit.h"
#define ZEL_LEDGER_HAS_PRICE_SPLIT 1
#else
#include "zel/pending/NotYetBuilt.h"
#endif

namespace zel::ledger {

namespace {

bool isValidTransactionType(int type) { return type >= zelTTSplitShares && type <= zelTTTransfer; }

bool isValidRecordType(int recordType)
{
    switch (recordType) {
    case zelTRTCommon: case zelTRTVoid: case zelTRTPaymentCalendar:
    case zelTRTSplit: case zelTRTVoidSplit: case zelTRTPaymentCalendarSplit:
    case zelTRTTempSplit: case zelTRTSaveTempSplit:
        return true;
    default:
        return false;
    }
}

// The changes of record type an Edit may make besides keeping the stored one.
bool isAllowedRecordTypeChange(int from, int to)
{
    if (from == to)
        return true;
    switch (from) {
    case zelTRTCommon: return to == zelTRTVoid;
    case zelTRTVoid: return to == zelTRTCommon;
    case zelTRTSplit: return to == zelTRTVoidSplit;
    case zelTRTVoidSplit: return to == zelTRTSplit;
    case zelTRTTempSplit: return isPart(to) || to == zelTRTSaveTempSplit;
    case zelTRTSaveTempSplit: return to == zelTRTTempSplit;
    default: return false;
    }
}

bool isZeroToTwo(int value) { return value >= 0 && value <= 2; }

int liabilityKind(int accountType) { return accountType == zelATLiability || accountType == zelATCreditorRights; }

// A share count: a whole number (half to even) from 1 to 32767.
int16_t shareCount(double value)
{
    int16_t count = 0;
    try {
        count = rt::Variant(value).toInteger();
    } catch (const rt::Error&) {
        fail(zelENInvalidPara);
    }
    if (count < 1)
        fail(zelENInvalidPara);
    return count;
}

} // namespace

void LedgerWrite::setField(const char* name, const rt::Variant& value)
{
    a.rec->setField(QString::fromLatin1(name), value);
}

rt::Variant LedgerWrite::field(const char* name) const
{
    return a.rec->Fields(QString::fromLatin1(name));
}

// Value: converted and written; Null: cleared; absent: left as it is.
void LedgerWrite::setOptionalNumber(const char* name, const rt::Variant& argument)
{
    if (given(argument))
        setField(name, toLongOrNull(argument));
}

// The order of the rules matters: ruleType sets w.type, which every later rule reads; ruleAccount
// sets w.accountType for ruleItem and ruleOtherAccount; ruleRecordType comes before ruleCategories
// and ruleFlag; ruleOtherAccount sets w.hasOther for ruleFlag; and ruleAmounts fills the share
// counts used after the write.
void LedgerWrite::writeFields()
{
    ruleType();
    ruleAccount();
    ruleItem();
    ruleRecordType();
    ruleDate();
    if (given(a.number))
        setField("TransactionNumber", toText(a.number));
    // Read back from the row, so an Edit without a number argument keeps the stored number in
    // w.number.
    w.number = field("TransactionNumber").toString();
    ruleOtherAccount();
    setOptionalNumber("PayeeNumber", a.payee);
    ruleCategories();
    ruleFlag();
    ruleAmounts();
    // The row is written before the split adjustment, so the history restatement runs with this
    // transaction already stored.
    writeRow();
    if (w.type == zelTTSplitShares) {
        if (isNew())
            adjustForShareSplit(w.sharesBefore, w.sharesAfter);
        else
            adjustForShareSplit(s.sharesAfter * w.sharesBefore, s.sharesBefore * w.sharesAfter);
    }
}

void LedgerWrite::ruleType()
{
    if (a.transactionType == zelTTNone) {
        w.type = s.type;
    } else {
        int type = a.transactionType;
        // Check and ATM fold into Decrease, and both transfer directions into Transfer, before the
        // range test.
        if (type == zelTTCheck || type == zelTTATM)
            type = zelTTDecrease;
        else if (type == zelTTTransferTo || type == zelTTTransferFrom)
            type = zelTTTransfer;
        if (!isValidTransactionType(type))
            fail(zelENInvalidPara);
        // An Edit can neither turn a share split into another type nor turn another type into a
        // share split.
        if (isEdit() && ((s.type == zelTTSplitShares) != (type == zelTTSplitShares)))
            fail(zelENInvalidPara);
        w.type = type;
    }
    setField("TransactionType", w.type);
}

void LedgerWrite::ruleAccount()
{
    // An absent argument keeps the stored account. Null clears it, which then fails at the null
    // test below unless the type is a share split.
    if (given(a.account)) {
        if (a.account.isNull()) {
            setField("AccountNumber", rt::Variant::null());
        } else {
            const int32_t account = toLong(a.account);
            int accountType = zelATNone;
            if (!findAccountType(a.db, account, accountType))
                fail(zelENInvalidPara);
            // Editing a non-split row that has an account may not move it between investment and
            // non-investment accounts.
            if (isEdit() && s.type != zelTTSplitShares && s.hasAccount &&
                isInvestment(s.accountType) != isInvestment(accountType))
                fail(zelENInvalidPara);
            setField("AccountNumber", account);
        }
    }
    // A share split never has an account, whatever the argument says.
    if (w.type == zelTTSplitShares) {
        setField("AccountNumber", rt::Variant::null());
        w.hasAccount = false;
        w.accountType = zelATNone;
        return;
    }
    const rt::Variant account = field("AccountNumber");
    if (account.isNull())
        fail(zelENInvalidPara);
    w.hasAccount = true;
    w.account = account.toLong();
    if (!findAccountType(a.db, w.account, w.accountType))
        fail(zelENInvalidPara);
    // Non-investment accounts take only increase, decrease and transfer.
    if (!isInvestment(w.accountType) &&
        w.type != zelTTIncrease && w.type != zelTTDecrease && w.type != zelTTTransfer)
        fail(zelENInvalidPara);
}

void LedgerWrite::ruleItem()
{
    setOptionalNumber("AccountItemNumber", a.item);
    // Items exist only on investment accounts, so any item given for another kind of account is
    // cleared.
    if (w.hasAccount && !isInvestment(w.accountType))
        setField("AccountItemNumber", rt::Variant::null());
    const rt::Variant item = field("AccountItemNumber");
    w.hasItem = !item.isNull();
    w.item = w.hasItem ? item.toLong() : 0;
    if (w.hasItem) {
        // An Edit of a share split may not change or add its item.
        if (isEdit() && s.type == zelTTSplitShares && (!s.hasItem || s.item != w.item))
            fail(zelENInvalidPara);
    } else if (w.type == zelTTSplitShares || w.type == zelTTBuy || w.type == zelTTSell ||
               w.type == zelTTReinvestDivident || w.type == zelTTReinvestInterest ||
               (isInvestment(w.accountType) &&
                (w.type == zelTTIncrease || w.type == zelTTDecrease || w.type == zelTTTransfer))) {
        // These types need an item: a split, buy, sell, reinvestments, and increase, decrease or
        // transfer in an investment account.
        fail(zelENInvalidPara);
    }
}

void LedgerWrite::ruleRecordType()
{
    if (w.type == zelTTSplitShares) {
        // A share split is always common, and its record-type argument is ignored.
        setField("TransactionRecordType", zelTRTCommon);
    } else if (a.recordType != zelTRTNone) {
        if (!isValidRecordType(a.recordType))
            fail(zelENInvalidPara);
        if (isEdit()) {
            if (!isAllowedRecordTypeChange(s.recordType, a.recordType))
                fail(zelENInvalidPara);
            // A temporary split turning into a split part needs a parent argument; without one
            // this is a missing argument (zelENWantingPara), not an invalid one.
            if (s.recordType == zelTRTTempSplit && isPart(a.recordType) && !given(a.parent))
                fail(zelENWantingPara);
        }
        setField("TransactionRecordType", a.recordType);
    }
    w.recordType = field("TransactionRecordType").toLong();
}

void LedgerWrite::ruleDate()
{
    if (given(a.date)) {
        const rt::Date day = toDay(a.date);
        // An Edit of a split may not move it to another day; only the date part of the stored date
        // is compared.
        if (isEdit() && w.type == zelTTSplitShares && day != s.date.datePart())
            fail(zelENInvalidPara);
        setField("TransactionDate", day);
    }
    w.date = field("TransactionDate").toDate();
}

void LedgerWrite::ruleOtherAccount()
{
    setOptionalNumber("ToOrFundAccountNumber", a.other);
    switch (w.type) {
    case zelTTSplitShares: case zelTTReinvestDivident: case zelTTReinvestInterest:
    case zelTTIncrease: case zelTTDecrease:
        // These types never carry an other account, so any value given for one is cleared.
        setField("ToOrFundAccountNumber", rt::Variant::null());
        break;
    default:
        break;
    }
    const rt::Variant other = field("ToOrFundAccountNumber");
    w.hasOther = !other.isNull();
    w.other = w.hasOther ? other.toLong() : 0;
    if (!w.hasOther) {
        // A transfer without an other account fails.
        if (w.type == zelTTTransfer)
            fail(zelENInvalidPara);
        return;
    }
    // The other account is read as an unchecked look-up: a number that names no account fails
    // with the engine's no-current-row error.
    ScopedRecordset rs(seekPrimary(a.db, QStringLiteral("Account"), w.other));
    const int otherType = rs->Fields(QStringLiteral("AccountType")).toLong();
    // For example, a transfer from a liability account to a creditor-rights account fails with
    // this dedicated error.
    if (w.type == zelTTTransfer && liabilityKind(w.accountType) && liabilityKind(otherType))
        fail(zelENLiaOrCRAccountCannotTransferToLiaOrCRAccount);
    // A transfer joins two different accounts of the same kind; the money of an investment
    // transaction moves through a fund account.
    if (w.type == zelTTTransfer
            ? (w.other == w.account || isInvestment(otherType) != isInvestment(w.accountType))
            : isInvestment(otherType))
        fail(zelENInvalidPara);
}

void LedgerWrite::ruleCategories()
{
    if (w.type == zelTTTransfer)
        setField("CategoryNumber", rt::Variant::null());
    else
        setOptionalNumber("CategoryNumber", a.category);
    const rt::Variant category = field("CategoryNumber");
    // w.splitParent is true only when the category is non-null and names a split category.
    w.splitParent = !category.isNull() && isSplitCategory(a.db, category.toLong());
    // Split parts and temporary rows cannot carry a split category; it is cleared and the row is
    // treated as plain.
    if (w.splitParent && (isPart(w.recordType) || isTemporary(w.recordType))) {
        setField("CategoryNumber", rt::Variant::null());
        w.splitParent = false;
    }
    const bool noCategory = field("CategoryNumber").isNull();
    // A subcategory is kept only under a plain, non-split category.
    if (noCategory || w.splitParent)
        setField("SubCategoryNumber", rt::Variant::null());
    else
        setOptionalNumber("SubCategoryNumber", a.subCategory);

    const struct { const char* item; const char* subItem; const rt::Variant& itemArg; const rt::Variant& subItemArg; } pairs[] = {
        {"Classification1ItemNumber", "Classification1SubItemNumber", a.class1Item, a.class1SubItem},
        {"Classification2ItemNumber", "Classification2SubItemNumber", a.class2Item, a.class2SubItem},
    };
    // Each classification pair follows the category's rule: a split parent clears both fields, and
    // a null item clears its sub item.
    for (const auto& pair : pairs) {
        if (w.splitParent) {
            setField(pair.item, rt::Variant::null());
            setField(pair.subItem, rt::Variant::null());
            continue;
        }
        setOptionalNumber(pair.item, pair.itemArg);
        if (field(pair.item).isNull())
            setField(pair.subItem, rt::Variant::null());
        else
            setOptionalNumber(pair.subItem, pair.subItemArg);
    }
}

void LedgerWrite::ruleFlag()
{
    if (w.type != zelTTSplitShares && !isScheduled(w.recordType) && a.flag != zelTFTNone) {
        int flag = a.flag;
        // A price mark in the argument is stripped, so a caller cannot set it; the Edit branch
        // below restores the stored mark on a priced investment transaction.
        if (flag >= zelTFTPriceRecordTransaction)
            flag -= zelTFTPriceRecordTransaction;
        // Without an other account, only the low four bits are kept.
        if (!w.hasOther)
            flag &= 15;
        // Both the low nibble and the part from 16 upward must be 0 to 2. For example, 33 gives 1
        // and 2 and passes, while 49 gives 3 in the high part and fails.
        if (!isZeroToTwo(flag & 15) || !isZeroToTwo(flag / 16))
            fail(zelENInvalidPara);
        if (isEdit() && isPricedType(w.type) && isInvestment(w.accountType) &&
            s.flag >= zelTFTPriceRecordTransaction)
            flag += zelTFTPriceRecordTransaction;
        setField("TransactionFlagType", flag);
    } else if (w.type == zelTTSplitShares || isScheduled(w.recordType)) {
        setField("TransactionFlagType", 0);
    }
    w.flag = field("TransactionFlagType").toLong();
}

void LedgerWrite::ruleAmounts()
{
    // Quantity and price: on a share split the share counts before and after the split.
    auto amount = [&](const char* name, const rt::Variant& argument, double& value, int& shares) {
        if (given(argument))
            setField(name, toDouble(argument));
        value = field(name).toDouble();
        if (w.type == zelTTSplitShares) {
            shares = shareCount(value);
            value = shares;
            setField(name, value);
        }
    };
    // Quantity gives the count before the split, and Price gives the count after it.
    amount("Quantity", a.quantity, w.quantity, w.sharesBefore);
    amount("Price", a.price, w.price, w.sharesAfter);
    if (given(a.total))
        setField("Total", toCurrency(a.total));
    if (given(a.comment))
        setField("Comment", a.comment.isNull() ? a.comment : rt::Variant(toText(a.comment)));
}

void LedgerWrite::writeRow()
{
    a.rec->Update();
    // Cleared right after the update succeeds, so the row is no longer recorded as pending.
    m_rowPending = false;
    // Moves to the row just written, so the record number read next belongs to it, including on a
    // New.
    a.rec->setBookmark(a.rec->LastModified());
    w.record = field("TransactionRecordNumber").toLong();
}

void LedgerWrite::adjustForShareSplit(int32_t before, int32_t after)
{
    // For a delete the stored row's item and date are restated; otherwise the new ones are used.
    const int32_t item = a.modifyType == zelMTRTDel ? s.item : w.item;
    const rt::Date date = a.modifyType == zelMTRTDel ? s.date : w.date;
#ifdef ZEL_LEDGER_HAS_PRICE_SPLIT
    zel::AdjustForShareSplit(m_zel, a.db, item, date, before, after);
#else
    (void)item;
    (void)date;
    (void)before;
    (void)after;
    zel::notYetBuilt("AdjustForShareSplit");
#endif
}

} // namespace zel::ledger
