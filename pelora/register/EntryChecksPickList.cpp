// What the pick-list checks share.
#include "pelora/register/EntryChecksPickList.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/PickLists.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "vosket/clsVosket.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace entrycheck {

QString trimText(vbf::ComboBox& list) {
    const QString trimmed = list.Text().trimmed();
    if (list.Text() != trimmed)
        list.setText(trimmed);
    return trimmed;
}

// The comparison is exact and case-sensitive. A `from` at or past ListCount gives -1.
int findText(const vbf::ComboBox& list, const QString& text, int from) {
    for (int i = from; i < list.ListCount(); ++i)
        if (list.List(i) == text)
            return i;
    return -1;
}

int findNumber(const vbf::ComboBox& list, int32_t number) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == number)
            return i;
    return -1;
}

// A negative index, such as an unfound line from findText or findNumber, leaves the selection
// unchanged.
void selectLine(vbf::ComboBox& list, int index) {
    if (index >= 0 && list.ListIndex() != index)
        list.setListIndex(index);
}

void dropSelection(vbf::ComboBox& list) {
    if (list.ListIndex() != -1)
        list.setListIndex(-1);
    if (!list.Text().isEmpty())
        list.setText(QString());
}

// With an empty message the list only gets the focus back, with its text selected; no box is
// shown.
bool refuse(vbf::ComboBox& list, const QString& message) {
    if (message.isEmpty())
        FocusAndSelectAll(&list);
    else
        RefuseEntry(message, &list);
    return false;
}

// The answer is fixed once from the text and Tag, and the record number is ignored. For example,
// with Tag "Li" and text "Li", the scan stops at the first line, so a name already accepted is not
// asked about again.
std::function<bool(int32_t)> goOnUnlessAccepted(const vbf::ComboBox& list, const QString& text, bool checkDuplicates) {
    const bool goOn = checkDuplicates && text != list.Tag();
    return [goOn](int32_t) { return goOn; };
}

Match matchText(const vbf::ComboBox& list, const QString& text, const std::function<bool(int32_t)>& goOn,
                const std::function<std::optional<int32_t>()>& choose) {
    Match m;
    m.index = findText(list, text);
    if (m.index < 0)
        return m;
    m.found = true;
    m.number = list.ItemData(m.index);
    // Because of the short-circuit, the second scan is skipped whenever goOn says no.
    if (!goOn(m.number) || findText(list, text, m.index + 1) < 0)
        return m;
    const std::optional<int32_t> chosen = choose();
    if (!chosen) {
        m.cancelled = true;
        return m;
    }
    m.number = *chosen;
    m.chosen = true;
    return m;
}

void selectMatch(vbf::ComboBox& list, const Match& m, const QString& text,
                 const std::function<QString(int32_t)>& nameOf) {
    const bool move = m.chosen || list.ListIndex() < 0 || list.List(list.ListIndex()) != text;
    if (!move)
        return;
    const int at = findNumber(list, m.number);
    if (at >= 0) {
        selectLine(list, at);
        return;
    }
    // The dialog lists every record of the name, the list perhaps not all of them: the chosen
    // one joins the list, so the caller reads the record the user chose.
    QString name;
    // A failed name lookup leaves the name empty, and the typed text is used instead.
    try {
        name = nameOf(m.number);
    } catch (const std::exception&) {
    }
    AddListItem(&list, name.isEmpty() ? text : name, m.number, true);
}

// Returns nothing only when no line carries the text. The caller then decides whether to create a
// record. Every other path returns true or false.
std::optional<bool> acceptListedName(vbf::ComboBox& list, bool checkDuplicates, const char* table,
                                     const std::function<std::optional<int32_t>(const QString&)>& choose) {
    if (!list.DataChanged())
        return true;
    const QString text = trimText(list);
    if (text.isEmpty()) {
        dropSelection(list);
        list.setTag(QString());
        return true;
    }
    const Match m =
        matchText(list, text, goOnUnlessAccepted(list, text, checkDuplicates), [&] { return choose(text); });
    // A cancelled choice gives refuse's false, wrapped in the optional.
    if (m.cancelled)
        return refuse(list);
    if (!m.found)
        return std::nullopt;
    selectMatch(list, m, text, [table](int32_t n) { return storedName(table, n); });
    // The selected line's text is recorded as accepted, so goOnUnlessAccepted will stop the
    // duplicate scan for it next time.
    list.setTag(list.Text());
    return true;
}

// The stored name is preferred over the typed text. The list's text is used when the lookup fails
// or finds nothing. The new line is selected in `list` and added unselected to otherList.
void addCreated(vbf::ComboBox& list, const char* table, int32_t number, vbf::ComboBox* otherList) {
    QString name;
    try {
        name = storedName(table, number);
    } catch (const std::exception&) {
    }
    if (name.isEmpty())
        name = list.Text();
    AddListItem(&list, name, number, true);
    if (otherList)
        AddListItem(otherList, name, number, false);
}

