#pragma once
// Asks whether a new classification item or a new sub-item is to be made.
#include "pelora/views/frmNewKindChooser.h"

class frmNewClassificationItemOrSubItem : public frmNewKindChooser {
    Q_OBJECT
public:
    explicit frmNewClassificationItemOrSubItem();

    bool DefaultNewClassificationItem = false; // in: the item option is set at first
    bool NewClassificationItem = false;        // out: True for a new item, False for a new sub-item

    vbf::OptionButton* optNewClassificationItem;
    vbf::OptionButton* optNewClassificationSubItem;

protected:
    bool firstByDefault() const override { return DefaultNewClassificationItem; }
    void chosen(bool first) override { NewClassificationItem = first; }
};
