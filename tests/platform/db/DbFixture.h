#pragma once
// A fresh encrypted file per test, created through the default workspace.
#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

inline const QString kPassword = QStringLiteral("Ab3$xy");

class DbTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        if (db) db->Close();
        while (ws().TransactionLevel() > 0) ws().Rollback();
    }

    static dao::Workspace& ws() { return dao::DBEngine::Workspaces(0); }
    QString path(const QString& name = QStringLiteral("test.zel")) const { return dir.filePath(name); }
    static QString connect(const QString& pwd = kPassword) { return QStringLiteral(";pwd=") + pwd; }

    dao::DatabasePtr create(const QString& name = QStringLiteral("test.zel")) {
        db = ws().CreateDatabase(path(name), dao::dbLangChineseSimplified + connect(), dao::dbVersion30);
        return db;
    }
    dao::DatabasePtr reopen(bool exclusive = true) {
        if (db) db->Close();
        db = ws().OpenDatabase(path(), exclusive, false, connect());
        return db;
    }
    // Runs the statements, each with fail-on-error.
    void run(std::initializer_list<const char*> statements) {
        for (const char* s : statements) db->Execute(QString::fromUtf8(s), dao::dbFailOnError);
    }
    // The values of one column of a query, as text, in the query's order.
    QStringList column(const QString& sql, const QString& field) {
        QStringList out;
        auto rs = db->OpenRecordset(sql);
        while (!rs->EOF_()) {
            out << rs->Fields(field).toString();
            rs->MoveNext();
        }
        return out;
    }
    rt::Variant scalar(const QString& sql) {
        auto rs = db->OpenRecordset(sql);
        return rs->Fields(0);
    }

    QTemporaryDir dir;
    dao::DatabasePtr db;
};

// The engine error number a call raises, 0 when it raises none.
template <class Fn> long errorOf(Fn fn) {
    try {
        fn();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace dbtest
