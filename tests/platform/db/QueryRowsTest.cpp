// A query's rows walked straight from the engine: the same fields and values as a snapshot of the
// same query, in its order, with its parameters; errors of the query and of the caller's handler.
#include "DbFixture.h"
#include "platform/db/QueryRows.h"

using namespace dbtest;

namespace {

// Every field of every row as (type, value) pairs.
using Table = std::vector<std::vector<std::pair<int, rt::Variant>>>;

// Opens the query as a snapshot with the given parameters and walks it from the first row to EOF_.
// For each row it stores every field as its vartype, taken as an int, next to its value. The
// walked rows are compared against this Table, and a query with no rows gives an empty Table.
Table snapshotOf(dao::Database& db, const QString& sql, const dao::Params& params = {}) {
    Table out;
    auto rs = db.OpenRecordset(sql, params, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        out.emplace_back();
        for (int i = 0; i < rs->FieldCount(); ++i) out.back().emplace_back(int(rs->Fields(i).vartype()), rs->Fields(i));
    }
    return out;
}

// Builds the same Table shape as snapshotOf, but from the handler that ReadQueryRows calls for
// each row. The handler appends a new row before reading any field, so the rows keep the order in
// which the handler is called.
Table walkOf(dao::Database& db, const QString& sql, const dao::Params& params = {}) {
    Table out;
    dao::ReadQueryRows(db, sql, params, [&](const dao::QueryRow& row) {
        out.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i) out.back().emplace_back(int(row.Fields(i).vartype()), row.Fields(i));
    });
    return out;
}

} // namespace

TEST_F(DbTest, QueryRowsGiveTheValuesOfASnapshotInItsOrder) {
    createLedger();
    // These rows give edge values to compare: a date before 1900, a leap day, the year 100, a
    // negative cent, a large amount, Chinese text and empty text. The fourth query matches no row,
    // so both sides must come out empty.
    addTransaction(1, rt::Variant::null(), rt::DateSerial(1899, 12, 29), 12.34, "A-1");
    addTransaction(2, 1, rt::DateSerial(2024, 2, 29), -0.01, "中文号码");
    addTransaction(1, 2, rt::DateSerial(100, 1, 1), 99999999.99, "");
    const QString queries[] = {
        "SELECT * FROM TransactionRecord ORDER BY TransactionDate",
        "SELECT T.TransactionNumber, A.AccountName, T.Total-A.Balance AS Diff, A.Balance FROM TransactionRecord AS T "
        "LEFT JOIN Account AS A ON A.AccountNumber=T.ToOrFundAccountNumber ORDER BY T.TransactionRecordNumber DESC",
        "SELECT COUNT(*) AS N, SUM(Total) AS S FROM TransactionRecord",
        "SELECT * FROM TransactionRecord WHERE AccountNumber=99",
    };
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        // The snapshot and the walk run the same SQL on the same database, and they must agree on
        // the row count, the field count per row, each field's type and each field's value.
        const Table expected = snapshotOf(*db, sql);
        const Table walked = walkOf(*db, sql);
        ASSERT_EQ(walked.size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            ASSERT_EQ(walked[r].size(), expected[r].size());
            for (std::size_t c = 0; c < expected[r].size(); ++c) {
                EXPECT_EQ(walked[r][c].first, expected[r][c].first) << "row " << r << " field " << c;
                // The null test is an alternative, so a pair of nulls passes whatever == gives for
                // two null Variants.
                EXPECT_TRUE(walked[r][c].second == expected[r][c].second || (walked[r][c].second.isNull() && expected[r][c].second.isNull()))
                    << "row " << r << " field " << c;
            }
        }
    }
    // The typed readings give what the Variant's conversions give, values and errors alike.
    const auto outcome = [](const auto& read) -> QString {
        // Turns a reading into its text, or into "error N" with the rt::Error number. A typed
        // reading and the matching Variant conversion then compare equal when both throw the same
        // number, and unequal when only one throws.
        try {
            return QStringLiteral("%1").arg(read());
        } catch (const rt::Error& e) {
            return QStringLiteral("error %1").arg(e.number());
        }
    };
    // compared counts the fields checked over all four queries, and texts counts the fields for
    // which StoredText gave bytes. The checks after the loop stop it from passing when too few
    // fields were seen or when the StoredText branch never ran.
    int compared = 0;
    int texts = 0;
    for (const QString& sql : queries)
        dao::ReadQueryRows(*db, sql, {}, [&](const dao::QueryRow& row) {
            for (int i = 0; i < row.FieldCount(); ++i) {
                SCOPED_TRACE((sql + " field " + row.FieldName(i)).toStdString());
                const rt::Variant v = row.Fields(i);
                EXPECT_EQ(row.IsNull(i), v.isNull());
                EXPECT_EQ(outcome([&] { return row.Long(i); }), outcome([&] { return v.toLong(); }));
                EXPECT_EQ(outcome([&] { return row.Double(i); }), outcome([&] { return v.toDouble(); }));
                EXPECT_EQ(outcome([&] { return row.Currency(i).raw(); }), outcome([&] { return v.toCurrency().raw(); }));
                EXPECT_EQ(outcome([&] { return row.Date(i).serial; }), outcome([&] { return v.toDate().serial; }));
                EXPECT_EQ(outcome([&] { return row.Text(i); }), outcome([&] { return v.toString(); }));
                // When StoredText gives bytes, those bytes read as UTF-8 must equal the Variant's
                // text.
                if (const auto bytes = row.StoredText(i)) {
                    EXPECT_EQ(QString::fromUtf8(*bytes), v.toString());
                    ++texts;
                }
                ++compared;
            }
        });
    EXPECT_GT(compared, 60);
    EXPECT_GT(texts, 0);
    // Parameters, and fields found by name in any case.
    QStringList numbers;
    // The ? is bound to 1. Account 1 holds the rows dated 1899-12-29 ("A-1") and 100-01-01 (""),
    // so in date order the walk gives "" and then "A-1". The account 2 row is left out.
    dao::ReadQueryRows(*db, "SELECT TransactionNumber FROM TransactionRecord WHERE AccountNumber=? ORDER BY TransactionDate",
                       {rt::Variant(1)}, [&](const dao::QueryRow& row) {
                           // Lookup by name accepts lowercase and uppercase, and FieldName gives
                           // back the spelling the table uses.
                           EXPECT_EQ(row.FieldName(row.FieldIndex(u"transactionnumber")), QStringLiteral("TransactionNumber"));
                           numbers << row.Fields(u"TRANSACTIONNUMBER").toString();
                       });
    EXPECT_EQ(numbers, QStringList({"", "A-1"}));
}

