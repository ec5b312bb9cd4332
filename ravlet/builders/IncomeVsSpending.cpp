/*
 * Lists income and then spending for a date range into one EntryList. Both sides' figures are read
 * once, and each side goes through the same routine with its own category-type order and labels. A
 * side lists its own category type, then the other type, the uncategorised amount and the
 * remainder, plus a total row in report mode. The result is income minus spending.
 */
#include "ravlet/builders/IncomeVsSpending.h"

#include "ravlet/builders/CategorySides.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

namespace ravlet {
namespace {

// Fixed pass order and labels of one side.
struct Side {
    totals::Flow flow;
    int32_t passes[2];
    const char16_t* uncategorised;
    const char16_t* remainder;
    const char16_t* totalLabel;
};

rt::Currency listSide(const Side& side, const dao::DatabasePtr& db, const totals::RangeTotals& figures,
                      int32_t lngKind, EntryList& entries)
{
    const bool report = lngKind != rvChartMode;
    const bool income = side.flow == totals::Flow::Income;
    // Spending in chart mode gets shownSign -1, so its entries show as negative; income, and both
    // sides in report mode, keep sign 1.
    const SideRange range{db, figures.of(side.flow), lngKind, income || report ? 1 : -1};
    entries.startSide();
    bool headingWritten = false;
    // The callback runs before each listed category. In the first pass it writes the side heading
    // once, preceded on the spending side by a separator that parts it from the income block. In
    // every pass it writes a separator before that pass's first entry.
    for (int pass = 0; pass < 2; ++pass) {
        bool separatorWritten = false;
        ListCategoryPass(range, side.passes[pass], entries, [&] {
            if (pass == 0 && !headingWritten && report) {
                if (!income)
                    entries.addSeparator();
                entries.addHeading(income ? QStringLiteral("收入") : QStringLiteral("支出"));
            }
            if (pass == 0)
                headingWritten = true;
            if (!separatorWritten && report)
                entries.addSeparator();
            separatorWritten = true;
        });
    }
    const bool separatorAdded =
        ListUncategorised(range, QString::fromUtf16(side.uncategorised), entries, [&] {
            if (report)
                entries.addSeparator();
        });
    entries.closeSide(range.total(), lngKind, separatorAdded && report, QString::fromUtf16(side.remainder),
                      range.shownSign);
    // A side whose total is zero gets no total row.
    if (report && range.total() != rt::Currency()) {
        entries.addSeparator();
        entries.addTotal(range.total(), QString::fromUtf16(side.totalLabel));
    }
    return range.total();
}

} // namespace

rt::Currency GetIncomeVsSpendingData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                     rt::Date dtmFromDate, rt::Date dtmToDate,
                                     rt::Variant& dblAmounts, rt::Variant& strLabels,
                                     int32_t lngKind, rt::Variant* lngKinds)
{
    static const Side income{totals::Flow::Income, {zelCTIncome, zelCTExpense}, u"所有无类别收入", u"所有其他收入",
                             u"收入合计"};
    static const Side spending{totals::Flow::Expense, {zelCTExpense, zelCTIncome}, u"所有无类别支出",
                               u"所有其他支出", u"支出合计"};
    // One walk gives both sides' figures, shared by the two listSide calls.
    const totals::RangeTotals figures = totals::totalsOfRange(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate);
    EntryList entries;
    const rt::Currency in = listSide(income, dbZel, figures, lngKind, entries);
    // Spending is listed after income into the same entries, so the arrays hold income rows first.
    const rt::Currency out = listSide(spending, dbZel, figures, lngKind, entries);
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    // For example, income 500 and spending 800 give -300.
    return in - out;
}

} // namespace ravlet
