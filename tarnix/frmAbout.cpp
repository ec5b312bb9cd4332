/*
 * Builds the about dialog at a fixed size given in twips and converted to pixels by px, with two
 * centred labels above a single OK button. The button closes the dialog through accept(), and the
 * dialog is centred on its screen when it has one.
 */
#include "tarnix/frmAbout.h"
#include "tarnix/TarnixTypes.h"
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tarnix {

namespace {
// The quotient is truncated towards zero by the int conversion, so a fractional pixel is dropped
// rather than rounded.
int px(int twips) { return int(twips / kTwipsPerPixel); }
} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 Tarnix"));
    setFixedSize(px(4440), px(1590));

    lblAbout[0] = new QLabel(QStringLiteral("Tarnix 命令按钮控件 版本 1.58"), this);
    lblAbout[1] = new QLabel(QStringLiteral("2002 Lumarin 开发组"), this);
    for (int i = 0; i < 2; ++i) {
        lblAbout[i]->setObjectName(QStringLiteral("lblAbout%1").arg(i));
        lblAbout[i]->setAlignment(Qt::AlignCenter);
        // Rows step 360 twips down from 120, so the second label's top is 480 twips.
        lblAbout[i]->setGeometry(px(120), px(120 + i * 360), px(4200), px(300));
    }
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(1620), px(1020), px(1200), px(390));
    // The default button for Enter; Esc closes a dialog as this button does.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // The screen can be null, and then the dialog keeps its default position. rect() is in the
    // dialog's own coordinates, so subtracting its centre puts the dialog's middle on the screen's
    // middle.
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void frmAbout::cmdOK_Click() { accept(); }

} // namespace tarnix
