#pragma once
// The engine's SQL dialect carried to SQLite: lexical forms (#m/d/yyyy# dates, True/False, &,
// ISNULL(x), the dialect's functions, DISTINCTROW, TOP n), the statements SQLite
// lacks (DELETE * FROM, DELETE T1.* FROM T1,T2 ..., UPDATE T1,T2 SET ...), and the stored forms of
// currency: literals compared with or assigned to a CURRENCY field are scaled to ten-thousandths
// and the types of computed result columns (SUM of a CURRENCY field...) are made known.
#include "platform/db/Connection.h"
#include "platform/db/SqlLexer.h"

#include <QHash>
#include <functional>

namespace dao {

using TableLookup = std::function<std::shared_ptr<const TableInfo>(const QString&)>;

struct Translated {
    StatementKind kind = StatementKind::Read;
    QString sql;            // the whole statement for SQLite
    QString table;          // the table a write changes
    QString setClause;      // UPDATE: the assignments
    QString whereClause;    // UPDATE and DELETE: the condition on the table's rows (may be empty)
    QString insertHead;     // INSERT: INSERT INTO "T" ("a","b",...)
    QString insertSelect;   // INSERT ... SELECT: the SELECT; empty for INSERT ... VALUES
    QVector<JetType> paramTypes;          // the field type each "?" is compared with or given to
    QHash<QString, JetType> resultTypes;  // SELECT: computed result columns by name (lower case)
};

// Raises 3129 for an empty or foreign statement and 3075 for a malformed one.
Translated translate(const sql::Tokens& tokens, const TableLookup& tables);

// The lexical rewrites alone, for a condition such as FindFirst's criteria.
void rewriteExpressions(sql::Tokens& tokens);

// The date serial of the text of a #...# literal (m/d/yyyy, optionally with a time; or yyyy-mm-dd).
double parseDateLiteral(const QString& text);

} // namespace dao
