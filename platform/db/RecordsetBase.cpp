/*
 * Base Recordset members raise OperationNotSupported for the operations that a kind of recordset
 * lacks. PendingRow collects the converted values of an AddNew or Edit; its write turns them into
 * one INSERT or UPDATE, prepared once per set of columns and cached until released. deleteRow and
 * readRow act on one table row by rowid. RecordsetBase attaches itself to its connection, then
 * follows the connection's closing, reopening and rollback. It drops the pending row and prepared
 * statements as each case needs.
 */
#include "platform/db/RecordsetBase.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/SqlLexer.h"
#include "platform/runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace dao {

Recordset::~Recordset() = default;

QString Recordset::Index() const { return {}; }
void Recordset::setIndex(const QString&) { err::raise(err::OperationNotSupported); }
void Recordset::Seek(QAnyStringView, const rt::Variant&, const rt::Variant&, const rt::Variant&) {
    err::raise(err::OperationNotSupported);
}
void Recordset::FindFirst(const QString&) { err::raise(err::OperationNotSupported); }
void Recordset::FindNext(const QString&) { err::raise(err::OperationNotSupported); }
void Recordset::FindLast(const QString&) { err::raise(err::OperationNotSupported); }

// Cached statements name a table's columns, so switching to another table finalizes them. Each
// column gets an unset slot; only columns set afterwards are written.
void PendingRow::begin(int mode, std::shared_ptr<const TableInfo> table, std::int64_t rowid) {
    if (table != table_) releaseStatements();
    mode_ = mode;
    table_ = std::move(table);
    rowid_ = rowid;
    // Made empty rather than filled with a copied empty value: the copy of an empty optional
    // makes GCC 12 at -O2 see its unset payload as read (-Wmaybe-uninitialized).
    values_.clear();
    values_.resize(table_->columns.size());
}

void PendingRow::set(QAnyStringView field, const rt::Variant& value) {
    // set raises UpdateWithoutEdit when no AddNew or Edit is pending. The value is converted at
    // once, so a bad value raises here rather than at Update. Setting a field again overwrites it.
    if (mode_ == dbEditNone) err::raise(err::UpdateWithoutEdit);
    const int i = table_->columnIndex(field, lastColumn_ + 1);
    if (i < 0) err::raise(err::ItemNotFound, field.toString());
    lastColumn_ = i;
    const ColumnInfo& c = table_->columns[i];
    if (c.type == JetType::Counter) err::raise(err::FieldCannotBeUpdated, c.name);
    values_[i] = toStored(value, c.type, c.size, c.name);
}

const SqlValue* PendingRow::value(int column) const {
    // nullptr means "not set": no pending row, no such column, or the column was left alone.
    if (mode_ == dbEditNone || column < 0 || column >= values_.size() || !values_[column]) return nullptr;
    return &*values_[column];
}

// The statement writing the given columns; the top bit tells an INSERT from an UPDATE.
sqlite3_stmt* PendingRow::statementFor(Connection& c, quint64 columns) {
    // Bit i stands for column i, which is why write refuses more than 63 columns. For example, an
    // edit of columns 0 and 2 has key 0b101 and gives "UPDATE t SET a=?,c=? WHERE rowid=?".
    const quint64 key = columns | (mode_ == dbEditAdd ? (quint64(1) << 63) : 0);
    if (sqlite3_stmt* s = statements_.value(key)) return s;
    QStringList names, marks;
    for (int i = 0; i < values_.size(); ++i) {
        if (!(columns & (quint64(1) << i))) continue;
        names << sql::quoteName(table_->columns[i].name);
        marks << QStringLiteral("?");
    }
    const QString table = sql::quoteName(table_->name);
    QString text;
    if (mode_ == dbEditAdd) {
        // An AddNew that sets no field inserts a row of defaults.
        text = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    } else {
        for (QString& n : names) n += QStringLiteral("=?");
        text = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(table, names.join(u','));
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray u = text.toUtf8();
    // The statement is owned by `statements_` and stays prepared until releaseStatements finalizes
    // it.
    const int rc = sqlite3_prepare_v2(c.db(), u.constData(), u.size(), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        c.raiseLast(rc, StatementKind::Schema, text);
    }
    statements_.insert(key, s);
    return s;
}

void PendingRow::releaseStatements() {
    for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
    statements_.clear();
}

namespace {

// The same stored value: same kind, same number (to the bit) or the same bytes of text.
bool sameStored(const SqlValue& a, const SqlValue& b) {
    // Real values compare by their bits, so 0.0 and -0.0 differ. Kinds without a payload, such as
    // Null, are equal whenever the kinds match.
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case SqlValue::Int: return a.i == b.i;
    case SqlValue::Real: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case SqlValue::Text: return a.text == b.text;
    default: return true;
    }
}

} // namespace

