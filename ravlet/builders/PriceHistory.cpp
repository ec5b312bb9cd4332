/*
 * Builds price histories of investment items from the price records of the system price type,
 * whose number is looked up by its attribute first. The single-item history lists the recorded
 * prices in the range as they are. The several-item histories go through severalItems, which picks
 * the investment items held by the given accounts, reads each item's prices once up to the end
 * date, and walks only the distinct in-range price dates, carrying each item's last price forward.
 * GetPriceAsOfDate stands apart: it takes its price type from the caller.
 */
#include "ravlet/builders/PriceHistory.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

// The number of the system price type; none when the file has no such row.
std::optional<int32_t> systemPriceType(const dao::DatabasePtr& db)
{
    // Only the first row found with the system attribute counts; NoMatch means the file has none,
    // and callers then show nothing rather than fail.
    ScopedRecordset rs(db, QStringLiteral("PriceType"), dao::dbOpenDynaset);
    rs->FindFirst(QStringLiteral("PriceTypeAttr=") + NumberText(zelPTASystem));
    if (rs->NoMatch())
        return std::nullopt;
    return rt::CLng(rs(u"PriceTypeNumber"));
}

void emptyArrays(rt::Variant& amounts, rt::Variant& labels, rt::Variant* itemLabels)
{
    // Rows 1 To 0 make arrays with no elements; the amounts keep a 1 To 1 column dimension so they
    // stay two-dimensional.
    amounts = rt::Variant::array(1, 0, 1, 1);
    labels = rt::Variant::array(1, 0);
    if (itemLabels)
        *itemLabels = rt::Variant::array(1, 0);
}

struct Price {
    rt::Date date;
    double price;
};

// The prices before the start date are kept so that the first row can carry the price already in
// force then.
struct SelectedItem {
    int32_t number;
    QString label;
    std::vector<Price> prices;  // every record up to the end of the range, in date order
};

