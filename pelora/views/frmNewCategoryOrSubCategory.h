#pragma once
// Asks whether a new income or expense category or a new subcategory is to be made.
#include "pelora/views/frmNewKindChooser.h"

class frmNewCategoryOrSubCategory : public frmNewKindChooser {
    Q_OBJECT
public:
    explicit frmNewCategoryOrSubCategory();

    bool DefaultNewCategory = false; // in: the category option is set at first
    bool NewCategory = false;        // out: True for a new category, False for a new subcategory

    vbf::OptionButton* optNewCategory;
    vbf::OptionButton* optNewSubCategory;

protected:
    bool firstByDefault() const override { return DefaultNewCategory; }
    void chosen(bool first) override { NewCategory = first; }
};
