// The transaction types of fund accounts (by account type) and of basic account types, above all
// investment accounts: their lists, names, fields with captions, directions and reverse types.
#include "zel/clsZel.h"
#include "zel/clsZel_Vocabulary.h"

using namespace zel::vocabulary;

namespace {

// ----- fund accounts, by account type -----------------------------------------------------------

enum FundField : unsigned {
    // Each field has its own bit, so a transaction type's field set is a single mask that
    // ColumnBoolean tests with one AND.
    FDate = 1u << 0,
    FNumber = 1u << 1,
    FFromAccount = 1u << 2,
    FToAccount = 1u << 3,
    FPayee = 1u << 4,
    FCategory = 1u << 5,
    FClassification = 1u << 6,
    FTotal = 1u << 7,
    FComment = 1u << 8,
};

// Maps each column name to its bit. The order does not matter, because fundFieldBit searches by
// name.
const struct {
    const char* name;
    FundField bit;
} kFundFields[] = {
    {"Date", FDate},         {"Number", FNumber}, {"FromAccount", FFromAccount},
    {"ToAccount", FToAccount}, {"Payee", FPayee},   {"Category", FCategory},
    {"Classification", FClassification}, {"Total", FTotal}, {"Comment", FComment},
};

// An unknown column gives 0, so the AND in ColumnBoolean is false whatever the transaction type.
unsigned fundFieldBit(const QString& strColumnName) {
    for (const auto& f : kFundFields)
        if (is(strColumnName, f.name))
            return f.bit;
    return 0;
}

// The fields of a fund transaction by its type; the account type plays no part.
unsigned fundFieldsOf(int32_t lngTransactionType) {
    // These six fields belong to every fund type that has any fields.
    constexpr unsigned common = FDate | FNumber | FPayee | FClassification | FTotal | FComment;
    switch (lngTransactionType) {
    case zelTTAny:
    case zelTTIncrease:
    case zelTTDecrease:
    case zelTTCheck:
    // Any and the plain income and expense types add the category and have no account columns.
    case zelTTATM: return common | FCategory;
    // A transfer shows both accounts. TransferTo and TransferFrom each show only the account on
    // their own side.
    case zelTTTransfer: return common | FFromAccount | FToAccount;
    case zelTTTransferTo: return common | FToAccount;
    case zelTTTransferFrom: return common | FFromAccount;
    // An unknown type has no fields, so ColumnBoolean is false for every column.
    default: return 0;
    }
}

// The list order is the order the caller shows. Liability and creditor-rights accounts drop Check,
// ATM and Transfer and use TransferTo and TransferFrom instead. Every other account type,
// investment included, gets the default three types.
std::vector<int32_t> fundTransactionTypes(int32_t lngAccountType) {
    switch (lngAccountType) {
    case zelATSavings:
    case zelATChecking:
    case zelATBank: return {zelTTCheck, zelTTIncrease, zelTTTransfer, zelTTDecrease, zelTTATM};
    case zelATLiability:
    case zelATCreditorRights: return {zelTTTransferTo, zelTTTransferFrom, zelTTDecrease, zelTTIncrease};
    default: return {zelTTDecrease, zelTTIncrease, zelTTTransfer};
    }
}

// The names of increase and decrease follow the account type's register titles; an investment
// account and a value out of range have none.
rt::Variant fundTransactionTypeName(clsZel& zel, int32_t lngTransactionType, int32_t lngAccountType) {
    // This assumes the account type values run contiguously from Savings to Other, with Investment
    // inside that range. A liability account gets register titles; investment and any value
    // outside the range do not.
    const bool hasTitles = lngAccountType >= zelATSavings && lngAccountType <= zelATOther && lngAccountType != zelATInvestment;
    switch (lngTransactionType) {
    // Without titles, Increase and Decrease get empty(), so the caller can tell "no name" apart
    // from an empty name.
    case zelTTIncrease: return hasTitles ? zel.GetAccountTypeInfo(zelAccountTypeIncreaseTitle, lngAccountType) : empty();
    case zelTTDecrease: return hasTitles ? zel.GetAccountTypeInfo(zelAccountTypeDecreaseTitle, lngAccountType) : empty();
    case zelTTTransfer: return text("转帐");
    case zelTTCheck: return text("支票");
    case zelTTATM: return text("ATM");
    case zelTTTransferTo:
        // The borrow and repay names exist only for liability and creditor-rights accounts. Any
        // other account gets empty().
        return lngAccountType == zelATLiability ? text("借入") : lngAccountType == zelATCreditorRights ? text("还入") : empty();
    case zelTTTransferFrom:
        return lngAccountType == zelATLiability ? text("还出") : lngAccountType == zelATCreditorRights ? text("借出") : empty();
    // Any, None and unknown types get an empty text, not empty().
    default: return text("");
    }
}

// Classification has no branch here. Its column applies through fundFieldsOf but gets empty() as
// its caption.
rt::Variant fundColumnCaption(int32_t lngTransactionType, int32_t lngAccountType, const QString& strColumnName) {
    if (is(strColumnName, "Date"))
        return text("日期");
    if (is(strColumnName, "Number"))
        return text("号码");
    if (is(strColumnName, "FromAccount"))
        return text("转出帐户");
    if (is(strColumnName, "ToAccount"))
        return text("转入帐户");
    if (is(strColumnName, "Total"))
        return text("金额");
    if (is(strColumnName, "Comment"))
        return text("注释");
    if (is(strColumnName, "Payee")) {
        // In a liability account, a transfer labels the other party as the payer, and every other
        // type labels them as the creditor.
        if (lngAccountType == zelATLiability)
            return text(lngTransactionType == zelTTTransfer ? "付款人" : "债权人");
        if (lngAccountType == zelATCreditorRights)
            return text(lngTransactionType == zelTTTransfer ? "付款人" : "债务人");
        // For other accounts, Increase labels the payer, Any labels the payer or payee, and every
        // other type labels the payee.
        return text(lngTransactionType == zelTTIncrease ? "付款人" : lngTransactionType == zelTTAny ? "收付人" : "收款人");
    }
    // Only Increase is labelled income and only Any is labelled both. Every other type, transfers
    // included, is labelled expense.
    if (is(strColumnName, "Category"))
        return text(lngTransactionType == zelTTIncrease ? "收入类别" : lngTransactionType == zelTTAny ? "收支类别" : "支出类别");
    return empty();
}

// Direction is seen from this account: TransferFrom adds money and TransferTo removes it. Any and
// unknown types give None.
int32_t fundIncreaseOrDecrease(int32_t lngTransactionType) {
    if (isOneOf(lngTransactionType, {zelTTIncrease, zelTTTransferFrom}))
        return zelIODTIncrease;
    if (isOneOf(lngTransactionType, {zelTTDecrease, zelTTTransfer, zelTTCheck, zelTTATM, zelTTTransferTo}))
        return zelIODTDecrease;
    return zelIODTNone;
}

// The pairs are not symmetric. Check and ATM reverse to Increase, but Increase reverses to
// Decrease. Transfer reverses to itself. Anything unlisted gives None.
int32_t fundReverse(int32_t lngTransactionType) {
    switch (lngTransactionType) {
    case zelTTIncrease: return zelTTDecrease;
    case zelTTDecrease:
    case zelTTCheck:
    case zelTTATM: return zelTTIncrease;
    case zelTTTransfer: return zelTTTransfer;
    case zelTTTransferTo: return zelTTTransferFrom;
    case zelTTTransferFrom: return zelTTTransferTo;
    default: return zelTTNone;
    }
}

// ----- basic account types ---------------------------------------------------------------------

// One cell of the field table: never, always, or only for a basic type with the investment or
// the fund bit.
enum Cell : char { No = '.', Yes = 'Y', Inv = 'I', Fund = 'F' };

// The position of each name is its column in the row strings of basicFieldRow. There are 13 names,
// so each row needs 13 cells.
const char* const kBasicFieldNames[] = {"AccountItem", "Date", "Number", "FromAccount", "ToAccount", "Payee", "Category",
                                        "Classification", "Quantity", "Price", "Commission", "Total", "Comment"};
constexpr int kBasicFieldCount = sizeof(kBasicFieldNames) / sizeof(kBasicFieldNames[0]);

// The cells of a transaction type in the order of kBasicFieldNames, for an entry that already
// has its account item; nullptr for a type without fields.
const char* basicFieldRow(int32_t lngTransactionType) {
    // Each character matches kBasicFieldNames by position. For example, Buy "YY.Y....YYYYY" shows
    // AccountItem, Date, FromAccount, Quantity, Price, Commission, Total and Comment.
    switch (lngTransactionType) {
    case zelTTBuy: return "YY.Y....YYYYY";
    case zelTTSell: return "YY..Y...YYYYY";
    case zelTTDivident:
    case zelTTInterest: return "YY..Y......YY";
    case zelTTReinvestDivident:
    case zelTTReinvestInterest: return "YY......YYYYY";
    case zelTTOtherIncome: return "YY..Y.Y....YY";
    case zelTTOtherExpense: return "YY.Y..Y....YY";
    case zelTTIncrease:
    // For Increase and Decrease, the item and quantity appear only in investment accounts. Number,
    // payee, category, classification and total appear only in fund accounts. Date and comment
    // appear in both.
    case zelTTDecrease: return "IYF..FFFI..FY";
    case zelTTTransfer: return "IYFYYF.FI..FY";
    // None shows the item and the comment, and only in investment accounts.
    case zelTTNone: return "II..........I";
    default: return nullptr;
    }
}

bool basicFieldApplies(int32_t lngTransactionType, int32_t lngBasicAccountType, const QString& strColumnName,
                       bool blnHasAccountItem) {
    // A linear search for the column index. An unknown name stops at kBasicFieldCount.
    int index = 0;
    while (index < kBasicFieldCount && !is(strColumnName, kBasicFieldNames[index]))
        ++index;
    const char* row = basicFieldRow(lngTransactionType);
    // An unknown column, or a type with no row, never applies.
    if (index == kBasicFieldCount || !row)
        return false;
    const bool investment = lngBasicAccountType & zelBATInvestment;
    const bool fund = lngBasicAccountType & zelBATFund;
    // Before its account item is chosen, an investment entry shows only the item, the date and
    // the comment (other income and other expense excepted).
    const bool itemPending = !blnHasAccountItem &&
                             ((lngTransactionType >= zelTTBuy && lngTransactionType <= zelTTReinvestInterest) ||
                              (investment && isOneOf(lngTransactionType, {zelTTIncrease, zelTTDecrease, zelTTTransfer})));
    // Indices 0, 1 and the last are AccountItem, Date and Comment. While the item is pending,
    // these override the row.
    if (itemPending)
        return isOneOf(index, {0, 1, kBasicFieldCount - 1});
    // A cell of '.', or any character not listed, means the column does not apply.
    switch (row[index]) {
    case Yes: return true;
    case Inv: return investment;
    case Fund: return fund;
    default: return false;
    }
}

rt::Variant basicTransactionTypeName(int32_t lngTransactionType, bool investment, bool fund) {
    switch (lngTransactionType) {
    case zelTTSplitShares: return text("拆细");
    case zelTTBuy: return text("买入");
    case zelTTSell: return text("卖出");
    case zelTTDivident: return text("股利");
    case zelTTReinvestDivident: return text("股利再投资");
    case zelTTInterest: return text("利息");
    case zelTTReinvestInterest: return text("利息再投资");
    case zelTTOtherIncome: return text("其他收入");
    case zelTTOtherExpense: return text("其他支出");
    case zelTTIncrease:
        // Investment is tested first, so an account with both bits gets the investment name. With
        // neither bit the result is empty().
        return investment ? text("增加") : fund ? text("收款(或负债帐户减少，债权帐户增加)") : empty();
    case zelTTDecrease:
        return investment ? text("减少") : fund ? text("付款(或负债帐户增加，债权帐户减少)") : empty();
    case zelTTTransfer: return text("转帐");
    // SplitShares has a name here but no row in basicFieldRow. Check, ATM and unknown types get an
    // empty text.
    default: return text("");
    }
}

rt::Variant basicColumnCaption(int32_t lngTransactionType, bool fund, const QString& strColumnName) {
    // Fund accounts and transfers label both account columns as from and to. Otherwise both
    // columns carry the money-account caption.
    const bool fundSide = fund || lngTransactionType == zelTTTransfer;
    const struct {
        const char* field;
        const char* caption;
    } fixed[] = {
        {"AccountItem", "项目"}, {"Date", "日期"},  {"Number", "号码"},        {"Quantity", "数量"},
        {"Price", "价格"},       {"Commission", "交易费用"}, {"Comment", "注释"},
        {"FromAccount", fundSide ? "转出帐户" : "资金帐户"},
        {"ToAccount", fundSide ? "转入帐户" : "资金帐户"},
        {"Payee", lngTransactionType == zelTTIncrease ? "付款人" : "收款人"},
        {"Category", isOneOf(lngTransactionType, {zelTTDivident, zelTTInterest, zelTTOtherIncome, zelTTIncrease})
                         ? "收入类别"
                         : "支出类别"},
        {"Total", fund ? "金额" : "合计"},
    };
    // A linear lookup. Classification and unknown columns have no entry and give empty().
    for (const auto& f : fixed)
        if (is(strColumnName, f.field))
            return text(f.caption);
    return empty();
}

// Compared with fundIncreaseOrDecrease, Buy and both reinvest types add an increase and Sell adds
// a decrease. Dividend, Interest, other income, other expense and SplitShares give None.
int32_t basicIncreaseOrDecrease(int32_t lngTransactionType) {
    if (isOneOf(lngTransactionType, {zelTTBuy, zelTTReinvestDivident, zelTTReinvestInterest, zelTTIncrease, zelTTTransferFrom}))
        return zelIODTIncrease;
    if (isOneOf(lngTransactionType, {zelTTSell, zelTTDecrease, zelTTTransfer, zelTTCheck, zelTTATM, zelTTTransferTo}))
        return zelIODTDecrease;
    return zelIODTNone;
}

// How an investment transaction moves the fund account that pays or receives its money.
int32_t fundAccountIncreaseOrDecrease(int32_t lngTransactionType) {
    // Reinvest types and SplitShares leave the money account untouched and give None.
    if (isOneOf(lngTransactionType, {zelTTBuy, zelTTOtherExpense}))
        return zelIODTDecrease;
    if (isOneOf(lngTransactionType, {zelTTSell, zelTTDivident, zelTTInterest, zelTTOtherIncome}))
        return zelIODTIncrease;
    return zelIODTNone;
}

} // namespace

