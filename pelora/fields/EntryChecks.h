#pragma once
// The entry checks of the transaction fields, shared by the register's entry row and the
// transaction dialogs: the date and number boxes, then the pick lists. A check lets an unchanged
// field pass at once, trims the text, writes an accepted value back in its display form, and on
// a refusal shows the reason and keeps the user in the field.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

class _clsZel;

namespace vbf {
class TextBox;
}

class QWidget;

// Trims a box's text, writes the trimmed text back where it differs and returns it.
QString TrimBoxText(vbf::TextBox& box);
// Refuses an entry: the message (exclamation, OK, the program's title), then the box gets the
// focus with its whole text selected.
void RefuseEntry(const QString& message, QWidget* box);

// What a date text becomes: refused, or accepted with the text to show (empty for no date).
struct DateEntry {
    bool accepted = false;
    QString text;
};

// Reads a trimmed date text by the data file's date conversion (so a one- or two-digit year
// means 2000-2029 or 1930-1999). Dates from 1900-01-01 to 2200-12-31 are accepted and shown in
// dateFormat; the data file's "no date" (its latest date) becomes the empty text; an empty text
// stays empty. Anything else is refused.
DateEntry CheckDateText(const QString& text, _clsZel& zel, const QString& dateFormat);

// The message that refuses a date, with examples in dateFormat and the range in the long date.
QString InvalidDateMessage(const QString& dateFormat);

// The date box's leave check (uses gZel, gDateFormat and gAppTitle): True when the entry may stand.
bool ValidateDateText(vbf::TextBox& dateBox);

// The four number boxes of a transaction.
enum class NumberField { Amount, Price, Quantity, Commission };

// What a trimmed number text becomes: refused, or accepted with its value and the text to show
// ("#,##0.00" for money, "#,##0.00####" for a price, the quantity form for a quantity). An empty
// text is 0. Money lies in 0 (or -99,999,999.99 with allowNegative) to 99,999,999.99, a price or
// quantity in 0 to 99,999,999.999999.
struct NumberEntry {
    bool accepted = false;
    QString text;
    double number = 0;  // price, quantity
    rt::Currency money; // amount, commission
};
NumberEntry CheckNumberText(NumberField field, const QString& text, bool allowNegative = false);

// The message that refuses a number; amountKind 0 names an amount, 1 the total of an investment.
QString InvalidNumberMessage(NumberField field, int32_t amountKind = 0, bool allowNegative = false);

// The relation of an investment's boxes on its side (0: total = quantity x price + commission,
// 1: total = quantity x price - commission). Nothing when the result fails or lies outside 0 to
// 99,999,999.99.
std::optional<rt::Currency> BalancedTotal(int32_t side, double quantity, double price, rt::Currency commission);
std::optional<rt::Currency> BalancedCommission(int32_t side, double quantity, double price, rt::Currency total);

// The leave checks of the number boxes (use gZel for the side and gAppTitle). The boxes other than
// the checked one may be null; with recalc the dependent box (the commission for a total, else
// the total) is recomputed when the side allows it.
bool ValidateAmountText(int32_t amountKind, vbf::TextBox& amountBox, bool allowNegative, bool recalc,
                        vbf::TextBox* quantityBox, vbf::TextBox* priceBox, vbf::TextBox* commissionBox,
                        int32_t basicAccountType, int32_t transactionType);
bool ValidatePriceText(vbf::TextBox& priceBox, bool recalc, vbf::TextBox* quantityBox, vbf::TextBox* commissionBox,
                       vbf::TextBox* totalBox, int32_t basicAccountType, int32_t transactionType);
bool ValidateQuantityText(vbf::TextBox& quantityBox, bool recalc, vbf::TextBox* priceBox, vbf::TextBox* commissionBox,
                          vbf::TextBox* totalBox, int32_t basicAccountType, int32_t transactionType);
bool ValidateCommissionText(vbf::TextBox& commissionBox, bool recalc, vbf::TextBox* quantityBox,
                            vbf::TextBox* priceBox, vbf::TextBox* totalBox, int32_t basicAccountType,
                            int32_t transactionType);
// Before a save: the commission (or else the total) is made to agree with quantity and price.
bool CheckInvestmentAmounts(vbf::TextBox* quantityBox, vbf::TextBox* priceBox, vbf::TextBox* totalBox,
                            vbf::TextBox* commissionBox, int32_t basicAccountType, int32_t transactionType);

// --- the pick-list checks ---------------------------------------------------------------------------
// A pick list's check runs when the user leaves the list or picks a line in it. It lets a list
// whose DataChanged mark is False pass at once, trims the text (written back), accepts an empty
// text, and otherwise makes the text designate exactly one line of the list, which it selects, so
// that the caller reads the record as ItemData(ListIndex). A name several lines carry is settled
// in a choose-a-specific-record dialog, a name no line carries is created on the spot (wizard,
// new-record dialog, or at once for a payee). Texts are compared exactly, letter case included.
// Every accepting end writes Tag = Text; a refusal shows its message (if any), puts the focus back
// into the list with its whole text selected and returns False, leaving Text, Tag and the
// selection as they were. True and False are the only results: nothing escapes to the caller.
//
// A record chosen in a dialog that the list does not carry is added to the list and selected, so
// the caller never reads another record, or none, for the name accepted.

