/*
 * Builds a dialog that edits the display settings of one chart or report definition row (chart or
 * report, chart type, legend, title, date range type with its count and From and To dates) and
 * writes them back through the library. Form_FirstPaint seeks the row, reads the stored values,
 * disables every choice that GetChartReportSubTypeInfo rules out for the kind, and fills the range
 * list. cboRange_Click then decides which count and date boxes are in use and what the disabled
 * ones show. Each box is checked when it loses the focus, and all of them again by
 * ValidateCustomizeEntries when OK is clicked; the validating_ and okAnswered_ flags keep these
 * two paths from showing two messages for one refusal. OK and Reset both end in store, which sets
 * Customized and hides the form.
 */
#include "ravlet/frmCustomize.h"

#include <QTimer>

#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/DateRange.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace {

// Marks no choice: selectedRange returns it when no range is selected, firstChosen when no option
// is set, and the legend is disabled when the default chart type answer equals it.
constexpr int32_t kNone = 255;

const QString& countMessage()
{
    // The message text is built once and shared by every call.
    static const QString text = QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。");
    return text;
}

QString dateMessage(_clsZel& zel)
{
    // The example dates go through the library's date format, so they appear as the user is
    // expected to type them.
    return QStringLiteral("请输入一个有效的日期，如“") + zel.FormatDate(rt::DateSerial(2000, 10, 1))
           + QStringLiteral("”或“") + zel.FormatDate(rt::DateSerial(1999, 10, 1)) + QStringLiteral("”等。")
           + QStringLiteral("年份应用4位数字输入，除了以下情况以外：")
           + QStringLiteral("1930至1999年可输入30至99；2000至2029年可输入0至29。");
}

void selectAll(vbf::TextBox* box)
{
    // Selecting the whole text lets typing replace it.
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
}

// Hidden or disabled boxes are neither checked nor stored; cboRange_Click keeps visibility and
// enabled state in step so that this test holds.
bool inUse(const vbf::Control* control) { return control->Visible() && control->Enabled(); }

// The form's pointer shows the hourglass for the length of a library call and comes back on every
// way out.
class Hourglass {
public:
    // The pointer is saved when the object is built; copying is deleted, so the restore in the
    // destructor happens exactly once.
    explicit Hourglass(vbf::Form& form) : form_(form), saved_(form.MousePointer()) { form_.setMousePointer(vbf::vbHourglass); }
    ~Hourglass() { form_.setMousePointer(saved_); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    vbf::Form& form_;
    int saved_;
};

} // namespace

