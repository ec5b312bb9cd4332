#pragma once
// The vocabulary of the data file: every enumeration that the library's operations take and
// return, and the library's error numbers. The values are stored in the data file's attribute
// and type columns and are used by name in every deliverable, so they never change.
//
// Each enumeration is a set of named 32-bit signed constants. They are unscoped so that a member
// converts to the plain number that the operations take (an operation also accepts values outside
// the enumeration and answers them as its rules say).

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Record fields and operation kinds
// ---------------------------------------------------------------------------------------------

// The language of a data file (CommonInfo.Language).
enum LanguageTypeConstants : int32_t {
    zelLTNone = 255,
    zelLTChineseSimplified = 0,
    zelLTChineseTraditional = 1,
    zelLTEnglish = 2,
};

// The type of an account (Account.AccountType).
enum AccountTypeConstants : int32_t {
    zelATNone = 255,
    zelATSavings = 0,
    zelATChecking = 1,
    zelATBank = 2,
    zelATCash = 3,
    zelATCreditCard = 4,
    zelATAsset = 5,
    zelATLiability = 6,
    zelATCreditorRights = 7,
    zelATInvestment = 8,
    zelATOther = 9,
};

// A bit set of account kinds: 1 fund, 2 investment, 4 counted as assets, 8 counted as liabilities.
enum BasicAccountTypeConstants : int32_t {
    zelBATNone = 0,
    zelBATFund = 1,
    zelBATInvestment = 2,
    zelBATAssets = 4,
    zelBATLiability = 8,
    zelBATFundAssets = 5,
    zelBATFundLiability = 9,
    zelBATInvestmentAssets = 6,
    zelBATAll = 15,
};

// The attribute of an account-item type; every value but 0 marks a built-in row.
enum AccountItemTypeAttrConstants : int32_t {
    zelAITANone = 255,
    zelAITAUser = 0,
    zelAITACommon = 1,
    zelAITAInvestmentStock = 2,
    zelAITAInvestmentBond = 3,
    zelAITAInvestmentForeignExchange = 4,
    zelAITAInvestmentStamp = 5,
    zelAITAInvestmentRealEstate = 6,
    zelAITAInvestmentCurio = 7,
    zelAITAInvestmentGem = 8,
    zelAITAInvestmentGold = 9,
    zelAITAInvestmentGoods = 10,
};

// The attribute of a price type; 1 is the built-in system price that values investment accounts.
enum PriceTypeAttrConstants : int32_t {
    zelPTANone = 255,
    zelPTAUser = 0,
    zelPTASystem = 1,
};

// Where a price record came from (PriceRecord.PriceSourceType).
enum PriceSourceTypeConstants : int32_t {
    zelPSTNone = 255,
    zelPSTBuy = 0,
    zelPSTSell = 1,
    zelPSTUpdate = 2,
};

// The type of a transaction. 1 to 9 belong to investment accounts; 15 and 16 are the transfers of
// liability and creditor-rights accounts.
enum TransactionTypeConstants : int32_t {
    zelTTNone = 255,
    zelTTAny = 0,
    zelTTSplitShares = 1,
    zelTTBuy = 2,
    zelTTSell = 3,
    zelTTDivident = 4,
    zelTTReinvestDivident = 5,
    zelTTInterest = 6,
    zelTTReinvestInterest = 7,
    zelTTOtherIncome = 8,
    zelTTOtherExpense = 9,
    zelTTIncrease = 10,
    zelTTDecrease = 11,
    zelTTTransfer = 12,
    zelTTCheck = 13,
    zelTTATM = 14,
    zelTTTransferTo = 15,
    zelTTTransferFrom = 16,
};

// The attribute of a transaction-number kind.
enum TransactionNumberTypeAttrConstants : int32_t {
    zelTNTANone = 255,
    zelTNTAUser = 0,
    zelTNTANextCheckNumber = 1,
    zelTNTAATM = 2,
    zelTNTAAdjustBalance = 3,
};

