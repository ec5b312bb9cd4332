// The main window as a user works in it: the Go menu, the toolbar and Back walking the history,
// the views' set-up at load, and a picture of the window with the default file.
#include "PeloraTestSupport.h"
#include "tests/support/Settle.h"

#include "pelora/modSettings.h"
#include "pelora/viewHistory.h"
#include "platform/forms/Screen.h"

#include <QDir>
#include <QScreen>

using namespace peloratest;

namespace {

TEST_F(PeloraTest, GoMenuAndBackWalkTheHistory) {
    ASSERT_TRUE(start());
    choose(main().mnuGotoWindow(3));
    EXPECT_EQ(shownWindow(), wndAccountManager);
    choose(main().mnuGotoWindow(5));
    choose(main().mnuGotoWindow(5)); // the view shown: nothing happens
    main().tlbToolbar_ButtonClick(&main().tlbToolbar->Buttons("PayeesAndCategories"));
    EXPECT_EQ(shownWindow(), wndPayeesAndCategories);
    EXPECT_EQ(gHistoryWindow, (std::vector<int32_t>{0, 3, 5, 6}));
    EXPECT_TRUE(main().mnuGotoBack->Enabled());
    EXPECT_TRUE(main().mnuGotoWindow(6)->Checked());
    EXPECT_FALSE(main().mnuGotoWindow(5)->Checked());

    choose(main().mnuGotoBack);
    EXPECT_EQ(shownWindow(), wndChartReport);
    EXPECT_EQ(gHistoryWindow, (std::vector<int32_t>{0, 3, 5}));
    main().tlbToolbar_ButtonClick(&main().tlbToolbar->Buttons("Back"));
    choose(main().mnuGotoBack);
    EXPECT_EQ(shownWindow(), wndFinanceOfTheDay);
    EXPECT_EQ(gHistoryWindow, (std::vector<int32_t>{0}));
    EXPECT_FALSE(main().mnuGotoBack->Enabled());
    EXPECT_FALSE(main().tlbToolbar->Buttons("Back").Enabled());
    // Only one panel is ever shown, and the title bar names the view.
    choose(main().mnuGotoWindow(2));
    EXPECT_EQ(main().lblTB(1)->Tag(), "收付日历");
    int shown = 0;
    for (int i = 0; i < kWindowCount; ++i)
        shown += main().picWindow(i)->isVisible();
    EXPECT_EQ(shown, 1);
}

TEST_F(PeloraTest, TheRegisterWithoutAccountOffersTheWizardThenRefusesAndLosesNothing) {
    ASSERT_TRUE(start());
    choose(main().mnuGotoWindow(3));
    bool offered = false;
    main().newAccountCommand = [&] { offered = true; };
    choose(main().mnuGotoWindow(1));
    EXPECT_TRUE(offered);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt, "要使用帐户登记薄，必须至少建立一个帐户。");
    EXPECT_EQ(shownWindow(), wndAccountManager);
    EXPECT_EQ(gHistoryWindow, (std::vector<int32_t>{0, 3}));
}

TEST_F(PeloraTest, AViewThatRefusesToBeLeftKeepsItsPendingEditAndThePrintCommand) {
    ASSERT_TRUE(start());
    choose(main().mnuGotoWindow(5));
    main().mnuFilePrint->setEnabled(true); // a report is shown
    gCurrentWindow = wndBudget;            // as if the budget held a refused value
    main().viewHooks[wndBudget].canLeave = [] { return false; };
    choose(main().mnuGotoWindow(3));
    EXPECT_TRUE(main().mnuFilePrint->Enabled());
    EXPECT_EQ(gCurrentWindow, wndBudget);
    gCurrentWindow = wndChartReport;
}

TEST(ViewHistoryRules, CompactionAndPruning) {
    const auto entries = [](std::initializer_list<int> views) {
        std::vector<ViewHistoryEntry> e;
        for (int v : views)
            e.push_back({v, rt::Variant::null(), rt::Variant::null(), rt::Variant::null()});
        return e;
    };
    ViewHistory h(entries({0, 5, 5, 3, 3, 3, 5}));
    h.compact();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h.entries()[2].window, 3);
    // Entries with other keys are different views of the same kind.
    ViewHistory k({{1, rt::Variant(4), rt::Variant::null(), rt::Variant::null()},
                   {1, rt::Variant(5), rt::Variant::null(), rt::Variant::null()}});
    k.compact();
    EXPECT_EQ(k.size(), 2u);
    // Pruning keeps the last entry, and at least one.
    ViewHistory p(entries({11, 0, 11, 3, 11}));
    p.prune([](int v) { return v == 11; });
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p.entries().back().window, 11);
}

