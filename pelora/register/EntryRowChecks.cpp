// The entry row's list-field checks. A field whose text is unchanged stands; an empty text stands
// with no line selected; a text equal to a line selects that line. Any other text is refused
// with the field's message, and the user stays in the field.
#include "pelora/register/EntryRowChecks.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/register/EntryChecks.h"
#include "platform/db/Recordset.h"
#include "zel/ZelEnums.h"

namespace {

bool matchLine(vbf::ComboBox& list, const QString& message) {
    if (!list.DataChanged())
        return true;
    const QString text = list.Text().trimmed();
    if (text != list.Text() && list.Style() != vbf::vbComboDropdownList)
        list.setText(text);
    if (text.isEmpty()) {
        if (list.ListIndex() != -1)
            list.setListIndex(-1);
        list.setTag(QString());
        return true;
    }
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) {
            if (list.ListIndex() != i)
                list.setListIndex(i);
            list.setTag(text);
            return true;
        }
    RefuseEntry(message, &list);
    return false;
}

const QString kOnlyExisting = QStringLiteral("您只能从列表中选择一个现存的");

} // namespace

bool CheckAccountItemField(frmMain& f, int32_t basicAccountType) {
    const int32_t basic = (basicAccountType & zelBATInvestment) ? zelBATInvestment : basicAccountType;
    return matchLine(*f.cboARTE(0), kOnlyExisting +
                                        gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basic).toString() +
                                        QStringLiteral("项目。"));
}

bool CheckAccountField(frmMain& f, int index, int32_t, int) {
    return matchLine(*f.cboARTE(index), kOnlyExisting + QStringLiteral("帐户。"));
}

bool CheckPayeeField(frmMain& f) { return matchLine(*f.cboARTE(3), kOnlyExisting + QStringLiteral("收付人。")); }

bool CheckCategoryField(frmMain& f, EntryCategoryCheck& row) {
    row.listsChanged = false;
    return matchLine(*f.cboARTE(4), kOnlyExisting + QStringLiteral("收支类别。"));
}

bool CheckSubCategoryField(frmMain& f) {
    return matchLine(*f.cboARTE(5), kOnlyExisting + QStringLiteral("收支子类别。"));
}

bool CheckClassificationItemField(frmMain& f, int classification, EntryCategoryCheck& row) {
    row.listsChanged = false;
    return matchLine(*f.cboARTE(classification == 0 ? 6 : 8), kOnlyExisting + QStringLiteral("分类项目。"));
}

bool CheckClassificationSubItemField(frmMain& f, int classification) {
    return matchLine(*f.cboARTE(classification == 0 ? 7 : 9), kOnlyExisting + QStringLiteral("分类子项目。"));
}

void CheckTransactionNumberField(frmMain& f, int32_t accountNumber) {
    vbf::ComboBox& list = *f.cboARTE(10);
    if (!list.DataChanged())
        return;
    const QString text = list.Text().trimmed();
    if (text != list.Text())
        list.setText(text);
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) != text)
            continue;
        if (list.ListIndex() != i)
            list.setListIndex(i);
        rsTransactionNumberType->setIndex(QStringLiteral("PrimaryIndex"));
        rsTransactionNumberType->Seek(u"=", rt::Variant(int(list.ItemData(i))));
        if (!rsTransactionNumberType->NoMatch() &&
            rsTransactionNumberType->Fields("TransactionNumberTypeAttr").toLong() == zelTNTANextCheckNumber)
            list.setText(gZel.GetNextCheckNumber(rsAccount, accountNumber));
        return;
    }
}
