/*
 * Turns a stored RegisterRecord into the value or text of one register cell for the account whose
 * register is shown. Names, balances and lookups come from a RegisterCellSource. Most builders
 * take a mode. Mode 1 gives the stored number, or Null when there is none. Mode 0 gives the text
 * shown. Other modes mostly fall to an empty string. A row is the account's own when its
 * accountNumber equals the shown account; otherwise the row is seen from the other side, such as
 * the receiving end of a transfer or a fund account paying for an investment. Both classification
 * columns share one template that searches the record's two classification slots.
 */
#include "pelora/register/modAccountRegister_Cells.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

namespace {

// Mode 1 yields Null so a caller asking for a number can tell "none" apart from a value. Every
// other mode yields an empty string.
rt::Variant defaultResult(int mode) { return mode == 1 ? rt::Variant::null() : rt::Variant(QString()); }

// A Null account number never counts as the shown account, so such a row is treated as the other
// side.
bool isOwnRow(const RegisterRecord& r, long accountNumber) {
    return !r.accountNumber.isNull() && r.accountNumber.toLong() == accountNumber;
}
bool isTransfer(const RegisterRecord& r) { return r.transactionType == zelTTTransfer; }
bool isVoid(const RegisterRecord& r) { return (r.transactionRecordType & zelTRTVoid) != 0; }
bool isBankLike(int accountType) {
    return accountType == zelATSavings || accountType == zelATChecking || accountType == zelATBank;
}
bool isDebt(int accountType) { return accountType == zelATLiability || accountType == zelATCreditorRights; }
// Buy, sell, reinvested dividend and reinvested interest: the types that carry a unit price.
bool hasPrice(int t) {
    return t == zelTTBuy || t == zelTTSell || t == zelTTReinvestDivident || t == zelTTReinvestInterest;
}

// money writes two decimals with thousands separators: 1234.5 becomes "1,234.50". priceText keeps
// up to six decimals: 12.3456 stays "12.3456" and 12.5 becomes "12.50".
QString money(rt::Currency amount) { return rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00")); }
QString priceText(double price) { return rt::Format(rt::Variant(price), QStringLiteral("#,##0.00####")); }

long basicInfo(int infoType, int transactionType, int basicType) {
    return gZel.GetBasicAccountTransactionTypeInfo(infoType, transactionType, basicType).toLong();
}

// Contract point 7: mode 1 the account number, other modes its name; a Null or missing account the
// default.
rt::Variant accountResult(int mode, const rt::Variant& account, const RegisterCellSource& source) {
    if (account.isNull()) return defaultResult(mode);
    if (mode == 1) return rt::Variant(account.toLong());
    const auto name = source.AccountName(account.toLong());
    return name ? rt::Variant(*name) : defaultResult(mode);
}

} // namespace

// The maximum date serial stands for "no date", so it gives an empty cell instead of a formatted
// date.
QString CellDate(const RegisterRecord& record, const RegisterCellSource& source) {
    if (record.transactionDate.serial == gZel.zelMaxDate().serial) return {};
    return source.DateText(record.transactionDate);
}

// Mode 0 returns the raw number. Other modes look up the number's type and fall back to the
// default when the source has none.
rt::Variant CellTransactionNumber(int mode, const RegisterRecord& record, const RegisterCellSource& source) {
    if (mode == 0) return rt::Variant(record.transactionNumber);
    const auto type = source.TransactionNumberType(record.transactionNumber);
    return type ? rt::Variant(*type) : defaultResult(mode);
}

// Own row: the stored type is shown, except that a debt account shows a transfer as TransferTo.
// Other side: a transfer becomes TransferFrom in a debt account, and any other type becomes
// Increase or Decrease from the fund-side table. A Decrease in a bank-like account falls through
// to the number test below. For example, a checking account's own Decrease whose number is a check
// number shows as zelTTCheck.
long CellTransactionType(const RegisterRecord& record, long accountNumber, int accountType, int /*rowAccountType*/,
                         int rowBasicType, const RegisterCellSource& source) {
    const int t = record.transactionType;
    long value = 0;
    if (isOwnRow(record, accountNumber)) {
        if (!(isBankLike(accountType) && t == zelTTDecrease)) {
            if (isDebt(accountType) && t == zelTTTransfer) return zelTTTransferTo;
            return t;
        }
        value = zelTTDecrease;
    } else {
        if (t == zelTTTransfer) return isDebt(accountType) ? zelTTTransferFrom : zelTTTransfer;
        value = basicInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, t, rowBasicType) != 0
                    ? zelTTDecrease
                    : zelTTIncrease;
        if (!(isBankLike(accountType) && value == zelTTDecrease)) return value;
    }
    // A bank-like account shows a decrease by its number: a check or an ATM withdrawal.
    if (gZel.IsCheckNumber(record.transactionNumber)) return zelTTCheck;
    if (source.IsATMNumber(record.transactionNumber)) return zelTTATM;
    return value;
}