// The type of a category; 2 marks the reserved rows that are neither income nor expense.
enum CategoryTypeConstants : int32_t {
    zelCTNone = 255,
    zelCTIncome = 0,
    zelCTExpense = 1,
    zelCTReserved = 2,
};

// The attribute of a category; every value but 0 marks a reserved row.
enum CategoryAttrConstants : int32_t {
    zelCANone = 255,
    zelCACommon = 0,
    zelCAIncomeTransferFromDeletedAccount = 1,
    zelCAExpenseTransferToDeletedAccount = 2,
    zelCAReservedIncomeTitle = 3,
    zelCAReservedIncomeShortTitle = 4,
    zelCAReservedExpenseTitle = 5,
    zelCAReservedExpenseShortTitle = 6,
    zelCAReservedTransferTo = 7,
    zelCAReservedTransferFrom = 8,
    zelCAReservedSplit = 9,
    zelCAReservedTransfer = 10,
    zelCAReservedBuyInvestment = 11,
};

// The attribute of a budget.
enum BudgetAttrConstants : int32_t {
    zelBANone = 255,
    zelBAUser = 0,
    zelBASystem = 1,
};

// Reconcile flags: the own account's state in the low four bits, the to-or-fund account's state
// times 16, and 128 for a transaction that carries a price record.
enum TransactionFlagTypeConstants : int32_t {
    zelTFTNone = 255,
    zelTFTUnreconciled = 0,
    zelTFTCleared = 1,
    zelTFTReconciled = 2,
    zelTFTToOrFundAccountTransactionFlag = 16,
    zelTFTPriceRecordTransaction = 128,
};

// The kind of a TransactionRecord row; the split kinds are the common kinds plus 4.
enum TransactionRecordTypeConstants : int32_t {
    zelTRTNone = 255,
    zelTRTCommon = 0,
    zelTRTVoid = 1,
    zelTRTPaymentCalendar = 2,
    zelTRTSplit = 4,
    zelTRTVoidSplit = 5,
    zelTRTPaymentCalendarSplit = 6,
    zelTRTTempSplit = 32,
    zelTRTSaveTempSplit = 64,
    zelTRTDelete = 128,
};

// The frequency of a scheduled transaction.
enum FrequencyTypeConstants : int32_t {
    zelFTNone = 255,
    zelFTOnlyOnce = 0,
    zelFTDaily = 1,
    zelFTWeekly = 2,
    zelFTBiweekly = 3,
    zelFTSemimonthly = 4,
    zelFTMonthly = 5,
    zelFTBimonthly = 6,
    zelFTQuarterly = 7,
    zelFTSemiannually = 8,
    zelFTAnnually = 9,
    zelFTBiannually = 10,
};

// The group of a chart-and-report definition.
enum ChartReportTypeConstants : int32_t {
    zelCRTNone = 255,
    zelCRTSpendingHabits = 0,
    zelCRTWhatIHave = 1,
    zelCRTWhatIOwe = 2,
    zelCRTInvestments = 3,
    zelCRTMyFavorites = 4,
    zelCRTReserved = 5,
    zelCRTBasicChartReport = 6,
    zelCRTBudget = 7,
};

