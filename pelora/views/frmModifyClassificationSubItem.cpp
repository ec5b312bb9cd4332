/*
 * Renames a classification sub-item through the shared rename dialog. Only the name-in-use message
 * is customised, naming the parent item; the reserved-name message comes from the base.
 */
#include "pelora/views/frmModifyClassificationSubItem.h"

#include "pelora/modGlobal.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

frmModifyClassificationSubItem::frmModifyClassificationSubItem()
    : frmModifyName({"frmModifyClassificationSubItem", "更改分类子项目名称", 4575, 1470, 420, 3315, 960, 2040, 3300,
                     "ClassificationSubItem", "ClassificationSubItemName", &rsClassificationSubItem,
                     "分类子项目名称不能为空。请输入一个非空的名称。",
                     "不能更改分类子项目信息名称。请与程序开发商联系。"}) {}

void frmModifyClassificationSubItem::write(const QString& newName) {
    rt::Variant n(ClassificationSubItemNumber);
    gZel.ModifyClassificationSubItemTableRecord(zelMTRTEdit, gDb, rsClassificationSubItem, n, rt::Variant::missing(),
                                                rt::Variant(newName));
}

QString frmModifyClassificationSubItem::nameInUseMessage(const QString& newName) const {
    QString parent;
    // The sub-item is sought again to read its ClassificationItemNumber; if it can't be found, the
    // parent name stays empty and the message is still built.
    if (viewrec::Seek(rsClassificationSubItem, ClassificationSubItemNumber))
        parent = viewrec::TextOf(rsClassificationItem,
                                 rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber")),
                                 "ClassificationItemName");
    return QStringLiteral("分类项目“") + parent + QStringLiteral("”已有一名为“") + newName +
           QStringLiteral("”的子项目。请输入其他的子项目名称。");
}
