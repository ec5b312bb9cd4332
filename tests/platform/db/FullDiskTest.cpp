// Writes on a disk that fills up, and a password change killed at any moment: every write either
// completes on the disk or raises its error with the file as it was.
#include "FaultyDisk.h"
#include "LedgerFile.h"
#include "tests/platform/runtime/SmallDisk.h"

#include "platform/db/Connection.h"
#include "platform/runtime/FileSystem.h"

#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

class FullDiskTest : public LedgerFileTest {};

TEST_F(FullDiskTest, PasswordChangeOnAFullDiskLeavesTheFileAsItWas) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    reopen();
    const QByteArray bytes = fileBytes(path());
    {
        faultydisk::Disk disk(dir.path());
        disk.setFull(true);
        const long e = errorOf([&] { db->NewPassword(kPassword, "newpw"); });
        EXPECT_TRUE(e == dao::err::DiskFull || e == rt::err::DiskFull) << e;
    }
    EXPECT_EQ(fileBytes(path()), bytes) << "the file is not written at all";
    EXPECT_NO_THROW(db->NewPassword(kPassword, kPassword)) << "the old password is still the one in force";
    EXPECT_EQ(contents(), before) << "the open file is still usable";
    EXPECT_EQ(contentsWith("newpw"), QStringLiteral("error %1").arg(dao::err::InvalidPassword));
    EXPECT_EQ(contentsWith(kPassword), before);
    EXPECT_EQ(folderEntries(), QStringList({"test.zel"})) << "no copy is left behind";
}

TEST_F(FullDiskTest, PasswordChangeKeepsOpenRecordsetsWorking) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    reopen();
    auto rs = db->OpenRecordset("Account");
    rs->setIndex("PrimaryIndex");
    rs->Seek("=", 2);
    ASSERT_FALSE(rs->NoMatch());
    db->NewPassword(kPassword, "newpw");
    EXPECT_EQ(rs->Fields("AccountName").toString(), "现金");
    rs->Edit();
    rs->setField("AccountName", QStringLiteral("零钱"));
    rs->Update();
    rs->Seek("=", 3);
    EXPECT_EQ(rs->Fields("AccountName").toString(), "Visa");
    rs->Close();
    EXPECT_EQ(contentsWith(kPassword), QStringLiteral("error %1").arg(dao::err::InvalidPassword));
    EXPECT_EQ(contentsWith("newpw"), QString(before).replace("现金", "零钱"));
    EXPECT_EQ(folderEntries(), QStringList({"test.zel"}));
}

// The change is killed (a forked child ends itself) before file operations spread over the whole
// change and at each of its steps: each time the file opens with the old password and holds what
// it held, or opens with the new one and holds the same; the next write into the folder removes
// what the killed change left.
TEST_F(FullDiskTest, PasswordChangeKilledAtAnyMomentLeavesOneWholeFile) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    const QString counts = dir.filePath("operations.txt");
    // Runs the change in a child killed before operation killAt (0: never); its exit code.
    const auto change = [&](long killAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            faultydisk::Disk disk(dir.path());
            QList<long> steps;
            disk.beforeOperation([killAt](long n) {
                if (n == killAt) ::_exit(9);
            });
            dao::Connection::rekeyStepHook() = [&](const char*) {
                faultydisk::counted();
                steps << faultydisk::state().operations;
            };
            try {
                auto file = ws().OpenDatabase(path(), true, false, connect());
                file->NewPassword(kPassword, "newpw");
                file->Close();
            } catch (...) {
                ::_exit(2);
            }
            if (killAt == 0) {
                QFile out(counts);
                if (out.open(QIODevice::WriteOnly))
                    for (long n : steps << disk.operations()) out.write(QByteArray::number(qlonglong(n)) + ' ');
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // A whole change first, to count its operations and find its steps; then the old password back.
    ASSERT_EQ(change(0), 0);
    ASSERT_EQ(contentsWith("newpw"), before);
    db = ws().OpenDatabase(path(), true, false, connect("newpw"));
    db->NewPassword("newpw", kPassword);
    db->Close();
    db.reset();
    QList<long> points;
    {
        QFile in(counts);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        for (const QByteArray& n : in.readAll().simplified().split(' ')) points << n.toLong();
        QFile::remove(counts);
    }
    ASSERT_EQ(points.size(), 4);  // the three steps and the count of all operations
    const long total = points.takeLast();
    for (int i = 1; i < 5; ++i) points << 1 + total * i / 5;
    int oldSeen = 0, newSeen = 0;
    for (long killAt : points) {
        const int code = change(killAt);
        ASSERT_TRUE(code == 9 || code == 0) << "killed at operation " << killAt << " of " << total;
        if (contentsWith(kPassword) == before) {
            ++oldSeen;
        } else {
            ASSERT_EQ(contentsWith("newpw"), before) << "killed at operation " << killAt;
            ++newSeen;
            db = ws().OpenDatabase(path(), true, false, connect("newpw"));
            db->NewPassword("newpw", kPassword);
            db->Close();
            db.reset();
        }
        rt::RemoveLeftovers(dir.path());
        EXPECT_EQ(folderEntries(), QStringList({"test.zel"})) << "killed at operation " << killAt;
    }
    EXPECT_GT(oldSeen, 3);
    EXPECT_GT(newSeen, 0) << "killed after the copy took the file's place";
}

TEST_F(FullDiskTest, CommitOnAFullDiskRaisesAndKeepsTheFileAsItWas) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    reopen();
    {
        faultydisk::Disk disk(dir.path());
        disk.setFull(true);
        ws().BeginTrans();
        long e = 0;
        for (int i = 0; i < 2000 && e == 0; ++i)
            e = errorOf([&] { addTransaction(1, rt::Variant::null(), rt::DateSerial(2024, 2, 1), 7.5); });
        if (e == 0) e = errorOf([&] { ws().CommitTrans(); });
        EXPECT_TRUE(e == dao::err::DiskFull) << e;
        errorOf([&] { ws().Rollback(); });
        EXPECT_EQ(ws().TransactionLevel(), 0);
        EXPECT_EQ(db->connection().transactionDepth(), 0) << "no transaction is left pending on the file";
        // A write outside a transaction is refused as well.
        EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Account SET AccountName='x' WHERE AccountNumber=1"); }),
                  dao::err::DiskFull);
    }
    EXPECT_EQ(contents(), before);
    db->Execute("UPDATE Account SET AccountName='工资' WHERE AccountNumber=1");  // once there is room again
    EXPECT_EQ(contentsWith(kPassword), QString(before).replace("工资卡", "工资"));
}

