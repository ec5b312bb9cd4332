#include "zel/frmZel.h"

#include <QFontMetricsF>

frmZel& frmZel::instance() {
    static frmZel* form = new frmZel; // lives as long as the process; never shown
    return *form;
}

frmZel::frmZel() : picTextInfo(new QLabel(this)) {
    setObjectName(QStringLiteral("frmZel"));
    picTextInfo->setObjectName(QStringLiteral("picTextInfo"));
    picTextInfo->setVisible(false);
    picTextInfo->setEnabled(false);
}

float frmZel::textWidth(const QString& text) const {
    const QFontMetricsF metrics(picTextInfo->font(), picTextInfo);
    const double pixels = metrics.horizontalAdvance(text);
    return static_cast<float>(pixels * 1440.0 / picTextInfo->logicalDpiX());
}
