// A file held by one opening while another opening of it is tried, from this process or another:
// the refused opening leaves the holder's journal alone, so that a write of the holder broken off
// later is still rolled back, and a password change of the holder keeps the file from every other
// opening from its start to its end.
#include "FaultyDisk.h"
#include "LedgerFile.h"
#include "LoopingOpener.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

class SecondOpeningTest : public LedgerFileTest {
protected:
    QString journal() const { return path() + QStringLiteral("-journal"); }

    // The exit code of a forked child running `body`, or -1 when it did not end by itself.
    template <class Fn> static int inChild(Fn body) {
        const pid_t child = ::fork();
        if (child == 0) {
            int code = 2;
            try {
                code = body();
            } catch (...) {
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SecondOpeningTest, ARefusedOpeningLeavesTheHoldersJournal) {
    makeLedger();
    reopen();
    db->Execute("UPDATE Account SET AccountName='改' WHERE AccountNumber=1");
    ASSERT_TRUE(QFileInfo::exists(journal())) << "the holder keeps its journal between writes";
    ASSERT_TRUE(QFile::link(dir.path(), dir.path() + QStringLiteral("-linked")));
    ASSERT_TRUE(QFile::link(path(), path("link.zel")));
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(path("hard.zel")).constData()), 0);
    const QString openers[] = {path(), dir.path() + QStringLiteral("-linked/test.zel"), path("link.zel"), path("hard.zel")};
    for (const QString& name : openers) {
        EXPECT_EQ(errorOf([&] { ws().OpenDatabase(name, true, false, connect()); }), dao::err::FileInUse)
            << name.toStdString();
        EXPECT_EQ(errorOf([&] { ws().OpenDatabase(name, true, false, connect("wrong")); }), dao::err::FileInUse);
        EXPECT_TRUE(QFileInfo::exists(journal())) << "after an opening of " << name.toStdString();
    }
    // Another program's opening.
    EXPECT_EQ(inChild([&] {
                  return errorOf([&] { ws().OpenDatabase(path(), true, false, connect()); }) == dao::err::FileInUse ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(QFileInfo::exists(journal())) << "after another program's opening";
    EXPECT_NO_THROW(db->Execute("UPDATE Account SET AccountName='改' WHERE AccountNumber=2"));
    QFile::remove(dir.path() + QStringLiteral("-linked"));
}

// The holder, another process, is ended in the middle of a write after a second opening was
// refused: before one of the write's file operations (journal, file pages, syncs), in turn. Each
// time the file opens and holds what it held before the write or everything the write wrote.
TEST_F(SecondOpeningTest, AWriteBrokenOffAfterARefusedOpeningLeavesTheFileBeforeOrAfter) {
    makeLedger();
    const QByteArray original = fileBytes(path());
    const QString before = contentsWith(kPassword);
    const QString counts = dir.filePath("operations.txt");
    // The holder opens the file, lets the test try its opening, then writes in one transaction and
    // ends itself before its operation killAt (0: never; it then tells how many it made).
    const auto brokenWrite = [&](long killAt) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            faultydisk::Disk disk(dir.path());
            try {
                auto file = ws().OpenDatabase(path(), true, false, connect());
                // A first write, as every opening of the program makes (this one changes no value):
                // the journal is there from now on.
                file->Execute("UPDATE Account SET OpeningBalance=0 WHERE AccountNumber=1");
                char c = 0;
                if (::write(ready[1], "r", 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(3);
                faultydisk::state().operations = 0;
                disk.beforeOperation([killAt](long n) {
                    if (n == killAt) ::_exit(9);
                });
                ws().BeginTrans();
                file->Execute("UPDATE TransactionRecord SET Total=Total+1");
                file->Execute("UPDATE Account SET AccountName='改' WHERE AccountNumber=2");
                ws().CommitTrans();
                if (killAt == 0) {
                    QFile out(counts);
                    if (out.open(QIODevice::WriteOnly)) out.write(QByteArray::number(qlonglong(disk.operations())));
                }
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);  // no close: a program ended closes nothing
        }
        ::close(ready[1]);
        ::close(go[0]);
        char c = 0;
        const bool started = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (started) {
            EXPECT_EQ(errorOf([&] { ws().OpenDatabase(path(), true, false, connect()); }), dao::err::FileInUse);
            EXPECT_TRUE(QFileInfo::exists(journal())) << "the refused opening leaves the holder's journal";
            if (::write(go[1], "g", 1) != 1) ADD_FAILURE();
        }
        ::close(go[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto restore = [&] {
        QFile::remove(journal());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(original), original.size());
    };
    ASSERT_EQ(brokenWrite(0), 0);
    const QString after = contentsWith(kPassword);
    ASSERT_NE(after, before);
    long total = 0;
    {
        QFile in(counts);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        total = in.readAll().toLong();
    }
    ASSERT_GT(total, 10);
    // Two points of the journal's part, and every one of the last quarter, where the file's own
    // pages are written over.
    QList<long> points{1, total / 2};
    for (long n = total * 3 / 4; n <= total; ++n) points << n;
    int beforeSeen = 0;
    for (long killAt : points) {
        restore();
        ASSERT_EQ(brokenWrite(killAt), 9) << "killed at operation " << killAt << " of " << total;
        const QString found = contentsWith(kPassword);
        ASSERT_TRUE(found == before || found == after)
            << "killed at operation " << killAt << " of " << total << ": " << found.left(200).toStdString();
        beforeSeen += found == before;
    }
    EXPECT_GT(beforeSeen, 0);
}

// Another program (another login's, which the program's one-copy rule does not see) tries to open
// the file over and over while the holder changes the password several times, each change slowed
// at its steps: every opening is refused, every change is done, and the holder writes on after.
TEST_F(SecondOpeningTest, APasswordChangeKeepsTheFileFromAnotherOpeningThroughout) {
    makeLedger();
    const QString before = contentsWith(kPassword);
    reopen();
    const QStringList passwords{kPassword, "pw-1", "pw-2", "pw-3"};
    LoopingOpener other([&](long n) {
        // Both passwords of the moment: the opening must be refused, not merely fail to read.
        ws().OpenDatabase(path(), true, false, connect(passwords[int(n % passwords.size())]))->Close();
        return true;
    });
    dao::Connection::rekeyStepHook() = [](const char*) { ::usleep(20000); };
    for (int i = 1; i < passwords.size(); ++i) {
        EXPECT_NO_THROW(db->NewPassword(passwords[i - 1], passwords[i])) << "change " << i;
        EXPECT_NO_THROW(db->NewPassword(passwords[i], passwords[i])) << "the password in force is the new one";
        EXPECT_NO_THROW(db->Execute(QStringLiteral("UPDATE Account SET AccountName='改%1' WHERE AccountNumber=2").arg(i)))
            << "a write after change " << i;
    }
    dao::Connection::rekeyStepHook() = nullptr;
    EXPECT_EQ(other.stop(), 0) << "openings of the other program that were let in";
    EXPECT_EQ(contentsWith(passwords.last()), QString(before).replace("现金", "改3"));
    EXPECT_EQ(folderEntries(), QStringList({"test.zel"}));
}
