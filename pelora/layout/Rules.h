#pragma once
// The layout rule of each view, run by the frame (layoutPanel) inside one Pass with the panel in
// twips. Each rule computes its minimum size first, then places its controls in a fixed order;
// later placements read the results of earlier ones.
#include "pelora/layout/Pass.h"

namespace pelora::layout {

void layoutFinanceOfTheDay(Pass& p);        // panel 0
void layoutRegister(Pass& p);               // panel 1
void layoutPaymentCalendar(Pass& p);        // panel 2
void layoutAccountManager(Pass& p);         // panel 3
void layoutInvestmentManager(Pass& p);      // panel 4
void layoutChartReportList(Pass& p);        // panel 5
void layoutPayeesAndCategories(Pass& p);    // panel 6
void layoutAccountDetails(Pass& p);         // panel 9
void layoutAccountItemDetails(Pass& p);     // panel 10
void layoutPayeeDetails(Pass& p);           // panel 11
void layoutCategoryDetails(Pass& p);        // panel 12
void layoutClassificationDetails(Pass& p);  // panel 13
void layoutChartReportDetails(Pass& p);     // panel 14
void layoutBudget(Pass& p);                 // panel 15

// The rule of panel `index`, or nullptr for the empty panels 7 and 8.
using Rule = void (*)(Pass&);
Rule ruleOf(int index);

} // namespace pelora::layout
