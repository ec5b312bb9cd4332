// A real database failure reaches the caller as an error; it is never shown as "no data", which
// every builder gives as an empty answer instead.
#include "tests/ravlet/totals/RavletTestFile.h"

#include <functional>

#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/builders/InvestmentValues.h"
#include "ravlet/builders/PayeeDebtBalances.h"
#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SubCategoryActivity.h"
#include "ravlet/builders/UpcomingBills.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/totals/BudgetTables.h"

using namespace totalstest;

TEST_F(RavletFileTest, ADatabaseFailureIsRaisedByEveryBuilder)
{
    clsRavlet ravlet;
    const rt::Date from = day(2002, 1, 1), to = day(2002, 12, 31);
    rt::Variant a, b, c, d, e, f;
    const struct {
        const char* what;
        std::function<void()> call;
    } builders[] = {
        {"subcategory activity", [&] { ravlet::GetSubCategoryActivityData(ravlet, db, kFoodSub, from, to, a, b); }},
        {"payments by payee", [&] { ravlet::GetPaymentsByPayeeData(ravlet, db, from, to, a, b, ravlet::rvReportMode); }},
        {"upcoming bills", [&] { ravlet::GetUpcomingBillsData(ravlet, db, from, to, a, b, c, d, e, f, true, true); }},
        {"debtors", [&] { ravlet::debtBalance(db, zel, ravlet::DebtSide::Debtors, to, ravlet::PayeeScope::AllPayees); }},
        {"outlay", [&] { ravlet::totalOfAccount(db, ravlet::MoneyGroup::Outlay, kInvest); }},
        {"budget against actual", [&] { ravlet::GetBudgetVsActualData(ravlet, db, from, to, a, b, c, d); }},
    };
    // Each answers while the file is whole: nothing to show is no error.
    for (const auto& builder : builders)
        EXPECT_NO_THROW(builder.call()) << builder.what;
    for (const char* table : {"BalanceInfo", "CheckInfo", "PaymentCalendar", "SplitTransactionInfo", "TransactionRecord"})
        db->Execute(QStringLiteral("DROP TABLE ") + QLatin1StringView(table));
    for (const auto& builder : builders)
        EXPECT_THROW(builder.call(), rt::Error) << builder.what;
}
