#pragma once
// Asks whether a classification item or a sub-item is to be made.
#include "pelora/views/frmNewCategoryOrSubCategory.h"

class frmNewClassificationItemOrSubItem : public frmNewKindChooser {
    Q_OBJECT
public:
    frmNewClassificationItemOrSubItem();
    bool DefaultNewClassificationItem = true;
    bool NewClassificationItem = false;

protected:
    bool defaultFirst() const override { return DefaultNewClassificationItem; }
    void chosen(bool first) override { NewClassificationItem = first; }
};