TEST_F(PeloraTest, TheLoadRestoresTheViewsOptionsAndFallsBackOnUnreadableOnes) {
    QSettings s = store();
    s.setValue("TransactionView/DateRangeType", "10");
    s.setValue("AccountView/AccountNameColWidth", "0");
    s.setValue("ChartReport/ChartReportType", "7");
    s.setValue("ChartOfTheDay/ChartType", "x");
    s.sync();
    ASSERT_TRUE(start());
    EXPECT_EQ(gDateRangeType, 1);
    EXPECT_TRUE(main().mnuTransactionViewDateRangeType(1)->Checked());
    EXPECT_EQ(store().value("TransactionView/DateRangeType").toString(), "1");
    EXPECT_EQ(main().lvwAM(0)->ColumnHeaders(1).Width, 2160);
    EXPECT_EQ(gChartReportType, 7);
    EXPECT_EQ(main().txcCRChartReportType.Count(), 7);
    EXPECT_EQ(main().txcCRChartReportType(4)->Caption(), "预算");
    EXPECT_EQ(gChartOfTheDayType, 0);
    EXPECT_EQ(main().msgPC(4)->Cols(), 7);
    EXPECT_EQ(main().msgPC(4)->TextMatrix(0, 0), "日");
    EXPECT_EQ(main().cboBUD(0)->ListCount(), 5);
    EXPECT_EQ(main().lblBUD(4)->Caption(), "每月预算金额:");
    EXPECT_EQ(main().txtAID(0)->MaxLength(), 16);
    EXPECT_EQ(main().txtAID(0)->IMEMode(), vbf::vbIMEDisable);
    EXPECT_EQ(main().txcARActivity.Count(), gMaxTransactionTypeCount);
    // The default focus of each view is its first command.
    EXPECT_EQ(gWindowFocus[wndAccountManager], main().cmdAM(2));
    EXPECT_EQ(gWindowFocus[wndBudget], nullptr);
}

TEST_F(PeloraTest, MainWindowWithTheDefaultFile) {
    ASSERT_TRUE(start());
    main().setWindowState(Qt::WindowNoState);
    main().resize(1024, 720);
    testsupport::settle();
    const QString dir = testsupport::outputDir() + "/pelora";
    QDir().mkpath(dir);
    for (int view : {0, 3, 6, 15}) {
        choose(main().mnuGotoWindow(std::min(view, 6)));
        if (view == 15)
            choose(main().mnuToolsBudget);
        testsupport::settle();
        const QString name = view == 0 ? "main-window.png" : QStringLiteral("main-window-view-%1.png").arg(view);
        EXPECT_TRUE(main().grab().save(dir + "/" + name));
    }
}

} // namespace

namespace {

TEST_F(PeloraTest, ADamagedFileMetByAViewIsReportedAsDamagedAndRepairedOnRequest) {
    ASSERT_TRUE(start());
    const QString path = gDb->Name();
    bool damaged = true;
    main().viewHooks[wndAccountManager].show = [&](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        if (damaged)
            throw rt::Error(3343, "damaged page");
    };
    seam.answerMessage(rt::vbNo);
    choose(main().mnuGotoWindow(3));
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.contains("已被破坏"));
    EXPECT_TRUE(seam.messages.back().prompt.endsWith("修复文件吗？"));
    ASSERT_TRUE(gDb); // refused: the file stays open as it was
    EXPECT_FALSE(gSwitchingWindow);

    seam.answerMessage(rt::vbYes);
    choose(main().mnuGotoWindow(5));
    choose(main().mnuGotoWindow(3));
    damaged = false;
    ASSERT_TRUE(gDb); // repaired and opened again
    EXPECT_EQ(gDb->Name(), path);
    EXPECT_EQ(shownWindow(), wndFinanceOfTheDay);
    EXPECT_EQ(main().Caption(), "MyLumarin.zel - Lumarin");
}

// A damaged page met by any command, not only by a view switch, ends in the offer to repair; any
// other error a handler lets escape is shown with its number, and the window goes on working.
TEST_F(PeloraTest, AnErrorEscapingAnyHandlerIsToldAndADamagedFileIsOfferedForRepair) {
    ASSERT_TRUE(start());
    long raise = 3343;
    QObject::connect(main().txcTB(1), &TxButton::Click, &main(), [&] { rt::raise(raise); });
    main().txcTB(1)->setVisible(true);
    seam.answerMessage(rt::vbNo);
    QTest::mouseClick(main().txcTB(1), Qt::LeftButton);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.endsWith("修复文件吗？"));
    ASSERT_TRUE(gDb);

    raise = 91;
    const size_t before = seam.messages.size();
    QTest::mouseClick(main().txcTB(1), Qt::LeftButton);
    ASSERT_EQ(seam.messages.size(), before + 1);
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("运行时错误 '91':"));
    choose(main().mnuGotoWindow(3));
    EXPECT_EQ(shownWindow(), wndAccountManager);
}

} // namespace

