/*
 * Renames one account item. The first paint seeks the item and its type, titles the dialog with
 * the type's basic account kind and loads the old name. OK checks the name through the shared
 * new-record helpers and writes it through the data-file library. seekItemAndType leaves both
 * recordsets on the item and its type, which the first paint and the name-in-use message both rely
 * on.
 */
#include "pelora/views/frmModifyAccountItem.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/dialogs/frmNewRecord.h"
#include "platform/db/Dao.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;
using modDialogControls::SelectAllText;

namespace {

// Seeks the item and its type; false when the item is gone.
bool seekItemAndType(int32_t itemNumber) {
    // The type is found through the item's AccountItemTypeNumber, so the item seek must come
    // first; a missing item returns before the type recordset is touched.
    rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItem->Seek("=", rt::Variant(itemNumber));
    if (rsAccountItem->NoMatch())
        return false;
    rsAccountItemType->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItemType->Seek("=", rsAccountItem->Fields("AccountItemTypeNumber"));
    return !rsAccountItemType->NoMatch();
}

} // namespace

frmModifyAccountItem::frmModifyAccountItem()
    : lblOldNameTitle(placed(new vbf::Label(this, QStringLiteral("旧名称:")), QStringLiteral("lblOldNameTitle"), 120,
                             120, 900, 255)),
      lblOldName(placed(new vbf::Label(this), QStringLiteral("lblOldName"), 1080, 120, 3735, 255)),
      lblNewName(placed(new vbf::Label(this, QStringLiteral("新名称(&N):")), QStringLiteral("lblNewName"), 120, 480,
                        960, 255)),
      txtNewName(placed(new vbf::TextBox(this), QStringLiteral("txtNewName"), 1080, 420, 3735, 315)),
      cmdOK(placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2460, 960, 1095, 375)),
      cmdCancel(placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3720, 960,
                       1095, 375)) {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmModifyAccountItem"), QStringLiteral("更改帐户项目名称"),
                                       4935, 1455);
    setStartUpPosition(vbf::vbStartUpOwner);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    // A failed length lookup is swallowed and the box's maximum length is not set here; halving
    // turns the field's byte count into characters.
    try {
        txtNewName->setMaxLength(gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("AccountItem"),
                                                                     QStringLiteral("AccountItemName")) / 2);
    } catch (const std::exception&) {
    }
    connect(this, &vbf::Form::FirstPaint, this, &frmModifyAccountItem::Form_FirstPaint);
    connect(txtNewName, &vbf::TextBox::Change, this, &frmModifyAccountItem::txtNewName_Change);
    connect(txtNewName, &vbf::TextBox::LostFocus, this, &frmModifyAccountItem::txtNewName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmModifyAccountItem::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmModifyAccountItem::cmdCancel_Click);
}

void frmModifyAccountItem::Form_FirstPaint() {
    // m_painted is set only after a successful load, so later FirstPaint signals do nothing once
    // the name is shown.
    if (m_painted)
        return;
    bool found = false;
    try {
        if (seekItemAndType(AccountItemNumber)) {
            // m_kind is the basic account type's display name, taken from the item type's
            // BasicAccountType; the caption and every message use it.
            m_kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName,
                                                           rt::CLng(rsAccountItemType->Fields("BasicAccountType"))));
            m_oldName = rt::CStr(rsAccountItem->Fields("AccountItemName"));
            found = true;
        }
    } catch (const std::exception&) {
    }
    // A missing item or type, or any exception while reading, hides the dialog without a write, so
    // Cancel stays true.
    if (!found) {
        Hide();
        return;
    }
    setCaption(QStringLiteral("更改") + m_kind + QStringLiteral("项目名称"));
    SetLabelCaption(lblOldName, m_oldName, true, 0, false, true);
    txtNewName->setText(m_oldName);
    // Called directly so the OK button's enabled state matches the loaded name without depending
    // on setText raising Change.
    txtNewName_Change();
    SelectAllText(txtNewName);
    m_painted = true;
}

void frmModifyAccountItem::txtNewName_Change() {
    newrecord::enableWhileNamed(txtNewName, cmdOK);
}

void frmModifyAccountItem::txtNewName_LostFocus() {
    newrecord::trimAndSelect(txtNewName);
}

void frmModifyAccountItem::cmdOK_Click() {
    // With no name back, the dialog stays open; the message passed in names the kind.
    const std::optional<QString> name =
        newrecord::nameForOk(txtNewName, m_kind + QStringLiteral("项目名称不能为空。请输入一个非空的名称。"));
    if (!name)
        return;
    // An unchanged name closes without a write, leaving Cancel true.
    if (*name == m_oldName) {
        Hide();
        return;
    }
    // errorOfWrite runs the write and yields its error number, zero when the record was written.
    const long error = newrecord::errorOfWrite([&] {
        rt::Variant number(AccountItemNumber);
        gZel.ModifyAccountItemTableRecord(zelMTRTEdit, gDb, rsAccountItem, number, rt::Variant::missing(),
                                          rt::Variant(*name));
    });
    if (error == 0) {
        Cancel = false;
        Hide();
        return;
    }
    // The type name is read again for the message; if the item or type can't be found, it stays
    // empty and the message is still shown.
    if (error == zelENNameIsBeingUsed) {
        QString typeName;
        try {
            if (seekItemAndType(AccountItemNumber))
                typeName = rt::CStr(rsAccountItemType->Fields("AccountItemTypeName"));
        } catch (const std::exception&) {
        }
        rt::MsgBox(QStringLiteral("已有一") + m_kind + typeName + QStringLiteral("名称为“") + *name +
                       QStringLiteral("”。请输入其他的名称。"),
                   rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(txtNewName);
        return;
    }
    rt::MsgBox(QStringLiteral("不能更改") + m_kind + QStringLiteral("项目名称。请与程序开发商联系。"),
               rt::vbCritical | rt::vbOKOnly, gAppTitle);
    Hide();
}

void frmModifyAccountItem::cmdCancel_Click() {
    Hide();
}
