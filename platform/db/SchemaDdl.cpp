/*
 * Carries out the engine's schema statements on SQLite. executeSchemaStatement wraps each
 * statement in a savepoint. A small recursive-descent Parser over the lexer's tokens then
 * dispatches on the first words to createTable, createIndex, alterTable, dropTable or dropIndex.
 * These emit SQLite DDL, with CHECK constraints for text sizes and integer ranges, and keep the
 * layer's index table in step: one row per named constraint or index. On success and on rollback
 * alike, the connection's statement cache is cleared and the cached Schema invalidated, so later
 * lookups read the new state.
 */
#include "platform/db/SchemaDdl.h"
#include "platform/db/Connection.h"
#include "platform/db/DaoErrors.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

using sql::Tok;
using sql::Token;
using sql::Tokens;
using sql::quoteName;

namespace {

// Foreign also marks a plain non-unique index: createIndex uses it so that the emitted SQL omits
// UNIQUE.
enum class Kind { Primary, Unique, Foreign };

struct Constraint {
    QString name;
    Kind kind = Kind::Unique;
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

struct ColumnDef {
    QString name;
    JetType type = JetType::Untyped;
    // A TEXT column written without a size becomes TEXT(255), the largest size parseColumn
    // accepts.
    int size = 255;
    bool notNull = false;
};

struct TableDef {
    QString name;
    QVector<ColumnDef> columns;
    QVector<Constraint> constraints;
};

// A cursor over the tokens of one statement with the small parsing steps the grammar needs.
class Parser {
public:
    // The token list is held by reference and must outlive the parser. The text is only the
    // rendered statement, carried for SyntaxError messages.
    Parser(const Tokens& t, const QString& text) : t_(t), text_(text) {}

