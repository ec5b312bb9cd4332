#pragma once
// What the register's files share among themselves (not for other modules).
#include "pelora/frmMain.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "pelora/register/modAccountRegister_Source.h"

#include <QHash>
#include <QString>

#include <optional>

namespace regview {

frmMain& form();
bool isFundRegister();
// The rows of the grid as they were read, by record number: the passes, the sort and the Edit
// menu read them here instead of seeking each row again.
QHash<int32_t, RegisterRecord>& rows();
// Reads one stored transaction again into rows(); false when it is gone.
bool rereadRow(int32_t transactionRecordNumber);

// The text of a data cell, made from the row's stored transaction (the grid's cell source).
QString RegisterCellText(int row, int col);
// The row passes over one grid row: each marks its cells to be made again.
void FillRegisterRowCells(int row);
void FillRegisterRowDescription(int row);
void FillRegisterRowTypeAndPrice(int row);
void FillRegisterRowBalance(int row);
void FillRegisterDescriptionColumn();
void FillRegisterTypeAndPriceColumns();
void FillRegisterBalanceColumn();

// Whether the register lists the stored row (the one predicate of fill, refresh and find); the
// second form for many rows, with the register's filter made once.
bool RegisterListsRow(const RegisterRecord& record);
bool RegisterListsRow(const RegisterRecord& record, const RegisterRowFilter& filter);
RegisterRowFilter CurrentRowFilter();

// The register's order of two stored rows (-1, 0 or 1), by the order type in force; and of two
// grid rows, nothing when one of them is not a row of the register.
int CompareRegisterRecords(const RegisterRecord& a, const RegisterRecord& b);
std::optional<int> CompareGridRows(int row1, int row2);
// The register's current date range.
RegisterDateRange CurrentDateRange();

// The grid's drawing switched off for a scope and always switched back.
class RedrawOff {
public:
    RedrawOff();
    ~RedrawOff();
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    bool m_was;
};

// The hourglass for a scope.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    int m_was;
};

// Tells the user of a failure of the register's own work (the library's numbered errors in their
// own words, the rest with what failed).
void ReportFailure(const QString& what, const std::exception& e);
void ReportFailure(const QString& what, const QString& detail);
QString failureDetail(const std::exception& e);

// Installs the grid's events, the view options and the buttons.
void InstallRegisterEvents(frmMain& f);
// Connects the transaction-type buttons loaded since the last call.
void ConnectActivityButtons(frmMain& f);

} // namespace regview
