/*
 * Builds the arrays for three portfolio views: value by item type, holdings grouped by investment
 * account, and holdings grouped by item type. Chart mode fills an EntryList with non-zero amounts.
 * Report mode fills a TextTable of four text columns (label, quantity, price, value). Each mode
 * gives its unused arrays a single empty slot. Every builder reports as curTotal the investment
 * accounts' balances plus their associated fund accounts' balances, computed apart from the rows
 * shown. Quantities come from zel::AllQuantitiesHeld, and prices come from latestPrice.
 */
#include "ravlet/builders/PortfolioValue.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "ravlet/builders/InvestmentQueries.h"
#include "ravlet/builders/InvestmentValues.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

QString amountText(rt::Currency amount)
{
    // Two decimals with thousands separators, used for every money column.
    return rt::Format(amount, QStringLiteral("#,##0.00"));
}

// The four text columns of the reports.
class TextTable {
public:
    // Only the label is set; the quantity, price and value columns stay empty.
    void heading(const QString& label) { rows_.push_back({label, {}, {}, {}}); }
    void blank() { rows_.push_back({}); }
    void money(const QString& label, rt::Currency amount) { rows_.push_back({label, {}, {}, amountText(amount)}); }
    // A holding: its value is quantity times price, rounded to the ten-thousandth; without a
    // known price the price is blank and the value 0.
    void item(const QString& name, double quantity, std::optional<double> price)
    {
        // For example, 2.5 units at 10.12345 give 25.308625, shown as 25.31 after rounding to
        // 25.3086. With no price the value column shows 0.00.
        const rt::Currency value = price ? rt::Currency::fromDouble(quantity * *price) : rt::Currency();
        rows_.push_back({name, FormatQuantityText(quantity),
                         price ? rt::Format(*price, QStringLiteral("#,##0.00####")) : QString(), amountText(value)});
    }
    void toArrays(rt::Variant& labels, rt::Variant& quantities, rt::Variant& prices, rt::Variant& values) const
    {
        // Column k of every row goes into array k, indexed from 1 in row order.
        rt::Variant* arrays[4] = {&labels, &quantities, &prices, &values};
        const int n = static_cast<int>(rows_.size());
        for (int k = 0; k < 4; ++k) {
            *arrays[k] = rt::Variant::array(1, n);
            for (int i = 0; i < n; ++i)
                (*arrays[k])(i + 1) = rows_[i][k];
        }
    }

private:
    std::vector<std::array<QString, 4>> rows_;
};

// The arrays a mode leaves unused: one empty slot each, as the callers expect.
void unusedTexts(rt::Variant& quantities, rt::Variant& prices, rt::Variant& values)
{
    // Each array gets one slot, index 1, holding an empty string, so none is left unset.
    for (rt::Variant* a : {&quantities, &prices, &values}) {
        *a = rt::Variant::array(1, 1);
        (*a)(1) = QString();
    }
}

void unusedAmounts(rt::Variant& amounts)
{
    // A 1-by-1 array holding 0.0 stands in for the chart amounts in report mode.
    amounts = rt::Variant::array(1, 1, 1, 1);
    amounts(1, 1) = 0.0;
}

} // namespace

QString FormatQuantityText(double quantity)
{
    // Up to six decimals are shown, without trailing zeros. A whole number then ends in a decimal
    // point, which is dropped: 12 formats as "12." and becomes "12".
    QString text = rt::Format(quantity, QStringLiteral("#,##0.######"));
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

void GetPortfolioValueTotalsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                 rt::Variant& strLabels, int32_t lngKind, rt::Currency& curTotal)
{
    _clsZel& zel = ravlet.objZel();
    // The total comes from stored balances, so it need not equal the sum of the entries shown.
    const rt::Currency total = totalBalanceWithAssociatedAccounts(dbZel, zel, zelBATInvestment);
    EntryList entries;
    // Read once for all types instead of once per type, as the three-argument overload would do.
    const zel::QuantitiesHeld held = zel::AllQuantitiesHeld(dbZel);  // every type's value
    ForEachRow(dbZel, InvestmentItemTypesQuery(), [&](const dao::Recordset& type) {
        const rt::Currency value =
            totalValueOfAccountItemType(dbZel, zel, rt::CLng(type.Fields(u"AccountItemTypeNumber")), held);
        // A type whose value is zero gets no entry.
        if (value != rt::Currency())
            entries.addData(value, rt::CStr(type.Fields(u"AccountItemTypeName")));
    });
    const rt::Currency funds = totalBalanceOfAssociatedAccounts(dbZel, zel, zelBATInvestment);
    // The fund balances form one entry after the types, with a separator before them in report
    // mode.
    if (funds != rt::Currency()) {
        if (lngKind == rvReportMode)
            entries.addSeparator();
        entries.addData(funds, QStringLiteral("所有关联资金帐户合计"));
    }
    entries.toArrays(dblAmounts, strLabels, nullptr);
    curTotal = total;
}

