/*
 * Builds the process-wide measuring form once, on first request, and answers text widths from its
 * hidden, disabled picture box.
 */
#include "zel/frmZel.h"

frmZel& frmZel::instance() {
    static frmZel* form = new frmZel; // lives as long as the process; never shown
    return *form;
}

frmZel::frmZel() : picTextInfo(new vbf::PictureBox(client())) {
    setObjectName(QStringLiteral("frmZel"));
    picTextInfo->setObjectName(QStringLiteral("picTextInfo"));
    // Without this scale mode TextWidth would answer in another unit than the twips that textWidth
    // reports.
    picTextInfo->setScaleMode(vbf::vbTwips);
    picTextInfo->setVisible(false);
    picTextInfo->setEnabled(false);
}

float frmZel::textWidth(const QString& text) const {
    return static_cast<float>(picTextInfo->TextWidth(text));
}
