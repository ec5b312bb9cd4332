// Stored values: exact currency through storing, reading, comparing and SQL aggregates; dates
// at the file's bounds and before 1899-12-30; the engine's True.
#include "DbFixture.h"

#include <QRandomGenerator>

using namespace dbtest;

TEST_F(DbTest, CurrencySumOverManyRowsIsExact) {
    create();
    run({"CREATE TABLE Amount (AmountNumber COUNTER CONSTRAINT PrimaryIndex PRIMARY KEY,AccountNumber SHORT NOT NULL,"
         "Total CURRENCY NOT NULL)"});
    // A fixed seed gives the same hundred thousand amounts on every run.
    QRandomGenerator rng(20021231);
    // The expected total, summed as plain 64-bit integers: 100000 amounts of at most about 5e11
    // each stay far below INT64_MAX.
    std::int64_t exact = 0;
    // All rows are inserted inside one transaction and committed before the SQL sums run.
    ws().BeginTrans();
    auto rs = db->OpenRecordset("Amount");
    for (int i = 0; i < 100000; ++i) {
        // amounts up to a hundred million with four decimals, both signs
        const std::int64_t raw = std::int64_t(rng.bounded(2000000000)) * 500 - 500000000000LL + rng.bounded(10000);
        exact += raw;
        rs->AddNew();
        rs->setField("AccountNumber", 1);
        rs->setField("Total", rt::Currency::fromRaw(raw));
        rs->Update();
    }
    ws().CommitTrans();
    const rt::Variant sum = scalar("SELECT SUM(Total) AS Total FROM Amount");
    // The aggregate must stay a currency value rather than a double, or the raw comparison could
    // not be exact.
    ASSERT_EQ(sum.vartype(), rt::VarType::Currency);
    EXPECT_EQ(sum.toCurrency().raw(), exact);
    const rt::Variant sumWhere = scalar("SELECT SUM(T1.Total) FROM Amount AS T1 WHERE T1.AccountNumber= 1");
    EXPECT_EQ(sumWhere.toCurrency().raw(), exact);
}

TEST_F(DbTest, CurrencyExtremesAndFractionsRoundTrip) {
    createLedger();
    // Both ends of the 64-bit raw range, INT64_MIN itself left out, plus the smallest steps on
    // either side of zero.
    const std::int64_t values[] = {INT64_MAX, INT64_MIN + 1, 1, -1, 12345678901234};
    auto rs = db->OpenRecordset("Account");
    rs->setIndex("PrimaryIndex");
    // Keys 11 to 15 are used for the five new rows.
    int n = 10;
    for (std::int64_t raw : values) {
        rs->AddNew();
        rs->setField("AccountNumber", ++n);
        rs->setField("AccountType", 0);
        rs->setField("AccountName", QString::number(n));
        rs->setField("OpeningBalance", rt::Currency::fromRaw(raw));
        rs->setField("Balance", 0.1);  // a double converted to the exact amount 0.1
        rs->Update();
        // Rereads the stored row by its key before comparing the raw value.
        rs->Seek("=", n);
        EXPECT_EQ(rs->Fields("OpeningBalance").toCurrency().raw(), raw);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Account WHERE Balance=0.1").toLong(), 5);
    // MAX has to return the full INT64_MAX raw value, so the aggregate compares all 64 bits.
    EXPECT_EQ(scalar("SELECT MAX(OpeningBalance) FROM Account").toCurrency().raw(), INT64_MAX);
}

TEST_F(DbTest, DatesRoundTripAndSortAcrossTheRange) {
    createLedger();
    const double serials[] = {
        rt::DateSerial(100, 1, 1).serial,
        rt::DateSerial(9999, 12, 31).serial + 86399.0 / 86400.0,
        -1.0,   // 1899-12-29 00:00
        -1.25,  // 1899-12-29 06:00
        -1.75,  // 1899-12-29 18:00
        0.0,
        rt::DateSerial(2002, 8, 5).serial + 0.5,
    };
    // Each row's Total is its position in serials, so the ORDER BY check reads positions. Rows 3,
    // 4 and 5 come in that order although -1.0 > -1.25 > -1.75, because before day 0 the time
    // fraction counts forward from the whole day.
    int n = 0;
    for (double s : serials) {
        const long rec = addTransaction(1, rt::Variant::null(), rt::Date(s), ++n);
        auto rs = db->OpenRecordset("TransactionRecord");
        rs->setIndex("PrimaryIndex");
        rs->Seek("=", rec);
        // Exact double equality: the stored date has to give back the very serial, time fraction
        // included.
        EXPECT_EQ(rs->Fields("TransactionDate").toDate().serial, s);
    }
    // Chronological order, also for times of day before 1899-12-30.
    EXPECT_EQ(column("SELECT Total FROM TransactionRecord ORDER BY TransactionDate", "Total"),
              QStringList({"1", "3", "4", "5", "6", "7", "2"}));
    // Only the 06:00 and 18:00 rows lie strictly between the two midnights; the -1.0 row sits
    // exactly on 12/29 and is excluded by the strict >.
    EXPECT_EQ(scalar("SELECT count(*) FROM TransactionRecord WHERE TransactionDate>#12/29/1899# AND "
                     "TransactionDate<#12/30/1899#").toLong(), 2);
}

TEST_F(DbTest, YesNoIsTheEnginesTrue) {
    createLedger();
    auto rs = db->OpenRecordset("ChartReportSubType");
    EXPECT_EQ(rs->Fields("Legend").vartype(), rt::VarType::Boolean);
    EXPECT_TRUE(rs->Fields("Legend").toBool());
    rs->Edit();
    rs->setField("Legend", 0);
    rs->Update();
    // Writing the integer 0 must store a value that the SQL literal False matches.
    EXPECT_EQ(scalar("SELECT count(*) FROM ChartReportSubType WHERE Legend=False").toLong(), 1);
    EXPECT_EQ(rs->Fields("DateRangeType").vartype(), rt::VarType::Byte);
    EXPECT_EQ(rs->Fields("DateRangeExtInfo").vartype(), rt::VarType::Integer);
    EXPECT_EQ(rs->Fields("Parameter1").vartype(), rt::VarType::Long);
    EXPECT_TRUE(rs->Fields("FromDate").isNull());
}
