/*
 * Walks one table in the order of a chosen index, or by rowid when none is chosen, without holding
 * a cursor open. Each move runs a one-row SELECT that asks for keys beyond the remembered keys of
 * the current row. buildOrder turns the index into ORDER BY texts, these key conditions and the
 * Seek queries. load and rememberKeys capture the row found, which is read from the still-stepped
 * statement until dropLive resets it. A data generation counter tells when a held row must be
 * reread, and Update writes the edits begun by AddNew or Edit.
 */
#include "platform/db/TableRecordset.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

namespace {

// "k1 > ?1 OR (k1 = ?1 AND (k2 > ?2 OR ...))", led by "k1 >= ?1" so that an index serves it.
QString keysBeyond(const QStringList& keys, const char* strict, const char* loose) {
    // Built from the last key inward. For keys a,b with ">", i=1 gives b > ?2, and i=0 wraps it to
    // (a > ?1 OR (a = ?1 AND b > ?2)). The result is then a >= ?1 AND (a > ?1 OR (a = ?1 AND b >
    // ?2)). Each ?n is numbered, so one bound value serves every place it occurs.
    QString cond;
    for (int i = keys.size() - 1; i >= 0; --i) {
        const QString bound = QStringLiteral("?%1").arg(i + 1);
        const QString beyond = QStringLiteral("%1 %2 %3").arg(keys[i], QLatin1String(strict), bound);
        cond = cond.isEmpty() ? beyond : QStringLiteral("(%1 OR (%2 = %3 AND %4))").arg(beyond, keys[i], bound, cond);
    }
    return QStringLiteral("%1 %2 ?1 AND %3").arg(keys[0], QLatin1String(loose), cond);
}

// An empty optional field sorts first: numbers as a value below all others, texts as "".
bool isTextual(JetType t) { return t == JetType::Text || t == JetType::Memo; }
// buildOrder writes this number into the ORDER BY text and keyValue binds it, so the sort
// expression and the bound key agree on where an empty field falls.
const double kLowest = -1e300;

} // namespace

TableRecordset::TableRecordset(std::shared_ptr<Connection> connection, std::shared_ptr<const TableInfo> table)
    : RecordsetBase(std::move(connection)), table_(std::move(table)) {
    // The order must exist before MoveFirst, which queries by order_.ascending.
    buildOrder();
    MoveFirst();
}

TableRecordset::~TableRecordset() { releaseStatements(); }

void TableRecordset::releaseStatements() {
    // The live statement is reset before all statements are finalized. The seek slots point into
    // the same cache, so they are emptied with it.
    dropLive();
    for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
    statements_.clear();
    std::fill(std::begin(seekStatements_), std::end(seekStatements_), nullptr);
}

sqlite3_stmt* TableRecordset::statement(const QString& text) {
    ensureOpen();
    conn_->ensureOpen();
    // Statements are cached by their full text, so repeated moves in the same order reuse one
    // prepared statement. A failed prepare is finalized and handed to raiseLast.
    if (sqlite3_stmt* s = statements_.value(text)) return s;
    sqlite3_stmt* s = nullptr;
    const QByteArray u = text.toUtf8();
    const int rc = sqlite3_prepare_v2(conn_->db(), u.constData(), u.size(), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        conn_->raiseLast(rc, StatementKind::Read, text);
    }
    statements_.insert(text, s);
    return s;
}

