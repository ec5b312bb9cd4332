// The register as it is painted the first time it is shown in a run, on whatever screen the tests
// run on: the rows above the new-transaction row fill the grid's viewport, the scroll bar reaches
// them, and the columns fill the grid's width; the same after the window was resized while
// another view was shown.
#include "RegisterTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/MenuHands.h"

#include "platform/forms/Settings.h"

#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>

using namespace registertest;

namespace {

class RegisterFirstShowTest : public RegisterTest {
protected:
    // The household file as a user left it: its largest account was the one last opened, so the
    // register opens on it.
    void beforeStart() override {
        {
            dao::DatabasePtr db = openDirect(file);
            db->Execute(QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=%1").arg(h.largestAccount));
            db->Close();
        }
        // Every date listed, as the user left the register's view.
        vbf::SaveSetting(QStringLiteral("Lumarin"), QStringLiteral("TransactionView"), QStringLiteral("DateRangeType"),
                         QStringLiteral("0"));
    }

    void SetUp() override {
        RegisterTest::SetUp();
        if (HasFatalFailure())
            return;
        main().setWindowState(Qt::WindowNoState);
        main().resize(1400, 900);
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        settle();
    }
    // What a desktop delivers after a change: the window system's events and the paints.
    void settle() { ASSERT_TRUE(testsupport::settle(&main())) << "the window settled"; }
    // The register of the largest account through the Go menu, the way a user first opens it.
    void goToRegister() {
        const auto shown = menuhands::chooseByMouse(main(), main().mnuGotoWindow(wndAccountRegister));
        ASSERT_TRUE(shown) << shown.failure.toStdString();
        settle();
        ASSERT_EQ(gCurrentWindow, wndAccountRegister);
        ASSERT_EQ(gCurrentAccountNumber, h.largestAccount);
    }

    // Rows wholly inside the viewport, counted from the top row.
    int visibleDataRows() {
        int n = 0;
        for (int r = grid()->TopRow(); r < grid()->Rows(); ++r)
            if (grid()->RowIsVisible(r)) ++n;
        return n;
    }

    // The painted viewport holds text in the band of the first data row.
    bool firstRowPainted() {
        QWidget* vp = grid()->viewport();
        const QImage img = vp->grab().toImage();
        const int top = qRound(grid()->RowHeight(0) / vbf::twipsPerPixelY(grid()));
        const int h = qRound(grid()->RowHeight(grid()->TopRow()) / vbf::twipsPerPixelY(grid()));
        int dark = 0;
        for (int y = top + 1; y < std::min(img.height(), top + h - 1); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 100) ++dark;
        return dark > 20;
    }

    void expectFilled(const char* when) {
        SCOPED_TRACE(when);
        vbf::FlexGrid* g = grid();
        ASSERT_GT(dataRows(), 100) << "the household's largest account has a long register";
        // The new-transaction row is selected, in view, and the rows above it fill the viewport.
        EXPECT_EQ(g->Row(), g->Rows() - 1);
        EXPECT_TRUE(g->RowIsVisible(g->Rows() - 1));
        const int fit = (g->viewport()->height() - qRound(g->RowHeight(0) / vbf::twipsPerPixelY(g))) /
                        std::max(1, qRound(g->RowHeight(g->Rows() - 1) / vbf::twipsPerPixelY(g)));
        EXPECT_GE(fit, 3) << "the grid has room for rows";
        EXPECT_GE(visibleDataRows(), fit - 1) << "top row " << g->TopRow() << " of " << g->Rows();
        EXPECT_TRUE(firstRowPainted()) << "the viewport's first row is blank";
        // The scroll bar reaches the rows above.
        QScrollBar* bar = g->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), bar->minimum());
        EXPECT_EQ(bar->value(), g->TopRow());
        // The columns fill the grid's width: the zero-width last column ends in view, and the
        // elastic column is more than its least width when the grid is wide.
        EXPECT_TRUE(g->ColIsVisible(g->Cols() - 1));
        int used = 0;
        for (int c = 0; c < g->Cols(); ++c) used += qRound(g->ColWidth(c) / vbf::twipsPerPixelX(g));
        EXPECT_GE(used, g->viewport()->width() - 3) << "columns use " << used << " of " << g->viewport()->width() << " px";
        EXPECT_LE(used, g->viewport()->width() + 3);
    }

    void picture(const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora/") +
                            (QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("xcb/") : QString());
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + name));
    }
};

TEST_F(RegisterFirstShowTest, TheFirstShowingPaintsTheRowsAboveTheNewRowAndFillsTheWidth) {
    goToRegister();
    picture(QStringLiteral("register-first-showing.png"));
    expectFilled("first showing");
}

TEST_F(RegisterFirstShowTest, AResizeWhileAnotherViewIsShownIsFollowedWhenTheRegisterComesBack) {
    goToRegister();
    const auto away = menuhands::chooseByMouse(main(), main().mnuGotoWindow(wndFinanceOfTheDay));
    ASSERT_TRUE(away) << away.failure.toStdString();
    settle();
    main().resize(1560, 960);
    settle();
    const auto back = menuhands::chooseByMouse(main(), main().mnuGotoWindow(wndAccountRegister));
    ASSERT_TRUE(back) << back.failure.toStdString();
    settle();
    expectFilled("after a resize elsewhere");
    // And a resize while it is shown, smaller then larger.
    main().resize(1200, 760);
    settle();
    expectFilled("narrowed");
    main().resize(1560, 960);
    settle();
    expectFilled("widened");
    picture(QStringLiteral("register-after-resizes.png"));
}

} // namespace
