#pragma once
// The choosers asked before a creation: which of two kinds of record is to be made. They write
// nothing; Cancel is True unless the user went on with "下一步(&N)".
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"

class frmNewKindChooser : public vbf::Form {
    Q_OBJECT
public:
    bool Cancel = true;
    vbf::OptionButton* optFirst = nullptr;
    vbf::OptionButton* optSecond = nullptr;
    vbf::CommandButton* cmdNext = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

protected:
    frmNewKindChooser(const char* formName, const char* caption, const char* firstName, const char* first,
                      const char* secondName, const char* second);
    virtual bool defaultFirst() const = 0;
    virtual void chosen(bool first) = 0;

private slots:
    void Form_FirstPaint();
    void cmdNext_Click();
    void cmdCancel_Click();

private:
    bool mPainted = false;
};

class frmNewCategoryOrSubCategory : public frmNewKindChooser {
    Q_OBJECT
public:
    frmNewCategoryOrSubCategory();
    bool DefaultNewCategory = true;
    bool NewCategory = false;

protected:
    bool defaultFirst() const override { return DefaultNewCategory; }
    void chosen(bool first) override { NewCategory = first; }
};
