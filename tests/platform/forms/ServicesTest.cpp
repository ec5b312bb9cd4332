// Platform services: settings written back, file dialogs raising 32755 on cancel, the help seam,
// opening pages, and fetching a text over HTTP with a time-out.
#include "FormsTestSupport.h"

#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Help.h"
#include "platform/forms/Inet.h"
#include "platform/forms/Settings.h"
#include "platform/forms/Shell.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedSeam.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

using namespace vbf;

TEST(Services, SettingsAreWrittenBackAndReadByAFreshStore) {
    // An eight-character random suffix gives each run its own empty store, so the first read falls
    // back to its default.
    const QString app = "LumarinTest" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    EXPECT_EQ(GetSetting(app, "General", "BackupToFileName", "默认"), "默认");
    SaveSetting(app, "RecentFiles", "1", "/家/账本.zel");
    SaveSetting(app, "TransactionEdit", "AutoAddPayee", "True");
    EXPECT_EQ(GetSetting(app, "RecentFiles", "1"), "/家/账本.zel");
    // Opening the INI store directly, with organization and application both set to the name,
    // shows the value stored under its section and key.
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, app, app);
    EXPECT_EQ(raw.value("TransactionEdit/AutoAddPayee").toString(), "True");
    // An empty section name is refused with rt::Error.
    EXPECT_THROW(SaveSetting(app, "", "x", "y"), rt::Error);
    // The INI file is removed so that runs leave no stores behind.
    QFile::remove(raw.fileName());
}

TEST(Services, FileDialogsPassTheirFilterAndRaise32755OnCancel) {
    // The seam answers file dialogs from a script instead of showing them, and records each
    // request in files.
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.DialogTitle = "打开";
    dlg.Filter = "Lumarin 数据文件(*.zel)|*.zel|所有文件(*.*)|*.*";
    dlg.Flags = cdlOFNHideReadOnly | cdlOFNPathMustExist | cdlOFNFileMustExist;
    dlg.CancelError = true;
    seam.answerFile("/tmp/家庭.zel");
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, "/tmp/家庭.zel");
    ASSERT_EQ(seam.files.size(), 1u);
    // Each "description|pattern" pair becomes "description (pattern)", and the pairs are joined
    // with ";;".
    EXPECT_EQ(seam.files[0].request.filter, "Lumarin 数据文件(*.zel) (*.zel);;所有文件(*.*) (*.*)");
    EXPECT_EQ(seam.files[0].request.caption, "打开");

    // The next dialog is cancelled. With CancelError set, it raises rt::err::CancelError and keeps
    // FileName as it was.
    seam.cancelFile();
    try {
        dlg.ShowSave();
        FAIL() << "a cancelled dialog with CancelError must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::CancelError);
    }
    EXPECT_EQ(dlg.FileName, "/tmp/家庭.zel") << "a cancel keeps the old name";
    // Without CancelError a cancelled dialog returns quietly.
    dlg.CancelError = false;
    seam.cancelFile();
    EXPECT_NO_THROW(dlg.ShowSave());
}

TEST(Services, HelpAndPagesGoThroughReplaceableSeams) {
    // The help seam records its last call instead of showing help.
    struct RecordingHelp : HelpSeam {
        QString file;
        int command = 0, context = 0;
        void showHelp(const QString& f, int cmd, int ctx) override { file = f; command = cmd; context = ctx; }
    } help;
    // setHelpSeam returns the seam it replaces, which is put back once the checks are done.
    HelpSeam* previous = setHelpSeam(&help);
    App::setHelpFile("/opt/lumarin/Pelora.hlp");
    CommonDialog dlg;
    dlg.HelpCommand = cdlHelpContext;
    dlg.HelpContext = 101;
    // The dialog has no HelpFile of its own, and the file that reaches the seam is the one set on
    // App.
    dlg.ShowHelp();
    EXPECT_EQ(help.file, "/opt/lumarin/Pelora.hlp");
    EXPECT_EQ(help.context, 101);
    setHelpSeam(previous);
    // The .hlp extension becomes a .help folder, and the page is named after the context number.
    EXPECT_EQ(helpPagePath("/opt/lumarin/Pelora.hlp", 101), "/opt/lumarin/Pelora.help/101.html");

    QStringList opened;
    // setUrlOpener returns the opener it replaces. This opener records each URL and reports
    // success.
    UrlOpener before = setUrlOpener([&](const QString& url) { opened << url; return true; });
    EXPECT_TRUE(OpenURL("mailto:support@example.com"));
    EXPECT_TRUE(OpenURL("/opt/lumarin/常见问题.html"));
    setUrlOpener(before);
    EXPECT_EQ(opened, QStringList({"mailto:support@example.com", "file:///opt/lumarin/常见问题.html"}));
}

