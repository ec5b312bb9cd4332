// The category and subcategory lists' entry checks.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/register/frmChooseSpecificAccount.h"
#include "pelora/register/frmChooseSpecificCategory.h"
#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/dialogs/frmNewSubCategory.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace entrycheck;

namespace {

// The two Category columns the checks use. The defaults are the data file's none values.
struct CategoryRow {
    int32_t attr = zelCANone;
    int32_t type = zelCTNone;
};

// Seeks the row by number on PrimaryIndex of the shared rsCategory, which leaves that recordset on
// this row. A missing row raises error 3021, so a caller either catches it or lets the leave
// check's outer catch refuse the entry.
CategoryRow categoryRow(int32_t number) {
    rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
    rsCategory->Seek("=", rt::Variant(number));
    if (rsCategory->NoMatch())
        rt::raise(3021, QStringLiteral("没有当前记录。"));
    return {int32_t(rt::CLng(rsCategory->Fields("CategoryAttr"))), int32_t(rt::CLng(rsCategory->Fields("CategoryType")))};
}

// Reserved: any attribute but the common one, or the reserved category type. A row that cannot be
// read counts as reserved, which ends the scan and has the entry selected and looked at again.
bool isReserved(int32_t number) {
    // Any failure to read the row counts as reserved, which makes the caller select and re-read
    // the line rather than accept it as it stands.
    try {
        const CategoryRow row = categoryRow(number);
        return rt::CBool(gZel.GetCategoryInfo(zelCategoryIfIsReserved, row.attr)) || row.type == zelCTReserved;
    } catch (const std::exception&) {
        return true;
    }
}

// Shows the category chooser with the typed name and the category type to start from. It yields
// the chosen number, or nothing on Cancel.
std::optional<int32_t> chooseCategory(const QString& name, int32_t defaultType) {
    return showDialog<frmChooseSpecificCategory>(
        [&](frmChooseSpecificCategory& d) {
            d.CategoryName = name;
            d.DefaultCategoryType = defaultType;
        },
        [](frmChooseSpecificCategory& d) {
            return d.Cancel ? std::nullopt : std::optional<int32_t>(d.CategoryNumber);
        });
}

// Opens the new-category dialog with the typed name and the type to preselect. It yields the new
// category's number, or nothing on Cancel.
std::optional<int32_t> createCategory(const QString& name, int32_t defaultType) {
    return showDialog<frmNewCategory>(
        [&](frmNewCategory& d) {
            d.DefaultCategoryType = defaultType;
            d.DefaultName = name;
        },
        [](frmNewCategory& d) { return d.Cancel ? std::nullopt : std::optional<int32_t>(d.CategoryNumber); });
}

// Both numbers come back because the user may place the new subcategory under another category
// than the one offered.
struct NewSubCategory {
    int32_t categoryNumber = 0;
    int32_t subCategoryNumber = 0;
};

// hasCategory tells the dialog whether categoryNumber is a real default. With no category selected
// the number is 0 and is not meant as one.
std::optional<NewSubCategory> createSubCategory(const QString& name, bool hasCategory, int32_t categoryNumber) {
    return showDialog<frmNewSubCategory>(
        [&](frmNewSubCategory& d) {
            d.DefaultCategoryNumber = categoryNumber;
            d.DefaultName = name;
            d.HasDefaultCategoryNumber = hasCategory;
        },
        [](frmNewSubCategory& d) {
            return d.Cancel ? std::nullopt
                            : std::optional<NewSubCategory>(NewSubCategory{d.CategoryNumber, d.SubCategoryNumber});
        });
}

// Whether the file holds a category the user made (a failing query counts as one).
bool hasUserCategory() {
    try {
        // Only whether a first row exists matters, so the ordering does not change the answer. The
        // recordset is closed before returning.
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM Category WHERE CategoryType<> 2 AND "
                                                                 "CategoryAttr= 0 ORDER BY CategoryType,CategoryName"),
                                                  dao::dbOpenSnapshot);
        const bool any = !rs->EOF_();
        rs->Close();
        return any;
    } catch (const std::exception&) {
        // A failing query does not block the user from making a subcategory.
        return true;
    }
}

