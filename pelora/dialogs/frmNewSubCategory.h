#pragma once
// Creates one subcategory under a category chosen from a list of the common categories under
// their group headings; a heading chosen stands for the first category below it.
#include "pelora/dialogs/frmNewRecord.h"

namespace vbf {
class ComboBox;
}

class frmNewSubCategory : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewSubCategory();

    int32_t DefaultCategoryNumber = 0;     // in: the category preselected when HasDefaultCategoryNumber
    bool HasDefaultCategoryNumber = false; // in
    int32_t CategoryNumber = 0;            // out: the category of the last OK past the empty-name check
    int32_t SubCategoryNumber = 0;         // out: the new subcategory; meaningful only when Cancel is False

    vbf::Label* lblChooseCategory;
    vbf::ComboBox* cboCategory;

protected:
    bool setUpRecord() override;
    bool prepareRecord() override;
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { SubCategoryNumber = number; }
    QString refusalMessage(long error, const QString& name) const override;
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private slots:
    void cboCategory_LostFocus();

private:
    // A heading selected moves the selection to the category below it.
    void skipHeading();
    QString m_categoryName;
};
