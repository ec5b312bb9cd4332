#pragma once
// Creates one sub-item under an item of the first or the second classification, chosen from the
// classification's items in text order.
#include "pelora/dialogs/frmNewRecord.h"

namespace vbf {
class ComboBox;
}

class frmNewClassificationSubItem : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewClassificationSubItem();

    int32_t ClassificationType = 0;                  // in: 0 the first classification, 1 the second
    int32_t DefaultClassificationItemNumber = 0;     // in: preselected when HasDefaultClassificationItemNumber
    bool HasDefaultClassificationItemNumber = false; // in
    int32_t ClassificationItemNumber = 0;    // out: the item of the last OK past the empty-name check
    int32_t ClassificationSubItemNumber = 0; // out: the new sub-item; meaningful only when Cancel is False

    vbf::Label* lblChooseClassificationItem;
    vbf::ComboBox* cboClassificationItem;

protected:
    bool setUpRecord() override;
    bool prepareRecord() override;
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { ClassificationSubItemNumber = number; }
    QString refusalMessage(long error, const QString& name) const override;
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
