// Members not built yet: Transactions, scheduled occurrences and temporary split rows.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

// Every lngModifyType raises zelENFatalErr named clsZel.ModifyTransactionRecordTableRecord; none
// of the account, category, classification, amount or frequency fields is read, and
// varTransactionRecordNumber is not written.
bool clsZel::ModifyTransactionRecordTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recTransactionRecord,
    rt::Variant& varTransactionRecordNumber,
    int32_t lngTransactionType,
    const rt::Variant& varAccountNumber,
    const rt::Variant& varAccountItemNumber,
    int32_t lngTransactionRecordType,
    const rt::Variant& varTransactionDate,
    const rt::Variant& varTransactionNumber,
    const rt::Variant& varToOrFundAccountNumber,
    const rt::Variant& varPayeeNumber,
    const rt::Variant& varCategoryNumber,
    const rt::Variant& varSubCategoryNumber,
    const rt::Variant& varClassification1ItemNumber,
    const rt::Variant& varClassification1SubItemNumber,
    const rt::Variant& varClassification2ItemNumber,
    const rt::Variant& varClassification2SubItemNumber,
    int32_t lngTransactionFlagType,
    const rt::Variant& varQuantity,
    const rt::Variant& varPrice,
    const rt::Variant& varTotal,
    const rt::Variant& varComment,
    const rt::Variant& varParentTransactionRecordNumber,
    int32_t lngFrequencyType,
    const rt::Variant& varFrequencyExtInfo,
    const rt::Variant& varLastDueDate,
    int32_t lngFundViewOrderType) {
    // The member name passed here becomes the error's source, so renaming the method means
    // changing this literal too.
    zel::notYetBuilt("ModifyTransactionRecordTableRecord");
}

// Raises before varCheck or varTransactionDate is looked at; no check information is changed.
bool clsZel::ModifyCheckInfoTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varTransactionRecordNumber,
    const rt::Variant& varTransactionDate,
    const rt::Variant& varCheck) {
    zel::notYetBuilt("ModifyCheckInfoTableRecord");
}

// Both the old and the new parent account numbers are ignored; the call ends in the fatal error
// naming clsZel.ModifyTempSplitTransactionRecord.
bool clsZel::ModifyTempSplitTransactionRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varParentTransactionRecordNumber,
    const rt::Variant& varOldParentAccountNumber,
    const rt::Variant& varParentAccountNumber,
    int32_t lngFundViewOrderType) {
    // notYetBuilt never returns, which is why no bool follows.
    zel::notYetBuilt("ModifyTempSplitTransactionRecord");
}
