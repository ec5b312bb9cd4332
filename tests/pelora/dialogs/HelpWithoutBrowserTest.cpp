// Help asked for where no browser can open its pages: the user is told so in one message, when a
// new file's quick-start topic opens at the first start, from the toolbar's "?" button and from
// the Help menu alike, and the window goes on working.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/Shell.h"

namespace {

class HelpWithoutBrowser : public peloratest::PeloraTest {
protected:
    void SetUp() override {
        PeloraTest::SetUp();
        // The desktop's own help seam, with an opener that finds no browser.
        previousHelp = vbf::setHelpSeam(nullptr);
        previousOpener = vbf::setUrlOpener([this](const QString& url) {
            tried << url;
            return false;
        });
    }
    void TearDown() override {
        vbf::setUrlOpener(previousOpener);
        vbf::setHelpSeam(previousHelp);
        PeloraTest::TearDown();
    }
    vbf::HelpSeam* previousHelp = nullptr;
    vbf::UrlOpener previousOpener;
    QStringList tried;
};

TEST_F(HelpWithoutBrowser, TheFirstStartTheQuestionMarkAndTheHelpMenuSayThatNoBrowserCouldBeStarted) {
    ASSERT_TRUE(start());
    ASSERT_FALSE(gHelpFile.isEmpty());
    main().show();
    // The first start made the default file and opened its quick-start topic: it could not be
    // shown, and the user is told so.
    ASSERT_EQ(tried.size(), 1);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("浏览器"))) << seam.messages[0].prompt.toStdString();
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    EXPECT_EQ(seam.messages[0].title, gAppTitle);
    tried.clear();
    ASSERT_TRUE(main().txcTB(1)->isVisible());
    QTest::mouseClick(main().txcTB(1), Qt::LeftButton);
    testsupport::settle();
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].prompt, seam.messages[0].prompt) << "the same message as the first start's";
    EXPECT_EQ(seam.messages[1].icon(), rt::vbExclamation);
    EXPECT_EQ(tried.size(), 1);

    choose(main().mnuHelpFinder);
    ASSERT_EQ(seam.messages.size(), 3u);
    EXPECT_EQ(seam.messages[2].prompt, seam.messages[0].prompt);
    EXPECT_FALSE(seam.messages[2].prompt.startsWith(QStringLiteral("运行时错误")));

    // A new file made from the File menu opens the same topic and says the same.
    seam.answerFile(folder() + QStringLiteral("新家.zel"));
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    ASSERT_EQ(seam.messages.size(), 4u);
    EXPECT_EQ(seam.messages[3].prompt, seam.messages[0].prompt);

    // The window still works: another view is shown.
    choose(main().mnuGotoWindow(3));
    EXPECT_EQ(shownWindow(), wndAccountManager);
}

} // namespace
