/*
 * Builds investment performance per investment account or per item type. Both builders first take
 * the overall gain and rate over all investment accounts, then walk the groups in their query
 * order. In report mode each group's item rows come first and a total row closes the group; in
 * chart mode each group adds only its rate as one entry. PerformanceRows collects either text rows
 * or chart entries and turns them into the caller's arrays, while Measures derives gain and rate
 * from value, receipts and outlay.
 */
#include "ravlet/builders/InvestmentPerformance.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "ravlet/builders/InvestmentQueries.h"
#include "ravlet/builders/InvestmentSums.h"
#include "ravlet/builders/InvestmentValues.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

// What a scope is worth, what it paid out and what was put into it.
struct Measures {
    rt::Currency value;
    rt::Currency receipts;
    rt::Currency outlay;

    // For example, value 1,200, receipts 50 and outlay 1,000 give a gain of 250 and a rate of
    // 25.0.
    rt::Currency gain() const { return value + receipts - outlay; }
    std::optional<double> rate() const
    {
        // With no outlay there is no rate, instead of a division by zero; the gain is still shown.
        if (outlay == rt::Currency())
            return std::nullopt;
        return gain().toDouble() / outlay.toDouble() * 100.0;
    }
    // True only when all three are zero; such a group gets no total row in report mode.
    bool nothing() const { return value == rt::Currency() && receipts == rt::Currency() && outlay == rt::Currency(); }
};

// A rate taken as Currency; nothing when it lies beyond the Currency range (a gain of millions
// on a cost of a cent), which leaves that column or total rate at 0 as a failed rate does.
std::optional<rt::Currency> rateAsCurrency(std::optional<double> rate)
{
    if (!rate)
        return std::nullopt;
    try {
        return rt::Currency::fromDouble(*rate);
    } catch (const rt::Error& e) {
        // Only a Currency overflow becomes nothing; any other error propagates.
        if (e.number() != rt::err::Overflow)
            throw;
        return std::nullopt;
    }
}

// The holding of an item valued at its latest price; nothing when either is unknown.
rt::Currency holdingValue(std::optional<double> quantity, std::optional<double> price)
{
    // For example, 10 units at 12.5 give 125.
    return quantity && price ? rt::Currency::fromDouble(*quantity * *price) : rt::Currency();
}

// Collects one builder call's output: three-string rows in report mode, or an EntryList of rates
// in chart mode. A group's name row is written lazily, at most once per group, before its first
// item or total row.
class PerformanceRows {
public:
    // Only rvReportMode selects report mode; any other kind takes the chart path.
    explicit PerformanceRows(int32_t kind) : report_(kind == rvReportMode) {}
    bool report() const { return report_; }

