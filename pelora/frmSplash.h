#pragma once
// The splash window shown while the program starts: logo, product name, version, the maker's name
// and notice. No caption bar, centred on the screen, the hourglass over it.
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"

class frmSplash : public vbf::Form {
    Q_OBJECT
public:
    frmSplash();

    // The program entry's two steps: show the splash (painted at once) and close it again.
    static void ShowSplash();
    static void CloseSplash();

    vbf::Shape* shpBorder;  // the window has no frame of its own
    vbf::Image* imgLogo;
    vbf::Label* lblProductName;
    vbf::Label* lblVersion;
    vbf::Label* lblCompanyName;
    vbf::Label* lblNotice;
};
