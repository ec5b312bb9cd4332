// The layout through real controls of the forms layer: places in whole pixels at 96 and 192 dpi,
// a negative size refused instead of clamped, a control that is not loaded refused, the panel's
// coordinate mode restored, and the fallback fitting of a list's elastic column.
#include "pelora/layout/PanelLayoutHost.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QHash>
#include <gtest/gtest.h>

#include <memory>

namespace pelora::layout {
namespace {

// A panel of the account manager and the payees list, with controls registered by name.
class TestPanels : public PanelLayoutHost {
public:
    // The panel getter serves only view 3. Control lookup goes through the hash, and QHash::value
    // returns null for a name and index that were never added.
    TestPanels()
        : PanelLayoutHost([this](int i) { return i == 3 ? panel.get() : nullptr; },
                          [this](const QString& n, int i) { return controls.value({n, i}); }) {
        // The panel is built before the controls because each control is parented to it.
        panel = std::make_unique<vbf::PictureBox>();
        add("lblWDWindowOverlay", 0, new vbf::Label(panel.get()), 0, 0, 0, 0);
        // The view button is a plain widget, as the drawn command buttons are.
        txcAM = new QWidget(panel.get());
        // The widget has no twip-based Move, so its 315-twip height is converted to pixels by
        // hand.
        txcAM->setGeometry(8, 8, 400, qRound(315 / vbf::twipsPerPixelY(panel.get())));
        controls.insert({QStringLiteral("txcAM"), 0}, txcAM);
        add("lvwAM", 0, new vbf::Label(panel.get()), 120, 435, 6000, 3000);
        add("lblAM", 0, new vbf::Label(panel.get()), 120, 3800, 6000, 675);
        for (int i = 0; i < 4; ++i) add("cmdAM", i, new vbf::CommandButton(panel.get()), 0, 0, 1275, 315);
        for (int i = 0; i < 4; ++i) add("shpAM", i, new vbf::Label(panel.get()), 0, 0, 75, 75);
    }
    // Names, indexes, places and registers a control so the lookup lambda can find it; returns the
    // control typed for further setup.
    template <class W>
    W* add(const char* name, int i, W* w, double l, double t, double width, double h) {
        w->setName(QString::fromLatin1(name));
        w->setIndex(i);
        w->Move(l, t, width, h);
        controls.insert({QString::fromLatin1(name), i}, w);
        return w;
    }
    QRect px(const char* name, int i) const { return controls.value({QString::fromLatin1(name), i})->geometry(); }

    // The overrides that follow are stubs: no title bar, a default state, and no column fitting or
    // edit row, so only the panel rule and the host's placing are exercised.
    double titleBarHeight() const override { return 0; }
    LayoutState state() const override { return {}; }
    void fitColumns(Fit, int, int) override {}
    void positionEditRowOverGrid() override {}

