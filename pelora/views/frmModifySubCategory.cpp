/*
 * Renames a subcategory through the shared rename dialog, and builds the message for a name
 * already in use from the name of the subcategory's parent category.
 */
#include "pelora/views/frmModifySubCategory.h"

#include "pelora/modGlobal.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

frmModifySubCategory::frmModifySubCategory()
    : frmModifyName({"frmModifySubCategory", "更改收支子类别名称", 4680, 1545, 480, 3435, 1020, 2160, 3420, "SubCategory",
                     "SubCategoryName", &rsSubCategory, "收支子类别名称不能为空。请输入一个非空的名称。",
                     "不能更改收支子类别名称。请与程序开发商联系。"}) {}

void frmModifySubCategory::write(const QString& newName) {
    rt::Variant n(SubCategoryNumber);
    // The category argument is passed as missing, so only the new name is given to the library.
    gZel.ModifySubCategoryTableRecord(zelMTRTEdit, gDb, rsSubCategory, n, rt::Variant::missing(), rt::Variant(newName));
}

QString frmModifySubCategory::nameInUseMessage(const QString& newName) const {
    // If the subcategory record cannot be found, the parent name stays empty, but the message is
    // still built with the new name.
    QString parent;
    if (viewrec::Seek(rsSubCategory, SubCategoryNumber))
        parent = viewrec::TextOf(rsCategory, rt::CLng(rsSubCategory->Fields("CategoryNumber")), "CategoryName");
    return QStringLiteral("收支类别“") + parent + QStringLiteral("”已有一名为“") + newName +
           QStringLiteral("”的收支子类别。请输入其他的收支子类别名称。");
}
