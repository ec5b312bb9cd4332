// The main window's menus: the menu bar (File, Edit, Go, Charts, Tools, Help) and the views'
// option menus that their drop-down buttons pop up.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"

namespace {
// Creates a named child item under a menu. Items made by fill get no name.
vbf::Menu* item(vbf::Menu* parent, const char* name, const char* caption) {
    auto* m = new vbf::Menu(parent, QString::fromUtf8(caption));
    m->setName(QString::fromUtf8(name));
    return m;
}

// Creates a menu owned directly by the form. With inMenuBar false it is hidden at once, so it
// never appears in the bar and can only be popped up, as DropDown does with the views' option
// menus.
vbf::Menu* top(vbf::Form* form, const char* name, const char* caption, bool inMenuBar = true) {
    auto* m = new vbf::Menu(form, QString::fromUtf8(caption));
    m->setName(QString::fromUtf8(name));
    if (!inMenuBar)
        m->setVisible(false);
    return m;
}

// Creates one unnamed item per caption, in list order, and stores each in the control array at
// indexes counting from 0. An item's index is therefore its position in the list: the third
// caption becomes array(2), and the array's LBound and UBound follow from the list's length.
void fill(CtlArray<vbf::Menu>& array, vbf::Menu* parent, std::initializer_list<const char*> captions) {
    int i = 0;
    for (const char* c : captions) {
        auto* m = new vbf::Menu(parent, QString::fromUtf8(c));
        array.add(i++, m);
    }
}
} // namespace