// shortTitles chooses which pair of reserved title attributes marks a section heading line.
bool isSectionTitle(int32_t attr, bool shortTitles) {
    return shortTitles ? (attr == zelCAReservedIncomeShortTitle || attr == zelCAReservedExpenseShortTitle)
                       : (attr == zelCAReservedIncomeTitle || attr == zelCAReservedExpenseTitle);
}

// Whether a stored transaction belongs to a fund account (a row that cannot be read counts as one,
// so that nothing is handed on for it).
bool storedInFundAccount(int32_t transactionRecordNumber) {
    // No readable row, or a row with no account number, counts as a fund account. That makes the
    // buy refusal below apply.
    const std::optional<RegisterRecord> r = ReadTransactionRow(transactionRecordNumber);
    if (!r || r->accountNumber.isNull())
        return true;
    // Tested as a bit, so any basic type that includes the fund bit counts.
    return (accountKind(r->accountNumber.toLong()).basicAccountType & zelBATFund) != 0;
}

} // namespace

// The leave check of a category list. Besides matching or creating a category, it runs the split
// and buy-investment dialogs for those reserved entries. It also keeps the classification and
// subcategory lists in step. Returns true when the entry may stand.
bool ValidateCategoryEntry(vbf::ComboBox& categoryCombo, int32_t accountNumber, int32_t transactionType,
                           int32_t editTransactionType, int32_t& transactionRecordNumber,
                           int32_t transactionRecordType, const rt::Variant& transactionDate,
                           const QString& transactionNumber, const rt::Variant& payeeNumber,
                           int32_t transactionFlagType, rt::Currency& totalValue, bool& dialogShown,
                           bool checkDuplicates, bool allowNew, vbf::ComboBox* subCategoryCombo,
                           vbf::ComboBox* classification1ItemCombo, vbf::ComboBox* classification1SubItemCombo,
                           vbf::ComboBox* classification2ItemCombo, vbf::ComboBox* classification2SubItemCombo,
                           bool shortTitles) {
    // Reset first, so the caller sees true only when this call opened a dialog.
    dialogShown = false;
    // Rows being edited inside the split dialog are temporary split rows. This flag is handed to
    // every refill of the list.
    const bool splitWork = transactionRecordType == zelTRTTempSplit;
    const AccountKind account = accountKind(accountNumber);
    const int32_t basic = account.basicAccountType;
    vbf::ComboBox& combo = categoryCombo;
    try {
        // An unchanged box passes without touching Tag, the classification lists or the
        // subcategory list.
        if (!combo.DataChanged())
            return true;
        const QString text = trimText(combo);
        if (!text.isEmpty()) {
            bool reserved = false;
            // The lookup's predicate records whether the matched row is reserved. It answers true
            // only for a row that is not reserved, with duplicates checked and the text differing
            // from the last accepted one.
            const Match m = matchText(
                combo, text,
                [&](int32_t number) {
                    reserved = isReserved(number);
                    return !reserved && checkDuplicates && text != combo.Tag();
                },
                [&] { return chooseCategory(text, defaultCategoryType(basic, account.accountType, transactionType)); });
            // A cancelled chooser keeps the user in the box.
            if (m.cancelled)
                return refuse(combo);
            if (!m.found) {
                if (!allowNew)
                    return refuse(combo, QStringLiteral("您只能从列表中选择一个现存的收支类别。"));
                const std::optional<int32_t> created =
                    createCategory(text, defaultCategoryType(basic, account.accountType, transactionType));
                if (!created)
                    return refuse(combo);
                // Only the new category's section is rebuilt, with the new category selected.
                const int32_t type = categoryRow(*created).type;
                // Any type other than income rebuilds the expense section. The new number is
                // passed so the fill can select it.
                FillCategoryCombo(combo, type == zelCTIncome ? cslIncome : cslExpense, basic, splitWork, true, *created, 0,
                                  nullptr, true, expenseFirst(basic, account.accountType, transactionType));
            } else if (m.chosen || reserved || combo.ListIndex() < 0 || combo.List(combo.ListIndex()) != text) {
                selectMatch(combo, Match{true, false, true, m.number, m.index}, text,
                            [](int32_t n) { return storedName("Category", n); });
                // The attribute of the line now selected decides what follows.
                const int32_t attr = categoryRow(combo.ItemData(combo.ListIndex())).attr;
                // A section heading is not a category: the selection moves to the line after it.
                // On the last line it stays.
                if (isSectionTitle(attr, shortTitles)) {
                    if (combo.ListIndex() + 1 < combo.ListCount())
                        combo.setListIndex(combo.ListIndex() + 1);
                } else if (attr == zelCAReservedSplit && text != combo.Tag()) {
                    // splitTransaction writes totalValue and dialogShown. The payment-calendar bit
                    // of the record type is passed on as a flag.
                    const bool accepted =
                        splitTransaction(accountNumber, (transactionRecordType & zelTRTPaymentCalendar) != 0,
                                         editTransactionType, transactionType, totalValue, dialogShown);
                    // Records made inside the split dialog are listed, whether it was accepted or not.
                    FillCategoryCombo(combo, cslIncome | cslExpense, basic, splitWork, false, 0, 2, nullptr, true,
                                      expenseFirst(basic, account.accountType, transactionType));
                    // The classification lists are refilled too. The dialog may have made items,
                    // and their split state must be reset before the ending below sets it.
                    if (classification1ItemCombo)
                        FillClassificationItemCombo(*classification1ItemCombo, 0, false, 0, 1, classification1SubItemCombo);
                    if (classification2ItemCombo)
                        FillClassificationItemCombo(*classification2ItemCombo, 1, false, 0, 1, classification2SubItemCombo);
                    // A refused split still leaves the refilled lists in place.
                    if (!accepted)
                        return refuse(combo);
                    // Keeps the box marked as changed after an accepted split, so it still counts
                    // as an edit.
                    combo.setDataChanged(true);
                } else if (attr == zelCAReservedBuyInvestment && text != combo.Tag()) {
                    // A stored transaction of a fund account cannot become a buy: the buy is a
                    // transaction of the investment account, and the data file moves no
                    // transaction between the two kinds of account.
                    if (editTransactionType == 2 && transactionRecordType != zelTRTTempSplit &&
                        storedInFundAccount(transactionRecordNumber))
                        return refuse(combo, QStringLiteral("已输入的资金帐户交易不能改为买入投资。您可以删除此交易，"
                                                            "然后输入一个新的买入投资交易。"));
                    // The request carries the transaction's current fields. The record number is
                    // set only when editTransactionType is 2.
                    BuyInvestmentDialogRequest request;
                    request.editTransactionType = editTransactionType;
                    request.fundAccountNumber = accountNumber;
                    request.payeeNumber = payeeNumber;
                    request.transactionDate = transactionDate;
                    request.transactionFlagType = transactionFlagType;
                    request.transactionNumber = transactionNumber;
                    if (editTransactionType == 2)
                        request.transactionRecordNumber = transactionRecordNumber;
                    request.transactionRecordType = transactionRecordType;
                    // buyInvestment may write a new transactionRecordNumber back through the
                    // reference, and sets dialogShown.
                    if (!buyInvestment(request, transactionRecordNumber, dialogShown))
                        return refuse(combo);
                }
            }
        } else {
            // An empty entry clears the selection. The ending below still runs for it.
            dropSelection(combo);
        }
        // The ending: the classification item lists follow the split mark.
        if (combo.Text() != gReservedSplit) {
            // Outside the split entry the classification lists lose the split mark. On the split
            // entry both get it.
            dropSplitMark(classification1ItemCombo, classification1SubItemCombo);
            dropSplitMark(classification2ItemCombo, classification2SubItemCombo);
        } else {
            putSplitMark(classification1ItemCombo, classification1SubItemCombo);
            putSplitMark(classification2ItemCombo, classification2SubItemCombo);
        }
        // Tag holds the accepted text. The text != Tag tests above compare against it on the next
        // leave.
        combo.setTag(combo.Text());
        // The subcategory list is refilled for whatever category is now selected.
        if (subCategoryCombo)
            FillSubCategoryCombo(*subCategoryCombo, combo, basic, false, 0);
        return true;
    } catch (const std::exception&) {
        // Any exception in the check ends in refuseAfterFailure instead of leaving the box.
        return refuseAfterFailure(combo);
    }
}

