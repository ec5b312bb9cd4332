// The small fixed tables: account-item types, price types and sources, transaction-number
// types, categories, list prefixes, reconcile flags, frequencies and the lengths of edited fields.
#include "zel/clsZel.h"
#include "zel/clsZel_Vocabulary.h"

using namespace zel::vocabulary;

namespace {

// The prefix that lists put before a subcategory under its category and a sub-item under its item.
rt::Variant listPrefix(int32_t lngGetInfoType) {
    // Only info type 0 yields the indent-and-dash prefix. Every other info type, known or not,
    // yields an empty text rather than an empty variant.
    return text(lngGetInfoType == 0 ? "  -" : "");
}

// Looks the column name up in a fixed list of five columns. A name that is not in the list gives
// empty() rather than an empty caption.
rt::Variant accountItemColumnCaption(const QString& strColumnName) {
    const struct {
        const char* field;
        const char* caption;
    } captions[] = {{"AccountItemName", "名称"}, {"AccountItemCode", "代码"}, {"ParValue", "面值"},
                    {"MaturityDate", "到期日"},  {"Comment", "注释"}};
    for (const auto& c : captions)
        if (is(strColumnName, c.field))
            return text(c.caption);
    return empty();
}

// Name, code and comment apply to every item type. Par value applies to bonds and stamps, and
// maturity date to bonds only. For example, a stamp gets true for ParValue and false for
// MaturityDate. Any other column is false.
bool accountItemColumnApplies(int32_t lngAccountItemTypeAttr, const QString& strColumnName) {
    if (is(strColumnName, "AccountItemName") || is(strColumnName, "AccountItemCode") || is(strColumnName, "Comment"))
        return true;
    if (is(strColumnName, "ParValue"))
        return isOneOf(lngAccountItemTypeAttr, {zelAITAInvestmentBond, zelAITAInvestmentStamp});
    if (is(strColumnName, "MaturityDate"))
        return lngAccountItemTypeAttr == zelAITAInvestmentBond;
    return false;
}

// Whether a category list of an account of the basic type shows the category of the attribute;
// Empty for the headings and the transfer rows, which lists never show.
rt::Variant categoryShown(int32_t lngCategoryAttr, int32_t lngBasicAccountType, bool blnSplitWork) {
    // This is a bit test, so a basic type that also carries other bits still counts as investment.
    const bool investment = lngBasicAccountType & zelBATInvestment;
    // The test treats every attribute value from IncomeTitle through TransferFrom as a heading or
    // transfer row. These get empty() instead of false.
    if (lngCategoryAttr >= zelCAReservedIncomeTitle && lngCategoryAttr <= zelCAReservedTransferFrom)
        return empty();
    // The split row appears only outside investment accounts, and only while no split is being
    // worked on.
    if (lngCategoryAttr == zelCAReservedSplit)
        return boolean(!investment && !blnSplitWork);
    if (isOneOf(lngCategoryAttr, {zelCAReservedTransfer, zelCAReservedBuyInvestment}))
        return boolean(!investment);
    return boolean(true);
}

// GetTransactionFlagTypeInfo indexes this table with the flag type itself, so the row order must
// follow the flag values. The unreconciled mark is a single space, so the column keeps its width.
const struct {
    const char* name;
    const char* mark;
    const char* accessKey;
} kTransactionFlags[] = {{"未对帐", " ", "U"}, {"已结清", "C", "C"}, {"已对帐", "R", "R"}};

// The row index is the frequency value. GetFrequencyTypeInfo lists 0 to count-1, so adding a row
// adds a frequency.
const struct {
    const char* name;
    bool hasExtInfo;
} kFrequencies[] = {
    {"一次", false}, {"日", true},   {"周", true},   {"两周", false}, {"半月", false}, {"月", true},
    {"两月", false}, {"季度", true}, {"半年", false}, {"年", true},   {"两年", false},
};
// Eleven rows, so the valid frequency values are 0 to 10.
constexpr int32_t kFrequencyCount = sizeof(kFrequencies) / sizeof(kFrequencies[0]);

// Each table and field pair gives the maximum length of its edit control. The lookup takes the
// first match, so a repeated pair would hide the later row.
const struct {
    const char* table;
    const char* field;
    int32_t length;
} kEditedFields[] = {
    {"Account", "AccountName", 32},
    {"AccountItemType", "AccountItemTypeName", 16},
    {"PriceType", "PriceTypeName", 16},
    {"AccountItem", "AccountItemName", 32},
    {"AccountItem", "AccountItemCode", 16},
    {"TransactionNumberType", "TransactionNumberTypeName", 16},
    {"TransactionNumberType", "TransactionNumberTypeTransactionNumber", 8},
    {"Payee", "PayeeName", 32},
    {"Category", "CategoryName", 32},
    {"SubCategory", "SubCategoryName", 32},
    {"Budget", "BudgetName", 32},
    {"Classification", "ClassificationName", 32},
    {"ClassificationItem", "ClassificationItemName", 32},
    {"ClassificationSubItem", "ClassificationSubItemName", 32},
    {"TransactionRecord", "TransactionNumber", 8},
    {"ChartReportSubType", "ChartReportSubTypeName", 64},
};

// Returns 0 to last inclusive. For example, last 10 gives 11 values, and a negative last gives an
// empty vector.
std::vector<int32_t> zeroTo(int32_t last) {
    std::vector<int32_t> values;
    for (int32_t v = 0; v <= last; ++v)
        values.push_back(v);
    return values;
}

} // namespace

