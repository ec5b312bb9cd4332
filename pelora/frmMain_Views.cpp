// The views' controls, made with the window: names, captions and twips geometry as designed.
// What a view shows and does is added by its own module; the layout rules place the controls.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"

namespace {
// Background of the bordered labels, which serve as boxes behind a view's other controls.
const QColor kBoxColor(0xff, 0xff, 0xff);
// Fill and border colour of the solid shapes each view creates.
const QColor kShadowColor(0x80, 0x80, 0x80);

// Builds one view's controls. Every helper creates a control on `panel`, or on the given `in`
// container when one is passed, registers it through f.place under its array and index with twips
// left, top, width and height, and returns it, so a caller can go on setting it in the same
// statement.
struct Maker {
    // The form whose control arrays receive the new controls.
    frmMain& f;
    // The view's panel, the default parent for every control.
    QWidget* panel;

    // A bordered label gets border style 1 and the white back colour. An unbordered label keeps
    // its default look, which suits captions placed inside such a box.
    vbf::Label* lbl(CtlArray<vbf::Label>& a, int i, const char* caption, double l, double t, double w, double h,
                    bool bordered = false, QWidget* in = nullptr) {
        auto* c = f.place(a, i, new vbf::Label(in ? in : panel, QString::fromUtf8(caption)), l, t, w, h);
        if (bordered) {
            c->setBorderStyle(1);
            c->setBackColor(kBoxColor);
        }
        return c;
    }
    vbf::CommandButton* cmd(CtlArray<vbf::CommandButton>& a, int i, const char* caption, double l, double t, double w,
                            double h, QWidget* in = nullptr) {
        return f.place(a, i, new vbf::CommandButton(in ? in : panel, QString::fromUtf8(caption)), l, t, w, h);
    }
    // Initial properties are applied first, then the caption, and only then is the button placed.
    TxButton* txc(CtlArray<TxButton>& a, int i, const char* caption, double l, double t, double w, double h) {
        auto* b = new TxButton(panel);
        b->InitProperties();
        b->SetCaption(QString::fromUtf8(caption));
        return f.place(a, i, b, l, t, w, h);
    }
    // A view button: it drops down its view's menu, so it is drawn in the custom style, where
    // the program sets its pressed state and its access key arrives as AccessKeyPress.
    TxButton* viewButton(CtlArray<TxButton>& a, int i, const char* caption, double l, double t, double w, double h) {
        TxButton* b = txc(a, i, caption, l, t, w, h);
        b->SetStyle(tarnix::txcCustom);
        return b;
    }
    // Fixed columns are always 0. The order of the two row settings depends on the direction of
    // change, so that the row count never falls below the fixed-row count between the two calls.
    // Lowering the fixed rows sets them first; otherwise the rows are set first.
    vbf::FlexGrid* grid(CtlArray<vbf::FlexGrid>& a, int i, int rows, int cols, int fixedRows, double l, double t,
                        double w, double h) {
        auto* g = f.place(a, i, new vbf::FlexGrid(panel), l, t, w, h);
        g->setCols(cols);
        g->setFixedCols(0);
        if (fixedRows < g->FixedRows()) {
            g->setFixedRows(fixedRows);
            // The row count is raised to the fixed count when it is smaller. For example, a
            // heading grid asked for 1 row and 1 fixed row gets exactly 1.
            g->setRows(std::max(rows, fixedRows));
        } else {
            g->setRows(std::max(rows, fixedRows));
            g->setFixedRows(fixedRows);
        }
        return g;
    }
    // A one-row grid of column headings above a data grid without heading row. The headings show
    // no scroll bar of their own (a bar would cover their one row) and follow the data grid's
    // columns when it scrolls sideways.
    void gridPair(CtlArray<vbf::FlexGrid>& a, int heads, int cols, double l, double t, double w, double hHeads,
                  double hData) {
        // The heading grid takes index `heads`, and the data grid, with no heading row, takes
        // `heads + 1`. The data grid sits directly below, at t + hHeads, so the pair reads as one
        // list.
        vbf::FlexGrid* top = grid(a, heads, 1, cols, 1, l, t, w, hHeads);
        vbf::FlexGrid* data = grid(a, heads + 1, 0, cols, 0, l, t + hHeads, w, hData);
        top->setScrollBars(vbf::flexScrollBarNone);
        // Runs on each Scroll of the data grid, and copies its left column only while the heading
        // grid has that many columns.
        QObject::connect(data, &vbf::FlexGrid::Scroll, top, [top, data] {
            if (data->LeftCol() < top->Cols())
                top->setLeftCol(data->LeftCol());
        });
    }
    // `multiLine` is passed to the text box's constructor. The detail views set it for their tall
    // boxes.
    vbf::TextBox* txt(CtlArray<vbf::TextBox>& a, int i, double l, double t, double w, double h, bool multiLine = false,
                      QWidget* in = nullptr) {
        return f.place(a, i, new vbf::TextBox(in ? in : panel, multiLine), l, t, w, h);
    }
    // Style 2 is the default. The register's edit area passes 0 for the chooser it wants editable
    // (index 10), and 2 for its type list (index 11).
    vbf::ComboBox* cbo(CtlArray<vbf::ComboBox>& a, int i, double l, double t, double w, double h, int style = 2,
                       QWidget* in = nullptr) {
        return f.place(a, i, new vbf::ComboBox(in ? in : panel, style), l, t, w, h);
    }
    chart::ChartControl* msc(CtlArray<chart::ChartControl>& a, int i, double l, double t, double w, double h) {
        return f.place(a, i, new chart::ChartControl(panel), l, t, w, h);
    }
    // Makes `n` grey shapes, indices 0 to n-1, each 75 twips square at the panel's corner. lower()
    // puts each one beneath the panel's existing children, so the controls made before them are
    // drawn over them.
    void shapes(CtlArray<vbf::Shape>& a, int n) {
        for (int i = 0; i < n; ++i) {
            auto* s = f.place(a, i, new vbf::Shape(panel), 0, 0, 75, 75);
            s->setFillStyle(vbf::vbFSSolid);
            s->setFillColor(kShadowColor);
            s->setBorderColor(kShadowColor);
            s->lower();
        }
    }
};
} // namespace

