/*
 * Renames a payee through the shared rename dialog, which is given the payee table, its texts and
 * its layout; only the write step is specific to payees.
 */
#include "pelora/views/frmModifyPayee.h"

#include "pelora/modGlobal.h"
#include "zel/ZelEnums.h"

frmModifyPayee::frmModifyPayee()
    : frmModifyName({"frmModifyPayee", "更改收付人名称", 4890, 1545, 480, 3675, 1020, 2400, 3660, "Payee", "PayeeName",
                     &rsPayee, "收付人名称不能为空。请输入一个非空的名称。", "不能更改收付人名称。请与程序开发商联系。"}) {}

void frmModifyPayee::write(const QString& newName) {
    rt::Variant n(PayeeNumber);
    // The library call runs in edit mode on the record number the caller set.
    gZel.ModifyPayeeTableRecord(zelMTRTEdit, gDb, rsPayee, n, rt::Variant(newName));
}
