#pragma once
// The library's hidden measuring form: loaded on first use, never shown. Its one control,
// picTextInfo, is an invisible and disabled picture box that serves only to measure the width of
// texts, the same way the forms measure the labels that the texts are fitted into.

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"

class frmZel : public vbf::Form {
    Q_OBJECT
public:
    // The one form of the process, created on first use (a QApplication must exist).
    static frmZel& instance();

    // The width of a text drawn on the screen in picTextInfo's current font, in twips
    // (1440 per logical inch), in single precision as the measuring surface reports it.
    float textWidth(const QString& text) const;

    vbf::PictureBox* picTextInfo;

private:
    frmZel();
};
