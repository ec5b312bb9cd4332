/*
 * Adds prepare to the shared rename dialog to read the parent classification's name, held in
 * mClassificationName for the name-in-use message; the caller sets ClassificationItemNumber first.
 */
#pragma once
// Renames a classification item within its classification.
#include "pelora/views/frmModifyName.h"

class frmModifyClassificationItem : public frmModifyName {
    Q_OBJECT
public:
    frmModifyClassificationItem();
    int32_t ClassificationItemNumber = 0;

protected:
    int32_t recordNumber() const override { return ClassificationItemNumber; }
    bool prepare() override;
    void write(const QString& newName) override;
    QString nameInUseMessage(const QString& newName) const override;
    QString nameReservedMessage(const QString& newName) const override;

private:
    QString mClassificationName;
};