namespace {

TEST_F(PeloraTest, AStoredPlacementOffTheScreenOpensTheWindowOnIt) {
    QSettings s = store();
    s.setValue("MainForm/Left", "-30000");
    s.setValue("MainForm/Top", "900000");
    s.setValue("MainForm/Width", "abc");
    s.setValue("MainForm/WindowState", "0");
    s.sync();
    ASSERT_TRUE(start());
    // The window stands on the screen (its frame may reach a few pixels beyond the edges).
    const QRect frame = main().frameGeometry();
    const int screenW = int(vbf::Screen::Width() / vbf::Screen::TwipsPerPixelX());
    EXPECT_GE(frame.left(), -8);
    EXPECT_LE(frame.top(), 8);
    EXPECT_LE(frame.width(), screenW + 16);
    // Only the unreadable width is written back; the adjusted places are not.
    EXPECT_EQ(store().value("MainForm/Left").toString(), "-30000");
    EXPECT_EQ(store().value("MainForm/Width").toString(), settings::SingleText(float(vbf::Screen::Width())));
}

TEST_F(PeloraTest, AWindowResizedLargerThanTheScreenIsCutToItAndItsPanelsFollow) {
    ASSERT_TRUE(start());
    main().setWindowState(Qt::WindowNoState);
    const int screenW = int(vbf::Screen::Width() / vbf::Screen::TwipsPerPixelX());
    const int screenH = vbf::Screen::HeightInPixels();
    main().resize(400, 300);
    testsupport::settle();
    // Dragged, after the load, to more than the screen each way: it keeps to the screen.
    main().resize(screenW + 300, screenH + 200);
    testsupport::settle();
    EXPECT_LE(main().frameGeometry().width(), screenW);
    EXPECT_LE(main().frameGeometry().height(), screenH);
    EXPECT_GT(main().width(), 400) << "the window still grew to the screen";
    // The shown view's panel fills the window's width as cut.
    EXPECT_EQ(main().picWindow(gCurrentWindow)->width(), main().client()->width());
    // The normal placement remembered is the cut one.
    EXPECT_LE(main().mNormalWidth, vbf::Screen::Width());
}

// Where a restored window opens, frame and all: on the work area of the screen it stands on. On
// a single screen without frames (the ordinary run) these hold trivially; the "screens:" run puts
// them on two screens of different sizes whose windows are framed as a window manager frames them.
class Placement : public PeloraTest {
protected:
    void storePlacement(const QRect& pixels, int state) {
        const double tx = vbf::Screen::TwipsPerPixelX(), ty = vbf::Screen::TwipsPerPixelY();
        QSettings s = store();
        s.setValue("MainForm/Left", QString::number(pixels.x() * tx));
        s.setValue("MainForm/Top", QString::number(pixels.y() * ty));
        s.setValue("MainForm/Width", QString::number(pixels.width() * tx));
        s.setValue("MainForm/Height", QString::number(pixels.height() * ty));
        s.setValue("MainForm/WindowState", QString::number(state));
        s.sync();
    }
    static QScreen* second() {
        const QList<QScreen*> all = QGuiApplication::screens();
        return all.size() > 1 ? all[1] : nullptr;
    }
    std::string frameText() {
        const QRect r = main().frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4 on %5").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .arg(main().screen()->name()).toStdString();
    }
    bool within(const QScreen* screen) {
        return main().screen() == screen && screen->availableGeometry().contains(main().frameGeometry());
    }
};

TEST_F(Placement, AWindowRestoredAsLargeAsItsScreenLiesWithinItFrameAndAll) {
    QScreen* primary = QGuiApplication::primaryScreen();
    storePlacement(primary->geometry(), vbf::vbNormal);
    ASSERT_TRUE(start());
    ASSERT_TRUE(activateMain());
    EXPECT_TRUE(QTest::qWaitFor([&] { return within(primary); }, 5000)) << frameText();
    EXPECT_EQ(main().WindowState(), vbf::vbNormal);
}

TEST_F(Placement, AWindowOnTheSecondScreenIsCutToThatScreenNotThePrimary) {
    QScreen* other = second();
    if (!other)
        GTEST_SKIP() << "one screen";
    const QRect area = other->availableGeometry();
    // Stored larger than the second screen (as on a larger one before): cut at load to its own.
    storePlacement(QRect(area.x() + 100, area.y() + 50, area.width() + 300, area.height() + 200), vbf::vbNormal);
    ASSERT_TRUE(start());
    ASSERT_TRUE(activateMain());
    EXPECT_TRUE(QTest::qWaitFor([&] { return within(other); }, 5000)) << frameText();
    // Dragged larger than that screen after the load: cut to it again, not to the primary's size.
    main().resize(area.width() + 200, area.height() + 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return within(other); }, 5000)) << frameText();
    EXPECT_GT(main().width(), area.width() / 2);
}

TEST_F(PeloraTest, AMaximisedWindowIsLeftAsTheWindowSystemSizesIt) {
    ASSERT_TRUE(start());
    main().setWindowState(Qt::WindowNoState);
    main().resize(500, 400);
    ASSERT_TRUE(activateMain());
    main().setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().isMaximized() && main().geometry().width() > 500; }, 5000));
    // The window system's own size stands, and the normal placement is the one of before.
    const QRect maximised = main().geometry();
    QApplication::processEvents();
    EXPECT_EQ(main().geometry(), maximised);
    EXPECT_TRUE(main().isMaximized());
    EXPECT_LT(main().mNormalWidth, 600 * vbf::Screen::TwipsPerPixelX());
}

} // namespace
