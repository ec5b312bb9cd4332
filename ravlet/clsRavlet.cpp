// The object of the chart-and-report library: its own data-file object. The public operations
// live beside this file, one file per concern (clsRavlet_ChartReport.cpp, clsRavlet_Totals.cpp).
#include "ravlet/clsRavlet.h"

#include <vector>

#include "ravlet/totals/IncomeExpenseTotals.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

// Each entry keys one file, by its database pointer, and one day, by the serial of its date part,
// to that day's balances. Entries are found by a linear search and dropped when the last
// OneReading ends.
struct clsRavlet::ReadBalances {
    struct Read {
        const dao::Database* db;
        double day;
        zel::AccountBalances balances;
    };
    std::vector<Read> read;
};

struct clsRavlet::ReadDayTotals {
    struct Read {
        const dao::Database* db;
        ravlet::totals::DayTotals days;
    };
    std::vector<Read> read;
};

clsRavlet::clsRavlet() = default;

clsRavlet::clsRavlet(std::unique_ptr<_clsZel> zel) : objZel_(std::move(zel)) {}

clsRavlet::~clsRavlet() = default;

// Created lazily when the protected constructor was given no object. Otherwise the given object is
// kept.
_clsZel& clsRavlet::objZel()
{
    if (!objZel_)
        objZel_ = std::make_unique<clsZel>();
    return *objZel_;
}

clsRavlet::OneReading::OneReading(clsRavlet& ravlet) : ravlet_(ravlet)
{
    ++ravlet_.openReadings_;
}

clsRavlet::OneReading::OneReading(clsRavlet& ravlet, rt::Date first, rt::Date last) : ravlet_(ravlet)
{
    // Only the reading that raises the count from zero records its days. A nested reading's
    // `first` and `last` are ignored, even when the outer reading gave none.
    if (ravlet_.openReadings_++ == 0)
        ravlet_.readingDays_ = std::pair{first, last};
}

clsRavlet::OneReading::~OneReading()
{
    // Each cache is dropped with the last reading, so the next showing reads the file anew.
    if (--ravlet_.openReadings_ == 0) {
        ravlet_.readBalances_.reset();
        ravlet_.readDayTotals_.reset();
        ravlet_.readingDays_.reset();
    }
}

zel::AccountBalances clsRavlet::BalancesAsOfDate(const dao::DatabasePtr& dbZel, rt::Date day)
{
    if (openReadings_ == 0)
        return objZel().AccountBalancesAsOfDate(dbZel, day);
    if (!readBalances_)
        readBalances_ = std::make_unique<ReadBalances>();
    // Two times of the same day, such as 09:00 and 17:30, share the date part's serial and so one
    // read.
    const double wholeDay = day.datePart().serial;
    for (const ReadBalances::Read& r : readBalances_->read)
        if (r.db == dbZel.get() && r.day == wholeDay)
            return r.balances;
    zel::AccountBalances balances = objZel().AccountBalancesAsOfDate(dbZel, day);
    readBalances_->read.push_back({dbZel.get(), wholeDay, balances});
    return balances;
}

rt::Currency clsRavlet::TotalOfFlow(const dao::DatabasePtr& dbZel, ravlet::totals::Flow flow, rt::Date dtmFromDate,
                                    rt::Date dtmToDate)
{
    if (openReadings_ == 0)
        return ravlet::totals::totalOfFlow(dbZel, objZel(), flow, dtmFromDate, dtmToDate);
    if (!readDayTotals_)
        readDayTotals_ = std::make_unique<ReadDayTotals>();
    const ravlet::totals::DayTotals* days = nullptr;
    for (const ReadDayTotals::Read& r : readDayTotals_->read)
        if (r.db == dbZel.get())
            days = &r.days;
    // A file is walked at most once per showing. The walk covers the outermost reading's days, or
    // all rows when it named none.
    if (!days) {
        readDayTotals_->read.push_back(
            {dbZel.get(), readingDays_ ? ravlet::totals::DayTotals::of(dbZel, objZel(), readingDays_->first, readingDays_->second)
                                       : ravlet::totals::DayTotals::of(dbZel, objZel())});
        days = &readDayTotals_->read.back().days;
    }
    // A range the walk did not cover falls back to the database sum rather than returning a
    // partial total.
    if (!days->covers(dtmFromDate, dtmToDate))
        return ravlet::totals::totalOfFlow(dbZel, objZel(), flow, dtmFromDate, dtmToDate);
    return days->between(flow, dtmFromDate, dtmToDate);
}
