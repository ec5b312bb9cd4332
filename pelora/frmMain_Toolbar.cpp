// The frame around the view panels: the toolbar's view buttons, the title bar, the placement of
// the panels on every resize, the tiled backgrounds, the help button and the drop-down timer.
#include "pelora/frmMain.h"
#include "pelora/tryStep.h"

#include "pelora/modGlobal.h"
#include "pelora/modHelpTools.h"
#include "pelora/modPelora.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

#include <QResizeEvent>
#include <cmath>

namespace {
// Convert pixels to twips and back, rounding to the nearest pixel. Both directions use the
// horizontal factor, for vertical values too.
double twipsOf(int pixels) { return pixels * vbf::Screen::TwipsPerPixelX(); }
int pixelsOf(double twips) { return int(std::lround(twips / vbf::Screen::TwipsPerPixelX())); }

// Geometry in twips of a widget that may not be a forms-layer control yet.
struct Box {
    double left, top, width, height;
};
// Reads a widget's pixel geometry as twips.
Box boxOf(const QWidget* w) {
    return {twipsOf(w->x()), twipsOf(w->y()), twipsOf(w->width()), twipsOf(w->height())};
}
void moveTo(QWidget* w, double left, double top, double width, double height) {
    // A widget that is its control's own widget is moved through that control, in twips. Any other
    // widget has its geometry set directly, converted to pixels.
    if (auto* c = vbf::Control::of(w); c && c->widget() == w)
        c->Move(left, top, width, height);
    else
        w->setGeometry(pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height));
}
} // namespace

void frmMain::resizeEvent(QResizeEvent* e) {
    // The window is first cut to its screen's work area. Its bounds are then recorded only while
    // it is neither maximised nor minimised, so SaveSettingsAtShutdown keeps the size it returns
    // to.
    vbf::Form::resizeEvent(e);
    KeepWithinWorkArea();
    tryStep([&] {
        if (windowState() == Qt::WindowNoState) {
            mNormalLeft = Left();
            mNormalTop = Top();
            mNormalWidth = Width();
            mNormalHeight = Height();
        }
    });
    // A minimised window keeps its last layout.
    if (!isMinimized())
        LayoutPanels();
}

// A window manager frames a window after it is shown, and the frame moves the window's inside:
// the cut runs again then, so a window restored as tall as its screen does not end below it.
void frmMain::moveEvent(QMoveEvent* e) {
    vbf::Form::moveEvent(e);
    KeepWithinWorkArea();
}

void frmMain::KeepWithinWorkArea() {
    // A window larger than the work area of the screen it stands on is cut to it, whenever it is
    // resized, not only at load: its edges and the panels' own buttons would otherwise lie where
    // the user cannot reach them. A maximised or minimised window is the window system's to size.
    if (windowState() != Qt::WindowNoState)
        return;
    // Sizes are compared in pixels, frame included, and set in twips. For example, an area 1000
    // pixels wide at 15 twips per pixel gives a width of 15000.
    const QRect area = vbf::workAreaOf(this);
    tryStep([&] {
        if (frameGeometry().width() > area.width())
            setWidth(area.width() * vbf::Screen::TwipsPerPixelX());
    });
    tryStep([&] {
        if (frameGeometry().height() > area.height())
            setHeight(area.height() * vbf::Screen::TwipsPerPixelY());
    });
}

// Stacks the toolbar at its preferred height and the title bar below it at no less than 32 pixels,
// then gives every view panel the same rectangle under both. For example, a 600-pixel client with
// a 40-pixel toolbar puts the panels at 72 with a height of 528. A client shorter than the bars
// gives the panels a height of 0.
void frmMain::LayoutPanels() {
    QWidget* host = client();
    const int w = host->width();
    const int toolbarHeight = tlbToolbar->sizeHint().height();
    tlbToolbar->setGeometry(0, 0, w, toolbarHeight);
    const int titleHeight = std::max(picToolbar->height(), 32);
    picToolbar->setGeometry(0, toolbarHeight, w, titleHeight);
    // The title bar's contents are placed after its own size is set, because they are laid out
    // from its width and height.
    LayoutTitleBar();
    const int top = toolbarHeight + titleHeight;
    const int height = std::max(0, host->height() - top);
    for (int i = 0; i < kWindowCount; ++i)
        tryStep([&] { picWindow(i)->setGeometry(0, top, w, height); });
}

