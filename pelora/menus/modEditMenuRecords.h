#pragma once
// Reading, from the open data file, the records the Edit-menu rebuild needs for a selected row:
// each record is found by its key; a record that is not found, or whose read fails, is left out
// of the result, which the rebuild takes as a record that cannot be read.
#include "pelora/menus/modEditMenu.h"
#include "platform/db/Dao.h"

namespace menus {

// The transaction and every record it names: its accounts, its account item with the item's
// type, its payee, its category, its subcategory with its category, and its classification
// items and subitems with their items and classifications.
void ReadTransactionRecords(const dao::DatabasePtr& db, int32_t transactionRecordNumber, MenuRecords& records);
// One account (the balance preview of the payment calendar).
void ReadAccountRecord(const dao::DatabasePtr& db, int32_t accountNumber, MenuRecords& records);
// One category (the payees-and-categories list).
void ReadCategoryRecord(const dao::DatabasePtr& db, int32_t categoryNumber, MenuRecords& records);
// One chart-report definition (the chart-and-report list).
void ReadChartReportSubTypeRecord(const dao::DatabasePtr& db, int32_t number, MenuRecords& records);
// An account item with the transaction types its type allows (the investment manager).
void ReadAccountItemRecords(const dao::DatabasePtr& db, int32_t accountItemNumber, MenuRecords& records);

} // namespace menus
