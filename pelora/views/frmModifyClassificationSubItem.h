/*
 * Overrides only the write and the name-in-use message of the shared rename dialog; the caller
 * sets ClassificationSubItemNumber before showing it.
 */
#pragma once
// Renames a classification sub-item within its item.
#include "pelora/views/frmModifyName.h"

class frmModifyClassificationSubItem : public frmModifyName {
    Q_OBJECT
public:
    frmModifyClassificationSubItem();
    int32_t ClassificationSubItemNumber = 0;

protected:
    int32_t recordNumber() const override { return ClassificationSubItemNumber; }
    void write(const QString& newName) override;
    QString nameInUseMessage(const QString& newName) const override;
};
