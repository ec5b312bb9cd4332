#pragma once
// The main program's shared state: the program's environment, the open data file with one table
// recordset per table, the reserved records of the file, the current account, the view shown with
// the record keys of every view, the back history and focus memory, the register's edit state and
// the per-view options. Every view, menu handler and dialog reads it directly; it is touched only
// by the window-event thread.
#include "platform/db/DaoTypes.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "zel/clsZel.h"

// View numbers: the index of the main window's panel picWindow(i), of gCurrentWindow and of the
// per-view arrays; plus one, the help context of each view.
enum WindowIndexConstants : int32_t {
    wndFinanceOfTheDay = 0,
    wndAccountRegister = 1,
    wndPaymentCalendar = 2,
    wndAccountManager = 3,
    wndInvestmentManager = 4,
    wndChartReport = 5,
    wndPayeesAndCategories = 6,
    wndPlan = 7,           // an empty panel: no command leads to it
    wndOnlineServices = 8, // an empty panel: no command leads to it
    wndAccountDetails = 9,
    wndAccountItemDetails = 10,
    wndPayeeDetails = 11,
    wndCategoryDetails = 12,
    wndClassificationDetails = 13,
    wndChartReportDetails = 14,
    wndBudget = 15,
};
inline constexpr int kWindowCount = 16;

// The title-bar text of a view; views 1, 9, 11, 12 and 13 append the record's name, views 10 and
// 14 set their own heading (empty here).
QString WindowTitleText(int window);

// Program environment, set once by InitGlobals.
extern QString gAppPath;   // the program's data folder, ending in the path separator
extern QString gAppTitle;  // the product name: title of every message box, settings application name
extern QString gHelpFile;  // the help file's full path; empty when none is configured
extern QString gDateFormat; // "Short Date", or "yyyy-M-d" when the regional short date does not read back

// The open data file; gDb is null exactly while no file is open.
extern dao::DatabasePtr gDb;
extern QString gFilePassword;

// One table recordset per table of the data file, in schema order; null while no file is open.
extern dao::RecordsetPtr rsCommonInfo, rsAccount, rsAssociatedAccountInfo, rsAccountItemType, rsPriceType,
    rsAccountItemPriceType, rsAccountItem, rsLatestPriceInfo, rsPriceRecord, rsAccountItemTransactionType,
    rsTransactionNumberType, rsPayee, rsCategory, rsSubCategory, rsBudget, rsCategoryBudgetInfo,
    rsSubCategoryBudgetInfo, rsClassification, rsClassificationItem, rsClassificationSubItem,
    rsTransactionRecord, rsBalanceInfo, rsSplitTransactionInfo, rsPaymentCalendar, rsCheckInfo,
    rsChartReportSubType;

// A table's name and its recordset, for walks over all of them in schema order.
struct TableRecordsetSlot {
    const char* table;
    dao::RecordsetPtr* recordset;
};
const std::array<TableRecordsetSlot, 26>& TableRecordsetSlots();

// Reserved records of the open file (empty text where the row is missing).
extern int32_t gSystemPriceTypeNumber;
extern QString gReservedIncomeTitle, gReservedIncomeShortTitle, gReservedExpenseTitle, gReservedExpenseShortTitle;
extern QString gReservedTransferTo, gReservedTransferFrom, gReservedSplit, gReservedTransfer, gReservedBuyInvestment;
extern QString gNextCheckNumberText, gAdjustBalanceNumberText;
extern int32_t gBudgetNumber;
extern QString gSubCategoryPrefix, gClassificationSubItemPrefix;

// The current account (set only by SetCurrentAccount). Type 255 means there is none: 0 is a valid
// account number, so readers test the type.
extern int32_t gCurrentAccountNumber;
extern QString gCurrentAccountName;
extern int32_t gCurrentAccountType;
extern int32_t gCurrentAccountFlags;
extern bool gHasAssociatedAccount;
extern int32_t gAssociatedAccountNumber;

// View switching, back history and focus memory.
extern int32_t gCurrentWindow;
extern std::array<rt::Variant, kWindowCount> gWindowKey1, gWindowKey2, gWindowKey3;
extern std::array<QPointer<QWidget>, kWindowCount> gWindowFocus; // null: the view's default control
// The back history, four parallel lists; the last entry is the view shown now.
extern std::vector<int32_t> gHistoryWindow;
extern std::vector<rt::Variant> gHistoryKey1, gHistoryKey2, gHistoryKey3;
extern bool gSwitchingWindow;
extern bool gGridEventsEnabled;

// Register state: edit state, orders, appearance, ranges (the last five are also settings).
extern int32_t gEditState;           // 0 no edit, 1 a new transaction, 2 an existing one being changed
extern int32_t gEditTransactionType; // 255 none
extern int32_t gFundOrderType;       // 0 by date, 1 by number, 2 by entry order
extern int32_t gInvestmentOrderType; // 0 by date, 1 by transaction type, 2 by entry order
extern int32_t gAppearanceType, gRangeType, gDateRangeType;
extern bool gShowTransactionEditArea;

// Register and entry-row working state.
extern bool gComboKeyReleased;
extern std::array<bool, 12> gEditFieldChecked;
extern bool gEditHasAccountItem;
extern int32_t gEditRow;
extern int32_t gMaxTransactionTypeCount; // most transaction types of a fund account
extern float gEditRowLineHeight, gGridLineWidth, gFundRegisterMinColWidth, gInvestmentRegisterMinColWidth;
struct LastEntry {
    rt::Date EntryDate;
    QString Text1, Text2;
};
extern LastEntry gLastEntry; // the date of the last transaction entered
extern QString gRegisterQuery, gFundFindCondition, gInvestmentFindCondition;

// View state of the other views.
extern int32_t gChartOfTheDayType;
extern int32_t gPaymentCalendarViewType;
extern int32_t gPaymentCalendarLastYear;
extern int32_t gInvestmentAccountNumber, gInvestmentViewType;
extern int32_t gChartReportType; // 255 none
extern int32_t gCategoryDetailsNumber, gCategoryDetailsRowType;
extern int32_t gCategoryViewType;
extern int32_t gClassificationViewType;
extern int32_t gPayeeDetailsNumber, gPayeesAndCategoriesType;
extern int32_t gPayeeViewType;
extern int32_t gAccountItemDetailsNumber, gClassificationDetailsNumber, gClassificationDetailsRowType;
extern int32_t gCurrentChartReportSubTypeNumber;
extern int32_t gBudgetRangeType, gBudgetRowType, gBudgetViewType, gBudgetRowNumber;
extern int32_t gAccountViewType;

// The one data-file library object of the run; every data-file operation goes through it.
extern clsZel gZel;

// The one chart-and-report library object of the run, made at the first chart or report call.
class clsRavlet;
clsRavlet& gRavlet();

// Gives every item above its initial value (the environment is set by modStart's InitGlobals,
// which calls this for the rest).
void ResetGlobalState();
// Empties the back history.
void ClearHistory();