void frmMain::LayoutTitleBar() {
    const Box img = boxOf(imgTB(0)), other = boxOf(txcTB(0)), help = boxOf(txcTB(1));
    const double innerW = twipsOf(picToolbar->width());
    const double innerH = twipsOf(picToolbar->height());
    // The layout width never drops below what the image, the buttons and 3540 twips of room need.
    // In a narrow window the buttons therefore keep their spacing and run past the right edge.
    const double W = std::max(innerW, img.width + other.width + help.width + 3540);
    // The help button sits 120 twips in from the right, centred vertically; with W at 9000 and a
    // 300-wide button, its left is 8580. The other-record button is placed next, reading the help
    // button's new position, so these two steps must stay in this order.
    tryStep([&] { moveTo(txcTB(1), W - 120 - help.width, (innerH - help.height) / 2, help.width, help.height); });
    tryStep([&] {
        moveTo(txcTB(0), boxOf(txcTB(1)).left - 120 - other.width, boxOf(txcTB(1)).top, other.width, other.height);
    });
    // The image is kept 60 twips from the left, centred vertically.
    tryStep([&] { moveTo(imgTB(0), 60, (innerH - img.height) / 2, img.width, img.height); });
    vbf::Label* heading = lblTB(0);
    vbf::Label* title = lblTB(1);
    // The heading starts 120 twips after the image. Its top is set so that its bottom lines up
    // with the bottom of the vertically centred title.
    tryStep([&] {
        heading->Move(boxOf(imgTB(0)).left + boxOf(imgTB(0)).width + 120,
                      (innerH - title->Height()) / 2 + title->Height() - heading->Height());
    });
    // The title fills the room from the heading (or from the heading's left edge when it is
    // hidden) to a 120-twip gap before the other-record button. Its width is never less than 0,
    // and it is then passed to FitCaption.
    tryStep([&] {
        const double otherLeft = boxOf(txcTB(0)).left;
        if (heading->isHidden()) {
            title->Move(heading->Left(), (innerH - title->Height()) / 2, std::max(0.0, otherLeft - heading->Left() - 120),
                        title->Height());
        } else {
            const double left = heading->Left() + heading->Width() + 30;
            title->Move(left, (innerH - title->Height()) / 2, std::max(0.0, otherLeft - left - 120), title->Height());
        }
        FitCaption(title, 0, false, true);
    });
    // lblTB(2) is set to the whole bar whenever it falls short of the bar in width or height.
    tryStep([&] {
        vbf::Label* all = lblTB(2);
        if (all->Width() < innerW || all->Height() < innerH)
            all->Move(0, 0, innerW, innerH);
    });
}

// Sizes the heading to its caption, measured with the heading's font on picPelora(0), plus 30
// twips. The title then starts 30 twips after it and ends 120 twips before the other-record
// button.
void frmMain::PlaceTitleAfterHeading() {
    vbf::Label* heading = lblTB(0);
    vbf::Label* title = lblTB(1);
    // A heading such as "收支类别详细资料:" is wider than the designed label.
    picPelora(0)->setFont(heading->font());
    const double headingWidth = picPelora(0)->TextWidth(heading->Caption()) + 30;
    heading->Move(heading->Left(), heading->Top(), headingWidth, heading->Height());
    const double left = heading->Left() + headingWidth + 30;
    title->Move(left, title->Top(), std::max(0.0, boxOf(txcTB(0)).left - left - 120), title->Height());
    FitCaption(title, 0, false, true);
}

