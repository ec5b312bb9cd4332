#pragma once
// The family of pick-another-record dialogs: one list of every candidate record, the caller's
// record preselected, OK (also a double click or Enter in the list) confirms the selected row and
// Cancel (Esc, the close box) gives nothing back. The two tree dialogs (categories,
// classifications) keep each row's kind in a hidden list beside the visible one, since a number
// alone does not name a row there. A dialog with nothing to pick closes before it is shown.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <cstdint>


class frmOtherRecord : public vbf::Form {
    Q_OBJECT
public:
    bool Cancel = true;

    vbf::Label* lblChoose = nullptr;
    vbf::ListBox* lstRecord = nullptr;
    vbf::ListBox* lstViewRowType = nullptr; // the tree dialogs only: each row's kind, as text
    vbf::CommandButton* cmdOK = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

protected:
    frmOtherRecord(const char* formName, const char* caption, const char* labelName, const char* label,
                   const char* listName, const char* kindListName, bool sorted);
    // Fills the list (AddRow); the first paint closes the dialog when it stays empty.
    virtual void fill() = 0;
    // The default row: the record number and, for the trees, its kind; nothing when not given.
    virtual bool defaultRow(int32_t& number, int32_t& kind) const = 0;
    // The row selected when no default matches.
    virtual int fallbackRow() const { return 0; }
    // Stores the confirmed row in the out-members.
    virtual void confirm(int32_t number, int32_t kind) = 0;
    // The tree dialogs: a heading row confirms the first row below it.
    virtual bool isHeading(int32_t) const { return false; }

    void AddRow(const QString& text, int32_t number, int32_t kind = 0);

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdCancel_Click();
    void lstRecord_KeyPress(int& KeyAscii);

private:
    bool mPainted = false;
};

