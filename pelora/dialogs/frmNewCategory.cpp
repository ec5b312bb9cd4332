/*
 * Builds the new-category dialog on the shared new-record base, with a frame of income and expense
 * option buttons above the name and comment boxes. At the first paint the option matching
 * DefaultCategoryType is checked. On OK the checked option decides the type passed to the
 * library's New call, and the same choice appears in the name-in-use message, so the user learns
 * which type already holds the name. Only name-in-use and reserved-name errors keep the dialog
 * open; every other error falls through to the base's table-full or failure message.
 */
#include "pelora/dialogs/frmNewCategory.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmNewCategory::frmNewCategory()
    : frmNewRecord("frmNewCategory", QStringLiteral("新建收支类别"), 4620, 3420, QStringLiteral("Category"),
                   QStringLiteral("CategoryName"), QStringLiteral("注释(&C):")),
      fraCategoryType(placed(new vbf::Frame(this, QStringLiteral("类型")), QStringLiteral("fraCategoryType"), 120, 60,
                             4380, 675)),
      optIncomeType(placed(new vbf::OptionButton(fraCategoryType, QStringLiteral("收入类别(&I)")),
                           QStringLiteral("optIncomeType"), 240, 270, 1800, 300)),
      optExpenseType(placed(new vbf::OptionButton(fraCategoryType, QStringLiteral("支出类别(&E)")),
                            QStringLiteral("optExpenseType"), 2280, 270, 1800, 300)) {
    placeNameAndComment(1080, 3420, 900, 1320, 1335, 2880);
}

bool frmNewCategory::setUpRecord() {
    (DefaultCategoryType == zelCTExpense ? optExpenseType : optIncomeType)->setValue(true);
    return true;
}

void frmNewCategory::writeRecord(rt::Variant& number, const QString& name) {
    // The type is read at write time, so a user who switches the option after a refused name
    // retries with the new type.
    const int32_t type = optIncomeType->Value() ? zelCTIncome : zelCTExpense;
    gZel.ModifyCategoryTableRecord(zelMTRTNew, gDb, rsCategory, number, zelCACommon, type, rt::Variant(name),
                                   rt::Variant(txtComment->Text()));
}

QString frmNewCategory::refusalMessage(long error, const QString& name) const {
    if (error == zelENNameIsBeingUsed)
        return QStringLiteral("已有一") + (optIncomeType->Value() ? QStringLiteral("收入") : QStringLiteral("支出")) +
               QStringLiteral("类别名称为“") + name + QStringLiteral("”。请选择另外的类型或输入其他的名称。");
    if (error == zelENNameIsReserved)
        return QStringLiteral("收支类别名称“") + name + QStringLiteral("”为系统保留。请输入其他的名称。");
    // Any other error gives the empty text, which makes the base close the dialog with its
    // table-full or failure message.
    return {};
}

QString frmNewCategory::emptyNameMessage() const {
    return QStringLiteral("收支类别名称不能为空。请输入一个非空的名称。");
}

QString frmNewCategory::tableFullMessage() const {
    return QStringLiteral(
        "您已建立了很多的收支类别，因此已不能新建收支类别。您可以先删除其他收支类别，然后建立此收支类别。");
}

QString frmNewCategory::failureMessage() const {
    return QStringLiteral("不能新建收支类别，您可以用其他的收支类别名称试一试。如果仍有问题，请与程序开发商联系。");
}