rt::Variant CellPayee(int mode, const RegisterRecord& record, const RegisterCellSource& source) {
    if (record.payeeNumber.isNull()) return defaultResult(mode);
    if (mode == 1) return rt::Variant(record.payeeNumber.toLong());
    const auto name = source.PayeeName(record.payeeNumber.toLong());
    return name ? rt::Variant(*name) : defaultResult(mode);
}

// For a transfer, mode 1 gives the transfer category's number. The text is the transfer-to name on
// the own row and the transfer-from name on the other side. If the source has no transfer
// category, the default is returned.
rt::Variant CellCategory(int mode, const RegisterRecord& record, long accountNumber, int basicType, int rowBasicType,
                         bool splitWork, const RegisterCellSource& source) {
    const bool own = isOwnRow(record, accountNumber);
    const int t = record.transactionType;
    if (isTransfer(record)) {
        const auto transfer = source.TransferCategoryNumber();
        if (!transfer) return defaultResult(mode);
        if (mode == 1) return rt::Variant(*transfer);
        return rt::Variant(own ? source.CategoryNameTransferTo() : source.CategoryNameTransferFrom());
    }
    if (own) {
        if (record.categoryNumber.isNull()) return defaultResult(mode);
        const auto category = source.Category(record.categoryNumber.toLong());
        if (!category) return defaultResult(mode);
        // A category whose type is 2 stays hidden unless its attribute is 9 and the category info,
        // for this basic type and splitWork, says to show it.
        const bool shown = category->categoryType != 2 ||
                           (category->categoryAttr == 9 &&
                            gZel.GetCategoryInfo(zelCategoryIfShow, 9, basicType, splitWork).toBool());
        if (!shown) return defaultResult(mode);
        return mode == 1 ? rt::Variant(category->categoryNumber) : rt::Variant(category->categoryName);
    }
    // On the other side only mode 0 has a value. Reserved type 11 shows the buy-investment name.
    // Otherwise the name depends on the fund side: 0 gives transfer-from, anything else gives
    // transfer-to.
    if (mode != 0) return defaultResult(mode);
    if (basicInfo(zelBasicAccountTransactionTypeCategoryReservedType, t, rowBasicType) == 11)
        return rt::Variant(source.CategoryNameBuyInvestment());
    return rt::Variant(basicInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, t, rowBasicType) == 0
                           ? source.CategoryNameTransferFrom()
                           : source.CategoryNameTransferTo());
}