rt::Variant clsZel::GetFundAccountTransactionTypeInfo(int32_t lngGetInfoType, int32_t lngTransactionType,
                                                      int32_t lngAccountType, const QString& strColumnName) {
    switch (lngGetInfoType) {
    // The list depends only on the account type. The transaction type and column are ignored.
    case zelFundAccountTransactionTypeCollection: return collection(fundTransactionTypes(lngAccountType));
    case zelFundAccountTransactionTypeName: return fundTransactionTypeName(*this, lngTransactionType, lngAccountType);
    case zelFundAccountTransactionTypeColumnBoolean:
        // Nonzero only when the type's mask contains the column's bit. An unknown type or column
        // gives false.
        return boolean(fundFieldsOf(lngTransactionType) & fundFieldBit(strColumnName));
    case zelFundAccountTransactionTypeColumnString:
        return fundColumnCaption(lngTransactionType, lngAccountType, strColumnName);
    case zelFundAccountTransactionTypeIncreaseOrDecreaseType: return longValue(fundIncreaseOrDecrease(lngTransactionType));
    case zelFundAccountTransactionTypeReverseTransactionType: return longValue(fundReverse(lngTransactionType));
    default: return empty();
    }
}

rt::Variant clsZel::GetBasicAccountTransactionTypeInfo(int32_t lngGetInfoType, int32_t lngTransactionType,
                                                       int32_t lngBasicAccountType, const QString& strColumnName,
                                                       bool blnHasAccountItem) {
    const bool investment = lngBasicAccountType & zelBATInvestment;
    const bool fund = lngBasicAccountType & zelBATFund;
    switch (lngGetInfoType) {
    case zelBasicAccountTransactionTypeCollection:
        // Investment is checked first, so an account with both bits gets the twelve literal values
        // 1 through 12.
        if (investment)
            return collection({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // With neither bit the answer is nothing(), not empty().
        return fund ? collection({zelTTDecrease, zelTTIncrease, zelTTTransfer}) : nothing();
    case zelBasicAccountTransactionTypeName: return basicTransactionTypeName(lngTransactionType, investment, fund);
    case zelBasicAccountTransactionTypeColumnBoolean:
        return boolean(basicFieldApplies(lngTransactionType, lngBasicAccountType, strColumnName, blnHasAccountItem));
    case zelBasicAccountTransactionTypeColumnString: return basicColumnCaption(lngTransactionType, fund, strColumnName);
    // None can never be confirmed. An investment entry without its item can be confirmed only for
    // other income and other expense. Fund entries always can.
    case zelBasicAccountTransactionTypeIfCanOK:
        if (lngTransactionType == zelTTNone)
            return boolean(false);
        return boolean(!(investment && !blnHasAccountItem &&
                         !isOneOf(lngTransactionType, {zelTTOtherIncome, zelTTOtherExpense})));
    case zelBasicAccountTransactionTypeIncreaseOrDecreaseType: return longValue(basicIncreaseOrDecrease(lngTransactionType));
    case zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType:
        return longValue(fundAccountIncreaseOrDecrease(lngTransactionType));
    case zelBasicAccountTransactionTypeReverseTransactionType:
        // Only fund accounts reverse, and only their three types. Investment types always give
        // None.
        if (fund && isOneOf(lngTransactionType, {zelTTIncrease, zelTTDecrease, zelTTTransfer}))
            return longValue(fundReverse(lngTransactionType));
        return longValue(zelTTNone);
    case zelBasicAccountTransactionTypeCategoryReservedType:
        // Only an investment Buy carries a reserved category.
        return longValue(investment && lngTransactionType == zelTTBuy ? zelCAReservedBuyInvestment : zelCANone);
    default: return empty();
    }
}
