#pragma once
// Changes a category's name and its income or expense type. The reserved categories are closed at
// once: their names and types belong to the system.
#include "pelora/views/frmModifyName.h"
#include "platform/forms/Frame.h"

class frmModifyCategory : public frmModifyName {
    Q_OBJECT
public:
    frmModifyCategory();
    int32_t CategoryNumber = 0;
    bool NameModified = false;
    bool TypeModified = false;

    vbf::Frame* fraCategoryType = nullptr;
    vbf::OptionButton* optIncomeType = nullptr;
    vbf::OptionButton* optExpenseType = nullptr;

protected:
    int32_t recordNumber() const override { return CategoryNumber; }
    bool prepare() override;
    bool unchanged(const QString& newName) const override;
    void write(const QString& newName) override;
    QString nameInUseMessage(const QString& newName) const override;
    QString nameReservedMessage(const QString& newName) const override;
    void written(const QString& newName) override;

private:
    int chosenType() const;
    int mStoredType = 0;
};
