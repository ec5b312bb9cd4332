#pragma once
// What every recordset of the layer shares: its connection, its open state, and the pending row
// of AddNew/Edit with the conversions and the write of that row to its table.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLexer.h"

#include <optional>

namespace dao {

// The row being added or edited: the values set so far, converted to their stored form.
class PendingRow {
public:
    int mode() const { return mode_; }
    void begin(int mode, std::shared_ptr<const TableInfo> table, std::int64_t rowid);
    void cancel() { mode_ = dbEditNone; }
    void set(QAnyStringView field, const rt::Variant& value);  // 3020 without a pending row
    const SqlValue* value(int column) const;  // the value set for the column, or nullptr
    // Writes the row (INSERT or UPDATE by row number) and returns its row number.
    std::int64_t write(Connection& c);
    void releaseStatements();

private:
    sqlite3_stmt* statementFor(Connection& c, quint64 columns);
    void dropUnchanged(Connection& c);

    int mode_ = dbEditNone;
    int lastColumn_ = -1;
    // Prepared writes by the set of columns given (a bit per column; INSERT and UPDATE apart).
    QHash<quint64, sqlite3_stmt*> statements_;
    std::shared_ptr<const TableInfo> table_;
    std::int64_t rowid_ = 0;
    QVector<std::optional<SqlValue>> values_;
};

// Deletes a row of a table by its row number.
void deleteRow(Connection& c, const TableInfo& table, std::int64_t rowid);
// Reads a row of a table by its row number into `row` (rowid first, then the columns).
bool readRow(Connection& c, const TableInfo& table, std::int64_t rowid, SqlRow& row);

class RecordsetBase : public Recordset {
public:
    explicit RecordsetBase(std::shared_ptr<Connection> connection);
    ~RecordsetBase() override;

    // The database is closing: the recordset closes with it.
    virtual void connectionClosing();
    // The connection is about to open its file afresh: prepared statements are given up (they
    // are prepared again when next needed); the recordset stays open on its current row.
    void connectionReopening();
    // The workspace rolled back: a pending AddNew/Edit is dropped, held rows are read again.
    virtual void transactionRolledBack();
    // The connection is about to write: a row still held in an unfinished statement is copied
    // out and the statement finished, so that nothing keeps the write from being committed.
    virtual void settle() const {}

    bool IsOpen() const override { return open_; }
    void Close() override;
    int EditMode() const override { return pending_.mode(); }
    void CancelUpdate() override;

protected:
    void ensureOpen() const;
    virtual void releaseStatements() {}
    void requirePending() const;

    std::shared_ptr<Connection> conn_;
    PendingRow pending_;
    bool open_ = true;
};

} // namespace dao
