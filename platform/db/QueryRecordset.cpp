/*
 * Reads every row of a query, or of a whole table ordered by rowid, into memory when constructed:
 * `names_` and `types_` describe the columns, `rows_` holds each row's rowid and deleted flag, and
 * `values_` holds the values row after row. Navigation and bookmarks are indexes into `rows_`, and
 * they skip rows marked deleted. FindFirst/FindNext/FindLast turn the criteria into a
 * one-expression SELECT whose field names become bound parameters, then run it once per cached
 * row. For a table's dynaset, AddNew/Edit/setField fill `pending_`; Update writes it and reads the
 * written row back into the cache. Delete removes the row from the table but only flags it in
 * `rows_`, so later indexes and bookmarks keep their meaning.
 */
#include "platform/db/QueryRecordset.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

using sql::Tok;
using sql::Token;

void bindParams(sqlite3_stmt* s, const Params& params, const QVector<JetType>& types);

namespace {

// Hands the statement back to the connection through release; each constructor calls it on both
// the normal and the exception path.
void finalizeOnExit(sqlite3_stmt* s, Connection& c) { c.release(s); }

} // namespace

QueryRecordset::QueryRecordset(std::shared_ptr<Connection> connection, int type, const QString& name,
                               const Translated& translated, const Params& params)
    : RecordsetBase(std::move(connection)), type_(type), name_(name) {
    // The statement is released on every path: the catch releases it and rethrows, and the line
    // after the try releases it when reading succeeds.
    sqlite3_stmt* s = conn_->prepare(translated.sql);
    try {
        bindParams(s, params, translated.paramTypes);
        readAll(s, &translated, false);
    } catch (...) {
        finalizeOnExit(s, *conn_);
        throw;
    }
    finalizeOnExit(s, *conn_);
}

// `table_` is kept only for a dynaset, so a snapshot of a table has no `table_` and
// requireWritable refuses to change it.
QueryRecordset::QueryRecordset(std::shared_ptr<Connection> connection, int type, std::shared_ptr<const TableInfo> table)
    : RecordsetBase(std::move(connection)), type_(type), name_(table->name),
      table_(type == dbOpenDynaset ? table : nullptr) {
    // Column 0 is the rowid, which readAll stores in Row::rowid instead of as a field.
    sqlite3_stmt* s = conn_->prepare(QStringLiteral("SELECT rowid,* FROM %1 ORDER BY rowid").arg(sql::quoteName(table->name)));
    try {
        readAll(s, nullptr, true);
    } catch (...) {
        finalizeOnExit(s, *conn_);
        throw;
    }
    finalizeOnExit(s, *conn_);
}

// The values of row r, column c land at `values_[r * names_.size() + c]`, which is how value()
// finds them. The width is the column count less the skipped rowid column.
void QueryRecordset::readAll(sqlite3_stmt* s, const Translated* translated, bool withRowid) {
    const int first = withRowid ? 1 : 0;
    const int n = sqlite3_column_count(s);
    for (int i = first; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
        JetType type = jetTypeFromDeclared(sqlite3_column_decltype(s, i));
        // A column without a declared type takes the type the translation inferred, looked up by
        // its lowercased name; table reads pass no translation, so such columns stay Untyped.
        if (type == JetType::Untyped && translated) type = translated->resultTypes.value(name.toLower(), JetType::Untyped);
        names_ << name;
        types_ << type;
    }
    while (conn_->step(s, StatementKind::Read)) {
        Row r;
        if (withRowid) r.rowid = sqlite3_column_int64(s, 0);
        for (int i = first; i < n; ++i) values_.push_back(readColumn(s, i));
        rows_ << r;
    }
    // An empty result starts with no current row (-1, which BOF reports); otherwise the first row
    // is current.
    cur_ = rows_.isEmpty() ? -1 : 0;
}

// Rows not deleted through this recordset. Kept as a count so that the EOF_/BOF tests of a
// walk over the rows stay constant-time.
int QueryRecordset::live() const { return int(rows_.size()) - deletedRows_; }

// Clamping leaves `cur_` at -1 (BOF) or `rows_.size()` (EOF) when the walk runs off either end.
// For example, with 3 rows of which rows 1 and 2 are deleted, moveTo(1, 1) reaches 3 and so lands
// on EOF.
void QueryRecordset::moveTo(int index, int step) {
    while (index >= 0 && index < rows_.size() && rows_[index].deleted) index += step;
    cur_ = std::clamp(index, -1, int(rows_.size()));
}

// Each Move drops any pending AddNew/Edit first. live() > 0 guarantees that a row not deleted
// exists, so moveTo lands on a real row.
void QueryRecordset::MoveFirst() {
    ensureOpen();
    pending_.cancel();
    if (live() == 0) err::raise(err::NoCurrentRecord);
    moveTo(0, 1);
}

void QueryRecordset::MoveLast() {
    ensureOpen();
    pending_.cancel();
    if (live() == 0) err::raise(err::NoCurrentRecord);
    moveTo(rows_.size() - 1, -1);
}

