/*
 * Builds budget amounts for the current budget from the income and expenses of a chosen past date
 * range. The constructor fills the range list and selects the last twelve months. cboRange_Click
 * then decides which of the number, From and To boxes can be edited, and fills in the dates the
 * range type fixes by itself. Each box is checked when it loses focus, unless the focus is going
 * to Cancel. cmdCreate_Click runs all three checks again, works out the range, averages each
 * category and subcategory over it and writes every amount inside one workspace transaction;
 * Success is set only after that transaction commits.
 */
#include "pelora/views/frmAutoBudget.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/modBudget.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Workspace.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;
using modPayeesAndCategories::SqlNumber;

frmAutoBudget::frmAutoBudget() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmAutoBudget"), QStringLiteral("自动建立预算"), 6165, 3855);
    lblDescription = placed(new vbf::Label(this, QStringLiteral("您可通过以前的收支额的平均值来自动建立您的预算。请选择日期范围、舍入类型及将自动建立预算的收支类别及子类别的范围等信息。选择这些信息后单击“建立”按钮即可自动建立预算。")),
                            QStringLiteral("lblDescription"), 120, 120, 5895, 585);
    lblDescription->setWordWrap(true);
    fraDateRange = placed(new vbf::Frame(this, QStringLiteral("日期范围")), QStringLiteral("fraDateRange"), 120, 840, 3795, 2355);
    lblRange = placed(new vbf::Label(fraDateRange, QStringLiteral("范围(&A):")), QStringLiteral("lblRange"), 120, 360, 735, 195);
    cboRange = placed(new vbf::ComboBox(fraDateRange, vbf::vbComboDropdownList), QStringLiteral("cboRange"), 900, 300, 2775, 300);
    lblDateRangeExtInfo[0] = placed(new vbf::Label(fraDateRange, QStringLiteral("本月以前")), QStringLiteral("lblDateRangeExtInfo"), 120, 840, 735, 195, 0);
    txtDateRangeExtInfo = placed(new vbf::TextBox(fraDateRange), QStringLiteral("txtDateRangeExtInfo"), 900, 780, 1695, 315);
    lblDateRangeExtInfo[1] = placed(new vbf::Label(fraDateRange, QStringLiteral("个月")), QStringLiteral("lblDateRangeExtInfo"), 2640, 840, 1035, 195, 1);
    lblFrom = placed(new vbf::Label(fraDateRange, QStringLiteral("从(&F):")), QStringLiteral("lblFrom"), 120, 1320, 555, 195);
    txtFrom = placed(new vbf::TextBox(fraDateRange), QStringLiteral("txtFrom"), 900, 1260, 1695, 315);
    lblTo = placed(new vbf::Label(fraDateRange, QStringLiteral("到(&O):")), QStringLiteral("lblTo"), 120, 1800, 555, 195);
    txtTo = placed(new vbf::TextBox(fraDateRange), QStringLiteral("txtTo"), 900, 1740, 1695, 315);
    fraRound = placed(new vbf::Frame(this, QStringLiteral("预算金额四舍五入到")), QStringLiteral("fraRound"), 4020, 840, 2055, 1455);
    optRound1 = placed(new vbf::OptionButton(fraRound, QStringLiteral("舍入到元")), QStringLiteral("optRound1"), 120, 300, 1875, 195);
    optRound10 = placed(new vbf::OptionButton(fraRound, QStringLiteral("舍入到十元")), QStringLiteral("optRound10"), 120, 600, 1875, 195);
    optRound100 = placed(new vbf::OptionButton(fraRound, QStringLiteral("舍入到百元")), QStringLiteral("optRound100"), 120, 900, 1875, 195);
    optDoNotRound = placed(new vbf::OptionButton(fraRound, QStringLiteral("不舍入")), QStringLiteral("optDoNotRound"), 120, 1200, 1875, 195);
    fraCategoryRange = placed(new vbf::Frame(this, QStringLiteral("收支类别及子类别范围")), QStringLiteral("fraCategoryRange"), 4020, 2340, 2055, 1335);
    optOnlyNoBudget = placed(new vbf::OptionButton(fraCategoryRange, QStringLiteral("仅建立以前未建立预算的类别的预算")),
                             QStringLiteral("optOnlyNoBudget"), 120, 300, 1875, 375);
    optAll = placed(new vbf::OptionButton(fraCategoryRange, QStringLiteral("建立所有类别的预算")), QStringLiteral("optAll"), 120, 780, 1875, 375);
    cmdCreate = placed(new vbf::CommandButton(this, QStringLiteral("建立")), QStringLiteral("cmdCreate"), 1620, 3360, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 2820, 3360, 1095, 315);
    cmdCreate->setDefault(true);
    cmdCancel->setCancel(true);
    // One rounding option and one category option start selected; roundingOption still returns -1
    // if none is set.
    optRound1->setValue(true);
    optOnlyNoBudget->setValue(true);

    connect(cboRange, &vbf::ComboBox::Click, this, &frmAutoBudget::cboRange_Click);
    connect(txtDateRangeExtInfo, &vbf::TextBox::LostFocus, this, &frmAutoBudget::txtDateRangeExtInfo_LostFocus);
    connect(txtFrom, &vbf::TextBox::LostFocus, this, &frmAutoBudget::txtFrom_LostFocus);
    connect(txtTo, &vbf::TextBox::LostFocus, this, &frmAutoBudget::txtTo_LostFocus);
    connect(cmdCreate, &vbf::CommandButton::Click, this, &frmAutoBudget::cmdCreate_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmAutoBudget::cmdCancel_Click);

    // The set-up is the load's: the ranges, and the last twelve months selected.
    const rt::Variant ranges = gZel.GetDateRangeTypeInfo(zelDateRangeTypeCollection);
    // The list is filled only when the call returns a non-empty array; each entry's ItemData is
    // its range type, which rangeType reads back.
    if (rt::IsArray(ranges) && ranges.dimensions() > 0)
        for (int i = rt::LBound(ranges); i <= rt::UBound(ranges); ++i) {
            const int32_t t = rt::CLng(ranges.at(i));
            AddListItem(cboRange, rt::CStr(gZel.GetDateRangeTypeInfo(zelDateRangeTypeName, t)), t, false);
        }
    // If no entry carries the last-twelve-months type, nothing is selected and rangeType gives
    // zelDRTNone.
    for (int i = 0; i < cboRange->ListCount(); ++i)
        if (cboRange->ItemData(i) == zelDRTLast12Months) {
            cboRange->setListIndex(i);
            break;
        }
    // Runs the set-up for the selected range directly, so the boxes match it before the dialog is
    // first shown.
    cboRange_Click();
}

