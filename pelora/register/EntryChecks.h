#pragma once
// The entry checks of the transaction fields that need no pick list: the date box. A check lets
// an unchanged box pass at once, trims the text, writes an accepted value back in its display
// form, and on a refusal shows the reason and keeps the user in the box.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/runtime/Currency.h"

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
