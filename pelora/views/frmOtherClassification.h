/*
 * Declares the classification pick dialog. The caller sets the two Default fields and
 * HasDefaultClassificationNumber before showing it. The shared first paint reads them through
 * defaultRow, and confirm leaves the chosen row's number and kind in ClassificationNumber and
 * ClassificationViewRowType.
 */
#pragma once
// Picks another classification, classification item or sub-item (row kinds 1, 2 and 3).
#include "pelora/views/frmOtherRecord.h"

class frmOtherClassification : public frmOtherRecord {
    Q_OBJECT
public:
    frmOtherClassification();
    int32_t DefaultClassificationNumber = 0;
    int32_t DefaultClassificationViewRowType = 0;
    bool HasDefaultClassificationNumber = false;
    int32_t ClassificationNumber = 0;
    int32_t ClassificationViewRowType = 0;

protected:
    void fill() override;
    bool defaultRow(int32_t& number, int32_t& kind) const override {
        number = DefaultClassificationNumber;
        kind = DefaultClassificationViewRowType;
        // When this is false, the first paint ignores number and kind and selects fallbackRow
        // instead.
        return HasDefaultClassificationNumber;
    }
    void confirm(int32_t number, int32_t kind) override {
        ClassificationNumber = number;
        ClassificationViewRowType = kind;
    }
};
