#pragma once
// The account details view (view 9): the current account's name, the bank or broker details and
// opening figures its type uses, edited in place and committed one box at a time, a chart of its
// balance or price history, and the buttons to change it, open its register or go to its linked
// account. Showing the view for an account makes that account current.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace modAccountDetails {

// The stored field of each box txtAD(0..9).
QString FieldOfBox(int index);
// The opening balance as shown and as stored: the sign turns for accounts with the liability bit.
rt::Currency OpeningBalanceShown(rt::Currency stored, int32_t basicAccountType);

void ShowAccountDetailsWindow(int32_t accountNumber);
bool CanLeaveAccountDetails();
void ShowAccountDetailsName();
void UpdateAccountDetailsForType();
void ShowAccountDetailsAssociatedButton();
void ArrangeAccountDetailsFields();
void FillAccountDetailsFields();
void ShowAccountDetailsOpeningBalance();
void ShowAccountDetailsChart();
void UpdateAccountDetailsChartTitle();
void cmdAD_Click(int index);
// The commit of box `index` (its focus loss, or the leave-check through cmdAD(3)).
void txtAD_LostFocus(int index);

} // namespace modAccountDetails

// The reserved chart-and-report definitions the views draw, found by their attribute.
namespace reservedcharts {
// The number of the reserved definition of an attribute (record numbers may be negative), or
// nothing when the file has none.
std::optional<int32_t> Number(int32_t attribute);
// Its title as the views show it: the date range's description, "的" and the definition's title.
QString Title(int32_t number);
} // namespace reservedcharts
