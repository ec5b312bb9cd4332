// The SQL dialect of the data file's statements against the result each form must give.
#include "DbFixture.h"

using namespace dbtest;

// Each query on the fixture's rows and the single value it must give, as text.
TEST_F(DbTest, DialectFormsGiveTheirResults) {
    // Dates at year 100 and 9999 probe both ends of the date range; the totals 100.5, -20.25,
    // 0.0001 and 7 sum to 87.2501, the `SUM(Total)` expected below.
    createLedger();
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 100.5, "101");
    addTransaction(1, 2, rt::DateSerial(2002, 8, 6), -20.25, "ATM");
    addTransaction(2, rt::Variant::null(), rt::DateSerial(100, 1, 1), 0.0001, "");
    addTransaction(3, rt::Variant::null(), rt::DateSerial(9999, 12, 31), 7, "");
    struct Case { const char* sql; const char* expected; };
    // The expected texts trace these rows. `#m/d/y#` are date literals; `#8/5/2002 12:00:00#`
    // admits only the 8/5 row and the year-100 row, giving 2. Text compares ignore case, so 'atm'
    // and `LIKE 'at*'` find "ATM". `*` and `?` are `LIKE` wildcards, while `[*]` is a literal
    // star, so '1[*]1' matches nothing. `7/2` divides to 3.5. `&` joins texts. `Mid` counts from
    // 1, so `Mid('工资卡',2,1)` is '资'. `TOP 1` with `DESC` picks account 3, 'Visa'.
    const Case cases[] = {
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionDate=#8/5/2002#", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionDate>=#8/5/2002# AND TransactionDate<=#12/31/2002#", "2"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionDate=#1/1/100#", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionDate<#12/31/9999#", "3"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionDate<#8/5/2002 12:00:00#", "2"},
        {"SELECT count(*) FROM TransactionRecord WHERE ISNULL(ToOrFundAccountNumber)", "3"},
        {"SELECT count(*) FROM TransactionRecord WHERE (NOT ISNULL(ToOrFundAccountNumber))", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE Total>100", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE Total=-20.25", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE 0.0001=Total", "1"},
        {"SELECT SUM(Total) AS S FROM TransactionRecord", "87.2501"},
        {"SELECT SUM(T1.Total) - SUM(T1.Total) AS S FROM TransactionRecord AS T1", "0"},
        {"SELECT Total + 1 AS S FROM TransactionRecord WHERE Total - 0.5 > 99.9", "101.5"},
        {"SELECT MAX(TransactionDate) AS D FROM TransactionRecord WHERE AccountNumber= 1", "2002-08-06"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionNumber LIKE 'at*'", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionNumber LIKE '1?1'", "1"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionNumber LIKE '1[*]1'", "0"},
        {"SELECT count(*) FROM TransactionRecord WHERE TransactionNumber='atm'", "1"},
        {"SELECT 'No.' & TransactionNumber & Comment AS T FROM TransactionRecord WHERE TransactionNumber='101'", "No.101"},
        {"SELECT 7/2 AS Q FROM CommonInfo", "3.5"},
        {"SELECT IIf(CreateOK,'yes','no') AS R FROM CommonInfo", "no"},
        {"SELECT count(*) FROM CommonInfo WHERE CreateOK=False AND CloseOK<>True", "1"},
        {"SELECT Year(TransactionDate) & '/' & Month(TransactionDate) AS Y FROM TransactionRecord WHERE TransactionNumber='101'", "2002/8"},
        {"SELECT Mid(AccountName,2,1) AS M FROM Account WHERE AccountNumber=1", "资"},
        {"SELECT TOP 1 AccountName FROM Account ORDER BY AccountNumber DESC", "Visa"},
        {"SELECT DISTINCTROW count(*) FROM Account", "3"},
        {"SELECT [AccountName] FROM [Account] WHERE AccountNumber= 2", "现金"},
    };
    // `ASSERT_EQ` on the error stops the test at the first query the engine refuses, naming its
    // SQL; wrong values only fail their own case.
    for (const Case& c : cases) {
        rt::Variant v;
        const long error = errorOf([&] { v = scalar(QString::fromUtf8(c.sql)); });
        ASSERT_EQ(error, 0) << c.sql;
        QString text = v.toString();
        // Dates are compared as ISO yyyy-MM-dd built from the date's parts, not from
        // `Variant::toString`; for example the latest date of account 1 becomes "2002-08-06".
        if (v.vartype() == rt::VarType::Date) text = QDate(rt::Year(v.toDate()), rt::Month(v.toDate()), rt::Day(v.toDate())).toString(Qt::ISODate);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.sql;
    }
    // Amounts written into currency fields by INSERT ... VALUES, summed over a join.
    run({"INSERT INTO Budget VALUES (0,1,'我的预算','')",
         "INSERT INTO CategoryBudgetInfo VALUES (0,1,1.5,0,0,0,0,0,0,0,0,0,0,-0.25)",
         "INSERT INTO CategoryBudgetInfo VALUES (0,2,0.0001,0,0,0,0,0,0,0,0,0,0,0)"});
    // Both budget rows join to categories of type 1, so `Jan` sums 1.5 + 0.0001 = 1.5001, which is
    // 15001 in ten-thousandths.
    const rt::Variant jan = scalar("SELECT SUM(Jan) AS TotalJan FROM CategoryBudgetInfo AS T1,Category AS T2 "
                                   "WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType= 1");
    EXPECT_EQ(jan.toCurrency().raw(), 15001);
    // -0.25 written by `INSERT ... VALUES` into a currency field reads back as raw -2500.
    EXPECT_EQ(scalar("SELECT Dec FROM CategoryBudgetInfo WHERE CategoryNumber= 1").toCurrency().raw(), -2500);
    // Both a stored amount and a sum of amounts come back typed as `Currency`, not as double.
    EXPECT_EQ(scalar("SELECT SUM(Total) AS S FROM TransactionRecord").vartype(), rt::VarType::Currency);
    EXPECT_EQ(scalar("SELECT Total FROM TransactionRecord WHERE TransactionNumber='ATM'").vartype(), rt::VarType::Currency);
    // Arithmetic on stored amounts that would not give an amount is refused, not answered wrongly.
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT Total*2 AS X FROM TransactionRecord"); }), dao::err::SyntaxError);
}

// The rows a, b and c are added in that order after `createLedger`, so the split row (1,2) ties
// transaction 1 to its part, transaction 2.
TEST_F(DbTest, DialectStatementsChangeWhatTheySay) {
    createLedger();
    run({"UPDATE CommonInfo SET CreateOK=True"});
    EXPECT_EQ(scalar("SELECT CreateOK FROM CommonInfo").vartype(), rt::VarType::Boolean);
    EXPECT_TRUE(scalar("SELECT CreateOK FROM CommonInfo").toBool());
    // A `Boolean` set to True matches the literal -1, the engine's stored value for True.
    EXPECT_EQ(scalar("SELECT count(*) FROM CommonInfo WHERE CreateOK=-1").toLong(), 1);  // the engine's True

    const long a = addTransaction(1, 2, rt::DateSerial(2002, 8, 5), 10);
    const long b = addTransaction(2, rt::Variant::null(), rt::DateSerial(2002, 8, 6), 20);
    const long c = addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 7), 30);
    run({"INSERT INTO SplitTransactionInfo VALUES (1,2)"});
    db->Execute(QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,1,10)").arg(a));
    db->Execute(QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,2,20)").arg(b));
    db->Execute(QStringLiteral("INSERT INTO BalanceInfo VALUES (%1,1,40)").arg(c));

    // Multi-table UPDATE with a self-join: the part takes the date of its split transaction.
    run({"UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2,TransactionRecord AS T3 "
         "SET T1.TransactionDate=T3.TransactionDate,T1.TransactionRecordType= 4 "
         "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=T3.TransactionRecordNumber "
         "AND T2.TransactionRecordNumber= 1"});
    EXPECT_EQ(column("SELECT TransactionRecordType FROM TransactionRecord ORDER BY TransactionRecordNumber", "TransactionRecordType"),
              QStringList({"0", "4", "0"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM TransactionRecord WHERE TransactionDate=#8/5/2002#").toLong(), 2);

    // Multi-table UPDATE taking a value from the other table.
    run({"UPDATE TransactionRecord AS T1,Category AS T2 SET T1.CategoryNumber=T2.CategoryNumber "
         "WHERE T2.CategoryName='food' AND T1.AccountNumber= 1"});
    EXPECT_EQ(column("SELECT CategoryNumber FROM TransactionRecord ORDER BY TransactionRecordNumber", "CategoryNumber"),
              QStringList({"1", "", "1"}));

    // DELETE T1.* over a join with an OR: rows of the marked transactions and of account 2.
    run({"UPDATE TransactionRecord SET TransactionRecordType= 128 WHERE TransactionRecordNumber= 3"});
    run({"DELETE T1.* FROM BalanceInfo AS T1,TransactionRecord AS T2 WHERE (T1.TransactionRecordNumber=T2.TransactionRecordNumber "
         "AND T2.TransactionRecordType= 128) OR T1.AccountNumber= 2"});
    EXPECT_EQ(column("SELECT Balance FROM BalanceInfo", "Balance"), QStringList({"10"}));
    // The `DELETE *` form removes the one remaining row, the account-1 row with balance 10.
    run({"DELETE * FROM BalanceInfo WHERE AccountNumber=1"});
    EXPECT_EQ(scalar("SELECT count(*) FROM BalanceInfo").toLong(), 0);
}

// Text with a quote, a double quote, a semicolon and a comment marker passes through `?`
// parameters and is stored verbatim. The uppercase lookup still finds it because text compares
// ignore case.
TEST_F(DbTest, UserTextIsBoundNotJoined) {
    createLedger();
    const QString name = QStringLiteral("O'Brien\"; DROP TABLE Payee; --");
    db->Execute("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)", dao::Params{1, name}, dao::dbFailOnError);
    auto rs = db->OpenRecordset("SELECT * FROM Payee WHERE PayeeName=?", dao::Params{name.toUpper()});
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("PayeeName").toString(), name);
    // An amount bound against a currency field is compared as an amount.
    addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 12.5);
    // 12.5 bound as a double against the currency field `Total` matches the stored amount 12.5.
    EXPECT_EQ(db->OpenRecordset("SELECT * FROM TransactionRecord WHERE Total=?", dao::Params{12.5})->RecordCount(), 1);
    EXPECT_EQ(db->OpenRecordset("SELECT * FROM TransactionRecord WHERE TransactionDate=?", dao::Params{rt::DateSerial(2002, 8, 5)})->RecordCount(), 1);
    // A `?` with no parameter supplied is refused when the recordset is opened.
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT * FROM Payee WHERE PayeeName=?"); }), dao::err::TooFewParameters);
}

