#pragma once
// The new-account wizard dialog: up to four steps on one window (account type, account name,
// associated fund account, opening balance), each checked when the user leaves it forward or
// backward; Finish creates the account, and for an investment account with a fund account also
// that account and the link between them, all in one transaction.
//
// ShowVosket makes the dialog, runs Form_Load (whose errors go to the caller) and shows it
// modally; the dialog unloads itself on Finish, Cancel, Esc and the close box.
#include <QMap>
#include <QPointer>
#include <array>
#include <optional>

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Currency.h"

class frmVosket : public vbf::Form {
    Q_OBJECT
public:
    frmVosket();

    // Fills the type list with the offered types and their default names and shows step 0.
    void Form_Load();

    enum Step { StepType = 0, StepName = 1, StepAssociated = 2, StepBalance = 3, StepCount = 4 };

    std::array<vbf::Frame*, StepCount> fraStep{};
    std::array<vbf::Image*, StepCount> imgStep{};
    vbf::Label* lblAccountTypeStep;
    vbf::ListBox* lstAccountType;
    vbf::Label* lblAccountTypeComment;
    vbf::Label* lblAccountNameStep;
    vbf::Label* lblAccountName;
    vbf::TextBox* txtAccountName;
    vbf::Label* lblAssociatedAccountStep;
    vbf::OptionButton* optHasAssociatedAccount;
    vbf::OptionButton* optHasnotAssociatedAccount;
    vbf::Label* lblAssociatedAccountType;
    vbf::ComboBox* cboAssociatedAccountType;
    vbf::Label* lblOpeningBalanceStep;
    vbf::Label* lblOpeningBalance;
    vbf::TextBox* txtOpeningBalance;
    vbf::Frame* fraSepBar;
    vbf::CommandButton* cmdHelp;
    vbf::CommandButton* cmdBack;
    vbf::CommandButton* cmdNextOrFinish;
    vbf::CommandButton* cmdCancel;
    vbf::CommonDialog* dlgHelp;

    int currentStep() const { return mCurrentStep; }
    bool stepInUse(int step) const { return mStepInUse[step]; }

private slots:
    void lstAccountType_Click();
    void lstAccountType_DblClick();
    void cboAssociatedAccountType_Click();
    void optHasAssociatedAccount_Click();
    void optHasnotAssociatedAccount_Click();
    void txtAccountName_LostFocus();
    void txtOpeningBalance_LostFocus();
    void cmdNextOrFinish_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void createControls();
    void connectEvents();
    void rememberFocus(int step, QWidget* control);
    QWidget* defaultFocus(int step) const;

    QString defaultAccountName(int32_t accountType, const QString& typeName);
    bool AccountNameIsUsed(int32_t& accountType, QString& accountName);
    bool ValidateCurrentStep();
    bool validateNameStep();
    bool validateBalanceStep();
    void GotoStep(int step, int direction);
    void FocusCurrentStep();
    static std::optional<rt::Currency> amountOf(const QString& text);
    void setOpeningBalanceCaptions(const QString& question, int32_t columnType);

    // Finish: checks what will be written, then creates the accounts in one transaction.
    void finish();
    bool fundAccountNameFits(const QString& fundName);
    bool createAccounts(int32_t type, const QString& name, rt::Currency balance, bool withFund,
                        int32_t fundType, const QString& fundName);
    void ShowTooManyAccountsMessage(const QString& accountName);
    void ShowCannotCreateAccountMessage(const QString& accountName);
    void showNameIsUsedMessage(int32_t accountType, const QString& accountName);
    void refuseName();

    int mCurrentStep = StepType;
    std::array<bool, StepCount> mStepInUse{true, true, true, true};
    std::array<QPointer<QWidget>, StepCount> mStepFocus{};
    bool mLastStep = false;
    QMap<int32_t, QString> mDefaultNames;  // the proposed name per account type
};
