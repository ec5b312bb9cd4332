#pragma once
// The share split dialog "拆细": from a date on, every N units of an investment item become M
// units. The split is one transaction record of the item (no account); the data-file library
// writes it and rescales the item's earlier prices and quantities in one transaction. A split the
// item already has on that date can be replaced after a question.
#include "platform/forms/Form.h"

#include <cstdint>
#include <optional>

namespace vbf {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
} // namespace vbf

class frmSplitShares : public vbf::Form {
    Q_OBJECT
public:
    explicit frmSplitShares(QWidget* owner = nullptr);

    // In: the basic account type whose items are listed, and the item to select first.
    int32_t BasicAccountType = 2;
    int32_t DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    // Out: a split was written.
    bool Success = false;

    // Loads the dialog, shows it modally over the main window, unloads it; gives Success.
    static bool Run(int32_t basicAccountType, int32_t defaultItem, bool hasDefault);

    // The check of a unit box: the trimmed text as a whole number from 1 to 32767 (halves to the
    // even number), or nothing.
    static std::optional<int32_t> SharesValue(const QString& text);

    vbf::Label *lblTitle, *lblAccountItem, *lblDate, *lblEach, *lblSplit, *lblShare;
    vbf::ComboBox* cboAccountItem;
    vbf::TextBox *txtDate, *txtSourceShares, *txtTargetShares;
    vbf::CommandButton *cmdOK, *cmdCancel;

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtDate_LostFocus();
    void txtShares_LostFocus(vbf::TextBox* box);

private:
    bool focusGoesToCancel() const;
    bool ValidateEditBoxes();
    QString mKindWord;
};
