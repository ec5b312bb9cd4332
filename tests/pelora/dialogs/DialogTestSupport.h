#pragma once
// What the tests of the shell's dialogs share: the program's identity and an empty settings store
// for every test, the modal seam, and screenshots under the test output folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include "pelora/modGlobal.h"
#include "platform/forms/App.h"
#include "platform/forms/Settings.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "tests/support/TestSupport.h"

namespace dialogtest {

// The version the tests run the program as.
constexpr int AppMajor = 1;
constexpr int AppMinor = 58;
constexpr int AppRevision = 0;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppTitle = QStringLiteral("Lumarin");
        vbf::App::setVersionInfo(QStringLiteral("Lumarin"), QStringLiteral("Kelvo"), AppMajor, AppMinor, AppRevision);
        clearSettings();
    }

    static void clearSettings()
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, gAppTitle, gAppTitle);
        store.clear();
        store.sync();
    }

    static QString setting(const QString& section, const QString& key)
    {
        return vbf::GetSetting(gAppTitle, section, key, QStringLiteral("<none>"));
    }
    static void putSetting(const QString& section, const QString& key, const QString& value)
    {
        vbf::SaveSetting(gAppTitle, section, key, value);
    }

    QStringList prompts() const
    {
        QStringList list;
        for (const auto& m : seam.messages)
            list << m.prompt;
        return list;
    }

    rt::test::ScriptedSeam seam;
};

// Writes a picture of the window to <test-output>/pelora/dialogs/<name>.png.
inline void screenshot(QWidget& window, const QString& name)
{
    const QString folder = testsupport::outputDir() + QStringLiteral("/pelora/dialogs");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

// Makes a dialog shown by the seam the active window, as a user's click would.
inline void activate(QWidget& window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A click where a user clicks: on a check box its box (the rest of a wide check box takes no click).
inline void click(QWidget* w)
{
    if (qobject_cast<QCheckBox*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

// Replaces a text box's text as a user does: focus, select all, delete, then type (text that is not
// ASCII arrives as an input method commits it).
inline void typeInto(vbf::TextBox* box, const QString& text)
{
    QLineEdit* editor = box->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
}

} // namespace dialogtest
