/*
 * Declares the subcategory rename dialog: the caller sets SubCategoryNumber, and the dialog writes
 * the new name and explains a name already taken in the category.
 */
#pragma once
// Renames a subcategory within its category.
#include "pelora/views/frmModifyName.h"

class frmModifySubCategory : public frmModifyName {
    Q_OBJECT
public:
    frmModifySubCategory();
    int32_t SubCategoryNumber = 0;

protected:
    int32_t recordNumber() const override { return SubCategoryNumber; }
    void write(const QString& newName) override;
    QString nameInUseMessage(const QString& newName) const override;
};
