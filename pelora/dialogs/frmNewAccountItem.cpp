/*
 * Builds the dialog for a new account item. setUpRecord fills the type list for the account type,
 * and choosing a type decides which fields are offered and what their labels say. The par value
 * and maturity date are checked when their boxes lose focus and again in prepareRecord, which
 * stores them in m_parValue and m_maturityDate for writeRecord. The message methods word the
 * refusals and failures around m_kind.
 */
#include "pelora/dialogs/frmNewAccountItem.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/db/Dao.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;
using modDialogControls::SelectAllText;

namespace {

const QString kTable = QStringLiteral("AccountItem");

// A label's caption keeps its access key and colon, the last five characters, behind a new text.
void recaption(vbf::Label* label, const QString& text) {
    // E.g. a label captioned "帐户项目类型(&T):" given the text X becomes "X(&T):".
    label->setCaption(text + rt::Right(label->Caption(), 5));
}

} // namespace

// placed names each control and gives its position and size; each control has this form as parent.
frmNewAccountItem::frmNewAccountItem()
    : frmNewRecord("frmNewAccountItem", QStringLiteral("新建帐户项目"), 4425, 5760, kTable,
                   QStringLiteral("AccountItemName"), QStringLiteral("注释(&O):")),
      lblAccountItemType(placed(new vbf::Label(this, QStringLiteral("帐户项目类型(&T):")),
                                QStringLiteral("lblAccountItemType"), 120, 120, 2400, 255)),
      lstAccountItemType(placed(new vbf::ListBox(this), QStringLiteral("lstAccountItemType"), 120, 360, 1455, 1860)),
      lblAccountItemTypeComment(placed(new vbf::Label(this), QStringLiteral("lblAccountItemTypeComment"), 1740, 360,
                                       2655, 1875)),
      lblCode(placed(new vbf::Label(this, QStringLiteral("代码(&C):")), QStringLiteral("lblCode"), 120, 2880, 900, 255)),
      txtCode(placed(new vbf::TextBox(this), QStringLiteral("txtCode"), 1080, 2820, 3315, 315)),
      lblParValue(placed(new vbf::Label(this, QStringLiteral("面值(&P):")), QStringLiteral("lblParValue"), 120, 3300,
                         900, 255)),
      txtParValue(placed(new vbf::TextBox(this), QStringLiteral("txtParValue"), 1080, 3240, 3315, 315)),
      lblMaturityDate(placed(new vbf::Label(this, QStringLiteral("到期日(&M):")), QStringLiteral("lblMaturityDate"), 120,
                             3720, 960, 255)),
      txtMaturityDate(placed(new vbf::TextBox(this), QStringLiteral("txtMaturityDate"), 1080, 3660, 3315, 315)) {
    // Lets a long type comment fill the tall label beside the list.
    lblAccountItemTypeComment->setWordWrap(true);
    placeNameAndComment(1080, 3315, 2400, 4080, 975, 5280);
    // The code is typed without an input method: the field's size in bytes is the limit.
    const int codeLimit = gZel.GetEditTableFieldCtrMaxLength(kTable, QStringLiteral("AccountItemCode"));
    txtCode->setMaxLength(codeLimit);
    // With a limit of 0 the input method is left as it is; any other limit turns it off.
    txtCode->setIMEMode(codeLimit != 0 ? vbf::vbIMEDisable : vbf::vbIMENoOp);
    connect(lstAccountItemType, &vbf::ListBox::Click, this, &frmNewAccountItem::lstAccountItemType_Click);
    connect(txtCode, &vbf::TextBox::LostFocus, this, &frmNewAccountItem::txtCode_LostFocus);
    connect(txtParValue, &vbf::TextBox::LostFocus, this, &frmNewAccountItem::txtParValue_LostFocus);
    connect(txtMaturityDate, &vbf::TextBox::LostFocus, this, &frmNewAccountItem::txtMaturityDate_LostFocus);
}