// Each view builds its controls on its own picWindow panel, so the order here only fixes the order
// in which the views are created.
void frmMain::createViews() {
    createViewFinanceOfTheDay();
    createViewAccountRegister();
    createViewPaymentCalendar();
    createViewAccountManager();
    createViewInvestmentManager();
    createViewChartReport();
    createViewPayeesAndCategories();
    createViewDetails();
    createViewChartReportDetails();
    createViewBudget();
}

void frmMain::createViewFinanceOfTheDay() {
    Maker m{*this, picWindow(wndFinanceOfTheDay)};
    m.viewButton(txcFTD, 0, "今日图表(&D):当前资产和负债", 120, 120, 5535, 315);
    m.msc(mscFTD, 0, 120, 420, 5535, 4815);
    // A bordered box drawn behind the eight caption-and-value pairs that follow.
    m.lbl(lblFTD, 0, "", 6060, 120, 2895, 2535, true);
    static const char* const captions[] = {"当前资产:", "当前负债:", "上月收入:", "上月支出:",
                                           "本月收入:", "本月支出:", "今天收入:", "今天支出:"};
    // Row r takes label 2r+1 for its caption and 2r+2 for its value, 300 twips apart from top 240.
    // For example, r = 3 places labels 7 and 8 at top 1140.
    for (int r = 0; r < 8; ++r) {
        m.lbl(lblFTD, 2 * r + 1, captions[r], 6180, 240 + 300 * r, 855, 195);
        m.lbl(lblFTD, 2 * r + 2, "0.00", 7020, 240 + 300 * r, 1875, 195)->setAlignment(1);
    }
    // The image, label 17 and button 1 start hidden. They are laid out together below the box.
    place(imgFTD, 0, new vbf::Image(m.panel), 6060, 2880, 435, 435)->setVisible(false);
    m.lbl(lblFTD, 17, "有预期交易！", 6540, 3060, 1455, 255)->setVisible(false);
    m.txc(txcFTD, 1, "查看预期交易详细信息...", 6060, 3420, 2895, 375)->setVisible(false);
    m.shapes(shpFTD, 4);
}

