// The views' option routines: the check mark of the option menu, the option's global and the
// caption of the view's drop-down button. Filling a view belongs to the view's own module, which
// gives its refill hook; the load calls these routines in their set-only mode.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"

namespace {
// Checks item `index` of an option menu and clears the others.
void checkOnly(CtlArray<vbf::Menu>& menu, int index) {
    // Clears every other item, so an index outside the menu's range leaves all of its items
    // unchecked.
    for (int i : menu.indices())
        menu(i)->setChecked(i == index);
}

// A menu caption without its four-character access-key mark, "(&D)".
QString withoutMark(const QString& caption) { return caption.chopped(std::min<qsizetype>(4, caption.size())); }

// "prefix" followed by the option's caption; the prefix is the button's caption up to the length
// of `head` (its access key kept as the button shows it).
void setButtonCaption(TxButton* button, const QString& head, const QString& option) {
    // The button's own caption is read back on every call, so the prefix is whatever the button
    // shows now, and not the literal `head`.
    const QString current = button->Caption();
    // Only the length of `head` matters here. For a seven-character head such as "显示(&V):", the
    // first seven characters of the current caption are kept and the option's caption replaces the
    // rest. A caption shorter than `head`, an empty one for instance, is replaced by `head`
    // itself.
    const QString prefix = current.size() >= head.size() ? current.left(head.size()) : head;
    button->SetCaption(prefix + option);
}
} // namespace

// Shared tail of the option setters. Only modes 0 and 1 refill and report true; any other mode,
// such as the 2 the load passes, only sets the menu, the global and the caption, and returns
// false.
static bool refilled(frmMain& f, int window, int mode) {
    if (mode != 0 && mode != 1)
        return false;
    // A view whose module has given no refill hook still counts as refilled, so modes 0 and 1
    // return true either way.
    if (f.viewHooks[window].refill)
        f.viewHooks[window].refill();
    return true;
}

// Check mark, global, caption, then refill, in that order, so the refill hook already reads the
// new global. The caption comes from menu item `type`, so `type` must be an index of that menu.
bool frmMain::SetChartOfTheDayType(int32_t type, int mode) {
    checkOnly(mnuChartOfTheDayChartType, type);
    gChartOfTheDayType = type;
    setButtonCaption(txcFTD(0), QStringLiteral("今日图表(&D):"), withoutMark(mnuChartOfTheDayChartType(type)->Caption()));
    return refilled(*this, wndFinanceOfTheDay, mode);
}

// This and the three setters after it refill the account register. None of them touches a button
// caption: the register's view-button caption is not rewritten by these routines.
bool frmMain::SetFundOrderType(int32_t type, int mode) {
    checkOnly(mnuTransactionViewFundOrderType, type);
    gFundOrderType = type;
    return refilled(*this, wndAccountRegister, mode);
}

bool frmMain::SetInvestmentOrderType(int32_t type, int mode) {
    checkOnly(mnuTransactionViewInvestmentOrderType, type);
    gInvestmentOrderType = type;
    return refilled(*this, wndAccountRegister, mode);
}

bool frmMain::SetDateRangeType(int32_t type, int mode) {
    checkOnly(mnuTransactionViewDateRangeType, type);
    gDateRangeType = type;
    return refilled(*this, wndAccountRegister, mode);
}

bool frmMain::SetRangeType(int32_t type, int mode) {
    checkOnly(mnuTransactionViewRangeType, type);
    gRangeType = type;
    return refilled(*this, wndAccountRegister, mode);
}

// Takes no mode and triggers no refill: only the check mark and the global change.
void frmMain::SetAppearanceType(int32_t type) {
    checkOnly(mnuTransactionViewAppearanceType, type);
    gAppearanceType = type;
}

