// The account and account-item lists' entry checks.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/register/frmChooseSpecificAccount.h"
#include "pelora/register/frmChooseSpecificAccountItem.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace entrycheck;

namespace {

// Shows the account chooser filled with the typed name and the basic account type. It yields the
// chosen account number, or nothing when the dialog comes back with Cancel set.
std::optional<int32_t> chooseAccount(const QString& name, int32_t basicAccountType) {
    return showDialog<frmChooseSpecificAccount>(
        [&](frmChooseSpecificAccount& d) {
            d.AccountName = name;
            d.BasicAccountType = basicAccountType;
        },
        [](frmChooseSpecificAccount& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountNumber); });
}

// Works like the account chooser, but for account items: it yields the chosen item's number, or
// nothing on Cancel.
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

// Opens the new-item dialog with the typed text as its default name. It yields the number of the
// item made there, or nothing when the user cancelled.
std::optional<int32_t> createAccountItem(const QString& name, int32_t basicAccountType) {
    return showDialog<frmNewAccountItem>(
        [&](frmNewAccountItem& d) {
            d.BasicAccountType = basicAccountType;
            d.DefaultName = name;
        },
        [](frmNewAccountItem& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountItemNumber); });
}

} // namespace

// The leave check of an account list. Returns true when the entry may stand: a listed name, or an
// account just made in the wizard. Otherwise the combo is refused.
bool ValidateAccountEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew,
                          vbf::ComboBox* otherList) {
    // Every lookup and dialog below works with the reduced type, so the chooser and the wizard see
    // only the fund or the investment kind.
    const int32_t basic = reduceToFundOrInvestment(basicAccountType);
    try {
        // When the optional holds a value, the typed text was settled against the list and that
        // value is the verdict. When it is empty, the text matched nothing and the code goes on to
        // creating one.
        if (const auto listed = acceptListedName(combo, checkDuplicates, "Account",
                                             [&](const QString& name) { return chooseAccount(name, basic); }))
            return *listed;
        // With allowNew off, an unknown name can only be refused; nothing is made.
        if (!allowNew)
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的帐户。"));
        const std::optional<int32_t> created = createAccountInWizard(basic, combo.Text());
        if (!created)
            return refuse(combo);
        // The new account goes into this list and, when otherList is given, into that one too.
        addCreated(combo, "Account", *created, otherList);
        // Tag keeps the accepted text as the reference for the next check.
        combo.setTag(combo.Text());
        return true;
    } catch (const std::exception&) {
        // Any exception from the lookups, dialogs or list updates ends in refuseAfterFailure. It
        // is not let out of the leave check.
        return refuseAfterFailure(combo);
    }
}

bool ValidateAccountItemEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew) {
    // A type that has the investment bit set is narrowed to that bit alone; any other type passes
    // unchanged.
    const int32_t basic = (basicAccountType & zelBATInvestment) ? int32_t(zelBATInvestment) : basicAccountType;
    try {
        if (const auto listed = acceptListedName(combo, checkDuplicates, "AccountItem",
                                             [&](const QString& name) { return chooseAccountItem(name, basic); }))
            return *listed;
        if (!allowNew) {
            QString kind;
            // The kind's name only fills the message. If the lookup fails, the text is empty and
            // the refusal is still shown.
            try {
                kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basic));
            } catch (const std::exception&) {
            }
            return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的") + kind + QStringLiteral("项目。"));
        }
        // The new-item dialog gets the typed text, so the user starts from what they entered.
        const std::optional<int32_t> created = createAccountItem(combo.Text(), basic);
        if (!created)
            return refuse(combo);
        addCreated(combo, "AccountItem", *created);
        combo.setTag(combo.Text());
        return true;
    } catch (const std::exception&) {
        return refuseAfterFailure(combo);
    }
}
