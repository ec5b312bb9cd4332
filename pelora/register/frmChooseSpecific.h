#pragma once
// What the four choose-a-specific-record dialogs share: a prompt, a list of the records that
// carry one name, a frame with details of the highlighted record, OK and Cancel. The first paint
// fills the list once (a dialog with nothing to list hides itself at once, Cancel staying True);
// OK hands the highlighted record's number to the dialog's own number member.
#include "platform/forms/Form.h"
#include "platform/runtime/Variant.h"

#include <cstdint>

namespace dao {
class Recordset;
}
namespace vbf {
class CommandButton;
class Frame;
class Label;
class ListBox;
} // namespace vbf

class frmChooseSpecific : public vbf::Form {
    Q_OBJECT
public:
    bool Cancel = true; // False only after OK

protected:
    struct Layout {
        const char* name;
        QString caption;
        double clientWidth, clientHeight;
        const char* promptName;
        QString prompt;
        double promptWidth, promptHeight;
        const char* listName;
        bool sorted;
        double listTop, listWidth, listHeight;
        const char* frameName;
        QString frameCaption;
        double frameTop, frameWidth, frameHeight;
        double okLeft, okTop, cancelLeft, cancelTop;
    };
    frmChooseSpecific(QWidget* owner, const Layout& layout);

    // An information line of the frame: its title label and its value label.
    vbf::Label* addInfo(const char* name, const QString& title, double titleLeft, double top, double titleWidth,
                        double valueLeft, double valueWidth, double height = 195);
    // A field's text as stored, or nothing for Null.
    static QString fieldText(const dao::Recordset& rs, const char* field);
    // The name as an SQL text literal.
    static QString sqlText(const QString& name);

    // Run before the query (the account-item dialog rewrites its caption and prompt here).
    virtual void beforeQuery() {}
    virtual QString query() const = 0;
    // Whether a row is listed, and its entry text.
    virtual bool listed(const dao::Recordset&) const { return true; }
    virtual QString entryText(const dao::Recordset& row) const = 0;
    virtual const char* numberField() const = 0;
    // The entry highlighted first.
    virtual int preselected() const { return 0; }
    // Fills the frame for a record.
    virtual void showInfo(int32_t number) = 0;
    virtual void setNumber(int32_t number) = 0;

    vbf::Label* lblPrompt;
    vbf::ListBox* lstRecords;
    vbf::Frame* fraInfo;

public:
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;
    vbf::ListBox* list() const { return lstRecords; }
    vbf::Label* prompt() const { return lblPrompt; }

private slots:
    void Form_FirstPaint();
    void lstRecords_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool m_setUp = false;
};
