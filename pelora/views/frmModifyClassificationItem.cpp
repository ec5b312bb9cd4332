/*
 * Renames a classification item through the shared rename dialog and names the item's parent
 * classification in the name-in-use message.
 */
#include "pelora/views/frmModifyClassificationItem.h"

#include "pelora/modGlobal.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

frmModifyClassificationItem::frmModifyClassificationItem()
    : frmModifyName({"frmModifyClassificationItem", "更改分类项目名称", 4605, 1515, 480, 3375, 1020, 2100, 3360,
                     "ClassificationItem", "ClassificationItemName", &rsClassificationItem,
                     "分类项目名称不能为空。请输入一个非空的名称。", "不能更改分类项目名称。请与程序开发商联系。"}) {}

bool frmModifyClassificationItem::prepare() {
    // prepare runs after the base has sought the item, so the item's ClassificationNumber is
    // current; the parent's name is cached here for the later message.
    mClassificationName =
        viewrec::TextOf(rsClassification, rt::CLng(rsClassificationItem->Fields("ClassificationNumber")), "ClassificationName");
    return true;
}

void frmModifyClassificationItem::write(const QString& newName) {
    rt::Variant n(ClassificationItemNumber);
    gZel.ModifyClassificationItemTableRecord(zelMTRTEdit, gDb, rsClassificationItem, n, rt::Variant::missing(),
                                             rt::Variant(newName));
}

// The clash is reported against the parent classification's name read in prepare.
QString frmModifyClassificationItem::nameInUseMessage(const QString& newName) const {
    return QStringLiteral("分类“") + mClassificationName + QStringLiteral("”已有一名为“") + newName +
           QStringLiteral("”的分类项目。请输入其他的名称。");
}

QString frmModifyClassificationItem::nameReservedMessage(const QString& newName) const {
    return QStringLiteral("分类项目名称“") + newName + QStringLiteral("”为系统保留。请输入其他的名称。");
}
