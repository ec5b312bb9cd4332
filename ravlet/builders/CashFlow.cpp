/*
 * Builds the cash flow report as one entry list of four sections in a fixed order: income by
 * category, spending by category, money received from investment accounts and money paid to them.
 * The category sections share one RangeTotals computed up front and list entries through
 * ListCategoryPass and ListUncategorised. The account sections query their amounts per account.
 * Section writes a section's heading rows just before its first entry and its total row at the
 * end, so a section with nothing listed and a zero total adds no rows. The net is built from the
 * four section totals.
 */
#include "ravlet/builders/CashFlow.h"

#include "platform/runtime/Convert.h"
#include "ravlet/builders/CategorySides.h"
#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

// The opening rows of a section (report mode), added once before its first row.
class Section {
public:
    Section(EntryList& entries, bool report, bool leadingSeparator, const QString& heading)
        : entries_(entries), report_(report), leadingSeparator_(leadingSeparator), heading_(heading)
    {
    }
    void open()
    {
        // Every listing callback calls open before adding a row; only the first call writes the
        // heading.
        if (open_)
            return;
        open_ = true;
        if (!report_)
            return;
        if (leadingSeparator_)
            entries_.addSeparator();
        entries_.addHeading(heading_);
        entries_.addSeparator();
    }
    // The section's total row (report mode, a total that is not zero).
    void close(rt::Currency total, const QString& label)
    {
        if (!report_ || total == rt::Currency())
            return;
        // A section with a nonzero total but no listed row still gets its heading before the total
        // row.
        if (!open_) {
            entries_.addHeading(heading_);
            entries_.addSeparator();
            open_ = true;
        }
        entries_.addSeparator();
        entries_.addTotal(total, label);
    }

private:
    EntryList& entries_;
    bool report_;
    bool leadingSeparator_;
    QString heading_;
    bool open_ = false;
};

struct CategorySection {
    totals::Flow flow;
    // Two category types listed in order, such as income categories then expense categories for
    // the income side, since one side's amounts can sit under categories of either type.
    int32_t passes[2];
    int shownSign;
    bool leadingSeparator;
    const char16_t* heading;
    const char16_t* uncategorised;
    const char16_t* remainder;
    const char16_t* totalLabel;
};

rt::Currency categorySection(const CategorySection& s, const dao::DatabasePtr& db, const totals::RangeTotals& figures,
                             int32_t lngKind, EntryList& entries)
{
    const bool report = lngKind != rvChartMode;
    // Report mode shows every amount as computed; chart mode applies the section's sign, so
    // spending appears negative.
    const SideRange range{db, figures.of(s.flow), lngKind, report ? 1 : s.shownSign};
    Section section(entries, report, s.leadingSeparator, QString::fromUtf16(s.heading));
    // Restarting the listed sum keeps income entries from reducing the spending section's
    // remainder.
    entries.startSide();
    for (int32_t type : s.passes)
        ListCategoryPass(range, type, entries, [&] { section.open(); });
    ListUncategorised(range, QString::fromUtf16(s.uncategorised), entries, [&] { section.open(); });
    // A remainder row is added only when the listed entries differ from the total. The section is
    // opened first so the row sits under its heading.
    if (entries.listedSum() != range.total()) {
        section.open();
        entries.closeSide(range.total(), lngKind, true, QString::fromUtf16(s.remainder), range.shownSign);
    }
    section.close(range.total(), QString::fromUtf16(s.totalLabel));
    return range.total();
}

// Sections 3 and 4: per account that is not an investment account, the money of one group that
// passed between it and the investment accounts.
rt::Currency accountSection(_clsZel& zel, MoneyGroup group, int shownSign,
                            const QString& heading, const QString& totalLabel, const dao::DatabasePtr& db,
                            rt::Date from, rt::Date to, int32_t lngKind, EntryList& entries)
{
    const bool report = lngKind != rvChartMode;
    const double threshold = LumpingThreshold(lngKind);
    const rt::Currency total = totalWithInvestmentAccounts(db, zel, group, from, to);
    Section section(entries, report, true, heading);
    ForEachRow(db,
               QStringLiteral("SELECT * FROM Account WHERE AccountType<>") + NumberText(zelATInvestment) +
                   QStringLiteral(" ORDER BY AccountName,AccountType,AccountNumber"),
               [&](const dao::Recordset& account) {
                   const rt::Currency amount = totalWithInvestmentAccountsOfAccount(
                       db, zel, group, from, to, rt::CLng(account.Fields(u"AccountNumber")));
                   // Each account is tested against the group's total over all accounts. In chart
                   // mode small accounts are dropped, and no remainder row stands for them.
                   if (!Qualifies(amount, total, threshold))
                       return;
                   section.open();
                   QString label = rt::CStr(account.Fields(u"AccountName"));
                   if (report)
                       label = rt::CStr(zel.GetAccountTypeInfo(zelAccountTypeName, rt::CLng(account.Fields(u"AccountType")))) +
                               u':' + label;
                   // Added with add rather than addData, so these rows leave the listed sum
                   // unchanged.
                   entries.add((report ? 1 : shownSign) * amount.toDouble(), label, rvEKData);
               });
    section.close(total, totalLabel);
    return total;
}

} // namespace

rt::Currency GetCashFlowData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                             rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels,
                             int32_t lngKind, rt::Variant* lngKinds)
{
    // The section descriptions are built once; the order of the two category passes is swapped
    // between the sides.
    static const CategorySection income{totals::Flow::Income, {zelCTIncome, zelCTExpense}, 1, false, u"收入",
                                        u"所有无类别收入", u"所有其他收入", u"收入合计"};
    static const CategorySection spending{totals::Flow::Expense, {zelCTExpense, zelCTIncome}, -1, true, u"支出",
                                          u"所有无类别支出", u"所有其他支出", u"支出合计"};
    _clsZel& zel = ravlet.objZel();
    // Both sides' totals and every category's and subcategory's amounts from one walk over the rows.
    const totals::RangeTotals figures = totals::totalsOfRange(dbZel, zel, dtmFromDate, dtmToDate);
    EntryList entries;
    rt::Currency net = categorySection(income, dbZel, figures, lngKind, entries);
    // Example: income 5000, spending 3000, 200 received and 500 paid give a net of 1700.
    net -= categorySection(spending, dbZel, figures, lngKind, entries);
    net += accountSection(zel, MoneyGroup::Receipts, 1,
                          QStringLiteral("收入自投资帐户"), QStringLiteral("收入自投资帐户合计"), dbZel, dtmFromDate,
                          dtmToDate, lngKind, entries);
    net -= accountSection(zel, MoneyGroup::Outlay, -1,
                          QStringLiteral("支出到投资帐户"), QStringLiteral("支出到投资帐户合计"), dbZel, dtmFromDate,
                          dtmToDate, lngKind, entries);
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    return net;
}

} // namespace ravlet
