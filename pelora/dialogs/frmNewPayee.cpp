/*
 * Builds the payee dialog: eight labelled text boxes for address, postal code, phone and bank
 * details, created from a table of rows, with the shared name box above them and the comment box
 * below. OK passes the name, the eight detail texts and the comment to the library's New call.
 * refusalMessage always returns empty text, so every write error closes the dialog through the
 * base's table-full or failure message.
 */
#include "pelora/dialogs/frmNewPayee.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

namespace {

// The base constructor and the per-field length lookups both use this, so they read limits from
// the same table.
const QString kTable = QStringLiteral("Payee");

} // namespace

frmNewPayee::frmNewPayee()
    : frmNewRecord("frmNewPayee", QStringLiteral("新建收付人"), 5400, 5520, kTable, QStringLiteral("PayeeName"),
                   QStringLiteral("注释(&M):")) {
    // Each row ties a member pointer to its control name, its stored field, its label caption and
    // the way its length limit is computed.
    struct Box {
        vbf::TextBox** box;
        const char* name;
        const char* field;
        QString caption;
        bool whole; // typed without an input method: the byte size is the limit
    };
    const Box boxes[] = {
        {&txtProvince, "txtProvince", "Province", QStringLiteral("省、自治区、直辖市(&R):"), false},
        {&txtCity, "txtCity", "City", QStringLiteral("城市(&C):"), false},
        {&txtAddress, "txtAddress", "Address", QStringLiteral("地址(&A):"), false},
        {&txtPC, "txtPC", "PC", QStringLiteral("邮编(&P):"), true},
        {&txtPhoneNumber, "txtPhoneNumber", "PhoneNumber", QStringLiteral("电话号码(&H):"), true},
        {&txtBankName, "txtBankName", "BankName", QStringLiteral("开户行(&B):"), false},
        {&txtAccountNames, "txtAccountNames", "AccountNames", QStringLiteral("户名(&O):"), false},
        {&txtAccounts, "txtAccounts", "Accounts", QStringLiteral("帐号(&U):"), true},
    };
    // Rows start at 540, below the name box at 120, and step by 420 twips; after the eight rows
    // top is 540 + 8 × 420 = 3900, where the comment box is placed.
    double top = 540;
    for (const Box& b : boxes) {
        const QString field = QString::fromLatin1(b.field);
        // The label sits 60 twips below its box's top, the same offset the base uses for the name
        // and comment labels.
        placed(new vbf::Label(this, b.caption), QStringLiteral("lbl") + field, 120, top + 60, 2040, 255);
        auto* box = placed(new vbf::TextBox(this), QString::fromLatin1(b.name), 2160, top, 3120, 315);
        if (b.whole) {
            // A limit of 0 leaves the box without a length limit and keeps the input method
            // available; only a non-zero limit disables it.
            const int limit = gZel.GetEditTableFieldCtrMaxLength(kTable, field);
            box->setMaxLength(limit);
            if (limit != 0)
                box->setIMEMode(vbf::vbIMEDisable);
        } else {
            // Fields that may hold double-byte text get half the stored byte size.
            box->setMaxLength(halvedLimit(kTable, field));
        }
        // The new box is stored through the row's member pointer so writeRecord can read it by its
        // member name.
        selectAllWhenLeft(box);
        *b.box = box;
        top += 420;
    }
    placeNameAndComment(2160, 3120, 120, top, 735, 4980);
}

void frmNewPayee::writeRecord(rt::Variant& number, const QString& name) {
    const auto text = [](const vbf::TextBox* box) { return rt::Variant(box->Text()); };
    // Arguments follow the library's order: the name first, then the eight detail boxes in the
    // same order as the rows above, and the comment last.
    gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, rt::Variant(name), text(txtProvince), text(txtCity),
                                text(txtAddress), text(txtPC), text(txtPhoneNumber), text(txtBankName),
                                text(txtAccountNames), text(txtAccounts), text(txtComment));
}

QString frmNewPayee::emptyNameMessage() const {
    return QStringLiteral("收付人名称不能为空。请输入一个非空的名称。");
}

QString frmNewPayee::tableFullMessage() const {
    return QStringLiteral("您已建立了很多的收付人，因此已不能新建收付人。您可以先删除其他收付人，然后建立此收付人。");
}

QString frmNewPayee::failureMessage() const {
    return QStringLiteral("不能建立收付人，您可以用其他收付人名称试一试。如果还有问题，请与程序开发商联系。");
}
