#pragma once
// Builds the budget shown from the average income and expenses of a past date range: one
// amount per month of 30 days for every category's own transactions and every subcategory's,
// rounded as the user chose and written into all twelve months, in one transaction.
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/DateTime.h"

#include <array>
#include <optional>

class frmAutoBudget : public vbf::Form {
    Q_OBJECT
public:
    frmAutoBudget();
    bool Success = false;

    vbf::Label* lblDescription = nullptr;
    vbf::Frame* fraDateRange = nullptr;
    vbf::Label* lblRange = nullptr;
    vbf::ComboBox* cboRange = nullptr;
    std::array<vbf::Label*, 2> lblDateRangeExtInfo{};
    vbf::TextBox* txtDateRangeExtInfo = nullptr;
    vbf::Label* lblFrom = nullptr;
    vbf::TextBox* txtFrom = nullptr;
    vbf::Label* lblTo = nullptr;
    vbf::TextBox* txtTo = nullptr;
    vbf::Frame* fraRound = nullptr;
    vbf::OptionButton *optRound1 = nullptr, *optRound10 = nullptr, *optRound100 = nullptr, *optDoNotRound = nullptr;
    vbf::Frame* fraCategoryRange = nullptr;
    vbf::OptionButton *optOnlyNoBudget = nullptr, *optAll = nullptr;
    vbf::CommandButton* cmdCreate = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

    // "Today" of the dialog (the current date unless a test sets it).
    rt::Date Today = rt::Today();

private slots:
    void cboRange_Click();
    void txtDateRangeExtInfo_LostFocus();
    void txtFrom_LostFocus();
    void txtTo_LostFocus();
    void cmdCreate_Click();
    void cmdCancel_Click();

private:
    int rangeType() const;
    // The number box's value when it is in use (1 otherwise); nothing when it is no valid number.
    std::optional<int> rangeNumber() const;
    // A date box's value: nothing for an empty box; false when its text is no date.
    bool dateOf(vbf::TextBox* box, std::optional<rt::Date>& date) const;
    bool checkNumber();
    bool checkDate(vbf::TextBox* box);
    void showStart();
    bool goingToCancel() const;
    int roundingOption() const;
};
