/*
 * Builds a fixed-size about dialog whose controls are all created and placed in the constructor.
 * The controls show the logo, the title, the version and notice texts, a web address and a support
 * mail address. The two address labels are styled as links, and clicking one opens its own
 * caption. One button shows system information in a message box, and the other unloads the dialog.
 */
#include "pelora/frmAbout.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modHelpTools.h"
#include "pelora/resources/PeloraPictures.h"
#include "pelora/modLatestVersion.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Shell.h"
#include "platform/runtime/MsgBox.h"

using modDialogControls::placed;

namespace {
void makeLink(vbf::Label* label)
{
    label->setForeColor(QColor(0, 0, 255));
    label->setCursor(Qt::PointingHandCursor);
}
} // namespace

frmAbout::frmAbout()
{
    // The dialog's caption is a fixed prefix followed by the application title.
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmAbout"), QStringLiteral("关于 ") + gAppTitle, 5880,
                                       3690);
    imgLogo = placed(new vbf::Image(this), QStringLiteral("imgLogo"), 240, 240, 960, 960);
    imgLogo->setStretch(true);
    imgLogo->setPicture(PeloraPictures::logoPicture(128));
    lblProductName = placed(new vbf::Label(this, gAppTitle), QStringLiteral("lblProductName"), 1440, 210, 4200, 480);
    lblProductName->setFont(vbf::makeFont(QStringLiteral("黑体"), 18));
    lblProductName->setForeColor(QColor(255, 0, 0));
    lblVersion = placed(new vbf::Label(this, modHelpTools::ProgramVersionText()), QStringLiteral("lblVersion"), 1440,
                        780, 4200, 255);
    lblNotice = placed(new vbf::Label(this, modHelpTools::NoticeText()), QStringLiteral("lblNotice"), 1440, 1140, 4200,
                       720);
    lblNotice->setWordWrap(true);
    lblWebSite = placed(new vbf::Label(this, modLatestVersion::WebPageAddress(QStringLiteral("/lumarin/"))),
                        QStringLiteral("lblWebSite"), 1440, 1950, 4200, 255);
    lblMail = placed(new vbf::Label(this, modHelpTools::SupportMailAddress()), QStringLiteral("lblMail"), 1440, 2250,
                     4200, 255);
    makeLink(lblWebSite);
    makeLink(lblMail);
    fraSepBar = placed(new vbf::Frame(this), QStringLiteral("fraSepBar"), 120, 2640, 5640, 30);
    fraSepBar->setBorderStyle(1);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 4440, 2850, 1200, 375);
    // Being both the default and the cancel button, OK answers both Enter and Escape.
    cmdOK->setDefault(true);
    cmdOK->setCancel(true);
    cmdSysInfo = placed(new vbf::CommandButton(this, QStringLiteral("系统信息(&S)...")), QStringLiteral("cmdSysInfo"),
                        2880, 2850, 1440, 375);

    connect(lblWebSite, &vbf::Label::Click, this, &frmAbout::lblWebSite_Click);
    connect(lblMail, &vbf::Label::Click, this, &frmAbout::lblMail_Click);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &vbf::CommandButton::Click, this, &frmAbout::cmdSysInfo_Click);
}

// Opens exactly the text shown, so the caption must stay a full address.
void frmAbout::lblWebSite_Click() { vbf::OpenURL(lblWebSite->Caption()); }

// The caption holds the bare address, so the mailto: scheme is added here.
void frmAbout::lblMail_Click() { vbf::OpenURL(QStringLiteral("mailto:") + lblMail->Caption()); }

void frmAbout::cmdOK_Click() { vbf::Unload(this); }

void frmAbout::cmdSysInfo_Click()
{
    rt::MsgBox(modHelpTools::SystemInformationText(), rt::vbOKOnly, gAppTitle);
}
