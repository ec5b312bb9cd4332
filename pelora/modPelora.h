#pragma once
// The main program's shared routines: getting an opened data file ready for the views and
// closing it, the recent-files list, the current account and the register position, and the
// grid, list and label helpers every view uses.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>

namespace vbf {
class ComboBox;
class FlexGrid;
class Label;
class ListCore;
} // namespace vbf
class QWidget;

// --- the data file --------------------------------------------------------------------------------
// The file name of the default data file and of the sample, in the data folder gAppPath.
inline const QString kDefaultFileName = QStringLiteral("MyLumarin.zel");
inline const QString kSampleFileName = QStringLiteral("示例.zel");
QString DefaultFilePath();
QString SampleFilePath();
// Two paths name the same file: on this system file names differ by letter case.
bool SamePath(const QString& a, const QString& b);

// Gets gDb ready for the views: password, caption, recordsets, reserved records, first view,
// current account, recent files.
void AfterDataFileOpened();
// Opens (true) or releases (false) the 26 table recordsets.
void OpenTableRecordsets(bool open);
// Closes the open data file properly; nothing when none is open. Every step runs on its own, and
// the library's close, which marks the file as properly closed, always runs.
void CloseDataFile();
// After the file could not be opened again (a backup or a repair closed it): the program goes on
// with no file open and nothing referring to the closed one; that file heads the recent files.
void ContinueWithoutDataFile(const QString& closedPath);

// Whether an error is the engine's damaged-file error (a read met a page it cannot decode).
bool IsDamagedFileError(const std::exception& error);
// A read of the open file met damage the opening did not: tells the user the file is damaged and
// offers to repair it; Yes closes it, repairs it and opens it again. Returns whether it was repaired.
bool OfferRepairOfDamagedFile();

// --- recent files (pure rules, then the store) -------------------------------------------------------
// The list after `opened` was opened: every entry that is not empty and not that file, in order.
QStringList RecentFilesAfterOpening(const QStringList& stored, const QString& opened);
// The list after `closed` was closed: it first, then the others, at most five.
QStringList RecentFilesAfterClosing(const QStringList& stored, const QString& closed);
// The text a recent-file item shows for a path.
QString RecentFileDisplayPath(const QString& path);
QStringList ReadRecentFiles();
void WriteRecentFiles(const QStringList& files);

// --- current account and register position ------------------------------------------------------------
void SetCurrentAccount(int32_t accountNumber, bool valid);
void ChangeRegisterAccount(int32_t accountNumber);
void SaveRegisterPosition();

// --- grid, list and label helpers ---------------------------------------------------------------------
void AddListItem(vbf::ListCore* list, const QString& text, int32_t itemData, bool select);
void ClearGrid(vbf::FlexGrid* grid, bool withNewRow);
void SelectGridRow(int mode, vbf::FlexGrid* grid, bool& gridEvents, bool noNewRow, int32_t target, int32_t key1 = 0,
                   int32_t key2 = 0, int32_t fallbackRow = 0);
// Sorts the grid's rows (without the new row unless noNewRow) and selects the row that was
// current again. `compare` gives -1, 0 or 1 for two rows by their indices before the sort; without
// it the grid raises its Compare event.
void SortGrid(vbf::FlexGrid* grid, bool& gridEvents, bool noNewRow, bool byKey1, bool byKey2,
              const std::function<int(int row1, int row2)>& compare = {});
void EnsureGridRowVisible(vbf::FlexGrid* grid);
void SetLabelCaption(vbf::Label* label, const QString& text, bool fitNow, int alignment, bool withColon,
                     bool withEllipsis);
void FitCaption(vbf::Label* label, int alignment, bool withColon, bool withEllipsis);
void FocusAndSelectAll(QWidget* control);
rt::Variant FormatAmountShort(rt::Currency amount);
rt::Variant FormatQuantity(double quantity);
rt::Variant MaxNumeric(std::initializer_list<rt::Variant> values);