void frmMain::createViewAccountRegister() {
    Maker m{*this, picWindow(wndAccountRegister)};
    m.viewButton(txcAR, 0, "交易显示(&V):按日期排序,仅显示近7天交易,显示所有标记交易", 120, 120, 7035, 315);
    // Two rows with one fixed heading row over ten columns.
    m.grid(msgAR, 0, 2, 10, 1, 120, 420, 7035, 1455);
    m.lbl(lblAR, 0, "", 120, 1860, 7035, 315, true);
    m.lbl(lblAR, 1, "资金帐户余额:", 180, 1920, 1395, 195);
    m.lbl(lblAR, 2, "0.00", 1620, 1920, 1695, 195);
    m.lbl(lblAR, 3, "当前余额:", 4320, 1920, 1035, 195);
    m.lbl(lblAR, 4, "0.00", 5400, 1920, 1695, 195)->setAlignment(1);
    // A box under the balances. The activity button (index 0) and the edit area's frame sit inside
    // it.
    m.lbl(lblAR, 5, "", 120, 2280, 7035, 3375, true);
    m.lbl(lblAR, 6, "", 7620, 120, 1635, 2895, true);
    static const char* const side[] = {"帐户详细资料", "调整余额...", "更新价格...", "拆细...", "关联帐户"};
    for (int i = 0; i < 5; ++i)
        m.cmd(cmdAR, i, side[i], 7800, 300 + 540 * i, 1275, 315);
    // Three hidden 195-twip buttons, indices 5 to 7, at tops 3780, 4080 and 4380.
    // SetShowTransactionEditArea clicks index 5.
    for (int i = 5; i < 8; ++i)
        m.cmd(cmdAR, i, "", 7620, 3780 + 300 * (i - 5), 195, 195)->setVisible(false);
    // Only index 0 is designed here. The load adds and shows indices 1 up to
    // gMaxTransactionTypeCount - 1.
    m.txc(txcARActivity, 0, "", 120, 2280, 1395, 315);
    auto* frame = place(fraAR, 0, new vbf::Frame(m.panel), 180, 2640, 6915, 2955);
    // Removes the group box's border, margin and padding, so the coordinates of the children
    // placed in it count from its own corner.
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    static const char* const buttons[] = {"新交易", "编辑", "确定", "取消"};
    const double cmdLeft[] = {0, 840, 1800, 2640};
    for (int i = 0; i < 4; ++i)
        m.cmd(cmdARTE, i, buttons[i], cmdLeft[i], 0, 855, 315, frame);
    m.lbl(lblARTE, 0, "", 3540, 60, 555, 195, false, frame);
    static const char* const firstColumn[] = {"帐户项目:", "转出帐户:", "转入帐户:", "收付人:", "收支类别:",
                                                   "分类1:",    "分类2:",    "交易费用:", "注释:"};
    const double capTop[] = {420, 720, 1020, 1320, 1620, 1920, 2220, 2460, 2700};
    // Captions of the edit fields, indices 2 to 10, each at the matching capTop entry.
    for (int i = 2; i <= 10; ++i)
        m.lbl(lblARTE, i, firstColumn[i - 2], 0, capTop[i - 2], 855, 195, false, frame);
    // Combos 0 to 3 span the full field width, at tops 360, 660, 960 and 1260.
    for (int i = 0; i <= 3; ++i)
        m.cbo(cboARTE, i, 840, 360 + 300 * i, 3495, 300, 0, frame);
    // Combos 4 to 9 come in pairs on three rows from 1560. The even index sits on the left (840)
    // and the odd one on the right (2580); for example, k = 1 puts 6 and 7 at top 1860.
    for (int k = 0; k < 3; ++k) {
        m.cbo(cboARTE, 4 + 2 * k, 840, 1560 + 300 * k, 1755, 300, 0, frame);
        m.cbo(cboARTE, 5 + 2 * k, 2580, 1560 + 300 * k, 1755, 300, 0, frame);
    }
    // Box 0 takes half the width, and box 1, the comment row, the full width of 3495.
    m.txt(txtARTE, 0, 840, 2460, 1755, 255, false, frame);
    m.txt(txtARTE, 1, 840, 2700, 3495, 255, false, frame);
    static const char* const secondColumn[] = {"号码:", "交易类型:", "日期:", "数量:", "价格:", "合计:"};
    const double cap2Top[] = {60, 420, 660, 960, 1260, 1560};
    // Captions 11 to 16 label the second column at left 4440.
    for (int i = 11; i <= 16; ++i)
        m.lbl(lblARTE, i, secondColumn[i - 11], 4440, cap2Top[i - 11], 855, 195, false, frame);
    m.cbo(cboARTE, 10, 5280, 0, 1455, 300, 0, frame);
    m.cbo(cboARTE, 11, 5280, 360, 1455, 300, 2, frame);
    // Boxes 2 to 5 share the tops of captions 13 to 16 (660, 960, 1260 and 1560), so box k stands
    // beside caption k + 11.
    for (int i = 2; i <= 5; ++i)
        m.txt(txtARTE, i, 5280, 660 + 300 * (i - 2), 1455, 255, false, frame);
    m.shapes(shpAR, 6);
}

