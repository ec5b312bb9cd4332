// The views' set-up at load: the remembered options of every view in their set-only mode, the
// register's measures and activity buttons, the choosers, the grid headings with their
// alignments and the fixed column widths measured from sample texts. Nothing here reads a file.
#include "pelora/frmMain.h"
#include "pelora/tryStep.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"
#include "pelora/resources/PeloraPictures.h"

#include <QApplication>

namespace {
// Section name shared by every register option read below.
const QString kTransactionView = QStringLiteral("TransactionView");

// One column of a list set up at load: heading, alignments and a width (a sample text ending in
// "X", a fixed width, or none for the elastic column a layout fits).
struct Column {
    const char* heading;
    // Alignment code passed to setFixedAlignment for the heading cell.
    int headingAlign;
    // Alignment code passed to setColAlignment for the data column.
    int dataAlign;
    const char* sample; // nullptr: no width set here
};
} // namespace

// The width of a sample in a grid's font, measured on picPelora(0): the larger of the sample's
// width and the heading's followed by "X", rounded to whole twips.
static double sampleWidth(frmMain& f, vbf::FlexGrid* grid, const QString& sample, const QString& heading = {}) {
    // picPelora(0) serves as the measuring surface and keeps the grid's font afterwards; the later
    // measurements in this file set its font again before measuring.
    vbf::PictureBox* m = f.picPelora(0);
    m->setFont(grid->font());
    double w = m->TextWidth(sample);
    if (!heading.isEmpty())
        w = std::max(w, m->TextWidth(heading + QLatin1Char('X')));
    // roundHalfEven sends a halfway width to the even twip, so 1234.5 becomes 1234.
    return rt::roundHalfEven(w);
}

// Headings, alignments and widths of a header grid over its data grid (or of one grid with its
// heading row when heads is null); each width set on the data grid is copied to the header grid.
static void setUpColumns(frmMain& f, vbf::FlexGrid* heads, vbf::FlexGrid* data, std::initializer_list<Column> columns) {
    // Columns are matched by position. Entries beyond the data grid's column count are ignored.
    int c = 0;
    for (const Column& col : columns) {
        if (c >= data->Cols())
            break;
        const QString heading = QString::fromUtf8(col.heading);
        vbf::FlexGrid* top = heads ? heads : data;
        // With no heading grid, the data grid's own heading row takes the text, and only if it has
        // a fixed row.
        if (top->FixedRows() > 0)
            top->setTextMatrix(0, c, heading);
        top->setFixedAlignment(c, col.headingAlign);
        data->setColAlignment(c, col.dataAlign);
        // A null sample leaves the width to the layout: that column is the elastic one.
        if (col.sample) {
            const double w = sampleWidth(f, data, QString::fromUtf8(col.sample), heading);
            data->setColWidth(c, w);
            if (heads)
                heads->setColWidth(c, w);
        }
        ++c;
    }
    // The last column always ends at zero width, even when it is one of the named columns. A
    // six-column pair given five entries thus ends with five named columns and a hidden sixth.
    data->setColWidth(data->Cols() - 1, 0);
    if (heads)
        heads->setColWidth(heads->Cols() - 1, 0);
}

// Selected cells take the application palette's Button and WindowText colours.
static void selectionColours(vbf::FlexGrid* g) {
    g->setBackColorSel(QApplication::palette().color(QPalette::Button));
    g->setForeColorSel(QApplication::palette().color(QPalette::WindowText));
}

// Screens under 600 pixels high get the narrower sample texts below.
static bool smallScreen() { return vbf::Screen::HeightInPixels() < 600; }