    // A ";" counts as the end, so tokens after it are never looked at.
    bool atEnd() const { return i_ >= t_.size() || t_[i_].isOp(";"); }
    const Token& peek(int ahead = 0) const {
        // Reading past the end gives an empty Op token. It matches no word, op, name or number, so
        // accept calls return false and expect calls fail instead of reading out of bounds.
        static const Token none{Tok::Op, QString()};
        return i_ + ahead < t_.size() ? t_[i_ + ahead] : none;
    }
    bool acceptWord(const char* w) {
        if (peek().isWord(w)) { ++i_; return true; }
        return false;
    }
    bool acceptOp(const char* op) {
        if (peek().isOp(op)) { ++i_; return true; }
        return false;
    }
    void expectWord(const char* w) { if (!acceptWord(w)) fail(); }
    void expectOp(const char* op) { if (!acceptOp(op)) fail(); }
    QString name() {
        if (!peek().isName()) fail();
        return t_[i_++].text;
    }
    int number() {
        if (peek().kind != Tok::Number) fail();
        // toInt yields 0 for a token that has a fraction or does not fit an int. For a TEXT size,
        // 0 then fails the 1..255 check.
        return t_[i_++].text.toInt();
    }
    // "(a, b, c)" with optional ASC/DESC after each name.
    QStringList nameList() {
        QStringList out;
        expectOp("(");
        do {
            out << name();
            // ASC/DESC are accepted and dropped; the stored key keeps only the column names.
            acceptWord("ASC") || acceptWord("DESC");
        } while (acceptOp(","));
        expectOp(")");
        return out;
    }
    [[noreturn]] void fail() const { err::raise(err::SyntaxError, text_); }

private:
    const Tokens& t_;
    QString text_;
    int i_ = 0;
};

// REFERENCES table [(columns)]
void parseReference(Parser& p, Constraint& c) {
    c.kind = Kind::Foreign;
    c.refTable = p.name();
    if (p.peek().isOp("(")) c.refColumns = p.nameList();
}

// PRIMARY KEY (cols) | UNIQUE (cols) | FOREIGN KEY (cols) REFERENCES ...
Constraint parseTableConstraint(Parser& p, const QString& name) {
    Constraint c;
    c.name = name;
    if (p.acceptWord("PRIMARY")) {
        p.expectWord("KEY");
        c.kind = Kind::Primary;
        c.columns = p.nameList();
    } else if (p.acceptWord("UNIQUE")) {
        c.kind = Kind::Unique;
        c.columns = p.nameList();
    } else if (p.acceptWord("FOREIGN")) {
        p.expectWord("KEY");
        c.columns = p.nameList();
        p.expectWord("REFERENCES");
        parseReference(p, c);
    } else {
        p.fail();
    }
    return c;
}

// UNIQUE starts a table constraint only when "(" follows; otherwise the element is parsed as a
// column definition.
bool startsTableConstraint(const Parser& p) {
    return p.peek().isWord("CONSTRAINT") || p.peek().isWord("PRIMARY") || p.peek().isWord("FOREIGN") ||
           (p.peek().isWord("UNIQUE") && p.peek(1).isOp("("));
}

// n is the 1-based position among all constraints so far, named ones included. In "a LONG PRIMARY
// KEY, b TEXT UNIQUE", the second constraint becomes Index2.
QString defaultName(Kind kind, int n) {
    return kind == Kind::Primary ? QStringLiteral("PrimaryKey") : QStringLiteral("Index%1").arg(n);
}

// Each column-level PRIMARY KEY, UNIQUE or REFERENCES becomes a one-column constraint pushed
// straight into the table, so it counts toward later default names. NOT NULL and NULL may repeat.
// Any other token ends the column.
ColumnDef parseColumn(Parser& p, TableDef& table) {
    ColumnDef col;
    col.name = p.name();
    const QString typeWord = p.name();
    col.type = jetTypeFromKeyword(typeWord);
    // The type word is read as a name. An unknown keyword maps to Untyped and is a syntax error.
    if (col.type == JetType::Untyped) p.fail();
    if (p.acceptOp("(")) {
        col.size = p.number();
        p.expectOp(")");
    }
    // Only Text sizes are checked: TEXT(0) and TEXT(300) fail. Other types keep whatever size was
    // written.
    if (col.type == JetType::Text && (col.size < 1 || col.size > 255)) p.fail();
    for (;;) {
        if (p.acceptWord("NOT")) {
            p.expectWord("NULL");
            col.notNull = true;
            continue;
        }
        if (p.acceptWord("NULL")) continue;
        QString name;
        if (p.acceptWord("CONSTRAINT")) name = p.name();
        Constraint c;
        c.columns = {col.name};
        if (p.acceptWord("PRIMARY")) {
            p.expectWord("KEY");
            c.kind = Kind::Primary;
        } else if (p.acceptWord("UNIQUE")) {
            c.kind = Kind::Unique;
        } else if (p.acceptWord("REFERENCES")) {
            parseReference(p, c);
        } else {
            // "CONSTRAINT name" with no constraint after it is a syntax error.
            if (!name.isEmpty()) p.fail();
            break;
        }
        c.name = name.isEmpty() ? defaultName(c.kind, table.constraints.size() + 1) : name;
        table.constraints.push_back(c);
    }
    return col;
}

TableDef parseCreateTable(Parser& p) {
    TableDef t;
    t.name = p.name();
    p.expectOp("(");
    do {
        if (startsTableConstraint(p)) {
            QString name;
            if (p.acceptWord("CONSTRAINT")) name = p.name();
            Constraint c = parseTableConstraint(p, name);
            if (c.name.isEmpty()) c.name = defaultName(c.kind, t.constraints.size() + 1);
            t.constraints.push_back(c);
        } else {
            t.columns.push_back(parseColumn(p, t));
        }
    } while (p.acceptOp(","));
    p.expectOp(")");
    // After the closing parenthesis, only the end of input or ";" may follow.
    if (!p.atEnd()) p.fail();
    return t;
}

QString quotedList(const QStringList& names) {
    QStringList q;
    for (const QString& n : names) q << quoteName(n);
    return q.join(u',');
}

// The referenced columns of a foreign key: as written, else the primary key of the table.
QStringList referencedColumns(Connection& c, const Constraint& k, const TableDef* self) {
    // A self-reference is resolved from the definition being parsed, since the table is not yet in
    // the schema. Any other parent comes from its recorded primary index. Finding no key raises
    // TableNotFound with the parent's name.
    if (!k.refColumns.isEmpty()) return k.refColumns;
    if (self && self->name.compare(k.refTable, Qt::CaseInsensitive) == 0) {
        for (const Constraint& o : self->constraints)
            if (o.kind == Kind::Primary) return o.columns;
    } else if (auto parent = c.schema().table(k.refTable)) {
        for (const IndexInfo& ix : parent->indexes)
            if (ix.primary) return ix.columns;
    }
    err::raise(err::TableNotFound, k.refTable);
}

QString foreignKeyClause(Connection& c, const Constraint& k, const TableDef* self) {
    QString parent = k.refTable;
    // The parent name is replaced by its stored spelling, so "REFERENCES orders" against table
    // Orders emits Orders. A missing parent raises before any SQL runs.
    if (!self || self->name.compare(k.refTable, Qt::CaseInsensitive) != 0) {
        auto info = c.schema().table(k.refTable);
        if (!info) err::raise(err::TableNotFound, k.refTable);
        parent = info->name;
    }
    return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
        .arg(quoteName(k.name), quotedList(k.columns), quoteName(parent),
             quotedList(referencedColumns(c, k, self)));
}

QString columnSql(const ColumnDef& col, bool counterKey) {
    const QString q = quoteName(col.name);
    QString s = q + u' ' + declaredType(col.type, col.size);
    // A Counter column returns early, so it gets neither NOT NULL nor any CHECK. Outside the
    // counter-key position it raises InvalidSqlStatement.
    if (col.type == JetType::Counter) {
        // The row number itself: rising and, with AUTOINCREMENT, never given out twice.
        if (!counterKey) err::raise(err::InvalidSqlStatement, col.name);
        return s + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    }
    if (col.notNull) s += QStringLiteral(" NOT NULL");
    if (col.type == JetType::Text || col.type == JetType::Memo) s += QStringLiteral(" COLLATE \"%1\"").arg(kCollation);
    if (col.type == JetType::Text)
        s += QStringLiteral(" CONSTRAINT %1 CHECK (jet_lenb(%2)<=%3)").arg(quoteName("len:" + col.name), q).arg(col.size);
    // These are the bounds of unsigned 8-bit, signed 16-bit and signed 32-bit integers. Other
    // types get no range check.
    const char* range = col.type == JetType::Byte    ? "0 AND 255"
                        : col.type == JetType::Short ? "-32768 AND 32767"
                        : col.type == JetType::Long  ? "-2147483648 AND 2147483647"
                                                     : nullptr;
    // The "len:" and "range:" prefixes keep the two CHECK names per column distinct, and SQLite
    // names the failed constraint in its error.
    if (range) s += QStringLiteral(" CONSTRAINT %1 CHECK (%2 BETWEEN %3)").arg(quoteName("range:" + col.name), q, range);
    return s;
}

void recordIndex(Connection& c, const QString& table, const Constraint& k, const QString& sqlName) {
    sqlite3_stmt* s = c.prepare(QStringLiteral("INSERT INTO %1 (TableName,IndexName,Columns,IsUnique,IsPrimary,"
                                               "IsForeign,SqlName) VALUES (?,?,?,?,?,?,?)").arg(kIndexTable));
    bindValue(s, 1, SqlValue::ofText(table));
    bindValue(s, 2, SqlValue::ofText(k.name));
    bindValue(s, 3, SqlValue::ofText(k.columns.join(u',')));
    // IsUnique is set for primary and unique keys, that is, for everything but references.
    bindValue(s, 4, SqlValue::ofInt(k.kind != Kind::Foreign));
    bindValue(s, 5, SqlValue::ofInt(k.kind == Kind::Primary));
    bindValue(s, 6, SqlValue::ofInt(k.kind == Kind::Foreign));
    // NULL marks a key on the row number; Schema::load reads it back as an empty sqlName.
    bindValue(s, 7, sqlName.isEmpty() ? SqlValue::null() : SqlValue::ofText(sqlName));
    c.step(s, StatementKind::Schema);
    c.release(s);
}

// The engine indexes every constraint under its name: unique for keys, plain for references.
void createConstraintIndex(Connection& c, const QString& table, const Constraint& k, const QString& counterColumn) {
    QString sqlName;
    // A single-column primary or unique key on the COUNTER column needs no SQLite index, because
    // the row number is already unique. Only its entry in the index list is written. A reference
    // on that column still gets a plain index.
    const bool onRowNumber = k.kind != Kind::Foreign && k.columns.size() == 1 &&
                             k.columns[0].compare(counterColumn, Qt::CaseInsensitive) == 0;
    if (!onRowNumber) {
        sqlName = sqliteIndexName(table, k.name);
        c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(k.kind == Kind::Foreign ? "" : "UNIQUE ", quoteName(sqlName), quoteName(table),
                        quotedList(k.columns)));
    }
    recordIndex(c, table, k, sqlName);
}

// Names are matched case-insensitively. Any unknown column raises SyntaxError with the whole
// statement.
void checkColumns(const TableDef& t, const QStringList& names, const QString& text) {
    for (const QString& n : names) {
        bool found = false;
        for (const ColumnDef& col : t.columns) found = found || col.name.compare(n, Qt::CaseInsensitive) == 0;
        if (!found) err::raise(err::SyntaxError, text);
    }
}

void createTable(Connection& c, Parser& p, const QString& text) {
    TableDef t = parseCreateTable(p);
    // The steps run in order: reject an existing table, check constraint columns, force NOT NULL
    // on primary-key columns, build the column SQL, append reference clauses, create the table,
    // then the indexes, which need the table to exist.
    if (c.schema().table(t.name)) err::raise(err::TableExists, t.name);
    QString counter;
    for (Constraint& k : t.constraints) {
        checkColumns(t, k.columns, text);
        if (k.kind == Kind::Primary)
            for (ColumnDef& col : t.columns)
                if (k.columns.contains(col.name, Qt::CaseInsensitive)) col.notNull = true;
    }
    QStringList parts;
    for (const ColumnDef& col : t.columns) {
        if (col.type == JetType::Counter) counter = col.name;
        parts << columnSql(col, counter.isEmpty() || counter == col.name);
    }
    for (const Constraint& k : t.constraints)
        if (k.kind == Kind::Foreign) parts << foreignKeyClause(c, k, &t);
    c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(t.name), parts.join(u',')));
    // The counter name is passed so that a key on it records no SQLite index.
    for (const Constraint& k : t.constraints) createConstraintIndex(c, t.name, k, counter);
}

