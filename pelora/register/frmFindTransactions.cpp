/*
 * Implements the frame shared by the find dialogs. The constructor lays out the tab strip, one
 * page per tab, the date page and the buttons; finishLoad stacks the pages and fills the date
 * range list once the dialog's own pages exist. Choosing a range enables or fills the count and
 * date boxes, and each box is checked when it loses focus and again by CheckFindDates before a
 * search. cmdFind_Click then gets the condition through BuildCondition, ends any register edit and
 * runs FindNextTransaction. It keeps the condition in LastCondition and StoredCondition only when
 * the search succeeds.
 */
#include "pelora/register/frmFindTransactions.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QDate>

using modDialogControls::placed;

namespace {

// Today's date with no time part, the starting point of counted-back ranges.
rt::Date today() {
    const QDate d = QDate::currentDate();
    return rt::DateSerial(d.year(), d.month(), d.day());
}

const QString kCountMessage = QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。");

// The two sample dates go through gZel.FormatDate, so the message shows dates in the program's own
// format.
QString dateMessage() {
    return QStringLiteral("请输入一个有效的日期，如“") + gZel.FormatDate(rt::Variant(rt::DateSerial(2000, 10, 1))) +
           QStringLiteral("”或“") + gZel.FormatDate(rt::Variant(rt::DateSerial(1999, 10, 1))) + QStringLiteral("”等。") +
           QStringLiteral("年份应用4位数字输入，除了以下情况以外：") + QStringLiteral("1930至1999年可输入30至99；2000至2029年可输入0至29。");
}

// Asks gZel a yes/no question, chosen by selector, about a date range type.
bool rangeInfo(int selector, int type) { return rt::CBool(gZel.GetDateRangeTypeInfo(selector, type)); }

void selectAll(vbf::TextBox* box) { modDialogControls::SelectAllText(box); }

} // namespace

