#pragma once
// Creates one income or expense category. A name the category's type already has, or a name the
// file keeps for its own entries, is refused and the dialog stays open.
#include "pelora/dialogs/frmNewRecord.h"

namespace vbf {
class Frame;
class OptionButton;
} // namespace vbf

class frmNewCategory : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewCategory();

    int32_t DefaultCategoryType = 0; // in: 1 preselects the expense option, anything else the income one
    int32_t CategoryNumber = 0;      // out: the new category; meaningful only when Cancel is False

    vbf::Frame* fraCategoryType;
    vbf::OptionButton* optIncomeType;
    vbf::OptionButton* optExpenseType;

protected:
    bool setUpRecord() override;
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { CategoryNumber = number; }
    QString refusalMessage(long error, const QString& name) const override;
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