void TableRecordset::buildOrder() {
    order_ = {};
    bool keysUnique = false;
    if (index_) {
        keysUnique = index_->unique;
        for (const QString& name : index_->columns) {
            const int ci = table_->columnIndex(name);
            const ColumnInfo& c = table_->columns[ci];
            QString key = sql::quoteName(c.name);
            // A nullable column sorts through ifnull, so a Null compares as the lowest value
            // instead of failing every > and < test. Several rows can then share that key, so a
            // unique index no longer makes the keys distinct.
            if (!c.notNull) {
                keysUnique = false;
                key = isTextual(c.type) ? QStringLiteral("ifnull(%1,'') COLLATE \"%2\"").arg(key, kCollation)
                                        : QStringLiteral("ifnull(%1,%2)").arg(key).arg(kLowest);
            }
            order_.keys << key;
            order_.columns << ci;
        }
    }
    // rowid ends the key list whenever the keys alone may repeat. This makes the order total, so
    // MoveNext steps past rows with equal keys. Its column entry -1 tells keyValue to read the
    // rowid.
    if (!keysUnique) {
        order_.keys << QStringLiteral("rowid");
        order_.columns << -1;
    }
    QStringList desc;
    for (const QString& k : order_.keys) desc << k + QStringLiteral(" DESC");
    order_.ascending = order_.keys.join(u',');
    order_.descending = desc.join(u',');
    order_.after = keysBeyond(order_.keys, ">", ">=");
    order_.before = keysBeyond(order_.keys, "<", "<=");
    // The cached seek statements were prepared from the old texts, so their slots are emptied and
    // refilled on the next Seek.
    std::fill(std::begin(seekStatements_), std::end(seekStatements_), nullptr);
    if (!index_) return;
    QStringList conds;
    // One query is built per count of given keys, up to three, matching the leading index columns
    // by their plain value.
    for (int i = 0; i < index_->columns.size() && i < 3; ++i) {
        conds << QStringLiteral("%1=?%2").arg(sql::quoteName(table_->columns[order_.columns[i]].name)).arg(i + 1);
        // A whole key of a unique index names one row at most: no order to ask for.
        const bool single = index_->unique && i + 1 == index_->columns.size();
        order_.seek[i] = QStringLiteral("SELECT rowid,* FROM %1 WHERE %2%3")
                             .arg(sql::quoteName(table_->name), conds.join(QStringLiteral(" AND ")),
                                  single ? QString() : QStringLiteral(" ORDER BY %1 LIMIT 1").arg(order_.ascending));
    }
}

QString TableRecordset::Index() const { return index_ ? index_->name : QString(); }

void TableRecordset::setIndex(const QString& name) {
    ensureOpen();
    if (name.isEmpty()) {
        index_ = nullptr;
    } else {
        const IndexInfo* ix = table_->index(name);
        if (!ix) err::raise(err::NotAnIndex, name);
        index_ = ix;
    }
    buildOrder();
    // Like the engine, a new index leaves the recordset on its first row.
    MoveFirst();
}

void TableRecordset::load(sqlite3_stmt* s) {
    // The row is not copied: cell reads it from the stepped statement until dropLive or settle.
    live_ = s;
    rowGeneration_ = conn_->dataGeneration();
    pos_ = Row;
    empty_ = false;
    rememberKeys();
}

void TableRecordset::rememberKeys() {
    // These are the values that order_.after and order_.before bind as ?1..?n on the next move.
    // keyValue applies the same ifnull mapping as the ORDER BY.
    keys_.resize(order_.columns.size());
    for (int i = 0; i < order_.columns.size(); ++i) keys_[i] = keyValue(order_.columns[i]);
}

void TableRecordset::dropLive() const {
    if (!live_) return;
    // Resetting lets the same cached statement be bound and stepped again. The row it held is lost
    // unless settle copied it first.
    sqlite3_reset(live_);
    live_ = nullptr;
}

void TableRecordset::settle() const {
    if (!live_) return;
    const int n = sqlite3_column_count(live_);
    row_.resize(n);
    for (int i = 0; i < n; ++i) readColumnInto(live_, i, row_[i]);
    dropLive();
}

SqlValue TableRecordset::cell(int sqlColumn) const {
    return live_ ? readColumn(live_, sqlColumn) : row_[sqlColumn];
}

SqlValue TableRecordset::keyValue(int column) const {
    // Column -1 is the rowid at SQL column 0. Field i sits at SQL column i+1 because every query
    // selects rowid,*.
    if (column < 0) return cell(0);
    const SqlValue v = cell(column + 1);
    if (!v.isNull() || table_->columns[column].notNull) return v;
    return isTextual(table_->columns[column].type) ? SqlValue::ofText(QString()) : SqlValue::ofReal(kLowest);
}

