#pragma once
// The library's hidden measuring form: loaded on first use, never shown. Its one control,
// picTextInfo, is invisible and disabled and serves only to measure the width of texts.

#include <QFont>
#include <QLabel>
#include <QWidget>

class frmZel : public QWidget {
    Q_OBJECT
public:
    // The one form of the process, created on first use (a QApplication must exist).
    static frmZel& instance();

    // The width of a text drawn on the screen in picTextInfo's current font, in twips
    // (1440 per logical inch), in single precision as the measuring surface reports it.
    float textWidth(const QString& text) const;

    QLabel* picTextInfo;

private:
    frmZel();
};
