/*
 * Implements the pieces that the builders share. The lumping test decides which amounts get their
 * own entry. EntryList keeps entries in order together with a Currency sum of its data entries, so
 * a side can be closed by a remainder row. ScopedRecordset and ForEachRow walk a query and close
 * its recordset.
 */
#include "ravlet/builders/BuilderConventions.h"

#include "platform/runtime/Convert.h"
#include "zel/clsZel.h"

namespace ravlet {

double LumpingThreshold(int32_t lngKind)
{
    return lngKind == rvChartMode ? 0.05 : 0.0;
}

bool Qualifies(rt::Currency amount, rt::Currency total, double threshold)
{
    // A zero total gives no share to compute, so any nonzero amount qualifies.
    if (total == rt::Currency())
        return amount != rt::Currency();
    if (threshold <= 0.0)
        return amount != rt::Currency();
    // Chart mode example: 40 against a total of 1000 is 0.04, not above 0.05, so it is lumped. A
    // negative amount against a positive total also falls below the threshold.
    return amount.toDouble() / total.toDouble() > threshold;
}

void EntryList::add(double amount, const QString& label, int32_t kind)
{
    entries_.push_back(Entry{amount, label, kind});
}

void EntryList::addData(rt::Currency amount, const QString& label, int shownSign)
{
    // The shown amount is signed but the listed sum is not. A spending amount of 200 with
    // shownSign -1 shows -200 while the listed sum grows by 200, so closeSide can compare it with
    // a positive total.
    add(shownSign * amount.toDouble(), label, rvEKData);
    listedSum_ += amount;
}

void EntryList::addBreakdown(rt::Currency amount, const QString& label)
{
    add(amount.toDouble(), label, rvEKBreakdown);
}

void EntryList::addHeading(const QString& label, double amount)
{
    add(amount, label, rvEKHeading);
}

void EntryList::addSeparator(double amount)
{
    add(amount, QString(), rvEKSeparator);
}

void EntryList::addRemainder(rt::Currency amount, const QString& label, int shownSign)
{
    add(shownSign * amount.toDouble(), label, rvEKRemainder);
}

void EntryList::addTotal(rt::Currency amount, const QString& label)
{
    add(amount.toDouble(), label, rvEKTotal);
}

bool EntryList::closeSide(rt::Currency total, int32_t lngKind, bool separatorAdded, const QString& label,
                          int shownSign)
{
    // Example: a total of 1000 with 900 listed gives a remainder row of 100. The remainder itself
    // is not added to the listed sum.
    const rt::Currency rest = total - listedSum_;
    if (rest == rt::Currency())
        return false;
    if (lngKind != rvChartMode && !separatorAdded)
        addSeparator();
    addRemainder(rest, label, shownSign);
    return true;
}

void EntryList::toArrays(rt::Variant& dblAmounts, rt::Variant& strLabels, rt::Variant* lngKinds) const
{
    const int n = static_cast<int>(entries_.size());
    // The amounts array has one row of n columns; with n 0 the upper bounds are 0.
    dblAmounts = rt::Variant::array(1, 1, 1, n);
    strLabels = rt::Variant::array(1, n);
    if (lngKinds)
        *lngKinds = rt::Variant::array(1, n);
    for (int i = 0; i < n; ++i) {
        dblAmounts(1, i + 1) = entries_[i].amount;
        strLabels(i + 1) = entries_[i].label;
        if (lngKinds)
            (*lngKinds)(i + 1) = static_cast<int>(entries_[i].kind);
    }
}

QString NumberText(long long number)
{
    return rt::Str(rt::Variant(number));
}

QString DateText(_clsZel& zel, rt::Date date)
{
    return rt::CStr(zel.DateStr(date));
}

ScopedRecordset::ScopedRecordset(const dao::DatabasePtr& db, const QString& nameOrSql, int type)
    : rs_(db->OpenRecordset(nameOrSql, type))
{
}

ScopedRecordset::~ScopedRecordset()
{
    try {
        close();
    } catch (...) {
        // Closing after a failure must not hide the failure that is on its way out.
    }
}

void ScopedRecordset::close()
{
    if (rs_ && rs_->IsOpen())
        rs_->Close();
}

void ForEachRow(const dao::DatabasePtr& db, const QString& sql,
                const std::function<void(const dao::Recordset&)>& row)
{
    ScopedRecordset rs(db, sql);
    while (!rs->EOF_()) {
        row(*rs.ptr());
        rs->MoveNext();
    }
    // Closing explicitly on the normal path lets an error from Close reach the caller. The IsOpen
    // check makes the destructor's later close do nothing once the recordset is closed.
    rs.close();
}

} // namespace ravlet
