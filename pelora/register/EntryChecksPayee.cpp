// The transaction-number and payee lists' entry checks.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/register/frmChooseSpecificPayee.h"
#include "pelora/dialogs/frmNewPayee.h"
#include "pelora/dialogs/frmNewRecord.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace entrycheck;

namespace {

// Used when several lines carry the typed payee name. Gives the record the user picked, or nothing
// on cancel.
std::optional<int32_t> choosePayee(const QString& name) {
    return showDialog<frmChooseSpecificPayee>([&](frmChooseSpecificPayee& d) { d.PayeeName = name; },
                                              [](frmChooseSpecificPayee& d) {
                                                  return d.Cancel ? std::nullopt
                                                                  : std::optional<int32_t>(d.PayeeNumber);
                                              });
}

std::optional<int32_t> createPayeeInDialog(const QString& name) {
    return showDialog<frmNewPayee>([&](frmNewPayee& d) { d.DefaultName = name; },
                                   [](frmNewPayee& d) {
                                       return d.Cancel ? std::nullopt : std::optional<int32_t>(d.PayeeNumber);
                                   });
}

// Adds a payee of the name at once. Nothing when it is refused (the user has been told why).
std::optional<int32_t> createPayeeAtOnce(vbf::ComboBox& combo, const QString& name) {
    // The field's stored length limit. A limit of 0 or less disables the length check.
    const int32_t limit = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("Payee"), QStringLiteral("PayeeName"));
    // A character the code page cannot hold has no length here; the library refuses such a name.
    const std::optional<int> bytes = rt::tryLenB936(name);
    // The length is counted in code-page-936 bytes, where a Chinese character takes two. For
    // example, with a limit of 20, a name of 11 Chinese characters is 22 bytes and is refused.
    if (limit > 0 && bytes && *bytes > limit) {
        RefuseEntry(QStringLiteral("收付人名称最多只能有") + QString::number(limit) +
                        QStringLiteral("个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的名称。"),
                    &combo);
        return std::nullopt;
    }
    rt::Variant number;
    // The new record's number comes back through `number`. errorOfWrite turns a failed write into
    // its error code, and 0 means the write succeeded.
    const long error = newrecord::errorOfWrite(
        [&] { gZel.ModifyPayeeTableRecord(zelMTRTNew, gDb, rsPayee, number, rt::Variant(name)); });
    if (error == zelENTableIsFull) {
        RefuseEntry(QStringLiteral("您已建立了很多的收付人，因此您已不能建立收付人。您可以先删除其他收付人，然后建立此收付人。"),
                    &combo);
        return std::nullopt;
    }
    // Any other write error gets a critical message box instead of a refusal message, then the
    // focus returns to the list.
    if (error != 0) {
        rt::MsgBox(QStringLiteral("不能建立收付人，您可以用其他收付人名称试一试。如果还有问题，请与程序开发商联系。"),
                   rt::vbCritical | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(&combo);
        return std::nullopt;
    }
    return rt::CLng(number);
}

} // namespace

// Always returns true, because the number field accepts any text. Only a typed text that matches a
// line whose number type carries the next-check-number attribute is replaced, by the account's
// next check number.
bool ValidateTransactionNumberEntry(vbf::ComboBox& combo, int32_t accountNumber) {
    try {
        if (!combo.DataChanged())
            return true;
        const QString text = trimText(combo);
        if (text.isEmpty())
            return true;
        const int at = findText(combo, text);
        if (at < 0)
            return true;
        selectLine(combo, at);
        rsTransactionNumberType->setIndex(QStringLiteral("PrimaryIndex"));
        // The line's number is looked up in the number-type table by its primary index.
        rsTransactionNumberType->Seek("=", rt::Variant(combo.ItemData(combo.ListIndex())));
        if (rsTransactionNumberType->NoMatch() ||
            rt::CLng(rsTransactionNumberType->Fields("TransactionNumberTypeAttr")) != zelTNTANextCheckNumber)
            return true;
        const QString next = gZel.GetNextCheckNumber(rsAccount, accountNumber);
        if (combo.Text() != next)
            combo.setText(next);
    } catch (const std::exception&) {
        // the number field takes any text: what stands in it stays
    }
    return true;
}

// Returns true to accept the payee entry. A listed name is settled by acceptListedName. An
// unlisted one is either refused, added at once, or created through the dialog, depending on
// allowNew and the AutoAddPayee setting.
bool ValidatePayeeEntry(vbf::ComboBox& combo, bool checkDuplicates, bool allowNew) {
    try {
        if (const auto listed = acceptListedName(combo, checkDuplicates, "Payee", choosePayee))
            return *listed;
        // acceptListedName has already trimmed this text.
        const QString text = combo.Text();
        if (!allowNew)
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的收付人。"));
        // When the setting is missing, payees are added at once.
        const bool atOnce = settings::ReadBool(QStringLiteral("TransactionEdit"), QStringLiteral("AutoAddPayee"), true);
        const std::optional<int32_t> created = atOnce ? createPayeeAtOnce(combo, text) : createPayeeInDialog(text);
        if (!created)
            return atOnce ? false : refuse(combo);
        addCreated(combo, "Payee", *created);
        combo.setTag(combo.Text());
        return true;
    } catch (const std::exception&) {
        return refuseAfterFailure(combo);
    }
}
