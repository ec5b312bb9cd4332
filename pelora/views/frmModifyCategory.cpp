/*
 * Adds an income or expense type choice to the shared rename dialog. prepare refuses reserved
 * categories and sets the option from the stored type, and the overrides compare, write and report
 * the name and the chosen type together. mStoredType keeps the type the record held on load, for
 * the unchanged test and the NameModified and TypeModified flags.
 */
#include "pelora/views/frmModifyCategory.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmModifyCategory::frmModifyCategory()
    : frmModifyName({"frmModifyCategory", "更改收支类别", 4890, 2520, 420, 3675, 1980, 2400, 3660, "Category",
                     "CategoryName", &rsCategory, "收支类别名称不能为空。请输入一个非空的名称。",
                     "不能更改收支类别信息。请与程序开发商联系。"}) {
    fraCategoryType = placed(new vbf::Frame(this, QStringLiteral("类型")), QStringLiteral("fraCategoryType"), 120, 900,
                             3555, 855);
    // The option buttons are children of the frame, so their positions count from the frame's
    // corner.
    optIncomeType = placed(new vbf::OptionButton(fraCategoryType, QStringLiteral("收入类别(&I)")),
                           QStringLiteral("optIncomeType"), 120, 300, 1455, 375);
    optExpenseType = placed(new vbf::OptionButton(fraCategoryType, QStringLiteral("支出类别(&E)")),
                            QStringLiteral("optExpenseType"), 1920, 300, 1455, 375);
}

bool frmModifyCategory::prepare() {
    const int32_t attr = rt::CLng(rsCategory->Fields("CategoryAttr"));
    mStoredType = rt::CLng(rsCategory->Fields("CategoryType"));
    // A reserved attribute or the reserved type makes prepare return false, so the dialog closes
    // before showing anything.
    if (gZel.GetCategoryInfo(zelCategoryIfIsReserved, attr).toBool() || mStoredType == zelCTReserved)
        return false;
    // Any stored type other than income selects the expense option.
    if (mStoredType == zelCTIncome)
        optIncomeType->setValue(true);
    else
        optExpenseType->setValue(true);
    return true;
}

int frmModifyCategory::chosenType() const { return optIncomeType->Value() ? zelCTIncome : zelCTExpense; }

bool frmModifyCategory::unchanged(const QString& newName) const {
    return newName == mOldName && chosenType() == mStoredType;
}

void frmModifyCategory::write(const QString& newName) {
    rt::Variant n(CategoryNumber);
    // The attribute goes in as zelCANone and the type comes from the options.
    gZel.ModifyCategoryTableRecord(zelMTRTEdit, gDb, rsCategory, n, zelCANone, chosenType(), rt::Variant(newName));
}

void frmModifyCategory::written(const QString& newName) {
    NameModified = newName != mOldName;
    TypeModified = chosenType() != mStoredType;
}

QString frmModifyCategory::nameInUseMessage(const QString& newName) const {
    return QStringLiteral("已有一") + (chosenType() == zelCTIncome ? QStringLiteral("收入") : QStringLiteral("支出")) +
           QStringLiteral("类别名称为“") + newName + QStringLiteral("”。请输入其他的名称或选择另外的类型。");
}

QString frmModifyCategory::nameReservedMessage(const QString& newName) const {
    return QStringLiteral("收支类别名称“") + newName + QStringLiteral("”为系统保留。请输入其他的名称。");
}