TEST_F(DbTest, StatementsThatCannotRunAreRefused) {
    createLedger();
    struct Case { const char* sql; long error; };
    // An unknown field name in `SET` is reported as `TooFewParameters`, the same error as an
    // unbound `?`. A `SELECT` is refused by `Execute`, which only runs statements that change
    // data. Multi-row `VALUES`, text after `VALUES`, and month 13 are refused as syntax errors.
    const Case cases[] = {
        {"", dao::err::InvalidSqlStatement},
        {"   ", dao::err::InvalidSqlStatement},
        {"SELECT * FROM Account", dao::err::CannotExecuteSelect},
        {"DELETE FROM NoSuchTable", dao::err::TableNotFound},
        {"UPDATE Account SET NoSuchField=1", dao::err::TooFewParameters},
        {"UPDATE Account SET AccountName='x' WHERE", dao::err::SyntaxError},
        {"INSERT INTO Payee VALUES ('unterminated)", dao::err::SyntaxError},
        {"INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (1,'a'),(2,'b')", dao::err::SyntaxError},
        {"INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (1,'a') x", dao::err::SyntaxError},
        {"SELECT * FROM Account WHERE OpeningDate=#13/45/2002#", dao::err::SyntaxError},
        {"PRAGMA key='x'", dao::err::InvalidSqlStatement},
    };
    // `EXPECT_EQ` rather than `ASSERT`, so every case is checked and each failure names its SQL.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { db->Execute(c.sql); }), c.error) << c.sql;
    // `OpenRecordset` refuses an empty statement with the same error `Execute` gives.
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(""); }), dao::err::InvalidSqlStatement);
}
