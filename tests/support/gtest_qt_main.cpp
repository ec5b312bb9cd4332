// Entry point of every test program: a QApplication on the offscreen platform (unless the
// environment names another), so that widget tests can run headless beside library tests.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumarin");
    QApplication::setOrganizationName("Lumarin");
    // Settings written by tests go to a test location, never to the user's own store.
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(LUMARIN_TEST_OUTPUT_DIR_DEFAULT);
    return RUN_ALL_TESTS();
}
