/*
 * Builds the dialog that adds a sub-category under a category chosen from a drop-down. At the
 * first paint it fills the list with income and expense categories, tells the fill whether the
 * default category is an income one, and moves the selection off a heading entry. On OK it steps
 * off a heading again, then records the chosen category's number and stored name and passes the
 * number to the library. Only a duplicate name under that category keeps the dialog open, with a
 * message that names the category.
 */
#include "pelora/dialogs/frmNewSubCategory.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/fields/PickLists.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmNewSubCategory::frmNewSubCategory()
    : frmNewRecord("frmNewSubCategory", QStringLiteral("新建收支子类别"), 4620, 3540, QStringLiteral("SubCategory"),
                   QStringLiteral("SubCategoryName"), QStringLiteral("注释(&O):")),
      lblChooseCategory(placed(new vbf::Label(this, QStringLiteral("您将为哪个收支类别建立子类别？(&C)")),
                               QStringLiteral("lblChooseCategory"), 120, 120, 4380, 255)),
      cboCategory(placed(new vbf::ComboBox(this, vbf::vbComboDropdownList), QStringLiteral("cboCategory"), 120, 420,
                         4380, 315)) {
    placeNameAndComment(1080, 3420, 960, 1380, 1335, 3000);
    connect(cboCategory, &vbf::ComboBox::LostFocus, this, &frmNewSubCategory::cboCategory_LostFocus);
}

bool frmNewSubCategory::setUpRecord() {
    // This stays false when there is no default or the default cannot be read, so the fill's last
    // argument is then true.
    bool incomeFirst = false;
    if (HasDefaultCategoryNumber) {
        try {
            rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
            rsCategory->Seek("=", rt::Variant(DefaultCategoryNumber));
            // A default number that is not found, or a read error, leaves incomeFirst false.
            incomeFirst = !rsCategory->NoMatch() && rt::CLng(rsCategory->Fields("CategoryType")) == zelCTIncome;
        } catch (const std::exception&) {
        }
    }
    FillCategoryCombo(*cboCategory, cslIncome | cslExpense | cslCommonOnly | cslClearFirst, zelBATNone, false,
                      HasDefaultCategoryNumber, DefaultCategoryNumber, 0, nullptr, false, !incomeFirst);
    // Unlike the classification dialogs, this one tells the user about an empty list before
    // closing with Cancel still True.
    if (cboCategory->ListCount() == 0) {
        rt::MsgBox(QStringLiteral("没有可以建立收支子类别的收支类别。"), rt::vbInformation | rt::vbOKOnly, gAppTitle);
        return false;
    }
    if (cboCategory->ListIndex() < 0)
        cboCategory->setListIndex(0);
    // This runs after the selection is made, so a preselected or first entry that is a heading
    // moves to the entry after it.
    skipHeading();
    return true;
}

// Moves the selection down one entry when the selected category has a reserved income or expense
// title attribute, and leaves rsCategory on the selected category when it is found. Example: with
// three entries, a heading at index 0 becomes index 1; a heading on the last entry stays selected
// because no entry follows it.
void frmNewSubCategory::skipHeading() {
    const int at = cboCategory->ListIndex();
    if (at < 0)
        return;
    rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
    rsCategory->Seek("=", rt::Variant(cboCategory->ItemData(at)));
    if (rsCategory->NoMatch())
        return;
    const int32_t attr = rt::CLng(rsCategory->Fields("CategoryAttr"));
    if ((attr == zelCAReservedIncomeTitle || attr == zelCAReservedExpenseTitle) && at + 1 < cboCategory->ListCount())
        cboCategory->setListIndex(at + 1);
}

void frmNewSubCategory::cboCategory_LostFocus() {
    try {
        // Read errors are swallowed here because losing focus cannot report them; the call in
        // prepareRecord is unguarded, so the same error there becomes a fatal error in
        // cmdOK_Click.
        skipHeading();
    } catch (const std::exception&) {
    }
}

bool frmNewSubCategory::prepareRecord() {
    skipHeading();
    // The number comes from the selection after skipHeading may have moved it.
    CategoryNumber = cboCategory->ItemData(cboCategory->ListIndex());
    rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
    rsCategory->Seek("=", rt::Variant(CategoryNumber));
    // The stored name is preferred for the refusal message; the combo text is the fallback when
    // the row is missing.
    m_categoryName = rsCategory->NoMatch() ? cboCategory->Text() : rt::CStr(rsCategory->Fields("CategoryName"));
    return true;
}

void frmNewSubCategory::writeRecord(rt::Variant& number, const QString& name) {
    gZel.ModifySubCategoryTableRecord(zelMTRTNew, gDb, rsSubCategory, number, rt::Variant(CategoryNumber),
                                      rt::Variant(name), rt::Variant(txtComment->Text()));
}

QString frmNewSubCategory::refusalMessage(long error, const QString& name) const {
    if (error == zelENNameIsBeingUsed)
        return QStringLiteral("收支类别“") + m_categoryName + QStringLiteral("”已有一名为“") + name +
               QStringLiteral("”的收支子类别。请选择另外的收支类别或输入其他的收支子类别名称。");
    // Other errors, reserved names included, close the dialog through the base's table-full or
    // failure message.
    return {};
}

QString frmNewSubCategory::emptyNameMessage() const {
    return QStringLiteral("收支子类别名称不能为空。请输入一个非空的名称。");
}

QString frmNewSubCategory::tableFullMessage() const {
    return QStringLiteral("您已建立了很多的收支子类别，因此已不能建立收支子类别。您可以先删除其他收支子类别，然后建立此"
                          "收支子类别。");
}

QString frmNewSubCategory::failureMessage() const {
    return QStringLiteral(
        "不能建立收支子类别，您可以用其他收支子类别名称试一试。如果还有问题，请与程序开发商联系。");
}