frmFindTransactions::frmFindTransactions(const QString& name, const QStringList& tabs, int datePage) : mDatePage(datePage) {
    modDialogControls::makeFixedDialog(this, name, QStringLiteral("查找"), 5910, 2430);
    // Key preview lets Form_KeyDown see Ctrl+Tab before the focused control does.
    setKeyPreview(true);
    tbsCondition = placed(new vbf::TabStrip(this), QStringLiteral("tbsCondition"), 120, 120, 5655, 1695);
    for (int i = 0; i < tabs.size(); ++i) tbsCondition->Add(QStringLiteral("Tab%1").arg(i), tabs[i]);
    // Indexed by tab position, so tabs may have at most five entries.
    static const double overlayLeft[] = {4980, 4860, 5040, 5040, 4980};
    for (int i = 0; i < tabs.size(); ++i) {
        auto* page = placed(new vbf::PictureBox(this), QStringLiteral("picCondition"), 180, 480, 5535, 1275, i);
        page->setBorderStyle(0);
        picCondition.add(i, page);
        auto* overlay = placed(new vbf::Label(page), QStringLiteral("lblPicConditionOverlay"), overlayLeft[i], 120, 255, 255, i);
        lblPicConditionOverlay.add(i, overlay);
    }
    cmdReset = placed(new vbf::CommandButton(this, QStringLiteral("重置条件(&R)")), QStringLiteral("cmdReset"), 1260, 1980, 1395, 315);
    cmdFind = placed(new vbf::CommandButton(this, QStringLiteral("查找下一个(&F)")), QStringLiteral("cmdFind"), 2820, 1980, 1395, 315);
    cmdClose = placed(new vbf::CommandButton(this, QStringLiteral("关闭(&C)")), QStringLiteral("cmdClose"), 4380, 1980, 1395, 315);

    // The date controls go on the page at datePage, which must already exist, so they are made
    // after the page loop.
    vbf::PictureBox* dates = picCondition(datePage);
    lblDateRange = placed(new vbf::Label(dates, QStringLiteral("范围(&A):")), QStringLiteral("lblDateRange"), 120, 120, 735, 195);
    cboDateRange = placed(new vbf::ComboBox(dates, vbf::vbComboDropdownList), QStringLiteral("cboDateRange"), 960, 60, 2775, 300);
    lblDateRangeExtInfo.add(0, placed(new vbf::Label(dates, QStringLiteral("本月以前")), QStringLiteral("lblDateRangeExtInfo"), 120, 480, 735, 195, 0));
    txtDateRangeExtInfo = placed(new vbf::TextBox(dates), QStringLiteral("txtDateRangeExtInfo"), 960, 420, 1695, 315);
    lblDateRangeExtInfo.add(1, placed(new vbf::Label(dates, QStringLiteral("个月")), QStringLiteral("lblDateRangeExtInfo"), 2760, 480, 1035, 195, 1));
    lblFromDate = placed(new vbf::Label(dates, QStringLiteral("从(&O):")), QStringLiteral("lblFromDate"), 120, 900, 555, 195);
    txtFromDate = placed(new vbf::TextBox(dates), QStringLiteral("txtFromDate"), 960, 840, 1695, 315);
    lblToDate = placed(new vbf::Label(dates, QStringLiteral("到(&T):")), QStringLiteral("lblToDate"), 2820, 900, 555, 195);
    txtToDate = placed(new vbf::TextBox(dates), QStringLiteral("txtToDate"), 3420, 840, 1695, 315);

    connect(tbsCondition, &vbf::TabStrip::Click, this, &frmFindTransactions::tbsCondition_Click);
    connect(cboDateRange, &vbf::ComboBox::Click, this, &frmFindTransactions::cboDateRange_Click);
    connect(txtDateRangeExtInfo, &vbf::TextBox::LostFocus, this, &frmFindTransactions::txtDateRangeExtInfo_LostFocus);
    // Both date boxes share one handler, which is told which box lost focus.
    connect(txtFromDate, &vbf::TextBox::LostFocus, this, [this] { txtDate_LostFocus(txtFromDate); });
    connect(txtToDate, &vbf::TextBox::LostFocus, this, [this] { txtDate_LostFocus(txtToDate); });
    connect(cmdFind, &vbf::CommandButton::Click, this, &frmFindTransactions::cmdFind_Click);
    connect(cmdReset, &vbf::CommandButton::Click, this, &frmFindTransactions::cmdReset_Click);
    connect(cmdClose, &vbf::CommandButton::Click, this, [this] { vbf::Unload(this); });
    connect(this, &vbf::Form::KeyDown, this, &frmFindTransactions::Form_KeyDown);
}

void frmFindTransactions::finishLoad() {
    // An empty LastCondition makes the first search count as a new condition.
    LastCondition.clear();
    // Every page except page 0 is moved onto page 0's rectangle and hidden, so the pages overlap
    // and page 0 shows first, matching the first tab.
    for (int i : picCondition.indices()) {
        if (i == 0) continue;
        picCondition(i)->Move(picCondition(0)->Left(), picCondition(0)->Top(), picCondition(0)->Width(), picCondition(0)->Height());
        picCondition(i)->setVisible(false);
    }
    // All dates and custom date are put first, in that order, and the loop skips them in the
    // collection so neither appears twice; index 0 is then all dates.
    AddListItem(cboDateRange, gZel.GetDateRangeTypeInfo(zelDateRangeTypeName, zelDRTAllDates).toString(), zelDRTAllDates, false);
    AddListItem(cboDateRange, gZel.GetDateRangeTypeInfo(zelDateRangeTypeName, zelDRTCustomDate).toString(), zelDRTCustomDate, false);
    const rt::Variant types = gZel.GetDateRangeTypeInfo(zelDateRangeTypeCollection);
    if (types.isArray())
        for (int i = types.lbound(); i <= types.ubound(); ++i) {
            const int32_t type = rt::CLng(types(i));
            if (type == zelDRTAllDates || type == zelDRTCustomDate) continue;
            AddListItem(cboDateRange, gZel.GetDateRangeTypeInfo(zelDateRangeTypeName, type).toString(), type, false);
        }
    cboDateRange->setListIndex(0);
}

