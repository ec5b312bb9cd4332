/*
 * Builds the options dialog's controls in code, fills them from three settings sections, and
 * writes back only the tab in view when the user presses Apply or OK, clicks another tab, or
 * presses Ctrl+Tab or Ctrl+Shift+Tab. The Apply button's enabled state is the dirty flag: any
 * check box click or days text change enables it, ApplyOptionsTab writes nothing while it is
 * disabled, and a successful write disables it again. A refused days value makes ApplyOptionsTab
 * return false, which cancels the tab switch and keeps OK from hiding the form. The three panels
 * share one rectangle, and only the selected tab's panel is visible.
 */
#include "pelora/frmOptions.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "platform/forms/Keys.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"

using modDialogControls::placed;

namespace {

// Range for the days setting, used both when reading it at load and when checking typed input; the
// refusal message spells out the same range.
constexpr int MinRemindAdvanceDays = 1;
constexpr int MaxRemindAdvanceDays = 32767;
constexpr int DefaultRemindAdvanceDays = 5;

// Settings section names; the tab keys added in createControls use the same strings, and
// ApplyOptionsTab compares them as literals.
const QString SectionGeneral = QStringLiteral("General");
const QString SectionTransactionEdit = QStringLiteral("TransactionEdit");
const QString SectionPaymentCalendar = QStringLiteral("PaymentCalendar");

int checkValue(bool on) { return on ? 1 : 0; }
// Any check box value other than 1 counts as unchecked.
bool isChecked(const vbf::CheckBox* box) { return box->Value() == 1; }

// The days box's text as a whole number, or nothing.
std::optional<int32_t> wholeNumber(const QString& text)
{
    // Any rt::Error from the conversion becomes an empty result, which ApplyOptionsTab refuses
    // exactly like an out-of-range number, e.g. "abc" gives nothing while "12" gives 12.
    try {
        return rt::CLng(rt::Variant(text));
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

} // namespace

frmOptions::frmOptions()
{
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmOptions"), QStringLiteral("选项"), 5400, 3600);
    // Lets Form_KeyDown see Ctrl+Tab before the focused control does.
    setKeyPreview(true);
    // Controls must exist before Form_Load fills them.
    createControls();
    Form_Load();
}

void frmOptions::createControls()
{
    tbsOptions = placed(new vbf::TabStrip(this), QStringLiteral("tbsOptions"), 120, 120, 5160, 360);
    tbsOptions->Add(QStringLiteral("General"), QStringLiteral("通用"));
    tbsOptions->Add(QStringLiteral("TransactionEdit"), QStringLiteral("交易编辑"));
    tbsOptions->Add(QStringLiteral("PaymentCalendar"), QStringLiteral("收付日历"));
    // Panel i belongs to the tab whose 1-based Index is i + 1.
    for (int i = 0; i < TabCount; ++i) {
        picOptions[i] = placed(new vbf::PictureBox(this), QStringLiteral("picOptions"), 120, 480, 5160, 2400, i);
        picOptions[i]->setBorderStyle(1);
        // The overlay lies under the panel's controls, so it never takes their clicks.
        lblPicOptionsOverlay[i] = placed(new vbf::Label(picOptions[i]), QStringLiteral("lblPicOptionsOverlay"), 0, 0,
                                         picOptions[i]->Width(), picOptions[i]->Height(), i);
        lblPicOptionsOverlay[i]->lower();
    }
    // Each panel holds the controls of one tab, in the order the tabs were added.
    chkRemindToBackupOnClose = placed(new vbf::CheckBox(picOptions[0], QStringLiteral("退出程序时提醒我备份(&R)")),
                                      QStringLiteral("chkRemindToBackupOnClose"), 360, 360, 4500, 300);
    chkAutoAddPayee = placed(new vbf::CheckBox(picOptions[1], QStringLiteral("自动建立收付人(&U)")),
                             QStringLiteral("chkAutoAddPayee"), 360, 360, 4500, 300);
    chkWarningWhenChangingReconciledTransactions =
        placed(new vbf::CheckBox(picOptions[1], QStringLiteral("修改已对帐交易时显示警告(&W)")),
               QStringLiteral("chkWarningWhenChangingReconciledTransactions"), 360, 780, 4500, 300);
    lblRemindAdvanceDays[0] = placed(new vbf::Label(picOptions[2], QStringLiteral("预期交易提前(&R)")),
                                     QStringLiteral("lblRemindAdvanceDays"), 360, 420, 1500, 255, 0);
    txtRemindAdvanceDays = placed(new vbf::TextBox(picOptions[2]), QStringLiteral("txtRemindAdvanceDays"), 1920, 360,
                                  840, 315);
    lblRemindAdvanceDays[1] = placed(new vbf::Label(picOptions[2], QStringLiteral("天提示。")),
                                     QStringLiteral("lblRemindAdvanceDays"), 2820, 420, 1200, 255, 1);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 1680, 3060, 1100, 375);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 2880, 3060,
                       1100, 375);
    cmdApply = placed(new vbf::CommandButton(this, QStringLiteral("应用(&A)")), QStringLiteral("cmdApply"), 4080, 3060,
                      1200, 375);
    // Enter reaches OK and Esc reaches Cancel.
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);

    connect(this, &vbf::Form::KeyDown, this, &frmOptions::Form_KeyDown);
    connect(this, &vbf::Form::Resize, this, &frmOptions::Form_Resize);
    connect(tbsOptions, &vbf::TabStrip::BeforeClick, this, &frmOptions::tbsOptions_BeforeClick);
    connect(tbsOptions, &vbf::TabStrip::Click, this, &frmOptions::tbsOptions_Click);
    connect(chkRemindToBackupOnClose, &vbf::CheckBox::Click, this, &frmOptions::optionChanged);
    connect(chkAutoAddPayee, &vbf::CheckBox::Click, this, &frmOptions::optionChanged);
    connect(chkWarningWhenChangingReconciledTransactions, &vbf::CheckBox::Click, this, &frmOptions::optionChanged);
    connect(txtRemindAdvanceDays, &vbf::TextBox::Change, this, &frmOptions::optionChanged);
    connect(txtRemindAdvanceDays, &vbf::TextBox::LostFocus, this, &frmOptions::txtRemindAdvanceDays_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &vbf::CommandButton::Click, this, &frmOptions::cmdApply_Click);
}