    std::unique_ptr<vbf::PictureBox> panel;
    QWidget* txcAM = nullptr;
    QHash<QPair<QString, int>, QWidget*> controls;
};

class PanelLayout : public ::testing::TestWithParam<double> {
protected:
    // The DPI is fixed per parameter and reset in TearDown, so later tests are not left at this
    // DPI.
    void SetUp() override { vbf::setDpiOverride(GetParam()); }
    void TearDown() override { vbf::setDpiOverride(0); }
};

TEST_P(PanelLayout, ControlsLandOnWholePixelsAndTheModeIsRestored) {
    // 96 dpi gives 15 twips per pixel; 192 dpi gives 7.5.
    const double dpi = GetParam(), tpp = 1440 / dpi;
    TestPanels host;
    host.panel->Move(0, 0, 9000, 6000);
    // Pixels are set on purpose, so the test can show that the layout puts the panel's own mode
    // back.
    host.panel->setScaleMode(vbf::vbPixels);
    layoutPanel(host, 3);
    EXPECT_EQ(host.panel->ScaleMode(), vbf::vbPixels);
    // W = 9000: g = (9000 − 5100) / 10 = 390; the bar from 780, its first button 390 inside it.
    EXPECT_EQ(host.px("lblAM", 0).left(), qRound(780 / tpp));
    // 780 + 390: the bar's left plus one gap.
    EXPECT_EQ(host.px("cmdAM", 0).left(), qRound(1170 / tpp));
    // 9000 − 2 × 120: the list spans the panel less a 120 margin on each side.
    EXPECT_EQ(host.px("lvwAM", 0).width(), qRound(8760 / tpp));
    // 6000 − 435 − 675 − 840 = 4050 twips, which is 270 pixels at 96 dpi.
    EXPECT_EQ(host.px("lvwAM", 0).height(), qRound((6000 - 435 - 675 - 840) / tpp));
    // QRect::right() is left + width − 1, so + 1 is the first pixel after the list.
    EXPECT_EQ(host.px("shpAM", 1).left(), host.px("lvwAM", 0).right() + 1);
    // The drawn view button is laid out like the controls, at 120, 120 across the same 8760 width.
    EXPECT_EQ(host.txcAM->geometry(), QRect(qRound(120 / tpp), qRound(120 / tpp), qRound(8760 / tpp), qRound(315 / tpp)));
    EXPECT_EQ(host.panel->geometry().topLeft(), QPoint(0, 0));
}

TEST_P(PanelLayout, ANegativeSizeIsRefusedNotClamped) {
    TestPanels host;
    const QRect before = host.px("lvwAM", 0);
    Placement p;
    p.top = 600;
    p.height = -15;
    // A height of −15 throws PlacementRefused, and the next line checks the list's geometry is
    // left as it was.
    EXPECT_THROW(host.place(3, {"lvwAM", 0}, p), PlacementRefused);
    EXPECT_EQ(host.px("lvwAM", 0), before);
    // Index 7 was never added, so placing it is refused too.
    EXPECT_THROW(host.place(3, {"lvwAM", 7}, Placement{}), PlacementRefused);
    EXPECT_THROW((void)host.rect(3, {"nothing", 0}), PlacementRefused);
    // The bounds are the lowest and highest loaded index of the four cmdAM buttons.
    EXPECT_EQ(host.lowerBound(3, "cmdAM"), 0);
    EXPECT_EQ(host.upperBound(3, "cmdAM"), 3);
}

// The suffix names the instances "96dpi" and "192dpi".
INSTANTIATE_TEST_SUITE_P(Dpi, PanelLayout, ::testing::Values(96.0, 192.0),
                         [](const ::testing::TestParamInfo<double>& i) { return std::to_string(int(i.param)) + "dpi"; });

TEST(PanelLayoutHostFallback, FitsTheListsElasticColumnAndItsHeadingGrid) {
    TestPanels host;
    // A heading grid over a list, both with three columns: column 1 is fixed at 1500, column 2 is
    // zero and column 0 is the elastic one.
    auto* heads = host.add("msgPAC", 0, new vbf::FlexGrid(host.panel.get()), 0, 0, 6000, 315);
    auto* list = host.add("msgPAC", 1, new vbf::FlexGrid(host.panel.get()), 0, 315, 6000, 2000);
    for (vbf::FlexGrid* g : {heads, list}) {
        g->setCols(3);
        g->setColWidth(1, 1500);
        g->setColWidth(2, 0);
    }
    EXPECT_TRUE(host.fitElasticFallback(Fit::PayeesAndCategoriesNameColumn, 0));
    const double tpp = vbf::twipsPerPixelX(list);
    // Column 0 takes the list's inner width in twips (pixel width less both frames, times tpp)
    // minus the 1500 of column 1.
    EXPECT_DOUBLE_EQ(list->ColWidth(0), (list->width() - 2 * list->frameWidth()) * tpp - 1500);
    EXPECT_DOUBLE_EQ(heads->ColWidth(0), list->ColWidth(0));
    // A second call on the grids just fitted returns false.
    EXPECT_FALSE(host.fitElasticFallback(Fit::PayeesAndCategoriesNameColumn, 0));
}

} // namespace
} // namespace pelora::layout