// Which built-in chart or report a definition is (1 to 59); 0 is a definition of the user's own.
enum ChartReportSubTypeAttrConstants : int32_t {
    zelCRSTANone = 255,
    zelCRSTAUser = 0,
    zelCRSTASHWhereTheMoneyGoes = 1,
    zelCRSTASHWhoTheMoneyGoesTo = 2,
    zelCRSTASHCashFlow = 3,
    zelCRSTASHIncomeVsSpending = 4,
    zelCRSTAWIHNetWorth = 5,
    zelCRSTAWIHAccountBalances = 6,
    zelCRSTAWIHAccountDetails = 7,
    zelCRSTAWIHDebtor = 8,
    zelCRSTAWIOUpcomingBills = 9,
    zelCRSTAWIOUpcomingBillsAndDeposits = 10,
    zelCRSTAWIOCreditCardDebt = 11,
    zelCRSTAWIOCreditor = 12,
    zelCRSTAINVPortfolioValueByInvestmentAccount = 13,
    zelCRSTAINVPortfolioValueByInvestmentType = 14,
    zelCRSTAINVPerformanceByInvestmentAccount = 15,
    zelCRSTAINVPerformanceByInvestmentType = 16,
    zelCRSTAINVPriceHistory = 17,
    zelCRSTARESAssetsAndLiabilities = 18,
    zelCRSTARESIncomeAndExpenses = 19,
    zelCRSTARESCurrentAssets = 20,
    zelCRSTARESCurrentLiabilities = 21,
    zelCRSTARESIncomeForLastMonth = 22,
    zelCRSTARESExpensesForLastMonth = 23,
    zelCRSTARESPortfolioValue = 24,
    zelCRSTARESAccountBalance = 25,
    zelCRSTARESAccountPriceHistory = 26,
    zelCRSTARESAccountItemPriceHistory = 27,
    zelCRSTARESPayeeActivity = 28,
    zelCRSTARESCategoryActivity = 29,
    zelCRSTARESClassificationActivity = 30,
    zelCRSTARESCurrentAssetsAndLiabilities = 31,
    zelCRSTARESIncomeAndExpensesForLastMonth = 32,
    zelCRSTARESIncomeAndExpensesForLast30Days = 33,
    zelCRSTARESIncomeAndExpensesForCurrentMonth = 34,
    zelCRSTARESIncomeForLast30Days = 35,
    zelCRSTARESExpensesForLast30Days = 36,
    zelCRSTARESIncomeForCurrentMonth = 37,
    zelCRSTARESExpensesForCurrentMonth = 38,
    zelCRSTABCRCurrentAssetsAndLiabilities = 39,
    zelCRSTABCRIncomeAndExpensesForLastMonth = 40,
    zelCRSTABCRIncomeAndExpensesForLast30Days = 41,
    zelCRSTABCRIncomeAndExpensesForCurrentMonth = 42,
    zelCRSTABCRCurrentAssets = 43,
    zelCRSTABCRCurrentLiabilities = 44,
    zelCRSTABCRIncomeForLastMonth = 45,
    zelCRSTABCRExpensesForLastMonth = 46,
    zelCRSTABCRIncomeForLast30Days = 47,
    zelCRSTABCRExpensesForLast30Days = 48,
    zelCRSTABCRIncomeForCurrentMonth = 49,
    zelCRSTABCRExpensesForCurrentMonth = 50,
    zelCRSTABCRIncomeForToday = 51,
    zelCRSTABCRExpensesForToday = 52,
    zelCRSTABCRPortfolioValue = 53,
    zelCRSTAWIHUpcomingDeposits = 54,
    zelCRSTABCRIncomeVsSpendingForLastMonth = 55,
    zelCRSTABCRIncomeVsSpendingForLast30Days = 56,
    zelCRSTABCRIncomeVsSpendingForCurrentMonth = 57,
    zelCRSTABUDMyBudget = 58,
    zelCRSTABUDHowIamDoingOnMyBudget = 59,
};

// Whether a definition is shown as a chart or as a report.
enum ChartOrReportTypeConstants : int32_t {
    zelCORTNone = 255,
    zelCORTChart = 0,
    zelCORTReport = 1,
};

// The chart type of a definition.
enum ChartTypeConstants : int32_t {
    zelCHTNone = 255,
    zelCHTLine = 0,
    zelCHTBar = 1,
    zelCHTPie = 2,
};

