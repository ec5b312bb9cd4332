// Workspace transactions: nesting, rollback without stale buffers, and durability when the
// writing process is killed.
#include "DbFixture.h"

#include <QRandomGenerator>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

namespace {

void addPayee(dao::Database& db, int number) {
    db.Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (%1,'P')").arg(number), dao::dbFailOnError);
}

} // namespace

TEST_F(DbTest, NestedTransactionsCommitAndRollBackByLevel) {
    createLedger();
    ws().BeginTrans();
    addPayee(*db, 1);
    ws().BeginTrans();
    addPayee(*db, 2);
    EXPECT_EQ(ws().TransactionLevel(), 2);
    ws().Rollback();  // undoes the inner level alone
    addPayee(*db, 3);
    ws().BeginTrans();
    addPayee(*db, 4);
    ws().CommitTrans();  // merges into the outer level
    ws().CommitTrans();
    EXPECT_EQ(ws().TransactionLevel(), 0);

    ws().BeginTrans();
    addPayee(*db, 5);
    ws().BeginTrans();
    addPayee(*db, 6);
    ws().CommitTrans();
    ws().Rollback();  // the outer rollback takes the committed inner level with it

    reopen();
    EXPECT_EQ(column("SELECT PayeeNumber FROM Payee ORDER BY PayeeNumber", "PayeeNumber"), QStringList({"1", "3", "4"}));
    EXPECT_EQ(errorOf([] { ws().CommitTrans(); }), dao::err::NoTransaction);
    EXPECT_EQ(errorOf([] { ws().Rollback(); }), dao::err::NoTransaction);
}

TEST_F(DbTest, RollbackLeavesNoStaleRecordBuffers) {
    createLedger();
    auto rs = db->OpenRecordset("Payee");
    rs->setIndex("PrimaryIndex");
    ws().BeginTrans();
    rs->AddNew();
    rs->setField("PayeeNumber", 1);
    rs->setField("PayeeName", "回滚");
    rs->Update();
    rs->Seek("=", 1);
    ASSERT_FALSE(rs->NoMatch());
    rs->Edit();
    rs->setField("PayeeName", "pending");
    ws().Rollback();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), dao::err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->Fields("PayeeName"); }), dao::err::RecordDeleted);
    rs->MoveFirst();
    EXPECT_TRUE(rs->EOF_());
}

// A child process writes batches of rows, one transaction each, and is killed at a random
// moment. The reopened file holds whole batches only and passes the integrity check.
TEST_F(DbTest, KilledWriterLeavesLastCommittedState) {
    create();
    run({"CREATE TABLE Log (N COUNTER CONSTRAINT PrimaryIndex PRIMARY KEY,Batch LONG NOT NULL,Filler MEMO)"});
    db->Close();
    constexpr int kRows = 200;
    for (int round = 0; round < 3; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            try {
                auto child = ws().OpenDatabase(path(), true, false, connect());
                for (int batch = 1;; ++batch) {
                    ws().BeginTrans();
                    for (int i = 0; i < kRows; ++i)
                        child->Execute("INSERT INTO Log (Batch,Filler) VALUES (?,?)",
                                       dao::Params{batch + round * 100000, QString(300, QChar(u'账'))});
                    ws().CommitTrans();
                    if (batch == 2 && write(ready[1], "r", 1) != 1) _exit(2);
                }
            } catch (...) {
            }
            _exit(1);
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(10000 + QRandomGenerator::global()->bounded(150000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        reopen();
        const long rows = scalar("SELECT count(*) FROM Log").toLong();
        const long batches = scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT Batch FROM Log)")).toLong();
        EXPECT_EQ(rows, batches * kRows) << "round " << round;
        EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM Log WHERE Batch>%1").arg(round * 100000)).toLong(), 2 * kRows);
        db->Close();
        EXPECT_NO_THROW(dao::DBEngine::RepairDatabase(path(), connect()));
    }
}

// A write made while a table recordset stands on a row found by a seek is committed at once: a
// process that ends right after it without closing the file leaves the write in the file.
TEST_F(DbTest, WriteWhileARowIsCurrentIsDurable) {
    createLedger();
    addPayee(*db, 1);
    db->Close();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            auto child = ws().OpenDatabase(path(), true, false, connect());
            auto rs = child->OpenRecordset("Payee");
            rs->setIndex("PrimaryIndex");
            rs->Seek("=", 1);
            child->Execute("UPDATE Payee SET PayeeName='written' WHERE PayeeNumber=1");
            if (rs->Fields("PayeeName").toString() != "written") _exit(3);
            _exit(0);  // no close, no clean-up
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    reopen();
    EXPECT_EQ(scalar("SELECT PayeeName FROM Payee").toString(), "written");
}
