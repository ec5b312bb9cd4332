// Members not built yet: Record operations of the master tables and check numbers.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

// Raises zelENFatalErr named clsZel.GetNextCheckNumber; recAccount is not read or moved, and no
// number text comes back, for any lngAccountNumber.
QString clsZel::GetNextCheckNumber(dao::RecordsetPtr& recAccount, int32_t lngAccountNumber) {
    zel::notYetBuilt("GetNextCheckNumber");
}

// Even an empty strNumber reaches the raise; the answer is never true or false, only the fatal
// error.
bool clsZel::IsCheckNumber(const QString& strNumber) {
    zel::notYetBuilt("IsCheckNumber");
}

// recTransactionNumberType stays untouched; any strNumber ends in the fatal error naming
// clsZel.IsATMNumber.
bool clsZel::IsATMNumber(dao::RecordsetPtr& recTransactionNumberType, const QString& strNumber) {
    zel::notYetBuilt("IsATMNumber");
}

// Whatever lngLanguage and lngModifyType say, the call raises before any of the product, version
// or open-close flags is looked at.
bool clsZel::ModifyCommonInfoTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recCommonInfo,
    int32_t lngLanguage,
    const rt::Variant& varFlag,
    const rt::Variant& varProductName,
    const rt::Variant& varCompanyName,
    const rt::Variant& varMajor,
    const rt::Variant& varMinor,
    const rt::Variant& varRevision,
    const rt::Variant& varCreateOK,
    const rt::Variant& varCloseOK,
    const rt::Variant& varLastOpenedAccountNumber) {
    // This literal is the error's source text and must match the member name.
    zel::notYetBuilt("ModifyCommonInfoTableRecord");
}

// varAccountNumber is passed by non-const reference but never assigned; the raise comes first, so
// the caller's value survives the call.
bool clsZel::ModifyAccountTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recAccount,
    rt::Variant& varAccountNumber,
    int32_t lngAccountType,
    const rt::Variant& varAccountName,
    const rt::Variant& varBankName,
    const rt::Variant& varAccountNames,
    const rt::Variant& varAccounts,
    const rt::Variant& varOpeningDate,
    const rt::Variant& varBankAddress,
    const rt::Variant& varPC,
    const rt::Variant& varContact,
    const rt::Variant& varPhoneNumber,
    const rt::Variant& varOpeningBalance,
    const rt::Variant& varBalance,
    const rt::Variant& varComment,
    const rt::Variant& varCurrTransactionRecordNumber,
    const rt::Variant& varNextCheckNumber,
    const rt::Variant& varAssociatedAccountNumber,
    int32_t lngFundViewOrderType) {
    zel::notYetBuilt("ModifyAccountTableRecord");
}

// Raises the fatal error naming clsZel.ModifyAccountItemTypeTableRecord; the type attribute and
// basic account type are ignored.
bool clsZel::ModifyAccountItemTypeTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recAccountItemType,
    rt::Variant& varAccountItemTypeNumber,
    int32_t lngAccountItemTypeAttr,
    int32_t lngBasicAccountType,
    const rt::Variant& varAccountItemTypeName,
    const rt::Variant& varComment,
    const rt::Variant& varAccountItemPriceType,
    const rt::Variant& varAccountItemTransactionType) {
    zel::notYetBuilt("ModifyAccountItemTypeTableRecord");
}

// Any lngPriceTypeAttr or lngBasicAccountType gives the same fatal error; varPriceTypeNumber is
// not written.
bool clsZel::ModifyPriceTypeTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recPriceType,
    rt::Variant& varPriceTypeNumber,
    int32_t lngPriceTypeAttr,
    int32_t lngBasicAccountType,
    const rt::Variant& varPriceTypeName,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyPriceTypeTableRecord");
}

// None of the item name, code, par value or maturity date is read; the call ends in the raise.
bool clsZel::ModifyAccountItemTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recAccountItem,
    rt::Variant& varAccountItemNumber,
    const rt::Variant& varAccountItemTypeNumber,
    const rt::Variant& varAccountItemName,
    const rt::Variant& varAccountItemCode,
    const rt::Variant& varParValue,
    const rt::Variant& varMaturityDate,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyAccountItemTableRecord");
}

// varTransactionNumberTypeNumber keeps its value, because the fatal error is raised at entry.
bool clsZel::ModifyTransactionNumberTypeTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recTransactionNumberType,
    rt::Variant& varTransactionNumberTypeNumber,
    int32_t lngTransactionNumberTypeAttr,
    const rt::Variant& varTransactionNumberTypeName,
    const rt::Variant& varTransactionNumberTypeTransactionNumber,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyTransactionNumberTypeTableRecord");
}

// The payee's address and bank fields are never read; every call, even with an empty dbZel, raises
// the same error.
bool clsZel::ModifyPayeeTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recPayee,
    rt::Variant& varPayeeNumber,
    const rt::Variant& varPayeeName,
    const rt::Variant& varProvince,
    const rt::Variant& varCity,
    const rt::Variant& varAddress,
    const rt::Variant& varPC,
    const rt::Variant& varPhoneNumber,
    const rt::Variant& varBankName,
    const rt::Variant& varAccountNames,
    const rt::Variant& varAccounts,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyPayeeTableRecord");
}

// lngCategoryAttr and lngCategoryType are ignored; the call ends in zelENFatalErr with source
// clsZel.ModifyCategoryTableRecord.
bool clsZel::ModifyCategoryTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recCategory,
    rt::Variant& varCategoryNumber,
    int32_t lngCategoryAttr,
    int32_t lngCategoryType,
    const rt::Variant& varCategoryName,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyCategoryTableRecord");
}

// varCategoryNumber is not checked for existence or emptiness before the raise, and
// varSubCategoryNumber is left as passed.
bool clsZel::ModifySubCategoryTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recSubCategory,
    rt::Variant& varSubCategoryNumber,
    const rt::Variant& varCategoryNumber,
    const rt::Variant& varSubCategoryName,
    const rt::Variant& varComment) {
    // Because this call is noreturn, the function ends without a return value.
    zel::notYetBuilt("ModifySubCategoryTableRecord");
}
