#pragma once
// What the dialogs share that ask, before a creation dialog, which of two kinds of record is to be
// made: two options of one group, Next (default) and Cancel. The first paint sets the option the
// caller asked for; Next reports the choice with Cancel False; Cancel and the close box report
// Cancel True.
#include "platform/forms/Form.h"

namespace vbf {
class CommandButton;
class OptionButton;
} // namespace vbf

class frmNewKindChooser : public vbf::Form {
    Q_OBJECT
public:
    bool Cancel = true;

    vbf::CommandButton* cmdNext;
    vbf::CommandButton* cmdCancel;

protected:
    struct Option {
        const char* name;
        QString caption;
    };
    frmNewKindChooser(const char* formName, const QString& caption, double width, double height, const Option& first,
                      const Option& second);

    // Whether the first option is set at the first paint; the dialog's own set-up runs before.
    virtual bool firstByDefault() const = 0;
    virtual void setUp() {}
    // Next was clicked with the first (True) or the second option set.
    virtual void chosen(bool first) = 0;

    vbf::OptionButton* firstOption;
    vbf::OptionButton* secondOption;

private slots:
    void Form_FirstPaint();
    void cmdNext_Click();
    void cmdCancel_Click();

private:
    bool m_painted = false;
};
