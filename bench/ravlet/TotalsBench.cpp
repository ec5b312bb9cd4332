// The totals and budget services and the data of subcategory activity, debt balances by payee,
// investment sums and values, payments by payee and upcoming bills, on the household files of
// 10,000 and 100,000 transactions, each figure with its ratio (x_pass) to the plain pass over the
// transactions (RavletBenchSupport.h). The program's entry and BM_PlainPass are RavletBench.cpp's.
#include "bench/ravlet/RavletBenchSupport.h"

#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/builders/InvestmentValues.h"
#include "ravlet/builders/PayeeDebtBalances.h"
#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SubCategoryActivity.h"
#include "ravlet/builders/UpcomingBills.h"
#include "ravlet/totals/BudgetTables.h"
#include "zel/ZelBalancesAsOfDate.h"

namespace {

using namespace ravletbench;

const rt::Date kFirst = rt::DateSerial(100, 1, 1), kLast = rt::DateSerial(9999, 12, 31);
const rt::Date kToday = rt::DateSerial(2025, 12, 31);
const rt::Date kYearFrom = rt::DateSerial(2015, 1, 1), kYearTo = rt::DateSerial(2015, 12, 31);

// A number read from the file.
long scalar(const dao::DatabasePtr& db, const char* sql)
{
    return zelbench::detail::scalar(db, QString::fromLatin1(sql)).toLong();
}

// Registered when the program starts, beside the builders of RavletBench.cpp.
const bool registered = [] {
    const auto add = [](const char* name, std::function<void(const dao::DatabasePtr&)> op) {
        benchmark::RegisterBenchmark(name, [op](benchmark::State& s) {
            runBuilder(s, [&](clsRavlet&, const dao::DatabasePtr& db) { op(db); });
        })->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    add("BM_TotalExpenses", [](const dao::DatabasePtr& db) { library().TotalExpenses(db, kFirst, kLast); });
    add("BM_TotalIncome", [](const dao::DatabasePtr& db) { library().TotalIncome(db, kFirst, kLast); });
    add("BM_TotalExpensesOfCategory", [](const dao::DatabasePtr& db) {
        static const long c = scalar(db, "SELECT TOP 1 CategoryNumber FROM TransactionRecord WHERE TransactionType= 11"
                                         " AND CategoryNumber IS NOT NULL GROUP BY CategoryNumber ORDER BY COUNT(*) DESC");
        rt::Date first, last;
        library().TotalExpensesOfCategory(db, kFirst, kLast, int32_t(c), false, &first, &last);
    });
    add("BM_TotalAssetsAndLiabilities", [](const dao::DatabasePtr& db) {
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        library().TotalAssets(db, accounts, kToday);
        library().TotalLiabilities(db, accounts, kToday);
        accounts->Close();
    });
    // Both totals as the finance-of-the-day view asks them: within one reading of the balances.
    add("BM_TotalAssetsAndLiabilitiesOneReading", [](const dao::DatabasePtr& db) {
        const clsRavlet::OneReading reading(library());
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        library().TotalAssets(db, accounts, kToday);
        library().TotalLiabilities(db, accounts, kToday);
        accounts->Close();
    });
    add("BM_TotalCreditCardDebt", [](const dao::DatabasePtr& db) { library().TotalCreditCardDebt(db, kToday); });
    // The data-file library's balances of every account at a day in one pass, and one investment
    // account's balance (what the pass asks for each investment account).
    add("BM_AllBalancesAsOfDate", [](const dao::DatabasePtr& db) { library().objZel().AccountBalancesAsOfDate(db, kToday); });
    add("BM_InvestmentAccountBalance", [](const dao::DatabasePtr& db) {
        static const long a = scalar(db, "SELECT TOP 1 AccountNumber FROM Account WHERE AccountType= 8 ORDER BY AccountNumber");
        library().objZel().AccountBalanceAsOfDate(db, int32_t(a), kToday);
    });
    add("BM_SubCategoryActivity", [](const dao::DatabasePtr& db) {
        static const long s = scalar(db, "SELECT TOP 1 SubCategoryNumber FROM TransactionRecord WHERE SubCategoryNumber IS NOT NULL"
                                         " GROUP BY SubCategoryNumber ORDER BY COUNT(*) DESC");
        rt::Variant amounts, labels;
        ravlet::GetSubCategoryActivityData(library(), db, int32_t(s), kFirst, kLast, amounts, labels);
    });
    add("BM_DebtBalances", [](const dao::DatabasePtr& db) {
        ravlet::debtBalance(db, library().objZel(), ravlet::DebtSide::Debtors, kLast, ravlet::PayeeScope::AllPayees);
        ravlet::debtBalance(db, library().objZel(), ravlet::DebtSide::Creditors, kLast, ravlet::PayeeScope::AllPayees);
    });
    add("BM_InvestmentSums", [](const dao::DatabasePtr& db) {
        ravlet::totalOfBasicAccountType(db, ravlet::MoneyGroup::Outlay, zelBATInvestment);
        ravlet::totalOfBasicAccountType(db, ravlet::MoneyGroup::Receipts, zelBATInvestment);
    });
    add("BM_InvestmentValues", [](const dao::DatabasePtr& db) {
        for (long type = 0; type < 10; ++type)
            ravlet::totalValueOfAccountItemType(db, library().objZel(), type);
        ravlet::totalBalanceWithAssociatedAccounts(db, library().objZel(), zelBATInvestment);
    });
    add("BM_PaymentsByPayee", [](const dao::DatabasePtr& db) {
        rt::Variant amounts, labels;
        ravlet::GetPaymentsByPayeeData(library(), db, kFirst, kLast, amounts, labels, ravlet::rvReportMode);
    });
    add("BM_UpcomingBills", [](const dao::DatabasePtr& db) {
        rt::Variant a, b, c, d, e, f;
        ravlet::GetUpcomingBillsData(library(), db, kFirst, kLast, a, b, c, d, e, f, true, true);
    });
    add("BM_BudgetVsActual", [](const dao::DatabasePtr& db) {
        rt::Variant a, b, c, d;
        ravlet::GetBudgetVsActualData(library(), db, kYearFrom, kYearTo, a, b, c, d);
    });
    add("BM_MonthlyBudget", [](const dao::DatabasePtr& db) {
        std::array<rt::Variant, 14> columns;
        ravlet::GetMonthlyBudgetData(db, columns);
    });
    return true;
}();

} // namespace