// SQLite cannot add a reference to an existing table: the table is built again with it, its rows,
// indexes and counter position carried over.
void rebuildWithForeignKey(Connection& c, const TableInfo& table, const QString& clause) {
    QString createSql, seq;
    QStringList indexSql;
    // Rows with NULL sql, such as SQLite's automatic indexes, are left out; they come back from
    // the new table's own constraints.
    sqlite3_stmt* s = c.prepare(QStringLiteral("SELECT type,sql FROM sqlite_master WHERE tbl_name=? AND sql NOT NULL"));
    bindValue(s, 1, SqlValue::ofText(table.name));
    while (c.step(s, StatementKind::Read)) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        (type == u"table" ? createSql : indexSql.emplace_back()) = sql;
    }
    c.release(s);
    // The reference clause is inserted before the last ")". For example, CREATE TABLE "T" ("a" …)
    // becomes CREATE TABLE "lumarin_rebuild" ("a" …,CONSTRAINT … FOREIGN KEY …). Text after that
    // parenthesis is not carried over.
    const int close = createSql.lastIndexOf(u')');
    const QString prefix = QStringLiteral("CREATE TABLE %1 ").arg(quoteName(table.name));
    // Stored text that does not begin with exactly this quoted prefix is refused, not edited.
    if (close < 0 || !createSql.startsWith(prefix)) err::raise(err::InvalidSqlStatement, clause);
    const QString temp = QStringLiteral("lumarin_rebuild");
    const QString newSql = QStringLiteral("CREATE TABLE %1 %2,%3)")
                               .arg(quoteName(temp), createSql.mid(prefix.size(), close - prefix.size()), clause);
    // Outside a transaction references are switched off for the statement (see
    // executeSchemaStatement) and checked here; inside one they are checked at its commit.
    const bool outside = c.transactionDepth() == 0;
    if (!outside) c.exec(QStringLiteral("PRAGMA defer_foreign_keys=ON"));
    c.exec(newSql);
    // SELECT * matches because the new table has the same columns in the same order.
    c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoteName(temp), quoteName(table.name)));
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(table.name)));
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(temp), quoteName(table.name)));
    // The stored index statements name the table, so after the rename they attach to the rebuilt
    // table.
    for (const QString& sql : indexSql) c.exec(sql);
    if (table.counterColumn >= 0)
        c.exec(QStringLiteral("UPDATE sqlite_sequence SET seq=(SELECT max(seq) FROM sqlite_sequence WHERE name IN "
                              "(%1,%2)) WHERE name=%1")
                   .arg(sql::quoteString(table.name), sql::quoteString(temp)));
    if (outside) {
        sqlite3_stmt* check = c.prepare(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(quoteName(table.name)));
        // Any row returned by foreign_key_check is a violating row. The raise unwinds to the
        // savepoint in executeSchemaStatement, which undoes the rebuild.
        const bool broken = c.step(check, StatementKind::Read);
        c.release(check);
        if (broken) err::raise(err::RelatedRecordRequired, table.name);
    }
}