// An empty selection (index -1) counts as no range type, which disables both date boxes in
// cboRange_Click.
int frmAutoBudget::rangeType() const {
    const int i = cboRange->ListIndex();
    return i < 0 ? zelDRTNone : cboRange->ItemData(i);
}

std::optional<int> frmAutoBudget::rangeNumber() const {
    // A hidden or disabled number box means the range type takes no count, so 1 is used; an empty
    // box also reads as 1.
    if (!txtDateRangeExtInfo->isVisibleTo(this) || !txtDateRangeExtInfo->isEnabled())
        return 1;
    const QString text = rt::Trim(txtDateRangeExtInfo->Text());
    if (text.isEmpty())
        return 1;
    try {
        if (!rt::IsNumeric(rt::Variant(text)))
            return std::nullopt;
        const double v = rt::CDbl(rt::Variant(text));
        // Only whole numbers from 1 to 32767 pass: "12" gives 12, while "2.5", "0" and "40000"
        // give nothing.
        if (v != std::floor(v) || v < 1 || v > 32767)
            return std::nullopt;
        // A number that reaches back before the calendar's first year (tens of thousands of
        // months) gives the range no start: it is refused as the number it is.
        (void)modBudget::RangeOfType(rangeType(), Today, static_cast<int>(v), std::nullopt, std::nullopt, gZel.zelMinDate(),
                                     gZel.zelMaxDate());
        return static_cast<int>(v);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

bool frmAutoBudget::dateOf(vbf::TextBox* box, std::optional<rt::Date>& date) const {
    date.reset();
    const QString text = rt::Trim(box->Text());
    if (text.isEmpty())
        return true;
    try {
        // The converted value is cut to its whole day, so a time part in the text does not move
        // the date; a conversion error means the text is no date.
        date = rt::Date(std::floor(gZel.ConvertToDate(text).serial));
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

// Only the last-several-days and last-several-months types show a start computed from the count.
// For them the From box is emptied first, and it stays empty while the count is invalid.
void frmAutoBudget::showStart() {
    const int t = rangeType();
    const std::optional<int> n = rangeNumber();
    if (t != zelDRTLastSeveralDays && t != zelDRTLastSeveralMonths)
        return;
    txtFrom->setText(QString());
    if (!n)
        return;
    const modBudget::DateRange r = modBudget::RangeOfType(t, Today, *n, std::nullopt, std::nullopt, gZel.zelMinDate(),
                                                          gZel.zelMaxDate());
    txtFrom->setText(rt::Format(rt::Variant(r.start), gDateFormat));
}

void frmAutoBudget::cboRange_Click() {
    const int t = rangeType();
    const bool none = t == zelDRTNone;
    // The count box and its two labels are shown only for types whose info says they have extra
    // info; their captions come from the same type table.
    const bool ext = !none && gZel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasExtInfo, t).toBool();
    for (vbf::Label* l : lblDateRangeExtInfo) {
        l->setVisible(ext);
        l->setEnabled(ext);
    }
    txtDateRangeExtInfo->setVisible(ext);
    txtDateRangeExtInfo->setEnabled(ext);
    if (ext) {
        lblDateRangeExtInfo[0]->setCaption(rt::CStr(gZel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel1, t)));
        lblDateRangeExtInfo[1]->setCaption(rt::CStr(gZel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel2, t)));
        // An empty count gets a default of 30 for the days type and 3 for every other type that
        // has a count; a count already typed is kept.
        if (rt::Trim(txtDateRangeExtInfo->Text()).isEmpty())
            txtDateRangeExtInfo->setText(t == zelDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3"));
        modDialogControls::SelectAllText(txtDateRangeExtInfo);
    }
    // An invalid count falls back to 1 here, so the fixed dates below can still be shown.
    const int n = rangeNumber().value_or(1);
    const modBudget::DateRange r =
        modBudget::RangeOfType(t, Today, n, std::nullopt, std::nullopt, gZel.zelMinDate(), gZel.zelMaxDate());
    // An open end shows as an empty box: the start is open for the all-dates, all-to-date and
    // all-to-one-date types, the end only for all dates.
    const auto shown = [&](rt::Date d, bool open) { return open ? QString() : rt::Format(rt::Variant(d), gDateFormat); };
    const bool hasFrom = !none && gZel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasFromDate, t).toBool();
    const bool hasTo = !none && gZel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasToDate, t).toBool();
    lblFrom->setEnabled(hasFrom);
    lblTo->setEnabled(hasTo);
    // Only boxes the type does not let the user edit are overwritten with its computed dates; with
    // no type, both boxes keep their text but are disabled.
    if (!hasFrom && !none)
        txtFrom->setText(shown(r.start, t == zelDRTAllDates || t == zelDRTAllToDate || t == zelDRTAllToOneDate));
    if (!hasTo && !none)
        txtTo->setText(shown(r.end, t == zelDRTAllDates));
    txtFrom->setEnabled(hasFrom);
    txtTo->setEnabled(hasTo);
    // showStart runs last, so the From box of a several-days or several-months range shows the
    // count's start over the value set above.
    if (ext)
        showStart();
}