namespace vbf {
class ComboBox;
}

// The account list (fund accounts with the fund bit, else investment accounts). otherList, when
// given, also receives an account the wizard creates, unselected.
bool ValidateAccountEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew,
                          vbf::ComboBox* otherList = nullptr);
// The account-item list (items of the investment item types with the investment bit).
bool ValidateAccountItemEntry(vbf::ComboBox& combo, int32_t basicAccountType, bool checkDuplicates, bool allowNew);

// The transaction-number list: the next-check-number line puts the account's next check number
// into the list; any other text stands. Always True.
bool ValidateTransactionNumberEntry(vbf::ComboBox& combo, int32_t accountNumber);
// The payee list: a new name is added at once ("TransactionEdit"/"AutoAddPayee" on, the default)
// or through the new-payee dialog.
bool ValidatePayeeEntry(vbf::ComboBox& combo, bool checkDuplicates, bool allowNew);

// The category list. Picking the split entry hands the transaction to the split dialog, the
// buy-investment entry to the buy-investment dialog (dialogShown tells the caller one was shown;
// totalValue may receive the split total, transactionRecordNumber the number of a transaction
// the buy dialog stored). The classification item lists follow the split mark.
bool ValidateCategoryEntry(vbf::ComboBox& categoryCombo, int32_t accountNumber, int32_t transactionType,
                           int32_t editTransactionType, int32_t& transactionRecordNumber,
                           int32_t transactionRecordType, const rt::Variant& transactionDate,
                           const QString& transactionNumber, const rt::Variant& payeeNumber,
                           int32_t transactionFlagType, rt::Currency& totalValue, bool& dialogShown,
                           bool checkDuplicates, bool allowNew, vbf::ComboBox* subCategoryCombo,
                           vbf::ComboBox* classification1ItemCombo, vbf::ComboBox* classification1SubItemCombo,
                           vbf::ComboBox* classification2ItemCombo, vbf::ComboBox* classification2SubItemCombo,
                           bool shortTitles);
// The subcategory list beside it, which holds the accounts under the transfer entry.
bool ValidateSubCategoryEntry(vbf::ComboBox& subCategoryCombo, vbf::ComboBox& categoryCombo, int32_t basicAccountType,
                              bool checkDuplicates, bool allowNew, vbf::ComboBox* classification1ItemCombo,
                              vbf::ComboBox* classification1SubItemCombo, vbf::ComboBox* classification2ItemCombo,
                              vbf::ComboBox* classification2SubItemCombo);

// The item list of classification 0 or 1; typing the split name splits the transaction when
// allowSplit is True.
bool ValidateClassificationItemEntry(vbf::ComboBox& itemCombo, int32_t classificationIndex, int32_t accountNumber,
                                     int32_t transactionType, int32_t editTransactionType,
                                     bool isPaymentCalendarTransaction, rt::Currency& totalValue, bool& dialogShown,
                                     bool allowSplit, bool allowNew, vbf::ComboBox* subItemCombo,
                                     vbf::ComboBox* otherItemCombo, vbf::ComboBox* otherSubItemCombo,
                                     vbf::ComboBox* categoryCombo, vbf::ComboBox* subCategoryCombo);
// The sub-item list beside it.
bool ValidateClassificationSubItemEntry(vbf::ComboBox& subItemCombo, vbf::ComboBox& itemCombo,
                                        int32_t classificationIndex, bool allowNew, vbf::ComboBox* otherItemCombo,
                                        vbf::ComboBox* otherSubItemCombo, vbf::ComboBox* categoryCombo,
                                        vbf::ComboBox* subCategoryCombo);

// The two dialogs the category and classification checks hand a whole transaction to. Their
// forms install these runners; while none is installed the flow counts as cancelled.
struct SplitDialogRequest {
    int32_t accountNumber = 0;
    bool isPaymentCalendarTransaction = false;
    int32_t parentEditTransactionType = 1; // 1 new, 2 edit
    int32_t parentTransactionType = 0;
    rt::Currency totalValue;
};
struct SplitDialogResult {
    bool cancel = true;
    rt::Currency totalValue; // the split's total
};
struct BuyInvestmentDialogRequest {
    int32_t editTransactionType = 1;     // 1 new, 2 edit
    int32_t transactionRecordNumber = 0; // the record edited (edit only)
    int32_t transactionRecordType = 0;
    int32_t fundAccountNumber = 0;
    rt::Variant payeeNumber;
    rt::Variant transactionDate;
    QString transactionNumber;
    int32_t transactionFlagType = 0;
};
struct BuyInvestmentDialogResult {
    bool cancel = true;
    int32_t transactionRecordNumber = 0; // the transaction recorded (new only)
};
using SplitDialogRunner = std::function<SplitDialogResult(const SplitDialogRequest&)>;
using BuyInvestmentDialogRunner = std::function<BuyInvestmentDialogResult(const BuyInvestmentDialogRequest&)>;
// Installs a runner and gives back the one it replaces.
SplitDialogRunner SetSplitDialogRunner(SplitDialogRunner runner);
BuyInvestmentDialogRunner SetBuyInvestmentDialogRunner(BuyInvestmentDialogRunner runner);