frmCustomize::frmCustomize(_clsRavlet& ravlet, _clsZel& zel, QWidget* owner)
    : vbf::Form(owner), ravlet_(ravlet), zel_(zel)
{
    setCaption(QStringLiteral("定制图形报表"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWidth(6960 + 120);
    setHeight(3855 + 420);
    // Returns the control with its own type, so each control can be created, named and placed in
    // one expression.
    const auto named = [](auto* control, const char* name, double left, double top, double width, double height) {
        control->setName(QLatin1String(name));
        control->Move(left, top, width, height);
        return control;
    };

    fraChartOrReportType = named(new vbf::Frame(client(), QStringLiteral("显示图形或报表")), "fraChartOrReportType", 120, 120, 2655, 1035);
    // Each option button's array index equals the stored ChartOrReportType value it stands for,
    // and the chart type buttons likewise match ChartType 0 to 2; Form_FirstPaint and firstChosen
    // rely on this.
    optChartOrReportType.add(0, named(new vbf::OptionButton(fraChartOrReportType, QStringLiteral("显示图形(&C)")),
                                      "optChartOrReportType", 300, 300, 1335, 195));
    optChartOrReportType.add(1, named(new vbf::OptionButton(fraChartOrReportType, QStringLiteral("显示报表(&R)")),
                                      "optChartOrReportType", 300, 660, 1335, 195));
    fraChartType = named(new vbf::Frame(client(), QStringLiteral("图形类型")), "fraChartType", 120, 1320, 2655, 1815);
    const char* chartTypes[] = {"线型(&L)", "柱型(&B)", "饼型(&P)"};
    for (int i = 0; i < 3; ++i)
        optChartType.add(i, named(new vbf::OptionButton(fraChartType, QString::fromUtf8(chartTypes[i])), "optChartType",
                                  300, 300 + 360 * i, 975, 195));
    chkLegend = named(new vbf::CheckBox(fraChartType, QStringLiteral("显示图例(&G)")), "chkLegend", 300, 1380, 1335, 195);
    lblTitle = named(new vbf::Label(client(), QStringLiteral("标题(&T):")), "lblTitle", 3060, 300, 735, 195);
    txtTitle = named(new vbf::TextBox(client()), "txtTitle", 3840, 240, 3015, 315);
    fraDateRange = named(new vbf::Frame(client(), QStringLiteral("日期范围")), "fraDateRange", 3060, 780, 3795, 2355);
    lblRange = named(new vbf::Label(fraDateRange, QStringLiteral("范围(&A):")), "lblRange", 120, 360, 735, 195);
    cboRange = named(new vbf::ComboBox(fraDateRange, vbf::vbComboDropdownList), "cboRange", 900, 300, 2775, 300);
    lblDateRangeExtInfo.add(0, named(new vbf::Label(fraDateRange, QStringLiteral("本月以前")), "lblDateRangeExtInfo", 120, 840, 735, 195));
    txtDateRangeExtInfo = named(new vbf::TextBox(fraDateRange), "txtDateRangeExtInfo", 900, 780, 1695, 315);
    lblDateRangeExtInfo.add(1, named(new vbf::Label(fraDateRange, QStringLiteral("个月")), "lblDateRangeExtInfo", 2640, 840, 1035, 195));
    lblFrom = named(new vbf::Label(fraDateRange, QStringLiteral("从(&F):")), "lblFrom", 120, 1320, 555, 195);
    txtFrom = named(new vbf::TextBox(fraDateRange), "txtFrom", 900, 1260, 1695, 315);
    lblTo = named(new vbf::Label(fraDateRange, QStringLiteral("到(&O):")), "lblTo", 120, 1800, 555, 195);
    txtTo = named(new vbf::TextBox(fraDateRange), "txtTo", 900, 1740, 1695, 315);
    cmdOK = named(new vbf::CommandButton(client(), QStringLiteral("确定")), "cmdOK", 2580, 3360, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel = named(new vbf::CommandButton(client(), QStringLiteral("取消")), "cmdCancel", 3840, 3360, 1095, 315);
    cmdCancel->setCancel(true);
    cmdReset = named(new vbf::CommandButton(client(), QStringLiteral("恢复为默认设置(&E)")), "cmdReset", 5100, 3360, 1755, 315);

    // Form_Load: the title's length limit is the field's byte limit in characters (0: none).
    txtTitle->setMaxLength(zel_.GetEditTableFieldCtrMaxLength(QStringLiteral("ChartReportSubType"), QStringLiteral("Title")) / 2);

    connect(this, &vbf::Form::FirstPaint, this, &frmCustomize::Form_FirstPaint);
    connect(cboRange, &vbf::ComboBox::Click, this, &frmCustomize::cboRange_Click);
    connect(txtDateRangeExtInfo, &vbf::TextBox::LostFocus, this, &frmCustomize::txtDateRangeExtInfo_LostFocus);
    connect(txtFrom, &vbf::TextBox::LostFocus, this, &frmCustomize::txtFrom_LostFocus);
    connect(txtTo, &vbf::TextBox::LostFocus, this, &frmCustomize::txtTo_LostFocus);
    connect(txtTitle, &vbf::TextBox::LostFocus, this, &frmCustomize::txtTitle_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmCustomize::cmdOK_Click);
    connect(cmdReset, &vbf::CommandButton::Click, this, &frmCustomize::cmdReset_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmCustomize::cmdCancel_Click);
}

// Puts the shared recordset on the definition by primary key and reports whether the row still
// exists; it is called before each read because the recordset may have moved.
bool frmCustomize::seekDefinition()
{
    ChartReportSubTypeRec->setIndex(QStringLiteral("PrimaryIndex"));
    ChartReportSubTypeRec->Seek(u"=", rt::Variant(ChartReportSubTypeNumber));
    return !ChartReportSubTypeRec->NoMatch();
}

void frmCustomize::Form_FirstPaint()
{
    // The guard makes any later first paint do nothing; it is set only at the end, so a run that
    // hides early sets nothing up.
    if (setUpDone_)
        return;
    if (!seekDefinition()) {
        Hide();
        return;
    }
    const auto field = [&](const char* name) { return ChartReportSubTypeRec->Fields(QLatin1StringView(name)); };
    // The reserved flag and the kind decide every answer that info gives below.
    const bool reserved = field("ChartReportType").toLong() == zelCRTReserved;
    const int32_t kind = field("ChartReportSubTypeAttr").toLong();
    const auto info = [&](int32_t question, int32_t para) { return zel_.GetChartReportSubTypeInfo(question, kind, para, reserved); };
    // The stored row is read before the range list's clicks run library calls of their own.
    const int32_t storedChartOrReport = field("ChartOrReportType").toLong();
    const int32_t storedChartType = field("ChartType").toLong();
    const bool storedLegend = field("Legend").toBool();
    const QString storedTitle = field("Title").isNull() ? QString() : field("Title").toString();
    const int32_t storedRange = field("DateRangeType").toLong();
    // A null count reads as 1.
    const int32_t storedCount = field("DateRangeExtInfo").isNull() ? 1 : field("DateRangeExtInfo").toLong();
    const rt::Variant storedFrom = field("FromDate");
    const rt::Variant storedTo = field("ToDate");

    // The stored choice is set even when its button has just been disabled; a stored value outside
    // 0 to 1 leaves every button unset, and OK then stores kNone.
    for (int i = 0; i < 2; ++i)
        if (!info(zelChartReportSubTypeIfCanBeChartOrReportType, i).toBool())
            optChartOrReportType(i)->setEnabled(false);
    if (storedChartOrReport == 0 || storedChartOrReport == 1)
        optChartOrReportType(storedChartOrReport)->setValue(true);

    for (int i = 0; i < 3; ++i)
        if (!info(zelChartReportSubTypeIfCanBeChartType, i).toBool())
            optChartType(i)->setEnabled(false);
    if (storedChartType >= 0 && storedChartType <= 2)
        optChartType(storedChartType)->setValue(true);

    // A kind whose default chart type is kNone cannot have its legend changed, but the stored
    // legend value is still shown.
    if (info(zelChartReportSubTypeDefaultChartType, 0).toLong() == kNone)
        chkLegend->setEnabled(false);
    chkLegend->setValue(storedLegend ? 1 : 0);

    txtTitle->setText(storedTitle);
    if (info(zelChartReportSubTypeIfCanChangeTitle, 0).toBool()) {
        selectAll(txtTitle);
    } else {
        lblTitle->setEnabled(false);
        txtTitle->setEnabled(false);
    }

    // The range list offers only the ranges this kind allows, in the library's collection order,
    // each keeping its range number as item data.
    const rt::Variant ranges = zel_.GetDateRangeTypeInfo(zelDateRangeTypeCollection);
    for (int i = rt::LBound(ranges); i <= rt::UBound(ranges); ++i) {
        const int32_t range = ranges.at(i).toLong();
        if (!info(zelChartReportSubTypeIfCanBeDateRangeType, range).toBool())
            continue;
        cboRange->AddItem(zel_.GetDateRangeTypeInfo(zelDateRangeTypeName, range).toString());
        cboRange->vbf::ListCore::setItemData(cboRange->NewIndex(), range);
    }
    int entry = -1;
    for (int i = 0; i < cboRange->ListCount() && entry < 0; ++i)
        if (cboRange->vbf::ListCore::ItemData(i) == storedRange)
            entry = i;
    // A stored range that is not offered falls back to the first entry; with an empty list the
    // range controls are disabled and cboRange_Click turns off the count and date boxes.
    if (entry < 0 && cboRange->ListCount() > 0)
        entry = 0;
    if (entry >= 0) {
        cboRange->setListIndex(entry);
    } else {
        lblRange->setEnabled(false);
        cboRange->setEnabled(false);
        cboRange_Click();
    }

    // The stored count is placed before cboRange_Click runs, so that a From date derived from a
    // count uses it.
    if (inUse(txtDateRangeExtInfo)) {
        txtDateRangeExtInfo->setText(QString::number(storedCount));
        selectAll(txtDateRangeExtInfo);
    }
    cboRange_Click();  // the From date of a count of days or months follows the stored count

    const auto showStored = [&](vbf::TextBox* box, const rt::Variant& stored, rt::Date open) {
        // A stored date is shown only in a box in use and only when it is not the open end (the
        // minimum date for From, the maximum for To); otherwise the box keeps what cboRange_Click
        // put there.
        if (!inUse(box) || stored.isNull() || stored.isEmpty() || stored.toDate().datePart() == open)
            return;
        box->setText(zel_.FormatDate(stored));
        selectAll(box);
    };
    showStored(txtFrom, storedFrom, zel_.zelMinDate());
    showStored(txtTo, storedTo, zel_.zelMaxDate());

    // Nothing to restore when the stored settings are the kind's defaults.
    cmdReset->setEnabled(ravlet_.ChartReportHasBeenCustomized(ChartReportSubTypeRec, ChartReportSubTypeNumber));
    setUpDone_ = true;
}

int32_t frmCustomize::selectedRange() const
{
    // kNone when nothing is selected.
    return cboRange->ListIndex() < 0 ? kNone : cboRange->vbf::ListCore::ItemData(cboRange->ListIndex());
}

void frmCustomize::cboRange_Click()
{
    // The count labels and box are shown and enabled together, so inUse agrees with what the user
    // sees.
    const auto showCount = [&](bool on) {
        for (int i = 0; i < 2; ++i) {
            lblDateRangeExtInfo(i)->setVisible(on);
            lblDateRangeExtInfo(i)->setEnabled(on);
        }
        txtDateRangeExtInfo->setVisible(on);
        txtDateRangeExtInfo->setEnabled(on);
    };
    // With no range the date boxes stay visible but disabled, so inUse excludes them from checks
    // and storing.
    if (cboRange->ListIndex() < 0) {
        showCount(false);
        for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, txtFrom, lblTo, txtTo})
            w->setEnabled(false);
        return;
    }
    const int32_t range = selectedRange();
    if (zel_.GetDateRangeTypeInfo(zelDateRangeTypeIfHasExtInfo, range).toBool()) {
        lblDateRangeExtInfo(0)->setCaption(zel_.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel1, range).toString());
        lblDateRangeExtInfo(1)->setCaption(zel_.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel2, range).toString());
        showCount(true);
        selectAll(txtDateRangeExtInfo);
    } else {
        showCount(false);
    }

    // A count of days or months starts at its usual value; a count that is no number leaves the
    // From box empty, without a message until the box is left.
    int32_t count = 1;
    bool countKnown = true;
    // Only the last-several-days and last-several-months ranges derive a From date from the count;
    // an empty box is filled with 30 or 3, e.g. an empty box for the days range becomes "30" and
    // From is computed 30 days back by CustomizeShownDates.
    const bool counted = range == zelDRTLastSeveralDays || range == zelDRTLastSeveralMonths;
    if (counted) {
        QString text = rt::Trim(txtDateRangeExtInfo->Text());
        if (text.isEmpty())
            text = range == zelDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3");
        txtDateRangeExtInfo->setText(text);
        selectAll(txtDateRangeExtInfo);
        // Text that RangeCount rejects leaves count at 1 but clears countKnown, so the computed
        // From box is left blank.
        const std::optional<int32_t> typed = ravlet::RangeCount(text);
        countKnown = typed.has_value();
        count = typed.value_or(1);
    }
    const ravlet::ShownRangeDates shown =
        ravlet::CustomizeShownDates(range, count, rt::Today(), zel_.zelMinDate(), zel_.zelMaxDate());
    // A box the user fills is enabled and keeps its text; a computed box is disabled and shows the
    // computed date, or nothing when there is none or the count is unknown.
    const auto place = [&](vbf::Label* label, vbf::TextBox* box, int32_t question, const std::optional<rt::Date>& date) {
        if (zel_.GetDateRangeTypeInfo(question, range).toBool()) {
            // Typed by the user: the dates last shown stay, as a start for the user's own.
            label->setEnabled(true);
            box->setEnabled(true);
            selectAll(box);
            return;
        }
        label->setEnabled(false);
        box->setText(date && countKnown ? zel_.FormatDate(rt::Variant(*date)) : QString());
        box->setEnabled(false);
    };
    place(lblFrom, txtFrom, zelDateRangeTypeIfHasFromDate, shown.from);
    countKnown = true;  // the To date of a count is today, whatever the count
    place(lblTo, txtTo, zelDateRangeTypeIfHasToDate, shown.to);
}

