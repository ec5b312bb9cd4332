#pragma once
// The investment buy dialog "买入投资": one buy of an item into an investment account with its
// quantity, price, total and commission (the commission travels in the total: total = quantity x
// price + commission), its comment and its fund side (fund account, date, number, payee). A new buy
// or an edit of a stored one; for a temporary split row the fund side comes from the caller.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QPointer>
#include <cstdint>

namespace vbf {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace vbf

class frmBuyInvestment : public vbf::Form {
    Q_OBJECT
public:
    explicit frmBuyInvestment(QWidget* owner = nullptr);

    // In.
    int32_t EditTransactionType = 1; // 1 new, 2 edit TransactionRecordNumber
    rt::Variant FundAccountNumber = rt::Variant::null();
    rt::Variant PayeeNumber = rt::Variant::null();
    rt::Date TransactionDate = rt::DateSerial(9999, 12, 31);
    int32_t TransactionFlagType = 0;
    QString TransactionNumber;
    int32_t TransactionRecordType = 0; // 32: a temporary split row
    // In/out: the record edited, or the new record written.
    int32_t TransactionRecordNumber = 0;
    // Out.
    bool Cancel = true;

    vbf::ControlArray<vbf::Label> lblBI{"lblBI"};
    vbf::ControlArray<vbf::ComboBox> cboBI{"cboBI"};
    vbf::ControlArray<vbf::TextBox> txtBI{"txtBI"};
    vbf::Frame* fraFundAccount;
    vbf::CommandButton *cmdOK, *cmdCancel;

    // The leave check of a list box (the program's entry checks: a new name may be created on the
    // spot). False when the entry was refused.
    bool CheckListEntry(int index);

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();

private:
    bool leaveCheck(int field, bool isList);
    bool anyFieldChanged() const;
    void prefillFromRecord();
    bool mTempSplit = false;
    QPointer<QWidget> mLastFocused;
    bool mChecking = false;
};