// The date range of a chart or report.
enum DateRangeTypeConstants : int32_t {
    zelDRTNone = 255,
    zelDRTAllDates = 0,
    zelDRTAllToDate = 1,
    zelDRTCurrentMonth = 2,
    zelDRTCurrentYear = 3,
    zelDRTMonthToDate = 4,
    zelDRTYearToDate = 5,
    zelDRTPreviousMonth = 6,
    zelDRTPreviousYear = 7,
    zelDRTLast30Days = 8,
    zelDRTLast3Months = 9,
    zelDRTLast6Months = 10,
    zelDRTLast12Months = 11,
    zelDRTAllToOneDate = 12,
    zelDRTLastSeveralDays = 13,
    zelDRTLastSeveralMonths = 14,
    zelDRTCustomDate = 15,
};

// The direction in which a transaction type moves an account.
enum IncreaseOrDecreaseTypeConstants : int32_t {
    zelIODTNone = -1,
    zelIODTIncrease = 0,
    zelIODTDecrease = 1,
};

// The order of a fund account's register, in which its running balances are stored.
enum FundTransactionViewOrderTypeConstants : int32_t {
    zelFTVOTNone = -1,
    zelFTVOTByDate = 0,
    zelFTVOTByNumber = 1,
    zelFTVOTByEntryOrder = 2,
};

// What a record operation is asked to do; 8 plus a kind only asks whether it may be done.
enum ModifyTableRecordTypeConstants : int32_t {
    zelMTRTNew = 1,
    zelMTRTEdit = 2,
    zelMTRTDel = 4,
    zelMTRTIfCanModify = 8,
    zelMTRTIfCanNew = 9,
    zelMTRTIfCanEdit = 10,
    zelMTRTIfCanDel = 12,
};

// The operations on temporary split rows.
enum ModifyTempSplitTransactionRecordTypeConstants : int32_t {
    zelMTSTRTCopyFromSplit = 0,
    zelMTSTRTCopyFromSaveTempSplit = 1,
    zelMTSTRTCopyToSaveTempSplit = 2,
    zelMTSTRTDelAllTempSplit = 3,
    zelMTSTRTDelAllSaveTempSplit = 4,
    zelMTSTRTChangeParentAccountNumber = 5,
    zelMTSTRTSetParentTransactionRecordNumber = 6,
};

// The kinds of price maintenance.
enum UpdatePriceTypeConstants : int32_t {
    zelUPTAutoUpdateByTransaction = 0,
    zelUPTAutoUpdateByDelTransaction = 1,
    zelUPTAutoUpdateByVoidTransaction = 2,
    zelUPTAutoUpdateByAllTransaction = 3,
    zelUPTAutoUpdateByAllTransactionForAllAccountItem = 4,
    zelUPTUserUpdate = 5,
    zelUPTDel = 6,
    zelUPTUpdateLatestPrice = 7,
    zelUPTUpdateLatestPriceForAllAccountItem = 8,
};

// The kinds of balance computation.
enum CalcBalanceTypeConstants : int32_t {
    zelCBTFundReCalcTransaction = 0,
    zelCBTFundReCalcAllTransaction = 1,
    zelCBTFundReCalcAllTransactionForAllAccount = 2,
    zelCBTInvestmentAccountItemQuantityChange = 3,
    zelCBTInvestmentAccountItemPriceChange = 4,
    zelCBTInvestmentAccountItemPriceChangeForAllAccount = 5,
    zelCBTInvestmentReCalcBalanceByAllTransaction = 6,
    zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount = 7,
};