TEST(Services, HelpWithNoBrowserToOpenItIsAnErrorTheCallerCanTell) {
    QStringList opened;
    bool browser = true;
    // The browser flag decides what the opener reports, so a missing browser can be simulated.
    UrlOpener before = setUrlOpener([&](const QString& url) { opened << url; return browser; });
    CommonDialog dlg;
    dlg.HelpFile = "/opt/lumarin/Pelora.hlp";
    dlg.HelpCommand = cdlHelpContext;
    dlg.HelpContext = 7;
    EXPECT_NO_THROW(dlg.ShowHelp());
    browser = false;
    try {
        // With the opener failing, ShowHelp raises errHelpFailed, and its description mentions the
        // browser.
        dlg.ShowHelp();
        ADD_FAILURE() << "no error without a browser";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), errHelpFailed);
        EXPECT_TRUE(e.description().contains("浏览器")) << e.description().toStdString();
    }
    setUrlOpener(before);
    // The topic's page is missing: the index page is opened instead.
    EXPECT_EQ(opened, QStringList({"file:///opt/lumarin/Pelora.help/index.html", "file:///opt/lumarin/Pelora.help/index.html"}));
}

namespace {
// A one-request HTTP server: answers with `body`, or never answers when body is empty.
struct TinyServer {
    QTcpServer server;
    QList<QTcpSocket*> held;
    explicit TinyServer(const QByteArray& body) {
        // The server listens on a port the system picks on localhost; url() reads that port back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, body] {
            QTcpSocket* s = server.nextPendingConnection();
            held << s;
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, body] {
                // A request naming /missing.txt always gets a 404 and a close, whatever the body.
                const bool missing = s->readAll().contains("/missing.txt");
                if (missing) {
                    s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot Found");
                    s->disconnectFromHost();
                    return;
                }
                // With an empty body nothing is written and the socket stays open, so the client
                // can only time out.
                if (body.isEmpty())
                    return;
                // Content-Length is body.size() in bytes, so the multi-byte UTF-8 ending is
                // counted correctly.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                         "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/lvi.txt").arg(server.serverPort()); }
};
} // namespace

TEST(Services, HttpFetchReturnsTheTextAndTimesOut) {
    const QByteArray lvi = "Lumarin Latest Version Info\r\n1\r\n2\r\n0\r\n";
    TinyServer ok(lvi + QByteArray("新功能"));
    int ticks = 0;
    // The timer ticks every 5 ms. Counting ticks shows whether the event loop kept running while
    // OpenURL blocked.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    Inet inet;
    EXPECT_EQ(inet.OpenURL(ok.url()), QString::fromUtf8(lvi) + "新功能");
    EXPECT_EQ(inet.ResponseCode(), 200);

    TinyServer silent("");
    // A short time-out against the silent server must raise errRequestTimedOut. More than ten
    // ticks means at least about 50 ms passed with timers still firing.
    inet.RequestTimeout = 1;
    try {
        (void)inet.OpenURL(silent.url());
        FAIL() << "a server that never answers must time out";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), errRequestTimedOut);
    }
    // No status line ever arrived, so ResponseCode is 0.
    EXPECT_EQ(inet.ResponseCode(), 0) << "no server answered";
    EXPECT_GT(ticks, 10) << "the window's timers kept running while the fetch waited";
    EXPECT_THROW((void)inet.OpenURL("not a url"), rt::Error);

    // A server that answers that the file is not there: an error, and the server's status.
    EXPECT_THROW((void)inet.OpenURL(QString(ok.url()).replace("lvi.txt", "missing.txt")), rt::Error);
    // The 404 is still recorded even though OpenURL raised.
    EXPECT_EQ(inet.ResponseCode(), 404);
}

TEST(Services, PrintDialogReportsTheSelectionChoiceAndRaises32755OnCancel) {
    rt::test::ScriptedSeam seam;
    CommonDialog dlg;
    dlg.CancelError = true;
    // The cdlPDSelection flag makes the dialog open with Selection as its print range, which the
    // scripted handler checks before accepting.
    dlg.Flags = cdlPDReturnDC | cdlPDNoPageNums | cdlPDSelection; // text is selected: offer to print it
    seam.onDialog([](QDialog& d) {
        EXPECT_EQ(static_cast<QPrintDialog&>(d).printRange(), QAbstractPrintDialog::Selection) << "preselected";
        d.accept();
    });
    dlg.ShowPrinter();
    // Keeping the selection leaves the flag set and sets the printer's range to Selection.
    EXPECT_TRUE(dlg.Flags & cdlPDSelection) << "the user kept the selection";
    EXPECT_EQ(dlg.printer()->printRange(), QPrinter::Selection);
    dlg.Flags &= ~cdlPDSelection; // nothing selected this time
    seam.onDialog([](QDialog& d) { d.accept(); });
    dlg.ShowPrinter();
    EXPECT_FALSE(dlg.Flags & cdlPDSelection);
    // A rejected print dialog with CancelError set raises the same number that the file comment
    // gives for a cancel.
    seam.onDialog([](QDialog& d) { d.reject(); });
    EXPECT_EQ(formstest::errorNumberOf([&] { dlg.ShowPrinter(); }), 32755);
}

TEST(Services, AnotherRunningCopyIsAPreviousInstance) {
    // Another copy of the program holds the per-user lock.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(dir);
    // This lock in the runtime folder, named after the application, stands for the other copy.
    // tryLock(0) takes it at once without waiting.
    QLockFile other(dir + "/" + QCoreApplication::applicationName() + ".instance.lock");
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_TRUE(App::PrevInstance());
    EXPECT_TRUE(App::PrevInstance()) << "the answer stays for the process";
    // Command returns the command line as it was set, quotes and spaces kept.
    setCommandLine("\"/home/用户/我的 账本.zel\"");
    EXPECT_EQ(Command(), "\"/home/用户/我的 账本.zel\"");
}
