#pragma once
// The conditions of the two find dialogs as SQL text appended to the register's own query. The
// dialogs read their controls into these settings; a condition that the database would refuse
// for a reason the user can mend (a memo text with a "[" left open) is refused here with a
// message that says so.
#include "platform/runtime/DateTime.h"

#include <QString>

#include <optional>

struct FindCondition {
    bool ok = true;
    QString condition;  // "" when no condition is set
    QString message;    // why the settings were refused (ok false)
};

// The date boxes, converted (nothing for an empty box), and the memo page, shared by both dialogs.
struct FindDateAndMemo {
    std::optional<rt::Date> fromDate;
    std::optional<rt::Date> toDate;
    bool memoContains = false;
    QString memo;
};

// The fund dialog. The category entry is the one selected after a heading has moved the
// selection on to its group's first category: row type 2 or 5 a category, 3 or 6 a subcategory.
struct FundFindSettings : FindDateAndMemo {
    bool categoryIs = false;
    std::optional<int> categoryRowType;  // nothing when no entry is selected
    long categoryItemData = 0;
    bool payeeIs = false;
    std::optional<long> payeeNumber;
    bool numberIs = false;
    QString number;
};

struct InvestmentFindSettings : FindDateAndMemo {
    bool transactionTypeIs = false;
    std::optional<int> transactionType;
    bool investmentIs = false;
    std::optional<long> accountItemNumber;
};

FindCondition BuildFindCondition(const FundFindSettings& settings);
FindCondition BuildFindCondition(const InvestmentFindSettings& settings);