// The leave check of a subcategory list. Under the transfer entry the same list holds accounts,
// and names, lookups, messages and creation switch to accounts.
bool ValidateSubCategoryEntry(vbf::ComboBox& subCategoryCombo, vbf::ComboBox& categoryCombo, int32_t basicAccountType,
                              bool checkDuplicates, bool allowNew, vbf::ComboBox* classification1ItemCombo,
                              vbf::ComboBox* classification1SubItemCombo, vbf::ComboBox* classification2ItemCombo,
                              vbf::ComboBox* classification2SubItemCombo) {
    // All lookups and the wizard below use the type reduced to fund or investment.
    const int32_t basic = reduceToFundOrInvestment(basicAccountType);
    vbf::ComboBox& combo = subCategoryCombo;
    try {
        if (!combo.DataChanged())
            return true;
        bool hasCategory = false, accountMode = false;
        int32_t category = 0;
        // With no category selected, hasCategory stays false, category stays 0 and the list works
        // in subcategory mode.
        if (categoryCombo.ListIndex() >= 0) {
            category = categoryCombo.ItemData(categoryCombo.ListIndex());
            hasCategory = true;
            const int32_t attr = categoryRow(category).attr;
            // Nothing is chosen beside these entries. Under the split entry the parts carry the
            // categories: a subcategory made here would move the transaction off its split.
            if (attr == zelCAReservedBuyInvestment || attr == zelCAReservedTransferTo ||
                attr == zelCAReservedTransferFrom || attr == zelCAReservedSplit)
                return true;
            // The transfer entry turns the list into an account list for the rest of the check.
            accountMode = attr == zelCAReservedTransfer;
        }
        const QString text = trimText(combo);
        // An empty entry is accepted at once, with Tag cleared. The split marks are left as they
        // are.
        if (text.isEmpty()) {
            dropSelection(combo);
            combo.setTag(text);
            return true;
        }
        // Duplicate names are checked only in account mode.
        const Match m = matchText(combo, text, goOnUnlessAccepted(combo, text, checkDuplicates && accountMode), [&] {
            return showDialog<frmChooseSpecificAccount>(
                [&](frmChooseSpecificAccount& d) {
                    d.AccountName = text;
                    d.BasicAccountType = basic;
                },
                [](frmChooseSpecificAccount& d) {
                    return d.Cancel ? std::nullopt : std::optional<int32_t>(d.AccountNumber);
                });
        });
        if (m.cancelled)
            return refuse(combo);
        if (m.found) {
            // Names are read back from the Account or the SubCategory table, following the mode.
            selectMatch(combo, m, text,
                        [accountMode](int32_t n) { return storedName(accountMode ? "Account" : "SubCategory", n); });
        } else if (!allowNew) {
            return refuse(combo, accountMode ? QStringLiteral("您只能从列表中选择一个现存的帐户。")
                                             : QStringLiteral("您只能从列表中选择一个现存的收支子类别。"));
        } else if (accountMode) {
            // In account mode a new name goes through the account wizard with the typed text.
            const std::optional<int32_t> created = createAccountInWizard(basic, text);
            if (!created)
                return refuse(combo);
            addCreated(combo, "Account", *created);
        } else {
            // Without a category the user made, the subcategory dialog is not opened.
            if (!hasUserCategory())
                return refuse(combo, QStringLiteral("您只能先建立收支类别后才能建立收支子类别。"));
            const std::optional<NewSubCategory> created = createSubCategory(text, hasCategory, category);
            if (!created)
                return refuse(combo);
            // A subcategory made under the selected category is simply added to this list.
            if (hasCategory && created->categoryNumber == category) {
                addCreated(combo, "SubCategory", created->subCategoryNumber);
            } else {
                // Made under another category: the category list follows it.
                selectLine(categoryCombo, findNumber(categoryCombo, created->categoryNumber));
                categoryCombo.setTag(categoryCombo.Text());
                // The list is rebuilt for that category and is given the new subcategory's number.
                FillSubCategoryCombo(combo, categoryCombo, basic, true, created->subCategoryNumber);
            }
        }
        // Here the marks are only ever dropped. A split category returned earlier and never
        // reaches this point.
        if (categoryCombo.Text() != gReservedSplit) {
            dropSplitMark(classification1ItemCombo, classification1SubItemCombo);
            dropSplitMark(classification2ItemCombo, classification2SubItemCombo);
        }
        // The accepted text becomes the reference for the next check.
        combo.setTag(combo.Text());
        return true;
    } catch (const std::exception&) {
        // Any exception ends in refuseAfterFailure, so the user stays in the box.
        return refuseAfterFailure(combo);
    }
}
