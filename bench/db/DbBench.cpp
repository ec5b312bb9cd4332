// The database layer against raw SQLCipher on the same work: 100,000 inserts in one transaction,
// 100,000 equality seeks on the primary key, and a SUM over 100,000 amounts. Both files are
// encrypted with the same key, page size and cache.
#include "platform/db/Dao.h"
#include "platform/runtime/Variant.h"

// Defining this before the include makes the SQLCipher header declare sqlite3_key, which openRaw
// needs.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The one count used everywhere: rows inserted, seeks per iteration, and the top of the seek key
// range, since the keys run from 1 to kRows.
constexpr int kRows = 100000;
const QString kKey = QStringLiteral("Ab3$xy");

// A function-local static, so every benchmark shares one folder. It is made on first use and
// removed with its contents when the process exits.
QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

// ---- the layer ----

dao::DatabasePtr createLayerFile(const QString& path) {
    // CreateDatabase is given a path with no file on it, so each insert round starts from an empty
    // table rather than adding to the last round's rows.
    QFile::remove(path);
    // The key is passed in the connect string, so the layer's file is encrypted with the same key
    // that openRaw hands to sqlite3_key.
    auto db = dao::DBEngine::Workspaces(0).CreateDatabase(path, dao::dbLangChineseSimplified + ";pwd=" + kKey);
    db->Execute("CREATE TABLE Bench (BenchNumber COUNTER CONSTRAINT PrimaryIndex PRIMARY KEY,AccountNumber SHORT NOT NULL,"
                "TransactionDate DATETIME NOT NULL,TransactionNumber TEXT (8) NOT NULL,Total CURRENCY NOT NULL,Comment MEMO)",
                dao::dbFailOnError);
    return db;
}

void layerInsert(dao::Database& db) {
    auto& ws = dao::DBEngine::Workspaces(0);
    // All kRows AddNew/Update pairs sit inside this one workspace transaction, matching the
    // BEGIN/COMMIT pair around rawInsert.
    ws.BeginTrans();
    auto rs = db.OpenRecordset("Bench");
    for (int i = 0; i < kRows; ++i) {
        rs->AddNew();
        rs->setField("AccountNumber", i % 100);
        // Dates cycle through 3000 days. For example, i = 3001 gives 37000 + 1 = 37001.
        rs->setField("TransactionDate", rt::Date(37000.0 + i % 3000));
        rs->setField("TransactionNumber", QStringLiteral("No%1").arg(i % 1000));
        // The raw currency value wraps below 100,000,000. For example, i = 10000 gives 123,450,000
        // % 100,000,000 = 23,450,000.
        rs->setField("Total", rt::Currency::fromRaw(std::int64_t(i) * 12345 % 100000000));
        rs->setField("Comment", QStringLiteral("备注"));
        rs->Update();
    }
    rs->Close();
    ws.CommitTrans();
}

dao::DatabasePtr& layerFile() {
    // Built and filled on the first call only; the seek and sum benchmarks then read this same
    // file.
    static dao::DatabasePtr db = [] {
        auto d = createLayerFile(tempDir().filePath("layer-read.zel"));
        layerInsert(*d);
        return d;
    }();
    return db;
}

// ---- raw SQLCipher ----

sqlite3* openRaw(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const QByteArray key = kKey.toUtf8();
    // The key is set right after opening and before any statement, so that the pages are read and
    // written encrypted.
    sqlite3_key(db, key.constData(), key.size());
    // A negative cache_size is in KiB, so this is about 200 MB. EXCLUSIVE locking and TRUNCATE
    // journaling are set before any table is touched.
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000; PRAGMA locking_mode=EXCLUSIVE;"
                     "PRAGMA journal_mode=TRUNCATE;", nullptr, nullptr, nullptr);
    return db;
}

