#pragma once
// Picks another income or expense category or subcategory; the row kinds are those of the
// category lists (1 and 4 the headings, which confirm the first category below them).
#include "pelora/views/frmOtherRecord.h"

class frmOtherCategory : public frmOtherRecord {
    Q_OBJECT
public:
    frmOtherCategory();
    int32_t DefaultCategoryNumber = 0;
    int32_t DefaultCategoryViewRowType = 0;
    bool HasDefaultCategoryNumber = false;
    int32_t CategoryNumber = 0;
    int32_t CategoryViewRowType = 0;

protected:
    void fill() override;
    bool defaultRow(int32_t& number, int32_t& kind) const override {
        number = DefaultCategoryNumber;
        kind = DefaultCategoryViewRowType;
        return HasDefaultCategoryNumber;
    }
    int fallbackRow() const override { return 1; }
    bool isHeading(int32_t kind) const override { return kind == 1 || kind == 4; }
    void confirm(int32_t number, int32_t kind) override {
        CategoryNumber = number;
        CategoryViewRowType = kind;
    }
};
