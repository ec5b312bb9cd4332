// The test harness itself: every test program runs inside a QApplication on the offscreen platform,
// in a temporary folder of its own that nothing outlives.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

#include <signal.h>

TEST(Harness, RunsHeadlessInsideAnApplication) {
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

TEST(Harness, WritesOnlyIntoAFolderOfItsOwn) {
    const QString temp = QDir::tempPath();
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("lumarin-test-%1-").arg(::getpid()))) << temp.toStdString();
    QTemporaryDir made;
    EXPECT_EQ(QFileInfo(made.path()).path(), temp);
    for (const char* variable : {"TMPDIR", "HOME", "XDG_RUNTIME_DIR"})
        EXPECT_TRUE(qEnvironmentVariable(variable).startsWith(temp)) << variable;
}

// Run by the next test as a program of its own: writes into its temporary folder, tells which one
// it is, and ends the way LUMARIN_HARNESS_ENDING says.
TEST(DISABLED_HarnessChild, WritesAndEnds) {
    const QByteArray ending = qgetenv("LUMARIN_HARNESS_ENDING");
    QFile written(QDir::tempPath() + QStringLiteral("/household.zel"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("data");
    written.close();
    static QTemporaryDir kept; // a folder of the test's own, made last
    std::printf("TEMP:%s\n", QFile::encodeName(QDir::tempPath()).constData());
    std::fflush(stdout);
    if (ending == "fail")
        ADD_FAILURE() << "a failing test";
    else if (ending == "abort")
        std::abort();
    else if (ending == "sanitizer") {
        volatile int at = 4;
        char* bytes = new char[4];
        std::printf("%d\n", bytes[at]); // read past the end: the sanitizer stops the program
        delete[] bytes;
    } else if (ending == "hang")
        std::this_thread::sleep_for(std::chrono::seconds(60));
}

namespace {

struct Ending {
    const char* name;
    bool passes;
};

// Starts this program on the child test; returns its temporary folder and leaves it running when
// it hangs.
QString startChild(QProcess& child, const char* ending) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMARIN_HARNESS_ENDING"), QString::fromLatin1(ending));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DISABLED_HarnessChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted(10000))
        return {};
    QByteArray output;
    while (!output.contains("TEMP:") || output.indexOf('\n', output.indexOf("TEMP:")) < 0) {
        if (!child.waitForReadyRead(60000))
            break;
        output += child.readAllStandardOutput();
    }
    const int at = output.indexOf("TEMP:");
    return at < 0 ? QString() : QFile::decodeName(output.mid(at + 5, output.indexOf('\n', at) - at - 5));
}

// Whether the folder is gone within a few seconds (after a crash another process removes it).
bool goneSoon(const QString& folder) {
    for (int i = 0; i < 100 && QFileInfo::exists(folder); ++i)
        QThread::msleep(50);
    return !QFileInfo::exists(folder);
}

// Kills every process whose command line names the folder: the remover a program starts.
void killRemoversOf(const QString& folder) {
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(QFile::encodeName(folder)))
            ::kill(pid.toInt(), SIGKILL);
    }
}

} // namespace

TEST(Harness, LeavesNothingBehindHoweverItEnds) {
    const bool sanitized = __sanitizer_set_death_callback != nullptr;
    for (const Ending& e : {Ending{"pass", true}, Ending{"fail", false}, Ending{"abort", false}, Ending{"sanitizer", false}}) {
        if (QByteArray(e.name) == "sanitizer" && !sanitized)
            continue;
        SCOPED_TRACE(e.name);
        QProcess child;
        const QString folder = startChild(child, e.name);
        ASSERT_FALSE(folder.isEmpty()) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(folder.startsWith(QDir::tempPath() + QStringLiteral("/lumarin-test-")));
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, e.passes);
        EXPECT_TRUE(goneSoon(folder)) << folder.toStdString();
    }
    // Killed outright (as a time-out kills a program), the program's remover goes on.
    QProcess killed;
    const QString left = startChild(killed, "hang");
    ASSERT_FALSE(left.isEmpty());
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    EXPECT_TRUE(goneSoon(left)) << left.toStdString();
    // Killed with its remover, the next test program removes its folder when it starts.
    QProcess withRemover;
    const QString orphan = startChild(withRemover, "hang");
    ASSERT_FALSE(orphan.isEmpty());
    killRemoversOf(orphan);
    withRemover.kill();
    ASSERT_TRUE(withRemover.waitForFinished(10000));
    QThread::msleep(200);
    EXPECT_TRUE(QFileInfo::exists(orphan));
    QProcess next;
    EXPECT_FALSE(startChild(next, "pass").isEmpty());
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_FALSE(QFileInfo::exists(orphan)) << orphan.toStdString();
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("lumarin-test-*")}, QDir::Dirs), QStringList());
}
