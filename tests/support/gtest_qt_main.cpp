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

QString testsupport::outputDir() { return QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT); }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program has a home and a runtime folder of its own: settings in test mode, the
    // program's data folder and the per-user single-instance lock live there, and test programs
    // running side by side must neither share them nor see each other as a running copy. A child
    // process started by a test inherits both, so a test can still start a second copy.
    static QTemporaryDir homeDir(QDir::tempPath() + "/lumarin-test-home-XXXXXX");
    static QTemporaryDir runtimeDir(QDir::tempPath() + "/lumarin-test-runtime-XXXXXX");
    if (homeDir.isValid())
        qputenv("HOME", homeDir.path().toLocal8Bit());
    if (runtimeDir.isValid()) {
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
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
