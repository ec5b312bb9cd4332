/*
 * Declares the classification creation dialog: after the modal show, Cancel False means a record
 * was made and ClassificationNumber holds its number; otherwise the number stays 0.
 */
#pragma once
// Creates a classification from a name (the list offers "家庭成员") and a comment.
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <cstdint>

class frmNewClassification : public vbf::Form {
    Q_OBJECT
public:
    frmNewClassification();
    // Stays True when the dialog closes through Cancel, the close box, a full table or a failed
    // write.
    bool Cancel = true;
    int32_t ClassificationNumber = 0;

    vbf::Label* lblName = nullptr;
    vbf::ComboBox* cboName = nullptr;
    vbf::Label* lblComment = nullptr;
    vbf::TextBox* txtComment = nullptr;
    vbf::CommandButton* cmdOK = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

private slots:
    void cboName_Change();
    void cboName_Click();
    void txtComment_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
};
