#pragma once
// The program started on a small generated household file (made once per test program and
// copied for each test), with helpers to read stored rows and to drive the views' dialogs.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/support/Settle.h"
#include "tests/pelora/PeloraTestSupport.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace views29test {

// A household file of `rows` transactions, generated once per size.
inline QString householdTemplate(long rows) {
    static std::map<long, QString> made;
    static QTemporaryDir dir;
    auto it = made.find(rows);
    if (it != made.end())
        return it->second;
    const QString path = dir.path() + QStringLiteral("/household-%1.zel").arg(rows);
    zelbench::generateHousehold(path, rows);
    made[rows] = path;
    return path;
}

class Views29Test : public peloratest::PeloraTest {
protected:
    // Starts the program on a copy of the generated household.
    void startOnHousehold(long rows = 600) {
        const QString path = folder() + QStringLiteral("household.zel");
        ASSERT_TRUE(QFile::copy(householdTemplate(rows), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(start(path));
        ASSERT_TRUE(gDb);
        main().setWindowState(Qt::WindowNoState);
        main().resize(1024, 720);
        testsupport::settle();
    }

    // One value of the open file.
    static rt::Variant scalar(const QString& sql) { return peloratest::scalar(sql); }
    static long count(const QString& sql) { return rt::CLng(scalar(sql)); }

    // A control of a dialog by name.
    template <class T>
    static T* child(QDialog& d, const char* name) {
        T* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QDialog& d, const char* button) { child<vbf::CommandButton>(d, button)->click(); }

    // Saves a picture of the main window under the test output folder's pelora/.
    void screenshot(const QString& name) {
        EXPECT_TRUE(testsupport::settle(&main()));
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + QLatin1Char('/') + name));
    }
};

} // namespace views29test
