#pragma once
// What the pick-list checks share: finding the typed name among the lines, settling a name
// several lines carry, moving the selection, refusing, and the split mark of the category and
// classification item lists.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/forms/Form.h"
#include "platform/runtime/Currency.h"

namespace vbf {
class ComboBox;
}

struct BuyInvestmentDialogRequest;

namespace entrycheck {

// Trims the list's text, writes it back where it differs and returns it.
QString trimText(vbf::ComboBox& list);
// The first line from `from` on whose text is exactly `text`, or -1.
int findText(const vbf::ComboBox& list, const QString& text, int from = 0);
// The first line carrying `number`, or -1.
int findNumber(const vbf::ComboBox& list, int32_t number);
// Selects a line, writing ListIndex only where it differs (every write raises Click).
void selectLine(vbf::ComboBox& list, int index);
// An emptied list designates no record: a line still selected from before is let go, so the
// caller never reads a record the user has cleared away.
void dropSelection(vbf::ComboBox& list);
// A refusal: the message when there is one, then the focus back into the list with its whole
// text selected. Returns False for the caller to return.
bool refuse(vbf::ComboBox& list, const QString& message = {});

// The scan for the lines equal to a text. At the first one its number is taken; the scan goes on
// only when `goOn` says so for that number, and a second one asks `choose` which record is meant
// (nothing: cancelled).
struct Match {
    bool found = false;
    bool cancelled = false;
    bool chosen = false; // the number came from the choose dialog
    int32_t number = 0;
    int index = -1;      // the first line of the text
};
Match matchText(const vbf::ComboBox& list, const QString& text, const std::function<bool(int32_t)>& goOn,
                const std::function<std::optional<int32_t>()>& choose);
// The usual rule: the scan goes on when duplicates are checked and the text is not the one last
// accepted (Tag).
std::function<bool(int32_t)> goOnUnlessAccepted(const vbf::ComboBox& list, const QString& text, bool checkDuplicates);

// Moves the selection to a match when it must move: always for a chosen record, else when
// nothing is selected or the selected line shows another text. A chosen record the list does not
// carry is added under its stored name (`nameOf`) and selected.
void selectMatch(vbf::ComboBox& list, const Match& match, const QString& text,
                 const std::function<QString(int32_t)>& nameOf);

// The steps every name check starts with: a list the user did not change passes untouched; the
// text is trimmed; an empty text is accepted (no record); a text the list carries selects its
// record, a name on several lines settled by `choose`. The result, or nothing when no line
// carries the name.
std::optional<bool> acceptListedName(vbf::ComboBox& list, bool checkDuplicates, const char* table,
                                     const std::function<std::optional<int32_t>(const QString&)>& choose);

// A record created for a typed name joins the list under its stored name, selected, and
// otherList (when given) unselected.
void addCreated(vbf::ComboBox& list, const char* table, int32_t number, vbf::ComboBox* otherList = nullptr);

// The split mark: an item list showing the split name loses it (empty text, no selection, Tag
// empty) and its sub-item list is refilled; or it gets the split name as text and Tag.
void dropSplitMark(vbf::ComboBox* itemList, vbf::ComboBox* subItemList);
void putSplitMark(vbf::ComboBox* itemList, vbf::ComboBox* subItemList);
// The category list loses the split mark the same way; its subcategory list comes out empty.
void dropCategorySplitMark(vbf::ComboBox* categoryList, vbf::ComboBox* subCategoryList);
// The category list gets the split mark: its split line is chosen (the text alone would store no
// category), and its subcategory list is refilled.
void putCategorySplitMark(vbf::ComboBox* categoryList, vbf::ComboBox* subCategoryList, int32_t basicAccountType);

// Which side the transaction takes money from, for the new and choose category dialogs and the
// order of the category list's groups. A query that fails counts as a decrease.
int32_t defaultCategoryType(int32_t basicAccountType, int32_t accountType, int32_t transactionType);
bool expenseFirst(int32_t basicAccountType, int32_t accountType, int32_t transactionType);

// A stored name read through a shared table recordset by its record number (empty when missing).
QString storedName(const char* table, int32_t number);

// The account's type and its basic account type (255 and 0 when it cannot be read).
struct AccountKind {
    int32_t accountType = 255;
    int32_t basicAccountType = 0;
};
AccountKind accountKind(int32_t accountNumber);

// A basic account type reduced to the one basic type a list offers: fund, else investment.
int32_t reduceToFundOrInvestment(int32_t basicAccountType);

// Shows a dialog for one use the way every check does: loaded, given its in-members (`setUp`),
// shown modally with the main window as owner, read (`read`) and unloaded.
template <class Dialog, class SetUp, class Read>
auto showDialog(SetUp&& setUp, Read&& read) {
    auto* dialog = new Dialog;
    struct Unloader {
        Dialog* d;
        ~Unloader() { vbf::Unload(d); }
    } unloader{dialog};
    setUp(*dialog);
    dialog->Show(vbf::vbModal);
    return read(*dialog);
}

// The new-account wizard for a name that is not in an account list: the number of the account it
// created, or nothing when it was cancelled.
std::optional<int32_t> createAccountInWizard(int32_t basicAccountType, const QString& proposedName);

// Hands the transaction to the split dialog: True when the user accepted the split. The split's
// total becomes the amount only for a new transaction whose amount is still 0; dialogShown is set.
bool splitTransaction(int32_t accountNumber, bool isPaymentCalendarTransaction, int32_t editTransactionType,
                      int32_t transactionType, rt::Currency& totalValue, bool& dialogShown);
// The buy-investment dialog for the category list's buy-investment entry.
bool buyInvestment(const BuyInvestmentDialogRequest& request, int32_t& transactionRecordNumber, bool& dialogShown);

// A check that failed to run refuses the entry with this message, never lets it pass.
bool refuseAfterFailure(vbf::ComboBox& list);

} // namespace entrycheck
