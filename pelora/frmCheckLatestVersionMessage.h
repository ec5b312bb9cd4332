#pragma once
// The small window shown while the version file is fetched: two centred lines, no caption-bar
// buttons, centred on the screen, the hourglass over it.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class frmCheckLatestVersionMessage : public vbf::Form {
    Q_OBJECT
public:
    frmCheckLatestVersionMessage();

    vbf::Label* lblMessage1;
    vbf::Label* lblMessage2;
};
