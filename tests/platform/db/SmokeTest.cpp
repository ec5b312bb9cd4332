/*
 * Builds a one-row Payee table, seeks key 1 through the index named by its primary key constraint,
 * and checks that the text and memo values read back unchanged.
 */
#include "DbFixture.h"

using namespace dbtest;

TEST_F(DbTest, CreateInsertSeek) {
    create();
    run({"CREATE TABLE Payee (PayeeNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,PayeeName TEXT (32) NOT NULL,Comment MEMO)",
         "INSERT INTO Payee VALUES (1,'张三','010010')"});
    auto rs = db->OpenRecordset("Payee");
    rs->setIndex("PrimaryIndex");
    rs->Seek("=", 1);
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("PayeeName").toString(), QStringLiteral("张三"));
    EXPECT_EQ(rs->Fields("Comment").toString(), QStringLiteral("010010"));
}
