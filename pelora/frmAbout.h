#pragma once
// The about box: the product's name and version, the maker's notice, links to the web site and
// the support mail address, and this machine's system information.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

class frmAbout : public vbf::Form {
    Q_OBJECT
public:
    frmAbout();

    vbf::Image* imgLogo;
    vbf::Label* lblProductName;
    vbf::Label* lblVersion;
    vbf::Label* lblNotice;
    vbf::Label* lblWebSite;
    vbf::Label* lblMail;
    vbf::Frame* fraSepBar;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdSysInfo;

private slots:
    void lblWebSite_Click();
    void lblMail_Click();
    void cmdOK_Click();
    void cmdSysInfo_Click();
};
