#pragma once
// The schema of a data file: the CREATE TABLE statement of each of its 26 tables, in the order
// in which a new file creates them, and the two references that can only be added once the
// table they point to exists.
#include <QString>
#include <vector>

namespace zel::schema {

struct Table {
    QString name;
    QString createStatement;
};

// The 26 tables in creation order: every table comes after the tables it refers to, except the
// two references added later by the statements below.
const std::vector<Table>& Tables();

// Adds CommonInfo.LastOpenedAccountNumber -> Account; runs right after Account is created.
QString CommonInfoLastOpenedAccountReference();

// Adds Account.CurrTransactionRecordNumber -> TransactionRecord; runs right after
// TransactionRecord is created.
QString AccountCurrTransactionRecordReference();

// Indexes the library adds to TransactionRecord beyond those of its constraints, for the way it
// reads the table. For each of the two account fields, one by date and number and one by number
// and date (the record number, the last key of both register orders, ends every index): a
// running balance recalculated from a place in an account's register finds the row before that
// place and the rows after it through them instead of sorting the whole register. And one of
// the rows a deletion has marked (record type 128), which finds them without reading every row
// and holds no other row.
// Created with TransactionRecord, and added to a file that lacks them when it is opened.
struct Index {
    QString name;
    QString createStatement;
};
const std::vector<Index>& WorkingIndexes();

// The last statement of a creation: marks the file as completely created.
QString MarkCreationComplete();

} // namespace zel::schema
