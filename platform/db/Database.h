#pragma once
// An open data file. Released with its last reference, which closes it like Close().
#include "platform/db/DaoTypes.h"

namespace dao {

class Connection;

class Database {
public:
    explicit Database(std::shared_ptr<Connection> connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one SQL statement in the engine's dialect. Without dbFailOnError the rows that a key,
    // a reference or a field rule refuses are passed over and the others changed; with it the
    // statement changes everything or nothing and raises the refusal.
    void Execute(const QString& sql, int options = 0);
    // The same with values for the "?" placeholders of `sql` (user text never goes into SQL).
    void Execute(const QString& sql, const Params& params, int options = 0);

    // Runs one write statement once for each set of values in `rows`: the statement is read and
    // prepared once, and all the rows change or none (as with dbFailOnError). For writing many
    // rows of one shape, where a statement per row would be read again each time.
    void ExecuteEach(const QString& sql, const std::vector<Params>& rows);

    // A stamp that changes with every change of the file's data (every write, every rollback) and
    // is never the same for two files or two openings: equal stamps mean nothing was changed.
    quint64 ChangeStamp() const;

    // Rows changed by the last Execute or ExecuteEach.
    long RecordsAffected() const;

    // A table name gives a table recordset (dbOpenTable, the default for a name) or a dynaset;
    // an SQL text gives a dynaset, or a snapshot when asked.
    RecordsetPtr OpenRecordset(const QString& nameOrSql, int type = 0);
    RecordsetPtr OpenRecordset(const QString& sql, const Params& params, int type = dbOpenDynaset);

    // Changes the file password and re-encrypts the file. `oldPassword` must be the password in
    // force (3031 otherwise); equal passwords change nothing and only verify the old one.
    void NewPassword(const QString& oldPassword, const QString& newPassword);

    QStringList TableDefs() const;  // names of the tables, in creation order
    // Names of the indexes of a table (its TableDef's Indexes), 3078 for no such table. Asking
    // a table recordset to set an index also moves it to the first row in that order, which
    // for an index on optional fields reads the whole table: this only looks.
    QStringList IndexNames(const QString& table) const;
    QString Name() const;           // the path the database was opened with
    bool IsOpen() const;
    void Close();                   // closes its recordsets and the file; idempotent

    Connection& connection();

private:
    std::shared_ptr<Connection> c;
};

} // namespace dao
