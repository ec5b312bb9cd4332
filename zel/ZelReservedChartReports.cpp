/*
 * Keeps the built-in chart and report definitions as static data and turns them into INSERT
 * statements for ChartReportSubType. ReservedChartReports builds the table once and hands out the
 * same vector on every call. ReservedChartReportInserts walks that vector in order, gives each row
 * the next number counting up from FirstReservedChartReportNumber, and passes the pair to
 * insertFor. insertFor writes one VALUES list in the table's column order, using sqlNumber for
 * numbers and quoted for texts. Stored numbers come from position alone, so the row order is part
 * of what a new file holds.
 */
#include "zel/ZelReservedChartReports.h"

#include "zel/ZelEnums.h"
#include "zel/ZelRecordFrame.h"

namespace zel {

// The vector is a function-local static: the language builds it once, on the first call, even if
// callers arrive together, and it lives until the program ends. Callers get a reference to it. The
// name, title and comment members point at string literals, which have static storage, so those
// pointers stay valid for as long as the vector does. A row's position decides its stored number,
// so inserting or moving a row changes the number of every row after it in a newly created file.
const std::vector<ReservedChartReport>& ReservedChartReports()
{
    // Groups in storing order: spending habits, what I have, what I owe, investments, budget,
    // reserved, basic charts and reports. A description only for the groups the user browses.
    static const std::vector<ReservedChartReport> rows = {
        {zelCRSTASHWhereTheMoneyGoes, zelCRTSpendingHabits, u"钱用到哪些方面去了？", zelCORTChart, zelCHTBar, true, u"钱用到哪些方面去了？", zelDRTLast30Days,
         u"利用此图表，您可以分析对应各种支出类别及子类别的支出情况。从而做到对各种支出心中有数，以便调整自己的消费。"},
        {zelCRSTASHWhoTheMoneyGoesTo, zelCRTSpendingHabits, u"钱到哪些人那儿去了？", zelCORTChart, zelCHTBar, true, u"钱到哪些人那儿去了？", zelDRTLast30Days,
         u"利用此图表，您可以分析与您有业务联系或其他关系的收付人从您这儿收了多少款项，或者您从收付人那儿收了多少款项。您可以据此调整自己的业务联系。"},
        {zelCRSTASHCashFlow, zelCRTSpendingHabits, u"资金流量", zelCORTReport, zelCHTBar, true, u"资金流量", zelDRTPreviousMonth,
         u"利用此图表，您可以分析对应各种收入类别及子类别的收入情况，对应各种支出类别及子类别的支出情况，以及从资金帐户转到投资帐户的资金或从投资帐户转到资金帐户的资金情况。"},
        {zelCRSTASHIncomeVsSpending, zelCRTSpendingHabits, u"收支对比", zelCORTReport, zelCHTBar, true, u"收支对比", zelDRTLast30Days,
         u"利用此图表，您可以对您的收入支出进行比较。看看是否有超支的情况，以便对支出进行调整。"},
        {zelCRSTAWIHNetWorth, zelCRTWhatIHave, u"净资产", zelCORTChart, zelCHTBar, true, u"净资产", zelDRTAllToDate,
         u"利用此图表，您可以清楚地了解到自己到底有多少净资产：是资产大于负债呢，还是负债大于资产呢？"},
        {zelCRSTAWIHAccountBalances, zelCRTWhatIHave, u"帐户余额", zelCORTReport, zelCHTBar, true, u"帐户余额", zelDRTAllToDate,
         u"利用此图表，您可以了解各种资金资产帐户、资金负债帐户、投资帐户及其他帐户当前的余额情况。"},
        {zelCRSTAWIHAccountDetails, zelCRTWhatIHave, u"帐户详细资料", zelCORTReport, zelCHTNone, false, u"帐户详细资料", zelDRTNone,
         u"利用此报表，您可以了解各种资金帐户的开户行、帐号、初始余额、当前余额等情况。"},
        {zelCRSTAWIHUpcomingDeposits, zelCRTWhatIHave, u"预期收款", zelCORTReport, zelCHTNone, false, u"预期收款", zelDRTAllDates,
         u"利用此报表，您可以了解到自己有哪些预期收款。"},
        {zelCRSTAWIHDebtor, zelCRTWhatIHave, u"谁欠我的钱？", zelCORTReport, zelCHTBar, true, u"谁欠我的钱？", zelDRTAllToDate,
         u"利用此图表，您可以了解哪些人还欠自己的钱，欠多少。"},
        {zelCRSTAWIOUpcomingBills, zelCRTWhatIOwe, u"预期付款", zelCORTReport, zelCHTNone, false, u"预期付款", zelDRTAllDates,
         u"利用此报表，您可以了解到自己有哪些预期付款，以便对应付这些付款作准备。"},
        {zelCRSTAWIOUpcomingBillsAndDeposits, zelCRTWhatIOwe, u"预期收付款", zelCORTReport, zelCHTNone, false, u"预期收付款", zelDRTCurrentMonth,
         u"利用此报表，您可以了解到自己有哪些预期收款及预期付款。"},
        {zelCRSTAWIOCreditCardDebt, zelCRTWhatIOwe, u"信用卡透支额", zelCORTChart, zelCHTBar, true, u"信用卡透支额", zelDRTAllToDate,
         u"利用此图表，您可以了解自己的各个信用卡帐户的透支情况，以便及时付清这些款项。"},
        {zelCRSTAWIOCreditor, zelCRTWhatIOwe, u"我欠谁的钱？", zelCORTReport, zelCHTBar, true, u"我欠谁的钱？", zelDRTAllToDate,
         u"利用此图表，您可以了解到自己欠了哪些人的钱，欠多少。"},
        {zelCRSTAINVPortfolioValueByInvestmentAccount, zelCRTInvestments, u"按投资帐户统计投资价值", zelCORTReport, zelCHTBar, true, u"按投资帐户统计投资价值", zelDRTAllDates,
         u"利用此图表，您可以了解到自己的投资帐户按当前的投资项目价格来看到底有多少价值。"},
        {zelCRSTAINVPortfolioValueByInvestmentType, zelCRTInvestments, u"按投资类型统计投资价值", zelCORTChart, zelCHTBar, true, u"按投资类型统计投资价值", zelDRTAllDates,
         u"利用此图表，您可以了解到自己的各种投资类型按当前价格来看到底有多少价值。"},
        {zelCRSTAINVPerformanceByInvestmentAccount, zelCRTInvestments, u"按投资帐户统计投资收益", zelCORTReport, zelCHTBar, true, u"按投资帐户统计投资收益", zelDRTAllDates,
         u"利用此图表，您可以了解到自己的投资帐户按当前的投资项目价格来看的收益是多少，是盈利了还是亏损了？"},
        {zelCRSTAINVPerformanceByInvestmentType, zelCRTInvestments, u"按投资类型统计投资收益", zelCORTReport, zelCHTBar, true, u"按投资类型统计投资收益", zelDRTAllDates,
         u"利用此图表，您可以了解到自己的各种投资类型按当前价格来看的收益是多少，是盈利了还是亏损了？"},
        {zelCRSTAINVPriceHistory, zelCRTInvestments, u"投资项目价格变化情况", zelCORTChart, zelCHTLine, true, u"投资项目价格变化情况", zelDRTAllToDate,
         u"利用此图表，您可以了解到各种投资项目的价格变化情况，以便调整自己的投资策略。"},
        {zelCRSTABUDMyBudget, zelCRTBudget, u"我的预算", zelCORTReport, zelCHTNone, false, u"我的预算", zelDRTNone,
         u"利用此报表，您可以了解每种收支类别及子类别在每个月份的预计收支情况。"},
        {zelCRSTABUDHowIamDoingOnMyBudget, zelCRTBudget, u"预算执行情况", zelCORTReport, zelCHTNone, false, u"预算执行情况", zelDRTCurrentMonth,
         u"利用此报表，您可以了解自己实际收支与预算收支的比较情况。"},
        {zelCRSTARESAssetsAndLiabilities, zelCRTReserved, u"资产和负债", zelCORTChart, zelCHTBar, true, u"资产和负债", zelDRTAllToDate,
         u""},
        {zelCRSTARESIncomeAndExpenses, zelCRTReserved, u"收入和支出", zelCORTChart, zelCHTBar, true, u"收入和支出", zelDRTLast30Days,
         u""},
        {zelCRSTARESCurrentAssets, zelCRTReserved, u"当前资产", zelCORTChart, zelCHTBar, true, u"当前资产", zelDRTAllToDate,
         u""},
        {zelCRSTARESCurrentLiabilities, zelCRTReserved, u"当前负债", zelCORTChart, zelCHTBar, true, u"当前负债", zelDRTAllToDate,
         u""},
        {zelCRSTARESIncomeForLastMonth, zelCRTReserved, u"上月收入", zelCORTChart, zelCHTBar, true, u"上月收入", zelDRTPreviousMonth,
         u""},
        {zelCRSTARESExpensesForLastMonth, zelCRTReserved, u"上月支出", zelCORTChart, zelCHTBar, true, u"上月支出", zelDRTPreviousMonth,
         u""},
        {zelCRSTARESPortfolioValue, zelCRTReserved, u"投资总价值", zelCORTChart, zelCHTBar, true, u"投资总价值", zelDRTAllDates,
         u""},
        {zelCRSTARESAccountBalance, zelCRTReserved, u"帐户余额变化情况", zelCORTChart, zelCHTLine, false, u"余额变化情况", zelDRTLast12Months,
         u""},
        {zelCRSTARESAccountPriceHistory, zelCRTReserved, u"帐户价格变化情况", zelCORTChart, zelCHTLine, true, u"价格变化情况", zelDRTLast12Months,
         u""},
        {zelCRSTARESAccountItemPriceHistory, zelCRTReserved, u"帐户项目价格变化情况", zelCORTChart, zelCHTLine, false, u"价格变化情况", zelDRTLast12Months,
         u""},
        {zelCRSTARESPayeeActivity, zelCRTReserved, u"收付人交易情况", zelCORTChart, zelCHTBar, true, u"交易情况", zelDRTLast3Months,
         u""},
        {zelCRSTARESCategoryActivity, zelCRTReserved, u"收支类别交易情况", zelCORTChart, zelCHTBar, true, u"交易情况", zelDRTLast3Months,
         u""},
        {zelCRSTARESClassificationActivity, zelCRTReserved, u"交易分类交易情况", zelCORTChart, zelCHTBar, true, u"交易情况", zelDRTLast3Months,
         u""},
        {zelCRSTARESCurrentAssetsAndLiabilities, zelCRTReserved, u"当前资产和负债", zelCORTChart, zelCHTBar, true, u"当前资产和负债", zelDRTAllToDate,
         u""},
        {zelCRSTARESIncomeAndExpensesForLastMonth, zelCRTReserved, u"上月收入和支出", zelCORTChart, zelCHTBar, true, u"上月收入和支出", zelDRTPreviousMonth,
         u""},
        {zelCRSTARESIncomeAndExpensesForLast30Days, zelCRTReserved, u"上30天收入和支出", zelCORTChart, zelCHTBar, true, u"上30天收入和支出", zelDRTLast30Days,
         u""},
        {zelCRSTARESIncomeAndExpensesForCurrentMonth, zelCRTReserved, u"本月收入和支出", zelCORTChart, zelCHTBar, true, u"本月收入和支出", zelDRTCurrentMonth,
         u""},
        {zelCRSTARESIncomeForLast30Days, zelCRTReserved, u"上30天收入", zelCORTChart, zelCHTBar, true, u"上30天收入", zelDRTLast30Days,
         u""},
        {zelCRSTARESExpensesForLast30Days, zelCRTReserved, u"上30天支出", zelCORTChart, zelCHTBar, true, u"上30天支出", zelDRTLast30Days,
         u""},
        {zelCRSTARESIncomeForCurrentMonth, zelCRTReserved, u"本月收入", zelCORTChart, zelCHTBar, true, u"本月收入", zelDRTCurrentMonth,
         u""},
        {zelCRSTARESExpensesForCurrentMonth, zelCRTReserved, u"本月支出", zelCORTChart, zelCHTBar, true, u"本月支出", zelDRTCurrentMonth,
         u""},
        {zelCRSTABCRCurrentAssetsAndLiabilities, zelCRTBasicChartReport, u"当前资产和负债", zelCORTChart, zelCHTBar, true, u"当前资产和负债", zelDRTAllToDate,
         u""},
        {zelCRSTABCRIncomeAndExpensesForLastMonth, zelCRTBasicChartReport, u"上月收入和支出", zelCORTChart, zelCHTBar, true, u"上月收入和支出", zelDRTPreviousMonth,
         u""},
        {zelCRSTABCRIncomeAndExpensesForLast30Days, zelCRTBasicChartReport, u"上30天收入和支出", zelCORTChart, zelCHTBar, true, u"上30天收入和支出", zelDRTLast30Days,
         u""},
        {zelCRSTABCRIncomeAndExpensesForCurrentMonth, zelCRTBasicChartReport, u"本月收入和支出", zelCORTChart, zelCHTBar, true, u"本月收入和支出", zelDRTCurrentMonth,
         u""},
        {zelCRSTABCRIncomeVsSpendingForLastMonth, zelCRTBasicChartReport, u"上月收支对比", zelCORTReport, zelCHTBar, true, u"上月收支对比", zelDRTPreviousMonth,
         u""},
        {zelCRSTABCRIncomeVsSpendingForLast30Days, zelCRTBasicChartReport, u"上30天收支对比", zelCORTReport, zelCHTBar, true, u"上30天收支对比", zelDRTLast30Days,
         u""},
        {zelCRSTABCRIncomeVsSpendingForCurrentMonth, zelCRTBasicChartReport, u"本月收支对比", zelCORTReport, zelCHTBar, true, u"本月收支对比", zelDRTCurrentMonth,
         u""},
        {zelCRSTABCRCurrentAssets, zelCRTBasicChartReport, u"当前资产", zelCORTChart, zelCHTBar, true, u"当前资产", zelDRTAllToDate,
         u""},
        {zelCRSTABCRCurrentLiabilities, zelCRTBasicChartReport, u"当前负债", zelCORTChart, zelCHTBar, true, u"当前负债", zelDRTAllToDate,
         u""},
        {zelCRSTABCRIncomeForLastMonth, zelCRTBasicChartReport, u"上月收入", zelCORTChart, zelCHTBar, true, u"上月收入", zelDRTPreviousMonth,
         u""},
        {zelCRSTABCRExpensesForLastMonth, zelCRTBasicChartReport, u"上月支出", zelCORTChart, zelCHTBar, true, u"上月支出", zelDRTPreviousMonth,
         u""},
        {zelCRSTABCRIncomeForLast30Days, zelCRTBasicChartReport, u"上30天收入", zelCORTChart, zelCHTBar, true, u"上30天收入", zelDRTLast30Days,
         u""},
        {zelCRSTABCRExpensesForLast30Days, zelCRTBasicChartReport, u"上30天支出", zelCORTChart, zelCHTBar, true, u"上30天支出", zelDRTLast30Days,
         u""},
        {zelCRSTABCRIncomeForCurrentMonth, zelCRTBasicChartReport, u"本月收入", zelCORTChart, zelCHTBar, true, u"本月收入", zelDRTCurrentMonth,
         u""},
        {zelCRSTABCRExpensesForCurrentMonth, zelCRTBasicChartReport, u"本月支出", zelCORTChart, zelCHTBar, true, u"本月支出", zelDRTCurrentMonth,
         u""},
        {zelCRSTABCRIncomeForToday, zelCRTBasicChartReport, u"今天收入", zelCORTChart, zelCHTBar, true, u"今天收入", zelDRTLastSeveralDays,
         u""},
        {zelCRSTABCRExpensesForToday, zelCRTBasicChartReport, u"今天支出", zelCORTChart, zelCHTBar, true, u"今天支出", zelDRTLastSeveralDays,
         u""},
        {zelCRSTABCRPortfolioValue, zelCRTBasicChartReport, u"投资总价值", zelCORTChart, zelCHTBar, true, u"投资总价值", zelDRTAllDates,
         u""},
    };
    // Within one group no two rows may share a name, because
    // ChartReportType_ChartReportSubTypeNameIndex is unique on the pair of group and name. The
    // reserved and basic groups repeat several names, and the index allows that because the group
    // differs. Titles are not indexed and repeat freely.
    return rows;
}

namespace {

// Wraps a stored text in single quotes to make an SQL literal, converting it from UTF-16 on the
// way. A quote inside the text would end the literal early, so any text added to the table must
// contain no single quote. An empty text becomes two quotes with nothing between them, not NULL,
// and that is what the rows without a description store in Comment.
QString quoted(const char16_t* text)
{
    // No stored text contains a single quote, so none needs doubling.
    return QLatin1Char('\'') + QString::fromUtf16(text) + QLatin1Char('\'');
}

// Builds one INSERT with no column list, so the values must follow ChartReportSubType's columns
// exactly as its CREATE TABLE orders them. The order is: number, kind (ChartReportSubTypeAttr),
// group, name, chart or report, chart type, legend, title, date range, the fixed DateRangeExtInfo
// 1, NULL FromDate and ToDate, 0 for both parameters, and last the comment. Any change to that
// table's columns needs a matching change here.
QString insertFor(int number, const ReservedChartReport& row)
{
    // The legend goes in as the SQL keyword True or False for the YESNO column, not as a number
    // through sqlNumber.
    const QString legend = row.legend ? QStringLiteral("True") : QStringLiteral("False");
    // Worked example: the first row is numbered -32768, which sqlNumber writes with its minus sign
    // and no blank, so the statement begins "INSERT INTO ChartReportSubType VALUES (-32768,". A
    // value that is not negative, such as 7, would appear as " 7" with its leading blank.
    return QStringLiteral("INSERT INTO ChartReportSubType VALUES (") + sqlNumber(number) + ','
           + sqlNumber(row.kind) + ',' + sqlNumber(row.group) + ',' + quoted(row.name) + ','
           + sqlNumber(row.chartOrReport) + ',' + sqlNumber(row.chartType) + ',' + legend + ','
           + quoted(row.title) + ',' + sqlNumber(row.dateRange)
           + QStringLiteral(",1,NULL,NULL,0,0,") + quoted(row.comment) + ')';
}

} // namespace

// Returns one statement per built-in definition, in the order of ReservedChartReports. The
// statements can only run once ChartReportSubType exists.
QStringList ReservedChartReportInserts()
{
    QStringList statements;
    // Numbers start at the lowest value the SHORT key column can hold and rise by one per row. Of
    // the 59 rows, the first gets -32768 and the last -32710, with no gap between them, and every
    // value stays inside the SHORT range.
    int number = FirstReservedChartReportNumber;
    for (const ReservedChartReport& row : ReservedChartReports())
        statements << insertFor(number++, row);
    // Each call restarts the numbering, so every call returns identical statements. Running them a
    // second time on the same file would repeat numbers already held under PrimaryIndex, and the
    // engine would reject those rows.
    return statements;
}

} // namespace zel
