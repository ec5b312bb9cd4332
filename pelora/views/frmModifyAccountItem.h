#pragma once
// Renames one account item. An unchanged name closes without writing (Cancel stays True); a name
// the item's type already has is refused and the dialog stays open.
#include "platform/forms/Form.h"

#include <cstdint>

namespace vbf {
class CommandButton;
class Label;
class TextBox;
} // namespace vbf

class frmModifyAccountItem : public vbf::Form {
    Q_OBJECT
public:
    explicit frmModifyAccountItem();

    int32_t AccountItemNumber = 0; // in: the item to rename
    bool Cancel = true;            // out: False only after the name was changed

    vbf::Label* lblOldNameTitle;
    vbf::Label* lblOldName;
    vbf::Label* lblNewName;
    vbf::TextBox* txtNewName;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_FirstPaint();
    void txtNewName_Change();
    void txtNewName_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool m_painted = false;
    QString m_kind;
    QString m_oldName;
};