void frmMain::SetupViewsAtLoad() {
    using namespace settings;
    // Finance of the day.
    tryStep([&] { SetChartOfTheDayType(ReadLongInRange("ChartOfTheDay", "ChartType", 0, 0, 11), 2); });
    tryStep([&] {
        // A stored false leaves the item as it was: nothing here unchecks it.
        if (ReadBool("ChartOfTheDay", "CycleShow", false))
            mnuChartOfTheDayCycleShow->setChecked(true);
    });

    // Account register.
    tryStep([&] { SetFundOrderType(ReadLongInRange(kTransactionView, "FundOrderType", 0, 0, 2), 2); });
    tryStep([&] { SetInvestmentOrderType(ReadLongInRange(kTransactionView, "InvestmentOrderType", 0, 0, 2), 2); });
    tryStep([&] { SetDateRangeType(ReadLongInRange(kTransactionView, "DateRangeType", 1, 0, 9), 2); });
    tryStep([&] { SetRangeType(ReadLongInRange(kTransactionView, "RangeType", 0, 0, 1), 2); });
    tryStep([&] { SetAppearanceType(ReadLongInRange(kTransactionView, "AppearanceType", 1, 0, 1)); });
    // Adds activity buttons 1 up to gMaxTransactionTypeCount - 1. Each is loaded, initialised,
    // registered under the array's name with its index, and shown.
    for (int i = 1; i < gMaxTransactionTypeCount; ++i)
        tryStep([&] {
            TxButton* b = txcARActivity.Load(i);
            b->InitProperties();
            registerControlPublic(QStringLiteral("txcARActivity"), i, b);
            b->setVisible(true);
        });
    // Mode 2 shows or hides the edit area but skips the click on cmdAR(5).
    tryStep([&] { SetShowTransactionEditArea(ReadBool(kTransactionView, "ShowTransactionEditArea", true), 2); });
    tryStep([&] {
        vbf::FlexGrid* g = msgAR(0);
        picPelora(0)->setFont(g->font());
        // Measured in the register grid's font, which the line above sets on the measuring
        // surface.
        gInvestmentRegisterMinColWidth = float(picPelora(0)->TextWidth(QStringLiteral("项目/资金/注释X")));
        const int n = rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxPayeeTitleLen, zelBATFund));
        // The fund minimum holds n spaces, n being the library's longest payee title for fund
        // accounts, followed by the rest of the heading.
        gFundRegisterMinColWidth = float(picPelora(0)->TextWidth(QString(n, QLatin1Char(' ')) + QStringLiteral("/类别/注释X")));
        // One pixel expressed in twips: at 96 pixels per inch, 1440 / 96 = 15.
        gGridLineWidth = float(picWindow(1)->ScaleX(1, vbf::vbPixels, vbf::vbTwips));
        // The edit-row height is the tallest of an edit caption, a combo and a text box.
        gEditRowLineHeight = float(rt::CDbl(MaxNumeric({rt::Variant(lblARTE(2)->Height()), rt::Variant(cboARTE(0)->Height()),
                                                        rt::Variant(txtARTE(0)->Height())})));
    });
    // The register measures its highest edit area and puts its entry row at rest.
    tryStep([&] {
        // The hook runs after the measures above are stored, so it can use them.
        if (viewHooks[wndAccountRegister].atLoad)
            viewHooks[wndAccountRegister].atLoad();
    });
    tryStep([&] {
        const int bytes = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"), QStringLiteral("Comment"));
        // The library gives bytes and the box counts characters, so 200 bytes allow 100
        // characters.
        txtARTE(1)->setMaxLength(bytes / 2);
    });

    // Payment calendar.
    tryStep([&] {
        const QDate today = QDate::currentDate();
        static const char* const monthNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                                 "七月", "八月", "九月", "十月", "十一月", "十二月"};
        // Items carry their month number 1 to 12 as item data, and today's month is found by that
        // data.
        for (int m = 1; m <= 12; ++m)
            AddListItem(cboPC(0), QString::fromUtf8(monthNames[m - 1]), m, false);
        for (int i = 0; i < cboPC(0)->ListCount(); ++i)
            if (cboPC(0)->ItemData(i) == today.month()) {
                // The index is set only when it differs from the current one.
                if (cboPC(0)->ListIndex() != i)
                    cboPC(0)->setListIndex(i);
                break;
            }
        // The text box takes the combo's height, and the spinner then takes the text box's.
        txtPC(0)->setHeight(cboPC(0)->Height());
        // The year's four digits are shown whole whatever the screen's font: the box widens
        // beyond its design width when that leaves them too little room.
        txtPC(0)->setWidth(std::max(txtPC(0)->Width(), txtPC(0)->widthToShow(QStringLiteral("0000"))));
        updPC(0)->setHeight(txtPC(0)->Height());
        // The range is set before the value, so the current year falls within it.
        updPC(0)->setMin(1900);
        updPC(0)->setMax(2200);
        updPC(0)->setValue(today.year());
    });
    // The month grid as created has eight columns and eight rows with one fixed row. The spare
    // column and row are set to zero height and width and then removed, leaving seven day columns
    // and six week rows.
    tryStep([&] {
        vbf::FlexGrid* g = msgPC(4);
        const int C = g->Cols(), R = g->Rows(), F = g->FixedRows();
        const double W = g->Width(), H = g->Height();
        g->setColWidth(C - 1, 0);
        for (int i = 0; i <= C - 2; ++i) {
            g->setFixedAlignment(i, 5);
            g->setColAlignment(i, 0);
            // Columns 0 to 5 each get W / 7, rounded. The seventh, column 6, is fitted by the
            // view's hook or, without a hook, takes what remains. For example, W = 3075 gives six
            // columns of 439 and a last one of 441.
            if (i < C - 2)
                g->setColWidth(i, rt::roundHalfEven(W / (C - 1)));
            else if (viewHooks[wndPaymentCalendar].fitCalendar)
                viewHooks[wndPaymentCalendar].fitCalendar();
            else {
                double used = 0;
                for (int k = 0; k < C - 2; ++k)
                    used += g->ColWidth(k);
                g->setColWidth(i, std::max(0.0, W - used));
            }
        }
        g->setCols(C - 1);
        double S = 0;
        for (int r = 0; r < F; ++r)
            S += g->RowHeight(r);
        g->setRowHeight(R - 1, 0);
        double used = 0;
        // Week rows 1 to 5 share what the heading rows leave; row 6 takes the remainder. For
        // example, if H = 2895 and the heading row is 240 high, rows of 442 are used and the last
        // gets 445.
        for (int i = F; i <= R - 2; ++i) {
            if (i < R - 2) {
                g->setRowHeight(i, rt::roundHalfEven((H - S) / (R - F - 1)));
                used += g->RowHeight(i);
            } else {
                g->setRowHeight(i, std::max(0.0, H - S - used));
            }
        }
        g->setRows(R - 1);
        static const char* const days[] = {"日", "一", "二", "三", "四", "五", "六"};
        for (int c = 0; c < 7 && c < g->Cols(); ++c)
            g->setTextMatrix(0, c, QString::fromUtf8(days[c]));
        // The heading row and the first column carry data -1.
        g->setRowData(0, -1);
        g->setColData(0, -1);
    });
    tryStep([&] { SetPaymentCalendarViewType(ReadLongInRange("PaymentCalendarTransactionView", "ViewType", 0, 0, 2), 2); });
    tryStep([&] {
        vbf::FlexGrid* list = msgPC(1);
        // The five entries fill columns 0 to 4; setUpColumns zeroes the spare sixth.
        setUpColumns(*this, msgPC(0), list,
                     {{"", 5, 4, nullptr}, {"到期日", 2, 1, "2000-10-01X"}, {"收付人", 2, 1, nullptr},
                      {"帐户", 2, 1, smallScreen() ? "             " : "                       "},
                      {"金额", 8, 7, "1,234,567.00X"}});
        picPelora(0)->setFont(list->font());
        // Column 0 is as wide as an "X", plus the "Checked" picture converted from HiMetric to
        // twips when the image list holds any pictures.
        double mark = picPelora(0)->TextWidth(QStringLiteral("X"));
        if (ilsPelora(0)->Count() > 0)
            mark += picPelora(0)->ScaleX(ilsPelora(0)->ListImages(QStringLiteral("Checked")).Picture.Width(), vbf::vbHimetric,
                                         vbf::vbTwips);
        list->setColWidth(0, rt::roundHalfEven(mark));
        // Column 0's width is set after setUpColumns, so it is copied to the heading grid here by
        // hand.
        msgPC(0)->setColWidth(0, list->ColWidth(0));
        selectionColours(list);
    });
    tryStep([&] {
        // Four entries for five columns: the fifth, the spare, is zeroed.
        setUpColumns(*this, msgPC(2), msgPC(3),
                     {{"帐户", 2, 1, nullptr}, {"", 2, 1, "余额不够X"}, {"输入前余额", 8, 7, "12,345,678.00X"},
                      {"输入后余额", 8, 7, "12,345,678.00X"}});
        selectionColours(msgPC(3));
    });

    // Account manager.
    tryStep([&] { SetAccountViewType(ReadLongInRange("AccountView", "ViewType", 3, 0, 3)); });
    tryStep([&] {
        // The account types' icons come from the data-file library.
        lvwAM(0)->setIcons(PeloraPictures::accountTypeImageList(true, this));
        lvwAM(0)->setSmallIcons(PeloraPictures::accountTypeImageList(false, this));
    });
    // The default widths equal the widths the account manager's columns were created with.
    static const std::pair<const char*, int> widths[] = {{"AccountNameColWidth", 2160},
                                                         {"AccountTypeColWidth", 900},
                                                         {"AccountsColWidth", 1440},
                                                         {"BankNameColWidth", 1440},
                                                         {"BalanceColWidth", 1440}};
    // List-view columns count from 1 here. The check rejects a stored width below 1, so such a
    // value falls back to the default.
    for (int c = 1; c <= 5; ++c)
        tryStep([&] {
            const auto [key, def] = widths[c - 1];
            lvwAM(0)->setColumnWidth(c, ReadLong("AccountView", key, def, [](int32_t v) { return v >= 1; }));
        });

    // The second half continues the load with the remaining views.
    SetupViewsAtLoadSecondHalf();
}

