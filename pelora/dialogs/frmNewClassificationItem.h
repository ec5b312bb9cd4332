#pragma once
// Creates one item of the first or the second classification of the file.
#include "pelora/dialogs/frmNewRecord.h"

#include "platform/forms/ControlArray.h"

class frmNewClassificationItem : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewClassificationItem();

    int32_t ClassificationType = 0;       // in: 0 the first classification, 1 the second
    int32_t ClassificationItemNumber = 0; // out: the new item; meaningful only when Cancel is False

    vbf::ControlArray<vbf::Label> lblNewClassificationItem;
    vbf::Label* lblClassificationName;

protected:
    bool setUpRecord() override;
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { ClassificationItemNumber = number; }
    QString refusalMessage(long error, const QString& name) const override;
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private:
    int32_t m_classificationNumber = 0;
};

// The classification of ClassificationType 0 or 1 (the first or second row in key order), or
// nothing when the file holds fewer.
std::optional<int32_t> ClassificationOfType(int32_t classificationType);
