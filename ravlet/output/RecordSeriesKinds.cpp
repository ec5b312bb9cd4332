// The kinds that follow one record named by the parameters: the balance history of an account, the
// price history of an account item, and the month-by-month activity of a payee, a category or
// subcategory, a classification item or sub-item. Their titles name the record (the chart) or the
// record with its parents (the report's title line); they have no total.
#include <optional>

#include "platform/runtime/Error.h"
#include "ravlet/builders/ActivityOverTime.h"
#include "ravlet/builders/PriceHistory.h"
#include "ravlet/builders/SubCategoryActivity.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/OneSeriesOutput.h"
#include "zel/clsZel.h"

namespace ravlet {

namespace {

// A parameter as a record number; nothing when it is missing, Null or no number.
std::optional<int32_t> recordNumber(const rt::Variant& parameter)
{
    if (parameter.isMissing() || parameter.isNull() || parameter.isEmpty())
        return std::nullopt;
    try {
        return parameter.toLong();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

// One field of the row of a table with the given number, or Null when there is no such row.
rt::Variant field(const dao::DatabasePtr& db, const char* table, const char* key, int32_t number, const char* name)
{
    rt::Variant value = rt::Variant::null();
    ForEachRow(db,
               QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
                   .arg(QLatin1StringView(name), QLatin1StringView(table), QLatin1StringView(key), NumberText(number)),
               [&](const dao::Recordset& row) { value = row.Fields(0); });
    return value;
}

QString joined(const QString& title, const QStringList& names)
{
    return names.isEmpty() ? title : title + QStringLiteral(":") + names.join(QLatin1Char(':'));
}

// The record a member follows: its number and whether it came from the second parameter.
struct Followed {
    int32_t number = 0;
    bool sub = false;
};

std::optional<Followed> followed(const ChartReportContext& c, bool mayBeSub)
{
    if (const auto n = recordNumber(c.parameter1))
        return Followed{*n, false};
    if (mayBeSub)
        if (const auto n = recordNumber(c.parameter2))
            return Followed{*n, true};
    return std::nullopt;
}

// The names from the record up through its parents, outermost first; empty when the record is
// not found. For the report a category carries its income or expense marker before its name.
struct Names {
    QStringList chain;   // report title parts
    QString own;         // the record's own name (chart)
    bool found = false;
    bool noTitleLine = false;  // a category of neither side: the report writes no title line
};

Names activityNames(const ChartReportContext& c, int32_t kind)
{
    Names n;
    const auto f = followed(c, kind != 28).value_or(Followed{});
    const auto text = [](const rt::Variant& v) { return v.isNull() ? QString() : v.toString(); };
    if (kind == 28) {
        const rt::Variant name = field(c.db, "Payee", "PayeeNumber", f.number, "PayeeName");
        n.found = !name.isNull();
        n.own = text(name);
        n.chain = {n.own};
    } else if (kind == 29) {
        int32_t category = f.number;
        QString sub;
        if (f.sub) {
            const rt::Variant name = field(c.db, "SubCategory", "SubCategoryNumber", f.number, "SubCategoryName");
            if (name.isNull())
                return n;
            sub = name.toString();
            category = field(c.db, "SubCategory", "SubCategoryNumber", f.number, "CategoryNumber").toLong();
        }
        const rt::Variant name = field(c.db, "Category", "CategoryNumber", category, "CategoryName");
        if (!f.sub && name.isNull())
            return n;
        n.found = true;
        n.own = f.sub ? sub : text(name);
        const rt::Variant type = field(c.db, "Category", "CategoryNumber", category, "CategoryType");
        const int32_t t = type.isNull() ? -1 : type.toLong();
        n.noTitleLine = t != 0 && t != 1;
        // The marker stands between the title and the category name, in place of the colon.
        n.chain = {(t == 0 ? QStringLiteral("收入类别") : QStringLiteral("支出类别")) + QStringLiteral(":") + text(name)};
        if (f.sub)
            n.chain << sub;
    } else {
        int32_t item = f.number;
        QString subName;
        if (f.sub) {
            const rt::Variant name =
                field(c.db, "ClassificationSubItem", "ClassificationSubItemNumber", f.number, "ClassificationSubItemName");
            if (name.isNull())
                return n;
            subName = name.toString();
            item = field(c.db, "ClassificationSubItem", "ClassificationSubItemNumber", f.number, "ClassificationItemNumber")
                       .toLong();
        }
        const rt::Variant itemName = field(c.db, "ClassificationItem", "ClassificationItemNumber", item, "ClassificationItemName");
        if (!f.sub && itemName.isNull())
            return n;
        n.found = true;
        n.own = f.sub ? subName : text(itemName);
        const rt::Variant classification = field(c.db, "ClassificationItem", "ClassificationItemNumber", item, "ClassificationNumber");
        const QString classificationName =
            classification.isNull() ? QString()
                                    : text(field(c.db, "Classification", "ClassificationNumber", classification.toLong(),
                                                 "ClassificationName"));
        n.chain = {classificationName, text(itemName)};
        if (f.sub)
            n.chain << subName;
    }
    return n;
}

OneSeriesKind activityKind(int32_t kind)
{
    OneSeriesKind k;
    k.kinds = {kind};
    k.labelWidthText = QStringLiteral("日期范围");
    k.amountWidthText = QStringLiteral("0000000000000.00");
    k.labelHeading = QStringLiteral("日期范围");
    k.amountHeading = QStringLiteral("交易额");
    k.totalBlock = false;
    k.titleWithTotal = false;
    k.hasRecord = [kind](const ChartReportContext& c) { return followed(c, kind != 28).has_value(); };
    k.builder = [kind](const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t, rt::Variant* kinds) {
        const Followed f = *followed(c, kind != 28);
        rt::Variant amounts, labels;
        if (kind == 28)
            GetPayeeActivityData(c.ravlet, c.db, f.number, c.from, c.to, amounts, labels);
        else if (kind == 29 && !f.sub)
            GetCategoryActivityData(c.ravlet, c.db, f.number, c.from, c.to, amounts, labels);
        else if (kind == 29)
            GetSubCategoryActivityData(c.ravlet, c.db, f.number, c.from, c.to, amounts, labels);
        else if (!f.sub)
            GetClassificationItemActivityData(c.ravlet, c.db, f.number, c.from, c.to, amounts, labels);
        else
            GetClassificationSubItemActivityData(c.ravlet, c.db, f.number, c.from, c.to, amounts, labels);
        EntriesToArrays(amounts, labels, false, a, l, kinds);
        return rt::Currency();
    };
    k.titleLine = [kind](const ChartReportContext& c, bool report) {
        const Names n = activityNames(c, kind);
        if (!n.found)
            return c.title;
        if (!report)
            return c.title + QStringLiteral(":") + n.own;
        return n.noTitleLine ? QString() : joined(c.title, n.chain);
    };
    return k;
}

// The balance history of an account (25) and the price history of an account item (27): one
// series through the points of the range, a point per transaction or price record.
OneSeriesKind historyKind(int32_t kind)
{
    const bool account = kind == 25;
    OneSeriesKind k;
    k.kinds = {kind};
    k.labelWidthText = QStringLiteral("日期");
    k.amountWidthText = QStringLiteral("0000000000000.00");
    k.labelHeading = QStringLiteral("日期");
    k.amountHeading = account ? QStringLiteral("余额") : QStringLiteral("价格");
    k.totalBlock = false;
    k.titleWithTotal = false;
    k.pointsAsRows = true;
    k.hasRecord = [](const ChartReportContext& c) { return recordNumber(c.parameter1).has_value(); };
    k.builder = [account](const ChartReportContext& c, rt::Variant& a, rt::Variant& l, int32_t, rt::Variant* kinds) {
        const int32_t number = *recordNumber(c.parameter1);
        rt::Variant amounts, labels;
        if (account)
            c.zel.AccountBalanceHistory(c.db, number, c.from, c.to, amounts, labels);
        else
            GetAccountItemPriceHistoryData(c.ravlet, c.db, number, c.from, c.to, amounts, labels);
        EntriesToArrays(amounts, labels, true, a, l, kinds);
        return rt::Currency();
    };
    const auto names = [account](const ChartReportContext& c) -> std::optional<std::pair<QString, QString>> {
        const int32_t number = recordNumber(c.parameter1).value_or(0);
        if (account) {
            const rt::Variant name = field(c.db, "Account", "AccountNumber", number, "AccountName");
            if (name.isNull())
                return std::nullopt;
            const int32_t type = field(c.db, "Account", "AccountNumber", number, "AccountType").toLong();
            return std::pair{c.zel.GetAccountTypeInfo(0, type).toString(), name.toString()};
        }
        const rt::Variant name = field(c.db, "AccountItem", "AccountItemNumber", number, "AccountItemName");
        if (name.isNull())
            return std::nullopt;
        const rt::Variant type = field(c.db, "AccountItem", "AccountItemNumber", number, "AccountItemTypeNumber");
        const rt::Variant typeName =
            type.isNull() ? rt::Variant::null()
                          : field(c.db, "AccountItemType", "AccountItemTypeNumber", type.toLong(), "AccountItemTypeName");
        return std::pair{typeName.isNull() ? QString() : typeName.toString(), name.toString()};
    };
    k.seriesName = [names](const ChartReportContext& c) {
        const auto n = names(c);
        return n ? n->second : QString();
    };
    k.titleLine = [names](const ChartReportContext& c, bool report) {
        const auto n = names(c);
        if (!n)
            return c.title;
        return report ? joined(c.title, {n->first, n->second}) : joined(c.title, {n->second});
    };
    return k;
}

} // namespace

std::vector<OneSeriesKind> RecordSeriesKinds()
{
    return {historyKind(25), historyKind(27), activityKind(28), activityKind(29), activityKind(30)};
}

} // namespace ravlet
