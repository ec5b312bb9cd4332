// The totals and budget services. Not part of this build yet: each operation says so with an
// error, so that no caller ever takes a missing total for zero.
#include "ravlet/clsRavlet.h"

#include "platform/runtime/Error.h"

namespace {
[[noreturn]] void notAvailableYet(const char* operation)
{
    rt::raise(rt::err::InvalidProcedureCall,
              QStringLiteral("合计功能尚未提供（%1）。").arg(QLatin1String(operation)),
              QStringLiteral("Ravlet"));
}
} // namespace

rt::Currency clsRavlet::TotalAssets(const dao::DatabasePtr&, dao::RecordsetPtr&, rt::Date)
{
    notAvailableYet("TotalAssets");
}

rt::Currency clsRavlet::TotalBudgetOfDateRange(rt::Variant&, rt::Date, rt::Date)
{
    notAvailableYet("TotalBudgetOfDateRange");
}

rt::Currency clsRavlet::TotalCreditCardDebt(const dao::DatabasePtr&, rt::Date)
{
    notAvailableYet("TotalCreditCardDebt");
}

rt::Currency clsRavlet::TotalExpenses(const dao::DatabasePtr&, rt::Date, rt::Date)
{
    notAvailableYet("TotalExpenses");
}

rt::Currency clsRavlet::TotalExpensesOfCategory(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t,
                                                bool, rt::Date*, rt::Date*)
{
    notAvailableYet("TotalExpensesOfCategory");
}

rt::Currency clsRavlet::TotalExpensesOfSubCategory(const dao::DatabasePtr&, rt::Date, rt::Date,
                                                   int32_t, bool, rt::Date*, rt::Date*)
{
    notAvailableYet("TotalExpensesOfSubCategory");
}

rt::Currency clsRavlet::TotalIncome(const dao::DatabasePtr&, rt::Date, rt::Date)
{
    notAvailableYet("TotalIncome");
}

rt::Currency clsRavlet::TotalIncomeOfCategory(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t,
                                              bool, rt::Date*, rt::Date*)
{
    notAvailableYet("TotalIncomeOfCategory");
}

rt::Currency clsRavlet::TotalIncomeOfSubCategory(const dao::DatabasePtr&, rt::Date, rt::Date,
                                                 int32_t, bool, rt::Date*, rt::Date*)
{
    notAvailableYet("TotalIncomeOfSubCategory");
}

rt::Currency clsRavlet::TotalLiabilities(const dao::DatabasePtr&, dao::RecordsetPtr&, rt::Date)
{
    notAvailableYet("TotalLiabilities");
}