// An entry being edited (gEditState nonzero) is cancelled through the hook first, before the area
// that holds it can be hidden.
bool frmMain::SetShowTransactionEditArea(bool show, int mode) {
    if (gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    mnuTransactionViewShowTransactionEditArea->setChecked(show);
    gShowTransactionEditArea = show;
    // Shown or hidden in every mode, at start-up too: the area never stays drawn over the grid.
    if (showHideTransactionEditArea)
        showHideTransactionEditArea(show);
    // The set-only mode stops here, after the area has already been shown or hidden.
    if (mode != 0 && mode != 1)
        return false;
    // Modes 0 and 1 do not call the register's refill hook. They click cmdAR(5), one of the hidden
    // small buttons made with the register view.
    cmdAR(5)->Click();
    return true;
}

bool frmMain::SetPaymentCalendarViewType(int32_t type, int mode) {
    checkOnly(mnuPaymentCalendarTransactionViewType, type);
    gPaymentCalendarViewType = type;
    setButtonCaption(txcPC(0), QStringLiteral("显示(&V):"),
                     withoutMark(mnuPaymentCalendarTransactionViewType(type)->Caption()));
    return refilled(*this, wndPaymentCalendar, mode);
}

// Takes no mode: the list view changes its view style at once through setView, and no refill hook
// is called.
void frmMain::SetAccountViewType(int32_t type) {
    checkOnly(mnuAccountViewType, type);
    gAccountViewType = type;
    setButtonCaption(txcAM(0), QStringLiteral("帐户显示(&V) - "), withoutMark(mnuAccountViewType(type)->Caption()));
    lvwAM(0)->setView(type);
}

// Type 2 checks no menu item at all, though its caption is still taken from item 2.
bool frmMain::SetInvestmentViewType(int32_t type, int mode, int32_t accountNumber) {
    for (int i : mnuInvestmentViewType.indices())
        mnuInvestmentViewType(i)->setChecked(i == type && type != 2);
    // Every type sets the global. A type other than 2 leaves gInvestmentAccountNumber as it was.
    gInvestmentViewType = type;
    // The account number is stored only with type 2. At load the type read is passed with account
    // number 0, so a stored type 2 sets the number to 0.
    if (type == 2)
        gInvestmentAccountNumber = accountNumber;
    setButtonCaption(txcIM(0), QStringLiteral("显示(&V):"), withoutMark(mnuInvestmentViewType(type)->Caption()));
    return refilled(*this, wndInvestmentManager, mode);
}

// Buttons are matched by their Tag, which the load sets to each group's number as text, and not by
// their index. Group 7 presses only the button tagged "7"; if no tag matches, every button is
// raised.
bool frmMain::SetChartReportType(int32_t group, int mode) {
    for (int i : txcCRChartReportType.indices()) {
        TxButton* b = txcCRChartReportType(i);
        b->SetStatus(b->Tag() == QString::number(group) ? tarnix::txcDown : tarnix::txcUp);
    }
    gChartReportType = group;
    return refilled(*this, wndChartReport, mode);
}

// Unlike the group buttons, the tab buttons are matched by index: tab 2 presses button 2.
bool frmMain::SetPayeesAndCategoriesType(int32_t tab, int mode) {
    for (int i : txcPACPayeesAndCategoriesType.indices())
        txcPACPayeesAndCategoriesType(i)->SetStatus(i == tab ? tarnix::txcDown : tarnix::txcUp);
    gPayeesAndCategoriesType = tab;
    // Tab 0 reads the payee menu and tab 1 the category menu; every other tab value, 2 or 3, reads
    // the classification menu.
    CtlArray<vbf::Menu>& menu = tab == 0 ? mnuPayeeViewType : tab == 1 ? mnuCategoryViewType : mnuClassificationViewType;
    // The caption follows whichever item of that menu is checked. If none is checked, the caption
    // stays as it was; if several are checked, the last one wins.
    for (int i : menu.indices())
        if (menu(i)->Checked())
            setButtonCaption(txcPAC(0), QStringLiteral("显示(&V):"), withoutMark(menu(i)->Caption()));
    return refilled(*this, wndPayeesAndCategories, mode);
}

namespace {
// `tabs` is the tab a list belongs to. The caption changes only while that tab is the shown one,
// and the classification list (2) also owns tab 3. For example, SetClassificationViewType with
// gPayeesAndCategoriesType at 3 rewrites the caption, while SetPayeeViewType at that moment leaves
// it.
bool setListViewType(frmMain& f, CtlArray<vbf::Menu>& menu, int32_t type, int32_t& global, int tabs, int mode) {
    checkOnly(menu, type);
    global = type;
    if (tabs == gPayeesAndCategoriesType || (tabs == 2 && gPayeesAndCategoriesType == 3))
        setButtonCaption(f.txcPAC(0), QStringLiteral("显示(&V):"), withoutMark(menu(type)->Caption()));
    return refilled(f, wndPayeesAndCategories, mode);
}
} // namespace

bool frmMain::SetPayeeViewType(int32_t type, int mode) {
    return setListViewType(*this, mnuPayeeViewType, type, gPayeeViewType, 0, mode);
}
bool frmMain::SetCategoryViewType(int32_t type, int mode) {
    return setListViewType(*this, mnuCategoryViewType, type, gCategoryViewType, 1, mode);
}
bool frmMain::SetClassificationViewType(int32_t type, int mode) {
    return setListViewType(*this, mnuClassificationViewType, type, gClassificationViewType, 2, mode);
}

// Rewrites only the part before the first comma: the first nine characters (the length of head),
// then the new option's caption, then everything from the comma on. For example,
// "预算显示(&V):按月显示,显示收支类别及子类别" keeps its head and ",显示收支类别及子类别" and swaps only "按月显示".
bool frmMain::SetBudgetViewType(int32_t type, int mode) {
    checkOnly(mnuBudgetViewType, type);
    gBudgetViewType = type;
    const QString current = txcBUD(0)->Caption();
    const QString head = QStringLiteral("预算显示(&V):");
    const int comma = current.indexOf(QLatin1Char(','));
    txcBUD(0)->SetCaption(current.left(head.size()) + withoutMark(mnuBudgetViewType(type)->Caption()) +
                          (comma < 0 ? QString() : current.mid(comma)));
    return refilled(*this, wndBudget, mode);
}

// Keeps the caption up to and including its first comma and replaces what follows with the range
// option. A caption with no comma gets one appended, so "A" becomes "A," plus the option, and the
// budget view setter can then find the comma.
bool frmMain::SetBudgetRangeType(int32_t type, int mode) {
    checkOnly(mnuBudgetViewRangeType, type);
    gBudgetRangeType = type;
    const QString current = txcBUD(0)->Caption();
    const int comma = current.indexOf(QLatin1Char(','));
    txcBUD(0)->SetCaption((comma < 0 ? current + QLatin1Char(',') : current.left(comma + 1)) +
                          withoutMark(mnuBudgetViewRangeType(type)->Caption()));
    return refilled(*this, wndBudget, mode);
}

// Acts only for the period chooser, index 0, and only while it has a selection. The period is the
// item's ItemData; at load these are 0 to 4, in the order of the tables below.
void frmMain::cboBUD_Click(int index) {
    if (index != 0 || cboBUD(0)->ListIndex() < 0)
        return;
    // The quick-set period: the amount's caption, and for periods longer than a month the choice
    // of one month with transactions in each period.
    static const char* const amounts[] = {"每月预算金额:", "每两月预算金额:", "每季度预算金额:", "每半年预算金额:", "每年预算金额:"};
    static const char* const once[] = {"", "每两月仅一个月有交易", "每季度仅一个月有交易", "每半年仅一个月有交易",
                                       "每年仅一个月有交易"};
    const int period = cboBUD(0)->ItemData(cboBUD(0)->ListIndex());
    // A period outside 0 to 4 would index past the two tables, so it changes nothing.
    if (period < 0 || period > 4)
        return;
    lblBUD(4)->setCaption(QString::fromUtf8(amounts[period]));
    // The monthly period (0) hides the check box and keeps its text. Every longer period shows the
    // box with its own text; for example, period 2 shows "每季度仅一个月有交易".
    chkBUD(0)->setVisible(period != 0);
    if (period != 0)
        chkBUD(0)->setText(QString::fromUtf8(once[period]));
}