void frmFindTransactions::resizeEvent(QResizeEvent* e) {
    vbf::Form::resizeEvent(e);
    // On every resize, each overlay label is given its page's left, top, width and height.
    for (int i : lblPicConditionOverlay.indices()) {
        vbf::PictureBox* page = picCondition(i);
        lblPicConditionOverlay(i)->Move(page->Left(), page->Top(), page->Width(), page->Height());
    }
}

void frmFindTransactions::tbsCondition_Click() {
    // Tab indices start at 1 and pages at 0, so selecting tab 3 shows picCondition(2) and hides
    // all others.
    const int selected = tbsCondition->SelectedItem().Index;
    for (int i : picCondition.indices()) picCondition(i)->setVisible(i == selected - 1);
}

void frmFindTransactions::Form_KeyDown(int& keyCode, int shift) {
    // Only Ctrl+Tab and Ctrl+Shift+Tab are handled; if Alt is held or Ctrl is missing, the key
    // passes through.
    if (keyCode != vbf::vbKeyTab || (shift & vbf::vbAltMask) || !(shift & vbf::vbCtrlMask)) return;
    const int count = tbsCondition->TabsCount();
    const int current = tbsCondition->SelectedItem().Index;
    // Forward wraps from the last tab to 1, and Shift goes back from 1 to the last: with five
    // tabs, 5 goes to 1 forward and 1 goes to 5 backward.
    const int next = (shift & vbf::vbShiftMask) ? (current <= 1 ? count : current - 1) : (current >= count ? 1 : current + 1);
    tbsCondition->setSelectedItem(next);
    // Shows the matching page, then sets keyCode to 0 so the key goes no further.
    tbsCondition_Click();
    keyCode = 0;
}

int frmFindTransactions::selectedRangeType() const {
    // Returns -1 when no range is selected, otherwise the range type kept as the row's item data.
    return cboDateRange->ListIndex() < 0 ? -1 : cboDateRange->ItemData(cboDateRange->ListIndex());
}

// The from date of a range of days or months counted back, from the count box; a count that would
// lead before the first valid date leaves the box empty.
void frmFindTransactions::writeFromDate(int type) {
    const QString text = txtDateRangeExtInfo->Text();
    long count = 0;
    // Text that is not numeric, or that fails conversion, counts as 0.
    if (rt::IsNumeric(rt::Variant(text))) {
        try {
            count = rt::CLng(rt::Variant(text));
        } catch (const rt::Error&) {
            count = 0;
        }
    }
    // Cleared first, so every early return leaves the box empty, for example with a count of 0 or
    // 40000.
    txtFromDate->setText(QString());
    if (count < 1 || count > 32767) return;
    const FindDateRange r = GetFindDateRange(type, count, today());
    if (r.ok && r.fromDate) txtFromDate->setText(gZel.FormatDate(rt::Variant(*r.fromDate)));
}

