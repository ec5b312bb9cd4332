// Execute without fail-on-error passes over the rows a key, reference or field rule protects and
// changes the rest; with it the statement changes everything or nothing.
#include "DbFixture.h"

using namespace dbtest;

namespace {

struct Scenario {
    const char* name;
    const char* statement;
    const char* check;        // a query whose single value shows the effect
    const char* without;      // its value after running without fail-on-error
    const char* before;       // its value before (and after a refused run with fail-on-error)
    long error;               // the number fail-on-error raises
};

const Scenario kScenarios[] = {
    // DELETE: payees 1 and 3 are referred to by transactions; 2 and 4 are free.
    {"delete", "DELETE * FROM Payee WHERE PayeeNumber<10", "SELECT count(*) FROM Payee", "2", "4",
     dao::err::RelatedRecordsExist},
    // UPDATE: of the four expense categories moved to income, "中" is a name income has already.
    {"update", "UPDATE Category SET CategoryType=0 WHERE CategoryType=1", "SELECT count(*) FROM Category WHERE CategoryType=0",
     "5", "2", dao::err::DuplicateKey},
    // INSERT ... SELECT: two of the four rows already exist in the target.
    {"insert-select", "INSERT INTO Classification SELECT PayeeNumber,PayeeName,NULL FROM Payee",
     "SELECT count(*) FROM Classification", "4", "2", dao::err::DuplicateKey},
    // INSERT ... VALUES of a refused row.
    {"insert-values", "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (1,'again')", "SELECT count(*) FROM Payee",
     "4", "4", dao::err::DuplicateKey},
    // Multi-table DELETE where some rows are referred to.
    {"delete-join",
     "DELETE T1.* FROM Payee AS T1,Account AS T2 WHERE T2.AccountNumber=1 AND T1.PayeeNumber>=T2.AccountNumber",
     "SELECT count(*) FROM Payee", "2", "4", dao::err::RelatedRecordsExist},
};

} // namespace

class ExecuteTest : public DbTest {
protected:
    void fill() {
        createLedger();
        run({"INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (1,'Payee 1')",
             "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (2,'Payee 2')",
             "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (3,'Payee 3')",
             "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (4,'Payee 4')",
             "INSERT INTO Classification VALUES (1,'Payee 1',NULL)", "INSERT INTO Classification VALUES (3,'Payee 3',NULL)",
             "INSERT INTO Category VALUES (6,0,0,'中',NULL)"});
        for (int payee : {1, 3}) {
            const long rec = addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 1, payee), payee);
            db->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=%1 WHERE TransactionRecordNumber=%2").arg(payee).arg(rec));
        }
    }
};

TEST_F(ExecuteTest, WithoutFailOnErrorRefusedRowsArePassedOver) {
    fill();
    for (const Scenario& s : kScenarios) {
        ws().BeginTrans();
        EXPECT_EQ(errorOf([&] { db->Execute(s.statement); }), 0) << s.name;
        EXPECT_EQ(scalar(s.check).toString(), QString::fromUtf8(s.without)) << s.name;
        ws().Rollback();
    }
}

TEST_F(ExecuteTest, WithFailOnErrorAllOrNothing) {
    fill();
    for (const Scenario& s : kScenarios) {
        EXPECT_EQ(errorOf([&] { db->Execute(s.statement, dao::dbFailOnError); }), s.error) << s.name;
        EXPECT_EQ(scalar(s.check).toString(), QString::fromUtf8(s.before)) << s.name;
    }
    // Rows nothing protects are changed either way.
    db->Execute("UPDATE Payee SET City='北京' WHERE PayeeNumber>=2", dao::dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 3);
}

// One statement run once per set of values: currency values bound exactly, every row changed,
// and a refusal in any row takes back the rows before it, inside and outside a transaction.
TEST_F(ExecuteTest, ExecuteEachRunsEveryRowOrNone) {
    fill();
    std::vector<dao::Params> added;
    for (int payee = 10; payee < 15; ++payee) added.push_back({payee, QStringLiteral("收款人%1").arg(payee)});
    db->ExecuteEach("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)", added);
    EXPECT_EQ(db->RecordsAffected(), 5);
    EXPECT_EQ(scalar("SELECT count(*) FROM Payee").toLong(), 9);

    db->ExecuteEach("UPDATE Account SET Balance=? WHERE AccountNumber=?",
                    {{rt::Currency::fromDouble(12.3456), 1}, {rt::Currency::fromDouble(-0.0001), 2}});
    EXPECT_EQ(column("SELECT Balance FROM Account ORDER BY AccountNumber", "Balance"),
              (QStringList{"12.3456", "-0.0001", "0"}));

    const std::vector<dao::Params> refused = {{20, QStringLiteral("新")}, {1, QStringLiteral("重复")}};
    for (bool inTransaction : {false, true}) {
        if (inTransaction) ws().BeginTrans();
        EXPECT_EQ(errorOf([&] { db->ExecuteEach("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)", refused); }),
                  dao::err::DuplicateKey);
        EXPECT_EQ(errorOf([&] { db->ExecuteEach("DELETE * FROM Payee WHERE PayeeNumber=?", {{12}, {1}}); }),
                  dao::err::RelatedRecordsExist);
        EXPECT_EQ(errorOf([&] { db->ExecuteEach("UPDATE Payee SET PayeeNumber=? WHERE PayeeNumber=?", {{30, 2}, {4, 3}}); }),
                  dao::err::DuplicateKey);
        if (inTransaction) ws().CommitTrans();
        EXPECT_EQ(scalar("SELECT count(*) FROM Payee").toLong(), 9);
        EXPECT_EQ(scalar("SELECT PayeeName FROM Payee WHERE PayeeNumber=2").toString(), "Payee 2");
    }
    EXPECT_EQ(errorOf([&] { db->ExecuteEach("SELECT * FROM Payee WHERE PayeeNumber=?", {{1}}); }),
              dao::err::CannotExecuteSelect);
}