// Builds every menu once. The order of the calls is the order of the items within each menu, so
// moving a call moves the item. The fields assigned here are what the other handlers of the window
// read.
void frmMain::createMenus() {
    mnuFile = top(this, "mnuFile", "文件(&F)");
    mnuFileNew = item(mnuFile, "mnuFileNew", "新建(&N)...");
    mnuFileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", "打开(&O)...");
    mnuFileOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    mnuFileOpenSample = item(mnuFile, "mnuFileOpenSample", "打开示例文件(&M)");
    // The "-" items, named as SepBars, split the File menu into groups: password, backup, printing
    // and exit.
    mnuFilePasswordSepBar = item(mnuFile, "mnuFilePasswordSepBar", "-");
    mnuFilePassword = item(mnuFile, "mnuFilePassword", "密码(&A)...");
    mnuFileBackupSepBar = item(mnuFile, "mnuFileBackupSepBar", "-");
    mnuFileBackup = item(mnuFile, "mnuFileBackup", "备份(&B)...");
    mnuFilePrintSepBar = item(mnuFile, "mnuFilePrintSepBar", "-");
    mnuFilePrint = item(mnuFile, "mnuFilePrint", "打印(&P)...");
    mnuFilePrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // Printing starts disabled, and nothing in this file enables it.
    mnuFilePrint->setEnabled(false);
    mnuFilePrintSetup = item(mnuFile, "mnuFilePrintSetup", "打印设置(&S)...");
    mnuFileExitSepBar = item(mnuFile, "mnuFileExitSepBar", "-");
    mnuFileExit = item(mnuFile, "mnuFileExit", "退出(&X)");
    // The separator and index 0 of the recent-file array start hidden, and that item has an empty
    // caption, so the File menu ends at Exit until they are shown.
    mnuFileRecentFileSepBar = item(mnuFile, "mnuFileRecentFileSepBar", "-");
    mnuFileRecentFileSepBar->setVisible(false);
    mnuFileRecentFile.add(0, new vbf::Menu(mnuFile, QString()));
    mnuFileRecentFile(0)->setVisible(false);

    mnuEdit = top(this, "mnuEdit", "编辑(&E)");

    mnuGoto = top(this, "mnuGoto", "转向(&G)");
    mnuGotoBack = item(mnuGoto, "mnuGotoBack", "后退(&B)");
    mnuGotoBack->setEnabled(false);
    mnuGotoSepBar = item(mnuGoto, "mnuGotoSepBar", "-");
    // The seven Go items take indexes 0 to 6 of mnuGotoWindow, in the listed order.
    fill(mnuGotoWindow, mnuGoto,
         {"今日财务(&F)", "帐户登记薄(&R)", "收付日历(&C)", "帐户管理器(&A)", "投资管理器(&I)", "图形报表(&H)",
          "收付人及类别(&P)"});

    mnuChartReport = top(this, "mnuChartReport", "图表(&C)");
    // Six chart report types, at indexes 0 to 5 of mnuChartReportType.
    fill(mnuChartReportType, mnuChartReport,
         {"消费习惯(&S)", "我有什么？(&H)", "我欠什么？(&O)", "投资(&I)", "预算(&B)", "基本图表(&A)"});

    mnuTools = top(this, "mnuTools", "工具(&T)");
    mnuToolsBudget = item(mnuTools, "mnuToolsBudget", "预算(&B)");
    mnuToolsCalculator = item(mnuTools, "mnuToolsCalculator", "计算器(&C)");
    mnuToolsOptionsSepBar = item(mnuTools, "mnuToolsOptionsSepBar", "-");
    mnuToolsOptions = item(mnuTools, "mnuToolsOptions", "选项(&O)...");

    mnuHelp = top(this, "mnuHelp", "帮助(&H)");
    mnuHelpFinder = item(mnuHelp, "mnuHelpFinder", "产品帮助主题(&H)");
    mnuHelpFAQ = item(mnuHelp, "mnuHelpFAQ", "常见问题(&Q)");
    mnuHelpQuickInductionSepBar = item(mnuHelp, "mnuHelpQuickInductionSepBar", "-");
    mnuHelpQuickInduction = item(mnuHelp, "mnuHelpQuickInduction", "快速入门(&I)");
    mnuHelpLumarinHomePageSepBar = item(mnuHelp, "mnuHelpLumarinHomePageSepBar", "-");
    mnuHelpLumarinHomePage = item(mnuHelp, "mnuHelpLumarinHomePage", "Lumarin主页(&G)");
    mnuHelpKelvoHomepage = item(mnuHelp, "mnuHelpKelvoHomepage", "Lumarin开发者主页(&K)");
    mnuHelpFAQsOnWebsite = item(mnuHelp, "mnuHelpFAQsOnWebsite", "Lumarin网站上的常见问题网页(&F)");
    mnuHelpCheckLatestVersion = item(mnuHelp, "mnuHelpCheckLatestVersion", "检测最新版本(&C)...");
    mnuHelpAboutSepBar = item(mnuHelp, "mnuHelpAboutSepBar", "-");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "关于(&A) 产品...");

    // The views' option menus: popped up under their drop-down buttons only.
    mnuChartOfTheDay = top(this, "mnuChartOfTheDay", "今日图表", false);
    // Twelve chart types, at indexes 0 to 11. SaveSettingsAtShutdown cycles gChartOfTheDayType
    // between this array's LBound and UBound, so adding or removing a caption changes the cycle's
    // range.
    fill(mnuChartOfTheDayChartType, mnuChartOfTheDay,
         {"当前资产和负债(&C)", "上月收入和支出(&P)", "上30天收入和支出(&3)", "本月收入和支出(&U)", "当前资产(&A)",
          "当前负债(&L)", "上月收入(&I)", "上月支出(&E)", "上30天收入(&N)", "上30天支出(&X)", "本月收入(&O)",
          "本月支出(&S)"});
    // This separator is not kept in a field. Only the cycle item after it is referred to by name.
    item(mnuChartOfTheDay, "mnuChartOfTheDaySepBar", "-");
    mnuChartOfTheDayCycleShow = item(mnuChartOfTheDay, "mnuChartOfTheDayCycleShow", "循环显示(&Y)");

    mnuTransactionView = top(this, "mnuTransactionView", "交易显示", false);
    // Both sort-order arrays go into the same menu, one after the other, so all six sort items sit
    // above the first separator. Each array keeps its own indexes from 0.
    fill(mnuTransactionViewFundOrderType, mnuTransactionView, {"按日期排序(&D)", "按号码排序(&N)", "按输入顺序排序(&E)"});
    fill(mnuTransactionViewInvestmentOrderType, mnuTransactionView,
         {"按日期排序(&D)", "按交易类型排序(&C)", "按输入顺序排序(&E)"});
    item(mnuTransactionView, "mnuTransactionViewSepBar0", "-");
    // Ten date ranges, at indexes 0 to 9, between the first and second separators.
    fill(mnuTransactionViewDateRangeType, mnuTransactionView,
         {"显示所有日期交易(&T)", "仅显示近7天交易(&7)", "仅显示近30天交易(&0)", "仅显示近3个月交易(&3)",
          "仅显示近6个月交易(&6)", "仅显示近12个月交易(&1)", "仅显示本月交易(&M)", "仅显示本年交易(&Y)",
          "仅显示上月交易(&P)", "仅显示去年交易(&V)"});
    item(mnuTransactionView, "mnuTransactionViewSepBar1", "-");
    fill(mnuTransactionViewRangeType, mnuTransactionView, {"显示所有标记交易(&A)", "仅显示未调整交易(&U)"});
    item(mnuTransactionView, "mnuTransactionViewSepBar2", "-");
    fill(mnuTransactionViewAppearanceType, mnuTransactionView, {"仅显示交易主要信息(&O)", "显示交易大部分信息(&L)"});
    item(mnuTransactionView, "mnuTransactionViewSepBar3", "-");
    mnuTransactionViewShowTransactionEditArea =
        item(mnuTransactionView, "mnuTransactionViewShowTransactionEditArea", "显示交易编辑区域(&R)");

    mnuPaymentCalendarTransactionView = top(this, "mnuPaymentCalendarTransactionView", "收付日历交易显示", false);
    fill(mnuPaymentCalendarTransactionViewType, mnuPaymentCalendarTransactionView,
         {"显示在某年某月某日前到期的每次预期交易(&U)", "显示每项预期交易，按下次到期日排序(&D)",
          "显示每项预期交易，按收付人排序(&P)"});

    mnuAccountView = top(this, "mnuAccountView", "帐户显示", false);
    fill(mnuAccountViewType, mnuAccountView, {"大图标(&L)", "小图标(&S)", "列表(&I)", "详细资料(&D)"});

    mnuInvestmentView = top(this, "mnuInvestmentView", "投资显示", false);
    fill(mnuInvestmentViewType, mnuInvestmentView, {"显示所有投资帐户(&A)", "显示所有投资项目(&I)", "显示投资帐户(&N)"});
    // Index 0 of mnuInvestmentAccount has an empty caption and is a child of the third view-type
    // item (index 2), which gives that item a child menu of its own.
    mnuInvestmentAccount.add(0, new vbf::Menu(mnuInvestmentViewType(2), QString()));

    mnuPayeeView = top(this, "mnuPayeeView", "收付人显示", false);
    fill(mnuPayeeViewType, mnuPayeeView, {"仅显示收付人(&J)", "显示收付人及电话号码(&N)", "显示收付人及帐号(&A)", "显示收付人，电话号码及帐号(&U)"});
    mnuCategoryView = top(this, "mnuCategoryView", "收支类别显示", false);
    fill(mnuCategoryViewType, mnuCategoryView, {"仅显示收支类别(&J)", "显示收支类别及子类别(&S)"});
    mnuClassificationView = top(this, "mnuClassificationView", "分类显示", false);
    fill(mnuClassificationViewType, mnuClassificationView, {"仅显示分类项目(&J)", "显示分类项目及子项目(&S)"});
    mnuChartReportView = top(this, "mnuChartReportView", "图形报表显示", false);
    // The chart report view menu gets no items here.
    mnuBudgetView = top(this, "mnuBudgetView", "预算显示", false);
    // Three period choices, a separator, then two range choices, each array indexed from 0.
    fill(mnuBudgetViewType, mnuBudgetView, {"按月显示(&M)", "按季度显示(&Q)", "按年显示(&A)"});
    item(mnuBudgetView, "mnuBudgetViewRangeTypeSepBar", "-");
    fill(mnuBudgetViewRangeType, mnuBudgetView, {"仅显示收支类别(&J)", "显示收支类别及子类别(&S)"});
}
