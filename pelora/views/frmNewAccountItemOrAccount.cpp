/*
 * Asks whether a new account item or a new account is to be made, and before the first choice is
 * shown it rewrites the caption and both options with the name of the basic type.
 */
#include "pelora/views/frmNewAccountItemOrAccount.h"

#include "pelora/modGlobal.h"
#include "platform/forms/CommandButton.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

frmNewAccountItemOrAccount::frmNewAccountItemOrAccount()
    : frmNewKindChooser("frmNewAccountItemOrAccount", QStringLiteral("新建帐户项目或帐户"), 3240, 1560,
                        {"optNewAccountItem", QStringLiteral("新建帐户项目(&I)")},
                        {"optNewAccount", QStringLiteral("新建帐户(&A)")}),
      optNewAccountItem(firstOption),
      optNewAccount(secondOption) {}

void frmNewAccountItemOrAccount::setUp() {
    // Any type with the investment bit set is named as plain investment.
    if (BasicAccountType & zelBATInvestment)
        BasicAccountType = zelBATInvestment;
    QString kind;
    try {
        kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType));
    } catch (const std::exception&) {
    }
    setCaption(QStringLiteral("新建") + kind + QStringLiteral("项目或") + kind + QStringLiteral("帐户"));
    // The last four characters of the designed text are kept, for example "(&I)", so the access
    // key survives.
    optNewAccountItem->setText(QStringLiteral("新建") + kind + QStringLiteral("项目") + rt::Right(optNewAccountItem->text(), 4));
    optNewAccount->setText(QStringLiteral("新建") + kind + QStringLiteral("帐户") + rt::Right(optNewAccount->text(), 4));
}