// The library's error numbers: severity error, facility 4, codes 0x201 to 0x213, held as the
// signed 32-bit values (0x80040201 is -2147220991) so that they compare equal to rt::Error::number().
enum ZelErrNumberConstants : int32_t {
    zelENCancel = static_cast<int32_t>(0x80040201u),
    zelENAccountItemHasTransaction = static_cast<int32_t>(0x80040202u),
    zelENCannotRepairDatabase = static_cast<int32_t>(0x80040203u),
    zelENChartReportSubTypeTitleCannotBeEmpty = static_cast<int32_t>(0x80040204u),
    zelENDataIsTooBig = static_cast<int32_t>(0x80040205u),
    zelENFatalErr = static_cast<int32_t>(0x80040206u),
    zelENHasNotLatestPrice = static_cast<int32_t>(0x80040207u),
    zelENHasNotTransaction = static_cast<int32_t>(0x80040208u),
    zelENInvalidPara = static_cast<int32_t>(0x80040209u),
    zelENLiaOrCRAccountCannotTransferToLiaOrCRAccount = static_cast<int32_t>(0x8004020Au),
    zelENNameCannotBeEmpty = static_cast<int32_t>(0x8004020Bu),
    zelENNameIsBeingUsed = static_cast<int32_t>(0x8004020Cu),
    zelENNameIsReserved = static_cast<int32_t>(0x8004020Du),
    zelENPrefixIsReserved = static_cast<int32_t>(0x8004020Eu),
    zelENRecordIsReserved = static_cast<int32_t>(0x8004020Fu),
    zelENTableIsFull = static_cast<int32_t>(0x80040210u),
    zelENTransactionNumberTypeTransactionNumberCannotBeEmpty = static_cast<int32_t>(0x80040211u),
    zelENTransactionNumberTypeTransactionNumberIsBeingUsed = static_cast<int32_t>(0x80040212u),
    zelENWantingPara = static_cast<int32_t>(0x80040213u),
};

// ---------------------------------------------------------------------------------------------
// Selectors of the vocabulary queries (the first argument of each Get...Info member)
// ---------------------------------------------------------------------------------------------

enum GetAccountTypeInfoTypeConstants : int32_t {
    zelAccountTypeName = 0,
    zelAccountTypeBasicAccountType = 1,
    zelAccountTypeComment = 2,
    zelAccountTypeColumnBoolean = 3,
    zelAccountTypeColumnString = 4,
    zelAccountTypePayeeTitle = 5,
    zelAccountTypeDecreaseTitle = 6,
    zelAccountTypeIncreaseTitle = 7,
    zelAccountTypeIconKey = 8,
    zelAccountTypeLargeIconImageList = 9,
    zelAccountTypeSmallIconImageList = 10,
};

enum GetBasicAccountTypeInfoTypeConstants : int32_t {
    zelBasicAccountTypeName = 0,
    zelBasicAccountTypeAccountTypeCollection = 1,
    zelBasicAccountTypeAssociatedAccountTypeCollection = 2,
    zelBasicAccountTypeHasAccountItemBasicAccountTypeCollection = 3,
    zelBasicAccountTypeMaxPayeeTitleLen = 4,
    zelBasicAccountTypeMaxTransactionTypeCount = 5,
    zelBasicAccountTypeMaxTransactionTypeNameLen = 6,
    zelBasicAccountTypeMaxTransactionEditAreaRows = 7,
};

enum GetTransactionEditAreaInfoTypeConstants : int32_t {
    zelTransactionEditAreaRows0 = 0,
    zelTransactionEditAreaRows1 = 1,
    zelTransactionEditAreaRows2 = 2,
};

enum GetFundAccountTransactionTypeInfoTypeConstants : int32_t {
    zelFundAccountTransactionTypeCollection = 0,
    zelFundAccountTransactionTypeName = 1,
    zelFundAccountTransactionTypeColumnBoolean = 2,
    zelFundAccountTransactionTypeColumnString = 3,
    zelFundAccountTransactionTypeIncreaseOrDecreaseType = 4,
    zelFundAccountTransactionTypeReverseTransactionType = 5,
};

