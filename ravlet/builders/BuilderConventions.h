#pragma once
// What every data builder of the library shares: the entries of its arrays, the qualification
// test of lumping, the number and date texts of its queries, and recordsets that are closed on
// every way out of a builder.
//
// Arrays. A one-series builder gives its amounts as doubles in an array (1 To 1, 1 To n), its
// labels as texts in an array (1 To n) and, when the caller asks for them, the kind of each entry
// as Longs in an array (1 To n). The kind says what an entry is, so that a negative data row keeps
// its figure instead of being taken for a heading: headings and separators still carry the amount
// -1 (0 where a builder's layout says so), but only the kind marks them.
//
// No data. A builder that finds nothing to list gives arrays without elements (upper bound 0)
// and its total; that is an answer, not an error. Every error a builder raises is a real failure
// (a database error, an overflow, a missing record) and reaches the caller with its own number
// after the builder's recordsets are closed.

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;

namespace ravlet {

// The kind of one entry of a builder's arrays.
enum EntryKindConstants : int32_t {
    rvEKData = 0,       // a data entry: an amount and its label; counts towards the listed sum
    rvEKHeading = 1,    // a heading row (report mode): amount -1 and the heading text
    rvEKSeparator = 2,  // a separator row (report mode): amount -1 (or 0) and an empty label
    rvEKBreakdown = 3,  // a breakdown row under a data entry; not counted in the listed sum
    rvEKRemainder = 4,  // the remainder row of a side: the total minus the listed sum
    rvEKTotal = 5,      // a total row shown among the entries (net worth, cash flow sections)
};

// The kind argument of the builders.
enum : int32_t { rvChartMode = 0, rvReportMode = 1 };

// The lumping threshold of a kind argument: 5% in chart mode, none in report mode.
double LumpingThreshold(int32_t lngKind);

// Whether an amount gets an entry of its own against the side's total: its share is above the
// threshold, or the total is zero and the amount is not. In report mode (threshold 0) every
// nonzero amount qualifies whatever its sign, so no entry is dropped for a sign opposite to the
// total.
bool Qualifies(rt::Currency amount, rt::Currency total, double threshold);

struct Entry {
    double amount = 0.0;
    QString label;
    int32_t kind = rvEKData;
};

// The entries of one builder, in order, with the Currency sum of the data entries.
class EntryList {
public:
    // A data entry; `shownSign` -1 shows it negated (the spending side of a chart) while the
    // listed sum counts it as computed.
    void addData(rt::Currency amount, const QString& label, int shownSign = 1);
    void addBreakdown(rt::Currency amount, const QString& label);
    void addHeading(const QString& label, double amount = -1.0);
    void addSeparator(double amount = -1.0);
    void addRemainder(rt::Currency amount, const QString& label, int shownSign = 1);
    void addTotal(rt::Currency amount, const QString& label);
    void add(double amount, const QString& label, int32_t kind);

    // The remainder row of a side: the total minus the listed sum, added whenever it is not
    // zero (a part of the total with a sign opposite to it is never silently left out).
    // Report mode puts a separator before it unless `separatorAdded`.
    // Returns whether a remainder row was added.
    bool closeSide(rt::Currency total, int32_t lngKind, bool separatorAdded,
                   const QString& label = QStringLiteral("所有其他"), int shownSign = 1);
    // Starts the listed sum of a new side at zero.
    void startSide() { listedSum_ = rt::Currency(); }

    rt::Currency listedSum() const { return listedSum_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // The arrays of a one-series builder; arrays without elements when nothing was listed.
    void toArrays(rt::Variant& dblAmounts, rt::Variant& strLabels, rt::Variant* lngKinds) const;

private:
    std::vector<Entry> entries_;
    rt::Currency listedSum_;
};

// A number as the library writes it into a query: a blank before a non-negative number, the
// minus sign before a negative one (" 8", "-32768").
QString NumberText(long long number);

// A date as the query literal of the data-file library ("#3/15/2002#").
QString DateText(_clsZel& zel, rt::Date date);

// A recordset of one query or table, closed when it goes out of scope, on success or failure.
class ScopedRecordset {
public:
    ScopedRecordset(const dao::DatabasePtr& db, const QString& nameOrSql, int type = 0);
    ~ScopedRecordset();
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;

    dao::Recordset* operator->() const { return rs_.get(); }
    dao::RecordsetPtr& ptr() { return rs_; }
    rt::Variant operator()(QAnyStringView field) const { return rs_->Fields(field); }
    void close();

private:
    dao::RecordsetPtr rs_;
};

// Runs `row` once per row of a query, in the query's order.
void ForEachRow(const dao::DatabasePtr& db, const QString& sql,
                const std::function<void(const dao::Recordset&)>& row);

} // namespace ravlet
