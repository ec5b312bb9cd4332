#pragma once
// A closed ledger file per test, and its contents read through a fresh opening: for tests that
// break writes off or open the file from elsewhere and then look at what the file holds.
#include "DbFixture.h"

#include <QDir>
#include <QFile>

namespace dbtest {

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LedgerFileTest : public DbTest {
protected:
    // A closed ledger file with a few hundred transactions.
    void makeLedger() {
        createLedger();
        ws().BeginTrans();
        for (int i = 0; i < 300; ++i) addTransaction(1 + i % 3, rt::Variant::null(), rt::DateSerial(2024, 1, 1 + i % 28), i * 1.25);
        ws().CommitTrans();
        db->Close();
        db.reset();
    }
    // Everything the file holds that the tests look at, as one text.
    QString contents() {
        return (column("SELECT * FROM TransactionRecord ORDER BY TransactionRecordNumber", "Total") +
                column("SELECT * FROM Account ORDER BY AccountNumber", "AccountName") +
                column("SELECT * FROM Category ORDER BY CategoryNumber", "CategoryName"))
            .join(u'|');
    }
    // The contents read through a fresh opening with `password`, or the error number of the
    // opening or of the reading.
    QString contentsWith(const QString& password) {
        if (db) db->Close();
        QString text;
        try {
            db = ws().OpenDatabase(path(), true, false, connect(password));
            text = contents();
        } catch (const rt::Error& e) {
            text = QStringLiteral("error %1").arg(e.number());
        }
        if (db) db->Close();
        db.reset();
        return text;
    }
    QStringList folderEntries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace dbtest