// The items held in the accounts of `heldAccounts` (a list or subquery of account numbers), with
// their prices, for the histories of several items.
void severalItems(clsRavlet& ravlet, const dao::DatabasePtr& db, const QString& heldAccounts, rt::Date from,
                  rt::Date to, rt::Variant& amounts, rt::Variant& labels, rt::Variant& itemLabels, int32_t kind)
{
    _clsZel& zel = ravlet.objZel();
    const std::optional<int32_t> priceType = systemPriceType(db);
    // Without a system price type there is no price to show, so every output is emptied, item
    // labels included.
    if (!priceType) {
        emptyArrays(amounts, labels, &itemLabels);
        return;
    }
    // An account holds an item when it has an ordinary row or a split part of it, as the account
    // or as the other account, whatever the quantity now (an item sold out is still shown).
    std::set<int32_t> held;
    ForEachRow(db,
               QStringLiteral("SELECT DISTINCT AccountItemNumber FROM TransactionRecord WHERE (TransactionRecordType=") +
                   NumberText(zelTRTCommon) + QStringLiteral(" OR TransactionRecordType=") + NumberText(zelTRTSplit) +
                   QStringLiteral(") AND (AccountNumber IN ") + heldAccounts + QStringLiteral(" OR ToOrFundAccountNumber IN ") +
                   heldAccounts + u')',
               [&](const dao::Recordset& row) {
                   // A row without an item is skipped; the set keeps each item number once,
                   // however many rows name it.
                   if (!row.Fields(u"AccountItemNumber").isNull())
                       held.insert(rt::CLng(row.Fields(u"AccountItemNumber")));
               });
    std::vector<SelectedItem> items;
    std::optional<rt::Date> start, end;
    // Investment items are read in item-number order, which fixes the column order of the result;
    // items not held are skipped before any price is read.
    ForEachRow(db,
               QStringLiteral("SELECT T1.*,T2.AccountItemTypeName FROM AccountItem AS T1,AccountItemType AS T2 "
                              "WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
                   NumberText(zelBATInvestment) + QStringLiteral(" ORDER BY T1.AccountItemNumber"),
               [&](const dao::Recordset& row) {
                   const int32_t number = rt::CLng(row.Fields(u"AccountItemNumber"));
                   if (!held.count(number))
                       return;
                   SelectedItem item{number, QString(), {}};
                   // inRange records whether this item has any price on or after `from`; only such
                   // items get a column.
                   bool inRange = false;
                   ForEachRow(db,
                              QStringLiteral("SELECT PriceDate,Price FROM PriceRecord WHERE AccountItemNumber=") +
                                  NumberText(number) + QStringLiteral(" AND PriceTypeNumber=") +
                                  NumberText(*priceType) + QStringLiteral(" AND PriceDate<=") + DateText(zel, to) +
                                  QStringLiteral(" ORDER BY PriceDate"),
                              [&](const dao::Recordset& p) {
                                  const Price price{rt::CDate(p.Fields(u"PriceDate")), rt::CDbl(p.Fields(u"Price"))};
                                  item.prices.push_back(price);
                                  // Prices before the start date stay in the list for carrying
                                  // forward, but they neither make a row day nor put the item in
                                  // the range.
                                  if (price.date < from)
                                      return;
                                  // The prices come in date order, so only an item's first
                                  // in-range price can lower the common start; end takes the
                                  // latest in-range date of any item.
                                  if (!inRange && (!start || price.date < *start))
                                      start = price.date;
                                  inRange = true;
                                  if (!end || price.date > *end)
                                      end = price.date;
                              });
                   // An item that is held but has no price in the range gets no column, even if it
                   // had earlier prices.
                   if (!inRange)
                       return;
                   const QString name = rt::CStr(row.Fields(u"AccountItemName"));
                   // Any other kind leaves the label empty.
                   if (kind == rvReportMode)
                       item.label = rt::CStr(row.Fields(u"AccountItemTypeName")) + u':' + name;
                   else if (kind == rvChartMode)
                       item.label = name;
                   items.push_back(std::move(item));
               });
    // When no item has a price in the range, the outputs are emptied, so start and end below are
    // always set when read.
    if (items.empty()) {
        emptyArrays(amounts, labels, &itemLabels);
        return;
    }
    // The days on which a price in force can change: the in-range price dates of the selected
    // items. A day-by-day walk gives a row only on the first day and on such days.
    std::vector<rt::Date> days;
    for (const SelectedItem& item : items)
        for (const Price& p : item.prices)
            if (!(p.date < *start) && !(p.date > *end))
                days.push_back(p.date);
    std::sort(days.begin(), days.end());
    // Sorting and then removing neighbours keeps each date once, since several items can share a
    // price date.
    days.erase(std::unique(days.begin(), days.end()), days.end());

    const size_t m = items.size();
    std::vector<size_t> next(m, 0);      // the first record of each item not yet in force
    std::vector<double> current(m, 0.0); // the price in force
    std::vector<std::vector<double>> rows;
    std::vector<rt::Date> rowDays;
    for (const rt::Date day : days) {
        // Each item's pointer only moves forward, so every price is applied once over the whole
        // walk. current[j] ends as the last price dated on or before the day, or 0 while the item
        // has none yet. Example: A is priced 10 before `from` and 12 on day 5, and B is priced 5
        // on day 3; the days are 3 and 5, giving rows (10, 5) and (12, 5).
        for (size_t j = 0; j < m; ++j)
            while (next[j] < items[j].prices.size() && !(items[j].prices[next[j]].date > day))
                current[j] = items[j].prices[next[j]++].price;
        // A day whose prices equal the previous row's, such as a price recorded again at the same
        // value, adds no row, so rows mark only changes; the first day always gives one.
        if (!rows.empty() && rows.back() == current)
            continue;
        rows.push_back(current);
        rowDays.push_back(day);
    }
    const int r = static_cast<int>(rows.size());
    // Amounts are rows by item columns, both 1-based; they match the labels by row and the item
    // labels by column.
    amounts = rt::Variant::array(1, r, 1, static_cast<int>(m));
    labels = rt::Variant::array(1, r);
    itemLabels = rt::Variant::array(1, static_cast<int>(m));
    for (int i = 0; i < r; ++i) {
        labels(i + 1) = zel.FormatDate(rowDays[i]);
        for (size_t j = 0; j < m; ++j)
            amounts(i + 1, static_cast<int>(j) + 1) = rows[i][j];
    }
    for (size_t j = 0; j < m; ++j)
        itemLabels(static_cast<int>(j) + 1) = items[j].label;
}

} // namespace

