#pragma once
// The dialog "定制图形报表": how one chart-and-report definition is shown (chart or report, chart
// type, legend, title, date range with its count of days or months or its own dates), or the
// defaults of its kind restored. What the kind allows comes from the data-file library, and a
// change is stored only through it; the dialog never writes the table itself.
#include <optional>

#include "platform/db/Dao.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/runtime/DateTime.h"

class _clsRavlet;
class _clsZel;

namespace vbf {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace vbf

class frmCustomize : public vbf::Form {
    Q_OBJECT
public:
    frmCustomize(_clsRavlet& ravlet, _clsZel& zel, QWidget* owner = nullptr);

    dao::DatabasePtr ZelDb;
    dao::RecordsetPtr ChartReportSubTypeRec;
    int32_t ChartReportSubTypeNumber = 0;
    bool Customized = false;  // True only after OK or Reset stored the definition

    vbf::Frame* fraChartOrReportType = nullptr;
    vbf::ControlArray<vbf::OptionButton> optChartOrReportType{QStringLiteral("optChartOrReportType")};
    vbf::Frame* fraChartType = nullptr;
    vbf::ControlArray<vbf::OptionButton> optChartType{QStringLiteral("optChartType")};
    vbf::CheckBox* chkLegend = nullptr;
    vbf::Label* lblTitle = nullptr;
    vbf::TextBox* txtTitle = nullptr;
    vbf::Frame* fraDateRange = nullptr;
    vbf::Label* lblRange = nullptr;
    vbf::ComboBox* cboRange = nullptr;
    vbf::ControlArray<vbf::Label> lblDateRangeExtInfo{QStringLiteral("lblDateRangeExtInfo")};
    vbf::TextBox* txtDateRangeExtInfo = nullptr;
    vbf::Label* lblFrom = nullptr;
    vbf::TextBox* txtFrom = nullptr;
    vbf::Label* lblTo = nullptr;
    vbf::TextBox* txtTo = nullptr;
    vbf::CommandButton* cmdOK = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;
    vbf::CommandButton* cmdReset = nullptr;

    // The checks OK runs before it stores: false when a box was refused (its message shown and
    // the focus given back to it).
    bool ValidateCustomizeEntries();

public slots:
    void Form_FirstPaint();
    void cboRange_Click();
    void txtDateRangeExtInfo_LostFocus();
    void txtFrom_LostFocus();
    void txtTo_LostFocus();
    void txtTitle_LostFocus();
    void cmdOK_Click();
    void cmdReset_Click();
    void cmdCancel_Click();

private:
    bool checkCount();
    bool checkDate(vbf::TextBox* box);
    bool checkFrom() { return checkDate(txtFrom); }
    bool checkTo() { return checkDate(txtTo); }
    bool checkTitle();
    // A leave check runs only when its box is in use and the focus did not go to Cancel or Reset.
    bool leaveCheckApplies(vbf::TextBox* box) const;
    // Runs a leave check for a focus change. When it refuses its box while the focus was on its
    // way to OK, the click that follows has had its answer already: it is not checked again.
    void leaveCheck(vbf::TextBox* box, bool (frmCustomize::*check)());
    // The typed date of a box, or nothing when it is empty; a text that is no date of the valid
    // range raises.
    std::optional<rt::Date> typedDate(vbf::TextBox* box);
    bool seekDefinition();
    void store(int32_t chartOrReport, int32_t chartType, const rt::Variant& legend, const rt::Variant& title,
               int32_t range, int32_t count, const rt::Variant& from, const rt::Variant& to);
    // The value a date box stores: its typed date, the open end when it is empty, Null when the
    // box is not in use.
    rt::Variant storedDate(vbf::TextBox* box, rt::Date open);
    void refuse(vbf::TextBox* box, const QString& message);
    int32_t selectedRange() const;

    _clsRavlet& ravlet_;
    _clsZel& zel_;
    bool setUpDone_ = false;
    bool validating_ = false;
    bool okAnswered_ = false;
};
