#pragma once
// A query's rows walked once, front to back, straight from the engine. A snapshot copies every
// row before the first is read and keeps them all; a caller that reads a large result once (a
// register of twenty thousand rows) reads each row here while the engine stands on it, and only
// the fields it asks for. The values are the Variants a snapshot of the same query gives.
#include "platform/db/DaoTypes.h"
#include "platform/db/JetTypes.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QAnyStringView>
#include <functional>
#include <optional>

struct sqlite3_stmt;

namespace dao {

// The row the walk stands on; valid only during the call that hands it over.
class QueryRow {
public:
    int FieldCount() const { return int(names_.size()); }
    QString FieldName(int index) const;                 // 3265 for an index out of range
    int FieldIndex(QAnyStringView name) const;          // 3265 for an unknown name
    rt::Variant Fields(int index) const;                // 3265 for an index out of range
    rt::Variant Fields(QAnyStringView name) const { return Fields(FieldIndex(name)); }

    // The same as Fields(index).isNull(), .toLong(), .toDouble(), .toCurrency(), .toDate() and
    // .toString(), values and errors alike, for walks over many rows: a number, currency amount,
    // date or text stored as its field's type stores it is read without making a Variant.
    bool IsNull(int index) const;
    int32_t Long(int index) const;
    double Double(int index) const;
    rt::Currency Currency(int index) const;
    rt::Date Date(int index) const;
    QString Text(int index) const;
    // The bytes of a field stored as text (Text is QString::fromUtf8 of them), valid until the
    // walk moves on; nothing for a field stored otherwise (Null, a number). A walk that only
    // tells texts apart reads them without making a QString of each.
    std::optional<QByteArrayView> StoredText(int index) const;

private:
    friend void ReadQueryRows(Database&, const QString&, const Params&, const std::function<void(const QueryRow&)>&);
    sqlite3_stmt* stmt_ = nullptr;
    QStringList names_;
    QVector<JetType> types_;
    mutable std::vector<SqlValue> buffers_;  // one per field: its text memory is used again
    mutable std::vector<quint64> readAt_;    // the row each buffer was last read for
    quint64 rowNumber_ = 0;                  // the row being walked, from 1

    const SqlValue& stored(int index) const;
};

// Runs a query of the engine's dialect with values for its "?" placeholders and hands each row
// to `each`, in the query's order. Errors of the query are raised as OpenRecordset raises them;
// what `each` raises ends the walk and goes on to the caller. `each` may read other recordsets
// but must not write.
void ReadQueryRows(Database& db, const QString& sql, const Params& params,
                   const std::function<void(const QueryRow&)>& each);

} // namespace dao
