#pragma once
// The account-item details view (view 10): one investment item with its type, the fields its type
// uses (code, par value, maturity date, comment) edited in place, the quantity held over all
// accounts, the latest price and the value, the price chart and the list of the item's
// transactions in every account.
#include "platform/runtime/Currency.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace modAccountItemDetails {

// The longest beginning of a text that fits `maxBytes` bytes of code page 936 (the code field's
// measure); the text itself when it fits.
QString FitToBytes936(const QString& text, int maxBytes);
// A par value as typed: an amount above 0, or nothing; an empty text is the empty value.
struct ParValueEntry {
    bool accepted = false;
    bool empty = false;
    rt::Currency amount;
};
ParValueEntry CheckParValue(const QString& trimmedText);

void ShowAccountItemDetailsWindow(int32_t itemNumber);
bool CanLeaveAccountItemDetails();
void ShowAccountItemDetailsName();
void ArrangeAccountItemDetailsFields();
void ShowAccountItemDetailsValues();
void FillAccountItemDetailsFields();
void ShowAccountItemDetailsChart();
void UpdateAccountItemDetailsChartTitle();
void FillAccountItemDetailsTransactionList();
bool FitAccountItemDetailsAccountColumn(int mode);
// The commit of box `index` (its focus loss, or the leave-check through cmdAID(1)).
void txtAID_LostFocus(int index);

} // namespace modAccountItemDetails
