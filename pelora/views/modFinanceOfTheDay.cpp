/*
 * Fills the finance-of-the-day window with three things: the chart of the day, eight currency
 * figures and the alert for due scheduled transactions. It also registers, through a
 * ViewInstaller, the window's show and refill hooks and the handlers for its menus, buttons and
 * chart. ShowFinanceOfTheDayWindow keeps one clsRavlet::OneReading over the previous and current
 * month while the chart and the figures are produced. The chart kind comes from gChartOfTheDayType
 * through ChartOfTheDayAttr, where 0 means no kind, and then to a reserved chart report number.
 */
#include "pelora/views/modFinanceOfTheDay.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/runtime/Format.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

FinanceOfTheDayRanges FinanceOfTheDayRangesOf(rt::Date today) {
    const int y = rt::Year(today), m = rt::Month(today);
    // January wraps to the year before: in month 1 of year Y the previous month is 12 of Y-1, so
    // the ranges are day 1 to LastDayOfMonth(Y-1, 12) and day 1 to LastDayOfMonth(Y, 1).
    const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
    return {rt::DateSerial(py, pm, 1), schedule::LastDayOfMonth(py, pm), rt::DateSerial(y, m, 1),
            schedule::LastDayOfMonth(y, m)};
}

// Maps a menu index to a reserved chart kind; any index outside 0 to 11 gives 0, which callers
// read as "no chart".
int32_t ChartOfTheDayAttr(int32_t type) {
    static const int32_t attrs[12] = {
        zelCRSTARESCurrentAssetsAndLiabilities, zelCRSTARESIncomeAndExpensesForLastMonth,
        zelCRSTARESIncomeAndExpensesForLast30Days, zelCRSTARESIncomeAndExpensesForCurrentMonth,
        zelCRSTARESCurrentAssets, zelCRSTARESCurrentLiabilities, zelCRSTARESIncomeForLastMonth,
        zelCRSTARESExpensesForLastMonth, zelCRSTARESIncomeForLast30Days, zelCRSTARESExpensesForLast30Days,
        zelCRSTARESIncomeForCurrentMonth, zelCRSTARESExpensesForCurrentMonth};
    return type >= 0 && type < 12 ? attrs[type] : 0;
}

void ShowFinanceOfTheDayWindow() {
    if (!gDb)
        return;
    // The chart of the current assets and liabilities and the first two figures are the same
    // balances of today: read once for this showing, again at the next. The income and expense
    // figures lie within the previous and the current month, whose rows alone are walked.
    const FinanceOfTheDayRanges r = FinanceOfTheDayRangesOf(rt::Today());
    // The reading lives until this function returns, so the chart, the figures and the alert below
    // are all computed while it exists.
    const clsRavlet::OneReading oneReading(gRavlet(), r.PreviousFirst, r.CurrentLast);
    ShowChartOfTheDay();
    UpdateFinanceOfTheDayFigures();
    UpdateDueTransactionAlert();
}

// Runs on its own as well as from the show path, which is why it opens its own reading over the
// same two months.
void UpdateFinanceOfTheDayFigures() {
    frmMain& f = *MainWindow();
    const rt::Date today = rt::Today();
    const FinanceOfTheDayRanges r = FinanceOfTheDayRangesOf(today);
    clsRavlet& rv = gRavlet();
    // Assets and liabilities are two sides of the same balances; the income and expense figures
    // come from one walk over the two months' rows.
    const clsRavlet::OneReading oneReading(rv, r.PreviousFirst, r.CurrentLast);
    const rt::Currency figures[8] = {
        rv.TotalAssets(gDb, rsAccount, today),
        rv.TotalLiabilities(gDb, rsAccount, today),
        rv.TotalIncome(gDb, r.PreviousFirst, r.PreviousLast),
        rv.TotalExpenses(gDb, r.PreviousFirst, r.PreviousLast),
        rv.TotalIncome(gDb, r.CurrentFirst, r.CurrentLast),
        rv.TotalExpenses(gDb, r.CurrentFirst, r.CurrentLast),
        rv.TotalIncome(gDb, today, today),
        rv.TotalExpenses(gDb, today, today),
    };
    // Figure i goes to label 2 + 2 * i, so the eight figures land on labels 2, 4, … 16 in the
    // order of the array.
    for (int i = 0; i < 8; ++i)
        SetLabelCaption(f.lblFTD(2 + 2 * i), rt::Format(rt::Variant(figures[i]), QStringLiteral("#,##0.00")), true, 0, false,
                        true);
}

