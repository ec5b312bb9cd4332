/*
 * Keeps at most one splash window alive through a function-local QPointer, shows it modeless and
 * paints it at once, and unloads it on request. ShowSplash closes any earlier splash before
 * creating a new one, and CloseSplash clears the pointer before unloading the form. If the form is
 * destroyed some other way, the QPointer turns null and CloseSplash does nothing.
 */
#include "pelora/frmSplash.h"

#include "pelora/modDialogControls.h"
#include "pelora/modHelpTools.h"
#include "pelora/resources/PeloraPictures.h"
#include "platform/forms/App.h"
#include "platform/forms/Fonts.h"

#include <QCoreApplication>
#include <QPointer>

using modDialogControls::placed;

namespace {
QPointer<frmSplash>& shownSplash()
{
    // Function-local static, so it is created on first use.
    static QPointer<frmSplash> splash;
    return splash;
}
} // namespace

void frmSplash::ShowSplash()
{
    CloseSplash();
    shownSplash() = new frmSplash;
    shownSplash()->Show(vbf::vbModeless);
    // Refresh plus processEvents draws the window before the startup work that follows holds up
    // the event loop.
    shownSplash()->Refresh();
    QCoreApplication::processEvents();
}

void frmSplash::CloseSplash()
{
    if (frmSplash* splash = shownSplash()) {
        // Cleared first, so the pointer never names a form that is being unloaded.
        shownSplash() = nullptr;
        vbf::Unload(splash);
    }
}

frmSplash::frmSplash()
{
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmSplash"), QString(), 6600, 3300);
    // Frameless, so the shape drawn below stands in for the edge.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setStartUpPosition(vbf::vbStartUpScreen);
    setMousePointer(vbf::vbHourglass);
    shpBorder = placed(new vbf::Shape(this), QStringLiteral("shpBorder"), 0, 0, 6600, 3300);
    shpBorder->setBorderColor(QColor(128, 128, 128));
    shpBorder->setBorderWidth(2);
    imgLogo = placed(new vbf::Image(this), QStringLiteral("imgLogo"), 360, 480, 1440, 1440);
    // Stretch scales the logo to the 1440-twip square whatever its pixel size.
    imgLogo->setStretch(true);
    imgLogo->setPicture(PeloraPictures::logoPicture(128));
    // Shown before the global state is set: the product name comes from the version information.
    lblProductName = placed(new vbf::Label(this, vbf::App::ProductName()), QStringLiteral("lblProductName"), 2160,
                            420, 4200, 720);
    lblProductName->setFont(vbf::makeFont(QStringLiteral("黑体"), 26.25));
    lblProductName->setForeColor(QColor(255, 0, 0));
    lblVersion = placed(new vbf::Label(this, modHelpTools::ProgramVersionText()), QStringLiteral("lblVersion"), 2160,
                        1260, 4200, 255);
    lblCompanyName = placed(new vbf::Label(this, vbf::App::CompanyName()), QStringLiteral("lblCompanyName"), 2160,
                            1620, 4200, 255);
    lblNotice = placed(new vbf::Label(this, modHelpTools::NoticeText()), QStringLiteral("lblNotice"), 360, 2280, 5880,
                       720);
    // Lets the notice wrap over its two-line-high box.
    lblNotice->setWordWrap(true);
}
