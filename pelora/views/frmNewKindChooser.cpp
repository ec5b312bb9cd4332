/*
 * Builds the two-option chooser shared by the new-record dialogs: a fixed size, centred on its
 * owner, with the options stacked above Next and Cancel.
 */
#include "pelora/views/frmNewKindChooser.h"

#include "pelora/modDialogControls.h"
#include "platform/forms/CommandButton.h"

using modDialogControls::placed;

// The controls are made in the initializer list, so the derived constructors, which run
// afterwards, can copy firstOption and secondOption into their own named members.
frmNewKindChooser::frmNewKindChooser(const char* formName, const QString& caption, double width, double height,
                                     const Option& first, const Option& second)
    : cmdNext(new vbf::CommandButton(this, QStringLiteral("下一步(&N)"))),
      cmdCancel(new vbf::CommandButton(this, QStringLiteral("取消"))),
      firstOption(new vbf::OptionButton(this, first.caption)),
      secondOption(new vbf::OptionButton(this, second.caption)) {
    modDialogControls::makeFixedDialog(this, QString::fromLatin1(formName), caption, width, height);
    setStartUpPosition(vbf::vbStartUpOwner);
    // Each option spans the width less 180 on each side, so a width of 3240 gives 2880.
    placed(firstOption, QString::fromLatin1(first.name), 180, 180, width - 360, 300);
    placed(secondOption, QString::fromLatin1(second.name), 180, 600, width - 360, 300);
    placed(cmdNext, QStringLiteral("cmdNext"), 780, 1080, 1095, 375);
    placed(cmdCancel, QStringLiteral("cmdCancel"), 2040, 1080, 1095, 375);
    cmdNext->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmNewKindChooser::Form_FirstPaint);
    connect(cmdNext, &vbf::CommandButton::Click, this, &frmNewKindChooser::cmdNext_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmNewKindChooser::cmdCancel_Click);
}

void frmNewKindChooser::Form_FirstPaint() {
    // The guard makes setUp and the default choice run only once per dialog.
    if (m_painted)
        return;
    // setUp runs before the option is set, so a derived dialog can adjust captions or inputs
    // first.
    setUp();
    (firstByDefault() ? firstOption : secondOption)->setValue(true);
    m_painted = true;
}

void frmNewKindChooser::cmdNext_Click() {
    // The two options form one group, so an unset first option means the second was chosen.
    chosen(firstOption->Value());
    Cancel = false;
    Hide();
}

void frmNewKindChooser::cmdCancel_Click() {
    Hide();
}