// An edit leaves out the fields set to what the row already holds: an edit that changes nothing
// writes nothing, so the transaction around it stays a reader and its commit touches no disk.
void PendingRow::dropUnchanged(Connection& c) {
    SqlRow stored;
    if (!readRow(c, *table_, rowid_, stored)) return;  // gone: the write reports it
    // `stored[0]` is the rowid, so column i is compared with `stored[i + 1]`.
    for (int i = 0; i < values_.size() && i + 1 < stored.size(); ++i)
        if (values_[i] && sameStored(*values_[i], stored[i + 1])) values_[i].reset();
}

std::int64_t PendingRow::write(Connection& c) {
    if (mode_ == dbEditNone) err::raise(err::UpdateWithoutEdit);
    c.ensureOpen();
    if (values_.size() > 63) err::raise(err::InvalidArgument);
    if (mode_ == dbEditInProgress) dropUnchanged(c);
    quint64 columns = 0;
    for (int i = 0; i < values_.size(); ++i)
        if (values_[i]) columns |= quint64(1) << i;
    // An edit left with nothing to write ends without any statement and keeps its rowid.
    if (mode_ == dbEditInProgress && columns == 0) {
        cancel();
        return rowid_;
    }
    sqlite3_stmt* s = statementFor(c, columns);
    int n = 0;
    for (int i = 0; i < values_.size(); ++i)
        if (values_[i]) bindValue(s, ++n, *values_[i]);
    if (mode_ == dbEditInProgress) sqlite3_bind_int64(s, n + 1, rowid_);
    try {
        c.step(s, mode_ == dbEditAdd ? StatementKind::Insert : StatementKind::Update);
    } catch (...) {
        // The cached statement is reset on both paths so the next write can bind it again.
        sqlite3_reset(s);
        throw;
    }
    sqlite3_reset(s);
    // An insert's rowid is the one SQLite just assigned.
    const std::int64_t rowid = mode_ == dbEditAdd ? sqlite3_last_insert_rowid(c.db()) : rowid_;
    cancel();
    return rowid;
}

void deleteRow(Connection& c, const TableInfo& table, std::int64_t rowid) {
    sqlite3_stmt* s = c.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(sql::quoteName(table.name)));
    sqlite3_bind_int64(s, 1, rowid);
    try {
        c.step(s, StatementKind::Delete);
    } catch (...) {
        c.release(s);
        throw;
    }
    c.release(s);
}

// On success, `row[0]` is the rowid followed by the table's columns. When no row has that rowid,
// `row` is left untouched and false is returned.
bool readRow(Connection& c, const TableInfo& table, std::int64_t rowid, SqlRow& row) {
    sqlite3_stmt* s = c.prepare(QStringLiteral("SELECT rowid,* FROM %1 WHERE rowid=?").arg(sql::quoteName(table.name)));
    sqlite3_bind_int64(s, 1, rowid);
    bool found = false;
    try {
        found = c.step(s, StatementKind::Read);
        if (found) {
            const int n = sqlite3_column_count(s);
            row.resize(n);
            for (int i = 0; i < n; ++i) row[i] = readColumn(s, i);
        }
    } catch (...) {
        c.release(s);
        throw;
    }
    c.release(s);
    return found;
}

RecordsetBase::RecordsetBase(std::shared_ptr<Connection> connection) : conn_(std::move(connection)) {
    conn_->attach(this);
}

RecordsetBase::~RecordsetBase() {
    pending_.releaseStatements();
    // Close detaches and connectionClosing sets `open_` false, so a recordset that went through
    // either is not detached again.
    if (open_) conn_->detach(this);
}

void RecordsetBase::connectionClosing() {
    releaseStatements();
    pending_.releaseStatements();
    pending_.cancel();
    // Later calls then raise ObjectClosed through ensureOpen.
    open_ = false;
}

// Unlike connectionClosing, this keeps the pending row and leaves the recordset open.
void RecordsetBase::connectionReopening() {
    settle();
    releaseStatements();
    pending_.releaseStatements();
}

// An edit pending across a rollback is dropped.
void RecordsetBase::transactionRolledBack() { pending_.cancel(); }

void RecordsetBase::Close() {
    // Closing twice does nothing.
    if (!open_) return;
    releaseStatements();
    pending_.releaseStatements();
    pending_.cancel();
    open_ = false;
    conn_->detach(this);
}

void RecordsetBase::CancelUpdate() {
    ensureOpen();
    pending_.cancel();  // nothing pending: nothing to drop
}

void RecordsetBase::ensureOpen() const {
    if (!open_) err::raise(err::ObjectClosed);
}

void RecordsetBase::requirePending() const {
    if (pending_.mode() == dbEditNone) err::raise(err::UpdateWithoutEdit);
}

} // namespace dao
