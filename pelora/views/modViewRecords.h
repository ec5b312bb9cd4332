#pragma once
// Reading single records of the shared table recordsets and small queries, as the payee,
// category, classification and budget views do everywhere: an equality seek on PrimaryIndex, a
// Null field read as the empty text or as nothing.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace viewrec {

// Positions `rs` on the record numbered n; false when there is none.
inline bool Seek(const dao::RecordsetPtr& rs, int32_t n) {
    if (!rs)
        return false;
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(u"=", rt::Variant(n));
    return !rs->NoMatch();
}

// A field of the current record as text; Null gives the empty text.
inline QString Text(const dao::RecordsetPtr& rs, const char* field) {
    const rt::Variant v = rs->Fields(field);
    return v.isNull() || v.isEmpty() ? QString() : rt::CStr(v);
}

// A whole-number field; Null gives nothing.
inline std::optional<int32_t> Long(const dao::RecordsetPtr& rs, const char* field) {
    const rt::Variant v = rs->Fields(field);
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return rt::CLng(v);
}

// A text field of record n of `rs`; the empty text when there is no such record.
inline QString TextOf(const dao::RecordsetPtr& rs, int32_t n, const char* field) {
    return Seek(rs, n) ? Text(rs, field) : QString();
}

// Runs an SQL query on the open file; the recordset is read whole at opening.
inline dao::RecordsetPtr Query(const dao::DatabasePtr& db, const QString& sql) {
    return db->OpenRecordset(sql, dao::dbOpenSnapshot);
}

} // namespace viewrec