TEST_F(FullDiskTest, RepairOnAFullDiskRaisesAndKeepsTheFile) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    // Rows removed leave free pages, which the rebuild gives back.
    reopen();
    db->Execute("DELETE FROM TransactionRecord WHERE Total > 100");
    const QString smaller = contents();
    db->Close();
    db.reset();
    const QByteArray bytes = fileBytes(path());
    {
        faultydisk::Disk disk(dir.path());
        disk.setFull(true);
        EXPECT_EQ(errorOf([&] { dao::DBEngine::RepairDatabase(path(), connect()); }), dao::err::DiskFull);
    }
    EXPECT_EQ(fileBytes(path()), bytes);
    EXPECT_EQ(contentsWith(kPassword), smaller);
    EXPECT_NE(smaller, before);
    EXPECT_NO_THROW(dao::DBEngine::RepairDatabase(path(), connect()));
    EXPECT_LT(fileBytes(path()).size(), bytes.size());
    EXPECT_EQ(contentsWith(kPassword), smaller);
}

TEST_F(FullDiskTest, ProperCloseLeavesNoEmptyJournal) {
    makeLedger();
    reopen();
    db->Execute("UPDATE Account SET AccountName='工资' WHERE AccountNumber=1");
    EXPECT_TRUE(QFile::exists(path() + "-journal")) << "the journal stays while the file is open";
    db->Close();
    db.reset();
    EXPECT_EQ(folderEntries(), QStringList({"test.zel"}));
}

// The same on a disk that really fills up, where one can be mounted.
TEST_F(FullDiskTest, PasswordChangeOnARealFullDiskLeavesTheFileAsItWas) {
    rt::test::SmallDisk disk("2m");
    if (!disk.mounted) GTEST_SKIP() << "no file system can be mounted here";
    makeLedger();
    const QString before = contentsWith(kPassword);
    const QString file = disk.path("test.zel");
    ASSERT_TRUE(QFile::copy(path(), file));
    db = ws().OpenDatabase(file, true, false, connect());
    const QByteArray bytes = fileBytes(file);
    ASSERT_TRUE(disk.fill());
    const long e = errorOf([&] { db->NewPassword(kPassword, "newpw"); });
    EXPECT_TRUE(e == dao::err::DiskFull || e == rt::err::DiskFull) << e;
    EXPECT_EQ(fileBytes(file), bytes);
    EXPECT_NO_THROW(db->NewPassword(kPassword, kPassword));
    EXPECT_EQ(contents(), before);
    db->Close();
    db = ws().OpenDatabase(file, true, false, connect());
    EXPECT_EQ(contents(), before);
    db->Close();
    db.reset();
    EXPECT_EQ(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"filler", "test.zel"}));
}
