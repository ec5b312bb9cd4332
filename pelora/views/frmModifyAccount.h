#pragma once
// The modify-account dialog "更改帐户": a new name, another account type and, for an investment
// account, its associated fund account (which the new-account wizard can create on the spot).
// It writes through the data-file library and reports what changed.
#include "platform/forms/Form.h"

#include <QString>
#include <cstdint>

namespace vbf {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace vbf

class frmModifyAccount : public vbf::Form {
    Q_OBJECT
public:
    explicit frmModifyAccount(QWidget* owner = nullptr);

    int32_t AccountNumber = 0;
    bool Cancel = true;
    bool NameModified = false;
    bool TypeModified = false;
    bool AssociatedAccountInfoModified = false;

    struct Result {
        bool Cancel = true;
        bool NameModified = false, TypeModified = false, AssociatedAccountInfoModified = false;
    };
    // Loads the dialog for an account, shows it modally over the main window and unloads it.
    static Result Run(int32_t accountNumber);

    vbf::Label *lblOldAccountNameTitle, *lblOldAccountName, *lblNewAccountName, *lblAccountType;
    vbf::TextBox* txtNewAccountName;
    vbf::ComboBox *cboAccountType, *cboAssociatedAccount;
    vbf::Frame* fraAssociatedAccountInfo;
    vbf::OptionButton *optHasAssociatedAccount, *optHasnotAssociatedAccount;
    vbf::CommandButton *cmdCreate, *cmdOK, *cmdCancel;

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdCreate_Click();
    void optionChanged();

private:
    void addFundAccount(int32_t number, int32_t type, const QString& name, bool select);
    bool mHadAssociation = false;
    int32_t mOldType = 255;
    int32_t mOldAssociated = 0;
    QString mOldName;
};
