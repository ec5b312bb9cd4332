/*
 * Defines the shell's process-wide state. It covers paths and titles, the open database and its
 * password, one recordset per table, the reserved titles, the current account, each window's keys
 * and focus, the navigation history, the register's editing state and the views' settings.
 * TableRecordsetSlots pairs each recordset with its table name, so code can reach them by name or
 * loop over them. ResetGlobalState puts the file-dependent part back to its starting values. It
 * leaves the application path, title, help file, date format, the two prefixes,
 * gMaxTransactionTypeCount, gZel and gRavlet as they are.
 */
#include "pelora/modGlobal.h"

#include "platform/db/Recordset.h"
#include "ravlet/clsRavlet.h"

#include <memory>

QString gAppPath;
QString gAppTitle;
QString gHelpFile;
QString gDateFormat;

dao::DatabasePtr gDb;
QString gFilePassword;

// Twenty-six recordsets, each listed once in TableRecordsetSlots. Adding one here needs an entry
// there and a larger array size as well.
dao::RecordsetPtr rsCommonInfo, rsAccount, rsAssociatedAccountInfo, rsAccountItemType, rsPriceType,
    rsAccountItemPriceType, rsAccountItem, rsLatestPriceInfo, rsPriceRecord, rsAccountItemTransactionType,
    rsTransactionNumberType, rsPayee, rsCategory, rsSubCategory, rsBudget, rsCategoryBudgetInfo,
    rsSubCategoryBudgetInfo, rsClassification, rsClassificationItem, rsClassificationSubItem,
    rsTransactionRecord, rsBalanceInfo, rsSplitTransactionInfo, rsPaymentCalendar, rsCheckInfo,
    rsChartReportSubType;

// The table is built on the first call and kept. Its pointers address the globals above, which
// live for the whole program, so the entries stay valid. ResetGlobalState walks it to reset every
// recordset.
const std::array<TableRecordsetSlot, 26>& TableRecordsetSlots() {
    static const std::array<TableRecordsetSlot, 26> tableSlots{{
        {"CommonInfo", &rsCommonInfo},
        {"Account", &rsAccount},
        {"AssociatedAccountInfo", &rsAssociatedAccountInfo},
        {"AccountItemType", &rsAccountItemType},
        {"PriceType", &rsPriceType},
        {"AccountItemPriceType", &rsAccountItemPriceType},
        {"AccountItem", &rsAccountItem},
        {"LatestPriceInfo", &rsLatestPriceInfo},
        {"PriceRecord", &rsPriceRecord},
        {"AccountItemTransactionType", &rsAccountItemTransactionType},
        {"TransactionNumberType", &rsTransactionNumberType},
        {"Payee", &rsPayee},
        {"Category", &rsCategory},
        {"SubCategory", &rsSubCategory},
        {"Budget", &rsBudget},
        {"CategoryBudgetInfo", &rsCategoryBudgetInfo},
        {"SubCategoryBudgetInfo", &rsSubCategoryBudgetInfo},
        {"Classification", &rsClassification},
        {"ClassificationItem", &rsClassificationItem},
        {"ClassificationSubItem", &rsClassificationSubItem},
        {"TransactionRecord", &rsTransactionRecord},
        {"BalanceInfo", &rsBalanceInfo},
        {"SplitTransactionInfo", &rsSplitTransactionInfo},
        {"PaymentCalendar", &rsPaymentCalendar},
        {"CheckInfo", &rsCheckInfo},
        {"ChartReportSubType", &rsChartReportSubType},
    }};
    return tableSlots;
}

int32_t gSystemPriceTypeNumber = 0;
QString gReservedIncomeTitle, gReservedIncomeShortTitle, gReservedExpenseTitle, gReservedExpenseShortTitle;
QString gReservedTransferTo, gReservedTransferFrom, gReservedSplit, gReservedTransfer, gReservedBuyInvestment;
QString gNextCheckNumberText, gAdjustBalanceNumberText;
int32_t gBudgetNumber = 0;
QString gSubCategoryPrefix, gClassificationSubItemPrefix;