void frmOptions::Form_Load()
{
    // Panel 0 is the reference rectangle; the others are laid onto it and hidden, so the first
    // tab's panel shows at load.
    for (int i = 1; i < TabCount; ++i) {
        picOptions[i]->Move(picOptions[0]->Left(), picOptions[0]->Top(), picOptions[0]->Width(),
                            picOptions[0]->Height());
        picOptions[i]->setVisible(false);
    }
    chkRemindToBackupOnClose->setValue(
        checkValue(settings::ReadBool(SectionGeneral, QStringLiteral("RemindToBackupOnClose"), true)));
    chkAutoAddPayee->setValue(checkValue(settings::ReadBool(SectionTransactionEdit, QStringLiteral("AutoAddPayee"), true)));
    chkWarningWhenChangingReconciledTransactions->setValue(checkValue(
        settings::ReadBool(SectionTransactionEdit, QStringLiteral("WarningWhenChangingReconciledTransactions"), true)));
    // The value read here is kept to tell, when saving, whether the user changed it.
    mlngRemindAdvanceDays = settings::ReadLongInRange(SectionPaymentCalendar, QStringLiteral("RemindAdvanceDays"),
                                                      DefaultRemindAdvanceDays, MinRemindAdvanceDays,
                                                      MaxRemindAdvanceDays);
    txtRemindAdvanceDays->setText(QString::number(mlngRemindAdvanceDays));
    modDialogControls::SelectAllText(txtRemindAdvanceDays);
    // Last, so that any Change raised while filling in the values does not leave Apply enabled.
    cmdApply->setEnabled(false);
    RemindAdvanceDaysSettingChanged = false;
}

// Keeps each overlay the size of its panel.
void frmOptions::Form_Resize()
{
    for (int i = 0; i < TabCount; ++i)
        lblPicOptionsOverlay[i]->Move(0, 0, picOptions[i]->Width(), picOptions[i]->Height());
}

void frmOptions::optionChanged() { cmdApply->setEnabled(true); }

void frmOptions::txtRemindAdvanceDays_LostFocus()
{
    // Trims on leaving the box, e.g. " 7 " becomes "7".
    txtRemindAdvanceDays->setText(rt::Trim(txtRemindAdvanceDays->Text()));
    modDialogControls::SelectAllText(txtRemindAdvanceDays);
}

