#include "platform/db/Schema.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

// An exact match wins over a case-insensitive one: with columns "Name" and "NAME", a lookup of
// "NAME" returns the second.
int TableInfo::columnIndex(QAnyStringView n) const {
    for (int i = 0; i < columns.size(); ++i)  // as the schema spells it, then in any letter case
        if (QAnyStringView::equal(columns[i].name, n)) return i;
    for (int i = 0; i < columns.size(); ++i)
        if (QAnyStringView::compare(columns[i].name, n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The hint is taken only on an exact-case match. A stale or out-of-range hint falls back to the
// full search, so it costs time but never gives a wrong index.
int TableInfo::columnIndex(QAnyStringView n, int hint) const {
    if (hint >= 0 && hint < columns.size() && QAnyStringView::equal(columns[hint].name, n)) return hint;
    return columnIndex(n);
}

const ColumnInfo* TableInfo::column(QAnyStringView n) const {
    const int i = columnIndex(n);
    return i < 0 ? nullptr : &columns[i];
}

const IndexInfo* TableInfo::index(const QString& n) const {
    for (const IndexInfo& ix : indexes)
        if (ix.name.compare(n, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

// For example, table Orders and index PrimaryKey give "Orders.PrimaryKey". Prefixing the table
// keeps equally named engine indexes of different tables apart in SQLite's single namespace.
QString sqliteIndexName(const QString& table, const QString& index) { return table + u'.' + index; }

namespace {

QString text(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? QString::fromUtf8(p) : QString();
}

// Runs a query and calls `row` for each result row.
template <class Fn> void eachRow(sqlite3* db, const QString& sql, Fn row) {
    // A statement that fails to prepare yields no rows instead of raising, so load then builds an
    // empty or partial schema. Stepping also stops at the first result that is not a row,
    // including errors.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return;
    }
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
}

} // namespace

void Schema::invalidate() {
    loaded_ = false;
    ++version_;
}

void Schema::load() {
    names_.clear();
    tables_.clear();
    loaded_ = true;
    // The cache is cleared before the check, so without a database the schema counts as loaded and
    // empty, and table() returns nullptr for every name.
    if (!db_) return;
    // GLOB, not LIKE: the connection's LIKE speaks the engine's pattern language, where % is a
    // plain character.
    eachRow(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT GLOB 'sqlite_*' "
                                "AND name<>'%1' ORDER BY rowid").arg(QLatin1String(kIndexTable)),
            [&](sqlite3_stmt* s) { names_ << text(s, 0); });
    for (const QString& name : names_) {
        auto info = std::make_shared<TableInfo>();
        info->name = name;
        eachRow(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(name), [&](sqlite3_stmt* s) {
            ColumnInfo c;
            c.name = text(s, 1);
            const QByteArray decl = text(s, 2).toUtf8();
            c.type = jetTypeFromDeclared(decl.constData(), &c.size);
            c.notNull = sqlite3_column_int(s, 3) != 0;
            // Column 5 of table_info is the primary-key position. A Counter column in the key is
            // taken as the row number and forced NOT NULL. If several qualify, the last one wins.
            if (sqlite3_column_int(s, 5) != 0 && c.type == JetType::Counter) {
                c.notNull = true;
                // This is read before push_back, so it equals the index the column is about to
                // take.
                info->counterColumn = info->columns.size();
            }
            info->columns.push_back(c);
        });
        tables_.insert(name.toLower(), info);
    }
    eachRow(db_, QStringLiteral("SELECT TableName,IndexName,Columns,IsUnique,IsPrimary,IsForeign,SqlName FROM %1 "
                                "ORDER BY rowid").arg(QLatin1String(kIndexTable)),
            [&](sqlite3_stmt* s) {
                // Index-list rows whose table is not among the loaded tables are skipped.
                auto it = tables_.find(text(s, 0).toLower());
                if (it == tables_.end()) return;
                IndexInfo ix;
                ix.name = text(s, 1);
                // Key columns are stored comma-joined; splitting restores their order.
                ix.columns = text(s, 2).split(u',', Qt::SkipEmptyParts);
                ix.unique = sqlite3_column_int(s, 3) != 0;
                ix.primary = sqlite3_column_int(s, 4) != 0;
                ix.foreign = sqlite3_column_int(s, 5) != 0;
                ix.sqlName = text(s, 6);
                (*it)->indexes.push_back(ix);
            });
}

std::shared_ptr<const TableInfo> Schema::table(const QString& name) {
    if (!loaded_) load();
    auto it = tables_.constFind(name.toLower());
    return it == tables_.constEnd() ? nullptr : *it;
}

QStringList Schema::tableNames() {
    if (!loaded_) load();
    return names_;
}

} // namespace dao