void ShowChartOfTheDay() {
    frmMain& f = *MainWindow();
    const int32_t attr = ChartOfTheDayAttr(gChartOfTheDayType);
    // An index with no kind passes chart number 0 instead of looking up a reserved report.
    const int32_t number = attr ? FindReservedChartReportSubTypeNumber(attr) : 0;
    ShowChartReportTelling(QStringLiteral("不能显示今日图表。"), number, f.mscFTD(0), nullptr);
}

void UpdateDueTransactionAlert() {
    frmMain& f = *MainWindow();
    const std::vector<schedule::Schedule> schedules = ReadSchedules();
    // An empty calendar leaves the reminder setting untouched.
    const bool due = !schedules.empty() && schedule::IsAnyDueWithin(schedules, rt::Today(), RemindAdvanceDays());
    f.imgFTD(0)->setVisible(due);
    f.lblFTD(17)->setVisible(due);
    f.txcFTD(1)->setVisible(due);
}

namespace {
const ViewInstaller installModFinanceOfTheDay([](frmMain& f) {
    f.viewHooks[wndFinanceOfTheDay].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        ShowFinanceOfTheDayWindow();
    };
    // A refill redraws only the chart; the figures and the alert change only when the window is
    // shown again.
    f.viewHooks[wndFinanceOfTheDay].refill = [] {
        if (gDb)
            ShowChartOfTheDay();
    };
    // Choosing the entry that is already ticked does nothing.
    f.mnuChartOfTheDayChartType.on(&vbf::Menu::Click, &f, [&f](int index) {
        if (!f.mnuChartOfTheDayChartType(index)->Checked())
            f.SetChartOfTheDayType(index, 1);
    });
    QObject::connect(f.mnuChartOfTheDayCycleShow, &vbf::Menu::Click, &f,
                     [&f] { f.mnuChartOfTheDayCycleShow->setChecked(!f.mnuChartOfTheDayCycleShow->Checked()); });
    // The button's position is relative to the window panel, so the panel's offset is added to
    // place the menu just below the button.
    const auto dropDown = [&f] {
        TxButton* b = f.txcFTD(0);
        vbf::PictureBox* panel = f.picWindow(wndFinanceOfTheDay);
        f.DropDown(b, f.mnuChartOfTheDay, panel->Left() + b->Left(), panel->Top() + b->Top() + b->Height());
    };
    // Only the left button (bit 1) opens the menu.
    f.txcFTD.on(&TxButton::MouseDown, &f, [dropDown](int index, short& button, short&, float&, float&) {
        if (index == 0 && (button & 1))
            dropDown();
    });
    f.txcFTD.on(&TxButton::AccessKeyPress, &f, [dropDown](int index, short&) {
        if (index == 0)
            dropDown();
    });
    // Button 1 opens the payment calendar and then gives focus to whatever window is now current.
    f.txcFTD.on(&TxButton::Click, &f, [&f](int index) {
        if (index != 1)
            return;
        f.GotoWindow(wndPaymentCalendar, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        f.FocusCurrentWindow();
    });
    f.txcFTD.on(&TxButton::MouseUp, &f, [&f](int index, short&, short&, float&, float&) {
        if (index == 1)
            f.FocusCurrentWindow();
    });
    // Button 0 does not keep focus; focus goes back to the current window.
    f.txcFTD.on(&TxButton::GotFocus, &f, [&f](int index) {
        if (index == 0)
            f.FocusCurrentWindow();
    });
    f.mscFTD.on(&chart::ChartControl::GotFocus, &f, [&f](int) { gWindowFocus[wndFinanceOfTheDay] = f.mscFTD(0); });
    // A right click (bit 2) on the chart opens the chart report popup at the click point, turned
    // into form coordinates by adding the panel's and the chart's offsets; nothing happens when
    // the chart type maps to no kind.
    f.mscFTD.on(&chart::ChartControl::MouseUp, &f, [&f](int index, int button, int, double x, double y) {
        if (index != 0 || !(button & 2))
            return;
        const int32_t attr = ChartOfTheDayAttr(gChartOfTheDayType);
        if (!attr)
            return;
        vbf::PictureBox* panel = f.picWindow(wndFinanceOfTheDay);
        PopupChartReportView(f, wndFinanceOfTheDay, attr, panel->Left() + f.mscFTD(0)->Left() + x,
                             panel->Top() + f.mscFTD(0)->Top() + y);
    });
});
} // namespace
