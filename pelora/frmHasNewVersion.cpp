/*
 * Builds the fixed new-version dialog, which the caller fills through SetPara before showing it.
 * The constructor places the controls in twips and connects the two link labels and the OK button.
 * The link labels open only the URLs that SetPara stored, so SetPara must run before they can lead
 * anywhere.
 */
#include "pelora/frmHasNewVersion.h"

#include "pelora/modDialogControls.h"
#include "pelora/modDialogText.h"
#include "pelora/modLatestVersion.h"
#include "platform/forms/App.h"
#include "platform/forms/Fonts.h"

using modDialogControls::placed;

namespace {
const QColor LinkColor(0, 0, 255);

// Blue text and a pointing-hand cursor mark a label as clickable; its Click signal is connected
// separately in the constructor.
void makeLink(vbf::Label* label)
{
    label->setForeColor(LinkColor);
    label->setCursor(Qt::PointingHandCursor);
}
} // namespace

frmHasNewVersion::frmHasNewVersion()
{
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmHasNewVersion"), QStringLiteral("新版本信息"), 5520,
                                       4620);
    lblHasNewVersion = placed(new vbf::Label(this, QStringLiteral("软件有新版本！")),
                              QStringLiteral("lblHasNewVersion"), 180, 150, 5160, 300);
    // The heading uses the label's own font, made bold and 1.5 points larger, and is drawn in red.
    QFont bold = lblHasNewVersion->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1.5);
    lblHasNewVersion->setFont(bold);
    lblHasNewVersion->setForeColor(QColor(255, 0, 0));

    lblCurrentVersionNoTitle = placed(new vbf::Label(this, QStringLiteral("您目前使用的版本:")),
                                      QStringLiteral("lblCurrentVersionNoTitle"), 180, 600, 1800, 255);
    lblCurrentVersionNo = placed(new vbf::Label(this), QStringLiteral("lblCurrentVersionNo"), 2040, 600, 3300, 255);
    lblLatestVersionNoTitle = placed(new vbf::Label(this, QStringLiteral("最新版本:")),
                                     QStringLiteral("lblLatestVersionNoTitle"), 180, 930, 1800, 255);
    lblLatestVersionNo = placed(new vbf::Label(this), QStringLiteral("lblLatestVersionNo"), 2040, 930, 3300, 255);
    lblReleaseNotesTitle = placed(new vbf::Label(this, QStringLiteral("升级信息:")),
                                  QStringLiteral("lblReleaseNotesTitle"), 180, 1290, 3000, 255);
    txtReleaseNotes = placed(new vbf::TextBox(this, true), QStringLiteral("txtReleaseNotes"), 180, 1590, 5160, 1680);
    // Locked keeps the release notes read-only, so the user cannot edit them.
    txtReleaseNotes->setLocked(true);
    lblNews = placed(new vbf::Label(this, QStringLiteral("单击此处了解软件升级的更多信息...")),
                     QStringLiteral("lblNews"), 180, 3420, 5160, 255);
    lblDownload = placed(new vbf::Label(this), QStringLiteral("lblDownload"), 180, 3750, 5160, 255);
    makeLink(lblNews);
    makeLink(lblDownload);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 4140, 4110, 1200,
                   375);
    // OK is both the default and the cancel button, so Enter and Escape both reach cmdOK_Click and
    // close the dialog.
    cmdOK->setDefault(true);
    cmdOK->setCancel(true);

    connect(lblNews, &vbf::Label::Click, this, &frmHasNewVersion::lblNews_Click);
    connect(lblDownload, &vbf::Label::Click, this, &frmHasNewVersion::lblDownload_Click);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmHasNewVersion::cmdOK_Click);
}

// The latest version comes from the arguments and the running version from App, both formatted by
// FullVersionText. The download caption reads the latest-version label, so that label must be set
// first: with 2, 1, 5 the caption is the fixed prefix, FullVersionText(2, 1, 5) and the fixed
// suffix.
void frmHasNewVersion::SetPara(int lngMajorVer, int lngMinorVer, int lngRevisionVer, const QString& strNewsURL,
                               const QString& strDownloadURL, const QString& strReleaseNotes)
{
    lblLatestVersionNo->setCaption(modDialogText::FullVersionText(lngMajorVer, lngMinorVer, lngRevisionVer));
    lblCurrentVersionNo->setCaption(
        modDialogText::FullVersionText(vbf::App::Major(), vbf::App::Minor(), vbf::App::Revision()));
    txtReleaseNotes->setText(strReleaseNotes);
    lblDownload->setCaption(QStringLiteral("单击此处下载软件最新版本(") + lblLatestVersionNo->Caption()
                            + QStringLiteral("版)"));
    mstrNewsURL = strNewsURL;
    mstrDownloadURL = strDownloadURL;
}

void frmHasNewVersion::lblNews_Click() { modLatestVersion::OpenWebLink(mstrNewsURL); }

void frmHasNewVersion::lblDownload_Click() { modLatestVersion::OpenWebLink(mstrDownloadURL); }

// Closes the dialog without returning any result to the caller.
void frmHasNewVersion::cmdOK_Click() { vbf::Unload(this); }
