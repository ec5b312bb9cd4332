#pragma once
// The window tests that start on the sample household a user first meets: a copy of the sample the
// build wrote, the program started on it, the main window shown active at 1600 × 1000.
#include "tests/pelora/PeloraTestSupport.h"

#include <QFile>

namespace peloratest {

// build/<type>/pelora/示例.zel, the sample the program copies for a user on the first start.
inline QString builtSample() {
    QString dir = QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT);
    dir.chop(QStringLiteral("test-output").size());
    return dir + QStringLiteral("pelora/示例.zel");
}

class SampleTest : public PeloraTest {
protected:
    void startOnSample() {
        const QString path = folder() + QStringLiteral("示例.zel");
        ASSERT_TRUE(QFile::copy(builtSample(), path)) << builtSample().toStdString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(start(path));
        ASSERT_TRUE(gDb);
        main().setWindowState(Qt::WindowNoState);
        main().move(0, 0);
        main().resize(1600, 1000);
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
};

} // namespace peloratest
