/*
 * Builds the investment register's find dialog on the shared frame. The dates are on page 0, and
 * the transaction type, investment item and memo conditions are on pages 1 to 3. Each of those
 * pages has an "all" option, an "is" or "contains" option, and a list or box. The type and item
 * lists both depend on gCurrentAccountFlags. BuildCondition copies the dates and each page's
 * settings into InvestmentFindSettings for BuildFindCondition, and a found condition is kept in
 * gInvestmentFindCondition.
 */
#include "pelora/register/frmFindInvestmentTransactions.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

// The date page is tab index 0; finishLoad comes last, after every page has its controls.
frmFindInvestmentTransactions::frmFindInvestmentTransactions()
    : frmFindTransactions(QStringLiteral("frmFindInvestmentTransactions"),
                          {QStringLiteral("日期"), QStringLiteral("交易类型"), QStringLiteral("投资项目"), QStringLiteral("注释")}, 0) {
    const auto opt = [](vbf::PictureBox* page, const char* caption, const char* name, double top) {
        return placed(new vbf::OptionButton(page, QString::fromUtf8(caption)), QString::fromLatin1(name), 120, top, 2175, 195);
    };
    vbf::PictureBox* p1 = picCondition(1);
    optAllTransactionTypes = opt(p1, "所有交易类型(&A)", "optAllTransactionTypes", 120);
    optTransactionTypeIs = opt(p1, "交易类型为(&I)", "optTransactionTypeIs", 420);
    cboTransactionTypes = placed(new vbf::ComboBox(p1, vbf::vbComboDropdownList), QStringLiteral("cboTransactionTypes"), 120, 720, 5355, 300);
    vbf::PictureBox* p2 = picCondition(2);
    optAllInvestments = opt(p2, "所有投资项目(&A)", "optAllInvestments", 120);
    optInvestmentIs = opt(p2, "投资项目为(&I)", "optInvestmentIs", 420);
    cboInvestments = placed(new vbf::ComboBox(p2, vbf::vbComboDropdownList), QStringLiteral("cboInvestments"), 120, 720, 5355, 300);
    vbf::PictureBox* p3 = picCondition(3);
    optMemoNoLimit = opt(p3, "注释无限制(&N)", "optMemoNoLimit", 120);
    optMemoContains = opt(p3, "注释包含文字(&O)", "optMemoContains", 420);
    txtMemo = placed(new vbf::TextBox(p3), QStringLiteral("txtMemo"), 120, 720, 5355, 315);
    ResetPages();

    FillTransactionTypeList();
    FillAccountItemCombo(*cboInvestments, gCurrentAccountFlags, false, 0);
    if (cboInvestments->ListCount() > 0) cboInvestments->setListIndex(0);
    finishLoad();
}

// Lists the basic account's transaction types for the current account flags, each named by gZel.
// zelTTSplitShares is left out, and an answer that is not an array leaves the list empty. The
// first type is selected when any exists.
void frmFindInvestmentTransactions::FillTransactionTypeList() {
    cboTransactionTypes->Clear();
    const rt::Variant types = gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection, zelTTNone,
                                                                      gCurrentAccountFlags, QString(), false);
    if (types.isArray())
        for (int i = types.lbound(); i <= types.ubound(); ++i) {
            const int32_t type = rt::CLng(types(i));
            if (type == zelTTSplitShares) continue;
            AddListItem(cboTransactionTypes,
                        gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, type, gCurrentAccountFlags,
                                                                QString(), false).toString(),
                        type, false);
        }
    if (cboTransactionTypes->ListCount() > 0) cboTransactionTypes->setListIndex(0);
}

FindCondition frmFindInvestmentTransactions::BuildCondition() {
    InvestmentFindSettings s;
    readDates(s);
    s.transactionTypeIs = optTransactionTypeIs->Value();
    // Type and item are read whenever one is selected, whichever option is on; the Is flags record
    // the option chosen.
    if (cboTransactionTypes->ListIndex() >= 0) s.transactionType = cboTransactionTypes->ItemData(cboTransactionTypes->ListIndex());
    s.investmentIs = optInvestmentIs->Value();
    if (cboInvestments->ListIndex() >= 0) s.accountItemNumber = cboInvestments->ItemData(cboInvestments->ListIndex());
    s.memoContains = optMemoContains->Value();
    s.memo = txtMemo->Text();
    return BuildFindCondition(s);
}

void frmFindInvestmentTransactions::ResetPages() {
    optAllTransactionTypes->setValue(true);
    optAllInvestments->setValue(true);
    optMemoNoLimit->setValue(true);
}

// Returns the global itself, which cmdFind_Click sets after a successful find.
QString& frmFindInvestmentTransactions::StoredCondition() { return gInvestmentFindCondition; }