// Only the columns are copied, with no constraints; that is enough for checkColumns.
TableDef asDef(const TableInfo& info) {
    TableDef t;
    t.name = info.name;
    for (const ColumnInfo& col : info.columns) t.columns.push_back({col.name, col.type, col.size, col.notNull});
    return t;
}

QString counterName(const TableInfo& info) {
    // Empty when there is no counter, so no key is ever treated as being on the row number.
    return info.counterColumn >= 0 ? info.columns[info.counterColumn].name : QString();
}

void alterTable(Connection& c, Parser& p, const QString& text) {
    auto info = c.schema().table(p.name());
    if (!info) err::raise(err::TableNotFound, text);
    // The forms handled are ADD CONSTRAINT name <constraint> and ADD [COLUMN] <column>; anything
    // else is InvalidSqlStatement.
    if (p.acceptWord("ADD")) {
        if (p.acceptWord("CONSTRAINT")) {
            const QString name = p.name();
            const Constraint k = parseTableConstraint(p, name);
            const TableDef def = asDef(*info);
            checkColumns(def, k.columns, text);
            // Index names are compared case-insensitively, and a clash raises TableExists.
            if (info->index(name)) err::raise(err::TableExists, name);
            // With no TableDef passed, even a self-reference resolves its key from the stored
            // schema, which already holds the table. Rebuilding first puts the new index on the
            // rebuilt table.
            if (k.kind == Kind::Foreign) rebuildWithForeignKey(c, *info, foreignKeyClause(c, k, nullptr));
            createConstraintIndex(c, info->name, k, counterName(*info));
            return;
        }
        p.acceptWord("COLUMN");
        TableDef scratch;
        const ColumnDef col = parseColumn(p, scratch);
        // Column-level keys and references are gathered in scratch and refused, as is a Counter,
        // since SQLite's ADD COLUMN cannot add a key.
        if (col.type == JetType::Counter || !scratch.constraints.isEmpty()) err::raise(err::InvalidSqlStatement, text);
        c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(info->name), columnSql(col, false)));
        return;
    }
    err::raise(err::InvalidSqlStatement, text);
}