sqlite3* createRawFile(const QString& path) {
    QFile::remove(path);
    sqlite3* db = openRaw(path);
    // AUTOINCREMENT numbers the rows 1 to kRows in insert order, which is the range the raw seek
    // draws from.
    sqlite3_exec(db, "CREATE TABLE Bench (BenchNumber INTEGER PRIMARY KEY AUTOINCREMENT, AccountNumber INTEGER NOT NULL,"
                     "TransactionDate REAL NOT NULL, TransactionNumber TEXT NOT NULL, Total INTEGER NOT NULL, Comment TEXT)",
                 nullptr, nullptr, nullptr);
    return db;
}

void rawInsert(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Bench (AccountNumber,TransactionDate,TransactionNumber,Total,Comment) VALUES (?,?,?,?,?)",
                       -1, &s, nullptr);
    for (int i = 0; i < kRows; ++i) {
        // The values are bound from the same expressions as layerInsert, so both files hold the
        // same data.
        sqlite3_bind_int(s, 1, i % 100);
        sqlite3_bind_double(s, 2, 37000.0 + i % 3000);
        const QByteArray number = QStringLiteral("No%1").arg(i % 1000).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because `number` is destroyed at the end of
        // each loop pass.
        sqlite3_bind_text(s, 3, number.constData(), number.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 4, std::int64_t(i) * 12345 % 100000000);
        const QByteArray comment = QStringLiteral("备注").toUtf8();
        sqlite3_bind_text(s, 5, comment.constData(), comment.size(), SQLITE_TRANSIENT);
        sqlite3_step(s);
        // The reset rewinds the one prepared statement for the next row. Each of its five bindings
        // is replaced on the next pass.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

sqlite3* rawFile() {
    static sqlite3* db = [] {
        sqlite3* d = createRawFile(tempDir().filePath("raw-read.db"));
        rawInsert(d);
        return d;
    }();
    return db;
}

// ---- benchmarks ----

void BM_Insert_Layer(benchmark::State& state) {
    for (auto _ : state) {
        // Only the insert loop is timed: creating the file and closing it are excluded.
        state.PauseTiming();
        auto db = createLayerFile(tempDir().filePath("layer-insert.zel"));
        state.ResumeTiming();
        layerInsert(*db);
        state.PauseTiming();
        db->Close();
        state.ResumeTiming();
    }
}

void BM_Insert_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = createRawFile(tempDir().filePath("raw-insert.db"));
        state.ResumeTiming();
        rawInsert(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void BM_Seek_Layer(benchmark::State& state) {
    auto rs = layerFile()->OpenRecordset("Bench");
    rs->setIndex("PrimaryIndex");
    // Seed 7 here and in BM_Seek_Raw, so both draw the same key sequence from their start.
    QRandomGenerator rng(7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kRows; ++i) {
            // bounded(kRows) yields 0 to 99,999, and the +1 maps that onto keys 1 to 100,000.
            rs->Seek("=", int(rng.bounded(kRows)) + 1);
            sum += rs->Fields("Total").toCurrency().raw();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Seek_Raw(benchmark::State& state) {
    sqlite3* db = rawFile();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Bench WHERE BenchNumber=?", -1, &s, nullptr);
    QRandomGenerator rng(7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(s, 1, int(rng.bounded(kRows)) + 1);
            // Column 4 is Total, counting from BenchNumber at 0. A step that finds no row adds
            // nothing.
            if (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_int64(s, 4);
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(s);
}

void BM_Sum_Layer(benchmark::State& state) {
    auto& db = layerFile();
    for (auto _ : state) {
        // A recordset is opened on the SQL every iteration, just as BM_Sum_Raw prepares its
        // statement every iteration.
        auto rs = db->OpenRecordset("SELECT SUM(Total) AS S FROM Bench");
        benchmark::DoNotOptimize(rs->Fields("S").toCurrency().raw());
    }
}

void BM_Sum_Raw(benchmark::State& state) {
    sqlite3* db = rawFile();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT SUM(Total) FROM Bench", -1, &s, nullptr);
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
}

} // namespace

// Fixed at five because each iteration builds a whole file. The other benchmarks let the library
// choose the count.
BENCHMARK(BM_Insert_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Seek_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum_Raw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
