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
// selected transaction while no edit is open), _EntrySource (reading the stored rows),
// EntryRowDispatcher (the row's events: field commits and the focus rules).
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

// The row's reconcile flag and void mark while an edit is open; the Edit menu's "标记为" items
// show and change them.
struct EntryRowMarks {
    int32_t flag = 0;
    bool isVoid = false;
};
extern EntryRowMarks gEditMarks;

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

// The register view's routines the row calls. The register module fills them in; until then the
// row shows the selection itself and leaves the grid as it is.
struct EntryRegisterServices {
    std::function<void()> selectionChanged;                        // after the selected row changed
    std::function<void(int mode, int32_t value)> refreshAfterChange; // 1: new record number, 2: grid row
};
EntryRegisterServices& RegisterServices();

// --- stored rows ---------------------------------------------------------------------------------
std::optional<RegisterRecord> ReadRegisterRecord(int32_t transactionRecordNumber);
std::optional<EntryAccount> ReadEntryAccount(int32_t accountNumber);

// The cell builders' look-ups on the open table recordsets.
class RecordsetCellSource : public RegisterCellSource {
public:
    std::optional<QString> AccountName(long n) const override;
    std::optional<QString> PayeeName(long n) const override;
    std::optional<RegisterCategoryRow> Category(long n) const override;
    std::optional<RegisterSubCategoryRow> SubCategory(long n) const override;
    std::optional<long> TransactionNumberType(const QString& t) const override;
    bool IsATMNumber(const QString& t) const override;
    std::optional<long> TransferCategoryNumber() const override;
    std::optional<rt::Currency> Balance(long r, long a) const override;
    std::optional<QString> AccountItemName(long n) const override;
    std::optional<long> ClassificationNumber(int which) const override;
    std::optional<RegisterClassificationItemRow> ClassificationItem(long n) const override;
    std::optional<RegisterClassificationSubItemRow> ClassificationSubItem(long n) const override;
    QString CategoryNameTransferTo() const override;
    QString CategoryNameTransferFrom() const override;
    QString CategoryNameSplit() const override;
    QString CategoryNameBuyInvestment() const override;
    QString DateText(rt::Date d) const override;
};
