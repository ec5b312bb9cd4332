// Every enumeration of the library with every member and its value. The table is the
// published contract between the deliverables and the values stored in data files.
#include <gtest/gtest.h>

#include "zel/ZelEnums.h"

namespace {

// One enumerator checked against its contract: the stringized name for failure messages, the value
// the compiler gives the enumerator, and the value the data files rely on.
struct Member {
    const char* name;
    // Widened to long long so that 255, -1 and values down to -2147220991 all fit one type and
    // compare without truncation or sign change.
    long long actual;
    long long expected;
};

// Builds a Member from one enumerator, with #name stringizing the identifier: M(zelLTEnglish, 2)
// gives {"zelLTEnglish", zelLTEnglish as long long, 2}. It is undefined after the last table, so
// the short name reaches no further.
#define M(name, value) {#name, static_cast<long long>(name), value}

// The None member sits at 255 in most families here, outside the 0-based run of real members; the
// IncreaseOrDecrease and FundTransactionViewOrder families below use -1 instead.
const Member kLanguageTypeConstants[] = {
    M(zelLTNone, 255),
    M(zelLTChineseSimplified, 0),
    M(zelLTChineseTraditional, 1),
    M(zelLTEnglish, 2),
};
// Account types are numbered 0 to 9 without gaps, so a stored value above 9 other than 255 matches
// no member.
const Member kAccountTypeConstants[] = {
    M(zelATNone, 255),
    M(zelATSavings, 0),
    M(zelATChecking, 1),
    M(zelATBank, 2),
    M(zelATCash, 3),
    M(zelATCreditCard, 4),
    M(zelATAsset, 5),
    M(zelATLiability, 6),
    M(zelATCreditorRights, 7),
    M(zelATInvestment, 8),
    M(zelATOther, 9),
};
// Bit flags rather than a sequence: Fund 1, Investment 2, Assets 4, Liability 8. The combined
// members are their ORs, e.g. FundAssets 5 = 1|4, FundLiability 9 = 1|8, InvestmentAssets 6 = 2|4
// and All 15 = 1|2|4|8. None is 0 here, not 255, so it is the empty set of bits.
const Member kBasicAccountTypeConstants[] = {
    M(zelBATNone, 0),
    M(zelBATFund, 1),
    M(zelBATInvestment, 2),
    M(zelBATAssets, 4),
    M(zelBATLiability, 8),
    M(zelBATFundAssets, 5),
    M(zelBATFundLiability, 9),
    M(zelBATInvestmentAssets, 6),
    M(zelBATAll, 15),
};
// The Investment attributes 2 through 10 follow User 0 and Common 1 without gaps.
const Member kAccountItemTypeAttrConstants[] = {
    M(zelAITANone, 255),
    M(zelAITAUser, 0),
    M(zelAITACommon, 1),
    M(zelAITAInvestmentStock, 2),
    M(zelAITAInvestmentBond, 3),
    M(zelAITAInvestmentForeignExchange, 4),
    M(zelAITAInvestmentStamp, 5),
    M(zelAITAInvestmentRealEstate, 6),
    M(zelAITAInvestmentCurio, 7),
    M(zelAITAInvestmentGem, 8),
    M(zelAITAInvestmentGold, 9),
    M(zelAITAInvestmentGoods, 10),
};
// User 0 and System 1 with None 255, the same shape as the BudgetAttr family below.
const Member kPriceTypeAttrConstants[] = {
    M(zelPTANone, 255),
    M(zelPTAUser, 0),
    M(zelPTASystem, 1),
};
const Member kPriceSourceTypeConstants[] = {
    M(zelPSTNone, 255),
    M(zelPSTBuy, 0),
    M(zelPSTSell, 1),
    M(zelPSTUpdate, 2),
};
const Member kTransactionTypeConstants[] = {
    M(zelTTNone, 255),
    M(zelTTAny, 0),
    M(zelTTSplitShares, 1),
    M(zelTTBuy, 2),
    M(zelTTSell, 3),
    M(zelTTDivident, 4),
    M(zelTTReinvestDivident, 5),
    M(zelTTInterest, 6),
    M(zelTTReinvestInterest, 7),
    M(zelTTOtherIncome, 8),
    M(zelTTOtherExpense, 9),
    M(zelTTIncrease, 10),
    M(zelTTDecrease, 11),
    M(zelTTTransfer, 12),
    M(zelTTCheck, 13),
    M(zelTTATM, 14),
    M(zelTTTransferTo, 15),
    M(zelTTTransferFrom, 16),
};
const Member kTransactionNumberTypeAttrConstants[] = {
    M(zelTNTANone, 255),
    M(zelTNTAUser, 0),
    M(zelTNTANextCheckNumber, 1),
    M(zelTNTAATM, 2),
    M(zelTNTAAdjustBalance, 3),
};
// Reserved 2 follows Income 0 and Expense 1.
const Member kCategoryTypeConstants[] = {
    M(zelCTNone, 255),
    M(zelCTIncome, 0),
    M(zelCTExpense, 1),
    M(zelCTReserved, 2),
};
// Common 0 comes first; values 1 to 11 are the special categories whose visibility the tables test
// checks case by case.
const Member kCategoryAttrConstants[] = {
    M(zelCANone, 255),
    M(zelCACommon, 0),
    M(zelCAIncomeTransferFromDeletedAccount, 1),
    M(zelCAExpenseTransferToDeletedAccount, 2),
    M(zelCAReservedIncomeTitle, 3),
    M(zelCAReservedIncomeShortTitle, 4),
    M(zelCAReservedExpenseTitle, 5),
    M(zelCAReservedExpenseShortTitle, 6),
    M(zelCAReservedTransferTo, 7),
    M(zelCAReservedTransferFrom, 8),
    M(zelCAReservedSplit, 9),
    M(zelCAReservedTransfer, 10),
    M(zelCAReservedBuyInvestment, 11),
};
const Member kBudgetAttrConstants[] = {
    M(zelBANone, 255),
    M(zelBAUser, 0),
    M(zelBASystem, 1),
};
// Reconcile states 0 to 2 are plain values, while 16 and 128 are single bits above that range, so
// OR-ing one of them onto a state keeps both recoverable.
const Member kTransactionFlagTypeConstants[] = {
    M(zelTFTNone, 255),
    M(zelTFTUnreconciled, 0),
    M(zelTFTCleared, 1),
    M(zelTFTReconciled, 2),
    M(zelTFTToOrFundAccountTransactionFlag, 16),
    M(zelTFTPriceRecordTransaction, 128),
};
// Mixed encoding: Void 1, PaymentCalendar 2 and Split 4 are bits whose ORs give VoidSplit 5 = 1|4
// and PaymentCalendarSplit 6 = 2|4. TempSplit 32, SaveTempSplit 64 and Delete 128 are further
// single bits.
const Member kTransactionRecordTypeConstants[] = {
    M(zelTRTNone, 255),
    M(zelTRTCommon, 0),
    M(zelTRTVoid, 1),
    M(zelTRTPaymentCalendar, 2),
    M(zelTRTSplit, 4),
    M(zelTRTVoidSplit, 5),
    M(zelTRTPaymentCalendarSplit, 6),
    M(zelTRTTempSplit, 32),
    M(zelTRTSaveTempSplit, 64),
    M(zelTRTDelete, 128),
};
// OnlyOnce is 0 and the recurring frequencies run 1 to 10, from Daily to Biannually.
const Member kFrequencyTypeConstants[] = {
    M(zelFTNone, 255),
    M(zelFTOnlyOnce, 0),
    M(zelFTDaily, 1),
    M(zelFTWeekly, 2),
    M(zelFTBiweekly, 3),
    M(zelFTSemimonthly, 4),
    M(zelFTMonthly, 5),
    M(zelFTBimonthly, 6),
    M(zelFTQuarterly, 7),
    M(zelFTSemiannually, 8),
    M(zelFTAnnually, 9),
    M(zelFTBiannually, 10),
};
const Member kChartReportTypeConstants[] = {
    M(zelCRTNone, 255),
    M(zelCRTSpendingHabits, 0),
    M(zelCRTWhatIHave, 1),
    M(zelCRTWhatIOwe, 2),
    M(zelCRTInvestments, 3),
    M(zelCRTMyFavorites, 4),
    M(zelCRTReserved, 5),
    M(zelCRTBasicChartReport, 6),
    M(zelCRTBudget, 7),
};
// Values run 0 to 59 without gaps in declaration order. zelCRSTAWIHUpcomingDeposits at 54 sits
// among the BCR members, so the numbers follow declaration, not the grouping suggested by the name
// prefixes.
const Member kChartReportSubTypeAttrConstants[] = {
    M(zelCRSTANone, 255),
    M(zelCRSTAUser, 0),
    M(zelCRSTASHWhereTheMoneyGoes, 1),
    M(zelCRSTASHWhoTheMoneyGoesTo, 2),
    M(zelCRSTASHCashFlow, 3),
    M(zelCRSTASHIncomeVsSpending, 4),
    M(zelCRSTAWIHNetWorth, 5),
    M(zelCRSTAWIHAccountBalances, 6),
    M(zelCRSTAWIHAccountDetails, 7),
    M(zelCRSTAWIHDebtor, 8),
    M(zelCRSTAWIOUpcomingBills, 9),
    M(zelCRSTAWIOUpcomingBillsAndDeposits, 10),
    M(zelCRSTAWIOCreditCardDebt, 11),
    M(zelCRSTAWIOCreditor, 12),
    M(zelCRSTAINVPortfolioValueByInvestmentAccount, 13),
    M(zelCRSTAINVPortfolioValueByInvestmentType, 14),
    M(zelCRSTAINVPerformanceByInvestmentAccount, 15),
    M(zelCRSTAINVPerformanceByInvestmentType, 16),
    M(zelCRSTAINVPriceHistory, 17),
    M(zelCRSTARESAssetsAndLiabilities, 18),
    M(zelCRSTARESIncomeAndExpenses, 19),
    M(zelCRSTARESCurrentAssets, 20),
    M(zelCRSTARESCurrentLiabilities, 21),
    M(zelCRSTARESIncomeForLastMonth, 22),
    M(zelCRSTARESExpensesForLastMonth, 23),
    M(zelCRSTARESPortfolioValue, 24),
    M(zelCRSTARESAccountBalance, 25),
    M(zelCRSTARESAccountPriceHistory, 26),
    M(zelCRSTARESAccountItemPriceHistory, 27),
    M(zelCRSTARESPayeeActivity, 28),
    M(zelCRSTARESCategoryActivity, 29),
    M(zelCRSTARESClassificationActivity, 30),
    M(zelCRSTARESCurrentAssetsAndLiabilities, 31),
    M(zelCRSTARESIncomeAndExpensesForLastMonth, 32),
    M(zelCRSTARESIncomeAndExpensesForLast30Days, 33),
    M(zelCRSTARESIncomeAndExpensesForCurrentMonth, 34),
    M(zelCRSTARESIncomeForLast30Days, 35),
    M(zelCRSTARESExpensesForLast30Days, 36),
    M(zelCRSTARESIncomeForCurrentMonth, 37),
    M(zelCRSTARESExpensesForCurrentMonth, 38),
    M(zelCRSTABCRCurrentAssetsAndLiabilities, 39),
    M(zelCRSTABCRIncomeAndExpensesForLastMonth, 40),
    M(zelCRSTABCRIncomeAndExpensesForLast30Days, 41),
    M(zelCRSTABCRIncomeAndExpensesForCurrentMonth, 42),
    M(zelCRSTABCRCurrentAssets, 43),
    M(zelCRSTABCRCurrentLiabilities, 44),
    M(zelCRSTABCRIncomeForLastMonth, 45),
    M(zelCRSTABCRExpensesForLastMonth, 46),
    M(zelCRSTABCRIncomeForLast30Days, 47),
    M(zelCRSTABCRExpensesForLast30Days, 48),
    M(zelCRSTABCRIncomeForCurrentMonth, 49),
    M(zelCRSTABCRExpensesForCurrentMonth, 50),
    M(zelCRSTABCRIncomeForToday, 51),
    M(zelCRSTABCRExpensesForToday, 52),
    M(zelCRSTABCRPortfolioValue, 53),
    M(zelCRSTAWIHUpcomingDeposits, 54),
    M(zelCRSTABCRIncomeVsSpendingForLastMonth, 55),
    M(zelCRSTABCRIncomeVsSpendingForLast30Days, 56),
    M(zelCRSTABCRIncomeVsSpendingForCurrentMonth, 57),
    M(zelCRSTABUDMyBudget, 58),
    M(zelCRSTABUDHowIamDoingOnMyBudget, 59),
};
const Member kChartOrReportTypeConstants[] = {
    M(zelCORTNone, 255),
    M(zelCORTChart, 0),
    M(zelCORTReport, 1),
};
const Member kChartTypeConstants[] = {
    M(zelCHTNone, 255),
    M(zelCHTLine, 0),
    M(zelCHTBar, 1),
    M(zelCHTPie, 2),
};
// AllDates through CustomDate take 0 to 15 without gaps.
const Member kDateRangeTypeConstants[] = {
    M(zelDRTNone, 255),
    M(zelDRTAllDates, 0),
    M(zelDRTAllToDate, 1),
    M(zelDRTCurrentMonth, 2),
    M(zelDRTCurrentYear, 3),
    M(zelDRTMonthToDate, 4),
    M(zelDRTYearToDate, 5),
    M(zelDRTPreviousMonth, 6),
    M(zelDRTPreviousYear, 7),
    M(zelDRTLast30Days, 8),
    M(zelDRTLast3Months, 9),
    M(zelDRTLast6Months, 10),
    M(zelDRTLast12Months, 11),
    M(zelDRTAllToOneDate, 12),
    M(zelDRTLastSeveralDays, 13),
    M(zelDRTLastSeveralMonths, 14),
    M(zelDRTCustomDate, 15),
};
// None is -1 here rather than 255, so the underlying type of this enumeration must hold a negative
// value.
const Member kIncreaseOrDecreaseTypeConstants[] = {
    M(zelIODTNone, -1),
    M(zelIODTIncrease, 0),
    M(zelIODTDecrease, 1),
};
// Also -1 for None, with the three real orders at 0 to 2.
const Member kFundTransactionViewOrderTypeConstants[] = {
    M(zelFTVOTNone, -1),
    M(zelFTVOTByDate, 0),
    M(zelFTVOTByNumber, 1),
    M(zelFTVOTByEntryOrder, 2),
};
// New 1, Edit 2 and Del 4 are bits, and IfCanModify 8 is a flag OR-ed onto them: IfCanNew 9 = 8|1,
// IfCanEdit 10 = 8|2, IfCanDel 12 = 8|4. There is no None member and no zero value.
const Member kModifyTableRecordTypeConstants[] = {
    M(zelMTRTNew, 1),
    M(zelMTRTEdit, 2),
    M(zelMTRTDel, 4),
    M(zelMTRTIfCanModify, 8),
    M(zelMTRTIfCanNew, 9),
    M(zelMTRTIfCanEdit, 10),
    M(zelMTRTIfCanDel, 12),
};
// Operation codes 0 to 6 with no None member; 0 is a real operation (CopyFromSplit), not an
// absence.
const Member kModifyTempSplitTransactionRecordTypeConstants[] = {
    M(zelMTSTRTCopyFromSplit, 0),
    M(zelMTSTRTCopyFromSaveTempSplit, 1),
    M(zelMTSTRTCopyToSaveTempSplit, 2),
    M(zelMTSTRTDelAllTempSplit, 3),
    M(zelMTSTRTDelAllSaveTempSplit, 4),
    M(zelMTSTRTChangeParentAccountNumber, 5),
    M(zelMTSTRTSetParentTransactionRecordNumber, 6),
};
// Like the other command families below, these start at 0 and have no None sentinel.
const Member kUpdatePriceTypeConstants[] = {
    M(zelUPTAutoUpdateByTransaction, 0),
    M(zelUPTAutoUpdateByDelTransaction, 1),
    M(zelUPTAutoUpdateByVoidTransaction, 2),
    M(zelUPTAutoUpdateByAllTransaction, 3),
    M(zelUPTAutoUpdateByAllTransactionForAllAccountItem, 4),
    M(zelUPTUserUpdate, 5),
    M(zelUPTDel, 6),
    M(zelUPTUpdateLatestPrice, 7),
    M(zelUPTUpdateLatestPriceForAllAccountItem, 8),
};
const Member kCalcBalanceTypeConstants[] = {
    M(zelCBTFundReCalcTransaction, 0),
    M(zelCBTFundReCalcAllTransaction, 1),
    M(zelCBTFundReCalcAllTransactionForAllAccount, 2),
    M(zelCBTInvestmentAccountItemQuantityChange, 3),
    M(zelCBTInvestmentAccountItemPriceChange, 4),
    M(zelCBTInvestmentAccountItemPriceChangeForAllAccount, 5),
    M(zelCBTInvestmentReCalcBalanceByAllTransaction, 6),
    M(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, 7),
};
// From here on the families are selectors for the Get...Info queries. Each numbers, 0-based in
// declaration order, the pieces of information one query can return.
const Member kGetAccountTypeInfoTypeConstants[] = {
    M(zelAccountTypeName, 0),
    M(zelAccountTypeBasicAccountType, 1),
    M(zelAccountTypeComment, 2),
    M(zelAccountTypeColumnBoolean, 3),
    M(zelAccountTypeColumnString, 4),
    M(zelAccountTypePayeeTitle, 5),
    M(zelAccountTypeDecreaseTitle, 6),
    M(zelAccountTypeIncreaseTitle, 7),
    M(zelAccountTypeIconKey, 8),
    M(zelAccountTypeLargeIconImageList, 9),
    M(zelAccountTypeSmallIconImageList, 10),
};
const Member kGetBasicAccountTypeInfoTypeConstants[] = {
    M(zelBasicAccountTypeName, 0),
    M(zelBasicAccountTypeAccountTypeCollection, 1),
    M(zelBasicAccountTypeAssociatedAccountTypeCollection, 2),
    M(zelBasicAccountTypeHasAccountItemBasicAccountTypeCollection, 3),
    M(zelBasicAccountTypeMaxPayeeTitleLen, 4),
    M(zelBasicAccountTypeMaxTransactionTypeCount, 5),
    M(zelBasicAccountTypeMaxTransactionTypeNameLen, 6),
    M(zelBasicAccountTypeMaxTransactionEditAreaRows, 7),
};
// Three selectors named by row index, Rows0 to Rows2, whose values equal that index.
const Member kGetTransactionEditAreaInfoTypeConstants[] = {
    M(zelTransactionEditAreaRows0, 0),
    M(zelTransactionEditAreaRows1, 1),
    M(zelTransactionEditAreaRows2, 2),
};
const Member kGetFundAccountTransactionTypeInfoTypeConstants[] = {
    M(zelFundAccountTransactionTypeCollection, 0),
    M(zelFundAccountTransactionTypeName, 1),
    M(zelFundAccountTransactionTypeColumnBoolean, 2),
    M(zelFundAccountTransactionTypeColumnString, 3),
    M(zelFundAccountTransactionTypeIncreaseOrDecreaseType, 4),
    M(zelFundAccountTransactionTypeReverseTransactionType, 5),
};
const Member kGetBasicAccountTransactionTypeInfoTypeConstants[] = {
    M(zelBasicAccountTransactionTypeCollection, 0),
    M(zelBasicAccountTransactionTypeName, 1),
    M(zelBasicAccountTransactionTypeColumnBoolean, 2),
    M(zelBasicAccountTransactionTypeColumnString, 3),
    M(zelBasicAccountTransactionTypeIfCanOK, 4),
    M(zelBasicAccountTransactionTypeIncreaseOrDecreaseType, 5),
    M(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, 6),
    M(zelBasicAccountTransactionTypeReverseTransactionType, 7),
    M(zelBasicAccountTransactionTypeCategoryReservedType, 8),
};
const Member kGetAccountItemTypeInfoTypeConstants[] = {
    M(zelAccountItemTypeIfIsReserved, 0),
    M(zelAccountItemTypeColumnBoolean, 1),
    M(zelAccountItemTypeColumnString, 2),
};
// Single-member families still get a table, so a renumbering of their only selector is caught.
const Member kGetPriceTypeInfoTypeConstants[] = {
    M(zelPriceTypeIfIsReserved, 0),
};
const Member kGetPriceSourceTypeInfoTypeConstants[] = {
    M(zelPriceSourceTypeName, 0),
    M(zelPriceSourceTypeMaxNameLen, 1),
};
const Member kGetTransactionNumberTypeInfoTypeConstants[] = {
    M(zelTransactionNumberTypeIfIsReserved, 0),
};
const Member kGetCategoryInfoTypeConstants[] = {
    M(zelCategoryIfIsReserved, 0),
    M(zelCategoryIfShow, 1),
};
const Member kGetSubCategoryInfoTypeConstants[] = {
    M(zelSubCategoryPrefixInList, 0),
};
const Member kGetClassificationSubItemInfoTypeConstants[] = {
    M(zelClassificationSubItemPrefixInList, 0),
};
const Member kGetTransactionFlagTypeInfoTypeConstants[] = {
    M(zelTransactionFlagTypeCollection, 0),
    M(zelTransactionFlagTypeName, 1),
    M(zelTransactionFlagTypeMark, 2),
    M(zelTransactionFlagTypeAccessKey, 3),
};
const Member kGetFrequencyTypeInfoTypeConstants[] = {
    M(zelFrequencyTypeCollection, 0),
    M(zelFrequencyTypeName, 1),
    M(zelFrequencyTypeIfHasExtInfo, 2),
    M(zelFrequencyTypeIfHasLastDueDate, 3),
};
const Member kGetChartReportTypeInfoTypeConstants[] = {
    M(zelChartReportTypeCollection, 0),
    M(zelChartReportTypeName, 1),
};
const Member kGetChartReportSubTypeInfoTypeConstants[] = {
    M(zelChartReportSubTypeIfCanBeChartOrReportType, 0),
    M(zelChartReportSubTypeIfCanBeChartType, 1),
    M(zelChartReportSubTypeIfCanBeDateRangeType, 2),
    M(zelChartReportSubTypeIfCanChangeTitle, 3),
    M(zelChartReportSubTypeIfHasParameter, 4),
    M(zelChartReportSubTypeDefaultChartOrReportType, 5),
    M(zelChartReportSubTypeDefaultChartType, 6),
    M(zelChartReportSubTypeDefaultLegend, 7),
    M(zelChartReportSubTypeDefaultDateRangeType, 8),
    M(zelChartReportSubTypeDefaultTitle, 9),
    M(zelChartReportSubTypeDefaultDateRangeExtInfo, 10),
    M(zelChartReportSubTypeIfAvailable, 11),
};
const Member kGetChartTypeInfoTypeConstants[] = {
    M(zelChartTypeCollection, 0),
    M(zelChartTypeName, 1),
};
const Member kGetDateRangeTypeInfoTypeConstants[] = {
    M(zelDateRangeTypeCollection, 0),
    M(zelDateRangeTypeName, 1),
    M(zelDateRangeTypeDescription, 2),
    M(zelDateRangeTypeExtInfoLabel1, 3),
    M(zelDateRangeTypeExtInfoLabel2, 4),
    M(zelDateRangeTypeIfHasExtInfo, 5),
    M(zelDateRangeTypeIfHasFromDate, 6),
    M(zelDateRangeTypeIfHasToDate, 7),
};
// Error numbers are the 32-bit patterns from 0x80040201 upward read as signed values. 0x80040201
// is 2147746305 unsigned, and 2147746305 - 4294967296 = -2147220991. Each following member adds 1,
// ending at 0x80040213 = -2147220973.
const Member kZelErrNumberConstants[] = {
    M(zelENCancel, -2147220991),  // 0x80040201
    M(zelENAccountItemHasTransaction, -2147220990),  // 0x80040202
    M(zelENCannotRepairDatabase, -2147220989),  // 0x80040203
    M(zelENChartReportSubTypeTitleCannotBeEmpty, -2147220988),  // 0x80040204
    M(zelENDataIsTooBig, -2147220987),  // 0x80040205
    M(zelENFatalErr, -2147220986),  // 0x80040206
    M(zelENHasNotLatestPrice, -2147220985),  // 0x80040207
    M(zelENHasNotTransaction, -2147220984),  // 0x80040208
    M(zelENInvalidPara, -2147220983),  // 0x80040209
    M(zelENLiaOrCRAccountCannotTransferToLiaOrCRAccount, -2147220982),  // 0x8004020A
    M(zelENNameCannotBeEmpty, -2147220981),  // 0x8004020B
    M(zelENNameIsBeingUsed, -2147220980),  // 0x8004020C
    M(zelENNameIsReserved, -2147220979),  // 0x8004020D
    M(zelENPrefixIsReserved, -2147220978),  // 0x8004020E
    M(zelENRecordIsReserved, -2147220977),  // 0x8004020F
    M(zelENTableIsFull, -2147220976),  // 0x80040210
    M(zelENTransactionNumberTypeTransactionNumberCannotBeEmpty, -2147220975),  // 0x80040211
    M(zelENTransactionNumberTypeTransactionNumberIsBeingUsed, -2147220974),  // 0x80040212
    M(zelENWantingPara, -2147220973),  // 0x80040213
};

#undef M

// Pairs one enumeration's table with its name, so a single loop can check all of them and report
// failures as Family::member.
struct Family {
    const char* name;
    const Member* members;
    // Number of Member entries in the table, derived by the F macro and never written by hand.
    std::size_t count;
};

// Token-pastes k onto the family name to find its table, and divides array size by element size
// for the count. F(PriceTypeAttrConstants) yields {"PriceTypeAttrConstants",
// kPriceTypeAttrConstants, 3}. A name listed here without a matching k table does not compile.
#define F(name) {#name, k##name, sizeof(k##name) / sizeof(k##name[0])}
// A table is checked by the first test only if it is listed here; a table left out still compiles
// but is never compared.
const Family kFamilies[] = {
    F(LanguageTypeConstants),
    F(AccountTypeConstants),
    F(BasicAccountTypeConstants),
    F(AccountItemTypeAttrConstants),
    F(PriceTypeAttrConstants),
    F(PriceSourceTypeConstants),
    F(TransactionTypeConstants),
    F(TransactionNumberTypeAttrConstants),
    F(CategoryTypeConstants),
    F(CategoryAttrConstants),
    F(BudgetAttrConstants),
    F(TransactionFlagTypeConstants),
    F(TransactionRecordTypeConstants),
    F(FrequencyTypeConstants),
    F(ChartReportTypeConstants),
    F(ChartReportSubTypeAttrConstants),
    F(ChartOrReportTypeConstants),
    F(ChartTypeConstants),
    F(DateRangeTypeConstants),
    F(IncreaseOrDecreaseTypeConstants),
    F(FundTransactionViewOrderTypeConstants),
    F(ModifyTableRecordTypeConstants),
    F(ModifyTempSplitTransactionRecordTypeConstants),
    F(UpdatePriceTypeConstants),
    F(CalcBalanceTypeConstants),
    F(GetAccountTypeInfoTypeConstants),
    F(GetBasicAccountTypeInfoTypeConstants),
    F(GetTransactionEditAreaInfoTypeConstants),
    F(GetFundAccountTransactionTypeInfoTypeConstants),
    F(GetBasicAccountTransactionTypeInfoTypeConstants),
    F(GetAccountItemTypeInfoTypeConstants),
    F(GetPriceTypeInfoTypeConstants),
    F(GetPriceSourceTypeInfoTypeConstants),
    F(GetTransactionNumberTypeInfoTypeConstants),
    F(GetCategoryInfoTypeConstants),
    F(GetSubCategoryInfoTypeConstants),
    F(GetClassificationSubItemInfoTypeConstants),
    F(GetTransactionFlagTypeInfoTypeConstants),
    F(GetFrequencyTypeInfoTypeConstants),
    F(GetChartReportTypeInfoTypeConstants),
    F(GetChartReportSubTypeInfoTypeConstants),
    F(GetChartTypeInfoTypeConstants),
    F(GetDateRangeTypeInfoTypeConstants),
    F(ZelErrNumberConstants),
};
#undef F

} // namespace