// From BOF (`cur_` = -1), MoveNext reaches the first row that is not deleted.
void QueryRecordset::MoveNext() {
    ensureOpen();
    pending_.cancel();
    if (EOF_()) err::raise(err::NoCurrentRecord);
    moveTo(cur_ + 1, 1);
}

void QueryRecordset::MovePrevious() {
    ensureOpen();
    pending_.cancel();
    if (BOF()) err::raise(err::NoCurrentRecord);
    moveTo(cur_ - 1, -1);
}

// Field names are matched without regard to case. Only when no field matches is a qualifier
// removed, at the last dot. A name starting with "." is not stripped.
int QueryRecordset::column(QAnyStringView name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (QAnyStringView::compare(names_[i], name, Qt::CaseInsensitive) == 0) return i;
    // "T1.Name" finds the field "Name" of the result.
    const QString text = name.toString();
    const int dot = text.lastIndexOf(u'.');
    if (dot > 0) return column(QStringView(text).mid(dot + 1));
    err::raise(err::ItemNotFound, text);
}

// A deleted row can still be current right after Delete; reading it raises RecordDeleted rather
// than NoCurrentRecord.
const QueryRecordset::Row& QueryRecordset::current() const {
    if (cur_ < 0 || cur_ >= rows_.size()) err::raise(err::NoCurrentRecord);
    if (rows_[cur_].deleted) err::raise(err::RecordDeleted);
    return rows_[cur_];
}

rt::Variant QueryRecordset::Fields(int index) const {
    const_cast<QueryRecordset*>(this)->ensureOpen();
    if (index < 0 || index >= names_.size()) err::raise(err::ItemNotFound, QString::number(index));
    // A pending value set with setField takes precedence. During AddNew an unset field reads as
    // Null and needs no current row; during Edit, unset fields fall through to the current row.
    if (table_) {
        if (const SqlValue* v = pending_.value(index)) return fromStored(*v, types_[index]);
        if (pending_.mode() == dbEditAdd) return rt::Variant::null();
    }
    // Called only for its checks: it raises when there is no current row or the row is deleted.
    current();
    return fromStored(value(cur_, index), types_[index]);
}

rt::Variant QueryRecordset::Fields(QAnyStringView name) const { return Fields(column(name)); }

QString QueryRecordset::FieldName(int index) const {
    if (index < 0 || index >= names_.size()) err::raise(err::ItemNotFound, QString::number(index));
    return names_[index];
}

// The criteria are evaluated by SQLite on one row at a time: each field name becomes a bound
// value of the row (text with the engine's collation, currency as its amount).
int QueryRecordset::find(const QString& criteria, int from, int step) {
    ensureOpen();
    sql::Tokens t = sql::tokenize(criteria);
    // Criteria that produce no tokens are a syntax error, not a match of every row.
    if (t.isEmpty()) err::raise(err::SyntaxError, criteria);
    rewriteExpressions(t);
    sql::Tokens expr;
    for (int i = 0; i < t.size(); ++i) {
        // A name followed by "(" is a function call and one followed by "." is a qualifier such as
        // a table alias; neither is replaced by a field.
        const bool call = i + 1 < t.size() && t[i + 1].isOp("(");
        const bool qualifier = i + 1 < t.size() && t[i + 1].isOp(".");
        if (t[i].isName() && !call && !qualifier) {
            const int col = [&] {
                for (int c = 0; c < names_.size(); ++c)
                    if (names_[c].compare(t[i].text, Qt::CaseInsensitive) == 0) return c;
                return -1;
            }();
            if (col >= 0) {
                // This drops a qualifier and its dot already copied, so "T1.Price" becomes "(?2)"
                // when Price is column 1.
                if (expr.size() >= 2 && expr.last().isOp(".")) expr.resize(expr.size() - 2);
                expr << Token{Tok::Op, "("} << Token{Tok::Param, QStringLiteral("?%1").arg(col + 1)};
                // Text-like fields get the engine's collation, so comparisons in the criteria
                // ignore case the way the table's columns do.
                if (types_[col] == JetType::Text || types_[col] == JetType::Memo || types_[col] == JetType::Untyped)
                    expr << Token{Tok::Ident, "COLLATE"} << Token{Tok::Quoted, kCollation};
                expr << Token{Tok::Op, ")"};
                continue;
            }
        }
        expr << t[i];
    }
    sqlite3_stmt* s = conn_->prepare(QStringLiteral("SELECT (%1)").arg(sql::render(expr)));
    // With numbered "?N" parameters this count is the largest N used. Binding columns 0 to bound-1
    // therefore covers every field the criteria name.
    const int bound = sqlite3_bind_parameter_count(s);
    int found = -1;
    try {
        for (int r = from; r >= 0 && r < rows_.size(); r += step) {
            if (rows_[r].deleted) continue;
            for (int c = 0; c < std::min<int>(bound, names_.size()); ++c) {
                const SqlValue& v = value(r, c);
                // Currency is stored as an integer scaled by 10000 and bound as its amount, so a
                // stored 25000 compares as 2.5.
                if (types_[c] == JetType::Currency && v.kind == SqlValue::Int)
                    sqlite3_bind_double(s, c + 1, double(v.i) / 10000.0);
                else bindValue(s, c + 1, v);
            }
            const bool row = conn_->step(s, StatementKind::Read);
            // A row counts as a match only when the SELECT returns a non-NULL value that is not
            // zero, so NULL criteria never match. The statement is reset before the next row is
            // bound.
            const bool truth = row && sqlite3_column_type(s, 0) != SQLITE_NULL && sqlite3_column_double(s, 0) != 0;
            sqlite3_reset(s);
            if (truth) {
                found = r;
                break;
            }
        }
    } catch (...) {
        conn_->release(s);
        throw;
    }
    conn_->release(s);
    return found;
}

