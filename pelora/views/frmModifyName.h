#pragma once
// The family of rename dialogs (payee, category, subcategory, classification, item, sub-item):
// the same controls and flow, differing in the table, the library operation and the texts. Each
// member sets its record number after loading and reads Cancel after the modal show; Cancel is
// True until the library has written the new name.
#include "platform/db/DaoTypes.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <cstdint>

class frmModifyName : public vbf::Form {
    Q_OBJECT
public:
    bool Cancel = true;

    vbf::Label* lblOldNameTitle = nullptr;
    vbf::Label* lblOldName = nullptr;
    vbf::Label* lblNewName = nullptr;
    vbf::TextBox* txtNewName = nullptr;
    vbf::CommandButton* cmdOK = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

protected:
    struct Design {
        const char* formName;
        const char* caption;
        double clientWidth, clientHeight;
        double textTop, textWidth, buttonTop, okLeft, cancelLeft;
        const char* table;
        const char* nameField;
        dao::RecordsetPtr* recordset;
        const char* emptyMessage;
        const char* failureMessage;
    };
    explicit frmModifyName(const Design& design);

    // The record number the caller set.
    virtual int32_t recordNumber() const = 0;
    // After the record was found at the first paint: false closes the dialog at once.
    virtual bool prepare() { return true; }
    // Whether OK has nothing to write.
    virtual bool unchanged(const QString& newName) const { return newName == mOldName; }
    // Writes the new name through the library (raises its error).
    virtual void write(const QString& newName) = 0;
    // The message for a name error of the library this dialog handles; empty: not handled.
    virtual QString nameInUseMessage(const QString&) const { return {}; }
    virtual QString nameReservedMessage(const QString&) const { return {}; }
    // Called after a successful write.
    virtual void written(const QString&) {}

    const Design mDesign;
    QString mOldName;

private slots:
    void Form_FirstPaint();
    void txtNewName_Change();
    void txtNewName_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
};