bool frmCustomize::leaveCheckApplies(vbf::TextBox* box) const
{
    // Cancel stores nothing and Reset stores the kind's defaults: what the box holds is no matter
    // to either.
    const vbf::Control* next = ActiveControl();
    return inUse(box) && next != static_cast<vbf::Control*>(cmdCancel) && next != static_cast<vbf::Control*>(cmdReset);
}

// The check passed in is a member function pointer, so the four focus-loss handlers share this one
// routine.
void frmCustomize::leaveCheck(vbf::TextBox* box, bool (frmCustomize::*check)())
{
    // OK runs the checks itself, once, after moving the focus to itself.
    if (validating_ || !leaveCheckApplies(box))
        return;
    // When a refused box loses the focus to OK, the click arriving on OK must not validate again
    // and show a second message; okAnswered_ tells cmdOK_Click to drop it.
    const bool towardsOK = ActiveControl() == static_cast<vbf::Control*>(cmdOK);
    if ((this->*check)() || !towardsOK)
        return;
    // Only the click that is under way: the next event ends it.
    okAnswered_ = true;
    QTimer::singleShot(0, this, [this] { okAnswered_ = false; });
}

void frmCustomize::txtDateRangeExtInfo_LostFocus() { leaveCheck(txtDateRangeExtInfo, &frmCustomize::checkCount); }
void frmCustomize::txtFrom_LostFocus() { leaveCheck(txtFrom, &frmCustomize::checkFrom); }
void frmCustomize::txtTo_LostFocus() { leaveCheck(txtTo, &frmCustomize::checkTo); }
void frmCustomize::txtTitle_LostFocus() { leaveCheck(txtTitle, &frmCustomize::checkTitle); }