void frmMain::createViewPaymentCalendar() {
    Maker m{*this, picWindow(wndPaymentCalendar)};
    // Most of this view's controls are created at 0,0 and are positioned by the layout rules.
    m.lbl(lblPC, 0, "", 120, 120, 5000, 4000, true);
    static const char* const steps[] = {"⒈", "⒉", "⒊"};
    static const char* const texts[] = {"首先，请标记您现在想输入登记薄的预期交易。", "然后看看输入这些预期交易后帐户余额将是多少。",
                                        "好吧，现在就将这些预期交易输入登记薄。"};
    // Each step takes an odd label for its number and the following even label for its text:
    // labels 1 and 2, 3 and 4, 5 and 6.
    for (int k = 0; k < 3; ++k) {
        m.lbl(lblPC, 1 + 2 * k, steps[k], 150, 0, 315, 315);
        m.lbl(lblPC, 2 + 2 * k, texts[k], 480, 0, 4500, 195);
    }
    m.viewButton(txcPC, 0, "显示(&V):显示在某年某月某日前到期的每次预期交易", 480, 0, 4500, 315);
    // Six columns, of which the load names five; it sets the spare sixth to zero width.
    m.gridPair(msgPC, 0, 6, 480, 0, 4500, 315, 1000);
    static const char* const buttons[] = {"新预期交易...", "编辑...", "删除", "取消所有标记"};
    const double widths[] = {1395, 975, 975, 1275};
    for (int i = 0; i < 4; ++i)
        m.cmd(cmdPC, i, buttons[i], 0, 0, widths[i], 315);
    // Headings 2 and data 3 form the second list. Of its five columns the load names four, and the
    // last is set to zero width.
    m.gridPair(msgPC, 2, 5, 480, 0, 4500, 315, 855);
    m.cmd(cmdPC, 4, "输入", 0, 0, 975, 315);
    m.lbl(lblPC, 7, "", 5500, 120, 3315, 3810, true);
    m.cbo(cboPC, 0, 0, 0, 1275, 300);
    m.txt(txtPC, 0, 0, 0, 495, 300);
    // The year spinner beside the text box. The load gives it its range, its value and the height
    // of the text box.
    place(updPC, 0, new vbf::UpDown(m.panel), 0, 0, 270, 300);
    // The month grid: seven weekday columns and a spare one, a heading row, six weeks and a spare row.
    // Its cells are days: one day is chosen, not a row of them.
    m.grid(msgPC, 4, 8, 8, 1, 0, 0, 3075, 2895)->setSelectionMode(vbf::flexSelectionFree);
    // Created after the month grid, so it lies over the grid wherever the two meet.
    m.cmd(cmdPC, 5, "今天", 0, 0, 975, 315);
    m.shapes(shpPC, 4);
}

void frmMain::createViewAccountManager() {
    Maker m{*this, picWindow(wndAccountManager)};
    m.viewButton(txcAM, 0, "帐户显示(&V) - 详细资料", 120, 120, 6000, 315);
    // The column widths match the defaults the load uses when it reads the stored widths of
    // columns 1 to 5. Only the balance column is given an alignment.
    auto* list = place(lvwAM, 0, new vbf::ListView(m.panel), 120, 435, 6000, 3000);
    list->AddColumn(QStringLiteral("AccountName"), QStringLiteral("帐户名称"), 2160);
    list->AddColumn(QStringLiteral("AccountType"), QStringLiteral("帐户类型"), 900);
    list->AddColumn(QStringLiteral("Accounts"), QStringLiteral("帐号"), 1440);
    list->AddColumn(QStringLiteral("BankName"), QStringLiteral("开户行"), 1440);
    list->AddColumn(QStringLiteral("Balance"), QStringLiteral("余额"), 1440, vbf::lvwColumnRight);
    m.lbl(lblAM, 0, "", 120, 3800, 6000, 675, true);
    static const char* const buttons[] = {"帐户登记薄", "帐户详细资料", "新帐户...", "删除帐户"};
    for (int i = 0; i < 4; ++i)
        m.cmd(cmdAM, i, buttons[i], 0, 0, 1275, 315);
    m.shapes(shpAM, 4);
}

