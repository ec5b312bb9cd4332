/*
 * A subclass of the shared rename dialog: the caller sets ClassificationNumber before showing it,
 * and the base seeks that record on the first paint.
 */
#pragma once
// Renames a classification.
#include "pelora/views/frmModifyName.h"

class frmModifyClassification : public frmModifyName {
    Q_OBJECT
public:
    frmModifyClassification();
    int32_t ClassificationNumber = 0;

protected:
    int32_t recordNumber() const override { return ClassificationNumber; }
    void write(const QString& newName) override;
    QString nameInUseMessage(const QString& newName) const override;
    QString nameReservedMessage(const QString& newName) const override;
};