// CREATE [UNIQUE] INDEX name ON table (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]
// CREATE INDEX name ON table (columns) WHERE column=number
void createIndex(Connection& c, Parser& p, bool unique, const QString& text) {
    Constraint k;
    k.name = p.name();
    p.expectWord("ON");
    auto info = c.schema().table(p.name());
    if (!info) err::raise(err::TableNotFound, text);
    k.columns = p.nameList();
    // Non-unique indexes use Kind::Foreign so that the SQL omits UNIQUE. The index-list row is
    // corrected below.
    k.kind = unique ? Kind::Unique : Kind::Foreign;
    if (p.acceptWord("WITH")) {
        // WITH PRIMARY makes the index a unique primary key. DISALLOW NULL and IGNORE NULL are
        // accepted and have no effect.
        if (p.acceptWord("PRIMARY")) k.kind = Kind::Primary;
        else if (!(p.acceptWord("DISALLOW") || p.acceptWord("IGNORE"))) p.fail();
        else p.expectWord("NULL");
    }
    // Beyond the engine's own syntax: "WHERE column=number" indexes only the rows holding that
    // value. A rare value (a mark) is then found at once, while statements about the common
    // values never take that index for one that narrows them down better.
    QString partial;
    if (k.kind == Kind::Foreign && p.acceptWord("WHERE")) {
        const QString column = p.name();
        p.expectOp("=");
        const int value = p.number();
        checkColumns(asDef(*info), {column}, text);
        // For example, "WHERE Flag=1" appends WHERE "Flag"=1 after the column list, and the number
        // is emitted as an integer.
        partial = QStringLiteral(" WHERE %1=%2").arg(quoteName(column)).arg(value);
    }
    if (!p.atEnd()) p.fail();
    checkColumns(asDef(*info), k.columns, text);
    if (info->index(k.name)) err::raise(err::TableExists, k.name);
    const QString sqlName = sqliteIndexName(info->name, k.name);
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
               .arg(k.kind == Kind::Foreign ? "" : "UNIQUE ", quoteName(sqlName), quoteName(info->name),
                    quotedList(k.columns), partial));
    // A plain index is recorded like a reference's: not unique, not primary.
    recordIndex(c, info->name, k, sqlName);
    // recordIndex stored IsForeign=1 for this kind. Clearing it lets Schema::load tell a plain
    // index apart from a reference.
    if (k.kind == Kind::Foreign)
        c.exec(QStringLiteral("UPDATE %1 SET IsForeign=0 WHERE TableName=%2 AND IndexName=%3")
                   .arg(kIndexTable, sql::quoteString(info->name), sql::quoteString(k.name)));
}

