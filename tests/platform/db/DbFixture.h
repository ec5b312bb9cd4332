/*
 * Gives each test its own temporary directory and a password-protected data file made through the
 * engine's first workspace. `create` or `createLedger` must run before any helper that touches
 * `db`. `createLedger` fills the ledger schema with three accounts and five categories.
 * `addTransaction`, `run`, `column` and `scalar` then write and read through that one `db`, and
 * `errorOf` turns a raised `rt::Error` into its number. `TearDown` closes the file and rolls back
 * every open transaction, because the workspace is shared by all tests.
 */
#pragma once
// A fresh encrypted file per test, created through the default workspace.
#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/DateTime.h"
#include "LedgerSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

// The one password used both when creating and when reopening, so `reopen` reads back a file made
// by `create` without extra arguments.
inline const QString kPassword = QStringLiteral("Ab3$xy");

class DbTest : public ::testing::Test {
protected:
    // An `ASSERT` in `SetUp` stops the test before its body runs when no temporary directory could
    // be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        // Transactions are held by the shared workspace, not by `db`, so one left open here would
        // still count in the next test's `TransactionLevel` unless rolled back until the level
        // reaches 0.
        if (db) db->Close();
        while (ws().TransactionLevel() > 0) ws().Rollback();
    }

    // `Workspaces(0)` is static, so every fixture instance works through the same workspace
    // object.
    static dao::Workspace& ws() { return dao::DBEngine::Workspaces(0); }
    QString path(const QString& name = QStringLiteral("test.zel")) const { return dir.filePath(name); }
    // Only the ";pwd=" fragment: `create` appends it to the language constant, while `reopen`
    // passes it alone as the connect string.
    static QString connect(const QString& pwd = kPassword) { return QStringLiteral(";pwd=") + pwd; }

    dao::DatabasePtr create(const QString& name = QStringLiteral("test.zel")) {
        // The locale and the password travel in one string, the language constant followed by
        // ";pwd=Ab3$xy".
        db = ws().CreateDatabase(path(name), dao::dbLangChineseSimplified + connect(), dao::dbVersion30);
        return db;
    }
    dao::DatabasePtr reopen(bool exclusive = true) {
        // `reopen` always opens the default file name from `path()`, so it only fits files made by
        // `create()` without a name; the current handle is closed first.
        if (db) db->Close();
        db = ws().OpenDatabase(path(), exclusive, false, connect());
        return db;
    }
    // A new file holding the ledger tables, a few accounts, categories and transactions.
    void createLedger() {
        create();
        // Each schema statement runs with `dbFailOnError`, so a bad statement in `kLedgerSchema`
        // raises at once instead of leaving a partial ledger.
        for (const QString& s : kLedgerSchema) db->Execute(s, dao::dbFailOnError);
        // Account numbers 1 to 3 and category numbers 1 to 5 are the keys the tests refer to by
        // number, for example `AccountNumber= 2` for '现金' and category 1 'Food'.
        run({"INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (1,0,'工资卡',0,0)",
             "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (2,3,'现金',0,0)",
             "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (3,4,'Visa',0,0)",
             "INSERT INTO Category VALUES (1,0,1,'Food',NULL)",
             "INSERT INTO Category VALUES (2,0,1,'中',NULL)",
             "INSERT INTO Category VALUES (3,0,1,'啊',NULL)",
             "INSERT INTO Category VALUES (4,0,1,'北',NULL)",
             "INSERT INTO Category VALUES (5,0,0,'apple',NULL)"});
    }
    // Adds a transaction row through a table recordset and returns its number.
    long addTransaction(int account, const rt::Variant& toAccount, rt::Date date, double total,
                        const char* number = "", int type = 13) {
        // A table recordset opened by name. `AddNew` followed by `setField` and `Update` writes
        // one row; `toAccount` may be a null `Variant` for a transaction without a second account.
        auto rs = db->OpenRecordset("TransactionRecord");
        rs->AddNew();
        rs->setField("TransactionType", type);
        rs->setField("AccountNumber", account);
        rs->setField("ToOrFundAccountNumber", toAccount);
        rs->setField("TransactionRecordType", 0);
        rs->setField("TransactionDate", date);
        rs->setField("TransactionNumber", QString::fromUtf8(number));
        rs->setField("TransactionFlagType", 0);
        rs->setField("Quantity", 0.0);
        rs->setField("Price", 0.0);
        // The double goes through `Currency::fromDouble`, so 0.0001 reaches the currency field as
        // the smallest stored amount rather than as a float.
        rs->setField("Total", rt::Currency::fromDouble(total));
        rs->Update();
        // Callers use this value as the new row's `TransactionRecordNumber`, for example as the
        // key written into `BalanceInfo`.
        return long(rs->LastModified());
    }
    // Runs the statements, each with fail-on-error.
    void run(std::initializer_list<const char*> statements) {
        // Statements run in the order given and a failure raises at once, so later statements in
        // the list do not run.
        for (const char* s : statements) db->Execute(QString::fromUtf8(s), dao::dbFailOnError);
    }
    // The values of one column of a query, as text, in the query's order.
    QStringList column(const QString& sql, const QString& field) {
        QStringList out;
        auto rs = db->OpenRecordset(sql);
        while (!rs->EOF_()) {
            const rt::Variant v = rs->Fields(field);
            // A null field becomes an empty `QString`, so a NULL and an empty text look alike in
            // the result, as in the expected {"1", "", "1"}.
            out << (v.isNull() ? QString() : v.toString());
            rs->MoveNext();
        }
        return out;
    }
    // The first field of the first row; the caller is relied on to pass a query that yields at
    // least one row.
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
