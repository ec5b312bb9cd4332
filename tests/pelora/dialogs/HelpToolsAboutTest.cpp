// The Help and Tools commands, the about box, the splash and the wait window of the version check.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/pelora/dialogs/DialogTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "pelora/frmAbout.h"
#include "pelora/frmCheckLatestVersionMessage.h"
#include "pelora/frmSplash.h"
#include "pelora/modHelpTools.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Help.h"
#include "platform/forms/Shell.h"

using namespace dialogtest;

namespace {

// Every test here starts from this fixture. It installs a URL opener that records each URL it is
// given and reports success, so page and link commands can be checked without a browser. It also
// saves the help-file and program-path globals that the tests overwrite.
class HelpToolsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The old opener is kept so TearDown can put it back. Without that, later tests would
        // still call a lambda that holds a pointer to this destroyed fixture.
        previousOpener = vbf::setUrlOpener([this](const QString& url) {
            opened << url;
            return true;
        });
        savedHelpFile = gHelpFile;
        savedAppPath = gAppPath;
    }
    void TearDown() override
    {
        // The opener and both globals are restored here, so a test that sets gHelpFile or gAppPath
        // cannot change what the next test sees.
        vbf::setUrlOpener(previousOpener);
        gHelpFile = savedHelpFile;
        gAppPath = savedAppPath;
    }
    vbf::UrlOpener previousOpener;
    QStringList opened;
    QString savedHelpFile, savedAppPath;
};

// PATH set to one folder for the life of the object.
class PathOverride {
public:
    // qgetenv runs in the member initializer, before qputenv, so m_saved holds the PATH that was
    // in force before the override. The destructor writes that value back when the enclosing
    // braces close.
    explicit PathOverride(const QString& folder) : m_saved(qgetenv("PATH")) { qputenv("PATH", folder.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// With no help file, the help finder gives one information message and quick start gives nothing,
// so there is exactly one prompt and no help call. With a file, both commands go through the help
// seam: first the finder command, then the context command with the quick-start context.
TEST_F(HelpToolsTest, HelpTopicsGoThroughTheHelpSeam)
{
    peloratest::RecordingHelp help;
    gHelpFile.clear();
    modHelpTools::ShowHelpFinder();
    modHelpTools::ShowQuickInduction();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("该程序的这个版本无对应的帮助文件。请与程序开发商联系。")});
    EXPECT_EQ(seam.messages.at(0).icon(), rt::vbInformation);
    EXPECT_TRUE(help.calls.empty()) << "quick start without a help file shows nothing";

    gHelpFile = QStringLiteral("/opt/lumarin/Pelora.hlp");
    modHelpTools::ShowHelpFinder();
    modHelpTools::ShowQuickInduction();
    ASSERT_EQ(help.calls.size(), 2u);
    EXPECT_EQ(help.calls[0].file, "/opt/lumarin/Pelora.hlp");
    EXPECT_EQ(help.calls[0].command, vbf::cdlHelpFinder);
    EXPECT_EQ(help.calls[1].command, vbf::cdlHelpContext);
    EXPECT_EQ(help.calls[1].context, modHelpTools::QuickInductionHelpContext);
    // Still one message: the two calls made with a help file added none.
    EXPECT_EQ(seam.messages.size(), 1u);
}

TEST_F(HelpToolsTest, PagesOpenOnTheWebSiteAndTheLocalFaq)
{
    // The expected local FAQ address is built from vbf::App::Path(), not from this gAppPath, so
    // the FAQ is not looked up in the data folder.
    gAppPath = QStringLiteral("/home/someone/.local/share/Lumarin/");  // the data folder holds no program pages
    // WebHost is a bare host and port. The expected list shows a scheme put in front of it, the
    // program's folder appended for its home and FAQ pages, and the host root used for the maker's
    // page.
    putSetting("General", "WebHost", "127.0.0.1:8080");
    modHelpTools::OpenLocalFAQ();
    modHelpTools::OpenLumarinHomePage();
    modHelpTools::OpenFAQsOnWebsite();
    modHelpTools::OpenMakerHomePage();
    EXPECT_EQ(opened, QStringList({QUrl::fromLocalFile(vbf::App::Path() + "/faq.htm").toString(),
                                   "http://127.0.0.1:8080/lumarin/",
                                   "http://127.0.0.1:8080/lumarin/faq.htm", "http://127.0.0.1:8080/"}));
}

// The first call runs with PATH set to an empty folder, so no calculator is found and one
// exclamation message is given. The second puts a small shell script under the calculator's name
// on PATH. A start that succeeds adds no message, and the script's marker file proves it ran.
TEST_F(HelpToolsTest, CalculatorFromThePathOrAClearMessage)
{
    QTemporaryDir empty;
    {
        // The braces end the override before the assertions, so PATH is back to normal before the
        // next block builds its own.
        PathOverride path(empty.path());
        modHelpTools::StartCalculator();
    }
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, modHelpTools::NoCalculatorMessage());
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);

    QTemporaryDir withCalculator;
    const QString program = withCalculator.filePath(QStringLiteral("xcalc"));
    const QString marker = withCalculator.filePath(QStringLiteral("started"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // ": >" creates the marker file. The path is single-quoted so a temporary folder whose
        // path contains spaces still works.
        script.write(("#!/bin/sh\n: > '" + marker + "'\n").toLocal8Bit());
        script.close();
        // Without the owner's execute bit the script could not be run from PATH.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        PathOverride path(withCalculator.path());
        modHelpTools::StartCalculator();
    }
    EXPECT_EQ(seam.messages.size(), 1u) << "a calculator that starts says nothing";
    // qWaitFor keeps processing events and polls for up to 5000 ms, rather than assuming the
    // script has already finished when StartCalculator returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000)) << "the calculator was started";
}