rt::Variant CellSubCategoryOrAccount(int mode, const RegisterRecord& record, long accountNumber,
                                     const RegisterCellSource& source) {
    const bool own = isOwnRow(record, accountNumber);
    if (isTransfer(record)) {
        if (!source.TransferCategoryNumber()) return defaultResult(mode);
        // For a transfer, this column names the other account: the to/fund account on the own row,
        // the row's account on the other side.
        return accountResult(mode, own ? record.toOrFundAccountNumber : record.accountNumber, source);
    }
    if (!own) {
        // On the other side of a non-transfer, mode 1 gives the row's account number and mode 0
        // its name.
        if (mode == 1) return record.accountNumber.isNull() ? defaultResult(mode) : rt::Variant(record.accountNumber.toLong());
        return mode == 0 ? accountResult(mode, record.accountNumber, source) : defaultResult(mode);
    }
    if (record.categoryNumber.isNull() || record.subCategoryNumber.isNull()) return defaultResult(mode);
    const auto sub = source.SubCategory(record.subCategoryNumber.toLong());
    // A subcategory is shown only when it belongs to the row's own category. A stale subcategory
    // number from another category gives the default.
    if (!sub || sub->categoryNumber != record.categoryNumber.toLong()) return defaultResult(mode);
    return mode == 1 ? rt::Variant(record.subCategoryNumber.toLong()) : rt::Variant(sub->subCategoryName);
}

rt::Variant CellFlag(int mode, const RegisterRecord& record, long accountNumber) {
    // The flag is taken as this side of the transaction sees it. Mode 2 asks for the flag's mark,
    // and mode 0 for its name; in mode 0 a void row shows the void text instead, and flag 0 shows
    // nothing.
    const int f = RegisterSideFlag(record.transactionFlagType, isOwnRow(record, accountNumber));
    switch (mode) {
    case 1: return rt::Variant(f);
    case 2: return gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeMark, f);
    case 0:
        if (isVoid(record)) return rt::Variant(kVoidText);
        return f != 0 ? gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, f) : rt::Variant(QString());
    default: return rt::Variant(QString());
    }
}

rt::Variant CellAmount(int mode, const RegisterRecord& record, int basicType, bool markVoid) {
    // The void text replaces the amount only outside mode 1, only for non-fund basic types, and
    // only when markVoid is set.
    if (isVoid(record) && mode != 1 && !(basicType & zelBATFund) && markVoid) return rt::Variant(kVoidText);
    const int t = record.transactionType;
    // A fund basic type always shows the amount. An investment type shows it only for transaction
    // types whose value lies from zelTTBuy to zelTTOtherExpense. Otherwise mode 1 gives a short 0
    // and other modes an empty string.
    const bool amount = (basicType & zelBATFund) || ((basicType & zelBATInvestment) && t >= zelTTBuy && t <= zelTTOtherExpense);
    if (!amount) return mode == 1 ? rt::Variant(short(0)) : rt::Variant(QString());
    return mode == 1 ? rt::Variant(record.total) : rt::Variant(money(record.total));
}

long CellIncreaseOrDecrease(const RegisterRecord& record, long accountNumber, int rowAccountType, int rowBasicType) {
    const int t = record.transactionType;
    const bool own = isOwnRow(record, accountNumber);
    // On the other side of a non-transfer, the fund-side table of the row's basic type decides
    // directly, without flipping.
    if (!isTransfer(record) && !own)
        return basicInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, t, rowBasicType);
    // Fund basic types look the type up by the row's account type; all others look it up by basic
    // type.
    long side = (rowBasicType & zelBATFund)
                    ? gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType, t,
                                                            rowAccountType)
                          .toLong()
                    : basicInfo(zelBasicAccountTransactionTypeIncreaseOrDecreaseType, t, rowBasicType);
    // The receiving side of a transfer sees the money come in where the sender sees it go out.
    if (!own && (side == 0 || side == 1)) side = 1 - side;
    // Only 0 and 1 are swapped: a sender's 1 becomes the receiver's 0. Any other value passes
    // through unchanged.
    return side;
}

QString CellBalanceText(const RegisterRecord& record, long accountNumber, int basicType,
                        const RegisterCellSource& source) {
    if (isVoid(record)) return kVoidText;
    const auto balance = source.Balance(record.transactionRecordNumber, accountNumber);
    if (!balance) return {};
    // Asset accounts show the balance as stored, and all others negated. A liability holding -500
    // shows "500.00".
    return money((basicType & zelBATAssets) ? *balance : -*balance);
}