double GetPriceAsOfDate(_clsZel& zel, const dao::DatabasePtr& dbZel, int32_t lngAccountItemNumber, rt::Date dtmDate,
                        int32_t lngPriceTypeNumber)
{
    // The newest record on or before the date is the one in force. With no record the result is 0,
    // the same as a recorded price of 0.
    ScopedRecordset rs(dbZel, QStringLiteral("SELECT TOP 1 Price FROM PriceRecord WHERE AccountItemNumber=") +
                                  NumberText(lngAccountItemNumber) + QStringLiteral(" AND PriceDate<=") +
                                  DateText(zel, dtmDate) + QStringLiteral(" AND PriceTypeNumber=") +
                                  NumberText(lngPriceTypeNumber) + QStringLiteral(" ORDER BY PriceDate DESC"));
    return rs->EOF_() ? 0.0 : rt::CDbl(rs(u"Price"));
}

void GetAccountItemPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngAccountItemNumber,
                                    rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                    rt::Variant& strLabels)
{
    _clsZel& zel = ravlet.objZel();
    const std::optional<int32_t> priceType = systemPriceType(dbZel);
    std::vector<Price> prices;
    // Without a system price type the query is skipped, and the outputs come out with n = 0. Only
    // records inside the range are listed; unlike the several-item history, no earlier price is
    // carried in.
    if (priceType)
        ForEachRow(dbZel,
                   QStringLiteral("SELECT * FROM PriceRecord WHERE AccountItemNumber=") + NumberText(lngAccountItemNumber) +
                       QStringLiteral(" AND PriceDate>=") + DateText(zel, dtmFromDate) +
                       QStringLiteral(" AND PriceDate<=") + DateText(zel, dtmToDate) +
                       QStringLiteral(" AND PriceTypeNumber=") + NumberText(*priceType) +
                       QStringLiteral(" ORDER BY PriceDate"),
                   [&](const dao::Recordset& p) {
                       prices.push_back({rt::CDate(p.Fields(u"PriceDate")), rt::CDbl(p.Fields(u"Price"))});
                   });
    const int n = static_cast<int>(prices.size());
    dblAmounts = rt::Variant::array(1, n, 1, 1);
    strLabels = rt::Variant::array(1, n);
    for (int i = 0; i < n; ++i) {
        dblAmounts(i + 1, 1) = prices[i].price;
        strLabels(i + 1) = zel.FormatDate(prices[i].date);
    }
}

void GetAccountPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngAccountNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblAmounts,
                                rt::Variant& strLabels, rt::Variant& strItemLabels, int32_t lngKind)
{
    std::optional<int32_t> accountType;
    ForEachRow(dbZel, QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=") + NumberText(lngAccountNumber),
               [&](const dao::Recordset& a) { accountType = rt::CLng(a.Fields(u"AccountType")); });
    // A number that matches no account leaves accountType unset.
    if (!accountType)
        rt::raise(zelENInvalidPara, QString(), QStringLiteral("Ravlet"));
    const int32_t basic = rt::CLng(ravlet.objZel().GetAccountTypeInfo(zelAccountTypeBasicAccountType, *accountType));
    // The basic account type is tested as a bit, so any type carrying the investment bit passes.
    if ((basic & zelBATInvestment) == 0) {
        emptyArrays(dblAmounts, strLabels, &strItemLabels);
        return;
    }
    // The account number is passed as a one-element list in parentheses, which fits the IN
    // conditions of severalItems.
    severalItems(ravlet, dbZel, u'(' + NumberText(lngAccountNumber) + u')', dtmFromDate,
                 dtmToDate, dblAmounts, strLabels, strItemLabels, lngKind);
}

void GetInvestmentPriceHistoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                   rt::Date dtmToDate, rt::Variant& dblAmounts, rt::Variant& strLabels,
                                   rt::Variant& strItemLabels, int32_t lngKind)
{
    // A subquery of the accounts of the investment type serves as the list, so items held in any
    // of them count.
    severalItems(ravlet, dbZel,
                 QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountType=") + NumberText(zelATInvestment) + u')',
                 dtmFromDate,
                 dtmToDate, dblAmounts, strLabels, strItemLabels, lngKind);
}

} // namespace ravlet
