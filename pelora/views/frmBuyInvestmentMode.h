#pragma once
// What the investment buy dialog shows for the in-members its caller set, and the schedule values
// a scheduled buy is written with: plain functions of values, so that every mode can be checked
// without a window.
#include "platform/runtime/DateTime.h"

#include <QString>
#include <cstdint>
#include <optional>

struct BuyDialogMode {
    bool tempSplit = false;    // a temporary split row: the fund side comes from the caller
    bool scheduled = false;    // a scheduled buy: the schedule's fields are shown
    bool entering = false;     // one occurrence of a scheduled buy is entered
    bool impossible = false;   // entering with a scheduled or split record type: closes at once
    bool loadsRecord = false;  // the fields come from TransactionRecordNumber
    bool showFundSide = true;
    bool showSchedule = false;
    bool showAllLater = false; // "全部以后再输入(&R)"
    QString caption;           // the window's
    QString cancelCaption;
    QString dateLabel;         // the date label's text before its access key
};

// recordType 32 is a temporary split row, any other with the bit 2 a scheduled transaction.
BuyDialogMode BuyDialogModeOf(int32_t editTransactionType, bool enterOccurrence, bool showAllLater, int32_t recordType);

// The schedule written with a scheduled buy. `every` is the every-N box's number (nothing when the
// box is empty), used only while the box is enabled; `lastDate` the last-due-date box's date
// (nothing when it is empty); `date` the buy's next due date.
struct ScheduledBuyValues {
    int32_t every = 1;
    rt::Date last;
};
ScheduledBuyValues ScheduledBuyValuesOf(bool everyEnabled, std::optional<int32_t> every, bool lastEnabled,
                                        std::optional<rt::Date> lastDate, rt::Date date);
