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

// The last statement of a creation: marks the file as completely created.
QString MarkCreationComplete();

} // namespace zel::schema
