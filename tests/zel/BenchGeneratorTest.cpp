// The household generator of the benchmarks writes a valid file: its derived data agree with its
// transactions, it holds every kind of row the benchmarks rely on, and a seed gives one file.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/ZelInvariants.h"
#include "tests/zel/ZelTestFixture.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace {

dao::DatabasePtr openFile(const QString& path)
{
    // Opens the file through the engine's first workspace, with the access code as its password.
    return dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
}

// Every transaction row with its satellite rows, as one digest.
QByteArray ledgerDigest(const dao::DatabasePtr& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each query orders by its keys, so the digest depends only on the stored rows and not on the
    // order the engine returns them in.
    for (const char* sql : {"SELECT * FROM TransactionRecord ORDER BY TransactionRecordNumber",
                            "SELECT * FROM BalanceInfo ORDER BY TransactionRecordNumber,AccountNumber",
                            "SELECT * FROM PriceRecord ORDER BY AccountItemNumber,PriceDate"}) {
        dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const rt::Variant v = rs->Fields(i);
                // A null becomes "~" with no separator, while any other value is followed by "|",
                // so a null and the text "~" give different input.
                hash.addData((v.isNull() ? QStringLiteral("~") : v.toString() + QLatin1Char('|')).toUtf8());
            }
        rs->Close();
    }
    return hash.result();
}

TEST(BenchGenerator, WritesAValidHouseholdFileOnePerSeed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.zel"));
    // Generates 240 transactions with 7 as the seed, the same arguments as the second file below.
    const zelbench::Household h = zelbench::generateHousehold(path, 240, 7);
    EXPECT_EQ(h.transactions, 240);
    EXPECT_GT(h.largestRows, 30);
    // The generated rows span more than nineteen years.
    EXPECT_GT(h.last.serial - h.first.serial, 365.0 * 19);

    const dao::DatabasePtr db = openFile(path);
    // Running balances, balances and prices must match a recalculation from the transactions in
    // date order.
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, zelFTVOTByDate));
    // Each kind must have at least one row, counted in the table and condition given.
    const struct { const char* what; const char* from; } kinds[] = {
        {"split parts", "TransactionRecord WHERE TransactionRecordType= 4"},
        {"split links", "SplitTransactionInfo"},
        {"voided payments", "TransactionRecord WHERE TransactionRecordType= 1"},
        {"scheduled payments", "PaymentCalendar"},
        {"share split", "TransactionRecord WHERE TransactionType= 1"},
        {"buys", "TransactionRecord WHERE TransactionType= 2"},
        {"transfers", "TransactionRecord WHERE TransactionType= 12"},
        {"checks", "TransactionRecord WHERE TransactionNumber='1001'"},
        {"classified rows", "TransactionRecord WHERE Classification1SubItemNumber IS NOT NULL"},
        {"user prices", "PriceRecord WHERE PriceSourceType= 2"},
        {"fund accounts", "Account WHERE AccountType<> 8"},
    };
    for (const auto& k : kinds)
        EXPECT_GT(zeltest::countRows(db, QString::fromLatin1(k.from)), 0) << k.what;
    // The digest is taken before closing. Generating again with the same arguments must give an
    // equal digest.
    const QByteArray first = ledgerDigest(db);
    db->Close();

    const QString again = dir.filePath(QStringLiteral("again.zel"));
    zelbench::generateHousehold(again, 240, 7);
    const dao::DatabasePtr second = openFile(again);
    EXPECT_EQ(ledgerDigest(second), first) << "the same seed gives the same file";
    second->Close();
}

} // namespace