namespace {

// Tag is written last, so it ends up empty once the text has been cleared.
void clearList(vbf::ComboBox& list) {
    if (!list.Text().isEmpty())
        list.setText(QString());
    if (list.ListIndex() != -1)
        list.setListIndex(-1);
    list.setTag(list.Text());
}

} // namespace

// A list not showing the split name is left untouched, whatever its selection.
void dropSplitMark(vbf::ComboBox* itemList, vbf::ComboBox* subItemList) {
    if (!itemList || itemList->Text() != gReservedSplit)
        return;
    clearList(*itemList);
    if (subItemList)
        FillClassificationSubItemCombo(*subItemList, *itemList, false, 0);
}

// The sub-item list is refilled from the item list, which now has no line selected.
void putSplitMark(vbf::ComboBox* itemList, vbf::ComboBox* subItemList) {
    if (!itemList)
        return;
    // The item lists carry no split line: an item chosen before is let go, so that the parent of a
    // split is never stored with it.
    if (itemList->ListIndex() != -1)
        itemList->setListIndex(-1);
    if (itemList->Text() != gReservedSplit)
        itemList->setText(gReservedSplit);
    itemList->setTag(gReservedSplit);
    if (subItemList)
        FillClassificationSubItemCombo(*subItemList, *itemList, false, 0);
}

// When the category list has no split line, the selection is cleared and only the text carries the
// mark.
void putCategorySplitMark(vbf::ComboBox* categoryList, vbf::ComboBox* subCategoryList, int32_t basicAccountType) {
    if (!categoryList)
        return;
    // The save reads the category from the line chosen, not from the text: the split line is
    // chosen, so that the parent is stored under the split category with its parts.
    const int at = findText(*categoryList, gReservedSplit);
    if (at >= 0)
        selectLine(*categoryList, at);
    else if (categoryList->ListIndex() != -1)
        categoryList->setListIndex(-1);
    if (categoryList->Text() != gReservedSplit)
        categoryList->setText(gReservedSplit);
    categoryList->setTag(gReservedSplit);
    if (subCategoryList)
        FillSubCategoryCombo(*subCategoryList, *categoryList, basicAccountType, false, 0);
}

// The subcategory refill passes basic type 0.
void dropCategorySplitMark(vbf::ComboBox* categoryList, vbf::ComboBox* subCategoryList) {
    if (!categoryList || categoryList->Text() != gReservedSplit)
        return;
    clearList(*categoryList);
    if (subCategoryList)
        FillSubCategoryCombo(*subCategoryList, *categoryList, 0, false, 0);
}

namespace {

// A side query; one that fails counts as a decrease.
bool decreases(const std::function<rt::Variant()>& query) {
    // A result that is not the decrease value counts as an increase. Only an exception counts as a
    // decrease.
    try {
        return rt::CLng(query()) == zelIODTDecrease;
    } catch (const std::exception&) {
        return true;
    }
}

// Asks the basic-account transaction-type table for the fund-side direction.
bool fundSideDecreases(int32_t basicAccountType, int32_t transactionType) {
    return decreases([&] {
        return gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                       transactionType, basicAccountType, QString(), false);
    });
}

} // namespace

// Fund accounts ask the fund-account table by account type. All other accounts ask for the fund
// side of their basic account type. A decrease gives the expense type, and anything else gives the
// income type.
int32_t defaultCategoryType(int32_t basicAccountType, int32_t accountType, int32_t transactionType) {
    if (basicAccountType & zelBATFund)
        return decreases([&] {
                   return gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                 transactionType, accountType, QString());
               })
                   ? zelCTExpense
                   : zelCTIncome;
    return fundSideDecreases(basicAccountType, transactionType) ? zelCTExpense : zelCTIncome;
}

// Fund accounts ask the basic-account table for the direction itself, and all others ask for the
// fund side. The account type is not read.
bool expenseFirst(int32_t basicAccountType, int32_t /*accountType*/, int32_t transactionType) {
    if (basicAccountType & zelBATFund)
        return decreases([&] {
            return gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                           transactionType, basicAccountType, QString(), false);
        });
    return fundSideDecreases(basicAccountType, transactionType);
}

namespace {

// Maps a table name, as callers pass it, to its shared recordset and name field.
struct NamedTable {
    const char* table;
    dao::RecordsetPtr* recordset;
    const char* nameField;
};

const NamedTable kNamedTables[] = {
    {"Account", &rsAccount, "AccountName"},
    {"AccountItem", &rsAccountItem, "AccountItemName"},
    {"Payee", &rsPayee, "PayeeName"},
    {"Category", &rsCategory, "CategoryName"},
    {"SubCategory", &rsSubCategory, "SubCategoryName"},
    {"ClassificationItem", &rsClassificationItem, "ClassificationItemName"},
    {"ClassificationSubItem", &rsClassificationSubItem, "ClassificationSubItemName"},
};

} // namespace