int32_t gCurrentAccountNumber = 0;
QString gCurrentAccountName;
int32_t gCurrentAccountType = 255;
int32_t gCurrentAccountFlags = 0;
bool gHasAssociatedAccount = false;
int32_t gAssociatedAccountNumber = 0;

int32_t gCurrentWindow = 0;
// Indexed by window number, from 0 to kWindowCount - 1. ResetGlobalState sets every key to Null
// and every focus to nullptr.
std::array<rt::Variant, kWindowCount> gWindowKey1, gWindowKey2, gWindowKey3;
// QPointer becomes null by itself when its widget is destroyed, so a remembered focus is never
// left pointing at a deleted widget.
std::array<QPointer<QWidget>, kWindowCount> gWindowFocus;
// The window and its three keys are kept in four parallel vectors, and ClearHistory empties all
// four together.
std::vector<int32_t> gHistoryWindow;
std::vector<rt::Variant> gHistoryKey1, gHistoryKey2, gHistoryKey3;
bool gSwitchingWindow = false;
bool gGridEventsEnabled = true;

int32_t gEditState = 0;
int32_t gEditTransactionType = 255;
int32_t gFundOrderType = 0;
int32_t gInvestmentOrderType = 0;
int32_t gAppearanceType = 0, gRangeType = 0, gDateRangeType = 0;
bool gShowTransactionEditArea = true;

bool gComboKeyReleased = true;
// Starts all false here, but ResetGlobalState fills it with true.
std::array<bool, 12> gEditFieldChecked{};
bool gEditHasAccountItem = false;
int32_t gEditRow = 0;
int32_t gMaxTransactionTypeCount = 0;
float gEditRowLineHeight = 0, gGridLineWidth = 0, gFundRegisterMinColWidth = 0, gInvestmentRegisterMinColWidth = 0;
LastEntry gLastEntry;
QString gRegisterQuery, gFundFindCondition, gInvestmentFindCondition;

int32_t gChartOfTheDayType = 0;
int32_t gPaymentCalendarViewType = 0;
// Starts at 0 here; ResetGlobalState sets it to the current year plus 100.
int32_t gPaymentCalendarLastYear = 0;
int32_t gInvestmentAccountNumber = 0, gInvestmentViewType = 0;
int32_t gChartReportType = 255;
int32_t gCategoryDetailsNumber = 0, gCategoryDetailsRowType = 0;
int32_t gCategoryViewType = 1;
int32_t gClassificationViewType = 1;
int32_t gPayeeDetailsNumber = 0, gPayeesAndCategoriesType = 0;
int32_t gPayeeViewType = 3;
int32_t gAccountItemDetailsNumber = 0, gClassificationDetailsNumber = 0, gClassificationDetailsRowType = 0;
int32_t gCurrentChartReportSubTypeNumber = 0;
int32_t gBudgetRangeType = 1, gBudgetRowType = 0, gBudgetViewType = 0, gBudgetRowNumber = 0;
int32_t gAccountViewType = 0;

clsZel gZel;

// Created on the first call and destroyed at program exit. Because it is a function-local static,
// it is initialised only once, even when first calls come concurrently.
clsRavlet& gRavlet() {
    static std::unique_ptr<clsRavlet> ravlet = std::make_unique<clsRavlet>();
    return *ravlet;
}

