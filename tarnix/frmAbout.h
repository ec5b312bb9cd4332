#pragma once
// The control library's about box: its name and version, the year and its maker, and one
// button that closes it (Enter and Esc press it too).
#include <QDialog>

class QLabel;
class QPushButton;

namespace tarnix {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblAbout[2];
    QPushButton* cmdOK;

private slots:
    void cmdOK_Click();
};

} // namespace tarnix