rt::Variant clsZel::GetAccountItemTypeInfo(int32_t lngGetInfoType, int32_t lngAccountItemTypeAttr,
                                           const QString& strColumnName) {
    switch (lngGetInfoType) {
    // Every attribute except the user one counts as reserved, including values that no constant
    // names.
    case zelAccountItemTypeIfIsReserved: return boolean(lngAccountItemTypeAttr != zelAITAUser);
    case zelAccountItemTypeColumnBoolean: return boolean(accountItemColumnApplies(lngAccountItemTypeAttr, strColumnName));
    // The caption does not depend on the item type. Only ColumnBoolean decides whether the column
    // is shown.
    case zelAccountItemTypeColumnString: return accountItemColumnCaption(strColumnName);
    default: return empty();
    }
}

rt::Variant clsZel::GetPriceTypeInfo(int32_t lngGetInfoType, int32_t lngPriceTypeAttr) {
    // Price types answer only the reserved question. Every other info type gives empty().
    return lngGetInfoType == zelPriceTypeIfIsReserved ? boolean(lngPriceTypeAttr != zelPTAUser) : empty();
}

rt::Variant clsZel::GetPriceSourceTypeInfo(int32_t lngGetInfoType, int32_t lngPriceSourceType) {
    switch (lngGetInfoType) {
    case zelPriceSourceTypeName:
        switch (lngPriceSourceType) {
        case zelPSTBuy: return text("买入");
        case zelPSTSell: return text("卖出");
        case zelPSTUpdate: return text("更新");
        // An unknown source type gets an empty name rather than empty(), so callers can still
        // display it.
        default: return text("");
        }
    case zelPriceSourceTypeMaxNameLen: return integer(4); // code-page-936 bytes of the longest name
    default: return empty();
    }
}

rt::Variant clsZel::GetTransactionNumberTypeInfo(int32_t lngGetInfoType, int32_t lngTransactionNumberTypeAttr) {
    return lngGetInfoType == zelTransactionNumberTypeIfIsReserved ? boolean(lngTransactionNumberTypeAttr != zelTNTAUser)
                                                                   : empty();
}

rt::Variant clsZel::GetCategoryInfo(int32_t lngGetInfoType, int32_t lngCategoryAttr, int32_t lngBasicAccountType,
                                    bool blnSplitWork) {
    switch (lngGetInfoType) {
    // Every attribute other than common is reserved. This includes the headings that categoryShown
    // hides.
    case zelCategoryIfIsReserved: return boolean(lngCategoryAttr != zelCACommon);
    case zelCategoryIfShow: return categoryShown(lngCategoryAttr, lngBasicAccountType, blnSplitWork);
    default: return empty();
    }
}

rt::Variant clsZel::GetSubCategoryInfo(int32_t lngGetInfoType) {
    // Subcategories and classification sub-items share listPrefix, so both kinds of list indent
    // the same way.
    return listPrefix(lngGetInfoType);
}

rt::Variant clsZel::GetClassificationSubItemInfo(int32_t lngGetInfoType) {
    return listPrefix(lngGetInfoType);
}

rt::Variant clsZel::GetTransactionFlagTypeInfo(int32_t lngGetInfoType, int32_t lngTransactionFlagType) {
    // The collection ignores the flag type argument and always lists the three flags.
    if (lngGetInfoType == zelTransactionFlagTypeCollection)
        return collection({zelTFTUnreconciled, zelTFTCleared, zelTFTReconciled});
    // Both values are range-checked before the table is indexed. An info type or flag type outside
    // its range gives empty().
    if (lngGetInfoType < zelTransactionFlagTypeName || lngGetInfoType > zelTransactionFlagTypeAccessKey ||
        lngTransactionFlagType < zelTFTUnreconciled || lngTransactionFlagType > zelTFTReconciled)
        return empty();
    const auto& flag = kTransactionFlags[lngTransactionFlagType];
    switch (lngGetInfoType) {
    case zelTransactionFlagTypeName: return text(flag.name);
    case zelTransactionFlagTypeMark: return text(flag.mark);
    // Any info type that passes the range check and is neither Name nor Mark gets the access key.
    default: return text(flag.accessKey);
    }
}

rt::Variant clsZel::GetFrequencyTypeInfo(int32_t lngGetInfoType, int32_t lngFrequencyType) {
    // known guards each table access. For example, 11 or -1 gives an empty name and false for
    // extended info.
    const bool known = lngFrequencyType >= 0 && lngFrequencyType < kFrequencyCount;
    switch (lngGetInfoType) {
    case zelFrequencyTypeCollection: return collection(zeroTo(kFrequencyCount - 1));
    case zelFrequencyTypeName: return text(known ? kFrequencies[lngFrequencyType].name : "");
    case zelFrequencyTypeIfHasExtInfo: return boolean(known && kFrequencies[lngFrequencyType].hasExtInfo);
    // This test does not use known, so every value other than OnlyOnce has a last due date,
    // including values outside the table.
    case zelFrequencyTypeIfHasLastDueDate: return boolean(lngFrequencyType != zelFTOnlyOnce);
    default: return empty();
    }
}

// Both names must match the same row, and the first matching row wins. An unknown pair gives 0.
int32_t clsZel::GetEditTableFieldCtrMaxLength(const QString& strTableName, const QString& strFieldName) {
    for (const auto& f : kEditedFields)
        if (is(strTableName, f.table) && is(strFieldName, f.field))
            return f.length;
    return 0;
}