// Shows the warning, then returns the focus to the refused box with its text selected for
// retyping.
void frmCustomize::refuse(vbf::TextBox* box, const QString& message)
{
    rt::MsgBox(message, rt::vbExclamation, vbf::App::ProductName());
    box->SetFocus();
    selectAll(box);
}

bool frmCustomize::checkCount()
{
    // An empty count is treated as 1 and written back; text that RangeCount rejects gets the count
    // message.
    QString text = rt::Trim(txtDateRangeExtInfo->Text());
    if (text.isEmpty())
        text = QStringLiteral("1");
    txtDateRangeExtInfo->setText(text);
    const std::optional<int32_t> count = ravlet::RangeCount(text);
    if (!count) {
        refuse(txtDateRangeExtInfo, countMessage());
        return false;
    }
    const int32_t range = selectedRange();
    // The From box is recomputed only for counted ranges; other ranges leave it as it is.
    if (range == zelDRTLastSeveralDays || range == zelDRTLastSeveralMonths) {
        // A count reaching back beyond the first valid date starts there.
        const ravlet::ShownRangeDates shown =
            ravlet::CustomizeShownDates(range, *count, rt::Today(), zel_.zelMinDate(), zel_.zelMaxDate());
        txtFrom->setText(shown.from ? zel_.FormatDate(rt::Variant(*shown.from)) : QString());
    }
    selectAll(txtFrom);
    selectAll(txtDateRangeExtInfo);
    return true;
}

