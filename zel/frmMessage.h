#pragma once
// The notice shown while a data file is repaired: a small fixed window in the middle of the
// screen with one line of text and the hourglass. It is shown without waiting, so the repair
// that follows blocks while the notice stays painted.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class frmMessage : public vbf::Form {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* owner = nullptr);

    vbf::Label* lblMessage;
};