void dropTable(Connection& c, Parser& p, const QString& text) {
    auto info = c.schema().table(p.name());
    if (!info) err::raise(err::TableNotFound, text);
    // SQLite drops the table's indexes with it; here the table's rows in the index list are
    // removed as well.
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(info->name)), StatementKind::Delete);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE TableName=%2").arg(kIndexTable, sql::quoteString(info->name)));
}

// DROP INDEX name ON table
void dropIndex(Connection& c, Parser& p, const QString& text) {
    const QString name = p.name();
    p.expectWord("ON");
    auto info = c.schema().table(p.name());
    // A missing table and a missing index both raise NotAnIndex. An index kept on the row number
    // has no SQLite index, so only its list entry goes.
    const IndexInfo* ix = info ? info->index(name) : nullptr;
    if (!ix) err::raise(err::NotAnIndex, name);
    if (!ix->sqlName.isEmpty()) c.exec(QStringLiteral("DROP INDEX %1").arg(quoteName(ix->sqlName)));
    c.exec(QStringLiteral("DELETE FROM %1 WHERE TableName=%2 AND IndexName=%3")
               .arg(kIndexTable, sql::quoteString(info->name), sql::quoteString(ix->name)));
}

} // namespace

bool isSchemaStatement(const Tokens& t) {
    // Only the first token decides; what follows is checked during execution.
    return !t.isEmpty() && (t[0].isWord("CREATE") || t[0].isWord("ALTER") || t[0].isWord("DROP"));
}

void createIndexTable(Connection& c) {
    // IF NOT EXISTS lets this run before every schema statement without failing on an existing
    // table.
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName TEXT NOT NULL, IndexName TEXT NOT NULL, "
                          "Columns TEXT NOT NULL, IsUnique INTEGER NOT NULL, IsPrimary INTEGER NOT NULL, "
                          "IsForeign INTEGER NOT NULL, SqlName TEXT)").arg(kIndexTable));
}

void executeSchemaStatement(Connection& c, const Tokens& t) {
    const QString text = sql::render(t);
    Parser p(t, text);
    createIndexTable(c);
    // The cache is emptied before the change, so no cached statement is prepared against the old
    // schema.
    c.clearStatementCache();
    // One statement, one unit: the table and its indexes appear together or not at all.
    const bool outside = c.transactionDepth() == 0;
    if (outside) c.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Outside a transaction, the savepoint opens one; inside, it nests. Either way, ROLLBACK TO
    // undoes just this statement.
    c.exec(QStringLiteral("SAVEPOINT lumarin_schema"));
    try {
        // A first word other than the three runs no branch, yet still ends with invalidate and
        // dataChanged.
        if (p.acceptWord("CREATE")) {
            if (p.acceptWord("TABLE")) createTable(c, p, text);
            else if (p.acceptWord("UNIQUE")) { p.expectWord("INDEX"); createIndex(c, p, true, text); }
            else if (p.acceptWord("INDEX")) createIndex(c, p, false, text);
            else err::raise(err::InvalidSqlStatement, text);
        } else if (p.acceptWord("ALTER")) {
            p.expectWord("TABLE");
            alterTable(c, p, text);
        } else if (p.acceptWord("DROP")) {
            if (p.acceptWord("TABLE")) dropTable(c, p, text);
            else if (p.acceptWord("INDEX")) dropIndex(c, p, text);
            else err::raise(err::InvalidSqlStatement, text);
        }
        c.exec(QStringLiteral("RELEASE lumarin_schema"));
    } catch (...) {
        c.clearStatementCache();
        // ROLLBACK TO leaves the savepoint open, so RELEASE follows. The schema is invalidated
        // because lookups during the statement may have cached rolled-back tables.
        c.exec(QStringLiteral("ROLLBACK TO lumarin_schema"));
        c.exec(QStringLiteral("RELEASE lumarin_schema"));
        if (outside) c.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        c.schema().invalidate();
        throw;
    }
    if (outside) c.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    c.clearStatementCache();
    // The schema is invalidated after foreign keys are back on and the cache is cleared, so the
    // next table() reloads before dataChanged notifies listeners.
    c.schema().invalidate();
    c.dataChanged();
}

} // namespace dao