// On no match `cur_` stays where it was; only NoMatch() tells the caller.
void QueryRecordset::FindFirst(const QString& criteria) {
    const int r = find(criteria, 0, 1);
    noMatch_ = r < 0;
    if (r >= 0) cur_ = r;
}

void QueryRecordset::FindNext(const QString& criteria) {
    // From BOF (`cur_` = -1) this searches from the first row.
    const int r = find(criteria, cur_ + 1, 1);
    noMatch_ = r < 0;
    if (r >= 0) cur_ = r;
}

void QueryRecordset::FindLast(const QString& criteria) {
    const int r = find(criteria, rows_.size() - 1, -1);
    noMatch_ = r < 0;
    if (r >= 0) cur_ = r;
}

void QueryRecordset::requireWritable() const {
    const_cast<QueryRecordset*>(this)->ensureOpen();
    // Query recordsets and table snapshots have no `table_`, so they are read-only.
    if (!table_) err::raise(err::ReadOnly);
}

void QueryRecordset::setField(QAnyStringView name, const rt::Variant& value) {
    requireWritable();
    pending_.set(name, value);
}

void QueryRecordset::AddNew() {
    requireWritable();
    // The rowid 0 here is not used: the new rowid comes from the write.
    pending_.begin(dbEditAdd, table_, 0);
}

void QueryRecordset::Edit() {
    requireWritable();
    // current() raises when there is no current row or it is deleted, so Edit always has a real
    // rowid.
    pending_.begin(dbEditInProgress, table_, current().rowid);
}

void QueryRecordset::refreshFrom(std::int64_t rowid, int index) {
    const size_t width = size_t(names_.size());
    // An index equal to the row count appends a row, and widens `values_` by one row first so the
    // row-after-row layout stays aligned.
    if (index == rows_.size()) {
        rows_ << Row{rowid, false};
        values_.resize(values_.size() + width);
    }
    SqlRow fresh;
    // If the row cannot be read again, the cached values stay as they are; a newly appended row
    // keeps default values.
    if (!readRow(*conn_, *table_, rowid, fresh)) return;
    rows_[index].rowid = rowid;
    // `fresh[0]` is the rowid, so field c is taken from `fresh[c + 1]`.
    for (size_t c = 0; c < width && c + 1 < size_t(fresh.size()); ++c)
        values_[size_t(index) * width + c] = fresh[qsizetype(c + 1)];
}

void QueryRecordset::Update() {
    requireWritable();
    requirePending();
    const bool adding = pending_.mode() == dbEditAdd;
    // The position is captured before the write.
    const int editing = cur_;
    const std::int64_t rowid = pending_.write(*conn_);
    if (adding) {
        // A row added to a dynaset joins it at the end.
        refreshFrom(rowid, int(rows_.size()));
        // The current row does not move to the added row; LastModified is how to reach it.
        lastModified_ = rows_.size() - 1;
    } else {
        refreshFrom(rowid, editing);
        lastModified_ = editing;
    }
}

void QueryRecordset::Delete() {
    requireWritable();
    const Row& r = current();
    pending_.cancel();
    deleteRow(*conn_, *table_, r.rowid);
    // The row stays in `rows_` so indexes and bookmarks of later rows keep their meaning;
    // `deletedRows_` keeps live() correct.
    rows_[cur_].deleted = true;
    ++deletedRows_;
}

RowBookmark QueryRecordset::LastModified() const {
    // -1 until the first Update made through this recordset.
    if (lastModified_ < 0) err::raise(err::NoCurrentRecord);
    return lastModified_;
}

RowBookmark QueryRecordset::Bookmark() const {
    current();
    return cur_;
}

void QueryRecordset::setBookmark(RowBookmark b) {
    ensureOpen();
    // Bookmarks are indexes into `rows_`, which never shrinks. A deleted row is refused.
    if (b < 0 || b >= rows_.size() || rows_[b].deleted) err::raise(err::InvalidBookmark);
    pending_.cancel();
    cur_ = int(b);
}

} // namespace dao
