#pragma once
// What the register's files share among themselves (not for other modules).
#include "pelora/frmMain.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "pelora/register/modAccountRegister_Source.h"

#include <QHash>
#include <QString>

namespace regview {

frmMain& form();
bool isFundRegister();
// The rows of the grid as they were read, by record number: the passes, the sort and the Edit
// menu read them here instead of seeking each row again.
QHash<int32_t, RegisterRecord>& rows();
// Reads one stored transaction again into rows(); false when it is gone.
bool rereadRow(int32_t transactionRecordNumber);

// The row passes over one grid row.
void FillRegisterRowCells(int row);
void FillRegisterRowDescription(int row);
void FillRegisterRowTypeAndPrice(int row);
void FillRegisterRowBalance(int row);
void FillRegisterDescriptionColumn();
void FillRegisterTypeAndPriceColumns();
void FillRegisterBalanceColumn();

// Whether the register lists the stored row (the one predicate of fill, refresh and find).
bool RegisterListsRow(const RegisterRecord& record);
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

// Installs the grid's events, the view options and the buttons.
void InstallRegisterEvents(frmMain& f);
// Connects the transaction-type buttons loaded since the last call.
void ConnectActivityButtons(frmMain& f);

} // namespace regview