std::optional<rt::Date> frmCustomize::typedDate(vbf::TextBox* box)
{
    // An empty box gives no date, which callers read as the open end of the range.
    const QString text = rt::Trim(box->Text());
    if (text.isEmpty())
        return std::nullopt;
    // datePart drops any time of day; text that cannot be converted, or a date outside the file's
    // limits, ends in an rt::Error that callers catch.
    const rt::Date date = zel_.ConvertToDate(text).datePart();
    // A date the data file cannot hold is no date here either.
    if (date < zel_.zelMinDate() || zel_.zelMaxDate() < date)
        rt::raise(rt::err::InvalidProcedureCall);
    return date;
}

bool frmCustomize::checkDate(vbf::TextBox* box)
{
    // A valid date is rewritten in the library's format, and an empty box passes and stays empty.
    box->setText(rt::Trim(box->Text()));
    std::optional<rt::Date> date;
    try {
        date = typedDate(box);
    } catch (const rt::Error&) {
        refuse(box, dateMessage(zel_));
        return false;
    }
    if (date)
        box->setText(zel_.FormatDate(rt::Variant(*date)));
    selectAll(box);
    return true;
}

// The title needs no check on leaving; only its emptiness matters, and ValidateCustomizeEntries
// tests that.
bool frmCustomize::checkTitle()
{
    selectAll(txtTitle);
    return true;
}

