// Entry point of every test program: a QApplication on the offscreen platform (unless the
// environment names another), so that widget tests can run headless beside library tests.
#include "platform/runtime/Application.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

QString testsupport::outputDir() { return QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT); }

namespace {

// The test program's temporary folder and the process that owns it (a forked child that exits
// leaves its parent's folder alone).
QByteArray gTempFolder;
pid_t gTempFolderOwner = 0;

void removeTempFolderAtExit() {
    if (!gTempFolder.isEmpty() && ::getpid() == gTempFolderOwner)
        QDir(QFile::decodeName(gTempFolder)).removeRecursively();
}

// Removes the folder once this process has ended, however it ends (a failed check, an abort, a
// sanitizer's stop, a kill): a small shell waits on a pipe that only this process holds open, and
// the system closes it when the process ends.
void removeWhenEnded(const QByteArray& folder) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t guard = ::fork();
    if (guard == 0) {
        ::dup2(ends[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setsid();
        ::execl("/bin/sh", "sh", "-c", "cat >/dev/null; rm -rf -- \"$0\"", folder.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[0]);
    if (guard < 0)
        ::close(ends[1]);
}

// Folders whose remover was killed too (a time-out kills the program and the processes it
// started): "lumarin-test-<pid>-XXXXXX" whose process no longer runs.
void removeFoldersOfEndedPrograms(const QString& base) {
    const QStringList left = QDir(base).entryList({QStringLiteral("lumarin-test-*-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : left) {
        bool isNumber = false;
        const qint64 pid = name.section(QLatin1Char('-'), 2, 2).toLongLong(&isNumber);
        if (isNumber && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) < 0 && errno == ESRCH)
            QDir(base + QLatin1Char('/') + name).removeRecursively();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program has a temporary folder of its own, removed when the program ends, also
    // when a test fails, the program aborts, a sanitizer stops it or it is killed: it is the
    // temporary folder of everything the program and the processes it starts write (TMPDIR, which
    // QDir::tempPath(), QTemporaryDir and SQLite follow), so that no test leaves a file behind.
    // The home and the runtime folder lie in it: settings in test mode, the program's data folder
    // and the per-user single-instance lock live there, and test programs running side by side
    // must neither share them nor see each other as a running copy. A child process started by a
    // test inherits both, so a test can still start a second copy.
    const QString base = QDir::tempPath();
    removeFoldersOfEndedPrograms(base);
    QTemporaryDir tempDir(base + QStringLiteral("/lumarin-test-%1-XXXXXX").arg(::getpid()));
    if (tempDir.isValid()) {
        const QByteArray path = QFile::encodeName(tempDir.path());
        tempDir.setAutoRemove(false);
        gTempFolder = path;
        gTempFolderOwner = ::getpid();
        std::atexit(removeTempFolderAtExit);
        removeWhenEnded(path);
        qputenv("TMPDIR", path);
        const QString home = tempDir.filePath(QStringLiteral("home"));
        const QString runtime = tempDir.filePath(QStringLiteral("runtime"));
        if (QDir().mkdir(home))
            qputenv("HOME", QFile::encodeName(home));
        if (QDir().mkdir(runtime)) {
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    // The platform's application object, so that tests meet the error trap the programs have.
    rt::Application app(argc, argv);
    QApplication::setApplicationName("Lumarin");
    QApplication::setOrganizationName("Lumarin");
    // Settings written by tests go to a test location, never to the user's own store.
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(testsupport::outputDir());
    return RUN_ALL_TESTS();
}
