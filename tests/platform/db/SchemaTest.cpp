// The schema statements of the data file as written: types, ranges, byte limits, keys,
// references (also those added by ALTER TABLE) and the counter.
#include "DbFixture.h"

using namespace dbtest;

TEST_F(DbTest, LedgerSchemaKeepsTablesAndNamedIndexes) {
    createLedger();
    // CommonInfo must be the first table listed. The names joined with commas must not contain
    // "lumarin" anywhere.
    const QStringList tables = db->TableDefs();
    EXPECT_EQ(tables.first(), "CommonInfo");
    EXPECT_TRUE(tables.contains("TransactionRecord"));
    EXPECT_FALSE(tables.join(',').contains("lumarin"));

    struct Case { const char* table; const char* index; };
    // Each named index must be accepted by setIndex on its own table. PrimaryIndex is listed on
    // two tables, so index names belong to their table.
    for (Case c : {Case{"Account", "PrimaryIndex"}, Case{"Account", "AccountType_AccountNameIndex"},
                   Case{"Account", "Account_CurrTransactionRecordNumberIndex"},
                   Case{"CommonInfo", "CommonInfo_LastOpenedAccountNumberIndex"},
                   Case{"SplitTransactionInfo", "SplitTransactionRecordNumberIndex"},
                   Case{"TransactionRecord", "TransactionRecord_AccountNumberIndex"},
                   Case{"PriceRecord", "PrimaryIndex"}}) {
        auto rs = db->OpenRecordset(c.table);
        EXPECT_NO_THROW(rs->setIndex(c.index)) << c.table << "." << c.index;
    }
    // IndexNames finds the table from a lowercase name. It lists only that table's indexes, so an
    // index of TransactionRecord is absent.
    const QStringList accountIndexes = db->IndexNames("account");
    EXPECT_TRUE(accountIndexes.contains("PrimaryIndex"));
    EXPECT_TRUE(accountIndexes.contains("AccountType_AccountNameIndex"));
    EXPECT_FALSE(accountIndexes.contains("TransactionRecord_AccountNumberIndex"));
    // An index created later by SQL shows up in IndexNames at once.
    db->Execute("CREATE INDEX LaterIndex ON Account (NextCheckNumber)");
    EXPECT_TRUE(db->IndexNames("Account").contains("LaterIndex"));
    EXPECT_EQ(errorOf([&] { db->IndexNames("NoSuchTable"); }), dao::err::TableNotFound);
    auto rs = db->OpenRecordset("Account");
    EXPECT_EQ(errorOf([&] { rs->setIndex("NoSuchIndex"); }), dao::err::NotAnIndex);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("NoSuchTable"); }), dao::err::TableNotFound);
    // Creating a table under a name that already exists raises TableExists.
    EXPECT_EQ(errorOf([&] { db->Execute("CREATE TABLE Payee (X SHORT)"); }), dao::err::TableExists);
}

