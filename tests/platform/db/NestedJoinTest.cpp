// Tables joined inside the parentheses of the engine's nested joins type their fields like any
// other source: a sum of amounts stays an amount.
#include "DbFixture.h"

using namespace dbtest;

TEST_F(DbTest, AmountsOfTablesInNestedJoinsAreAmounts) {
    createLedger();
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 100.5, "101");
    addTransaction(2, 1, rt::DateSerial(2002, 8, 6), 0.25, "");
    const char* queries[] = {
        "SELECT SUM(T1.Total) AS S FROM TransactionRecord AS T1 LEFT JOIN Account AS T2 ON T1.AccountNumber=T2.AccountNumber",
        "SELECT SUM(T1.Total) AS S FROM (TransactionRecord AS T1 LEFT JOIN Account AS T2 ON T1.AccountNumber=T2.AccountNumber)",
        "SELECT SUM(T1.Total) AS S FROM ((TransactionRecord AS T1 LEFT JOIN Account AS T2 ON T1.AccountNumber=T2.AccountNumber)"
        " LEFT JOIN Account AS T3 ON T1.ToOrFundAccountNumber=T3.AccountNumber)",
        "SELECT SUM(T1.Total) AS S FROM (Account AS T2 INNER JOIN TransactionRecord AS T1 ON T1.AccountNumber=T2.AccountNumber)",
    };
    for (const char* q : queries) {
        const rt::Variant sum = scalar(QString::fromLatin1(q));
        EXPECT_EQ(sum.vartype(), rt::VarType::Currency) << q;
        EXPECT_EQ(sum.toString(), "100.75") << q;
    }
}
