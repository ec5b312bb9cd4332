// Members not built yet: Classification records.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

// Raises the fatal error with source clsZel.ModifyClassificationTableRecord;
// varClassificationNumber is left unchanged.
bool clsZel::ModifyClassificationTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recClassification,
    rt::Variant& varClassificationNumber,
    const rt::Variant& varClassificationName,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyClassificationTableRecord");
}

// Neither the item number out-parameter nor the parent varClassificationNumber is looked at before
// the raise.
bool clsZel::ModifyClassificationItemTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recClassificationItem,
    rt::Variant& varClassificationItemNumber,
    const rt::Variant& varClassificationNumber,
    const rt::Variant& varClassificationItemName,
    const rt::Variant& varComment) {
    zel::notYetBuilt("ModifyClassificationItemTableRecord");
}

// The sub-item level behaves alike: any lngModifyType and any recordset give the same fatal error
// naming this member.
bool clsZel::ModifyClassificationSubItemTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recClassificationSubItem,
    rt::Variant& varClassificationSubItemNumber,
    const rt::Variant& varClassificationItemNumber,
    const rt::Variant& varClassificationSubItemName,
    const rt::Variant& varComment) {
    // Because this call never returns, it stands in for the bool result.
    zel::notYetBuilt("ModifyClassificationSubItemTableRecord");
}
