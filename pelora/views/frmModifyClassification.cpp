/*
 * Fills the shared rename dialog with the classification table, name field, recordset and
 * messages, and writes the new name under ClassificationNumber.
 */
#include "pelora/views/frmModifyClassification.h"

#include "pelora/modGlobal.h"
#include "zel/ZelEnums.h"

frmModifyClassification::frmModifyClassification()
    : frmModifyName({"frmModifyClassification", "更改交易分类名称", 4620, 1590, 480, 3375, 1080, 2100, 3360,
                     "Classification", "ClassificationName", &rsClassification,
                     "交易分类名称不能为空。请输入一个非空的名称。", "不能更改交易分类名称。请与程序开发商联系。"}) {}

void frmModifyClassification::write(const QString& newName) {
    rt::Variant n(ClassificationNumber);
    gZel.ModifyClassificationTableRecord(zelMTRTEdit, gDb, rsClassification, n, rt::Variant(newName));
}

// Shown by the base when the library reports the name in use; the dialog then stays open for
// another name.
QString frmModifyClassification::nameInUseMessage(const QString& newName) const {
    return QStringLiteral("已有一交易分类名称为“") + newName + QStringLiteral("”。请输入另外的名称。");
}

QString frmModifyClassification::nameReservedMessage(const QString& newName) const {
    return QStringLiteral("交易分类名称“") + newName + QStringLiteral("”为系统保留。请输入其他的名称。");
}