// Any window number without a case, including the two noted below, gives an empty string.
QString WindowTitleText(int window) {
    switch (window) {
    case wndFinanceOfTheDay: return QStringLiteral("今日财务");
    case wndAccountRegister: return QStringLiteral("帐户登记薄:");
    case wndPaymentCalendar: return QStringLiteral("收付日历");
    case wndAccountManager: return QStringLiteral("帐户管理器");
    case wndInvestmentManager: return QStringLiteral("投资管理器");
    case wndChartReport: return QStringLiteral("图形报表");
    case wndPayeesAndCategories: return QStringLiteral("收付人及类别");
    case wndPlan: return QStringLiteral("财务计划");
    case wndOnlineServices: return QStringLiteral("网络财务");
    case wndAccountDetails: return QStringLiteral("帐户详细资料:");
    case wndPayeeDetails: return QStringLiteral("收付人详细资料:");
    case wndCategoryDetails: return QStringLiteral("收支类别详细资料:");
    case wndClassificationDetails: return QStringLiteral("交易分类详细资料:");
    case wndBudget: return QStringLiteral("预算");
    default: return {}; // views 10 and 14 write their own heading
    }
}

void ClearHistory() {
    gHistoryWindow.clear();
    gHistoryKey1.clear();
    gHistoryKey2.clear();
    gHistoryKey3.clear();
}

void ResetGlobalState() {
    // Drops this module's reference to the database before the recordsets are reset.
    gDb.reset();
    gFilePassword.clear();
    // Resets through the slot table, so each of the 26 recordset pointers is released.
    for (const auto& slot : TableRecordsetSlots())
        slot.recordset->reset();

    gSystemPriceTypeNumber = 0;
    for (QString* s : {&gReservedIncomeTitle, &gReservedIncomeShortTitle, &gReservedExpenseTitle,
                       &gReservedExpenseShortTitle, &gReservedTransferTo, &gReservedTransferFrom, &gReservedSplit,
                       &gReservedTransfer, &gReservedBuyInvestment, &gNextCheckNumberText, &gAdjustBalanceNumberText})
        s->clear();
    gBudgetNumber = 0;

    gCurrentAccountNumber = 0;
    gCurrentAccountName.clear();
    gCurrentAccountType = 255;
    gCurrentAccountFlags = 0;
    gHasAssociatedAccount = false;
    gAssociatedAccountNumber = 0;

    ClearHistory();
    gCurrentWindow = 0;
    for (int i = 0; i < kWindowCount; ++i) {
        gWindowKey1[i] = rt::Variant::null();
        gWindowKey2[i] = rt::Variant::null();
        gWindowKey3[i] = rt::Variant::null();
        gWindowFocus[i] = nullptr;
    }
    gSwitchingWindow = false;
    gGridEventsEnabled = true;

    gEditState = 0;
    gEditTransactionType = 255;
    gFundOrderType = 0;
    gInvestmentOrderType = 0;
    gAppearanceType = gRangeType = gDateRangeType = 0;
    gShowTransactionEditArea = true;

    gComboKeyReleased = true;
    gEditFieldChecked.fill(true);
    gEditHasAccountItem = false;
    gEditRow = 0;
    gEditRowLineHeight = gGridLineWidth = gFundRegisterMinColWidth = gInvestmentRegisterMinColWidth = 0;
    // The last entry restarts with today's date and its other two members value-initialised.
    gLastEntry = LastEntry{rt::Today(), {}, {}};
    gRegisterQuery.clear();
    gFundFindCondition.clear();
    gInvestmentFindCondition.clear();

    gChartOfTheDayType = 0;
    gPaymentCalendarViewType = 0;
    // A year Y gives Y + 100, evaluated again at each reset.
    gPaymentCalendarLastYear = rt::Year(rt::Today()) + 100;
    gInvestmentAccountNumber = gInvestmentViewType = 0;
    gChartReportType = 255;
    gCategoryDetailsNumber = gCategoryDetailsRowType = 0;
    gCategoryViewType = 1;
    gClassificationViewType = 1;
    gPayeeDetailsNumber = gPayeesAndCategoriesType = 0;
    gPayeeViewType = 3;
    gAccountItemDetailsNumber = gClassificationDetailsNumber = gClassificationDetailsRowType = 0;
    gCurrentChartReportSubTypeNumber = 0;
    gBudgetRangeType = 1;
    gBudgetRowType = gBudgetViewType = gBudgetRowNumber = 0;
}
