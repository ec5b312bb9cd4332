// The account and account-item lists' entry checks.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/register/frmChooseSpecificAccount.h"
#include "pelora/register/frmChooseSpecificAccountItem.h"
#include "pelora/views/frmNewAccountItem.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace entrycheck;

namespace {

std::optional<int32_t> chooseAccount(const QString& name, int32_t basicAccountType) {
    return showDialog<frmChooseSpecificAccount>(
        [&](frmChooseSpecificAccount& d) {
            d.AccountName = name;
            d.BasicAccountType = basicAccountType;
        },
        [](frmChooseSpecificAccount& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountNumber); });
}

std::optional<int32_t> chooseAccountItem(const QString& name, int32_t basicAccountType) {
    return showDialog<frmChooseSpecificAccountItem>(
        [&](frmChooseSpecificAccountItem& d) {
            d.AccountItemName = name;
            d.BasicAccountType = basicAccountType;
        },
        [](frmChooseSpecificAccountItem& d) {
            return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountItemNumber);
        });
}

std::optional<int32_t> createAccountItem(const QString& name, int32_t basicAccountType) {
    return showDialog<frmNewAccountItem>(
        [&](frmNewAccountItem& d) {
            d.BasicAccountType = basicAccountType;
            d.DefaultName = name;
        },
        [](frmNewAccountItem& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountItemNumber); });
}

// Steps 2 to 6 of both checks: the unchanged field, the trimmed text, the empty text, and a name
// the list carries. Nothing when the name is not in the list.
std::optional<bool> acceptListed(vbf::ComboBox& combo, bool checkDuplicates, const char* table,
                                 const std::function<std::optional<int32_t>(const QString&)>& choose) {
    if (!combo.DataChanged())
        return true;
    const QString text = trimText(combo);
    if (text.isEmpty()) {
        dropSelection(combo);
        combo.setTag(QString());
        return true;
    }
    const Match m =
        matchText(combo, text, goOnUnlessAccepted(combo, text, checkDuplicates), [&] { return choose(text); });
    if (m.cancelled)
        return refuse(combo);
    if (!m.found)
        return std::nullopt;
    selectMatch(combo, m, text, [table](int32_t n) { return storedName(table, n); });
    combo.setTag(combo.Text());
    return true;
}

// A record created for the typed name joins the list, selected.
bool acceptCreated(vbf::ComboBox& combo, const char* table, int32_t number, vbf::ComboBox* otherList = nullptr) {
    QString name;
    try {
        name = storedName(table, number);
    } catch (const std::exception&) {
    }
    if (name.isEmpty())
        name = combo.Text();
    AddListItem(&combo, name, number, true);
    if (otherList)
        AddListItem(otherList, name, number, false);
    combo.setTag(combo.Text());
    return true;
}

} // namespace

bool ValidateAccountEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew,
                          vbf::ComboBox* otherList) {
    const int32_t basic = reduceToFundOrInvestment(basicAccountType);
    try {
        if (const auto listed = acceptListed(combo, checkDuplicates, "Account",
                                             [&](const QString& name) { return chooseAccount(name, basic); }))
            return *listed;
        if (!allowNew)
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的帐户。"));
        const std::optional<int32_t> created = createAccountInWizard(basic, combo.Text());
        if (!created)
            return refuse(combo);
        return acceptCreated(combo, "Account", *created, otherList);
    } catch (const std::exception&) {
        return refuseAfterFailure(combo);
    }
}

bool ValidateAccountItemEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew) {
    const int32_t basic = (basicAccountType & zelBATInvestment) ? int32_t(zelBATInvestment) : basicAccountType;
    try {
        if (const auto listed = acceptListed(combo, checkDuplicates, "AccountItem",
                                             [&](const QString& name) { return chooseAccountItem(name, basic); }))
            return *listed;
        if (!allowNew) {
            QString kind;
            try {
                kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basic));
            } catch (const std::exception&) {
            }
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的") + kind + QStringLiteral("项目。"));
        }
        const std::optional<int32_t> created = createAccountItem(combo.Text(), basic);
        if (!created)
            return refuse(combo);
        return acceptCreated(combo, "AccountItem", *created);
    } catch (const std::exception&) {
        return refuseAfterFailure(combo);
    }
}
