// The test harness itself: every test program runs inside a QApplication on the offscreen platform.
#include <QApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Harness, RunsHeadlessInsideAnApplication) {
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
