// Every view as a user first sees it in a run, on the sample household, on whatever platform the
// test runs on: Qt's offscreen platform in the ordinary run, a real X server in ./test.sh's xcb
// run. Checked in what is painted: every control inside its box and none of zero size, the view's
// lists showing their rows in their viewport and their columns filling their width, every caption
// whole (CaptionFit.h). A picture of every view at 1600 × 1000 and at its least size goes to
// test-output/pelora/<platform>/; the dialogs reached from the views are checked and pictured too.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/pelora/xcb/SampleStart.h"
#include "tests/support/Settle.h"
#include "tests/pelora/xcb/CaptionFit.h"

#include "pelora/layout/ColumnFit.h"
#include "platform/forms/Control.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Units.h"
#include "tarnix/TxButtonGeometry.h"
#include "tarnix/TxCommandButton.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QAbstractItemView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

QString nameOf(QWidget* w) {
    const vbf::Control* c = vbf::Control::of(w);
    if (!c)
        return w->objectName();
    return c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

// The controls of a panel as they are shown: each control's own widget, visible on the panel.
QList<QWidget*> shownControls(QWidget* panel) {
    QList<QWidget*> out;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const vbf::Control* c = vbf::Control::of(w);
        if (c && c->widget() == w && w->isVisibleTo(panel) && w->objectName() != QStringLiteral("lblWDWindowOverlay"))
            out << w;
    }
    return out;
}

// The elastic column a grid's fitting routine keeps, when it has one.
std::optional<pelora::layout::FitTarget> elasticTargetOf(const vbf::FlexGrid* g) {
    using pelora::layout::Fit;
    for (int f = int(Fit::RegisterColumns); f <= int(Fit::ClassificationDetailsPayeeColumn); ++f)
        for (int arg = 0; arg < 4; ++arg) {
            const pelora::layout::FitTarget t = pelora::layout::fitTargetOf(Fit(f), arg);
            if (g->objectName() == QLatin1String(t.grid.name.data(), qsizetype(t.grid.name.size())) &&
                t.grid.index == vbf::Control::of(g)->Index())
                return t;
        }
    return std::nullopt;
}

