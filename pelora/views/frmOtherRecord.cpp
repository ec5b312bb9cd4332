/*
 * Builds the shared pick dialog and drives its life. The constructor lays out the label, the list,
 * an optional hidden kind list and the two buttons. The first paint has the subclass fill the
 * list, hides the dialog if no row came back, and preselects the default row. OK hands the
 * selected row's number and kind to the subclass's confirm. AddRow appends to both lists together,
 * so row i of the kind list describes row i of the visible list.
 */
#include "pelora/views/frmOtherRecord.h"

#include "pelora/modDialogControls.h"

using modDialogControls::placed;

frmOtherRecord::frmOtherRecord(const char* formName, const char* caption, const char* labelName, const char* label,
                               const char* listName, const char* kindListName, bool sorted) {
    modDialogControls::makeFixedDialog(this, QString::fromUtf8(formName), QString::fromUtf8(caption), 4815, 4380);
    lblChoose = placed(new vbf::Label(this, QString::fromUtf8(label)), QString::fromUtf8(labelName), 120, 120, 4575, 435);
    lblChoose->setWordWrap(true);
    lstRecord = placed(new vbf::ListBox(this), QString::fromUtf8(listName), 120, 600, 4575, 3150);
    // Both tree dialogs pass false here. A sorted visible list would move rows away from the
    // unsorted kind list that AddRow fills in step.
    lstRecord->setSorted(sorted);
    if (kindListName) {
        lstViewRowType = placed(new vbf::ListBox(this), QString::fromUtf8(kindListName), 120, 600, 4575, 3150);
        lstViewRowType->setVisible(false);
    }
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2280, 3900, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3600, 3900,
                       1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmOtherRecord::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmOtherRecord::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmOtherRecord::cmdCancel_Click);
    connect(lstRecord, &vbf::ListBox::DblClick, this, &frmOtherRecord::cmdOK_Click);
    connect(lstRecord, &vbf::ListBox::KeyPress, this, &frmOtherRecord::lstRecord_KeyPress);
}

void frmOtherRecord::AddRow(const QString& text, int32_t number, int32_t kind) {
    lstRecord->AddItem(text);
    // The record number is stored as item data on the row just added, so it stays with its text
    // even when the list sorts.
    lstRecord->setItemData(lstRecord->NewIndex(), number);
    if (lstViewRowType)
        lstViewRowType->AddItem(QString::number(kind));
}

void frmOtherRecord::Form_FirstPaint() {
    // The flag limits fill to one run, so a repeated first-paint signal cannot add every row a
    // second time.
    if (mPainted)
        return;
    mPainted = true;
    fill();
    if (lstRecord->ListCount() == 0) {
        Hide();
        return;
    }
    int row = -1;
    int32_t number = 0, kind = 0;
    // A match needs the number and, where a kind list exists, the kind as well. For example,
    // number 5 with kind 2 does not match a row holding number 5 with kind 3.
    if (defaultRow(number, kind)) {
        for (int i = 0; i < lstRecord->ListCount() && row < 0; ++i)
            if (lstRecord->ItemData(i) == number && (!lstViewRowType || lstViewRowType->List(i).toInt() == kind))
                row = i;
    }
    // With no match, the fallback row is used, clamped to the last row: a fallbackRow of 3 in a
    // two-row list gives row 1.
    if (row < 0)
        row = std::min(fallbackRow(), lstRecord->ListCount() - 1);
    if (lstRecord->ListIndex() != row)
        lstRecord->setListIndex(row);
}

void frmOtherRecord::cmdOK_Click() {
    int row = lstRecord->ListIndex();
    // With nothing selected, OK does nothing and the dialog stays open.
    if (row < 0)
        return;
    int32_t kind = lstViewRowType ? lstViewRowType->List(row).toInt() : 0;
    // A heading row stands for the row just below it, which also becomes the visible selection. A
    // heading on the last row is confirmed as itself.
    if (lstViewRowType && isHeading(kind) && row + 1 < lstRecord->ListCount()) {
        lstRecord->setListIndex(++row);
        kind = lstViewRowType->List(row).toInt();
    }
    confirm(lstRecord->ItemData(row), kind);
    // Cancel starts true, so only this path reports a pick. The Cancel button leaves it true.
    Cancel = false;
    Hide();
}

void frmOtherRecord::cmdCancel_Click() { Hide(); }

void frmOtherRecord::lstRecord_KeyPress(int& KeyAscii) {
    // Enter (ASCII 13) in the list acts as OK.
    if (KeyAscii == 13)
        cmdOK_Click();
}
