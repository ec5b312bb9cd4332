#pragma once
// The frame both find dialogs share: a small modeless window over the main window with a tab
// strip over condition pages, a date page with its range list, count box and date boxes, and the
// reset, find-next and close buttons. Each dialog adds its own pages and its condition.
#include "pelora/register/modAccountRegister_Find.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

class frmFindTransactions : public vbf::Form {
    Q_OBJECT
public:
    // The condition of this dialog's previous search ("" after loading and after a reset).
    QString LastCondition;

    vbf::TabStrip* tbsCondition;
    vbf::ControlArray<vbf::PictureBox> picCondition{"picCondition"};
    vbf::ControlArray<vbf::Label> lblPicConditionOverlay{"lblPicConditionOverlay"};
    vbf::CommandButton* cmdReset;
    vbf::CommandButton* cmdFind;
    vbf::CommandButton* cmdClose;
    vbf::Label* lblDateRange;
    vbf::ComboBox* cboDateRange;
    vbf::ControlArray<vbf::Label> lblDateRangeExtInfo{"lblDateRangeExtInfo"};
    vbf::TextBox* txtDateRangeExtInfo;
    vbf::Label* lblFromDate;
    vbf::TextBox* txtFromDate;
    vbf::Label* lblToDate;
    vbf::TextBox* txtToDate;

    // The date boxes checked before a search; false when one refused its text.
    bool CheckFindDates();

protected:
    // name: the form's name; tabs: the captions; datePage: the page of the date controls.
    frmFindTransactions(const QString& name, const QStringList& tabs, int datePage);
    // The second page's controls are made by the dialog; then it calls this.
    void finishLoad();
    // The dialog's condition of its current settings; ok false with a message for a refused one.
    virtual FindCondition BuildCondition() = 0;
    // Sets the dialog's own option buttons back to "no limit".
    virtual void ResetPages() = 0;
    // The run's stored condition of this dialog's kind, continued by Find Next.
    virtual QString& StoredCondition() = 0;
    // The date boxes as read by the condition.
    void readDates(FindDateAndMemo& settings);

private slots:
    void tbsCondition_Click();
    void cboDateRange_Click();
    void txtDateRangeExtInfo_LostFocus();
    void txtDate_LostFocus(vbf::TextBox* box);
    void cmdFind_Click();
    void cmdReset_Click();
    void Form_KeyDown(int& keyCode, int shift);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool checkCount(bool tell);
    void focusRefused(vbf::TextBox* box);
    int mDatePage = 0;
    bool checkDate(vbf::TextBox* box, bool tell);
    void writeFromDate(int type);
    int selectedRangeType() const;
};

