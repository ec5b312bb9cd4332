#pragma once
// Small pieces shared by the totals and the builders that read the data file with aggregate
// queries: IN lists of numbers, and a query read through typed fields whose recordset is closed
// however the reading ends.
#include <QString>

#include "platform/db/Dao.h"
#include "ravlet/builders/BuilderConventions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;

namespace ravlet::sql {

using ravlet::NumberText;
using ravlet::DateText;

// "(a, b, c)" of the account types whose basic type shares a bit with `mask`.
QString accountTypesSharing(_clsZel& zel, int32_t mask);

// "(a, b, c)" of the numbers, for an IN list; "(NULL)" when empty, which matches nothing.
QString inList(const QList<int>& numbers);

// A row's whole number or money as the database layer hands it over, taken straight from the
// value where it already has the type (a walk over many rows reads them per row); anything else
// goes through the platform's conversion, with its errors.
inline long wholeNumber(const rt::Variant& v)
{
    if (const int32_t* p = v.get<int32_t>())
        return *p;
    if (const int16_t* p = v.get<int16_t>())
        return *p;
    if (const uint8_t* p = v.get<uint8_t>())
        return *p;
    return v.toLong();
}

inline rt::Currency moneyOf(const rt::Variant& v)
{
    if (const rt::Currency* p = v.get<rt::Currency>())
        return *p;
    return v.toCurrency();
}

// A read-only query, read whole when opened and closed when the object goes, also when a
// reading step raises.
class Query {
public:
    Query(const dao::DatabasePtr& db, const QString& text);
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool atEnd() const { return rs_->EOF_(); }
    void next() { rs_->MoveNext(); }
    rt::Variant operator[](const char* field) const;

    // A field read as money, date or number; Null reads as `ifNull`.
    rt::Currency money(const char* field, rt::Currency ifNull = {}) const;
    rt::Date day(const char* field, rt::Date ifNull) const;
    long number(const char* field, long ifNull) const;

private:
    ScopedRecordset rs_;
};

} // namespace ravlet::sql
