#pragma once
// The payment calendar (window 2): the schedules of the open file, the month grid, the occurrence
// list with its marks, the balance preview, and the commands that enter, skip and delete
// occurrences. Split by concern over modPaymentCalendar*.cpp.
#include "pelora/views/ScheduleRules.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class frmMain;

// --- schedules of the open file (modPaymentCalendarSchedules.cpp) ------------------------------
// Every schedule with its next due date, in the order of their record numbers.
std::vector<schedule::Schedule> ReadSchedules();
// One schedule with its next due date; nothing when the record is no schedule.
std::optional<schedule::Schedule> ReadSchedule(int32_t number);
// The next occurrence after `date` (the file's last day for a once-only schedule).
rt::Date NextDueDate(rt::Date date, int32_t frequency, int32_t every);
// Whether any schedule of the open file has an occurrence on `day`.
bool IsAnyScheduledDueOn(rt::Date day);
// The setting "PaymentCalendar"/"RemindAdvanceDays" (1 to 32767, default 5); a value out of range
// or no number is written back as 5.
int32_t RemindAdvanceDays();

// --- the view (modPaymentCalendarView.cpp) -------------------------------------------------------
void ShowPaymentCalendarWindow();
// parts: 1 day numbers, colours and the month's state; 2 the due-day pictures.
void DrawCalendarMonth(int parts, int year, int month);
// Drops the marks the list can no longer show and fills the list and the preview again.
void RefreshOccurrenceList();
// The same, and the month grid's due days again, from one read of the schedules.
void RefreshOccurrencesAndDueDays();
// After a command on one schedule: mode 1 adds its rows, 2 rewrites them, 4 removes them (only
// those before its next due date when onlyBeforeFirst).
void UpdateOccurrenceRows(int mode, int32_t number, bool onlyBeforeFirst);
void RefreshBalancePreview();
void UpdatePaymentCalendarButtons();
void OnOccurrenceSelectionChanged();
// The click on a check cell: sets or clears the mark of the row's occurrence.
void ToggleOccurrenceMark(int row);
// Shows the month and year chosen in the month and year controls when they differ from the
// month grid's, or the day changed since it was drawn.
void ShowChosenMonth();
// Narrows the month grid's last day column and last week row until the whole month shows.
void FitCalendarGrid();
// The view-type captions for the month shown (the first type names the list's last day).
void UpdatePaymentCalendarViewCaptions();
bool FitPaymentCalendarPayeeColumn(int mode);
bool FitPaymentCalendarAccountColumn(int mode);
// The shown month of the month grid, and the list's last day of view type 0.
int ShownYear();
int ShownMonth();
rt::Date ListUntil();
// The occurrence of a row of the list: its schedule and due date.
int32_t OccurrenceNumber(int row);
rt::Date OccurrenceDate(int row);
int SelectedOccurrenceRow(); // -1 without a data row

// --- commands (modPaymentCalendarCommands.cpp) ---------------------------------------------------
// What the transaction dialogs are asked when they enter one occurrence of a schedule or create one.
struct OccurrenceDialogRequest {
    int32_t TransactionRecordNumber = 0; // the schedule; 0 for a new one
    rt::Date TransactionDate;            // the occurrence entered, or the first due date of a new schedule
    int32_t TransactionType = 0;         // as the dialog is to show it
    int32_t AccountNumber = 0;           // the schedule's account (0 for a new one)
    bool InvestmentBuy = false;          // the investment dialog rather than the transaction dialog
    bool ShowCmdAllDonotEnterNow = false;
    bool EditSchedule = false;           // edit the scheduled transaction itself
};
struct OccurrenceDialogResult {
    bool Cancel = true;
    bool AllDonotEnterNow = false;
    bool FrequencyInfoModified = false;
    int32_t TransactionRecordNumber = 0; // the schedule a new-schedule dialog created
};
using OccurrenceDialog = std::function<OccurrenceDialogResult(const OccurrenceDialogRequest&)>;
// The transaction dialogs plug in here; the program's own is the transaction edit dialog.
void SetOccurrenceDialog(OccurrenceDialog dialog);
OccurrenceDialogResult RunTransactionDialog(const OccurrenceDialogRequest& request);
OccurrenceDialog& OccurrenceDialogHook();

// The bookkeeping of an entered occurrence, all or nothing: `write` writes the transaction; the
// occurrence's mark is deleted and the schedule moved on to its next occurrence, or deleted when
// that lies after its last due date. Skipping is the same without a transaction. Any failure
// undoes every step and is raised to the caller. `endsSchedule`, when given, learns before the
// schedule's own step whether that step deletes the schedule (so a caller can name what failed).
void CompleteScheduledOccurrence(int32_t number, rt::Date occurrence, const std::function<void()>& write = {},
                                 bool* endsSchedule = nullptr);

void EnterMarkedOccurrences();
void EnterSelectedOccurrence();
void SkipSelectedOccurrence();
void DeleteSelectedSchedule();
void EditSelectedSchedule();
void NewSchedule(rt::Date firstDueDate);
void ClearAllMarks();
void ShowTodaysMonth();
// Marks every listed occurrence due on or before `day` (onOrBefore) or on it.
void MarkOccurrencesByDay(rt::Date day, bool onOrBefore);