void GetPortfolioByInvestmentAccountData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                         rt::Variant& strLabels, rt::Variant& strQuantities, rt::Variant& strPrices,
                                         rt::Variant& strValues, int32_t lngKind, rt::Currency& curTotal)
{
    _clsZel& zel = ravlet.objZel();
    const bool report = lngKind == rvReportMode;
    const rt::Currency total = totalBalanceWithAssociatedAccounts(dbZel, zel, zelBATInvestment);
    // One open recordset serves every latestPrice lookup in this call.
    ScopedRecordset latestPrices(dbZel, QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    // Chart mode reads no quantities, and the empty QuantitiesHeld is never consulted there.
    const zel::QuantitiesHeld held = report ? zel::AllQuantitiesHeld(dbZel) : zel::QuantitiesHeld();
    EntryList chart;
    TextTable table;
    ForEachRow(dbZel, InvestmentAccountsQuery(), [&](const dao::Recordset& account) {
        const int32_t number = rt::CLng(account.Fields(u"AccountNumber"));
        const QString name = rt::CStr(account.Fields(u"AccountName"));
        // Starts from the account's stored balance and adds the fund balances below. The account's
        // value is therefore balance plus associated funds, not holdings at latest prices.
        rt::Currency value = rt::CCur(account.Fields(u"Balance"));
        if (report) {
            table.heading(name);
            // Every investment item is tested against this account, and only items it holds get a
            // row.
            ForEachRow(dbZel, InvestmentItemsQuery(), [&](const dao::Recordset& item) {
                const int32_t itemNumber = rt::CLng(item.Fields(u"AccountItemNumber"));
                const std::optional<double> quantity = held.of(number, itemNumber);
                if (quantity)
                    table.item(rt::CStr(item.Fields(u"AccountItemName")), *quantity,
                               latestPrice(zel, latestPrices.ptr(), itemNumber));
            });
        }
        // Each fund linked to this account adds its balance. A fund linked to two accounts counts
        // in both.
        ForEachRow(dbZel,
                   QStringLiteral("SELECT T2.AccountName,T2.Balance FROM AssociatedAccountInfo AS T1,Account AS T2 "
                                  "WHERE T1.AssociatedAccountNumber=T2.AccountNumber AND T1.AccountNumber=") +
                       NumberText(number),
                   [&](const dao::Recordset& fund) {
                       const rt::Currency balance = rt::CCur(fund.Fields(u"Balance"));
                       if (report)
                           table.money(rt::CStr(fund.Fields(u"AccountName")), balance);
                       value += balance;
                   });
        // In a report, the account's section always ends with its total between blank rows, even
        // when that total is zero. In a chart, zero-valued accounts are left out.
        if (report) {
            table.blank();
            table.money(name + QStringLiteral(" 合计"), value);
            table.blank();
        } else if (value != rt::Currency()) {
            chart.addData(value, name);
        }
    });
    if (report) {
        table.toArrays(strLabels, strQuantities, strPrices, strValues);
        unusedAmounts(dblAmounts);
    } else {
        chart.toArrays(dblAmounts, strLabels, nullptr);
        unusedTexts(strQuantities, strPrices, strValues);
    }
    curTotal = total;
}

void GetPortfolioByInvestmentTypeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& dblAmounts,
                                      rt::Variant& strLabels, rt::Variant& strQuantities, rt::Variant& strPrices,
                                      rt::Variant& strValues, int32_t lngKind, rt::Currency& curTotal)
{
    _clsZel& zel = ravlet.objZel();
    const bool report = lngKind == rvReportMode;
    const rt::Currency total = totalBalanceWithAssociatedAccounts(dbZel, zel, zelBATInvestment);
    ScopedRecordset latestPrices(dbZel, QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    std::vector<int32_t> accounts;
    // Account numbers are collected once, so each item's quantity can be summed across all of
    // them.
    ForEachRow(dbZel, InvestmentAccountsQuery(),
               [&](const dao::Recordset& a) { accounts.push_back(rt::CLng(a.Fields(u"AccountNumber"))); });
    const zel::QuantitiesHeld held = zel::AllQuantitiesHeld(dbZel);  // every type's value and holdings
    EntryList chart;
    TextTable table;
    ForEachRow(dbZel, InvestmentItemTypesQuery(), [&](const dao::Recordset& type) {
        const int32_t typeNumber = rt::CLng(type.Fields(u"AccountItemTypeNumber"));
        // A fixed suffix is added to the type name, and every label for this type uses the result.
        const QString typeName = rt::CStr(type.Fields(u"AccountItemTypeName")) + QStringLiteral("投资类型");
        const rt::Currency value = totalValueOfAccountItemType(dbZel, zel, typeNumber, held);
        // The chart needs only the type's value, so it returns before reading any items.
        if (!report) {
            if (value != rt::Currency())
                chart.addData(value, typeName);
            return;
        }
        bool headingWritten = false;
        ForEachRow(dbZel,
                   ItemsOfTypeByNameQuery(typeNumber),
                   [&](const dao::Recordset& item) {
                       const int32_t itemNumber = rt::CLng(item.Fields(u"AccountItemNumber"));
                       double quantity = 0.0;
                       bool holder = false;
                       // Quantities held in every investment account are added; for example, 10 in
                       // one and 5 in another give a row of 15. An item no account holds gets no
                       // row.
                       for (int32_t account : accounts)
                           if (const std::optional<double> q = held.of(account, itemNumber)) {
                               quantity += *q;
                               holder = true;
                           }
                       if (!holder)
                           return;
                       // The type's heading is written only before its first held item, so a type
                       // with no holdings leaves nothing in the report.
                       if (!headingWritten)
                           table.heading(typeName);
                       headingWritten = true;
                       table.item(rt::CStr(item.Fields(u"AccountItemName")), quantity,
                                  latestPrice(zel, latestPrices.ptr(), itemNumber));
                   });
        if (headingWritten) {
            table.blank();
            // The type total is the priced value from totalValueOfAccountItemType. That value
            // counts holders of every account type sharing the basic type, not only the accounts
            // summed above.
            table.money(typeName + QStringLiteral(" 合计"), value);
            table.blank();
        }
    });
    const rt::Currency funds = totalBalanceOfAssociatedAccounts(dbZel, zel, zelBATInvestment);
    if (report) {
        bool headingWritten = false;
        // DISTINCT lists a fund shared by several investment accounts once, ordered by name.
        ForEachRow(dbZel,
                   QStringLiteral("SELECT DISTINCT T1.AccountNumber,T1.AccountName,T1.Balance FROM Account AS T1,"
                                  "AssociatedAccountInfo AS T2 WHERE T1.AccountNumber=T2.AssociatedAccountNumber "
                                  "ORDER BY T1.AccountName"),
                   [&](const dao::Recordset& fund) {
                       const rt::Currency balance = rt::CCur(fund.Fields(u"Balance"));
                       // A fund with a zero balance gets no row, but the total below still comes
                       // from all associated funds.
                       if (balance == rt::Currency())
                           return;
                       if (!headingWritten)
                           table.heading(QStringLiteral("关联资金帐户"));
                       headingWritten = true;
                       table.money(rt::CStr(fund.Fields(u"AccountName")), balance);
                   });
        if (headingWritten) {
            table.blank();
            // The total is taken from totalBalanceOfAssociatedAccounts, not summed from the rows
            // above.
            table.money(QStringLiteral("所有关联资金帐户 合计"), funds);
        }
        table.toArrays(strLabels, strQuantities, strPrices, strValues);
        unusedAmounts(dblAmounts);
    } else {
        // In chart mode the funds are a single entry after the item types, shown only when not
        // zero.
        if (funds != rt::Currency())
            chart.addData(funds, QStringLiteral("所有关联资金帐户合计"));
        chart.toArrays(dblAmounts, strLabels, nullptr);
        unusedTexts(strQuantities, strPrices, strValues);
    }
    curTotal = total;
}

} // namespace ravlet