void frmMain::createViewInvestmentManager() {
    Maker m{*this, picWindow(wndInvestmentManager)};
    m.viewButton(txcIM, 0, "显示(&V):所有投资帐户", 120, 120, 4000, 315);
    // Six columns. The load names four, sets column 4 to zero width, and setUpColumns zeroes
    // column 5.
    m.gridPair(msgIM, 0, 6, 120, 435, 4000, 315, 1000);
    m.lbl(lblIM, 0, "", 120, 1750, 4000, 315, true);
    m.lbl(lblIM, 1, "所有投资帐户及关联资金帐户合计价值:", 0, 0, 3195, 195);
    m.lbl(lblIM, 2, "0.00", 0, 0, 1635, 195)->setAlignment(1);
    m.lbl(lblIM, 3, "", 0, 0, 4000, 555, true);
    static const char* const buttons[] = {"帐户登记薄", "详细资料", "新建...", "删除"};
    for (int i = 0; i < 4; ++i)
        m.cmd(cmdIM, i, buttons[i], 0, 0, 1095, 315);
    m.msc(mscIM, 0, 4500, 120, 3975, 3000);
    m.lbl(lblIM, 4, "", 4500, 3500, 3975, 1575, true);
    m.cmd(cmdIM, 4, "更新价格...", 0, 0, 2235, 315);
    m.cmd(cmdIM, 5, "拆细...", 0, 0, 2235, 315);
    // Eight shapes, the most of any view.
    m.shapes(shpIM, 8);
}

void frmMain::createViewChartReport() {
    Maker m{*this, picWindow(wndChartReport)};
    m.lbl(lblCR, 0, "", 120, 120, 5000, 3500, true);
    // Only group button 0 is designed. The load gives it a group from the library, adds one button
    // per further group, and replaces this caption.
    m.txc(txcCRChartReportType, 0, "消费习惯", 240, 240, 2175, 315);
    m.lbl(lblCR, 1, "", 0, 0, 2175, 315, true);
    m.lbl(lblCR, 2, "", 0, 0, 2115, 195);
    // Three columns and no heading row. The load sets column 0 to the mark's width and the last
    // column to zero.
    m.grid(msgCR, 0, 0, 3, 0, 0, 0, 2175, 2535);
    m.lbl(lblCR, 3, "", 0, 0, 4000, 360);
    m.lbl(lblCR, 4, "", 0, 0, 2295, 1815, true);
    static const char* const buttons[] = {"显示此图形报表", "更名...", "删除"};
    for (int i = 0; i < 3; ++i)
        m.cmd(cmdCR, i, buttons[i], 0, 0, 1875, 315);
    m.shapes(shpCR, 4);
}

void frmMain::createViewPayeesAndCategories() {
    Maker m{*this, picWindow(wndPayeesAndCategories)};
    m.lbl(lblPAC, 0, "", 120, 120, 8955, 4155, true);
    static const char* const tabs[] = {"收付人", "收支类别", "交易分类1", "交易分类2"};
    // Four custom-style tabs stacked 315 twips apart. SetPayeesAndCategoriesType presses the one
    // whose index equals the tab.
    for (int i = 0; i < 4; ++i)
        m.txc(txcPACPayeesAndCategoriesType, i, tabs[i], 240, 240 + 315 * i, 1995, 315)->SetStyle(tarnix::txcCustom);
    m.viewButton(txcPAC, 0, "显示(&V):显示收支类别及子类别", 2355, 240, 6075, 315);
    m.gridPair(msgPAC, 0, 5, 2355, 555, 6075, 315, 2895);
    m.lbl(lblPAC, 1, "", 0, 4635, 7395, 675, true);
    static const char* const buttons[] = {"详细资料", "新建...", "更改...", "删除"};
    for (int i = 0; i < 4; ++i)
        m.cmd(cmdPAC, i, buttons[i], 0, 0, 1335, 315);
    m.shapes(shpPAC, 6);
}

