#include "pelora/views/frmNewCategoryOrSubCategory.h"

#include "pelora/modDialogControls.h"
#include "pelora/views/frmNewClassificationItemOrSubItem.h"

using modDialogControls::placed;

frmNewKindChooser::frmNewKindChooser(const char* formName, const char* caption, const char* firstName,
                                     const char* first, const char* secondName, const char* second) {
    modDialogControls::makeFixedDialog(this, QString::fromUtf8(formName), QString::fromUtf8(caption), 3720, 1620);
    optFirst = placed(new vbf::OptionButton(this, QString::fromUtf8(first)), QString::fromUtf8(firstName), 240, 180,
                      3240, 315);
    optSecond = placed(new vbf::OptionButton(this, QString::fromUtf8(second)), QString::fromUtf8(secondName), 240, 555,
                       3240, 315);
    cmdNext = placed(new vbf::CommandButton(this, QStringLiteral("下一步(&N)")), QStringLiteral("cmdNext"), 1140, 1110,
                     1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 2385, 1110,
                       1095, 315);
    cmdNext->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmNewKindChooser::Form_FirstPaint);
    connect(cmdNext, &vbf::CommandButton::Click, this, &frmNewKindChooser::cmdNext_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewKindChooser::cmdCancel_Click);
}

void frmNewKindChooser::Form_FirstPaint() {
    if (mPainted)
        return;
    (defaultFirst() ? optFirst : optSecond)->setValue(true);
    mPainted = true;
}

void frmNewKindChooser::cmdNext_Click() {
    chosen(optFirst->Value());
    Cancel = false;
    Hide();
}

void frmNewKindChooser::cmdCancel_Click() { Hide(); }

frmNewCategoryOrSubCategory::frmNewCategoryOrSubCategory()
    : frmNewKindChooser("frmNewCategoryOrSubCategory", "新建收支类别或子类别", "optNewCategory", "新建收支类别(&C)",
                        "optNewSubCategory", "新建收支子类别(&S)") {}

frmNewClassificationItemOrSubItem::frmNewClassificationItemOrSubItem()
    : frmNewKindChooser("frmNewClassificationItemOrSubItem", "新建分类项目或子项目", "optNewClassificationItem",
                        "新建分类项目(&I)", "optNewClassificationSubItem", "新建分类子项目(&S)") {}
