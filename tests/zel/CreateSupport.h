#pragma once
// Reading a new data file's rows as text, for comparing them with the rows a new file must hold.
#include "ZelTestFixture.h"
#include "platform/runtime/Error.h"

#include "platform/runtime/Error.h"

#include <QStringList>
#include <ostream>

// Texts in failure output as text rather than bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace createtest {

// The rows of a query, each written as its values joined by "|": a value as CStr writes it
// (True/False for a Boolean), NULL for a Null field, nothing for an empty text.
inline QStringList rows(const dao::DatabasePtr& db, const QString& sql)
{
    QStringList result;
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const rt::Variant value = rs->Fields(i);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        result << values.join(u'|');
    }
    rs->Close();
    return result;
}

} // namespace createtest
