#pragma once
// Chooses between the income and the expense category of one name.
#include "pelora/register/frmChooseSpecific.h"

class frmChooseSpecificCategory : public frmChooseSpecific {
    Q_OBJECT
public:
    explicit frmChooseSpecificCategory(QWidget* owner = nullptr);

    QString CategoryName;
    int32_t DefaultCategoryType = 0; // 0 income, 1 expense: the entry highlighted first
    int32_t CategoryNumber = 0;

    vbf::Label* lblComment;

protected:
    QString query() const override;
    QString entryText(const dao::Recordset& row) const override;
    const char* numberField() const override { return "CategoryNumber"; }
    int preselected() const override;
    void showInfo(int32_t number) override;
    void setNumber(int32_t number) override { CategoryNumber = number; }
};