TEST_F(DbTest, QueryRowsRaiseTheQuerysErrorsAndTheHandlersAndReleaseTheStatement) {
    createLedger();
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2024, 1, 1), 1, "1");
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2024, 1, 2), 2, "2");
    const auto none = [](const dao::QueryRow&) {};
    // For an unknown table, ReadQueryRows must raise the same error number that OpenRecordset
    // raises for the same SQL.
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, "SELECT * FROM NoSuchTable", {}, none); }),
              errorOf([&] { db->OpenRecordset("SELECT * FROM NoSuchTable", dao::dbOpenSnapshot); }));
    // A statement that yields no rows is refused with 3129.
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, "DELETE FROM TransactionRecord", {}, none); }), 3129);
    const QString sql = "SELECT * FROM TransactionRecord ORDER BY TransactionDate";
    // An unknown field name, an index past the last field and a negative index each raise 3265
    // inside the handler, and ReadQueryRows passes that error on to the caller.
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, sql, {}, [](const dao::QueryRow& row) { row.Fields(u"NoSuchField"); }); }), 3265);
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, sql, {}, [](const dao::QueryRow& row) { row.Fields(99); }); }), 3265);
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, sql, {}, [](const dao::QueryRow& row) { row.Long(-1); }); }), 3265);
    // A handler that stops the walk after the first row: the statement is finished, so a write
    // commits and the same query runs again from its first row.
    EXPECT_EQ(errorOf([&] {
                  // The handler raises 5 on the first row, and that number reaches the caller
                  // unchanged.
                  dao::ReadQueryRows(*db, sql, {}, [](const dao::QueryRow&) { rt::raise(5, QStringLiteral("stop")); });
              }),
              5);
    // This delete commits, and the next walk sees 2 − 1 = 1 row, so the statement left behind by
    // the raised error did not hold the table.
    run({"DELETE FROM TransactionRecord WHERE TransactionNumber='2'"});
    EXPECT_EQ(walkOf(*db, sql).size(), 1u);
    db->Close();
    // Once the database is closed, a walk raises 3420.
    EXPECT_EQ(errorOf([&] { dao::ReadQueryRows(*db, sql, {}, none); }), 3420);
}