    void nameRow(const QString& name)
    {
        // The name row has empty gain and rate columns; nameWritten_ blocks a second one until
        // startGroup clears it.
        if (!nameWritten_)
            rows_.push_back({name, {}, {}});
        nameWritten_ = true;
    }
    // Must be called before each group so that group's name row can be written.
    void startGroup() { nameWritten_ = false; }
    // An item of the group: listed unless it was never held and moved no money.
    void itemRow(const QString& group, const QString& item, std::optional<double> quantity,
                 std::optional<double> price, rt::Currency receipts, rt::Currency outlay)
    {
        // A known quantity, even 0, keeps the item; only an empty quantity with no receipts and no
        // outlay drops it.
        if (!quantity && receipts == rt::Currency() && outlay == rt::Currency())
            return;
        nameRow(group);
        measureRow(item, Measures{holdingValue(quantity, price), receipts, outlay});
    }
    void measureRow(const QString& label, const Measures& m)
    {
        const std::optional<double> rate = m.rate();
        // Gain and rate get two decimals and thousands separators, so a rate of 25 shows as
        // 25.00%; with no rate the rate column is empty.
        rows_.push_back({label, rt::Format(m.gain(), QStringLiteral("#,##0.00")),
                         rate ? rt::Format(*rate, QStringLiteral("#,##0.00")) + u'%' : QString()});
    }
    // The group's total row between empty rows (report), or its rate column (chart).
    void close(const QString& name, const QString& totalLabel, const QString& columnLabel, const Measures& m)
    {
        if (report_) {
            // A group with nothing gets no total row; a name row that an item already wrote stays.
            if (m.nothing())
                return;
            // Writes the name only if no item did, so a group without items still gets its name
            // above the total.
            nameRow(name);
            rows_.push_back({});
            measureRow(totalLabel, m);
            rows_.push_back({});
            return;
        }
        // Chart: only a rate that exists, fits Currency and is nonzero becomes an entry, under the
        // column label.
        if (const std::optional<rt::Currency> value = rateAsCurrency(m.rate()); value && *value != rt::Currency())
            chart_.addData(*value, columnLabel);
    }
    void toArrays(rt::Variant& amounts, rt::Variant& labels, rt::Variant& gains, rt::Variant& rates) const
    {
        if (report_) {
            // Column k of every row goes to labels, gains and rates respectively, into 1-based
            // arrays with one element per row; spacer rows give empty strings in all three.
            rt::Variant* arrays[3] = {&labels, &gains, &rates};
            const int n = static_cast<int>(rows_.size());
            for (int k = 0; k < 3; ++k) {
                *arrays[k] = rt::Variant::array(1, n);
                for (int i = 0; i < n; ++i)
                    (*arrays[k])(i + 1) = rows_[i][k];
            }
            // Report mode carries its figures as text, so amounts only gets element (1,1) set to
            // 0.
            amounts = rt::Variant::array(1, 1, 1, 1);
            amounts(1, 1) = 0.0;
            return;
        }
        // Chart: entries become amounts and labels, and gains and rates each hold one empty string
        // at index 1.
        chart_.toArrays(amounts, labels, nullptr);
        for (rt::Variant* a : {&gains, &rates}) {
            *a = rt::Variant::array(1, 1);
            (*a)(1) = QString();
        }
    }

private:
    bool report_;
    bool nameWritten_ = false;
    // Each row is label, formatted gain and formatted rate.
    std::vector<std::array<QString, 3>> rows_;
    EntryList chart_;
};

// The measures of all investment accounts: the total gain and rate of both builders.
void overall(const dao::DatabasePtr& db, _clsZel& zel, rt::Currency& totalRate, rt::Currency& totalGain)
{
    // Totals over all investment accounts by basic account type, independent of which groups the
    // walk lists.
    const Measures all{totalBalanceOfBasicAccountType(db, zel, zelBATInvestment),
                       totalOfBasicAccountType(db, MoneyGroup::Receipts, zelBATInvestment),
                       totalOfBasicAccountType(db, MoneyGroup::Outlay, zelBATInvestment)};
    totalGain = all.gain();
    // A missing or overflowing rate becomes 0.
    totalRate = rateAsCurrency(all.rate()).value_or(rt::Currency());
}

// Account numbers in the query's order, used to sum an item's holdings across accounts.
std::vector<int32_t> investmentAccounts(const dao::DatabasePtr& db)
{
    std::vector<int32_t> accounts;
    ForEachRow(db, InvestmentAccountsQuery(),
               [&](const dao::Recordset& a) { accounts.push_back(rt::CLng(a.Fields(u"AccountNumber"))); });
    return accounts;
}

} // namespace

