#pragma once
// Creates one account item (a share, a bond, a stamp ...) of an item type chosen from the item
// types of a basic account type; which of code, par value and maturity date it takes depends on
// the item type. Captions and messages name the items by the basic type's kind word (投资).
#include "pelora/dialogs/frmNewRecord.h"

namespace vbf {
class ListBox;
}

class frmNewAccountItem : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewAccountItem();

    int32_t BasicAccountType = 0;  // in: the basic type whose item types are offered (investment: 2)
    int32_t AccountItemNumber = 0; // out: the new item; meaningful only when Cancel is False

    vbf::Label* lblAccountItemType;
    vbf::ListBox* lstAccountItemType;
    vbf::Label* lblAccountItemTypeComment;
    vbf::Label* lblCode;
    vbf::TextBox* txtCode;
    vbf::Label* lblParValue;
    vbf::TextBox* txtParValue;
    vbf::Label* lblMaturityDate;
    vbf::TextBox* txtMaturityDate;

protected:
    bool setUpRecord() override;
    bool prepareRecord() override;
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { AccountItemNumber = number; }
    QString refusalMessage(long error, const QString& name) const override;
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private slots:
    void lstAccountItemType_Click();
    void txtCode_LostFocus();
    void txtParValue_LostFocus();
    void txtMaturityDate_LostFocus();

private:
    bool leavingForCancel() const;
    // The par value box's rule: empty, or an amount above 0 (rewritten "#,##0.00"). False refuses.
    bool checkParValue();
    bool checkMaturityDate();
    QString m_kind;
    rt::Variant m_parValue, m_maturityDate;
};