namespace {
// The chart column of a detail view: title bar, title and chart.
void chartColumn(Maker& m, CtlArray<vbf::Label>& lbl, int bar, const char* title, CtlArray<chart::ChartControl>& msc,
                 double chartH) {
    // The bar label takes index `bar`, and the title, `bar + 1`, sits 60 twips inside it. The
    // chart starts just under the bar, at top 420, with the height the caller needs.
    m.lbl(lbl, bar, "", 5220, 120, 3915, 315, true);
    m.lbl(lbl, bar + 1, title, 5280, 180, 3795, 195);
    m.msc(msc, 0, 5220, 420, 3915, chartH);
}

// The transaction list of a detail view with its total bar.
void listColumn(Maker& m, CtlArray<vbf::Label>& lbl, int totalBar, CtlArray<vbf::FlexGrid>& msg, int heads, int cols) {
    // The heading grid is `heads` and the data grid `heads + 1`, ending at 4950. The total bar
    // (totalBar) carries the caption (totalBar + 1) and the right-hand value (totalBar + 2).
    m.gridPair(msg, heads, cols, 5220, 3600, 3915, 315, 1035);
    m.lbl(lbl, totalBar, "", 5220, 4920, 3915, 315, true);
    m.lbl(lbl, totalBar + 1, "合计:", 5280, 4980, 495, 195);
    m.lbl(lbl, totalBar + 2, "0.00", 7380, 4980, 1695, 195)->setAlignment(1);
}

// Views 12 and 13: name, kind, sub-record list, comment, chart and transactions.
void subListDetails(Maker& m, CtlArray<vbf::Label>& lbl, CtlArray<vbf::CommandButton>& cmd,
                    CtlArray<vbf::FlexGrid>& msg, CtlArray<vbf::TextBox>& txt, CtlArray<chart::ChartControl>& msc,
                    CtlArray<vbf::Shape>& shp, const char* boxCaption, const char* subTitle, double shift) {
    // `shift` moves the whole sub-record block down, from the new button through the comment box.
    // Classification details pass 120, which puts the grid at 1320 and the comment caption at
    // 3000; category details pass 0.
    m.lbl(lbl, 0, "", 120, 120, 4815, 5115, true);
    m.cmd(cmd, 0, boxCaption, 240, 240, 1095, 315);
    m.lbl(lbl, 1, "", 1440, 300, 3375, 195);
    m.cmd(cmd, 1, "新建...", 240, 900 + shift, 1095, 315);
    m.cmd(cmd, 2, "", 240, 4800, 195, 195)->setVisible(false);
    m.lbl(lbl, 5, "注释:", 240, 2880 + shift, 1095, 195);
    m.lbl(lbl, 2, "", 1440, 540, 3375, 195);
    // The bordered bar is created before its caption (label 4), so the caption, the later sibling,
    // is drawn above it.
    m.lbl(lbl, 3, "", 1440, 900 + shift, 3375, 315, true);
    // The sub-record grid is msg index 0; listColumn makes index 1 the headings and index 2 the
    // transactions, the indices the load sets up.
    m.grid(msg, 0, 0, 2, 0, 1440, 1200 + shift, 3375, 1515);
    m.txt(txt, 0, 1440, 2820 + shift, 3375, 675, true);
    m.lbl(lbl, 4, subTitle, 1500, 960 + shift, 3255, 195);
    chartColumn(m, lbl, 6, "上3个月的交易情况", msc, 2655);
    listColumn(m, lbl, 8, msg, 1, 6);
    m.shapes(shp, 6);
}
} // namespace