// Sets up the count and date boxes for the selected range type from gZel's range information. With
// no selection, the count controls are hidden and the date controls disabled. The count box shows
// only for types with extra info, and its labels come from gZel. Fixed from and to dates come from
// GetFindDateRange with count 0 and are written into disabled boxes; editable boxes are enabled
// and keep their text.
void frmFindTransactions::cboDateRange_Click() {
    const int type = selectedRangeType();
    const auto showCount = [&](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(lblDateRangeExtInfo(0)), static_cast<QWidget*>(txtDateRangeExtInfo),
                           static_cast<QWidget*>(lblDateRangeExtInfo(1))}) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    };
    if (type < 0) {
        showCount(false);
        for (QWidget* w : {static_cast<QWidget*>(lblFromDate), static_cast<QWidget*>(txtFromDate),
                           static_cast<QWidget*>(lblToDate), static_cast<QWidget*>(txtToDate)})
            w->setEnabled(false);
        return;
    }
    if (!rangeInfo(zelDateRangeTypeIfHasExtInfo, type)) {
        showCount(false);
    } else {
        lblDateRangeExtInfo(0)->setCaption(gZel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel1, type).toString());
        lblDateRangeExtInfo(1)->setCaption(gZel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel2, type).toString());
        showCount(true);
        selectAll(txtDateRangeExtInfo);
    }
    const FindDateRange r = GetFindDateRange(type, 0, today());
    if (!rangeInfo(zelDateRangeTypeIfHasFromDate, type)) {
        lblFromDate->setEnabled(false);
        // Counted-back ranges take their from date from the count instead: an empty count becomes
        // 30 days or 3 months, and writeFromDate works out the date from it.
        if (type == zelDRTLastSeveralDays || type == zelDRTLastSeveralMonths) {
            QString count = txtDateRangeExtInfo->Text().trimmed();
            if (count.isEmpty()) count = type == zelDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3");
            txtDateRangeExtInfo->setText(count);
            writeFromDate(type);
        } else {
            txtFromDate->setText(r.fromDate ? gZel.FormatDate(rt::Variant(*r.fromDate)) : QString());
        }
        txtFromDate->setEnabled(false);
    } else {
        lblFromDate->setEnabled(true);
        txtFromDate->setEnabled(true);
        selectAll(txtFromDate);
    }
    if (!rangeInfo(zelDateRangeTypeIfHasToDate, type)) {
        lblToDate->setEnabled(false);
        txtToDate->setText(r.toDate ? gZel.FormatDate(rt::Variant(*r.toDate)) : QString());
        txtToDate->setEnabled(false);
    } else {
        lblToDate->setEnabled(true);
        txtToDate->setEnabled(true);
        selectAll(txtToDate);
    }
}

// Checks the count box only while it is shown and enabled; an empty box is taken as 1 and written
// back. A bad count shows kCountMessage when tell is set and returns focus to the box. A good
// count rewrites the from date of a counted-back range.
bool frmFindTransactions::checkCount(bool tell) {
    vbf::TextBox* box = txtDateRangeExtInfo;
    if (box->isHidden() || !box->isEnabled()) return true;
    QString text = box->Text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("1");
    box->setText(text);
    long count = 0;
    bool ok = rt::IsNumeric(rt::Variant(text));
    if (ok) {
        try {
            count = rt::CLng(rt::Variant(text));
        } catch (const rt::Error&) {
            ok = false;
        }
    }
    const int type = selectedRangeType();
    // A count that would lead before the first valid date is refused like any other bad count.
    if (ok && count >= 1 && count <= 32767 && (type == zelDRTLastSeveralDays || type == zelDRTLastSeveralMonths))
        ok = GetFindDateRange(type, count, today()).ok;
    // Also refuses a numeric count outside 1 to 32767, such as 0 or 40000.
    if (!ok || count < 1 || count > 32767) {
        if (tell) rt::MsgBox(kCountMessage, rt::vbExclamation, gAppTitle);
        focusRefused(box);
        return false;
    }
    if (type == zelDRTLastSeveralDays || type == zelDRTLastSeveralMonths) writeFromDate(type);
    selectAll(box);
    return true;
}

// Puts the focus back into a refused box, showing the date page first when another page is shown.
void frmFindTransactions::focusRefused(vbf::TextBox* box) {
    // Tab indices are page indices plus 1.
    if (tbsCondition->SelectedItem().Index != mDatePage + 1) {
        tbsCondition->setSelectedItem(mDatePage + 1);
        tbsCondition_Click();
    }
    selectAll(box);
    // Focus is set only while the form is shown.
    if (isVisible()) box->SetFocus();
}

