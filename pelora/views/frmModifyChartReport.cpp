/*
 * Renames one favourite chart or report without the shared rename base. Rename creates the dialog,
 * sets the number and shows it modally; the first paint seeks the record and loads the old name.
 * OK trims the text and writes it through the data-file library. Cancel turns false only after a
 * successful write, and Rename reads it before unloading the dialog.
 */
#include "pelora/views/frmModifyChartReport.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

frmModifyChartReport::frmModifyChartReport() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmModifyChartReport"), QStringLiteral("更改图形报表名称"), 4605,
                                       1545);
    lblOldNameTitle = placed(new vbf::Label(this, QStringLiteral("旧名称:")), QStringLiteral("lblOldNameTitle"), 120, 120, 675, 195);
    lblOldName = placed(new vbf::Label(this, QString()), QStringLiteral("lblOldName"), 1080, 120, 3375, 195);
    lblNewName = placed(new vbf::Label(this, QStringLiteral("新名称(&N):")), QStringLiteral("lblNewName"), 120, 540, 915, 195);
    txtNewName = placed(new vbf::TextBox(this), QStringLiteral("txtNewName"), 1080, 480, 3375, 315);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2100, 1020, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3360, 1020, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    // The name field counts bytes of the Chinese code page; the box counts characters.
    txtNewName->setMaxLength(
        gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("ChartReportSubType"), QStringLiteral("ChartReportSubTypeName")) / 2);
    connect(this, &vbf::Form::FirstPaint, this, &frmModifyChartReport::Form_FirstPaint);
    connect(txtNewName, &vbf::TextBox::Change, this, &frmModifyChartReport::txtNewName_Change);
    connect(txtNewName, &vbf::TextBox::LostFocus, this, &frmModifyChartReport::txtNewName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmModifyChartReport::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmModifyChartReport::cmdCancel_Click);
}

// Cancel is read before the unload, and the isUnloaded check keeps a dialog that is already gone
// from being unloaded twice.
bool frmModifyChartReport::Rename(int32_t number) {
    auto* dialog = new frmModifyChartReport;
    dialog->ChartReportSubTypeNumber = number;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    const bool renamed = !dialog->Cancel;
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return renamed;
}

void frmModifyChartReport::Form_FirstPaint() {
    // After a successful load, further FirstPaint signals do nothing; a missing favourite hides
    // the dialog with Cancel still true.
    if (mPainted)
        return;
    rsChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
    rsChartReportSubType->Seek(u"=", rt::Variant(ChartReportSubTypeNumber));
    if (rsChartReportSubType->NoMatch()) {
        Hide();
        return;
    }
    mOldName = rt::CStr(rsChartReportSubType->Fields("ChartReportSubTypeName"));
    SetLabelCaption(lblOldName, mOldName, true, 0, false, true);
    txtNewName->setText(mOldName);
    modDialogControls::SelectAllText(txtNewName);
    mPainted = true;
}

// OK is enabled only while the trimmed text is non-empty, so a name of spaces alone can't be
// confirmed.
void frmModifyChartReport::txtNewName_Change() { cmdOK->setEnabled(!rt::Trim(txtNewName->Text()).isEmpty()); }

void frmModifyChartReport::txtNewName_LostFocus() {
    txtNewName->setText(rt::Trim(txtNewName->Text()));
    modDialogControls::SelectAllText(txtNewName);
}

void frmModifyChartReport::cmdOK_Click() {
    const QString name = rt::Trim(txtNewName->Text());
    txtNewName->setText(name);
    // The unchanged test comes before the empty test and uses the trimmed name, so "  old  "
    // against the old name "old" closes without writing.
    if (name == mOldName) {
        Hide();
        return;
    }
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("图形报表名称不能为空。请输入一个非空的名称。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNewName);
        return;
    }
    try {
        // The hourglass lives inside the try block and is destroyed while an exception unwinds, so
        // the cursor is restored before any message box appears.
        rt::HourglassCursor busy;
        rt::Variant number(ChartReportSubTypeNumber);
        gZel.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, gDb, rsChartReportSubType, number, zelCRSTANone, zelCRTNone,
                                                 rt::Variant(name));
    } catch (const rt::Error& e) {
        // A name already used among the favourites keeps the dialog open for another name; any
        // other library error closes it with Cancel true.
        if (e.number() == zelENNameIsBeingUsed) {
            rt::MsgBox(QStringLiteral("在“我的最爱”中已有一图形报表名称为“") + name + QStringLiteral("”。请输入另外的名称。"),
                       rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(txtNewName);
            return;
        }
        rt::MsgBox(QStringLiteral("不能更改图形报表名称。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        Hide();
        return;
    }
    // Reached only when the write threw nothing.
    Cancel = false;
    Hide();
}

void frmModifyChartReport::cmdCancel_Click() { Hide(); }
