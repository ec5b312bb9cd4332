#pragma once
// The new-version dialog: both versions, the release notes and two links, to the news page and to
// the download. Only web links (http:, https:) are ever opened from here.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

class frmHasNewVersion : public vbf::Form {
    Q_OBJECT
public:
    frmHasNewVersion();

    // Fills the dialog with the version read from the web site, its links and release notes.
    void SetPara(int lngMajorVer, int lngMinorVer, int lngRevisionVer, const QString& strNewsURL,
                 const QString& strDownloadURL, const QString& strReleaseNotes);

    vbf::Label* lblHasNewVersion;
    vbf::Label* lblCurrentVersionNoTitle;
    vbf::Label* lblCurrentVersionNo;
    vbf::Label* lblLatestVersionNoTitle;
    vbf::Label* lblLatestVersionNo;
    vbf::Label* lblReleaseNotesTitle;
    vbf::TextBox* txtReleaseNotes;
    vbf::Label* lblNews;
    vbf::Label* lblDownload;
    vbf::CommandButton* cmdOK;

private slots:
    void lblNews_Click();
    void lblDownload_Click();
    void cmdOK_Click();

private:
    QString mstrNewsURL;
    QString mstrDownloadURL;
};