// Tables are matched by exact name. An unknown table or a missing record gives an empty string.
QString storedName(const char* table, int32_t number) {
    for (const NamedTable& t : kNamedTables) {
        if (qstrcmp(t.table, table) != 0)
            continue;
        dao::Recordset& rs = **t.recordset;
        // This moves the shared recordset's index and position, which other code reading the same
        // recordset will see.
        rs.setIndex(QStringLiteral("PrimaryIndex"));
        rs.Seek("=", rt::Variant(number));
        if (rs.NoMatch())
            return {};
        return rt::CStr(rs.Fields(t.nameField));
    }
    return {};
}

// If the account type is read but the basic-type query throws, the account type is kept and the
// basic type stays 0.
AccountKind accountKind(int32_t accountNumber) {
    AccountKind k;
    try {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccount->Seek("=", rt::Variant(accountNumber));
        if (rsAccount->NoMatch())
            return k;
        k.accountType = rt::CLng(rsAccount->Fields("AccountType"));
        k.basicAccountType = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, k.accountType));
    } catch (const std::exception&) {
    }
    return k;
}

// A type carrying both bits reduces to the fund type alone. One carrying neither is returned
// unchanged.
int32_t reduceToFundOrInvestment(int32_t basicAccountType) {
    if (basicAccountType & zelBATFund)
        return zelBATFund;
    if (basicAccountType & zelBATInvestment)
        return zelBATInvestment;
    return basicAccountType;
}

std::optional<int32_t> createAccountInWizard(int32_t basicAccountType, const QString& proposedName) {
    clsVosket wizard;
    wizard.ShowVosket(gDb, gHelpFile, 101, basicAccountType, rt::Variant(proposedName), false);
    bool hasAccount = false, hasAssociated = false;
    int32_t account = 0, associated = 0;
    // Only the created account is used. The associated account the wizard reports is ignored.
    wizard.GetResult(hasAccount, account, hasAssociated, associated);
    if (!hasAccount)
        return std::nullopt;
    return account;
}

namespace {

// One runner of each kind, held for the whole program. Each stays empty until its Set function
// installs one.
SplitDialogRunner& splitRunner() {
    static SplitDialogRunner runner;
    return runner;
}

BuyInvestmentDialogRunner& buyRunner() {
    static BuyInvestmentDialogRunner runner;
    return runner;
}

} // namespace

bool splitTransaction(int32_t accountNumber, bool isPaymentCalendarTransaction, int32_t editTransactionType,
                      int32_t transactionType, rt::Currency& totalValue, bool& dialogShown) {
    SplitDialogResult result;
    // Without an installed runner, the result keeps its default values.
    if (splitRunner()) {
        SplitDialogRequest request;
        request.accountNumber = accountNumber;
        request.isPaymentCalendarTransaction = isPaymentCalendarTransaction;
        request.parentEditTransactionType = editTransactionType;
        request.parentTransactionType = transactionType;
        request.totalValue = totalValue;
        result = splitRunner()(request);
    }
    // Only a new transaction (edit type 1) whose amount is still zero takes the split's total. For
    // example, 0 becomes 150 when the split totals 150, while an entered 80 stays 80.
    if (!result.cancel && editTransactionType == 1 && totalValue == rt::Currency())
        totalValue = result.totalValue;
    // dialogShown is set even when no runner was installed.
    dialogShown = true;
    return !result.cancel;
}

bool buyInvestment(const BuyInvestmentDialogRequest& request, int32_t& transactionRecordNumber, bool& dialogShown) {
    BuyInvestmentDialogResult result;
    if (buyRunner())
        result = buyRunner()(request);
    // The new record's number is handed back only for a new transaction (edit type 1).
    if (!result.cancel && request.editTransactionType == 1)
        transactionRecordNumber = result.transactionRecordNumber;
    dialogShown = true;
    return !result.cancel;
}

bool refuseAfterFailure(vbf::ComboBox& list) {
    rt::MsgBox(QStringLiteral("不能检查此项输入。请与程序开发商联系。"), rt::vbCritical | rt::vbOKOnly, gAppTitle);
    FocusAndSelectAll(&list);
    return false;
}

} // namespace entrycheck

// The previous runner is returned, so a caller can put it back later.
SplitDialogRunner SetSplitDialogRunner(SplitDialogRunner runner) {
    std::swap(entrycheck::splitRunner(), runner);
    return runner;
}

BuyInvestmentDialogRunner SetBuyInvestmentDialogRunner(BuyInvestmentDialogRunner runner) {
    std::swap(entrycheck::buyRunner(), runner);
    return runner;
}