// Any account type with the investment bit set is narrowed to investment alone, so all such types
// name the dialog alike and query the same item types.
bool frmNewAccountItem::setUpRecord() {
    if (BasicAccountType & zelBATInvestment)
        BasicAccountType = zelBATInvestment;
    m_kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType));
    setCaption(QStringLiteral("新建") + m_kind + QStringLiteral("项目"));
    recaption(lblAccountItemType, m_kind + QStringLiteral("项目类型"));
    lstAccountItemType->Clear();
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT AccountItemTypeName,AccountItemTypeNumber FROM AccountItemType WHERE BasicAccountType=") +
            QString::number(BasicAccountType) + QStringLiteral(" ORDER BY AccountItemTypeNumber"),
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        lstAccountItemType->AddItem(rt::CStr(rs->Fields("AccountItemTypeName")));
        // Each entry keeps its type number, which the Click handler seeks and writeRecord stores.
        lstAccountItemType->setItemData(lstAccountItemType->NewIndex(), rt::CLng(rs->Fields("AccountItemTypeNumber")));
    }
    rs->Close();
    // Selects the first type whenever there are items; an empty list leaves nothing selected,
    // which makes prepareRecord return false.
    if (lstAccountItemType->ListCount() > 0 && lstAccountItemType->ListIndex() != 0)
        lstAccountItemType->setListIndex(0);
    return true;
}

// Seeks the chosen type number in the primary index and shows the type's comment. For each of the
// five columns it then asks the type's attributes whether the column is offered. An exception
// stops the update where it stood.
void frmNewAccountItem::lstAccountItemType_Click() {
    if (lstAccountItemType->ListIndex() < 0)
        return;
    try {
        rsAccountItemType->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccountItemType->Seek("=", rt::Variant(lstAccountItemType->ItemData(lstAccountItemType->ListIndex())));
        // With no matching type the controls keep their last captions and states.
        if (rsAccountItemType->NoMatch())
            return;
        const int32_t attr = rt::CLng(rsAccountItemType->Fields("AccountItemTypeAttr"));
        const rt::Variant comment = rsAccountItemType->Fields("Comment");
        // A null comment clears the label.
        lblAccountItemTypeComment->setCaption(comment.isNull() ? QString() : rt::CStr(comment));
        const struct {
            const char* column;
            vbf::Label* label;
            vbf::TextBox* box;
        } columns[] = {{"AccountItemName", lblName, txtName},
                       {"AccountItemCode", lblCode, txtCode},
                       {"ParValue", lblParValue, txtParValue},
                       {"MaturityDate", lblMaturityDate, txtMaturityDate},
                       {"Comment", lblComment, txtComment}};
        for (const auto& c : columns) {
            const QString column = QString::fromLatin1(c.column);
            const bool offered = rt::CBool(gZel.GetAccountItemTypeInfo(zelAccountItemTypeColumnBoolean, attr, column));
            if (offered)
                recaption(c.label, rt::CStr(gZel.GetAccountItemTypeInfo(zelAccountItemTypeColumnString, attr, column)));
            c.label->setEnabled(offered);
            // Disabled boxes are skipped by prepareRecord and written as empty or null by
            // writeRecord.
            c.box->setEnabled(offered);
        }
    } catch (const std::exception&) {
    }
}

// True when focus is moving to cmdCancel. A box losing focus to Cancel then skips its check, so no
// refusal stands in the way of cancelling.
bool frmNewAccountItem::leavingForCancel() const {
    vbf::Control* next = vbf::Screen::ActiveControl();
    return next && next->widget() == static_cast<QWidget*>(cmdCancel);
}

void frmNewAccountItem::txtCode_LostFocus() {
    newrecord::trimAndSelect(txtCode);
}

// Empty text means no par value. Other text must convert to a currency above zero and is shown
// again with separators and two decimals, e.g. 1234.5 becomes 1,234.50. A failed conversion, zero
// or a negative amount ends in the refusal.
bool frmNewAccountItem::checkParValue() {
    TrimBoxText(*txtParValue);
    // Cleared first, so a refused entry leaves no earlier value behind.
    m_parValue = rt::Variant::null();
    if (txtParValue->Text().isEmpty())
        return true;
    try {
        const rt::Currency value = rt::CCur(rt::Variant(txtParValue->Text()));
        if (value > rt::Currency()) {
            m_parValue = rt::Variant(value);
            txtParValue->setText(rt::Format(m_parValue, QStringLiteral("#,##0.00")));
            SelectAllText(txtParValue);
            return true;
        }
    } catch (const std::exception&) {
    }
    RefuseEntry(QStringLiteral("请输入一个有效的金额数，金额数应大于0。请重新输入。"), txtParValue);
    return false;
}