rt::Variant CellTransferAccount(int mode, const RegisterRecord& record, long accountNumber,
                                const RegisterCellSource& source) {
    // Transfers and own rows name the to/fund account; the other side gets the default.
    if (isTransfer(record) || isOwnRow(record, accountNumber)) return accountResult(mode, record.toOrFundAccountNumber, source);
    return defaultResult(mode);
}

rt::Variant CellAccount(int mode, const RegisterRecord& record, int basicType, const RegisterCellSource& source) {
    if (isTransfer(record)) return accountResult(mode, record.accountNumber, source);
    const int t = record.transactionType;
    // An investment buy or other expense names the fund account that paid for it.
    if ((basicType & zelBATInvestment) && (t == zelTTBuy || t == zelTTOtherExpense))
        return accountResult(mode, record.toOrFundAccountNumber, source);
    return defaultResult(mode);
}

rt::Variant CellToOrFundAccount(int mode, const RegisterRecord& record, const RegisterCellSource& source) {
    if (isTransfer(record)) return defaultResult(mode);
    return accountResult(mode, record.toOrFundAccountNumber, source);
}

// --- investment and classification cells ----------------------------------------------------------------

rt::Variant CellAccountItem(int mode, const RegisterRecord& record, const RegisterCellSource& source) {
    if (record.accountItemNumber.isNull()) return defaultResult(mode);
    if (mode == 1) return rt::Variant(record.accountItemNumber.toLong());
    const auto name = source.AccountItemName(record.accountItemNumber.toLong());
    return name ? rt::Variant(*name) : defaultResult(mode);
}

QString CellQuantityText(const RegisterRecord& record) {
    const int t = record.transactionType;
    // Quantity is shown only for priced types, Increase, Decrease and Transfer.
    if (!(hasPrice(t) || t == zelTTIncrease || t == zelTTDecrease || t == zelTTTransfer)) return {};
    return FormatQuantity(record.quantity).toString();
}

QString CellPriceText(const RegisterRecord& record) {
    return hasPrice(record.transactionType) ? priceText(record.price) : QString();
}

QString CellCommissionText(const RegisterRecord& record, int rowBasicType) {
    const int t = record.transactionType;
    if (!hasPrice(t)) return {};
    // Commission is the gap between the total and price × quantity. When the type's
    // increase-or-decrease info is 0, it is total minus value: 100 units at 10.00 with total
    // 1,005.00 gives 5.00. Otherwise it is value minus total, so a total of 995.00 also gives
    // 5.00.
    const rt::Currency value = rt::Currency::fromDouble(record.price * record.quantity);
    const bool increase = basicInfo(zelBasicAccountTransactionTypeIncreaseOrDecreaseType, t, rowBasicType) == 0;
    return money(increase ? record.total - value : value - record.total);
}

QString InvestmentCommentText(const RegisterRecord& record, long accountNumber, int rowBasicType,
                              const RegisterCellSource& source) {
    const int t = record.transactionType;
    // Own rows and transfers show the stored comment. Other-side rows get a built summary instead.
    if (isTransfer(record) || isOwnRow(record, accountNumber))
        return record.comment.isNull() ? QString() : record.comment.toString();
    QString s = gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, t, rowBasicType).toString();
    if (!record.accountItemNumber.isNull()) {
        // The item name is appended only when the source finds it; an unknown item number adds
        // nothing.
        if (const auto item = source.AccountItemName(record.accountItemNumber.toLong())) s += u' ' + *item;
    }
    if (hasPrice(t))
        s += QStringLiteral(" 量:") + FormatQuantity(record.quantity).toString() + QStringLiteral(" 价:") + priceText(record.price);
    // Priced types, other income and other expense append the total after the quantity and price
    // parts.
    if (hasPrice(t) || t == zelTTOtherIncome || t == zelTTOtherExpense) s += QStringLiteral(" 计:") + money(record.total);
    return s;
}

