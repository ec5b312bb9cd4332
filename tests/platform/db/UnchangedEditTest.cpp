// An edit that sets fields to what the row holds writes nothing (the change stamp stays), while
// any real change, down to a letter's case or a currency's last ten-thousandth, is written.
#include "DbFixture.h"

using namespace dbtest;

TEST_F(DbTest, AnEditThatChangesNothingWritesNothing) {
    createLedger();
    // Gives row 3 a four-decimal balance and a check number, so the edit below can write back
    // exactly what the row already holds.
    run({"UPDATE Account SET Balance=12.3456,NextCheckNumber='A1' WHERE AccountNumber=3"});
    // Runs the same checks through a table recordset positioned by an index seek and through a
    // dynaset positioned by FindFirst.
    for (const int type : {dao::dbOpenTable, dao::dbOpenDynaset}) {
        auto rs = db->OpenRecordset("Account", type);
        if (type == dao::dbOpenTable) {
            rs->setIndex("PrimaryIndex");
            rs->Seek("=", 3);
        } else {
            rs->FindFirst("AccountNumber=3");
        }
        // Every setField below repeats the row's current value, a null date included, so the
        // Update and the commit are expected to leave this stamp where it was.
        const quint64 before = db->ChangeStamp();
        ws().BeginTrans();
        rs->Edit();
        rs->setField("AccountName", "Visa");
        rs->setField("Balance", rt::Currency::fromDouble(12.3456));
        rs->setField("OpeningDate", rt::Variant::null());
        rs->setField("NextCheckNumber", "A1");
        rs->Update();
        ws().CommitTrans();
        EXPECT_EQ(db->ChangeStamp(), before) << type;
        EXPECT_EQ(rs->Fields("AccountName").toString(), "Visa") << type;

        struct Change { const char* field; rt::Variant value; const char* stored; };
        // Each case changes one field by the smallest step: only a letter's case, one
        // ten-thousandth of currency, text to null (read back as an empty string), then the
        // original case again.
        for (const Change& c : {Change{"AccountName", "VISA", "VISA"},
                                Change{"Balance", rt::Currency::fromDouble(12.3457), "12.3457"},
                                Change{"NextCheckNumber", rt::Variant::null(), ""},
                                Change{"AccountName", "Visa", "Visa"}}) {
            const quint64 stamp = db->ChangeStamp();
            rs->Edit();
            rs->setField("AccountType", 4);  // unchanged beside the change
            rs->setField(c.field, c.value);
            rs->Update();
            EXPECT_NE(db->ChangeStamp(), stamp) << type << c.field;
            EXPECT_EQ(column("SELECT * FROM Account WHERE AccountNumber=3", c.field).value(0), c.stored)
                << type << c.field;
        }
        // Restores the balance and check number the cases changed, so the dynaset pass starts from
        // the same row as the table pass.
        run({"UPDATE Account SET Balance=12.3456,NextCheckNumber='A1' WHERE AccountNumber=3"});
    }
}
