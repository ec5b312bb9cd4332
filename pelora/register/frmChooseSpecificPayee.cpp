/*
 * Picks one of the payees that share PayeeName. The entries all show the same name, in PayeeNumber
 * order, so the nine detail lines of the highlighted payee are what set them apart. The layout
 * stacks OK and Cancel at left 5100, beside the frame, instead of below it.
 */
#include "pelora/register/frmChooseSpecificPayee.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/forms/Label.h"
#include "platform/runtime/Convert.h"

frmChooseSpecificPayee::frmChooseSpecificPayee(QWidget* owner)
    : frmChooseSpecific(owner, {"frmChooseSpecificPayee", QStringLiteral("选择特定的收付人"), 6360, 5295,
                                "lblChooseSpecificPayee",
                                QStringLiteral("有以下相同名称的收付人，请选择一个特定的收付人，然后单击“确定”按钮。(&C)"),
                                4695, 435, "lstPayee", false, 660, 4695, 780, "fraPayeeInfo",
                                QStringLiteral("选定的收付人信息"), 1560, 4695, 3615, 5100, 120, 5100, 600}) {
    // The detail rows start at 300 and are 300 twips apart. Each title's width fits its caption,
    // and only the comment row, at 735 twips high, wraps.
    lblProvince = addInfo("lblProvince", QStringLiteral("省、自治区、直辖市:"), 120, 300, 1755, 1860, 2715);
    lblCity = addInfo("lblCity", QStringLiteral("城市:"), 120, 600, 495, 600, 3975);
    lblAddress = addInfo("lblAddress", QStringLiteral("地址:"), 120, 900, 495, 600, 3975);
    lblPC = addInfo("lblPC", QStringLiteral("邮编:"), 120, 1200, 495, 600, 3975);
    lblPhoneNumber = addInfo("lblPhoneNumber", QStringLiteral("电话号码:"), 120, 1500, 855, 960, 3615);
    lblBankName = addInfo("lblBankName", QStringLiteral("开户行:"), 120, 1800, 675, 780, 3795);
    lblAccountNames = addInfo("lblAccountNames", QStringLiteral("户名:"), 120, 2100, 495, 600, 3975);
    lblAccounts = addInfo("lblAccounts", QStringLiteral("帐号:"), 120, 2400, 495, 600, 3975);
    lblComment = addInfo("lblComment", QStringLiteral("注释:"), 120, 2700, 495, 600, 3975, 735);
}

QString frmChooseSpecificPayee::query() const {
    // The list is unsorted, so ORDER BY PayeeNumber fixes the order of entries that show identical
    // text.
    return QStringLiteral("SELECT * FROM Payee WHERE PayeeName=") + sqlText(PayeeName) +
           QStringLiteral(" ORDER BY PayeeNumber");
}

QString frmChooseSpecificPayee::entryText(const dao::Recordset& row) const {
    return rt::CStr(row.Fields("PayeeName"));
}

void frmChooseSpecificPayee::showInfo(int32_t number) {
    rsPayee->setIndex(QStringLiteral("PrimaryIndex"));
    rsPayee->Seek("=", rt::Variant(number));
    // Each label is paired with its field and filled through fieldText. A Null field therefore
    // empties the label instead of leaving the previous payee's text.
    const std::pair<vbf::Label*, const char*> fields[] = {
        {lblProvince, "Province"}, {lblCity, "City"}, {lblAddress, "Address"}, {lblPC, "PC"},
        {lblPhoneNumber, "PhoneNumber"}, {lblBankName, "BankName"}, {lblAccountNames, "AccountNames"},
        {lblAccounts, "Accounts"}, {lblComment, "Comment"}};
    for (const auto& [label, field] : fields)
        label->setCaption(fieldText(*rsPayee, field));
}