bool frmOptions::ApplyOptionsTab()
{
    // Nothing changed since the last write, so callers may go on switching tabs or closing.
    if (!cmdApply->isEnabled())
        return true;
    // Only the tab in view is written; the others were written when they were left.
    const QString key = tbsOptions->SelectedItem().Key;
    if (key == QLatin1String("General")) {
        settings::SaveBool(SectionGeneral, QStringLiteral("RemindToBackupOnClose"), isChecked(chkRemindToBackupOnClose));
    } else if (key == QLatin1String("TransactionEdit")) {
        settings::SaveBool(SectionTransactionEdit, QStringLiteral("AutoAddPayee"), isChecked(chkAutoAddPayee));
        settings::SaveBool(SectionTransactionEdit, QStringLiteral("WarningWhenChangingReconciledTransactions"),
                           isChecked(chkWarningWhenChangingReconciledTransactions));
    } else if (key == QLatin1String("PaymentCalendar")) {
        // Trimmed here too, because Enter or Ctrl+Tab reach this point without the box losing
        // focus.
        txtRemindAdvanceDays->setText(rt::Trim(txtRemindAdvanceDays->Text()));
        const std::optional<int32_t> days = wholeNumber(txtRemindAdvanceDays->Text());
        // Examples: "0" and "40000" are refused, as is an empty box; "30" is saved.
        if (!days || *days < MinRemindAdvanceDays || *days > MaxRemindAdvanceDays) {
            rt::MsgBox(QStringLiteral("天数应在1至32767之间。请输入一个在此范围内的天数。"),
                       rt::vbOKOnly | rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(txtRemindAdvanceDays);
            // Apply stays enabled so the entry can be corrected and applied again.
            return false;
        }
        settings::SaveLong(SectionPaymentCalendar, QStringLiteral("RemindAdvanceDays"), *days);
        // Compared with the loaded value, not the last saved one, and never reset: 5 → 7 sets the
        // flag, and going back to 5 later leaves it set.
        if (*days != mlngRemindAdvanceDays)
            RemindAdvanceDaysSettingChanged = true;
    }
    cmdApply->setEnabled(false);
    return true;
}

void frmOptions::tbsOptions_BeforeClick(int& Cancel)
{
    // Setting Cancel keeps the current tab selected while the refused value is corrected.
    if (!ApplyOptionsTab())
        Cancel = 1;
}

void frmOptions::tbsOptions_Click()
{
    // Tab Index is 1-based, e.g. the third tab has Index 3 and shows panel 2.
    const int shown = tbsOptions->SelectedItem().Index - 1;
    for (int i = 0; i < TabCount; ++i)
        picOptions[i]->setVisible(i == shown);
}

void frmOptions::moveTab(int step)
{
    if (!ApplyOptionsTab())
        return;
    // Wraps both ways: from the first tab with step -1, (0 - 1 + 3) % 3 + 1 = 3 selects the last
    // tab; adding TabCount keeps the % operand non-negative.
    const int current = tbsOptions->SelectedItem().Index - 1;
    // Applied already: the before-click check finds nothing left to write.
    tbsOptions->setSelectedItem((current + step + TabCount) % TabCount + 1);
}

void frmOptions::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != vbf::vbKeyTab)
        return;
    // Other bits of Shift are masked off; only Ctrl alone or Ctrl with Shift count, so
    // Ctrl+Alt+Tab does nothing.
    const int mods = Shift & (vbf::vbShiftMask | vbf::vbCtrlMask | vbf::vbAltMask);
    if (mods == vbf::vbCtrlMask) {
        moveTab(1);
        // Clearing the key keeps the focused control from also acting on Tab.
        KeyCode = 0;
    } else if (mods == (vbf::vbCtrlMask | vbf::vbShiftMask)) {
        moveTab(-1);
        KeyCode = 0;
    }
}

// The result is dropped: a refusal has already shown its message and focused the box.
void frmOptions::cmdApply_Click() { ApplyOptionsTab(); }

void frmOptions::cmdOK_Click()
{
    if (ApplyOptionsTab())
        Hide();
}

// Writes nothing, but tabs already applied on switching stay saved.
void frmOptions::cmdCancel_Click() { Hide(); }
