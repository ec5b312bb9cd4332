// Amounts are stored in ten-thousandths: every condition that puts a stored amount beside a
// literal must compare amounts with amounts, whichever form the condition takes, or be refused.
// Never may it run on the raw number and select other rows.
#include "DbFixture.h"

using namespace dbtest;

namespace {

struct Case {
    const char* where;
    long expected;  // rows found, or -1 for a condition refused with 3075
};

} // namespace

TEST_F(DbTest, AmountsBesideLiteralsCompareAsAmountsInEveryForm) {
    createLedger();
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 100, "a");
    addTransaction(1, 2, rt::DateSerial(2002, 8, 6), 150.5, "b");
    addTransaction(2, rt::Variant::null(), rt::DateSerial(2002, 8, 7), 200, "c");
    addTransaction(3, rt::Variant::null(), rt::DateSerial(2002, 8, 8), -20.25, "d");
    addTransaction(3, rt::Variant::null(), rt::DateSerial(2002, 8, 9), 0.0001, "e");
    const Case cases[] = {
        // The forms that must agree: BETWEEN against >= and <=, IN against =.
        {"Total>=100 AND Total<=200", 3},
        {"Total BETWEEN 100 AND 200", 3},
        {"T1.Total BETWEEN 100 AND 200", 3},
        {"Total NOT BETWEEN 100 AND 200", 2},
        {"Total BETWEEN -30 AND 0.0001", 2},
        {"(Total BETWEEN 150 AND 151) AND AccountNumber= 1", 1},
        {"Total BETWEEN 100 AND 200 AND AccountNumber= 2", 1},
        {"Total IN (100,200)", 2},
        {"Total IN (100, -20.25, 7)", 2},
        {"Total NOT IN (100,200)", 3},
        {"T1.Total IN (150.5)", 1},
        {"Total IN (SELECT Total FROM TransactionRecord WHERE Total>150)", 2},
        // Literals on both sides of arithmetic with amounts, and aggregates of amounts.
        {"Total - 0.5 > 150", 1},
        {"Total + 50 = 250", 1},
        {"100 < Total", 2},
        {"(Total) > 100", 2},
        {"Total > 100 + 50.5", 1},
        {"Total * 2 > 300", 2},
        {"ABS(Total) > 20", 4},
        {"-Total > 20", 1},
        {"Total > -20.25 - 1", 5},
        // Amounts against amounts, and literals that are no amounts beside other fields.
        {"Total = T1.Total AND AccountNumber IN (1, 2)", 3},
        {"AccountNumber BETWEEN 1 AND 2", 3},
        {"IIf(Total > 100, 1, 0) = 1", 2},
        // What the layer cannot read beside an amount is refused, not guessed.
        {"Total > 100 * 2", -1},
        {"Total BETWEEN 100 * 1 AND 200", -1},
        {"IIf(AccountNumber= 1, Total, 0) > 100", -1},
        {"Total / Total > 0.5", -1},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("SELECT count(*) AS N FROM TransactionRecord AS T1 WHERE ") + QString::fromUtf8(c.where);
        rt::Variant n;
        const long error = errorOf([&] { n = scalar(sql); });
        if (c.expected < 0) {
            EXPECT_EQ(error, dao::err::SyntaxError) << c.where;
        } else {
            ASSERT_EQ(error, 0) << c.where;
            EXPECT_EQ(n.toLong(), c.expected) << c.where;
        }
    }
    // HAVING compares the aggregate as an amount too.
    EXPECT_EQ(scalar("SELECT count(*) AS N FROM (SELECT AccountNumber FROM TransactionRecord GROUP BY AccountNumber "
                     "HAVING SUM(Total) > 200)").toLong(), 1);
    // The same rule in the statements that change rows.
    run({"UPDATE TransactionRecord SET TransactionNumber='x' WHERE Total BETWEEN 100 AND 200"});
    EXPECT_EQ(scalar("SELECT count(*) AS N FROM TransactionRecord WHERE TransactionNumber='x'").toLong(), 3);
    run({"DELETE FROM TransactionRecord WHERE Total IN (0.0001, -20.25)"});
    EXPECT_EQ(scalar("SELECT count(*) AS N FROM TransactionRecord").toLong(), 3);
}

// Parameters beside amounts are bound as amounts in every form as well.
TEST_F(DbTest, ParametersBesideAmountsAreBoundAsAmounts) {
    createLedger();
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 100, "a");
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 6), 250, "b");
    const auto count = [&](const QString& where, const dao::Params& params) {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM TransactionRecord WHERE ") + where,
                                                 params, dao::dbOpenSnapshot);
        const long n = rs->Fields(u"N").toLong();
        rs->Close();
        return n;
    };
    EXPECT_EQ(count(QStringLiteral("Total BETWEEN ? AND ?"), {rt::Currency::fromLong(50), rt::Currency::fromLong(150)}), 1);
    EXPECT_EQ(count(QStringLiteral("Total IN (?, ?)"), {100.0, 250.0}), 2);
}