void frmMain::SetTitleBar(int window) {
    vbf::Label* heading = lblTB(0);
    vbf::Label* title = lblTB(1);
    // The register shows its account type's own icon, set by its show routine.
    tryStep([&] {
        // ListImages is indexed from 1, so view n takes image n + 1. The image is left unchanged
        // when the list has no image for that view.
        if (window != wndAccountRegister && ilsPelora(4)->Count() > window)
            imgTB(0)->setPicture(ilsPelora(4)->ListImages(window + 1).Picture);
    });
    // One tooltip per view, indexed by view number. In the heading branch, a null entry leaves the
    // button's tooltip unchanged.
    static const char* const tips[kWindowCount] = {
        nullptr, "使用其他帐户的帐户登记薄", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "查看其他帐户的详细资料", nullptr, "查看其他收付人的详细资料", "查看其他收支类别的详细资料",
        "查看其他交易分类的详细资料", "查看其他图形报表", nullptr};
    // The register, and the details views from account details through classification details,
    // show a heading with the title after it, plus the other-record button.
    const bool withHeading = window == wndAccountRegister || (window >= wndAccountDetails && window <= wndClassificationDetails);
    const double otherLeft = boxOf(txcTB(0)).left;
    if (withHeading) {
        heading->setVisible(true);
        // The account item details view keeps the heading caption it already has.
        if (window != wndAccountItemDetails)
            heading->setCaption(WindowTitleText(window));
        tryStep([&] { PlaceTitleAfterHeading(); });
        txcTB(0)->SetStyle(tarnix::txcStandard);
        txcTB(0)->setVisible(true);
        if (tips[window])
            txcTB(0)->setToolTip(QString::fromUtf8(tips[window]));
    } else {
        // Without a heading, the title moves to the heading's left edge. Only the chart report
        // details view keeps the other-record button, in its custom style; every other view in
        // this branch hides it.
        heading->setVisible(false);
        tryStep([&] {
            title->Move(heading->Left(), title->Top(), std::max(0.0, otherLeft - heading->Left() - 120), title->Height());
        });
        if (window != wndChartReportDetails) {
            SetLabelCaption(title, WindowTitleText(window), true, 0, false, true);
            txcTB(0)->setVisible(false);
        } else {
            txcTB(0)->SetStyle(tarnix::txcCustom);
            txcTB(0)->setVisible(true);
            txcTB(0)->setToolTip(QString::fromUtf8(tips[window]));
        }
    }
}

// Paints the surface's picture as tiles over the widget, converting the picture's size from
// himetric units to pixels. The tile at the origin is not painted here, and nothing is tiled when
// the widget fits within one tile.
void frmMain::TilePicture(vbf::Surface& box, QWidget* widget) {
    const vbf::Picture& pic = box.picture();
    if (pic.isNull())
        return;
    const int saved = box.ScaleMode();
    box.setScaleMode(vbf::vbPixels);
    const double tileW = box.ScaleX(pic.Width(), vbf::vbHimetric, vbf::vbPixels);
    const double tileH = box.ScaleX(pic.Height(), vbf::vbHimetric, vbf::vbPixels);
    const int roundW = int(tileW + 0.5), roundH = int(tileH + 0.5);
    const int innerW = widget->width(), innerH = widget->height();
    if (roundW > 0 && roundH > 0 && (innerW > roundW || innerH > roundH)) {
        // Ceilings, not rounding: every strip up to the right and bottom edges gets its tile.
        const int lastI = (innerW - 1) / roundW, lastJ = (innerH - 1) / roundH;
        // For a 100-pixel width and 32-pixel tiles, lastI is 99 / 32 = 3, so columns start at 0,
        // 32, 64 and 96, and the last one reaches the edge.
        for (int i = 0; i <= lastI; ++i)
            for (int j = 0; j <= lastJ; ++j)
                if (i != 0 || j != 0)
                    box.PaintPicture(pic, i * tileW, j * tileH, tileW, tileH);
    }
    // The surface's scale mode is restored so that its other drawing is unaffected.
    box.setScaleMode(saved);
}

