/*
 * Builds the dialog that adds an item to the first or second classification, along with the helper
 * that finds that classification. At the first paint ClassificationOfType positions on the
 * classification row. Its number is kept for the library's New call and its name is shown in the
 * heading label. When the row cannot be found or read, the dialog hides itself with Cancel still
 * True. A name already used in that classification, or a reserved name, keeps the dialog open with
 * a message that names the classification.
 */
#include "pelora/dialogs/frmNewClassificationItem.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Dao.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

// This moves the shared rsClassification cursor and leaves it on the found row, which setUpRecord
// reads right after. Example: type 1 with two rows moves first, then next, and returns the second
// row's number; with one row, RecordCount 1 <= 1 gives nothing. Values other than 0 and 1 give
// nothing without touching the recordset.
std::optional<int32_t> ClassificationOfType(int32_t classificationType) {
    if (classificationType != 0 && classificationType != 1)
        return std::nullopt;
    // Selecting the primary index makes "first" and "second" mean key order, whatever index was
    // active before.
    rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
    if (rsClassification->RecordCount() <= classificationType)
        return std::nullopt;
    rsClassification->MoveFirst();
    if (classificationType == 1)
        rsClassification->MoveNext();
    return rt::CLng(rsClassification->Fields("ClassificationNumber"));
}

frmNewClassificationItem::frmNewClassificationItem()
    : frmNewRecord("frmNewClassificationItem", QStringLiteral("新建分类项目"), 4620, 3540,
                   QStringLiteral("ClassificationItem"), QStringLiteral("ClassificationItemName"),
                   QStringLiteral("注释(&C):")),
      lblNewClassificationItem(QStringLiteral("lblNewClassificationItem")),
      lblClassificationName(placed(new vbf::Label(this), QStringLiteral("lblClassificationName"), 1260, 120, 3240, 255)) {
    // Element 0 is the leading text, 1140 wide from 120, so it ends at 1260 where
    // lblClassificationName starts on the same line; element 1 is the wrapped instruction below
    // it.
    placed(lblNewClassificationItem.add(0, new vbf::Label(this, QStringLiteral("将为交易分类"))),
           QStringLiteral("lblNewClassificationItem"), 120, 120, 1140, 255, 0);
    auto* rest = placed(lblNewClassificationItem.add(1, new vbf::Label(this, QStringLiteral(
                                                                           "建立分类项目。请输入分类项目的名称、注释等信息。"))),
                        QStringLiteral("lblNewClassificationItem"), 120, 420, 4380, 495, 1);
    rest->setWordWrap(true);
    placeNameAndComment(1080, 3420, 1020, 1440, 1275, 3000);
}

bool frmNewClassificationItem::setUpRecord() {
    std::optional<int32_t> classification;
    // A read error is treated like a missing classification: the optional stays empty and the
    // dialog closes.
    try {
        classification = ClassificationOfType(ClassificationType);
    } catch (const std::exception&) {
    }
    if (!classification)
        return false;
    m_classificationNumber = *classification;
    // This relies on ClassificationOfType having left rsClassification on the found row;
    // refusalMessage later reads the label's Tag rather than re-reading the recordset.
    SetLabelCaption(lblClassificationName, rt::CStr(rsClassification->Fields("ClassificationName")), true, 0, false,
                    true);
    return true;
}

void frmNewClassificationItem::writeRecord(rt::Variant& number, const QString& name) {
    gZel.ModifyClassificationItemTableRecord(zelMTRTNew, gDb, rsClassificationItem, number,
                                             rt::Variant(m_classificationNumber), rt::Variant(name),
                                             rt::Variant(txtComment->Text()));
}

QString frmNewClassificationItem::refusalMessage(long error, const QString& name) const {
    if (error == zelENNameIsBeingUsed)
        return QStringLiteral("交易分类“") + lblClassificationName->Tag() + QStringLiteral("”已有一名为“") + name +
               QStringLiteral("”的分类项目。请输入其他的名称。");
    if (error == zelENNameIsReserved)
        return QStringLiteral("分类项目名称“") + name + QStringLiteral("”为系统保留。请输入其他的名称。");
    // Other errors return empty text, so the base closes the dialog with its table-full or failure
    // message.
    return {};
}

QString frmNewClassificationItem::emptyNameMessage() const {
    return QStringLiteral("分类项目名称不能为空。请输入一个非空的名称。");
}

QString frmNewClassificationItem::tableFullMessage() const {
    return QStringLiteral(
        "您已建立了很多的分类项目，因此已不能新建分类项目。您可以先删除其他分类项目，然后建立此分类项目。");
}

QString frmNewClassificationItem::failureMessage() const {
    return QStringLiteral("不能建立分类项目，您可以用其他分类项目名称试一试。如果还有问题，请与程序开发商联系。");
}
