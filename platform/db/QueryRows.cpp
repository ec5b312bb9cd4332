/*
 * A QueryRow is a view on a statement that ReadQueryRows steps through, one callback per row. Each
 * field is read from the statement into a reused per-field buffer at most once per row; the buffer
 * is tracked against `rowNumber_` by `readAt_`. The typed accessors read the buffer directly when
 * its stored kind matches the field's type. Otherwise they convert through fromStored, as Fields
 * does, so both give the same value.
 */
#include "platform/db/QueryRows.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Database.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlLexer.h"

#include <sqlcipher/sqlite3.h>

namespace dao {

void bindParams(sqlite3_stmt* s, const Params& params, const QVector<JetType>& types);

QString QueryRow::FieldName(int index) const {
    if (index < 0 || index >= names_.size()) err::raise(err::ItemNotFound, QString::number(index));
    return names_[index];
}

// Unlike QueryRecordset's lookup, this does not strip a "T1." qualifier.
int QueryRow::FieldIndex(QAnyStringView name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (QAnyStringView::compare(names_[i], name, Qt::CaseInsensitive) == 0) return i;
    err::raise(err::ItemNotFound, name.toString());
}

const SqlValue& QueryRow::stored(int index) const {
    if (index < 0 || index >= names_.size()) err::raise(err::ItemNotFound, QString::number(index));
    SqlValue& v = buffers_[size_t(index)];
    // Each field is read from the statement once a row (IsNull and then Long read it twice).
    if (readAt_[size_t(index)] != rowNumber_) {
        readColumnInto(stmt_, index, v);
        readAt_[size_t(index)] = rowNumber_;
    }
    return v;
}

rt::Variant QueryRow::Fields(int index) const {
    const SqlValue& v = stored(index);  // checks the index first
    return fromStored(v, types_[index]);
}

bool QueryRow::IsNull(int index) const { return stored(index).isNull(); }

// The integer kinds as fromStored makes their Variants; anything else goes through the Variant.
int32_t QueryRow::Long(int index) const {
    const SqlValue& v = stored(index);
    if (v.kind == SqlValue::Int) {
        switch (types_[index]) {
        // Integers stored in typed fields are narrowed to that type's width. An Untyped integer
        // outside the 32-bit range falls through to the Variant conversion, for example
        // 5000000000.
        case JetType::Byte: return static_cast<unsigned char>(v.i);
        case JetType::Short: return static_cast<short>(v.i);
        case JetType::Long:
        case JetType::Counter: return static_cast<int>(v.i);
        case JetType::Untyped:
            if (v.i >= INT32_MIN && v.i <= INT32_MAX) return static_cast<int>(v.i);
            break;
        default: break;
        }
    }
    return fromStored(v, types_[index]).toLong();
}

double QueryRow::Double(int index) const {
    const SqlValue& v = stored(index);
    // An integral value held in a Double field may come back as Int; it is widened here.
    if (types_[index] == JetType::Double) {
        if (v.kind == SqlValue::Real) return v.d;
        if (v.kind == SqlValue::Int) return double(v.i);
    }
    return fromStored(v, types_[index]).toDouble();
}

rt::Currency QueryRow::Currency(int index) const {
    const SqlValue& v = stored(index);
    // The stored integer is already the scaled amount, so it becomes a Currency unchanged.
    if (v.kind == SqlValue::Int && types_[index] == JetType::Currency) return rt::Currency::fromRaw(v.i);
    return fromStored(v, types_[index]).toCurrency();
}

rt::Date QueryRow::Date(int index) const {
    const SqlValue& v = stored(index);
    if (v.kind == SqlValue::Real && types_[index] == JetType::DateTime) return rt::Date(storedToSerial(v.d));
    return fromStored(v, types_[index]).toDate();
}

QString QueryRow::Text(int index) const {
    if (const auto bytes = StoredText(index)) return QString::fromUtf8(*bytes);
    // StoredText has already validated the index and filled `buffers_[index]` for this row, so the
    // buffer is read directly.
    return fromStored(buffers_[size_t(index)], types_[index]).toString();
}

std::optional<QByteArrayView> QueryRow::StoredText(int index) const {
    const SqlValue& v = stored(index);
    if (v.kind == SqlValue::Text && (types_[index] == JetType::Text || types_[index] == JetType::Memo))
        return QByteArrayView(v.text);
    return std::nullopt;
}

void ReadQueryRows(Database& db, const QString& sqlText, const Params& params,
                   const std::function<void(const QueryRow&)>& each) {
    Connection& c = db.connection();
    c.ensureOpen();
    // Table names in the query are resolved against the connection's schema while translating.
    const Translated st =
        translate(sql::tokenize(sqlText), [&c](const QString& name) { return c.schema().table(name); });
    // Only reading statements may be walked.
    if (st.kind != StatementKind::Read) err::raise(err::InvalidSqlStatement, sqlText);
    QueryRow row;
    row.stmt_ = c.prepare(st.sql);
    // The destructor releases the statement on every way out, including an exception from
    // bindParams, from stepping or from `each`.
    struct Release {
        Connection& c;
        sqlite3_stmt* s;
        ~Release() { c.release(s); }
    } release{c, row.stmt_};
    bindParams(row.stmt_, params, st.paramTypes);
    const int n = sqlite3_column_count(row.stmt_);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(row.stmt_, i));
        JetType type = jetTypeFromDeclared(sqlite3_column_decltype(row.stmt_, i));
        // Columns without a declared type take the translation's inferred type, as a snapshot of
        // the same query does.
        if (type == JetType::Untyped) type = st.resultTypes.value(name.toLower(), JetType::Untyped);
        row.names_ << name;
        row.types_ << type;
    }
    row.buffers_.resize(size_t(n));
    row.readAt_.assign(size_t(n), 0);
    while (c.step(row.stmt_, StatementKind::Read)) {
        // Raising the row number before the callback invalidates every buffer read for the
        // previous row.
        ++row.rowNumber_;
        each(row);
    }
}

} // namespace dao
