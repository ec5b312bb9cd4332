#pragma once
// The register's entry row: the labels, lists, boxes and buttons with which a new transaction is
// typed into the register of the current account or a listed one is changed in place.
//
// The row lives either in the edit area below the grid (fraAR(0)) or, with the area hidden, in
// eight cell pictures laid over the grid row being edited. An edit begins only in
// BeginEditTransaction and ends only in EndEditTransaction; gEditState tells callers whether the
// edit is still open afterwards (a refused save keeps it open with everything typed).
//
// Files: _EntryBegin (beginning an edit), _EntrySave (saving and cancelling), _EntryConfigure
// (fields per transaction type), _EntryLayout (edit area and grid cells), _EntryShow (the
// selected transaction while no edit is open, the reconciled question), EntryRowDispatcher (the
// row's events: field commits and the focus rules). The row's flag and void marks are the
// register's pending marks (PendingFlagMark, PendingVoidMark).
#include "pelora/register/SaveAssembly.h"
#include "pelora/register/modAccountRegister_Cells.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vbf {
class PictureBox;
}
class frmMain;

// The transaction an edit of an existing one began on. The save writes this record, never the
// grid's current row (a right-click or a refresh may move the selection meanwhile).
extern int32_t gEditRecordNumber;

// --- beginning and ending an edit ------------------------------------------------------------
// Mode 2 changes the transaction of the grid's selected row, mode 1 begins a new one on the
// blank last row. An edit already open is never overwritten: the call does nothing then.
void BeginEditTransaction(int32_t mode);
// Cancel, save, or close after a dialog wrote the transaction itself (record number given).
void EndEditTransaction(bool blnCancel, bool blnSave, int32_t lngTransactionRecordNumber);
// Commits the field left last and balances the investment amounts; false keeps the user in the
// field at fault.
bool CheckEditRowBeforeSave();

// --- the row's arrangement ---------------------------------------------------------------------
void ConfigureEditRow(int32_t transactionType, bool hasAccountItem);
void LayoutEditRow(bool show);
void EnableEditRowFields(bool enabled);
void SetEditCellsVisible(bool visible);
void PositionEditRowOverGrid();
// With the edit area shown and no edit open: the selected transaction, read only.
void ShowSelectionInEditArea();

// Asks before a reconciled transaction is changed; false when the user says No.
bool ConfirmChangeReconciled(int32_t transactionRecordNumber);

// The cell picture over grid column c (0 to 7).
vbf::PictureBox* EditCell(int c);

// An account's type and name from the open file; nothing for a missing account.
std::optional<EntryAccount> ReadEntryAccount(int32_t accountNumber);