// Each value refused by its field, through a recordset and through SQL, with the engine's number.
TEST_F(DbTest, FieldRulesRefuseWithTheEngineNumbers) {
    createLedger();
    // sql holds the refused value written as an SQL literal. A null sql means the case runs
    // through the recordset only.
    struct Case { const char* field; rt::Variant value; long error; const char* sql; };
    // By these cases, AccountType takes 0 to 255, AccountNumber tops out below 32768 and
    // CurrTransactionRecordNumber below 2147483648. NextCheckNumber refuses nine ASCII bytes, and
    // it refuses five Chinese characters, which are ten bytes against the eight that four
    // characters fill.
    const Case cases[] = {
        {"AccountType", 256, dao::err::NumericOverflow, "256"},
        {"AccountType", -1, dao::err::NumericOverflow, "-1"},
        {"AccountNumber", 32768, dao::err::NumericOverflow, "32768"},
        {"CurrTransactionRecordNumber", 2147483648.0, dao::err::NumericOverflow, "2147483648"},
        {"NextCheckNumber", "123456789", dao::err::FieldTooSmall, "'123456789'"},
        {"NextCheckNumber", QStringLiteral("五个汉字呀"), dao::err::FieldTooSmall, "'五个汉字呀'"},
        {"AccountName", rt::Variant::null(), dao::err::NullNotAllowed, "NULL"},
        {"AccountType", "abc", dao::err::ConversionError, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts a new row with valid values in the required fields, so only the case's
        // own field can make the write fail.
        auto rs = db->OpenRecordset("Account");
        rs->AddNew();
        rs->setField("AccountNumber", 50);
        rs->setField("AccountName", "新帐户");
        rs->setField("OpeningBalance", 0);
        rs->setField("Balance", 0);
        rs->setField("AccountType", 1);
        // The refusal may come from setField or from Update. Both sit inside one errorOf, so the
        // case passes whichever of them raises the number.
        const long viaRecordset = errorOf([&] {
            rs->setField(c.field, c.value);
            rs->Update();
        });
        EXPECT_EQ(viaRecordset, c.error) << c.field;
        // Dropping the pending new row lets the next case start again on a fresh AddNew.
        rs->CancelUpdate();
        if (!c.sql) continue;
        QString sql = QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance,%1) "
                                     "VALUES (51,1,'X',0,0,%2)").arg(c.field, QString::fromUtf8(c.sql));
        // An INSERT would name these three columns twice, because they are already among its
        // columns. So an UPDATE of the existing account 1 is used for them instead.
        if (QString(c.field) == "AccountNumber" || QString(c.field) == "AccountType" || QString(c.field) == "AccountName")
            sql = QStringLiteral("UPDATE Account SET %1=%2 WHERE AccountNumber=1").arg(c.field, QString::fromUtf8(c.sql));
        // With dbFailOnError, Execute raises the engine's error, so it can be compared with the
        // recordset's.
        EXPECT_EQ(errorOf([&] { db->Execute(sql, dao::dbFailOnError); }), c.error) << qPrintable(sql);
    }
    // Four Chinese characters are eight bytes and fit TEXT (8).
    EXPECT_NO_THROW(db->Execute("UPDATE Account SET NextCheckNumber='四个汉字' WHERE AccountNumber=1", dao::dbFailOnError));
}

TEST_F(DbTest, KeysAndReferencesAreEnforced) {
    createLedger();
    struct Case { const char* sql; long error; };
    // 'FOOD' clashes with the type 1 row 'Food', though the letter case differs. The third value
    // is CategoryType, so the same name under type 0 is accepted below.
    const Case cases[] = {
        // primary key and a name unique within its type, without regard to letter case
        {"INSERT INTO Category VALUES (1,0,0,'Other',NULL)", dao::err::DuplicateKey},
        {"INSERT INTO Category VALUES (9,0,1,'FOOD',NULL)", dao::err::DuplicateKey},
        {"INSERT INTO Category VALUES (NULL,0,1,'Nothing',NULL)", dao::err::NullNotAllowed},
        // references, also those added by ALTER TABLE
        {"INSERT INTO SubCategory VALUES (1,99,'x',NULL)", dao::err::RelatedRecordRequired},
        {"UPDATE CommonInfo SET LastOpenedAccountNumber=99", dao::err::RelatedRecordRequired},
        {"UPDATE Account SET CurrTransactionRecordNumber=12345 WHERE AccountNumber=1", dao::err::RelatedRecordRequired},
    };
    // Each statement runs with dbFailOnError so that its refusal raises the expected number.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { db->Execute(c.sql, dao::dbFailOnError); }), c.error) << c.sql;
    // The same name in another type, and a reference that exists, are accepted.
    run({"INSERT INTO Category VALUES (9,0,0,'FOOD',NULL)", "INSERT INTO SubCategory VALUES (1,1,'Lunch',NULL)",
         "UPDATE CommonInfo SET LastOpenedAccountNumber=1"});
    // A referenced row cannot be deleted (no cascades), through SQL or a recordset.
    EXPECT_EQ(errorOf([&] { db->Execute("DELETE FROM Category WHERE CategoryNumber=1", dao::dbFailOnError); }),
              dao::err::RelatedRecordsExist);
    // The seek makes category 1 current. The refused Delete leaves that row in place and current,
    // and its name still reads "Food".
    auto rs = db->OpenRecordset("Category");
    rs->setIndex("PrimaryIndex");
    rs->Seek("=", 1);
    EXPECT_EQ(errorOf([&] { rs->Delete(); }), dao::err::RelatedRecordsExist);
    EXPECT_EQ(rs->Fields("CategoryName").toString(), "Food");
}

