/*
 * Builds the waiting window with an empty caption, two labels one above the other at the same
 * width, centred on the screen and showing the hourglass.
 */
#include "pelora/frmCheckLatestVersionMessage.h"

#include "pelora/modDialogControls.h"

using modDialogControls::placed;

frmCheckLatestVersionMessage::frmCheckLatestVersionMessage()
{
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmCheckLatestVersionMessage"), QString(), 4200, 1080);
    // CustomizeWindowHint with only WindowTitleHint keeps a title bar but no close, minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStartUpPosition(vbf::vbStartUpScreen);
    setMousePointer(vbf::vbHourglass);
    lblMessage1 = placed(new vbf::Label(this, QStringLiteral("正从网上获取软件最新版本信息")),
                         QStringLiteral("lblMessage1"), 120, 240, 3960, 255);
    lblMessage2 = placed(new vbf::Label(this, QStringLiteral("请稍侯...")), QStringLiteral("lblMessage2"), 120, 600,
                         3960, 255);
    lblMessage1->setAlignment(2);
    lblMessage2->setAlignment(2);
}
