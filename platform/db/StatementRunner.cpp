#include "platform/db/StatementRunner.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

#include <QRegularExpression>

#include <sqlcipher/sqlite3.h>

namespace dao {

namespace {

// The refusals of one row, which a statement without fail-on-error passes over.
bool isRowRefusal(long number) {
    switch (number) {
    case err::DuplicateKey:
    case err::RelatedRecordsExist:
    case err::RelatedRecordRequired:
    case err::NullNotAllowed:
    case err::FieldTooSmall:
    case err::NumericOverflow:
    case err::ConversionError: return true;
    default: return false;
    }
}

SqlValue boundValue(const rt::Variant& v, JetType type) {
    if (type == JetType::Currency && v.isNumber()) return SqlValue::ofInt(v.toCurrency().raw());
    if (type == JetType::DateTime && v.isString()) return SqlValue::ofReal(serialToStored(v.toDate().serial));
    return toStoredUntyped(v);
}

// Steps a statement to its end; true when it ran, false when a row rule refused it.
bool stepRow(Connection& c, sqlite3_stmt* s, StatementKind kind) {
    try {
        c.step(s, kind);
        return true;
    } catch (const rt::Error& e) {
        if (!isRowRefusal(e.number())) throw;
        return false;
    }
}

template <class Fn> auto withStatement(Connection& c, const QString& text, Fn fn) {
    sqlite3_stmt* s = c.prepare(text);
    try {
        auto result = fn(s);
        c.release(s);
        return result;
    } catch (...) {
        c.release(s);
        throw;
    }
}

long runWhole(Connection& c, const Translated& st, const Params& params) {
    return withStatement(c, st.sql, [&](sqlite3_stmt* s) {
        bindParams(s, params, st.paramTypes);
        c.step(s, st.kind);
        return long(sqlite3_changes(c.db()));
    });
}

QVector<SqlRow> readRows(Connection& c, const QString& text, const Params& params, const QVector<JetType>& types) {
    return withStatement(c, text, [&](sqlite3_stmt* s) {
        bindParams(s, params, types);
        QVector<SqlRow> rows;
        while (c.step(s, StatementKind::Read)) {
            SqlRow r(sqlite3_column_count(s));
            for (int i = 0; i < r.size(); ++i) r[i] = readColumn(s, i);
            rows << r;
        }
        return rows;
    });
}

// UPDATE and DELETE: the rows the condition selects, then the change of each by its row number.
long runEachRow(Connection& c, const Translated& st, const Params& params) {
    const QString table = sql::quoteName(st.table);
    const QString where = st.whereClause.isEmpty() ? QString() : QStringLiteral(" WHERE ") + st.whereClause;
    const QVector<SqlRow> rowids = readRows(c, QStringLiteral("SELECT rowid FROM %1%2").arg(table, where), params,
                                            st.paramTypes);
    const QString change = st.kind == StatementKind::Delete
                               ? QStringLiteral("DELETE FROM %1 WHERE rowid=:lumarin_rowid").arg(table)
                               : QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:lumarin_rowid").arg(table, st.setClause);
    return withStatement(c, change, [&](sqlite3_stmt* s) {
        const int at = sqlite3_bind_parameter_index(s, ":lumarin_rowid");
        long changed = 0;
        for (const SqlRow& r : rowids) {
            bindParams(s, params, st.paramTypes);
            bindValue(s, at, r[0]);
            changed += stepRow(c, s, st.kind) ? 1 : 0;
            sqlite3_reset(s);
        }
        return changed;
    });
}

// INSERT ... SELECT: the rows of the SELECT, then each one inserted alone.
long runEachInsert(Connection& c, const Translated& st, const Params& params) {
    if (st.insertSelect.isEmpty()) return 0;  // the one row of INSERT ... VALUES was refused
    const QVector<SqlRow> rows = readRows(c, st.insertSelect, params, st.paramTypes);
    if (rows.isEmpty()) return 0;
    QStringList marks;
    for (int i = 0; i < rows[0].size(); ++i) marks << QStringLiteral("?");
    return withStatement(c, st.insertHead + QStringLiteral(" VALUES (%1)").arg(marks.join(u',')), [&](sqlite3_stmt* s) {
        long added = 0;
        for (const SqlRow& r : rows) {
            for (int i = 0; i < r.size(); ++i) bindValue(s, i + 1, r[i]);
            added += stepRow(c, s, StatementKind::Insert) ? 1 : 0;
            sqlite3_reset(s);
        }
        return added;
    });
}

// The statement with its refusals ending it where it stands (OR FAIL) rather than taking back its
// own changes first. For a statement run once per row inside a savepoint that a refusal rolls
// back anyway: otherwise the engine keeps a copy of every page each run touches, written
// encrypted, in case that one run must be undone, which costs many times the change itself.
QString withoutStatementRollback(const QString& sqlText) {
    static const QRegularExpression head(QStringLiteral("^\\s*(UPDATE|INSERT)\\s+(?!OR\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sqlText);
    if (!m.hasMatch()) return sqlText;
    return m.captured(1) + QStringLiteral(" OR FAIL ") + sqlText.mid(m.capturedEnd());
}

// Runs `fn` (which returns the rows it changed) inside SAVEPOINT lumarin_exec: what it changed
// stays when it returns and is all taken back when it raises.
template <class Fn> long inSavepoint(Connection& c, Fn fn) {
    c.exec(QStringLiteral("SAVEPOINT lumarin_exec"));
    long changed = 0;
    try {
        changed = fn();
    } catch (...) {
        c.exec(QStringLiteral("ROLLBACK TO lumarin_exec"));
        c.exec(QStringLiteral("RELEASE lumarin_exec"));
        throw;
    }
    c.exec(QStringLiteral("RELEASE lumarin_exec"));
    c.dataChanged();
    return changed;
}

} // namespace

void bindParams(sqlite3_stmt* s, const Params& params, const QVector<JetType>& types) {
    const int wanted = types.size();
    if (int(params.size()) < wanted) err::raise(err::TooFewParameters, QString::number(wanted));
    if (int(params.size()) > wanted) err::raise(err::InvalidArgument);
    const int available = sqlite3_bind_parameter_count(s);
    for (int i = 0; i < wanted && i < available; ++i) {
        if (!sqlite3_bind_parameter_name(s, i + 1)) continue;
        bindValue(s, i + 1, boundValue(params[size_t(i)], types[i]));
    }
}

long runWrite(Connection& c, const Translated& st, const Params& params, bool failOnError) {
    return inSavepoint(c, [&] {
        try {
            return runWhole(c, st, params);
        } catch (const rt::Error& e) {
            if (failOnError || !isRowRefusal(e.number())) throw;
            c.exec(QStringLiteral("ROLLBACK TO lumarin_exec"));
            return st.kind == StatementKind::Insert ? runEachInsert(c, st, params) : runEachRow(c, st, params);
        }
    });
}

long runWriteEach(Connection& c, const Translated& st, const std::vector<Params>& rows) {
    if (rows.empty()) return 0;
    return inSavepoint(c, [&] {
        return withStatement(c, withoutStatementRollback(st.sql), [&](sqlite3_stmt* s) {
            long n = 0;
            for (const Params& params : rows) {
                bindParams(s, params, st.paramTypes);
                c.step(s, st.kind);
                n += long(sqlite3_changes(c.db()));
                sqlite3_reset(s);
            }
            return n;
        });
    });
}

} // namespace dao
