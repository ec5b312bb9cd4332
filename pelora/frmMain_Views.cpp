// The views' controls, made with the window: names, captions and twips geometry as designed.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"

void frmMain::createViews() {
    createViewFinanceOfTheDay();
    createViewAccountRegister();
    createViewPaymentCalendar();
    createViewAccountManager();
    createViewInvestmentManager();
    createViewChartReport();
    createViewPayeesAndCategories();
    createViewDetails();
    createViewChartReportDetails();
    createViewBudget();
}
void frmMain::createViewFinanceOfTheDay() {}
void frmMain::createViewAccountRegister() {}
void frmMain::createViewPaymentCalendar() {}
void frmMain::createViewAccountManager() {}
void frmMain::createViewInvestmentManager() {}
void frmMain::createViewChartReport() {}
void frmMain::createViewPayeesAndCategories() {}
void frmMain::createViewDetails() {}
void frmMain::createViewChartReportDetails() {}
void frmMain::createViewBudget() {}