void frmMain::createViewDetails() {
    {
        Maker m{*this, picWindow(wndAccountDetails)};
        m.lbl(lblAD, 0, "", 120, 120, 4815, 5115, true);
        m.cmd(cmdAD, 0, "更改...", 240, 240, 1155, 315);
        m.lbl(lblAD, 1, "", 1425, 300, 3315, 195);
        static const char* const captions[] = {"开户行:", "户名:", "帐号:", "开户日:", "银行地址:",
                                               "邮编:", "联系人:", "电话号码:", "初始余额:", "注释:"};
        // The rows stack downward with 105 twips between them. The bank address (i = 4) and the
        // comment (i = 9) are 675 high and multi-line, the rest 315. From 600 this gives tops 600,
        // 1020, 1440, 1860, 2280 and then 3060.
        double y = 600;
        for (int i = 0; i < 10; ++i) {
            const double h = (i == 4 || i == 9) ? 675 : 315;
            // Captions are labels 2 to 11, set 60 twips lower than their box so the text lines up
            // with the box's text.
            m.lbl(lblAD, 2 + i, captions[i], 240, y + 60, 1215, 195);
            m.txt(txtAD, i, 1425, y, 3315, h, h > 315);
            y += h + 105;
        }
        // The chart bar is label 12 and its title label 13. Label 14 below is a separate box.
        chartColumn(m, lblAD, 12, "上12个月的余额变化情况", mscAD, 3735);
        m.lbl(lblAD, 14, "", 5220, 4500, 3915, 675, true);
        m.cmd(cmdAD, 1, "帐户登记薄", 0, 0, 1635, 315);
        m.cmd(cmdAD, 2, "关联帐户详细资料", 0, 0, 1635, 315);
        m.shapes(shpAD, 6);
    }
    {
        Maker m{*this, picWindow(wndAccountItemDetails)};
        m.lbl(lblAID, 0, "", 120, 120, 4815, 5115, true);
        m.cmd(cmdAID, 0, "更名...", 240, 240, 1095, 315);
        m.lbl(lblAID, 1, "", 1365, 300, 3375, 195);
        // `caption` and `value` are indices. `value` indexes txtAID when `box` is set and lblAID
        // otherwise, so index 3 names both a label (the type) and a text box (the comment).
        struct Row { int caption; const char* text; int value; bool box; double h; };
        const Row rows[] = {{2, "类型:", 3, false, 195}, {4, "代码:", 0, true, 315},  {5, "面值:", 1, true, 315},
                            {6, "到期日:", 2, true, 315}, {7, "注释:", 3, true, 795},  {8, "数量:", 9, false, 195},
                            {10, "当前价格:", 11, false, 195}, {12, "价值:", 13, false, 195}};
        double y = 600;
        for (const Row& r : rows) {
            // Rows at least 315 high hold a text box, so their caption drops 60 twips. 195-high
            // rows show a value label and keep the caption level with it.
            m.lbl(lblAID, r.caption, r.text, 240, r.h >= 315 ? y + 60 : y, 1095, 195);
            if (r.box)
                m.txt(txtAID, r.value, 1365, y, 3375, r.h, r.h > 315);
            else
                m.lbl(lblAID, r.value, "", 1365, y, 3375, r.h);
            y += r.h + 105;
        }
        chartColumn(m, lblAID, 14, "上12个月的价格变化情况", mscAID, 2595);
        // Eight columns. The load names six, sets column 6 to zero width, and setUpColumns zeroes
        // column 7.
        m.gridPair(msgAID, 0, 8, 5220, 3375, 3915, 315, 1335);
        m.shapes(shpAID, 6);
    }
    {
        Maker m{*this, picWindow(wndPayeeDetails)};
        m.lbl(lblPD, 0, "", 120, 120, 4815, 5115, true);
        m.cmd(cmdPD, 0, "更名...", 240, 240, 1395, 315);
        m.cmd(cmdPD, 1, "", 240, 4800, 195, 195)->setVisible(false);
        m.lbl(lblPD, 1, "", 1680, 300, 3135, 195);
        static const char* const captions[] = {"省自治区直辖市:", "城市:", "地址:", "邮编:", "电话:",
                                               "开户行:", "户名:", "帐号:", "注释:"};
        // Rows are 420 apart, except after the address (k = 2), whose 675-high box pushes the next
        // row down to 2220.
        const double tops[] = {600, 1020, 1440, 2220, 2640, 3060, 3480, 3900, 4320};
        for (int k = 0; k < 9; ++k) {
            m.lbl(lblPD, k + 2, captions[k], 240, tops[k] + 60, 1395, 195);
            m.txt(txtPD, k, 1680, tops[k], 3135, k == 2 || k == 8 ? 675 : 315, k == 2 || k == 8);
        }
        chartColumn(m, lblPD, 11, "上3个月的交易情况", mscPD, 2775);
        // Here the headings are msgPD index 0 and the transactions index 1.
        listColumn(m, lblPD, 13, msgPD, 0, 5);
        m.shapes(shpPD, 6);
    }
    {
        Maker m{*this, picWindow(wndCategoryDetails)};
        subListDetails(m, lblCD, cmdCD, msgCD, txtCD, mscCD, shpCD, "更改...", "收支子类别", 0);
    }
    {
        Maker m{*this, picWindow(wndClassificationDetails)};
        subListDetails(m, lblCLD, cmdCLD, msgCLD, txtCLD, mscCLD, shpCLD, "更名...", "分类子项目", 120);
    }
}

void frmMain::createViewChartReportDetails() {
    Maker m{*this, picWindow(wndChartReportDetails)};
    m.msc(mscCRD, 0, 120, 120, 3915, 3915);
    // Takes the same rectangle as the chart and starts hidden.
    place(rtfCRD, 0, new chart::RichTextControl(m.panel), 120, 120, 3915, 3915)->setVisible(false);
    m.lbl(lblCRD, 0, "", 120, 4500, 9015, 675, true);
    // The two custom-style buttons, indices 0 and 1 of one array, share the layout rules'
    // positions.
    m.txc(txcCRDChartOrReportType, 0, "图表", 0, 0, 1095, 315)->SetStyle(tarnix::txcCustom);
    m.txc(txcCRDChartOrReportType, 1, "报表", 0, 0, 1095, 315)->SetStyle(tarnix::txcCustom);
    m.cmd(cmdCRD, 0, "定制...", 0, 0, 1095, 315);
    place(imgCRD, 0, new vbf::Image(m.panel), 0, 0, 435, 435);
    m.lbl(lblCRD, 1, "该图表已定制过。", 0, 0, 1455, 195);
    m.cmd(cmdCRD, 1, "加入“我的最爱”...", 0, 0, 1935, 315);
    m.cmd(cmdCRD, 2, "保存报表...", 0, 0, 1215, 315);
    m.shapes(shpCRD, 4);
}

