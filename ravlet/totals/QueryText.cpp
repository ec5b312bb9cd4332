/*
 * Builds IN-list text for queries and reads typed fields of a snapshot recordset that each Query
 * owns for its lifetime.
 */
#include "ravlet/totals/QueryText.h"

#include <QStringList>

namespace ravlet::sql {

QString inList(const QList<int>& numbers)
{
    // An empty list still gives valid SQL: IN (NULL) matches no row, because a comparison with
    // NULL is never true.
    if (numbers.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

Query::Query(const dao::DatabasePtr& db, const QString& text) : rs_(db, text, dao::dbOpenSnapshot) {}

rt::Variant Query::operator[](const char* field) const
{
    return rs_->Fields(QLatin1StringView(field));
}

// A Null field gives ifNull; any other value goes through the Variant's currency conversion.
rt::Currency Query::money(const char* field, rt::Currency ifNull) const
{
    const rt::Variant v = (*this)[field];
    return v.isNull() ? ifNull : v.toCurrency();
}

rt::Date Query::day(const char* field, rt::Date ifNull) const
{
    const rt::Variant v = (*this)[field];
    return v.isNull() ? ifNull : v.toDate();
}

long Query::number(const char* field, long ifNull) const
{
    const rt::Variant v = (*this)[field];
    return v.isNull() ? ifNull : v.toLong();
}

} // namespace ravlet::sql
