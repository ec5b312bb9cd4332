/*
 * Builds the dialog that adds a sub-item under one item of the first or second classification. At
 * the first paint it confirms that the classification exists and fills the sorted drop-down with
 * that classification's items, preselecting the default item when one is given. It hides itself
 * when the classification is missing or has no items. On OK, prepareRecord copies the chosen
 * item's number into ClassificationItemNumber, which writeRecord passes to the library. Only a
 * name already used under that item keeps the dialog open.
 */
#include "pelora/dialogs/frmNewClassificationSubItem.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/fields/PickLists.h"
#include "pelora/dialogs/frmNewClassificationItem.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmNewClassificationSubItem::frmNewClassificationSubItem()
    : frmNewRecord("frmNewClassificationSubItem", QStringLiteral("新建分类子项目"), 4620, 3540,
                   QStringLiteral("ClassificationSubItem"), QStringLiteral("ClassificationSubItemName"),
                   QStringLiteral("注释(&O):")),
      lblChooseClassificationItem(placed(new vbf::Label(this, QStringLiteral("您将为哪个分类项目建立子项目？(&C)")),
                                         QStringLiteral("lblChooseClassificationItem"), 120, 120, 4380, 255)),
      cboClassificationItem(placed(new vbf::ComboBox(this, vbf::vbComboDropdownList),
                                   QStringLiteral("cboClassificationItem"), 120, 420, 4380, 315)) {
    // The control does the sorting, so list positions follow text order; each item's number
    // travels in ItemData and is never derived from the index.
    cboClassificationItem->setSorted(true);
    placeNameAndComment(1080, 3420, 960, 1380, 1335, 3000);
}

bool frmNewClassificationSubItem::setUpRecord() {
    std::optional<int32_t> classification;
    try {
        // The classification number itself is not used here. The lookup only confirms the
        // classification exists before the list is filled, and a read error counts as missing.
        classification = ClassificationOfType(ClassificationType);
    } catch (const std::exception&) {
    }
    if (!classification)
        return false;
    FillClassificationItemCombo(*cboClassificationItem, ClassificationType, HasDefaultClassificationItemNumber,
                                DefaultClassificationItemNumber, 2, nullptr);
    // With no items there is nothing to attach a sub-item to, so the dialog closes with Cancel
    // still True.
    if (cboClassificationItem->ListCount() == 0)
        return false;
    // When no default item was matched, the first item in text order is selected, so prepareRecord
    // reads a valid index.
    if (cboClassificationItem->ListIndex() < 0)
        cboClassificationItem->setListIndex(0);
    return true;
}

bool frmNewClassificationSubItem::prepareRecord() {
    // The number is stored in the public field before the write, so writeRecord and the caller see
    // the same item even when the write then fails.
    ClassificationItemNumber = cboClassificationItem->ItemData(cboClassificationItem->ListIndex());
    return true;
}

void frmNewClassificationSubItem::writeRecord(rt::Variant& number, const QString& name) {
    gZel.ModifyClassificationSubItemTableRecord(zelMTRTNew, gDb, rsClassificationSubItem, number,
                                                rt::Variant(ClassificationItemNumber), rt::Variant(name),
                                                rt::Variant(txtComment->Text()));
}

QString frmNewClassificationSubItem::refusalMessage(long error, const QString& name) const {
    if (error == zelENNameIsBeingUsed)
        return QStringLiteral("分类项目“") + cboClassificationItem->Text() + QStringLiteral("”已有一名为“") + name +
               QStringLiteral("”的子项目。请选择另外的分类项目或输入其他的子项目名称。");
    // Reserved names and all other errors give empty text, so only a duplicate under the chosen
    // item keeps the dialog open.
    return {};
}

QString frmNewClassificationSubItem::emptyNameMessage() const {
    return QStringLiteral("分类子项目名称不能为空。请输入一个非空的名称。");
}

QString frmNewClassificationSubItem::tableFullMessage() const {
    return QStringLiteral("您已建立了很多的分类子项目，因此已不能新建分类子项目。您可以先删除其他子项目，然后建立此子项目。");
}

QString frmNewClassificationSubItem::failureMessage() const {
    return QStringLiteral("不能建立分类子项目，您可以用其他子项目名称试一试。如果还有问题，请与程序开发商联系。");
}