void frmMain::createViewBudget() {
    Maker m{*this, picWindow(wndBudget)};
    // Its caption names two options and is wider than the button at the view's least size: it
    // starts at the left, so the access key and the view option stay in sight.
    m.viewButton(txcBUD, 0, "预算显示(&V):按月显示,显示收支类别及子类别", 120, 120, 6375, 315)
        ->SetCaptionAlign(tarnix::txcAlignMiddleLeft);
    // One row with a fixed heading row over fourteen columns.
    m.grid(msgBUD, 0, 1, 14, 1, 120, 420, 6375, 3915);
    m.lbl(lblBUD, 0, "", 120, 4440, 6375, 675, true);
    m.cmd(cmdBUD, 0, "自动建立预算...", 2520, 4620, 1575, 315);
    m.cmd(cmdBUD, 2, "", 120, 4620, 195, 195)->setVisible(false);
    m.lbl(lblBUD, 1, "居家生活支出", 6720, 120, 2595, 195)->setAlignment(2);
    // The quick-set frame holds the period chooser and its amount. The second frame holds the
    // twelve monthly boxes; both are placed down the right side.
    auto* quick = place(fraBUD, 0, new vbf::Frame(m.panel, QStringLiteral("快速设置")), 6720, 420, 2595, 1995);
    auto* months = place(fraBUD, 1, new vbf::Frame(m.panel, QStringLiteral("请在文本框中输入当月预算额")), 6720, 2460, 2595, 2175);
    m.lbl(lblBUD, 2, "按", 120, 300, 195, 195, false, quick);
    m.cbo(cboBUD, 0, 360, 240, 975, 300, 2, quick);
    m.lbl(lblBUD, 3, "制定预算", 1380, 300, 795, 195, false, quick);
    // Starts with the same amount caption and check-box text that cboBUD_Click gives period 2.
    m.lbl(lblBUD, 4, "每季度预算金额:", 120, 660, 1635, 195, false, quick)->setAlignment(1);
    m.txt(txtBUD, 0, 1800, 600, 675, 315, false, quick);
    m.lbl(lblBUD, 5, "预计首次交易月份:", 120, 1020, 1575, 195, false, quick)->setAlignment(1);
    m.cbo(cboBUD, 1, 1740, 960, 735, 300, 2, quick);
    // The check box is made with place directly, as Maker has no check-box helper; its parent is
    // the quick-set frame.
    place(chkBUD, 0, new vbf::CheckBox(quick, QStringLiteral("每季度仅一个月有交易")), 120, 1320, 2355, 195);
    m.cmd(cmdBUD, 1, "设置", 120, 1620, 1095, 315, quick);
    // Months 1 to 6 go on the left (labels 6 to 11, boxes 1 to 6) and months 7 to 12 on the right
    // (labels 12 to 17, boxes 7 to 12); box 0 is the quick-set amount. For example, k = 2 gives
    // label 8 with "3月:" and label 14 with "9月:", beside boxes 3 and 9 at top 840.
    for (int k = 0; k < 6; ++k) {
        // lbl takes UTF-8 bytes, so the caption is built as a QByteArray that lives until the end
        // of the iteration, after the lbl calls have used it.
        const QByteArray first = QStringLiteral("%1月:").arg(k + 1).toUtf8();
        const QByteArray second = QStringLiteral("%1月:").arg(k + 7).toUtf8();
        m.lbl(lblBUD, 6 + k, first.constData(), 60, 300 + 300 * k, 495, 195, false, months)->setAlignment(1);
        m.txt(txtBUD, 1 + k, 600, 240 + 300 * k, 675, 315, false, months);
        m.lbl(lblBUD, 12 + k, second.constData(), 1320, 300 + 300 * k, 495, 195, false, months)->setAlignment(1);
        m.txt(txtBUD, 7 + k, 1860, 240 + 300 * k, 675, 315, false, months);
    }
    m.shapes(shpBUD, 4);
}
