// The version check against a small web server on this machine: a newer version, the same
// version, a damaged file, no server and a server that never answers.
#include "tests/pelora/dialogs/DialogTestSupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "pelora/frmCheckLatestVersionMessage.h"
#include "pelora/frmHasNewVersion.h"
#include "pelora/modLatestVersion.h"
#include "platform/forms/Shell.h"

using namespace dialogtest;

namespace {

// Answers every GET with one body (or never, when `silent`), and notes what was asked and
// whether the main window took input while the answer was awaited.
class VersionServer : public QObject {
public:
    explicit VersionServer(QByteArray body, int status = 200, bool silent = false)
        : m_body(std::move(body)), m_status(status), m_silent(silent)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    QStringList paths;
    bool mainWindowEnabledWhileAsked = true;
    bool waitWindowShownWhileAsked = false;

private:
    void answer(QTcpSocket* socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        paths << QString::fromLatin1(m_request.split(' ').value(1));
        m_request.clear();
        if (QWidget* main = vbf::App::mainWindow())
            mainWindowEnabledWhileAsked = main->isEnabled();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmCheckLatestVersionMessage*>(w) && w->isVisible())
                waitWindowShownWhileAsked = true;
        if (m_silent)
            return;
        const QByteArray reason = m_status == 200 ? "OK" : "Not Found";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason
                      + "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_request;
    int m_status;
    bool m_silent;
};

QByteArray versionFile(int major, int minor, int revision, const QByteArray& news, const QByteArray& download)
{
    return "Lumarin Latest Version Info\r\n" + QByteArray::number(major) + "\r\n" + QByteArray::number(minor) + "\r\n"
           + QByteArray::number(revision) + "\r\n" + news + "\r\n" + download
           + "\r\n\r\n" + QStringLiteral("1. 备份时不会再覆盖正在使用的文件。\r\n2. 新版本检测不再使窗口停止响应。").toUtf8();
}

class LatestVersionCheckTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        main = std::make_unique<QWidget>();
        main->resize(400, 300);
        main->show();
        vbf::App::setMainWindow(main.get());
        previousOpener = vbf::setUrlOpener([this](const QString& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        vbf::setUrlOpener(previousOpener);
        vbf::App::setMainWindow(nullptr);
    }

    void useServer(const VersionServer& server)
    {
        putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, server.host());
    }

    std::unique_ptr<QWidget> main;
    vbf::UrlOpener previousOpener;
    QStringList opened;
};

} // namespace

TEST_F(LatestVersionCheckTest, NewVersionOpensTheDialogAndOnlyItsWebLinks)
{
    VersionServer server(versionFile(1, 60, 2, "http://www.lumarin.example/news.htm", "file:///usr/bin/xterm"));
    useServer(server);
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmHasNewVersion&>(d);
        activate(dialog);
        EXPECT_EQ(dialog.lblCurrentVersionNo->Caption(), "1.58.0");
        EXPECT_EQ(dialog.lblLatestVersionNo->Caption(), "1.6.2");
        EXPECT_EQ(dialog.lblDownload->Caption(), QStringLiteral("单击此处下载软件最新版本(1.6.2版)"));
        EXPECT_TRUE(dialog.txtReleaseNotes->Text().startsWith(QStringLiteral("1. 备份时")));
        screenshot(dialog, QStringLiteral("frmHasNewVersion"));
        click(dialog.lblNews);
        click(dialog.lblDownload);  // a file link from the web site is never opened
        click(dialog.cmdOK);
    });
    modLatestVersion::CheckLatestVersion();

    EXPECT_EQ(server.paths, QStringList{QStringLiteral("/lumarin/lvi.txt")});
    EXPECT_FALSE(server.mainWindowEnabledWhileAsked);
    EXPECT_TRUE(server.waitWindowShownWhileAsked);
    EXPECT_TRUE(main->isEnabled());
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].className, "frmHasNewVersion");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.lumarin.example/news.htm")});
}

TEST_F(LatestVersionCheckTest, SameVersionSaysUpToDate)
{
    VersionServer server(versionFile(1, 58, 0, "http://n.example/", "http://d.example/"));
    useServer(server);
    modLatestVersion::CheckLatestVersion();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("您当前使用的Lumarin软件已经是最新版本！"));
    EXPECT_EQ(seam.messages[0].icon(), rt::vbInformation);
    EXPECT_EQ(seam.messages[0].title, "Lumarin");
    EXPECT_TRUE(seam.dialogs.empty());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(LatestVersionCheckTest, DamagedOrMissingFileSaysSo)
{
    const QString damaged = QStringLiteral("无法从网上获取Lumarin软件最新版本信息。\r\n\r\n可能原因是：\r\n"
                                           "服务器上相关文件不存在或已被破坏。");
    {
        VersionServer server("Lumarin Latest Version Info\r\n1\r\nfifty\r\n0\r\nhttp://n.example\r\nhttp://d.example\r\n");
        useServer(server);
        modLatestVersion::CheckLatestVersion();
    }
    {
        // A missing file answered with the server's error page.
        VersionServer server("<html><body>Not Found</body></html>", 404);
        useServer(server);
        modLatestVersion::CheckLatestVersion();
    }
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].prompt, damaged);
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    EXPECT_EQ(seam.messages[1].prompt, damaged) << "the site answered: the file is not there";
    EXPECT_TRUE(seam.dialogs.empty());
}

TEST_F(LatestVersionCheckTest, NoServerSaysItCannotConnect)
{
    QString host;
    {
        QTcpServer probe;  // a port that nothing listens on once the probe is gone
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        host = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    }
    putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, host);
    modLatestVersion::CheckLatestVersion();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("无法从网上获取Lumarin软件最新版本信息。\r\n\r\n可能原因是：\r\n"
                                                      "未连接到因特网或不能连接相关服务器。"));
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(LatestVersionCheckTest, SilentServerGivesUpAfterTheTimeOut)
{
    VersionServer server(QByteArray(), 200, /*silent=*/true);
    useServer(server);
    QElapsedTimer clock;
    clock.start();
    modLatestVersion::CheckLatestVersion();
    EXPECT_LT(clock.elapsed(), (modLatestVersion::FetchTimeoutSeconds + 5) * 1000);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.endsWith(QStringLiteral("未连接到因特网或不能连接相关服务器。")));
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(LatestVersionCheckTest, WebSiteComesFromTheSettings)
{
    EXPECT_EQ(modLatestVersion::LatestVersionInfoAddress(), "http://www.lumarin.example/lumarin/lvi.txt");
    putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, QStringLiteral("https://site.example/"));
    EXPECT_EQ(modLatestVersion::LatestVersionInfoAddress(), "https://site.example/lumarin/lvi.txt");
    putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, QStringLiteral("  "));
    EXPECT_EQ(modLatestVersion::WebPageAddress(QStringLiteral("/")), "http://www.lumarin.example/");
    EXPECT_EQ(setting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey), "www.lumarin.example");
}