// The handler runs while the seam shows the about box modally. The mail and web-site labels both
// go to the recording opener, and System Info adds the one message checked below. Escape closes
// the box so that ShowAbout returns.
TEST_F(HelpToolsTest, AboutBoxShowsNameVersionLinksAndSystemInformation)
{
    QStringList sysInfo;
    seam.onDialog([&](QDialog& d) {
        auto& about = dynamic_cast<frmAbout&>(d);
        activate(about);
        EXPECT_EQ(about.Caption(), QStringLiteral("关于 Lumarin"));
        EXPECT_EQ(about.lblProductName->Caption(), "Lumarin");
        EXPECT_EQ(about.lblVersion->Caption(), QStringLiteral("版本:1.58"));
        screenshot(about, QStringLiteral("frmAbout"));
        click(about.lblMail);
        click(about.lblWebSite);
        click(about.cmdSysInfo);
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    modHelpTools::ShowAbout();
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].className, "frmAbout");
    EXPECT_EQ(opened, QStringList({"mailto:support@lumarin.example", "http://www.lumarin.example/lumarin/"}));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("操作系统：")));
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("Qt 版本：")));
    // The system-information message carries no icon flag at all.
    EXPECT_EQ(seam.messages[0].icon(), 0);
}

TEST_F(HelpToolsTest, SplashAndWaitWindowShowTheirTexts)
{
    // The version 1.5.3 gives a minor below 10 and a non-zero revision, so the splash text comes
    // out as "1.05.3": a two-digit minor and the revision kept.
    vbf::App::setVersionInfo(QStringLiteral("Lumarin"), QStringLiteral("Kelvo"), 1, 5, 3);
    auto* splash = new frmSplash;
    splash->Show();
    EXPECT_EQ(splash->lblProductName->Caption(), "Lumarin");
    EXPECT_EQ(splash->lblVersion->Caption(), QStringLiteral("版本:1.05.3"));
    EXPECT_TRUE(splash->lblNotice->Caption().contains(QStringLiteral("Kelvo")));
    screenshot(*splash, QStringLiteral("frmSplash"));
    // Each form is handed to vbf::Unload right after its screenshot, so no window is left for the
    // next form or test.
    vbf::Unload(splash);

    auto* wait = new frmCheckLatestVersionMessage;
    wait->Show();
    screenshot(*wait, QStringLiteral("frmCheckLatestVersionMessage"));
    vbf::Unload(wait);
}

} // namespace