void frmMain::SetupViewsAtLoadSecondHalf() {
    using namespace settings;
    // Investment manager.
    tryStep([&] { SetInvestmentViewType(ReadLongInRange("InvestmentView", "ViewType", 0, 0, 2), 2, 0); });
    tryStep([&] {
        // The fifth column is zeroed below by hand, and the sixth by setUpColumns.
        setUpColumns(*this, msgIM(0), msgIM(1),
                     {{"名称", 2, 1, nullptr}, {"最新价格", 8, 7, "1,234,567.00X"}, {"数量", 8, 7, "1,234,567.00X"},
                      {"价值", 8, 7, "12,345,678.00X"}});
        msgIM(1)->setColWidth(4, 0);
        msgIM(0)->setColWidth(4, 0);
    });

    // Chart-and-report list: one group button per group the library lists.
    tryStep([&] {
        // One button per entry of the library's group collection. k counts from 0 whatever the
        // array's lower bound is, so button 0, the designed one, takes the first group. An empty
        // collection leaves button 0 as designed.
        const rt::Variant groups = gZel.GetChartReportTypeInfo(zelChartReportTypeCollection);
        int k = 0;
        for (int i = rt::LBound(groups); i <= rt::UBound(groups); ++i, ++k) {
            const int32_t group = rt::CLng(groups.at(i));
            // Only new buttons, with k above 0, are loaded, initialised, registered and shown.
            TxButton* b = k == 0 ? txcCRChartReportType(0) : txcCRChartReportType.Load(k);
            if (k > 0) {
                b->InitProperties();
                registerControlPublic(QStringLiteral("txcCRChartReportType"), k, b);
            }
            b->SetCaption(rt::CStr(gZel.GetChartReportTypeInfo(zelChartReportTypeName, group)));
            b->SetStyle(tarnix::txcCustom);
            // The tag holds the group number, which SetChartReportType matches.
            b->setTag(QString::number(group));
            if (k > 0)
                b->setVisible(true);
        }
    });
    tryStep([&] {
        std::vector<int32_t> carried;
        for (int i : txcCRChartReportType.indices())
            carried.push_back(txcCRChartReportType(i)->Tag().toInt());
        const int32_t first = carried.empty() ? 0 : carried.front();
        // Only a stored group that one of the buttons carries is accepted. The first button's
        // group is both the default and the fallback.
        const int32_t group = ReadLong("ChartReport", "ChartReportType", first,
                                       [&](int32_t v) { return std::find(carried.begin(), carried.end(), v) != carried.end(); },
                                       first);
        SetChartReportType(group, 2);
    });
    tryStep([&] {
        vbf::FlexGrid* g = msgCR(0);
        // The mark column is as wide as an "X" plus the "Customized" picture, when the image list
        // has pictures. The last column is zeroed.
        double w = picPelora(0)->TextWidth(QStringLiteral("X"));
        if (ilsPelora(2)->Count() > 0)
            w += picWindow(5)->ScaleX(ilsPelora(2)->ListImages(QStringLiteral("Customized")).Picture.Width(), vbf::vbHimetric,
                                      vbf::vbTwips);
        g->setColWidth(0, rt::roundHalfEven(w));
        g->setColWidth(g->Cols() - 1, 0);
    });

    // Payees and categories.
    tryStep([&] { SetPayeesAndCategoriesType(ReadLongInRange("PayeesAndCategories", "PayeesAndCategoriesType", 1, 0, 3), 2); });
    tryStep([&] { SetPayeeViewType(ReadLongInRange("PayeeView", "ViewType", 3, 0, 3), 2); });
    tryStep([&] { SetCategoryViewType(ReadLongInRange("CategoryView", "ViewType", 1, 0, 1), 2); });
    tryStep([&] { SetClassificationViewType(ReadLongInRange("ClassificationView", "ViewType", 1, 0, 1), 2); });

    // Edit boxes of the detail views: text fields count characters (half the library's bytes),
    // code fields take the bytes as they are and keep the input method off when limited.
    struct Box { vbf::TextBox* box; const char* table; const char* field; bool code; };
    const Box boxes[] = {
        {txtAD(0), "Account", "BankName", false},   {txtAD(1), "Account", "AccountNames", false},
        {txtAD(2), "Account", "Accounts", true},    {txtAD(4), "Account", "BankAddress", false},
        {txtAD(5), "Account", "PC", true},          {txtAD(6), "Account", "Contact", false},
        {txtAD(7), "Account", "PhoneNumber", true}, {txtAD(9), "Account", "Comment", false},
        {txtAID(0), "AccountItem", "AccountItemCode", true}, {txtAID(3), "AccountItem", "Comment", false},
        {txtPD(0), "Payee", "Province", false},     {txtPD(1), "Payee", "City", false},
        {txtPD(2), "Payee", "Address", false},      {txtPD(3), "Payee", "PC", true},
        {txtPD(4), "Payee", "PhoneNumber", true},   {txtPD(5), "Payee", "BankName", false},
        {txtPD(6), "Payee", "AccountNames", false}, {txtPD(7), "Payee", "Accounts", true},
        {txtPD(8), "Payee", "Comment", false},
    };
    // A code field with a nonzero limit disables the input method, while a limit of 0 leaves the
    // input method as it is. A text field halves the limit, so 60 bytes allow 30 characters.
    for (const Box& b : boxes)
        tryStep([&] {
            const int bytes = gZel.GetEditTableFieldCtrMaxLength(QString::fromLatin1(b.table), QString::fromLatin1(b.field));
            if (b.code) {
                b.box->setMaxLength(bytes);
                b.box->setIMEMode(bytes != 0 ? vbf::vbIMEDisable : vbf::vbIMENoOp);
            } else {
                b.box->setMaxLength(bytes / 2);
            }
        });

    // Account-item details.
    tryStep([&] {
        // n is the longest transaction-type name among the account kinds that have items; a result
        // that is not an array leaves it at 0. The type column's sample is n + 1 spaces, or 5 on
        // small screens.
        int n = 0;
        const rt::Variant kinds = gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeHasAccountItemBasicAccountTypeCollection, zelBATNone);
        if (rt::IsArray(kinds) && kinds.dimensions() > 0)
            for (int i = rt::LBound(kinds); i <= rt::UBound(kinds); ++i)
                n = std::max(n, int(rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionTypeNameLen,
                                                                          rt::CLng(kinds.at(i))))));
        const bool small = smallScreen();
        const QByteArray spaces(small ? 5 : n + 1, ' ');
        setUpColumns(*this, msgAID(0), msgAID(1),
                     {{"日期", 2, 1, small ? "00-10-01X" : "2000-10-01X"}, {"帐户", 2, 1, nullptr},
                      {"交易", 2, 1, spaces.constData()}, {"数量", 8, 7, small ? "1,234X" : "123,456.00X"},
                      {"价格", 8, 7, small ? "1,234.00X" : "123,456.00X"},
                      {"金额", 8, 7, small ? "12,345.00X" : "1,234,567.00X"}});
        // Six entries for eight columns: column 6 is zeroed here, and column 7 by setUpColumns.
        msgAID(1)->setColWidth(6, 0);
        msgAID(0)->setColWidth(6, 0);
        selectionColours(msgAID(1));
    });

    // Payee details.
    tryStep([&] {
        // Four entries for five columns, so setUpColumns zeroes the fifth.
        setUpColumns(*this, msgPD(0), msgPD(1),
                     {{"号码", 2, 1, "12345678X"}, {"日期", 2, 1, "2000-10-01X"}, {"类别", 2, 1, nullptr},
                      {"金额", 8, 7, "1,234,567.00X"}});
        selectionColours(msgPD(1));
    });

    // Category and classification details.
    for (CtlArray<vbf::FlexGrid>* msg : {&msgCD, &msgCLD})
        tryStep([&] {
            // The sub-record grid (index 0) gets only an alignment for its first column, a
            // zero-width last column and the selection colours. Its neighbours, indices 1 and 2,
            // are the transaction pair.
            vbf::FlexGrid* sub = (*msg)(0);
            sub->setColAlignment(0, 1);
            sub->setColWidth(sub->Cols() - 1, 0);
            selectionColours(sub);
            setUpColumns(*this, (*msg)(1), (*msg)(2),
                         {{"号码", 2, 1, "12345678X"}, {"日期", 2, 1, "2000-10-01X"}, {"收付人", 2, 1, nullptr},
                          {"金额", 8, 7, "1,234,567.00X"}});
            (*msg)(2)->setColWidth(4, 0);
            (*msg)(1)->setColWidth(4, 0);
            selectionColours((*msg)(2));
        });

    // Budget.
    tryStep([&] { SetBudgetViewType(ReadLongInRange("BudgetView", "ViewType", 0, 0, 2), 2); });
    tryStep([&] { SetBudgetRangeType(ReadLongInRange("BudgetView", "RangeType", 1, 0, 1), 2); });
    tryStep([&] {
        static const char* const periods[] = {"每月", "每两月", "每季度", "每半年", "每年"};
        // The item data 0 to 4 equals each period's index in the tables of cboBUD_Click.
        for (int i = 0; i < 5; ++i)
            AddListItem(cboBUD(0), QString::fromUtf8(periods[i]), i, false);
        cboBUD(0)->setListIndex(0);
        // The months carry the data 1 to 12, and the first is selected.
        for (int m = 1; m <= 12; ++m)
            AddListItem(cboBUD(1), QStringLiteral("%1月").arg(m), m, false);
        cboBUD(1)->setListIndex(0);
    });
}
