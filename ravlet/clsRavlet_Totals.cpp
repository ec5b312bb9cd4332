// The totals and budget services of the library's interface: income and expense totals of a date
// range, balance totals at the end of a day, and the budget of a date range. The work is done by
// the plain functions of ravlet/totals/, on the library's own data-file object.
#include "ravlet/clsRavlet.h"

#include "platform/runtime/Error.h"
#include "ravlet/totals/BalanceTotals.h"
#include "ravlet/totals/IncomeExpenseTotals.h"
#include "ravlet/totals/MonthlyBudget.h"

using ravlet::totals::BalanceSide;
using ravlet::totals::CountedTotal;
using ravlet::totals::Flow;

namespace {

// Hands the counted days to the caller's out-parameters that were passed.
rt::Currency withDays(const CountedTotal& counted, rt::Date* first, rt::Date* last)
{
    if (first)
        *first = counted.first;
    if (last)
        *last = counted.last;
    return counted.total;
}

} // namespace

rt::Currency clsRavlet::TotalAssets(const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccount, rt::Date dtmToDate)
{
    return ravlet::totals::totalOfBalances(*this, dbZel, recAccount, dtmToDate, BalanceSide::Assets);
}

rt::Currency clsRavlet::TotalLiabilities(const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccount,
                                         rt::Date dtmToDate)
{
    return ravlet::totals::totalOfBalances(*this, dbZel, recAccount, dtmToDate, BalanceSide::Liabilities);
}

rt::Currency clsRavlet::TotalCreditCardDebt(const dao::DatabasePtr& dbZel, rt::Date dtmToDate)
{
    return ravlet::totals::totalCreditCardDebt(*this, dbZel, dtmToDate);
}

// `cur` holds the twelve month amounts at the indices 1 to 12 (January to December); only the
// months the range reaches are read, so an index it lacks fails with error 9 only when needed.
rt::Currency clsRavlet::TotalBudgetOfDateRange(rt::Variant& cur, rt::Date dtmFromDate, rt::Date dtmToDate)
{
    ravlet::totals::MonthAmounts amounts{};
    const long first = long(rt::Year(dtmFromDate)) * 12 + rt::Month(dtmFromDate) - 1;
    const long last = long(rt::Year(dtmToDate)) * 12 + rt::Month(dtmToDate) - 1;
    if (last < first)
        return {};
    for (long k = first; k <= last && k < first + 12; ++k) {
        const int month = int(k % 12) + 1;
        amounts[size_t(month - 1)] = cur.at(month).toCurrency();
    }
    return ravlet::totals::budgetOfDateRange(amounts, dtmFromDate, dtmToDate);
}

rt::Currency clsRavlet::TotalExpenses(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate)
{
    return TotalOfFlow(dbZel, Flow::Expense, dtmFromDate, dtmToDate);
}

rt::Currency clsRavlet::TotalIncome(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate)
{
    return TotalOfFlow(dbZel, Flow::Income, dtmFromDate, dtmToDate);
}

rt::Currency clsRavlet::TotalExpensesOfCategory(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                                                int32_t lngCategoryNumber, bool blnCalcAllUnassigned,
                                                rt::Date* dtmFirstDate, rt::Date* dtmLastDate)
{
    return withDays(ravlet::totals::totalOfCategory(dbZel, objZel(), Flow::Expense, dtmFromDate, dtmToDate,
                                                    lngCategoryNumber, blnCalcAllUnassigned),
                    dtmFirstDate, dtmLastDate);
}

rt::Currency clsRavlet::TotalIncomeOfCategory(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                                              int32_t lngCategoryNumber, bool blnCalcAllUnassigned,
                                              rt::Date* dtmFirstDate, rt::Date* dtmLastDate)
{
    return withDays(ravlet::totals::totalOfCategory(dbZel, objZel(), Flow::Income, dtmFromDate, dtmToDate,
                                                    lngCategoryNumber, blnCalcAllUnassigned),
                    dtmFirstDate, dtmLastDate);
}

rt::Currency clsRavlet::TotalExpensesOfSubCategory(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                                   rt::Date dtmToDate, int32_t lngNumber, bool blnCalcAllUnassigned,
                                                   rt::Date* dtmFirstDate, rt::Date* dtmLastDate)
{
    return withDays(ravlet::totals::totalOfSubCategory(dbZel, objZel(), Flow::Expense, dtmFromDate, dtmToDate,
                                                       lngNumber, blnCalcAllUnassigned),
                    dtmFirstDate, dtmLastDate);
}

rt::Currency clsRavlet::TotalIncomeOfSubCategory(const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                                                 int32_t lngNumber, bool blnCalcAllUnassigned, rt::Date* dtmFirstDate,
                                                 rt::Date* dtmLastDate)
{
    return withDays(ravlet::totals::totalOfSubCategory(dbZel, objZel(), Flow::Income, dtmFromDate, dtmToDate,
                                                       lngNumber, blnCalcAllUnassigned),
                    dtmFirstDate, dtmLastDate);
}