bool frmNewAccountItem::checkMaturityDate() {
    TrimBoxText(*txtMaturityDate);
    m_maturityDate = rt::Variant::null();
    // Acceptance depends only on entry.accepted, including when CheckDateText throws.
    DateEntry entry;
    try {
        entry = CheckDateText(txtMaturityDate->Text(), gZel, gDateFormat);
    } catch (const std::exception&) {
    }
    if (!entry.accepted) {
        RefuseEntry(InvalidDateMessage(gDateFormat), txtMaturityDate);
        return false;
    }
    // The box is rewritten only when the accepted text differs from what was typed.
    if (txtMaturityDate->Text() != entry.text)
        txtMaturityDate->setText(entry.text);
    // Empty accepted text leaves the maturity date null.
    if (!entry.text.isEmpty())
        m_maturityDate = rt::Variant(gZel.ConvertToDate(entry.text));
    SelectAllText(txtMaturityDate);
    return true;
}

// Skipping the check here when cancelling loses nothing, since prepareRecord checks again.
void frmNewAccountItem::txtParValue_LostFocus() {
    if (!leavingForCancel())
        checkParValue();
}

void frmNewAccountItem::txtMaturityDate_LostFocus() {
    if (!leavingForCancel())
        checkMaturityDate();
}

bool frmNewAccountItem::prepareRecord() {
    TrimBoxText(*txtCode);
    // The code field holds 16 bytes of the Chinese code page: a pasted double-byte code that
    // does not fit is refused here with the reason, not by the library as a failure.
    const int codeLimit = gZel.GetEditTableFieldCtrMaxLength(kTable, QStringLiteral("AccountItemCode"));
    // tryLenB936 gives no value when the length cannot be measured, and the byte check is then
    // skipped.
    const std::optional<int> codeBytes = rt::tryLenB936(txtCode->Text());
    // E.g. with a limit of 16, nine Chinese characters take 18 bytes and are refused.
    if (codeLimit > 0 && txtCode->isEnabled() && codeBytes && *codeBytes > codeLimit) {
        RefuseEntry(QStringLiteral("代码最多只能有") + QString::number(codeLimit) +
                        QStringLiteral("个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的代码。"),
                    txtCode);
        return false;
    }
    // Values of disabled boxes are cleared, so a value kept from a type chosen earlier is never
    // written.
    if (txtParValue->isEnabled()) {
        if (!checkParValue())
            return false;
    } else {
        m_parValue = rt::Variant::null();
    }
    if (txtMaturityDate->isEnabled()) {
        if (!checkMaturityDate())
            return false;
    } else {
        m_maturityDate = rt::Variant::null();
    }
    // No selected type ends with false and no message.
    return lstAccountItemType->ListIndex() >= 0;
}

void frmNewAccountItem::writeRecord(rt::Variant& number, const QString& name) {
    const int32_t type = lstAccountItemType->ItemData(lstAccountItemType->ListIndex());
    // Takes the type number from the selected entry's data, and empty text for the code and
    // comment when their boxes are disabled.
    gZel.ModifyAccountItemTableRecord(zelMTRTNew, gDb, rsAccountItem, number, rt::Variant(type), rt::Variant(name),
                                      rt::Variant(txtCode->isEnabled() ? txtCode->Text() : QString()), m_parValue,
                                      m_maturityDate,
                                      rt::Variant(txtComment->isEnabled() ? txtComment->Text() : QString()));
}

QString frmNewAccountItem::refusalMessage(long error, const QString& name) const {
    // Only the name-in-use error gets its own text, naming the kind and the selected type; every
    // other error gives an empty string.
    if (error == zelENNameIsBeingUsed)
        return QStringLiteral("已有一") + m_kind + lstAccountItemType->List(lstAccountItemType->ListIndex()) +
               QStringLiteral("类型的项目名称为“") + name + QStringLiteral("”。请选择另外的类型或输入其他的名称。");
    return {};
}

// Like the other messages, this one depends on m_kind, which setUpRecord sets.
QString frmNewAccountItem::emptyNameMessage() const {
    return m_kind + QStringLiteral("项目名称不能为空。请输入一个非空的名称。");
}

QString frmNewAccountItem::tableFullMessage() const {
    return QStringLiteral("您已建立了很多的") + m_kind + QStringLiteral("项目，因此已不能新建") + m_kind +
           QStringLiteral("项目。您可以先删除其他") + m_kind + QStringLiteral("项目，然后建立此") + m_kind +
           QStringLiteral("项目。");
}

QString frmNewAccountItem::failureMessage() const {
    return QStringLiteral("不能新建") + m_kind + QStringLiteral("项目，您可以用其他的") + m_kind +
           QStringLiteral("项目名称试一试。如果还有问题，请与程序开发商联系。");
}