void TableRecordset::moveBy(const QString& where, const QString& orderBy, bool bindKeys, Position ifNone) {
    QString text = QStringLiteral("SELECT rowid,* FROM %1").arg(sql::quoteName(table_->name));
    if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where;
    text += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(orderBy);
    // The cached statement for this text may be the live one, so it is reset before binding.
    dropLive();
    sqlite3_stmt* s = statement(text);
    if (bindKeys)
        for (int i = 0; i < keys_.size(); ++i) bindValue(s, i + 1, keys_[i]);
    bool found = false;
    try {
        found = conn_->step(s, StatementKind::Read);
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    // When no row is found, the position falls to ifNone: Eof going forward, Bof going back. keys_
    // keep the last row's values.
    if (found) {
        load(s);
    } else {
        sqlite3_reset(s);
        pos_ = ifNone;
    }
}

void TableRecordset::MoveFirst() {
    ensureOpen();
    pending_.cancel();
    moveBy({}, order_.ascending, false, Eof);
    empty_ = pos_ != Row;
}

void TableRecordset::MoveLast() {
    ensureOpen();
    pending_.cancel();
    moveBy({}, order_.descending, false, Bof);
    empty_ = pos_ != Row;
}

void TableRecordset::MoveNext() {
    ensureOpen();
    pending_.cancel();
    switch (pos_) {
    case Row:
    // After Delete the removed row's keys remain, so the walk continues from where that row stood.
    case Deleted: moveBy(order_.after, order_.ascending, true, Eof); break;
    case Bof: MoveFirst(); break;
    default: err::raise(err::NoCurrentRecord);
    }
}

void TableRecordset::MovePrevious() {
    ensureOpen();
    pending_.cancel();
    switch (pos_) {
    case Row:
    case Deleted: moveBy(order_.before, order_.descending, true, Bof); break;
    case Eof: MoveLast(); break;
    default: err::raise(err::NoCurrentRecord);
    }
}

long TableRecordset::RecordCount() const {
    const_cast<TableRecordset*>(this)->ensureOpen();
    // Counted with a fresh statement, released on both paths, not taken from the cache.
    sqlite3_stmt* s = conn_->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(sql::quoteName(table_->name)));
    long n = 0;
    try {
        if (conn_->step(s, StatementKind::Read)) n = long(sqlite3_column_int64(s, 0));
    } catch (...) {
        conn_->release(s);
        throw;
    }
    conn_->release(s);
    return n;
}

