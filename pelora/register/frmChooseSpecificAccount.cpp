/*
 * Picks one account among those that share AccountName. It lists only rows whose account type
 * belongs to BasicAccountType. Each entry reads "type name:account name", and the frame shows the
 * highlighted account's comment.
 */
#include "pelora/register/frmChooseSpecificAccount.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/forms/Label.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

frmChooseSpecificAccount::frmChooseSpecificAccount(QWidget* owner)
    : frmChooseSpecific(owner, {"frmChooseSpecificAccount", QStringLiteral("选择特定的帐户"), 4905, 3810,
                                "lblChooseSpecificAccount",
                                QStringLiteral("有以下不同类型但相同名称的帐户，请选择一个特定的帐户，然后单击“确定”按钮。(&C)"),
                                4635, 375, "lstAccount", true, 600, 4635, 960, "fraAccountInfo",
                                QStringLiteral("选定的帐户信息"), 1680, 4635, 1395, 2400, 3300, 3660, 3300}) {
    // The comment line is 975 twips high, so a long comment wraps inside the frame.
    lblComment = addInfo("lblComment", QStringLiteral("注释:"), 120, 300, 495, 600, 3915, 975);
}

QString frmChooseSpecificAccount::query() const {
    return QStringLiteral("SELECT * FROM Account WHERE AccountName=") + sqlText(AccountName);
}

bool frmChooseSpecificAccount::listed(const dao::Recordset& row) const {
    const int32_t type = rt::CLng(row.Fields("AccountType"));
    // BasicAccountType is tested as a bit mask: a row is listed when the basic type of its account
    // type shares any bit with it, so a mask holding two basic types lists accounts of both.
    return (rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type)) & BasicAccountType) != 0;
}

QString frmChooseSpecificAccount::entryText(const dao::Recordset& row) const {
    const int32_t type = rt::CLng(row.Fields("AccountType"));
    return rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, type)) + QStringLiteral(":") +
           rt::CStr(row.Fields("AccountName"));
}

void frmChooseSpecificAccount::showInfo(int32_t number) {
    // The item data holds AccountNumber, which is looked up on rsAccount's primary index before
    // the comment is read.
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek("=", rt::Variant(number));
    lblComment->setCaption(fieldText(*rsAccount, "Comment"));
}