void frmMain::tlbToolbar_ButtonClick(vbf::ToolbarButton* button) {
    const QString key = button->Key();
    const rt::Variant null = rt::Variant::null();
    // Back passes -1 and true to GotoWindow, unlike the view buttons.
    if (key == QLatin1String("Back")) {
        GotoWindow(-1, null, null, null, true);
        return;
    }
    if (key == QLatin1String("AccountRegister")) {
        // The register opens on the current account, or with no account when gCurrentAccountType
        // is 255.
        if (gCurrentWindow != wndAccountRegister)
            GotoWindow(wndAccountRegister, gCurrentAccountType == 255 ? null : rt::Variant(gCurrentAccountNumber), null,
                       null, false);
        return;
    }
    static const std::pair<const char*, int> views[] = {
        {"FinanceOfTheDay", wndFinanceOfTheDay}, {"PaymentCalendar", wndPaymentCalendar},
        {"AccountManager", wndAccountManager},   {"InvestmentManager", wndInvestmentManager},
        {"ChartReport", wndChartReport},         {"PayeesAndCategories", wndPayeesAndCategories},
    };
    // A button for the view already shown does nothing, and an unknown key has no effect.
    for (const auto& [k, v] : views)
        if (key == QLatin1String(k)) {
            if (gCurrentWindow != v)
                GotoWindow(v, null, null, null, false);
            return;
        }
}

void frmMain::txcTB_Click(int index) {
    // Index 1 is the help button. Without a help file it says so and returns the focus; otherwise
    // the help context is the current view number plus 1.
    if (index == 1) {
        if (gHelpFile.isEmpty()) {
            rt::MsgBox(QStringLiteral("该程序的这个版本无对应的帮助文件。请与程序开发商联系。"), rt::vbInformation, gAppTitle);
            FocusCurrentWindow();
            return;
        }
        modHelpTools::ShowHelpTopic(vbf::cdlHelpContext, gCurrentWindow + 1);
        return;
    }
    // The other-record button: the views' pick dialogs come with their views.
    if (otherRecordCommand)
        otherRecordCommand(gCurrentWindow);
    FocusCurrentWindow();
}

void frmMain::tmrPelora_Timer(int) {
    // Counts down the ticks DropDown set. On the first event after they reach 0, the timer stops
    // and the remembered menu is forgotten; with one tick, the state lasts until the second timer
    // event.
    if (mDropDownTicks > 0) {
        --mDropDownTicks;
    } else {
        tmrPelora(0)->setEnabled(false);
        mDropDownMenu = nullptr;
        mDropDownTicks = 0;
    }
}

bool frmMain::DropDown(TxButton* button, vbf::Menu* menu, double x, double y) {
    // A click for the same menu before the timer's first tick counts as the click that closed it.
    // That click is swallowed: the button is raised, the state cleared and false returned, without
    // popping the menu again.
    if (mDropDownMenu == menu && mDropDownTicks != 0) {
        tmrPelora(0)->setEnabled(false);
        button->SetStatus(tarnix::txcUp);
        mDropDownMenu = nullptr;
        mDropDownTicks = 0;
        return false;
    }
    // Otherwise the button shows pressed while the menu is up, then the menu and one tick are
    // remembered. Stopping the timer before restarting it makes the countdown start from now.
    button->SetStatus(tarnix::txcDown);
    PopupMenu(menu, vbf::vbPopupMenuLeftAlign, x, y);
    button->SetStatus(tarnix::txcUp);
    tmrPelora(0)->setEnabled(false);
    mDropDownMenu = menu;
    mDropDownTicks = 1;
    tmrPelora(0)->setEnabled(true);
    FocusCurrentWindow();
    return true;
}