enum GetBasicAccountTransactionTypeInfoTypeConstants : int32_t {
    zelBasicAccountTransactionTypeCollection = 0,
    zelBasicAccountTransactionTypeName = 1,
    zelBasicAccountTransactionTypeColumnBoolean = 2,
    zelBasicAccountTransactionTypeColumnString = 3,
    zelBasicAccountTransactionTypeIfCanOK = 4,
    zelBasicAccountTransactionTypeIncreaseOrDecreaseType = 5,
    zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType = 6,
    zelBasicAccountTransactionTypeReverseTransactionType = 7,
    zelBasicAccountTransactionTypeCategoryReservedType = 8,
};

enum GetAccountItemTypeInfoTypeConstants : int32_t {
    zelAccountItemTypeIfIsReserved = 0,
    zelAccountItemTypeColumnBoolean = 1,
    zelAccountItemTypeColumnString = 2,
};

enum GetPriceTypeInfoTypeConstants : int32_t {
    zelPriceTypeIfIsReserved = 0,
};

enum GetPriceSourceTypeInfoTypeConstants : int32_t {
    zelPriceSourceTypeName = 0,
    zelPriceSourceTypeMaxNameLen = 1,
};

enum GetTransactionNumberTypeInfoTypeConstants : int32_t {
    zelTransactionNumberTypeIfIsReserved = 0,
};

enum GetCategoryInfoTypeConstants : int32_t {
    zelCategoryIfIsReserved = 0,
    zelCategoryIfShow = 1,
};

enum GetSubCategoryInfoTypeConstants : int32_t {
    zelSubCategoryPrefixInList = 0,
};

enum GetClassificationSubItemInfoTypeConstants : int32_t {
    zelClassificationSubItemPrefixInList = 0,
};

enum GetTransactionFlagTypeInfoTypeConstants : int32_t {
    zelTransactionFlagTypeCollection = 0,
    zelTransactionFlagTypeName = 1,
    zelTransactionFlagTypeMark = 2,
    zelTransactionFlagTypeAccessKey = 3,
};

enum GetFrequencyTypeInfoTypeConstants : int32_t {
    zelFrequencyTypeCollection = 0,
    zelFrequencyTypeName = 1,
    zelFrequencyTypeIfHasExtInfo = 2,
    zelFrequencyTypeIfHasLastDueDate = 3,
};

enum GetChartReportTypeInfoTypeConstants : int32_t {
    zelChartReportTypeCollection = 0,
    zelChartReportTypeName = 1,
};

enum GetChartReportSubTypeInfoTypeConstants : int32_t {
    zelChartReportSubTypeIfCanBeChartOrReportType = 0,
    zelChartReportSubTypeIfCanBeChartType = 1,
    zelChartReportSubTypeIfCanBeDateRangeType = 2,
    zelChartReportSubTypeIfCanChangeTitle = 3,
    zelChartReportSubTypeIfHasParameter = 4,
    zelChartReportSubTypeDefaultChartOrReportType = 5,
    zelChartReportSubTypeDefaultChartType = 6,
    zelChartReportSubTypeDefaultLegend = 7,
    zelChartReportSubTypeDefaultDateRangeType = 8,
    zelChartReportSubTypeDefaultTitle = 9,
    zelChartReportSubTypeDefaultDateRangeExtInfo = 10,
    zelChartReportSubTypeIfAvailable = 11,
};

enum GetChartTypeInfoTypeConstants : int32_t {
    zelChartTypeCollection = 0,
    zelChartTypeName = 1,
};

enum GetDateRangeTypeInfoTypeConstants : int32_t {
    zelDateRangeTypeCollection = 0,
    zelDateRangeTypeName = 1,
    zelDateRangeTypeDescription = 2,
    zelDateRangeTypeExtInfoLabel1 = 3,
    zelDateRangeTypeExtInfoLabel2 = 4,
    zelDateRangeTypeIfHasExtInfo = 5,
    zelDateRangeTypeIfHasFromDate = 6,
    zelDateRangeTypeIfHasToDate = 7,
};
