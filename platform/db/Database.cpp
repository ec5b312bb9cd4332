/*
 * Database forwards its calls to a shared Connection, which also backs the recordsets it opens.
 * Most entry points first check that the file is open, then tokenize the SQL text once. A schema
 * statement goes straight to executeSchemaStatement. Any other text is translated against the
 * connection's current schema and split by kind: reads become QueryRecordsets, and writes go to
 * runWrite or runWriteEach, whose row count is kept on the connection for RecordsAffected.
 */
#include "platform/db/Database.h"
#include "platform/db/Connection.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/QueryRecordset.h"
#include "platform/db/SchemaDdl.h"
#include "platform/db/StatementRunner.h"
#include "platform/db/TableRecordset.h"
#include "platform/runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

namespace {

// The lambda holds the Connection by reference, so the lookup is only valid while that Connection
// lives. Each call reads the schema as it is at that moment, not as it was when the lookup was
// made.
TableLookup lookupIn(Connection& c) {
    return [&c](const QString& name) { return c.schema().table(name); };
}

} // namespace

Database::Database(std::shared_ptr<Connection> connection) : c(std::move(connection)) {}

Database::~Database() { Close(); }

Connection& Database::connection() { return *c; }

void Database::Execute(const QString& sql, int options) { Execute(sql, Params{}, options); }

void Database::Execute(const QString& sqlText, const Params& params, int options) {
    c->ensureOpen();
    const sql::Tokens tokens = sql::tokenize(sqlText);
    // Schema statements take no placeholders, so any parameters raise 3001. They always report
    // zero rows affected.
    if (isSchemaStatement(tokens)) {
        if (!params.empty()) err::raise(err::InvalidArgument);
        executeSchemaStatement(*c, tokens);
        c->setRecordsAffected(0);
        return;
    }
    const Translated st = translate(tokens, lookupIn(*c));
    // A SELECT is refused here with 3065 rather than run and discarded; reads go through
    // OpenRecordset.
    if (st.kind == StatementKind::Read) err::raise(err::CannotExecuteSelect);
    // Only the dbFailOnError bit is tested, so other bits in `options` have no effect here.
    c->setRecordsAffected(runWrite(*c, st, params, (options & dbFailOnError) != 0));
}

void Database::ExecuteEach(const QString& sqlText, const std::vector<Params>& rows) {
    c->ensureOpen();
    const sql::Tokens tokens = sql::tokenize(sqlText);
    // ExecuteEach refuses schema statements with 3001, with or without rows.
    if (isSchemaStatement(tokens)) err::raise(err::InvalidArgument);
    const Translated st = translate(tokens, lookupIn(*c));
    if (st.kind == StatementKind::Read) err::raise(err::CannotExecuteSelect);
    c->setRecordsAffected(runWriteEach(*c, st, rows));
}

quint64 Database::ChangeStamp() const { return c->dataGeneration(); }

long Database::RecordsAffected() const { return c->recordsAffected(); }

RecordsetPtr Database::OpenRecordset(const QString& nameOrSql, int type) {
    c->ensureOpen();
    const sql::Tokens tokens = sql::tokenize(nameOrSql);
    // Only a text that tokenizes to a single name is taken as a table name; any other text is
    // treated as SQL. For a name, type 0 means a table recordset; for SQL, type 0 becomes
    // dbOpenDynaset. A single name that is no table raises 3078 and is not tried as SQL.
    if (tokens.size() == 1 && tokens[0].isName()) {
        auto table = c->schema().table(tokens[0].text);
        if (!table) err::raise(err::TableNotFound, nameOrSql);
        if (type == 0 || type == dbOpenTable) return std::make_shared<TableRecordset>(c, table);
        if (type == dbOpenDynaset || type == dbOpenSnapshot) return std::make_shared<QueryRecordset>(c, type, table);
        err::raise(err::InvalidArgument);
    }
    return OpenRecordset(nameOrSql, Params{}, type == 0 ? dbOpenDynaset : type);
}

RecordsetPtr Database::OpenRecordset(const QString& sqlText, const Params& params, int type) {
    c->ensureOpen();
    // dbOpenTable and type 0 are refused for SQL text with 3001, so a table recordset can only be
    // opened by name.
    if (type != dbOpenDynaset && type != dbOpenSnapshot) err::raise(err::InvalidArgument);
    const Translated st = translate(sql::tokenize(sqlText), lookupIn(*c));
    // A write statement raises 3129, with the SQL text in the message.
    if (st.kind != StatementKind::Read) err::raise(err::InvalidSqlStatement, sqlText);
    return std::make_shared<QueryRecordset>(c, type, sqlText, st, params);
}

void Database::NewPassword(const QString& oldPassword, const QString& newPassword) {
    c->ensureOpen();
    c->verifyPassword(oldPassword);
    // The old password is verified before the two are compared, so passing the same wrong password
    // twice still fails with 3031.
    if (oldPassword == newPassword) return;
    c->rekey(newPassword);
}

QStringList Database::TableDefs() const {
    c->ensureOpen();
    return c->schema().tableNames();
}

QStringList Database::IndexNames(const QString& table) const {
    c->ensureOpen();
    const auto info = c->schema().table(table);
    if (!info) err::raise(err::TableNotFound, table);
    QStringList names;
    for (const IndexInfo& index : info->indexes) names << index.name;
    return names;
}

QString Database::Name() const { return c->path(); }

bool Database::IsOpen() const { return c->isOpen(); }

void Database::Close() { c->close(); }

} // namespace dao
