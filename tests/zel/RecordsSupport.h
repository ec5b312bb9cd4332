#pragma once
// Helpers of the record-operation tests: the error an action raises, the whole content of a
// data file for before/after comparisons, table recordsets, and a library object whose price
// and balance follow-up is replaced by a recorder.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "tests/zel/ZelTestFixture.h"
#include "zel/clsZel.h"

namespace recordstest {

inline const rt::Variant M = rt::Variant::missing();
inline const rt::Variant Null = rt::Variant::null();

// A value as text, "<null>" for Null, for comparisons.
inline QString text(const rt::Variant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// The error number an action raises, 0 when it returns normally.
inline long errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// Every row of every table, as text, table by table.
inline QMap<QString, QStringList> contents(const dao::DatabasePtr& db)
{
    QMap<QString, QStringList> all;
    for (const QString& table : db->TableDefs()) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table),
                                    dao::dbOpenSnapshot);
        QStringList rows;
        while (!rs->EOF_()) {
            QStringList row;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                row << text(rs->Fields(i));
            }
            rows << row.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        rs->Close();
        rows.sort();
        all.insert(table, rows);
    }
    return all;
}

inline dao::RecordsetPtr table(const dao::DatabasePtr& db, const QString& name)
{
    return db->OpenRecordset(name, dao::dbOpenTable);
}

// One value of the row of `table` whose `keyField` is `key` (Empty when there is no such row).
inline rt::Variant valueOf(const dao::DatabasePtr& db, const QString& table, const QString& keyField,
                           long key, const QString& field)
{
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4").arg(field, table, keyField).arg(key),
        dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant() : rs->Fields(field);
    rs->Close();
    return v;
}

inline long count(const dao::DatabasePtr& db, const QString& fromClause)
{
    return zeltest::countRows(db, fromClause);
}

inline void exec(const dao::DatabasePtr& db, const QString& sql)
{
    db->Execute(sql, dao::dbFailOnError);
}

// A library object whose price and balance operations only record that they were asked, so
// that the record operations that call them can be tested on their own.
class ZelWithRecordedFollowUp : public clsZel {
public:
    QStringList calls;
    long failWith = 0;  // when set, the follow-up raises this number

    bool UpdatePrice(int32_t lngUpdateType, const dao::DatabasePtr&, const rt::Variant&,
                     const rt::Variant&, const rt::Variant&, const rt::Variant&, int32_t,
                     const rt::Variant&) override
    {
        calls << QStringLiteral("UpdatePrice %1").arg(lngUpdateType);
        if (failWith)
            rt::raise(failWith);
        return true;
    }
    bool CalcBalance(int32_t lngCalcType, const dao::DatabasePtr&, const rt::Variant& account,
                     int32_t order, const rt::Variant&, const rt::Variant&) override
    {
        calls << QStringLiteral("CalcBalance %1 %2 %3").arg(lngCalcType).arg(account.toLong()).arg(order);
        if (failWith)
            rt::raise(failWith);
        return true;
    }
};

} // namespace recordstest
