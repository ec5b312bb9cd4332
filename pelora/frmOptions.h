#pragma once
// The options dialog: three tabs (general, transaction entry, payment calendar), each checked and
// written to the settings when the user presses Apply or OK or leaves the tab.
#include <array>

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

class frmOptions : public vbf::Form {
    Q_OBJECT
public:
    frmOptions();

    // Checks and writes the settings of the tab shown; false when it refused the input.
    bool ApplyOptionsTab();

    // True after a number of days other than the one read at load was written.
    bool RemindAdvanceDaysSettingChanged = false;

    static constexpr int TabCount = 3;

    vbf::TabStrip* tbsOptions;
    std::array<vbf::PictureBox*, TabCount> picOptions{};
    std::array<vbf::Label*, TabCount> lblPicOptionsOverlay{};
    vbf::CheckBox* chkRemindToBackupOnClose;
    vbf::CheckBox* chkAutoAddPayee;
    vbf::CheckBox* chkWarningWhenChangingReconciledTransactions;
    std::array<vbf::Label*, 2> lblRemindAdvanceDays{};
    vbf::TextBox* txtRemindAdvanceDays;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;
    vbf::CommandButton* cmdApply;

private slots:
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Resize();
    void tbsOptions_BeforeClick(int& Cancel);
    void tbsOptions_Click();
    void optionChanged();
    void txtRemindAdvanceDays_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();

private:
    void createControls();
    void Form_Load();
    // Applies the tab shown, then selects the tab `step` places on (wrapping round).
    void moveTab(int step);

    int mlngRemindAdvanceDays = 0;
};
