#pragma once
// The program started the way a user starts it, inside the test process: a data folder of its
// own, no settings, answers to every modal question from a scripted seam, help calls recorded.
#include "pelora/frmMain.h"
#include "tests/support/Settle.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modStart.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/forms/App.h"
#include "platform/forms/Help.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "tests/pelora/UserHands.h"
#include "tests/support/TestSupport.h"
#include "zel/ZelAccessCode.h"
#include "zel/frmPassword.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace peloratest {

class RecordingHelp : public vbf::HelpSeam {
public:
    RecordingHelp() : m_previous(vbf::setHelpSeam(this)) {}
    ~RecordingHelp() override { vbf::setHelpSeam(m_previous); }
    void showHelp(const QString& file, int command, int context) override { calls.push_back({file, command, context}); }
    struct Call {
        QString file;
        int command;
        int context;
    };
    std::vector<Call> calls;

private:
    vbf::HelpSeam* m_previous;
};

// The one-copy lock lives in the runtime folder; test programs running side by side each take
// their own, so that one program's copy is never another's "second copy", and a store of
// settings of their own.
inline void privateRuntimeFolder() {
    static const QString folder = [] {
        // A fresh folder, never one named after the process number: a number comes back later in
        // a long run, and a lock left in the old folder would make this process a "second copy".
        static QTemporaryDir made(QDir::tempPath() + QStringLiteral("/lumarin-test-runtime-XXXXXX"));
        const QString dir = made.path();
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
        // The settings too: test programs of other checkouts write the same application's store.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + QStringLiteral("/config"));
        return dir;
    }();
    (void)folder;
}

inline QSettings store() {
    privateRuntimeFolder();
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Lumarin", "Lumarin");
}

inline void clearSettings() {
    QSettings s = store();
    s.clear();
    s.sync();
}

// Opens a data file directly with the engine (no library checks), and one field of its identity row.
inline dao::DatabasePtr openDirect(const QString& path, const QString& filePassword = {}) {
    return dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, zel::PasswordConnect(filePassword));
}

inline rt::Variant commonInfo(const QString& path, const QString& field) {
    dao::DatabasePtr db = openDirect(path);
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("CommonInfo"), dao::dbOpenTable);
    rs->MoveFirst();
    const rt::Variant value = rs->Fields(field);
    rs->Close();
    db->Close();
    return value;
}

// A data file made and closed the way the program closes it.
inline void makeDataFile(const QString& path) {
    clsZel zel;
    dao::DatabasePtr db = zel.CreateZel(path, zel::ZelAccessCode(), true);
    ASSERT_TRUE(db) << path.toStdString();
    zel.CloseZel(db);
}

// The windows the process keeps whatever the program does: the libraries' hidden forms, made
// once and never shown, and Qt's own tool tip.
inline bool livesAsLongAsTheProcess(const QWidget& w) {
    static const QSet<QByteArray> kept = {"frmZel", "frmZelResource", "frmRavlet", "QTipLabel"};
    return kept.contains(QByteArray(w.metaObject()->className()));
}

// Every test starts the program afresh in its own data folder and ends it through the main
// window's unload. A test process is one long run of the program: after each test nothing the
// program made may stay alive for the next one to meet.
class PeloraTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            windowsBefore.insert(w);
        ASSERT_TRUE(dataDir.isValid());
        privateRuntimeFolder();
        clearSettings();
        modStart::setDataFolder(dataDir.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath({});
    }

    void TearDown() override {
        end();
        EXPECT_EQ(windowsLeft(), QStringList()) << "windows that outlived the main window's unload";
        clearSettings();
    }

    // Starts the program; false when start-up ended it.
    bool start(const QString& commandPath = {}) {
        modStart::setCommandPath(commandPath);
        const bool started = modStart::Start();
        testsupport::settle();
        return started;
    }

    void end() {
        if (MainWindow())
            UnloadMainWindow();
        testsupport::settle();
        // The program's event loop frees unloaded forms (deleteLater) as soon as it has control
        // again; a test runs no loop of its own after its last step, so it is done here. Without
        // it every earlier test's main window, views and dialogs stayed alive, with their timers
        // and connections, until a later test happened to run a loop (a wait, a network request,
        // a menu) and freed them in the middle of that test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows made since the test began that are still alive (their class names).
    QStringList windowsLeft() const {
        QStringList left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!windowsBefore.contains(w) && !livesAsLongAsTheProcess(*w))
                left << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        return left;
    }

    frmMain& main() { return *MainWindow(); }
    // Shows the main window as the active window, as a user's desktop has it after start-up;
    // false when it never became active.
    bool activateMain() {
        main().show();
        main().activateWindow();
        QApplication::setActiveWindow(&main());
        return QTest::qWaitForWindowActive(&main());
    }
    QString folder() const { return dataDir.path() + QLatin1Char('/'); }
    // Chooses a menu item the way a user does.
    static void choose(vbf::Menu* m) { hands::choose(m); }
    int shownWindow() {
        int shown = -1;
        for (int i = 0; i < kWindowCount; ++i)
            if (main().picWindow(i)->isVisible())
                shown = i;
        return shown;
    }

    QSet<QWidget*> windowsBefore;
    QTemporaryDir dataDir;
    rt::test::ScriptedSeam seam;
    RecordingHelp help;
};

} // namespace peloratest