// The leave checks ask this so that moving to Cancel closes the dialog without an error message
// about the box just left.
bool frmAutoBudget::goingToCancel() const {
    vbf::Control* active = vbf::Screen::ActiveControl();
    return active && active->widget() == cmdCancel;
}

bool frmAutoBudget::checkNumber() {
    if (!txtDateRangeExtInfo->isVisibleTo(this) || !txtDateRangeExtInfo->isEnabled())
        return true;
    // The box is rewritten trimmed, and an empty count becomes "1" before it is checked.
    txtDateRangeExtInfo->setText(rt::Trim(txtDateRangeExtInfo->Text()));
    if (txtDateRangeExtInfo->Text().isEmpty())
        txtDateRangeExtInfo->setText(QStringLiteral("1"));
    if (!rangeNumber()) {
        rt::MsgBox(QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtDateRangeExtInfo);
        return false;
    }
    // After a valid count, the shown start is brought up to date.
    showStart();
    return true;
}

bool frmAutoBudget::checkDate(vbf::TextBox* box) {
    // A hidden or disabled box passes unchecked; a valid one is rewritten in gDateFormat, and an
    // empty one stays empty.
    if (!box->isVisibleTo(this) || !box->isEnabled())
        return true;
    box->setText(rt::Trim(box->Text()));
    std::optional<rt::Date> date;
    if (!dateOf(box, date)) {
        // The examples are formatted with gDateFormat, so the message shows dates in the form the
        // user is expected to type.
        rt::MsgBox(QStringLiteral("请输入一个有效的日期，如“") + rt::Format(rt::Variant(rt::DateSerial(2000, 10, 1)), gDateFormat) +
                       QStringLiteral("”或“") + rt::Format(rt::Variant(rt::DateSerial(1999, 10, 1)), gDateFormat) +
                       QStringLiteral("”等。年份应用4位数字输入，除了以下情况以外：1930至1999年可输入30至99；2000至2029年可输入0至29。"),
                   rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(box);
        return false;
    }
    if (date)
        box->setText(rt::Format(rt::Variant(*date), gDateFormat));
    modDialogControls::SelectAllText(box);
    return true;
}

void frmAutoBudget::txtDateRangeExtInfo_LostFocus() {
    if (!goingToCancel())
        checkNumber();
}
void frmAutoBudget::txtFrom_LostFocus() {
    if (!goingToCancel())
        checkDate(txtFrom);
}
void frmAutoBudget::txtTo_LostFocus() {
    if (!goingToCancel())
        checkDate(txtTo);
}

// Hiding here leaves Success false.
void frmAutoBudget::cmdCancel_Click() { Hide(); }

// Gives 0 to 3 for rounding to one, ten, a hundred or not at all, and -1 when no option is set;
// the value goes to RoundBudgetAmount unchanged.
int frmAutoBudget::roundingOption() const {
    return optRound1->Value() ? 0 : optRound10->Value() ? 1 : optRound100->Value() ? 2 : optDoNotRound->Value() ? 3 : -1;
}

void frmAutoBudget::cmdCreate_Click() {
    // Enter may press the button before a box's own check ran: check everything first.
    if (!checkNumber() || !checkDate(txtFrom) || !checkDate(txtTo))
        return;
    const int t = rangeType();
    const int n = rangeNumber().value_or(1);
    std::optional<rt::Date> from, to;
    // Only enabled date boxes give dates; for the others RangeOfType gets nothing and works the
    // date out from the type and Today.
    if (txtFrom->isEnabled())
        dateOf(txtFrom, from);
    if (txtTo->isEnabled())
        dateOf(txtTo, to);
    const rt::Date minDate = gZel.zelMinDate(), maxDate = gZel.zelMaxDate();
    const modBudget::DateRange range = modBudget::RangeOfType(t, Today, n, from, to, minDate, maxDate);
    // A From later than To leaves an empty range, and the focus goes to whichever box the user can
    // change, From first.
    if (range.end.serial < range.start.serial) {
        rt::MsgBox(QStringLiteral("日期范围的开始日期晚于结束日期，此范围中没有任何交易。请重新选择日期范围。"),
                   rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtFrom->isEnabled() ? txtFrom : txtTo);
        return;
    }
    const bool all = optAll->Value();
    // Overwriting every category's budget needs a Yes; any other answer leaves the dialog open
    // with nothing written.
    if (all && rt::MsgBox(QStringLiteral("自动建立所有类别的预算将覆盖以前你建立的预算。继续吗？"), rt::vbYesNo | rt::vbQuestion,
                          gAppTitle) != rt::vbYes)
        return;

    const int option = roundingOption();
    const QString budget = SqlNumber(gBudgetNumber);
    // Both queries leave out categories whose CategoryType is 2; without optAll they also leave
    // out any category or subcategory that already holds budget info for gBudgetNumber.
    const QString categories =
        all ? QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category WHERE CategoryType<> 2")
            : QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category WHERE CategoryType<> 2 AND CategoryNumber NOT "
                             "IN(SELECT CategoryNumber FROM CategoryBudgetInfo WHERE BudgetNumber=") + budget + QLatin1Char(')');
    const QString subcategories =
        QStringLiteral("SELECT T1.SubCategoryNumber,T2.CategoryType FROM SubCategory AS T1,Category AS T2 WHERE "
                       "T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType<> 2") +
        (all ? QString()
             : QStringLiteral(" AND T1.SubCategoryNumber NOT IN(SELECT SubCategoryNumber FROM SubCategoryBudgetInfo WHERE "
                              "BudgetNumber=") + budget + QLatin1Char(')'));

    // The amount of one row: its average over the span, never below 0 (a budget is not negative).
    const auto amountOf = [&](int32_t number, int32_t type, bool unassigned) {
        // first and last start at the opposite ends of the file's dates and are handed to the
        // total call by address; AveragingSpan then gets them together with the type, the range
        // and Today.
        rt::Date first = maxDate, last = minDate;
        const rt::Currency total =
            type == zelCTExpense
                ? gRavlet().TotalExpensesOfSubCategory(gDb, range.start, range.end, number, unassigned, &first, &last)
                : gRavlet().TotalIncomeOfSubCategory(gDb, range.start, range.end, number, unassigned, &first, &last);
        // A zero total gives 0 at once, without working out a span.
        if (total == rt::Currency())
            return rt::Currency();
        const modBudget::DateRange span = modBudget::AveragingSpan(t, first, last, range, Today);
        const rt::Currency rounded = modBudget::RoundBudgetAmount(modBudget::MonthlyAverage(total, span.start, span.end), option);
        return rounded < rt::Currency() ? rt::Currency() : rounded;
    };

    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    bool failed = false;
    {
        // The hourglass and the transaction live in this block, so the cursor is restored before
        // any message box below.
        rt::HourglassCursor hourglass;
        ws.BeginTrans();
        try {
            const rt::Variant budgetNumber(gBudgetNumber);
            // Pass 0 writes categories and passes true as the unassigned flag; pass 1 writes
            // subcategories and passes false.
            for (int pass = 0; pass < 2; ++pass) {
                dao::RecordsetPtr rs = viewrec::Query(gDb, pass == 0 ? categories : subcategories);
                std::vector<std::pair<int32_t, int32_t>> rows;
                // The rows are copied out and the recordset closed before any write, so no write
                // runs while the query's recordset is open.
                for (; !rs->EOF_(); rs->MoveNext())
                    rows.emplace_back(rt::CLng(rs->Fields(0)), rt::CLng(rs->Fields(1)));
                rs->Close();
                for (const auto& [number, type] : rows) {
                    const rt::Variant a(amountOf(number, type, pass == 0));
                    const rt::Variant key(number);
                    // The same amount goes into each of the twelve month values of the row.
                    if (pass == 0)
                        gZel.ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, gDb, rsCategoryBudgetInfo, budgetNumber, key,
                                                                 a, a, a, a, a, a, a, a, a, a, a, a);
                    else
                        gZel.ModifySubCategoryBudgetInfoTableRecord(zelMTRTEdit, gDb, rsSubCategoryBudgetInfo, budgetNumber,
                                                                    key, a, a, a, a, a, a, a, a, a, a, a, a);
                }
            }
            ws.CommitTrans();
        } catch (const rt::Error&) {
            // An rt::Error from any row rolls back every row already written in this run.
            ws.Rollback();
            failed = true;
        }
    }
    if (failed) {
        // Nothing of the build stays: the budget is as it was before.
        rt::MsgBox(QStringLiteral("不能自动建立预算，预算未作任何更改。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    rt::MsgBox(QStringLiteral("自动建立预算成功！"), rt::vbInformation, gAppTitle);
    // Success is set only after the commit, so a caller sees true only when the whole budget was
    // written.
    Success = true;
    Hide();
}