bool frmCustomize::ValidateCustomizeEntries()
{
    vbf::Control* remembered = ActiveControl();
    bool passed = true;
    {
        // validating_ is set before the focus moves to OK, so the focus-loss handlers fired by
        // that move skip their own checks.
        validating_ = true;
        cmdOK->SetFocus();
        // One refusal, one message: the checks stop at the first box refused.
        if (inUse(txtTitle))
            checkTitle();
        if (inUse(txtDateRangeExtInfo))
            passed = checkCount();
        if (passed && inUse(txtFrom))
            passed = checkDate(txtFrom);
        if (passed && inUse(txtTo))
            passed = checkDate(txtTo);
        validating_ = false;
    }
    if (!passed)
        return false;
    // An empty title is refused only after the other boxes have passed.
    if (inUse(txtTitle) && txtTitle->Text().isEmpty()) {
        rt::MsgBox(QStringLiteral("图形报表标题不能为空。请输入一个非空的标题。"), rt::vbExclamation, vbf::App::ProductName());
        txtTitle->SetFocus();
        return false;
    }
    if (inUse(txtFrom) && inUse(txtTo)) {
        // An empty From counts as the minimum date and an empty To as the maximum, so a single
        // empty box never fails the order test; both boxes passed checkDate above, so typedDate
        // does not throw here.
        const rt::Date from = typedDate(txtFrom).value_or(zel_.zelMinDate());
        const rt::Date to = typedDate(txtTo).value_or(zel_.zelMaxDate());
        if (to < from) {
            refuse(txtTo, QStringLiteral("“到”日期不能早于“从”日期。请重新输入。"));
            return false;
        }
    }
    // On success the focus goes back to where it was before the checks.
    if (remembered)
        remembered->SetFocus();
    return true;
}