void GetPerformanceByInvestmentAccountData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                           rt::Variant& strLabels, rt::Variant& strGains, rt::Variant& strRates,
                                           int32_t lngKind, rt::Currency& curTotalRate, rt::Currency& curTotalGain)
{
    _clsZel& zel = ravlet.objZel();
    rt::Currency totalRate, totalGain;
    overall(dbZel, zel, totalRate, totalGain);
    // The latest-price table is opened once for the whole walk and passed to every latestPrice
    // call.
    ScopedRecordset latestPrices(dbZel, QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    PerformanceRows rows(lngKind);
    // Held quantities are loaded only in report mode: chart mode lists no items, and the account
    // value comes from its Balance field.
    const zel::QuantitiesHeld held = rows.report() ? zel::AllQuantitiesHeld(dbZel) : zel::QuantitiesHeld();
    ForEachRow(dbZel, InvestmentAccountsQuery(),
               [&](const dao::Recordset& account) {
                   const int32_t number = rt::CLng(account.Fields(u"AccountNumber"));
                   const QString name = rt::CStr(account.Fields(u"AccountName"));
                   rows.startGroup();
                   // Every investment item is tried in each account; itemRow drops the ones never
                   // held there that moved no money.
                   if (rows.report())
                       ForEachRow(dbZel, InvestmentItemsQuery(),
                                  [&](const dao::Recordset& item) {
                                      const int32_t itemNumber = rt::CLng(item.Fields(u"AccountItemNumber"));
                                      rows.itemRow(
                                          name, rt::CStr(item.Fields(u"AccountItemName")),
                                          held.of(number, itemNumber),
                                          latestPrice(zel, latestPrices.ptr(), itemNumber),
                                          totalOfAccountItemInAccount(dbZel, MoneyGroup::Receipts, number, itemNumber),
                                          totalOfAccountItemInAccount(dbZel, MoneyGroup::Outlay, number, itemNumber));
                                  });
                   // The account's value is its Balance field, not a sum of its item rows.
                   const Measures m{rt::CCur(account.Fields(u"Balance")),
                                    totalOfAccount(dbZel, MoneyGroup::Receipts, number),
                                    totalOfAccount(dbZel, MoneyGroup::Outlay, number)};
                   rows.close(name, name + QStringLiteral(" 合计"), name + QStringLiteral("收益率"), m);
               });
    rows.toArrays(dblAmounts, strLabels, strGains, strRates);
    // The overall figures do not depend on which groups were listed.
    curTotalRate = totalRate;
    curTotalGain = totalGain;
}

void GetPerformanceByInvestmentTypeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                        rt::Variant& strLabels, rt::Variant& strGains, rt::Variant& strRates,
                                        int32_t lngKind, rt::Currency& curTotalRate, rt::Currency& curTotalGain)
{
    _clsZel& zel = ravlet.objZel();
    rt::Currency totalRate, totalGain;
    overall(dbZel, zel, totalRate, totalGain);
    ScopedRecordset latestPrices(dbZel, QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    const std::vector<int32_t> accounts = investmentAccounts(dbZel);
    const zel::QuantitiesHeld held = zel::AllQuantitiesHeld(dbZel);  // every type's value and holdings
    PerformanceRows rows(lngKind);
    ForEachRow(dbZel, InvestmentItemTypesQuery(),
               [&](const dao::Recordset& type) {
                   const int32_t typeNumber = rt::CLng(type.Fields(u"AccountItemTypeNumber"));
                   // The suffixed type name serves as group name and as the base of the total and
                   // rate labels.
                   const QString name = rt::CStr(type.Fields(u"AccountItemTypeName")) + QStringLiteral("投资类型");
                   rows.startGroup();
                   if (rows.report())
                       ForEachRow(dbZel, ItemsOfTypeByNameQuery(typeNumber),
                                  [&](const dao::Recordset& item) {
                                      const int32_t itemNumber = rt::CLng(item.Fields(u"AccountItemNumber"));
                                      // Summed over all investment accounts and left empty when
                                      // none holds the item, so itemRow can drop it; for example,
                                      // 5 in one account and 3 in another give 8.
                                      std::optional<double> quantity;
                                      for (int32_t account : accounts)
                                          if (const std::optional<double> q = held.of(account, itemNumber))
                                              quantity = quantity.value_or(0.0) + *q;
                                      rows.itemRow(name, rt::CStr(item.Fields(u"AccountItemName")), quantity,
                                                   latestPrice(zel, latestPrices.ptr(), itemNumber),
                                                   totalOfAccountItem(dbZel, MoneyGroup::Receipts, itemNumber),
                                                   totalOfAccountItem(dbZel, MoneyGroup::Outlay, itemNumber));
                                  });
                   // The type's value is derived from the held quantities, which is why they are
                   // loaded in both modes here.
                   const Measures m{totalValueOfAccountItemType(dbZel, zel, typeNumber, held),
                                    totalOfAccountItemType(dbZel, MoneyGroup::Receipts, typeNumber),
                                    totalOfAccountItemType(dbZel, MoneyGroup::Outlay, typeNumber)};
                   rows.close(name, name + QStringLiteral(" 合计"), name + QStringLiteral("收益率"), m);
               });
    rows.toArrays(dblAmounts, strLabels, strGains, strRates);
    curTotalRate = totalRate;
    curTotalGain = totalGain;
}

} // namespace ravlet
