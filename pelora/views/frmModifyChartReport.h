#pragma once
// The dialog that gives a favourite chart or report a new name. The data-file library checks the
// name (empty, in use among the favourites); the dialog reports its refusals and stays open for
// another try.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <cstdint>

class frmModifyChartReport : public vbf::Form {
    Q_OBJECT
public:
    frmModifyChartReport();

    int32_t ChartReportSubTypeNumber = 0; // in: the favourite to rename
    bool Cancel = true;                   // out: true unless the new name was written

    // Shows the dialog for a favourite over the main window; true when it was renamed.
    static bool Rename(int32_t chartReportSubTypeNumber);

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
    QString mOldName;
    bool mPainted = false;
};