rt::Variant frmCustomize::storedDate(vbf::TextBox* box, rt::Date open)
{
    // A box not in use stores null; an empty box in use stores its open end date.
    if (!inUse(box))
        return rt::Variant::null();
    return rt::Variant(typedDate(box).value_or(open));
}

void frmCustomize::cmdOK_Click()
{
    // Drops the click that follows a refusal shown when the focus left a box, and clears the flag
    // at once.
    if (okAnswered_) {
        okAnswered_ = false;
        return;
    }
    if (!ValidateCustomizeEntries())
        return;
    // Picks the lowest set index, or kNone when no button is set.
    const auto firstChosen = [](const vbf::ControlArray<vbf::OptionButton>& options) {
        for (int i : options.indices())
            if (options(i)->Value())
                return int32_t(i);
        return kNone;
    };
    // A count box not in use stores 1, and so does text that RangeCount rejects.
    const int32_t count = inUse(txtDateRangeExtInfo) ? ravlet::RangeCount(txtDateRangeExtInfo->Text()).value_or(1) : 1;
    // The boxes passed their checks just now, so their dates read.
    store(firstChosen(optChartOrReportType), firstChosen(optChartType), rt::Variant(chkLegend->Value() == 1),
          rt::Variant(txtTitle->Text()), selectedRange(), count, storedDate(txtFrom, zel_.zelMinDate()),
          storedDate(txtTo, zel_.zelMaxDate()));
}

// Reset stores the kind's defaults without checking any box, with a count of 1 and null dates.
void frmCustomize::cmdReset_Click()
{
    if (!seekDefinition()) {
        // The definition is gone: nothing can be restored.
        rt::MsgBox(QStringLiteral("不能更改图形报表设置。请与程序开发商联系。"), rt::vbCritical, vbf::App::ProductName());
        Customized = false;
        Hide();
        return;
    }
    const bool reserved = ChartReportSubTypeRec->Fields(u"ChartReportType").toLong() == zelCRTReserved;
    const int32_t kind = ChartReportSubTypeRec->Fields(u"ChartReportSubTypeAttr").toLong();
    const auto standard = [&](int32_t question) { return zel_.GetChartReportSubTypeInfo(question, kind, 0, reserved); };
    store(standard(zelChartReportSubTypeDefaultChartOrReportType).toLong(),
          standard(zelChartReportSubTypeDefaultChartType).toLong(),
          rt::Variant(standard(zelChartReportSubTypeDefaultLegend).toBool()),
          rt::Variant(standard(zelChartReportSubTypeDefaultTitle).toString()),
          standard(zelChartReportSubTypeDefaultDateRangeType).toLong(), 1, rt::Variant::null(), rt::Variant::null());
}

void frmCustomize::store(int32_t chartOrReport, int32_t chartType, const rt::Variant& legend, const rt::Variant& title,
                         int32_t range, int32_t count, const rt::Variant& from, const rt::Variant& to)
{
    rt::Variant number(ChartReportSubTypeNumber);
    bool stored = false;
    try {
        // The hourglass is scoped to the try block, so the pointer is back before any message is
        // shown.
        Hourglass busy(*this);
        // Edits the row under ChartReportSubTypeNumber in place with the given settings.
        zel_.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, ZelDb, ChartReportSubTypeRec, number, zelCRSTANone, zelCRTNone,
                                                 rt::Variant::missing(), chartOrReport, chartType, legend, title, range,
                                                 rt::Variant(count), from, to);
        stored = true;
    } catch (const std::exception&) {
        // The library left the row as it was; the user is told below.
    }
    if (!stored)
        rt::MsgBox(QStringLiteral("不能更改图形报表设置。请与程序开发商联系。"), rt::vbCritical, vbf::App::ProductName());
    // Customized reports whether the store succeeded, and the form hides either way.
    Customized = stored;
    Hide();
}

void frmCustomize::cmdCancel_Click() { Hide(); }
