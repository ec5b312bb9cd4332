/*
 * Picks one account item among those that share AccountItemName and whose item type has the given
 * basic account type. The query joins AccountItemType so that each entry can show the item type's
 * name. The frame shows the highlighted item's code and comment. Before the query, the caption and
 * the prompt are rewritten with the basic type's name.
 */
#include "pelora/register/frmChooseSpecificAccountItem.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/forms/Label.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

frmChooseSpecificAccountItem::frmChooseSpecificAccountItem(QWidget* owner)
    : frmChooseSpecific(owner, {"frmChooseSpecificAccountItem", QStringLiteral("选择特定的帐户项目"), 4935, 4395,
                                "lblChooseSpecificAccountItem",
                                QStringLiteral("有以下不同类型但相同名称的帐户项目，请选择一个特定的帐户项目，然后单击“确定”按钮。(&C)"),
                                4680, 360, "lstAccountItem", true, 600, 4695, 1140, "fraAccountItemInfo",
                                QStringLiteral("选定的帐户项目信息"), 1860, 4695, 1815, 2460, 3900, 3720, 3900}) {
    lblCode = addInfo("lblCode", QStringLiteral("代码:"), 120, 300, 495, 600, 3975);
    // The comment line is 1020 twips high and wraps; the code line above keeps the default single
    // line.
    lblComment = addInfo("lblComment", QStringLiteral("注释:"), 120, 660, 495, 600, 3975, 1020);
}

void frmChooseSpecificAccountItem::beforeQuery() {
    // Any investment bit narrows the mask to zelBATInvestment alone, because the query compares
    // BasicAccountType with "=" and the name lookup takes one basic type.
    if (BasicAccountType & zelBATInvestment)
        BasicAccountType = zelBATInvestment;
    const QString typeName = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType));
    setCaption(QStringLiteral("选择特定的") + typeName + QStringLiteral("项目"));
    // The designed prompt ends in "(&C)", four characters. right(4) carries that suffix into the
    // rewritten text, so the prompt keeps its access key.
    const QString designed = lblPrompt->Caption();
    lblPrompt->setCaption(QStringLiteral("有以下不同类型但相同名称的") + typeName + QStringLiteral("项目，请选择一个特定的") +
                          typeName + QStringLiteral("项目，然后单击“确定”按钮。") + designed.right(4));
}

QString frmChooseSpecificAccountItem::query() const {
    // The type match is an equality, so only items whose type has exactly this basic account type
    // are listed.
    return QStringLiteral("SELECT T1.*,T2.AccountItemTypeName ") +
           QStringLiteral("FROM AccountItem AS T1,AccountItemType AS T2 ") +
           QStringLiteral("WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND ") +
           QStringLiteral("T2.BasicAccountType=") + QString::number(BasicAccountType) + QStringLiteral(" AND ") +
           QStringLiteral("T1.AccountItemName=") + sqlText(AccountItemName);
}

QString frmChooseSpecificAccountItem::entryText(const dao::Recordset& row) const {
    return rt::CStr(row.Fields("AccountItemTypeName")) + QStringLiteral(":") + rt::CStr(row.Fields("AccountItemName"));
}

void frmChooseSpecificAccountItem::showInfo(int32_t number) {
    rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItem->Seek("=", rt::Variant(number));
    lblCode->setCaption(fieldText(*rsAccountItem, "AccountItemCode"));
    lblComment->setCaption(fieldText(*rsAccountItem, "Comment"));
}