namespace {

// The two classification slots, the classification's own slot first.
struct Slot {
    const rt::Variant& item;
    const rt::Variant& subItem;
};

// The cell is empty when no classification is defined for which. A split row shows only the split
// name, in the item column in mode 0. Other-side non-transfer rows give the default. Otherwise the
// slots are searched, and the first one whose item belongs to this classification and that found
// accepts gives the value.
template <typename Found>
rt::Variant classificationCell(int mode, const RegisterRecord& record, long accountNumber, bool isSplit, int which,
                               bool subItem, const RegisterCellSource& source, Found found) {
    const auto k = source.ClassificationNumber(which);
    if (!k) return defaultResult(mode);
    if (isSplit) return (!subItem && mode == 0) ? rt::Variant(source.CategoryNameSplit()) : defaultResult(mode);
    if (!isTransfer(record) && !isOwnRow(record, accountNumber)) return defaultResult(mode);
    const Slot slot1{record.classification1ItemNumber, record.classification1SubItemNumber};
    const Slot slot2{record.classification2ItemNumber, record.classification2SubItemNumber};
    // The classification's own slot is tried first, then the other. This lets an item stored in
    // the other slot still be shown.
    const Slot tried[] = {which == 0 ? slot1 : slot2, which == 0 ? slot2 : slot1};
    for (const Slot& slot : tried) {
        if (slot.item.isNull()) continue;
        const auto item = source.ClassificationItem(slot.item.toLong());
        if (!item || item->classificationNumber != *k) continue;
        if (const auto result = found(slot, *item)) return *result;
    }
    return defaultResult(mode);
}

rt::Variant itemCell(int mode, const RegisterRecord& record, long accountNumber, bool isSplit, int which,
                     const RegisterCellSource& source) {
    return classificationCell(mode, record, accountNumber, isSplit, which, false, source,
                              [&](const Slot& slot, const RegisterClassificationItemRow& item) -> std::optional<rt::Variant> {
                                  return mode == 1 ? rt::Variant(slot.item.toLong()) : rt::Variant(item.classificationItemName);
                              });
}

rt::Variant subItemCell(int mode, const RegisterRecord& record, long accountNumber, bool isSplit, int which,
                        const RegisterCellSource& source) {
    return classificationCell(mode, record, accountNumber, isSplit, which, true, source,
                              [&](const Slot& slot, const RegisterClassificationItemRow&) -> std::optional<rt::Variant> {
                                  // Returning nullopt makes the search go on to the next slot
                                  // rather than end with the default.
                                  if (slot.subItem.isNull()) return std::nullopt;
                                  const auto sub = source.ClassificationSubItem(slot.subItem.toLong());
                                  // The subitem must belong to the slot's item; a mismatched pair
                                  // is skipped.
                                  if (!sub || sub->classificationItemNumber != slot.item.toLong()) return std::nullopt;
                                  return mode == 1 ? rt::Variant(slot.subItem.toLong())
                                                   : rt::Variant(sub->classificationSubItemName);
                              });
}

} // namespace

rt::Variant CellClassification1Item(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                    const RegisterCellSource& source) {
    // Classification 1 searches its own first slot first, then the second.
    return itemCell(mode, record, accountNumber, isSplit, 0, source);
}
rt::Variant CellClassification1SubItem(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                       const RegisterCellSource& source) {
    return subItemCell(mode, record, accountNumber, isSplit, 0, source);
}
rt::Variant CellClassification2Item(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                    const RegisterCellSource& source) {
    // Classification 2 searches the second slot first, then the first.
    return itemCell(mode, record, accountNumber, isSplit, 1, source);
}
rt::Variant CellClassification2SubItem(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                       const RegisterCellSource& source) {
    return subItemCell(mode, record, accountNumber, isSplit, 1, source);
}
