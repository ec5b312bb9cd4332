#pragma once
// What the dialogs that create one record share: the name box and the comment box with their
// length limits, OK enabled while the trimmed name is not empty, the set-up at the first paint
// ending with the proposed name selected, and OK's sequence: the empty name refused, the
// dialog's preparation, the library's New call under the hourglass, then the outcome by its error
// number (created: Cancel False and closed; a refusal the user can correct: message, the name box
// focused, the dialog open with everything entered; a full table or any other failure: message,
// closed with Cancel True). Cancel, Esc and the close box close with Cancel True; closing is
// hiding, and the caller unloads the dialog.
#include "platform/forms/Form.h"
#include "platform/runtime/Variant.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vbf {
class CommandButton;
class Label;
class TextBox;
} // namespace vbf

// The name box's rules, shared by every dialog that names a record.
namespace newrecord {
// OK is enabled exactly while the name without leading and trailing blanks is not empty.
void enableWhileNamed(const vbf::TextBox* name, vbf::CommandButton* ok);
// Leaving the name box trims its text and selects it whole.
void trimAndSelect(vbf::TextBox* name);
// OK's first step: the name trimmed and written back; an empty one is refused with the message,
// the focus back in the box. The name, or nothing when it was refused.
std::optional<QString> nameForOk(vbf::TextBox* name, const QString& emptyMessage);
// Runs a write of the data-file library under the hourglass and gives its error number, 0 when
// it succeeded; the pointer is back before the caller shows any message.
long errorOfWrite(const std::function<void()>& write);
} // namespace newrecord

class frmNewRecord : public vbf::Form {
    Q_OBJECT
public:
    QString DefaultName; // in: the proposed name, put into the name box at the first paint
    bool Cancel = true;  // out: False only after OK created the record

    vbf::Label* lblName;
    vbf::TextBox* txtName;
    vbf::Label* lblComment;
    vbf::TextBox* txtComment;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

protected:
    // The form's name, caption and client size in twips; the table and name field give the
    // name box's limit, (table, "Comment") the comment box's.
    frmNewRecord(const char* formName, const QString& caption, double width, double height, const QString& table,
                 const QString& nameField, const QString& commentCaption);

    // The limit of a box that edits a stored name or comment: the field's size in code-page-936
    // bytes halved, so that a text of double-byte characters fits; 0 for none.
    static int halvedLimit(const QString& table, const QString& field);
    // A box that, when left, has its whole text selected (its text stays as typed).
    void selectAllWhenLeft(vbf::TextBox* box);
    // Places the name and comment boxes with their labels (at the left edge, the boxes at boxLeft)
    // and OK and Cancel side by side ending at the boxes' right edge.
    void placeNameAndComment(double boxLeft, double boxWidth, double nameTop, double commentTop, double commentHeight,
                             double buttonsTop);

    // The dialog's own set-up at the first paint, before the name goes in; False closes the
    // dialog at once (Cancel stays True).
    virtual bool setUpRecord() { return true; }
    // OK's preparation, after the empty-name check; False keeps the dialog open.
    virtual bool prepareRecord() { return true; }
    // The library's New call with the trimmed name; the new record's number comes back in number.
    virtual void writeRecord(rt::Variant& number, const QString& name) = 0;
    virtual void recordCreated(int32_t number) = 0;
    // The message of a refusal that keeps the dialog open (name in use, reserved name), or the
    // empty text when the error closes it.
    virtual QString refusalMessage(long error, const QString& name) const = 0;
    virtual QString emptyNameMessage() const = 0;
    virtual QString tableFullMessage() const = 0;
    virtual QString failureMessage() const = 0;

private slots:
    void Form_FirstPaint();
    void txtName_Change();
    void txtName_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool m_painted = false;
};