// Walks every family and member. EXPECT_EQ rather than ASSERT_EQ keeps going after a mismatch, so
// one run lists every wrong value, each tagged like LanguageTypeConstants::zelLTEnglish.
TEST(VocabularyEnums, EveryMemberHasItsPublishedValue) {
    for (const Family& family : kFamilies)
        for (std::size_t i = 0; i < family.count; ++i)
            EXPECT_EQ(family.members[i].actual, family.members[i].expected)
                << family.name << "::" << family.members[i].name;
}

// Checks the actual error values against their hex codes independently of the decimal literals in
// the table, and confirms each is negative as a signed long.
TEST(VocabularyEnums, ErrorNumbersAreTheSigned32BitValuesOfTheirHexCodes) {
    // 0x80040201 .. 0x80040213 in declared order, each usable as an rt::Error number (long).
    const auto& errors = kZelErrNumberConstants;
    // ASSERT stops the test here if the family gained or lost members, since the loop below pairs
    // index i with the code 0x80040201 + i.
    ASSERT_EQ(std::size(errors), 19u);
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        // Narrowed from long long to long first, the type an error number is used as; the values
        // lie within signed 32-bit range, so nothing is lost.
        const long number = static_cast<long>(errors[i].actual);
        // Casting the negative value to uint32_t reproduces its two's complement bits. For
        // example, -2147220991 becomes 0x80040201 at i = 0, and the tenth member, at i = 9, must
        // be 0x8004020A.
        EXPECT_EQ(static_cast<uint32_t>(number), 0x80040201u + i) << errors[i].name;
        // The high bit 0x80000000 is set in every code, so each value read as signed must be below
        // zero.
        EXPECT_LT(number, 0) << errors[i].name;
    }
}