TEST_F(DbTest, CounterNeverGivesANumberTwice) {
    createLedger();
    // Deleting b, the highest number, and then reopening the file must not let the counter give b
    // again. So c must come out above b.
    const long a = addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 5), 10);
    const long b = addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 6), 20);
    EXPECT_GT(b, a);
    db->Execute(QStringLiteral("DELETE * FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(b));
    reopen();
    const long c = addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 8, 7), 30);
    EXPECT_GT(c, b);
    auto rs = db->OpenRecordset("TransactionRecord");
    rs->AddNew();
    // The counter field refuses a value even on a new row.
    EXPECT_EQ(errorOf([&] { rs->setField("TransactionRecordNumber", 5); }), dao::err::FieldCannotBeUpdated);
}

TEST_F(DbTest, MemoKeepsDigitsAsText) {
    createLedger();
    // Leading zeros must survive both an SQL insert and a recordset write, and the value reads
    // back as a String rather than a number.
    run({"INSERT INTO Payee (PayeeNumber,PayeeName,PC) VALUES (1,'邮局','010010')"});
    auto rs = db->OpenRecordset("Payee");
    rs->AddNew();
    rs->setField("PayeeNumber", 2);
    rs->setField("PayeeName", "银行");
    rs->setField("PC", "007");
    rs->Update();
    EXPECT_EQ(column("SELECT PC FROM Payee ORDER BY PayeeNumber", "PC"), QStringList({"010010", "007"}));
    EXPECT_EQ(scalar("SELECT PC FROM Payee WHERE PayeeNumber=1").vartype(), rt::VarType::String);
}

// An index of the rows holding one value: statements find those rows, a table recordset on it
// still walks every row, and only "column=number" is taken after WHERE.
TEST_F(DbTest, IndexOfOneValueKeepsEveryRowReachable) {
    createLedger();
    // Three rows with Totals 1, 2 and 3. The UPDATE below marks Totals 2 and 3 with 128, leaving
    // one row at 0, which matches the two counts.
    for (int day = 1; day <= 3; ++day) addTransaction(1, rt::Variant::null(), rt::DateSerial(2002, 1, day), day);
    db->Execute("UPDATE TransactionRecord SET TransactionRecordType=128 WHERE Total>=2", dao::dbFailOnError);
    db->Execute("CREATE INDEX MarkedIndex ON TransactionRecord (TransactionRecordType) WHERE TransactionRecordType=128",
                dao::dbFailOnError);
    EXPECT_EQ(scalar("SELECT count(*) FROM TransactionRecord WHERE TransactionRecordType=128").toLong(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM TransactionRecord WHERE TransactionRecordType=0").toLong(), 1);

    auto rs = db->OpenRecordset("TransactionRecord");
    rs->setIndex("MarkedIndex");
    // Seeking 0 on the index of marked rows still finds the unmarked row, so a table recordset on
    // this index reaches every row.
    rs->Seek("=", 0);
    EXPECT_FALSE(rs->NoMatch());
    rs->Close();

    // These are refused: a comparison other than =, an unknown field, and trailing text. Only a
    // nonzero error is required.
    for (const char* bad : {"CREATE INDEX Bad1 ON TransactionRecord (TransactionType) WHERE TransactionType>1",
                            "CREATE INDEX Bad2 ON TransactionRecord (TransactionType) WHERE NoSuchField=1",
                            "CREATE INDEX Bad3 ON TransactionRecord (TransactionType) junk"})
        EXPECT_NE(errorOf([&] { db->Execute(bad, dao::dbFailOnError); }), 0) << bad;
    db->Execute("DROP INDEX MarkedIndex ON TransactionRecord", dao::dbFailOnError);
    auto again = db->OpenRecordset("TransactionRecord");
    // After DROP INDEX, the name is no longer an index of the table.
    EXPECT_EQ(errorOf([&] { again->setIndex("MarkedIndex"); }), dao::err::NotAnIndex);
}
