// The version check against a small web server on this machine: a newer version, the same
// version, a damaged file, no server and a server that never answers.
#include "tests/pelora/dialogs/DialogTestSupport.h"
#include "tests/pelora/dialogs/VersionServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <memory>

#include "pelora/frmCheckLatestVersionMessage.h"
#include "pelora/frmHasNewVersion.h"
#include "pelora/modLatestVersion.h"
#include "platform/forms/Shell.h"

using namespace dialogtest;

namespace {

// The check gets a real, shown main window registered with vbf::App. The tests can then see it
// disabled during the request and enabled again afterwards. The URL opener records the links the
// dialog opens.
class LatestVersionCheckTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        main = std::make_unique<QWidget>();
        main->resize(400, 300);
        main->show();
        // The check works on the registered main window, which is how the server's record and
        // main->isEnabled() below refer to this widget.
        vbf::App::setMainWindow(main.get());
        previousOpener = vbf::setUrlOpener([this](const QString& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        vbf::setUrlOpener(previousOpener);
        // The registration is cleared here, before the unique_ptr destroys the widget after
        // TearDown, so vbf::App is never left pointing at a deleted window.
        vbf::App::setMainWindow(nullptr);
    }

    // Writes the test server's host into the web-host setting the check reads. SetUp cleared the
    // settings, so each test reaches only its own server.
    void useServer(const VersionServer& server)
    {
        putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, server.host());
    }

    std::unique_ptr<QWidget> main;
    vbf::UrlOpener previousOpener;
    QStringList opened;
};

// Version 1.60.2 against the program's 1.58.0 is newer, so the dialog opens. Minor 60 is written
// "6", as with 50 giving "1.5.2" in VersionTexts. The download link is a file URL that IsWebLink
// refuses, so only the news link reaches the opener.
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

    // Exactly one request is made, and only for the version file.
    EXPECT_EQ(server.paths, QStringList{QStringLiteral("/lumarin/lvi.txt")});
    // While the request was pending, the main window was disabled and the wait window was shown.
    // Afterwards the window is enabled again.
    EXPECT_FALSE(server.mainWindowEnabledWhileAsked);
    EXPECT_TRUE(server.waitWindowShownWhileAsked);
    EXPECT_TRUE(main->isEnabled());
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].className, "frmHasNewVersion");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.lumarin.example/news.htm")});
}

// The server's 1.58.0 equals the program version, so the user gets one information message under
// the program title, and no dialog.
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

// Each server lives only in its own braces. The first answers with a minor of "fifty", which
// cannot be parsed. The second answers 404 with an HTML page. Both get the damaged-file text, not
// the cannot-connect text, because a server did answer.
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
        // The probe takes a free local port and releases it when the braces close, leaving a port
        // with nothing listening, so the connection fails.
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
    // A silent server accepts the connection but never answers, so only the check's own timeout
    // can end the wait. The bound below allows five seconds beyond FetchTimeoutSeconds.
    VersionServer server(QByteArray(), 200, /*silent=*/true);
    useServer(server);
    QElapsedTimer clock;
    clock.start();
    modLatestVersion::CheckLatestVersion();
    EXPECT_LT(clock.elapsed(), (modLatestVersion::FetchTimeoutSeconds + 5) * 1000);
    ASSERT_EQ(seam.messages.size(), 1u);
    // A timeout is reported with the same reason as having no connection.
    EXPECT_TRUE(seam.messages[0].prompt.endsWith(QStringLiteral("未连接到因特网或不能连接相关服务器。")));
    EXPECT_TRUE(main->isEnabled());
}

// With no setting, the default host is used. A full URL with a scheme and a trailing slash is
// taken without doubling the slash. A blank value counts as unset, and the default host is then
// written back to the settings, as the last check reads.
TEST_F(LatestVersionCheckTest, WebSiteComesFromTheSettings)
{
    EXPECT_EQ(modLatestVersion::LatestVersionInfoAddress(), "http://www.lumarin.example/lumarin/lvi.txt");
    putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, QStringLiteral("https://site.example/"));
    EXPECT_EQ(modLatestVersion::LatestVersionInfoAddress(), "https://site.example/lumarin/lvi.txt");
    putSetting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey, QStringLiteral("  "));
    EXPECT_EQ(modLatestVersion::WebPageAddress(QStringLiteral("/")), "http://www.lumarin.example/");
    EXPECT_EQ(setting(modLatestVersion::WebHostSection, modLatestVersion::WebHostKey), "www.lumarin.example");
}

} // namespace
