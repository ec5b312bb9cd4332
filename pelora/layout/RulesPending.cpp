/*
 * Gives every view's layout rule declared in Rules.h an empty body: each rule links and can be
 * called, but places no control and sets no minimum size.
 */
#include "pelora/layout/Rules.h"

namespace pelora::layout {
void layoutFinanceOfTheDay(Pass&) {}
void layoutRegister(Pass&) {}
void layoutPaymentCalendar(Pass&) {}
void layoutAccountManager(Pass&) {}
void layoutInvestmentManager(Pass&) {}
void layoutChartReportList(Pass&) {}
void layoutPayeesAndCategories(Pass&) {}
void layoutAccountDetails(Pass&) {}
void layoutAccountItemDetails(Pass&) {}
void layoutPayeeDetails(Pass&) {}
void layoutCategoryDetails(Pass&) {}
void layoutClassificationDetails(Pass&) {}
void layoutChartReportDetails(Pass&) {}
void layoutBudget(Pass&) {}
} // namespace pelora::layout