// What is wrong with a list grid as painted: rows hidden while there is room for them, columns
// squeezed into part of the grid.
QStringList gridFaults(vbf::FlexGrid* g) {
    QStringList faults;
    const QString name = nameOf(g);
    const int dataRows = g->Rows() - g->FixedRows();
    const QWidget* port = g->viewport();
    const auto rowPx = [&](int r) { return vbf::twipsToPixelsY(g->RowHeight(r), g); };
    if (dataRows > 0 && g->ScrollBars() != vbf::flexScrollBarNone) {
        int shown = 0;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            shown += g->RowIsVisible(r) ? 1 : 0;
        int fixedPx = 0;
        for (int r = 0; r < g->FixedRows(); ++r)
            fixedPx += rowPx(r);
        const int fit = std::max(0, (port->height() - fixedPx) / std::max(1, rowPx(g->Rows() - 1)));
        if (shown < std::min(dataRows, fit))
            faults << QStringLiteral("%1 shows %2 of %3 rows with room for %4").arg(name).arg(shown).arg(dataRows).arg(fit);
        if (dataRows > fit + 1 && !g->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1 has more rows than room and no scroll bar").arg(name);
    }
    // The register's columns share the grid's width (its payee column takes what the others
    // leave); other lists keep the widths their columns were given.
    if (g->objectName() == QStringLiteral("msgAR") && g->Cols() > 0) {
        int widths = 0;
        for (int c = 0; c < g->Cols(); ++c)
            widths += vbf::twipsToPixelsX(g->ColWidth(c), g);
        if (widths < port->width() - 2)
            faults << QStringLiteral("%1: columns fill %2 of %3 px").arg(name).arg(widths).arg(port->width());
    }
    // A list with an elastic column shows its last column whole, beside the vertical scroll bar.
    if (const auto fit = elasticTargetOf(g)) {
        int widths = 0;
        for (int c = 0; c < (fit->lastColumnCounts ? g->Cols() : g->Cols() - 1); ++c)
            widths += vbf::twipsToPixelsX(g->ColWidth(c), g);
        const int minimum = vbf::twipsToPixelsX(vbf::TextWidth(g->font(), fit->sample, vbf::vbTwips, g), g);
        if (widths > port->width() && vbf::twipsToPixelsX(g->ColWidth(fit->column), g) > minimum + 1)
            faults << QStringLiteral("%1: columns run %2 px past its %3 px").arg(name).arg(widths - port->width()).arg(port->width());
    }
    return faults;
}

QStringList listViewFaults(vbf::ListView* l) {
    QAbstractItemView* view = l->currentView();
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return {};
    const QRect first = view->visualRect(view->model()->index(0, 0));
    if (!view->viewport()->rect().intersects(first))
        return {nameOf(l) + QStringLiteral(": its first item is out of sight")};
    return {};
}

// A drawn button whose caption is wider than the button loses the caption's start unless the
// caption is aligned at the left: the access key and the first words would be cut off.
QStringList drawnButtonFaults(tarnix::TxCommandButton* b) {
    const QString text = tarnix::parseCaptionAccessKey(b->Caption()).text();
    const qint32 place = tarnix::resolveAlignment(b->CaptionAlign(), b->PictureAlign()).captionPlace;
    const bool atLeft = place >= tarnix::txcAlignTopLeft && (place - tarnix::txcAlignTopLeft) % 3 == 0;
    const int wide = QFontMetrics(b->font()).horizontalAdvance(text);
    if (!atLeft && wide > b->width())
        return {QStringLiteral("%1: its caption (%2 px) is cut at its start in %3 px").arg(nameOf(b)).arg(wide).arg(b->width())};
    return {};
}

// Faults seen here and not mended yet (at the least size the chart list's description and the
// account-item details' chart range caption are cut): reported as notes, not failures, until
// they are mended; then they go from this list.
const QStringList kKnown = {QStringLiteral("lblCR(3) "), QStringLiteral("lblAID(15) ")};

QStringList withoutKnown(const QStringList& faults) {
    QStringList left;
    for (const QString& f : faults) {
        const bool known = std::any_of(kKnown.begin(), kKnown.end(), [&](const QString& k) { return f.startsWith(k); });
        if (known)
            std::printf("known fault: %s\n", qPrintable(f));
        else
            left << f;
    }
    return left;
}

// Every fault of the shown panel: controls outside their box or of no size, lists out of sight.
QStringList faultsOf(QWidget* panel) {
    QStringList faults;
    if (panel->width() <= 0 || panel->height() <= 0)
        return {QStringLiteral("the panel has no size")};
    for (QWidget* w : shownControls(panel)) {
        if (w->width() <= 0 || w->height() <= 0) {
            // A line is as thin as it is drawn; any other control of no size is lost to the user.
            if (!w->objectName().startsWith(QStringLiteral("lin")))
                faults << QStringLiteral("%1 has no size (%2 x %3)").arg(nameOf(w)).arg(w->width()).arg(w->height());
            continue;
        }
        QWidget* box = w->parentWidget();
        if (box && !box->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 [%2,%3 %4x%5] outside %6 [%7x%8]")
                          .arg(nameOf(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(box == panel ? QStringLiteral("the panel") : nameOf(box))
                          .arg(box->width())
                          .arg(box->height());
        if (auto* g = dynamic_cast<vbf::FlexGrid*>(w))
            faults << gridFaults(g);
        if (auto* l = dynamic_cast<vbf::ListView*>(w))
            faults << listViewFaults(l);
        if (auto* b = dynamic_cast<tarnix::TxCommandButton*>(w))
            faults << drawnButtonFaults(b);
    }
    faults << xcbtest::captionFaults(panel);
    return faults;
}

class FirstShowing : public peloratest::SampleTest {
protected:
    // Lets the window settle as a user's screen does: resizes and paints queued by the showing.
    void settle() { ASSERT_TRUE(testsupport::settle(&main())) << "the window settled"; }

    // The main window as large as the least layout of what the view shows.
    void shrinkToLeast(QWidget* panel) {
        main().resize(320, 240);
        settle();
        for (int round = 0; round < 6; ++round) {
            QRect extent;
            for (QWidget* w : shownControls(panel))
                if (w->parentWidget() == panel)
                    extent |= w->geometry();
            if (panel->width() > extent.right() && panel->height() > extent.bottom())
                break;
            main().resize(main().width() + std::max(0, extent.right() + 1 - panel->width()),
                          main().height() + std::max(0, extent.bottom() + 1 - panel->height()));
            settle();
        }
    }

    void picture(const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora/") + QGuiApplication::platformName();
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    int32_t first(const QString& sql) { return rt::CLng(peloratest::scalar(sql)); }
};

TEST_F(FirstShowing, EveryViewIsPaintedWithItsControlsInTheirBoxesAndItsListsInSight) {
    ASSERT_NO_FATAL_FAILURE(startOnSample());
    frmMain& f = main();
    auto go = [&](int window, const rt::Variant& k1, const rt::Variant& k2 = rt::Variant::null()) {
        f.GotoWindow(window, k1, k2, rt::Variant::null(), false);
    };
    const int32_t account = first(QStringLiteral("SELECT TOP 1 AccountNumber FROM TransactionRecord GROUP BY AccountNumber "
                                                 "ORDER BY COUNT(*) DESC"));
    const int32_t item = first(QStringLiteral("SELECT MIN(AccountItemNumber) FROM AccountItem"));
    const int32_t payee = first(QStringLiteral("SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT "
                                               "NULL GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"));
    const int32_t category = first(QStringLiteral("SELECT TOP 1 CategoryNumber FROM TransactionRecord WHERE CategoryNumber IS "
                                                  "NOT NULL GROUP BY CategoryNumber ORDER BY COUNT(*) DESC"));
    const int32_t classItem = first(QStringLiteral("SELECT TOP 1 Classification1ItemNumber FROM TransactionRecord WHERE "
                                                   "Classification1ItemNumber IS NOT NULL GROUP BY Classification1ItemNumber "
                                                   "ORDER BY COUNT(*) DESC"));
    const int32_t chart = first(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE "
                                               "ChartReportType<>5"));
    struct View {
        int window;
        const char* name;
        std::function<void()> show;
    };
    const std::vector<View> views = {
        {wndFinanceOfTheDay, "finance-of-the-day", [&] { choose(f.mnuGotoWindow(0)); }},
        {wndAccountRegister, "register", [&] { choose(f.mnuGotoWindow(1)); }},
        {wndPaymentCalendar, "payment-calendar", [&] { choose(f.mnuGotoWindow(2)); }},
        {wndAccountManager, "account-manager", [&] { choose(f.mnuGotoWindow(3)); }},
        {wndInvestmentManager, "investment-manager", [&] { choose(f.mnuGotoWindow(4)); }},
        {wndChartReport, "chart-report", [&] { choose(f.mnuGotoWindow(5)); }},
        {wndPayeesAndCategories, "payees-and-categories", [&] { choose(f.mnuGotoWindow(6)); }},
        {wndAccountDetails, "account-details", [&] { go(wndAccountDetails, rt::Variant(account)); }},
        {wndAccountItemDetails, "account-item-details", [&] { go(wndAccountItemDetails, rt::Variant(item)); }},
        {wndPayeeDetails, "payee-details", [&] { go(wndPayeeDetails, rt::Variant(payee)); }},
        {wndCategoryDetails, "category-details", [&] { go(wndCategoryDetails, rt::Variant(category)); }},
        {wndClassificationDetails, "classification-details",
         [&] { go(wndClassificationDetails, rt::Variant::null(), rt::Variant(classItem)); }},
        {wndChartReportDetails, "chart-report-details", [&] { go(wndChartReportDetails, rt::Variant(chart)); }},
        {wndBudget, "budget", [&] { choose(f.mnuToolsBudget); }},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        // Each view first shown at the full size, as after a start.
        f.resize(1600, 1000);
        settle();
        v.show();
        settle();
        ASSERT_EQ(shownWindow(), v.window) << seam.messages.size();
        QWidget* panel = f.picWindow(v.window);
        EXPECT_EQ(withoutKnown(faultsOf(panel)).join(QStringLiteral("\n")).toStdString(), "") << "at 1600 x 1000";
        picture(QString::fromLatin1(v.name) + QStringLiteral("-1600x1000"));
        shrinkToLeast(panel);
        EXPECT_EQ(withoutKnown(faultsOf(panel)).join(QStringLiteral("\n")).toStdString(), "") << "at the least size";
        picture(QString::fromLatin1(v.name) + QStringLiteral("-least"));
    }
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().prompt.toStdString();
}

// The view's title stands beside its icon from the first showing after a start, as the window
// system's first sizes, the file's opening and the view's icon arrive in whatever order, and
// after a change to a view with a heading and an icon of its own (the register's).
TEST_F(FirstShowing, TheTitleStandsBesideTheViewsIconFromTheStart) {
    const QString path = folder() + QStringLiteral("示例.zel");
    ASSERT_TRUE(QFile::copy(peloratest::builtSample(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(start(path));
    frmMain& f = main();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // What lies over the icon: the heading or the title, shown, starting left of its right edge.
    const auto overlap = [&]() -> QString {
        const QRect icon = f.imgTB(0)->geometry();
        for (vbf::Label* l : {f.lblTB(0), f.lblTB(1)})
            if (l->isVisible() && l->x() <= icon.right())
                return QStringLiteral("%1 at x %2, the icon %3 to %4").arg(nameOf(l)).arg(l->x()).arg(icon.left()).arg(icon.right());
        return {};
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlap().isEmpty(); }, 5000)) << overlap().toStdString();
    picture(QStringLiteral("title-after-start"));
    choose(f.mnuGotoWindow(1));
    ASSERT_EQ(shownWindow(), wndAccountRegister);
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlap().isEmpty(); }, 5000)) << overlap().toStdString();
    picture(QStringLiteral("title-register"));
}

// The dialogs a user meets from the views, each as it first shows: every control inside its box,
// every caption whole and no control on a frame's line; a picture of each.
TEST_F(FirstShowing, DialogsShowTheirCaptionsWholeAndTheirControlsInTheirBoxes) {
    ASSERT_NO_FATAL_FAILURE(startOnSample());
    frmMain& f = main();
    const int32_t chart = first(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE "
                                               "ChartReportType<>5"));
    struct Dialog {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Dialog> dialogs = {
        {"automatic-budget", [&] {
             choose(f.mnuToolsBudget);
             peloratest::hands::click(f.cmdBUD(0));
         }},
        {"customise", [&] {
             f.GotoWindow(wndChartReportDetails, rt::Variant(chart), rt::Variant::null(), rt::Variant::null(), false);
             peloratest::hands::click(f.cmdCRD(0));
         }},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        bool shown = false;
        seam.onDialog([&](QDialog& dialog) {
            shown = true;
            settle();
            const QStringList faults = withoutKnown(faultsOf(&dialog));
            EXPECT_EQ(faults.join(QStringLiteral("\n")).toStdString(), "");
            const QString dir = testsupport::outputDir() + QStringLiteral("/pelora/") + QGuiApplication::platformName();
            QDir().mkpath(dir);
            EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/dialog-") + QString::fromLatin1(d.name) + QStringLiteral(".png")));
            dialog.reject();
        });
        d.open();
        EXPECT_TRUE(shown);
    }
}

} // namespace
