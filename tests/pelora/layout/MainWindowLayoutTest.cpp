// Every view's rule on the main window's own controls: their design sizes laid out at the least
// size and in a 1920 × 1080 window keep every control inside its box and clear of its
// neighbours, and the layout through the window lands where the pure rule says, to the pixel.
#include "LayoutTestSupport.h"

#include "pelora/frmMainLayoutHost.h"
#include "pelora/layout/PanelLayoutHost.h"
#include "pelora/modGlobal.h"
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace pelora::layout::test {
namespace {

// The main window's own layout host: with no view's fitting routine installed it fits every
// list's elastic column by the plain rule.
using WindowHost = frmMainLayoutHost;

template <class List>
void keepLoaded(List& ctls, const MemoryHost& h) {
    std::erase_if(ctls, [&](Ctl c) { return !h.controls.count(keyOf(c)); });
}

// The view's panel with the window's own controls in place of the design tables.
DesignPanel realPanel(int view, WindowHost& host) {
    DesignPanel d = designPanel(view);
    MemoryHost real(host.twipsPerPixelX());
    real.appState = host.state();
    std::map<CtlKey, Rect> wanted = d.host.controls;
    for (int i = 0; i < real.appState.maxTransactionTypeCount && view == 1; ++i) wanted[{"txcARActivity", i}] = {};
    for (const auto& [key, r] : wanted) {
        try {
            real.controls[key] = host.rect(view, {key.first, key.second});
        } catch (const std::exception&) {
        }
    }
    if (view == 1) real.alignments[{"lblARTE", 10}] = host.alignment(1, {"lblARTE", 10});
    d.host = real;
    for (Box& b : d.boxes) keepLoaded(b.inside, d.host);
    for (auto& g : d.siblings) keepLoaded(g, d.host);
    std::erase_if(d.boxes, [&](const Box& b) { return !d.host.controls.count(keyOf(b.box)); });
    std::erase_if(d.shadows, [&](const ShadowPair& s) {
        auto missing = [&](Ctl c) { return !d.host.controls.count(keyOf(c)); };
        return missing(s.bottom) || missing(s.right) || std::any_of(s.block.begin(), s.block.end(), missing);
    });
    return d;
}

class MainWindowLayout : public peloratest::PeloraTest {};

TEST_F(MainWindowLayout, EveryPanelLaysOutTheWindowsControlsInsideTheirBoxes) {
    ASSERT_TRUE(start());
    // The register laid out for a fund account, with its edit frame.
    gCurrentAccountType = 0;
    gCurrentAccountFlags = 1;
    // Its edit area as high as the register makes it for that account (the field rows reach 2955
    // into the frame, plus the activity buttons and 60 above and below the frame); the register's
    // own measuring is not built yet.
    vbf::Control::of(main().controlByName("lblAR", 5))->setHeight(2955 + 315 + 120);
    main().mRegisterTopMaxHeight = 2955 + 315 + 120;
    WindowHost host(main());
    for (int view : viewsWithRules()) {
        const DesignPanel d = realPanel(view, host);
        SCOPED_TRACE(d.name);
        ASSERT_GT(d.host.controls.size(), 3u);
        for (const auto& [w, h] : {std::pair{15.0, 15.0}, std::pair{1920 * 15.0, 1080 * 15.0 - 1500}}) {
            const MemoryHost expected = laidOut(d, w, h);
            // A panel below its least size is checked against its boxes, not against its edge.
            checkGeometry(d, expected, w < 100 ? 1e9 : w, w < 100 ? 1e9 : h);

            vbf::PictureBox* panel = main().picWindow(view);
            panel->Move(0, panel->Top(), w, h);
            layoutPanel(host, view);
            // The panel as the user sees it, with the real controls.
            if (w > 100) {
                panel->setVisible(true);
                const QString dir = testsupport::outputDir() + "/pelora/layouts";
                QDir().mkpath(dir);
                panel->grab().save(dir + "/window-" + QString::fromStdString(d.name) + "-1920x1080.png");
                panel->setVisible(false);
            }
            const double tpp = host.twipsPerPixelX();
            for (const auto& [key, r] : expected.controls) {
                if (key.first == "lblWDWindowOverlay") continue;
                const Rect got = pixels(host.rect(view, {key.first, key.second}), tpp), want = pixels(r, tpp);
                EXPECT_NEAR(got.left, want.left, 1) << key.first << "(" << key.second << ")";
                EXPECT_NEAR(got.top, want.top, 1) << key.first << "(" << key.second << ")";
                EXPECT_NEAR(got.width, want.width, 1) << key.first << "(" << key.second << ")";
                EXPECT_NEAR(got.height, want.height, 1) << key.first << "(" << key.second << ")";
            }
        }
    }
}

} // namespace
} // namespace pelora::layout::test