// An empty date box passes, which leaves that end of the range open. Text that gZel.ConvertToDate
// accepts is rewritten in FormatDate's form, with any time part dropped by flooring the serial;
// text it throws on is refused and focus goes back to the box.
bool frmFindTransactions::checkDate(vbf::TextBox* box, bool tell) {
    if (box->isHidden() || !box->isEnabled()) return true;
    const QString text = box->Text().trimmed();
    box->setText(text);
    if (text.isEmpty()) return true;
    try {
        const rt::Date d = gZel.ConvertToDate(text);
        box->setText(gZel.FormatDate(rt::Variant(rt::Date(std::floor(d.serial)))));
    } catch (const rt::Error&) {
        if (tell) rt::MsgBox(dateMessage(), rt::vbExclamation, gAppTitle);
        focusRefused(box);
        return false;
    }
    selectAll(box);
    return true;
}

void frmFindTransactions::txtDateRangeExtInfo_LostFocus() {
    // Leaving a box for the close button skips the check, so a bad entry does not stop the dialog
    // closing.
    if (vbf::Screen::ActiveControl() == cmdClose) return;
    checkCount(true);
}

void frmFindTransactions::txtDate_LostFocus(vbf::TextBox* box) {
    if (vbf::Screen::ActiveControl() == cmdClose) return;
    checkDate(box, true);
}

bool frmFindTransactions::CheckFindDates() {
    // Kept so that focus can go back to this control once all boxes pass.
    vbf::Control* active = vbf::Screen::ActiveControl();
    // The checks run directly, as the focus leaving each box for the find button would run them.
    if (txtDateRangeExtInfo->isEnabled() && !checkCount(true)) return false;
    if (txtFromDate->isEnabled() && !checkDate(txtFromDate, true)) return false;
    if (txtToDate->isEnabled() && !checkDate(txtToDate, true)) return false;
    // A refused check returns early with focus left in its box. Only when all checks pass does
    // focus return to the control that was active, and only if it is still visible and enabled.
    if (active && active->widget()->isVisible() && active->widget()->isEnabled()) active->SetFocus();
    return true;
}

void frmFindTransactions::readDates(FindDateAndMemo& s) {
    // An empty box leaves that date unset in the settings.
    if (!txtFromDate->Text().isEmpty()) s.fromDate = gZel.ConvertToDate(txtFromDate->Text());
    if (!txtToDate->Text().isEmpty()) s.toDate = gZel.ConvertToDate(txtToDate->Text());
}

void frmFindTransactions::cmdFind_Click() {
    try {
        // The boxes are checked before the condition is built because readDates converts their
        // text.
        if (!CheckFindDates()) return;
        const FindCondition condition = BuildCondition();
        if (!condition.ok) {
            rt::MsgBox(condition.message, rt::vbExclamation, gAppTitle);
            return;
        }
        // A condition that is ok but empty is refused as no condition at all.
        if (condition.condition.isEmpty()) {
            rt::MsgBox(QStringLiteral("请先指定查询条件！"), rt::vbExclamation, gAppTitle);
            return;
        }
        // A transaction being edited in the register is ended through its hook before searching,
        // when the hook is set.
        if (gEditState != 0 && RegisterEntryHooks().endEditTransaction) RegisterEntryHooks().endEditTransaction(true, true, 0);
        // The second argument is true when this condition differs from the previous one, as always
        // happens after a reset. The condition is remembered only when the search returns true.
        if (FindNextTransaction(condition.condition, condition.condition != LastCondition)) {
            LastCondition = condition.condition;
            StoredCondition() = condition.condition;
        }
    } catch (const std::exception&) {
        rt::MsgBox(QStringLiteral("查找时发生错误，可能是设置的查询条件过多或查询子串过长。请减少查询条件或缩短查询子串后再试。"),
                   rt::vbExclamation, gAppTitle);
    }
}

// After a yes, the range goes back to all dates and the dialog's pages to "no limit".
// LastCondition is cleared so the next search counts as new.
void frmFindTransactions::cmdReset_Click() {
    if (rt::MsgBox(QStringLiteral("重置条件将恢复查找条件为默认值（即无限制）。\r\n\r\n确实要重置条件吗？"), rt::vbQuestion | rt::vbYesNo,
                   gAppTitle) != rt::vbYes)
        return;
    cboDateRange->setListIndex(0);
    ResetPages();
    LastCondition.clear();
}