void TableRecordset::Seek(QAnyStringView comparison, const rt::Variant& key1, const rt::Variant& key2,
                          const rt::Variant& key3) {
    ensureOpen();
    if (!index_) err::raise(err::NoCurrentIndex);
    // Only the = comparison is accepted, written exactly or with surrounding spaces.
    if (!QAnyStringView::equal(comparison, u"=") && comparison.toString().trimmed() != u"=")
        err::raise(err::InvalidArgument, comparison.toString());
    pending_.cancel();
    const rt::Variant* given[] = {&key1, &key2, &key3};
    SqlValue values[3];
    int count = 0;
    bool possible = true;
    for (const rt::Variant* k : given) {
        // Keys are taken up to the first missing one. More keys than the index has columns is
        // refused.
        if (k->isMissing()) break;
        if (count >= index_->columns.size()) err::raise(err::InvalidArgument);
        // A text key is measured in bytes by byteLength936 against the field's size. Once that
        // check passes, toStored is given INT_MAX as the text limit.
        const ColumnInfo& c = table_->columns[order_.columns[count]];
        // A key longer than its field or Null cannot be in the index.
        if (k->isNull() || (c.type == JetType::Text && byteLength936(k->toString()) > c.size)) possible = false;
        else values[count] = toStored(*k, c.type, c.type == JetType::Text ? INT_MAX : c.size, c.name);
        ++count;
    }
    if (count == 0) err::raise(err::InvalidArgument);
    // noMatch_ is set before the early return, so an impossible key reports no match without
    // querying.
    noMatch_ = true;
    if (!possible) {
        pos_ = NoCurrent;
        return;
    }
    dropLive();
    // The slot for this key count is prepared from the cache on first use after each buildOrder.
    sqlite3_stmt*& s = seekStatements_[count - 1];
    if (!s) s = statement(order_.seek[count - 1]);
    for (int i = 0; i < count; ++i) bindValue(s, i + 1, values[i]);
    try {
        noMatch_ = !conn_->step(s, StatementKind::Read);
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    if (!noMatch_) {
        load(s);
    } else {
        sqlite3_reset(s);
        pos_ = NoCurrent;
    }
}

void TableRecordset::refreshRow() const {
    // A row still read from its statement is not reread, and neither is one read since the
    // connection's data generation last moved. A row that readRow can no longer find becomes
    // Deleted.
    if (live_ || pos_ != Row || rowGeneration_ == conn_->dataGeneration()) return;
    if (readRow(*conn_, *table_, row_[0].i, row_)) rowGeneration_ = conn_->dataGeneration();
    else pos_ = Deleted;
}

int TableRecordset::column(QAnyStringView name) const {
    const int i = table_->columnIndex(name, lastColumn_);
    if (i < 0) err::raise(err::ItemNotFound, name.toString());
    lastColumn_ = i;
    return i;
}

rt::Variant TableRecordset::valueAt(int col) const {
    const_cast<TableRecordset*>(this)->ensureOpen();
    if (col < 0 || col >= table_->columns.size()) err::raise(err::ItemNotFound, QString::number(col));
    const JetType type = table_->columns[col].type;
    // Pending edit values take precedence over the stored row. During AddNew a field not yet set
    // reads as Null, whatever row is current.
    if (const SqlValue* v = pending_.value(col)) return fromStored(*v, type);
    if (pending_.mode() == dbEditAdd) return rt::Variant::null();
    refreshRow();
    if (pos_ == Deleted) err::raise(err::RecordDeleted);
    if (pos_ != Row) err::raise(err::NoCurrentRecord);
    return fromStored(cell(col + 1), type);
}

rt::Variant TableRecordset::Fields(QAnyStringView name) const { return valueAt(column(name)); }
rt::Variant TableRecordset::Fields(int index) const { return valueAt(index); }

QString TableRecordset::FieldName(int index) const {
    if (index < 0 || index >= table_->columns.size()) err::raise(err::ItemNotFound, QString::number(index));
    return table_->columns[index].name;
}

void TableRecordset::setField(QAnyStringView name, const rt::Variant& value) {
    ensureOpen();
    pending_.set(name, value);
}

void TableRecordset::AddNew() {
    ensureOpen();
    pending_.begin(dbEditAdd, table_, 0);
}

void TableRecordset::Edit() {
    ensureOpen();
    refreshRow();
    if (pos_ == Deleted) err::raise(err::RecordDeleted);
    if (pos_ != Row) err::raise(err::NoCurrentRecord);
    // The edit is tied to the current row's rowid, where AddNew passes 0.
    pending_.begin(dbEditInProgress, table_, cell(0).i);
}

void TableRecordset::Update() {
    ensureOpen();
    requirePending();
    const bool editing = pending_.mode() == dbEditInProgress;
    // write returns the rowid of the row it wrote, which LastModified later reports.
    lastModified_ = pending_.write(*conn_);
    // An added row leaves the recordset where it was; an edited row stays current, in its place
    // of the order as its keys now give it.
    if (editing) {
        dropLive();
        // The reread row and its new keys replace the held ones. After AddNew, row_ and keys_ stay
        // as they were.
        if (readRow(*conn_, *table_, lastModified_, row_)) {
            rowGeneration_ = conn_->dataGeneration();
            rememberKeys();
        }
    }
}

void TableRecordset::Delete() {
    ensureOpen();
    refreshRow();
    if (pos_ == Deleted) err::raise(err::RecordDeleted);
    if (pos_ != Row) err::raise(err::NoCurrentRecord);
    pending_.cancel();
    deleteRow(*conn_, *table_, cell(0).i);
    // keys_ still hold the deleted row's keys, so MoveNext and MovePrevious go on from its place.
    pos_ = Deleted;
}

RowBookmark TableRecordset::LastModified() const {
    if (lastModified_ < 0) err::raise(err::NoCurrentRecord);
    return lastModified_;
}

RowBookmark TableRecordset::Bookmark() const {
    const_cast<TableRecordset*>(this)->ensureOpen();
    refreshRow();
    if (pos_ != Row) err::raise(err::NoCurrentRecord);
    return cell(0).i;
}

void TableRecordset::setBookmark(RowBookmark b) {
    ensureOpen();
    pending_.cancel();
    SqlRow row;
    // The row is read before any state changes, so an invalid bookmark leaves the position as it
    // was.
    if (!readRow(*conn_, *table_, b, row)) err::raise(err::InvalidBookmark);
    dropLive();
    row_ = row;
    rowGeneration_ = conn_->dataGeneration();
    pos_ = Row;
    empty_ = false;
    rememberKeys();
}

void TableRecordset::transactionRolledBack() { pending_.cancel(); }

} // namespace dao
