#pragma once
// The finance-of-the-day view (window 0): eight figures of the day, the chart of the day and the
// alert for scheduled transactions that are due. Everything is computed again at each showing.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <array>
#include <cstdint>

// The date ranges of the figures: the previous calendar month and the current one (to its last
// day, so that transactions entered ahead count), as days.
struct FinanceOfTheDayRanges {
    rt::Date PreviousFirst, PreviousLast, CurrentFirst, CurrentLast;
};
FinanceOfTheDayRanges FinanceOfTheDayRangesOf(rt::Date today);

// The reserved kind drawn by each of the twelve charts of the day (the menu's order, which is not
// the order of the kinds).
int32_t ChartOfTheDayAttr(int32_t chartOfTheDayType);

void ShowFinanceOfTheDayWindow();
void UpdateFinanceOfTheDayFigures();
void ShowChartOfTheDay();
void UpdateDueTransactionAlert();
