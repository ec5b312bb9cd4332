// Window 14 and the chart pop-up menu. Every command reads the definition again from the table
// recordset, writes through the data-file library and redraws through the chart-and-report
// library; the view keeps no state beyond gCurrentChartReportSubTypeNumber.
#include "pelora/views/modChartReportDetails.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/modDetailsList.h"
#include "platform/chart/Printing.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/MsgBox.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <cstdio>
#include <map>

namespace {

// Shown by writeSetting whenever a write of a setting fails.
const QString kCannotChange = QStringLiteral("不能更改图形报表设置。请与程序开发商联系。");

// The pop-up menu's items, made once under mnuChartReportView.
struct ViewMenu {
    // Every pointer stays null until the installer at the end of this file creates the items.
    // PrepareChartReportViewMenu and UpdateChartReportDetailsWindow use them without checks, so
    // they may run only after that installer. ChartType[i] stands for chart type i, the value
    // passed to ChangeChartType.
    std::array<vbf::Menu*, 3> ChartType{};
    vbf::Menu *LegendSepBar = nullptr, *Legend = nullptr, *AddToFavoritesSepBar = nullptr, *AddToFavorites = nullptr,
              *CustomizeSepBar = nullptr, *Customize = nullptr, *PrintSepBar = nullptr, *Print = nullptr,
              *Save = nullptr;
};
ViewMenu& viewMenu() {
    static ViewMenu m;
    return m;
}

// The title refreshers are keyed by reserved kind. SetReservedChartTitleRefresher fills them and
// popupCustomize runs them.
std::map<int32_t, std::function<void()>>& titleRefreshers() {
    static std::map<int32_t, std::function<void()>> r;
    return r;
}

// Turns the library's answer about what a kind may do into a bool.
bool kindAllows(int32_t info, int32_t attr, int32_t para, bool reserved) {
    return rt::CBool(gZel.GetChartReportSubTypeInfo(info, attr, para, reserved));
}

// The view chart that draws a reserved kind outside window 14, or none.
chart::ChartControl* reservedViewChart(frmMain& f, int32_t attr) {
    // The kinds 18 to 23 and 31 to 38 all share the chart mscFTD(0). The named kinds use their own
    // views' charts. Any other kind gives null, and redraw and ChangeChartLegend then draw
    // nothing.
    if ((attr >= 18 && attr <= 23) || (attr >= 31 && attr <= 38))
        return f.mscFTD(0);
    switch (attr) {
    case zelCRSTARESPortfolioValue: return f.mscIM(0);
    case zelCRSTARESAccountBalance:
    case zelCRSTARESAccountPriceHistory: return f.mscAD(0);
    case zelCRSTARESAccountItemPriceHistory: return f.mscAID(0);
    case zelCRSTARESPayeeActivity: return f.mscPD(0);
    case zelCRSTARESCategoryActivity: return f.mscCD(0);
    case zelCRSTARESClassificationActivity: return f.mscCLD(0);
    default: return nullptr;
    }
}

// The record a reserved kind of 25 to 30 draws, as the view showing it holds it.
std::pair<rt::Variant, rt::Variant> reservedParameters(int32_t attr) {
    // The values come from the globals of the view that shows the record. For category rows of
    // type 3 or 6, and classification rows of type 3, the number goes in the second parameter; all
    // other rows put it in the first. ReservedFavoriteName reads those same rows as subcategories
    // or sub-items.
    const rt::Variant null = rt::Variant::null();
    switch (attr) {
    case zelCRSTARESAccountBalance:
    case zelCRSTARESAccountPriceHistory: return {rt::Variant(gCurrentAccountNumber), null};
    case zelCRSTARESAccountItemPriceHistory: return {rt::Variant(gAccountItemDetailsNumber), null};
    case zelCRSTARESPayeeActivity: return {rt::Variant(gPayeeDetailsNumber), null};
    case zelCRSTARESCategoryActivity:
        if (gCategoryDetailsRowType == 3 || gCategoryDetailsRowType == 6)
            return {null, rt::Variant(gCategoryDetailsNumber)};
        return {rt::Variant(gCategoryDetailsNumber), null};
    case zelCRSTARESClassificationActivity:
        if (gClassificationDetailsRowType == 3)
            return {null, rt::Variant(gClassificationDetailsNumber)};
        return {rt::Variant(gClassificationDetailsNumber), null};
    default: return {null, null};
    }
}

// Writes one setting of a definition through the data-file library; false after the message.
bool writeSetting(const std::function<void(rt::Variant&)>& write) {
    // The callback receives a Variant that holds gCurrentChartReportSubTypeNumber. ChangeChartType
    // and ChangeChartLegend ignore it and build their own from the number they were given. The
    // mouse pointer is restored on both paths before the result returns.
    frmMain* f = MainWindow();
    const int pointer = f->MousePointer();
    f->setMousePointer(vbf::vbHourglass);
    try {
        rt::Variant n(gCurrentChartReportSubTypeNumber);
        write(n);
        f->setMousePointer(pointer);
        return true;
    } catch (const rt::Error&) {
        f->setMousePointer(pointer);
        rt::MsgBox(kCannotChange, rt::vbCritical, gAppTitle);
        return false;
    }
}

// Draws the current definition into the details chart and the rich text, with no parameters.
void drawDetails(frmMain& f) {
    ShowChartReportTelling(kCannotShowChartReport, gCurrentChartReportSubTypeNumber, f.mscCRD(0), f.rtfCRD(0));
}

// Draws a definition where a command on it must show its change: the details view's controls
// when it is current or the row is no reserved view chart, else the view chart of its kind.
void redraw(frmMain& f, const ChartReportRow& row) {
    if (!row.Reserved() || gCurrentWindow == wndChartReportDetails) {
        // The controls are updated first, so the buttons and the customised mark match the changed
        // setting before drawing.
        if (gCurrentWindow == wndChartReportDetails)
            UpdateChartReportDetailsWindow();
        // A reserved row shown in the details view gets its view's parameters, so it draws the
        // same record that view shows.
        const auto [p1, p2] = row.Reserved() ? reservedParameters(row.Attr)
                                             : std::pair{rt::Variant::null(), rt::Variant::null()};
        ShowChartReportTelling(kCannotShowChartReport, row.Number, f.mscCRD(0), f.rtfCRD(0), p1, p2);
        return;
    }
    const auto [p1, p2] = reservedParameters(row.Attr);
    // A reserved row outside the details view draws only its view's chart, with no report control.
    if (chart::ChartControl* c = reservedViewChart(f, row.Attr))
        ShowChartReportTelling(kCannotShowChartReport, row.Number, c, nullptr, p1, p2);
}

void reportLibraryFailure(const QString& prefix, const rt::Error& e) {
    rt::MsgBox(prefix + e.description(), rt::vbCritical, gAppTitle);
}

} // namespace

// The message starts with the caller's text and ends with the library's description. Errors are
// caught and turned into false; none is passed on.
bool ShowChartReportTelling(const QString& what, int32_t number, chart::ChartControl* chart,
                            chart::RichTextControl* report, const rt::Variant& p1, const rt::Variant& p2) {
    try {
        gRavlet().ShowChartReport(gDb, rsChartReportSubType, number, chart, report, p1, p2);
        return true;
    } catch (const rt::Error& e) {
        rt::MsgBox(what + QStringLiteral("请与程序开发商联系。\n\n") + e.description(), rt::vbCritical, gAppTitle);
        return false;
    }
}

// This seeks the shared table recordset, so its current record afterwards is the row read, or
// undefined after a miss. A null Title becomes an empty string. Parameter1 and Parameter2 stay
// Variants, so a null value is kept.
std::optional<ChartReportRow> ReadChartReportRow(int32_t number) {
    if (!rsChartReportSubType)
        return std::nullopt;
    rsChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
    rsChartReportSubType->Seek(u"=", rt::Variant(number));
    if (rsChartReportSubType->NoMatch())
        return std::nullopt;
    const auto field = [](const char* name) { return rsChartReportSubType->Fields(name); };
    ChartReportRow r;
    r.Number = number;
    r.Name = rt::CStr(field("ChartReportSubTypeName"));
    r.ChartOrReportType = rt::CLng(field("ChartOrReportType"));
    r.Attr = rt::CLng(field("ChartReportSubTypeAttr"));
    r.ChartReportType = rt::CLng(field("ChartReportType"));
    r.ChartType = rt::CLng(field("ChartType"));
    r.Legend = rt::CBool(field("Legend"));
    const rt::Variant title = field("Title");
    r.Title = title.isNull() ? QString() : rt::CStr(title);
    r.Parameter1 = field("Parameter1");
    r.Parameter2 = field("Parameter2");
    return r;
}

// This only computes the menu state and shows nothing. For a chart, all three type items are
// visible. Item i is enabled when typeAllowed[i] is set and checked when chartType equals i; for
// example, type 1 with {true, false, true} gives item 1 disabled but checked. For a report, the
// type and legend fields keep the state's defaults.
ChartReportViewMenuState ChartReportViewMenu(bool isReport, int32_t chartType, bool legend,
                                             const std::array<bool, 3>& typeAllowed) {
    ChartReportViewMenuState s;
    if (!isReport) {
        for (int i = 0; i < 3; ++i) {
            s.TypeVisible[i] = true;
            s.TypeEnabled[i] = typeAllowed[i];
            s.TypeChecked[i] = chartType == i;
        }
        s.LegendSepBarVisible = true;
        s.LegendVisible = true;
        s.LegendChecked = legend;
    }
    // The separator above Add to favourites shows only when a type or legend item shows above it.
    s.AddToFavoritesSepBarVisible = s.TypeVisible[0] || s.LegendVisible;
    s.AddToFavoritesVisible = true;
    s.CustomizeSepBarVisible = !isReport;
    s.CustomizeVisible = !isReport;
    // Print, its separator and Save are visible only for reports, while Customize is visible only
    // for charts.
    s.PrintSepBarVisible = s.PrintVisible = s.SaveVisible = isReport;
    return s;
}

// Returns the lowest-numbered reserved row of the kind, or 0 when the file has none.
int32_t FindReservedChartReportSubTypeNumber(int32_t attr) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE "
                                                             "ChartReportType=") + rt::Str(zelCRTReserved) +
                                                  QStringLiteral(" AND ChartReportSubTypeAttr=") + rt::Str(attr) +
                                                  QStringLiteral(" ORDER BY ChartReportSubTypeNumber"),
                                              dao::dbOpenSnapshot);
    const int32_t n = rs->EOF_() ? 0 : rt::CLng(rs->Fields(0));
    rs->Close();
    return n;
}

// A missing row returns false and leaves the menu as it was, so the pop-up is not shown.
bool PrepareChartReportViewMenu(int32_t number) {
    const std::optional<ChartReportRow> row = ReadChartReportRow(number);
    if (!row)
        return false;
    std::array<bool, 3> allowed{};
    // The library is asked about chart types only for charts. Reports leave every entry false.
    if (row->ChartOrReportType == 0)
        for (int i = 0; i < 3; ++i)
            allowed[i] = kindAllows(zelChartReportSubTypeIfCanBeChartType, row->Attr, i, row->Reserved());
    const ChartReportViewMenuState s = ChartReportViewMenu(row->ChartOrReportType != 0, row->ChartType, row->Legend, allowed);
    ViewMenu& m = viewMenu();
    for (int i = 0; i < 3; ++i) {
        m.ChartType[i]->setVisible(s.TypeVisible[i]);
        // The enabled and checked states of hidden type items are left as they were.
        if (s.TypeVisible[i]) {
            m.ChartType[i]->setEnabled(s.TypeEnabled[i]);
            m.ChartType[i]->setChecked(s.TypeChecked[i]);
        }
    }
    m.LegendSepBar->setVisible(s.LegendSepBarVisible);
    m.Legend->setVisible(s.LegendVisible);
    m.Legend->setChecked(s.LegendChecked);
    m.AddToFavoritesSepBar->setVisible(s.AddToFavoritesSepBarVisible);
    m.AddToFavorites->setVisible(s.AddToFavoritesVisible);
    m.CustomizeSepBar->setVisible(s.CustomizeSepBarVisible);
    m.Customize->setVisible(s.CustomizeVisible);
    m.PrintSepBar->setVisible(s.PrintSepBarVisible);
    m.Print->setVisible(s.PrintVisible);
    m.Save->setVisible(s.SaveVisible);
    return true;
}

void PopupChartReportView(frmMain& f, int window, int32_t reservedAttr, double x, double y) {
    if (!gDb)
        return;
    // Outside the details view, the current number becomes the view's reserved row, because every
    // menu command reads gCurrentChartReportSubTypeNumber. The number keeps that value after the
    // menu closes. Inside the details view, reservedAttr is not used.
    if (window != wndChartReportDetails) {
        const int32_t n = FindReservedChartReportSubTypeNumber(reservedAttr);
        // A file without the view's reserved row has nothing the menu could act on.
        if (n == 0)
            return;
        gCurrentChartReportSubTypeNumber = n;
    }
    if (!PrepareChartReportViewMenu(gCurrentChartReportSubTypeNumber))
        return;
    f.PopupMenu(f.mnuChartReportView, vbf::vbPopupMenuRightButton, x, y);
}

// The kind callback is called on every right-button release, so the menu follows what the view
// shows at that moment; 0 shows no menu. The connection ends with the control, but f is held by
// reference and must outlive it.
void ConnectReservedChartPopup(frmMain& f, int window, chart::ChartControl* control, std::function<int32_t()> attr) {
    QObject::connect(control, &chart::ChartControl::MouseUp, control,
                     [&f, window, control, attr = std::move(attr)](int button, int, double x, double y) {
                         if (!(button & 2))
                             return;
                         const int32_t kind = attr();
                         if (kind == 0)
                             return;
                         vbf::PictureBox* panel = f.picWindow(window);
                         PopupChartReportView(f, window, kind, panel->Left() + control->Left() + x,
                                              panel->Top() + control->Top() + y);
                     });
}

void ChangeChartType(int32_t number, int32_t chartType) {
    const std::optional<ChartReportRow> row = ReadChartReportRow(number);
    // The kind must allow the chart type, or nothing is written.
    if (!row || !kindAllows(zelChartReportSubTypeIfCanBeChartType, row->Attr, chartType, row->Reserved()))
        return;
    const bool written = writeSetting([&](rt::Variant&) {
        rt::Variant n(number);
        gZel.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, gDb, rsChartReportSubType, n, zelCRSTANone, zelCRTNone,
                                                 rt::Variant::missing(), zelCORTNone, chartType);
    });
    // Redraws from the row read before the write. Its number, kind and reserved state stay the
    // same, and the library reads the new chart type itself.
    if (written)
        redraw(*MainWindow(), *row);
}

void ChangeChartLegend(int32_t number, bool legend) {
    const std::optional<ChartReportRow> row = ReadChartReportRow(number);
    // The legend is allowed when the kind may be shown as a chart, which is form 0.
    if (!row || !kindAllows(zelChartReportSubTypeIfCanBeChartOrReportType, row->Attr, 0, row->Reserved()))
        return;
    const bool written = writeSetting([&](rt::Variant&) {
        rt::Variant n(number);
        gZel.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, gDb, rsChartReportSubType, n, zelCRSTANone, zelCRTNone,
                                                 rt::Variant::missing(), zelCORTNone, zelCHTNone, rt::Variant(legend));
    });
    if (!written)
        return;
    frmMain& f = *MainWindow();
    if (gCurrentWindow == wndChartReportDetails)
        UpdateChartReportDetailsWindow();
    // This picks the same control as redraw: the details chart when the row is not reserved or the
    // details view is current, and otherwise the view chart of its kind. No view chart means
    // nothing changes on screen.
    chart::ChartControl* c =
        !row->Reserved() || gCurrentWindow == wndChartReportDetails ? f.mscCRD(0) : reservedViewChart(f, row->Attr);
    if (c)
        c->setShowLegend(legend);
}

// Acts only on the current definition. The button index passed in is the new form: 0 for a chart,
// 1 for a report.
void ChangeChartOrReportType(int32_t chartOrReportType) {
    const std::optional<ChartReportRow> row = ReadChartReportRow(gCurrentChartReportSubTypeNumber);
    if (!row || !kindAllows(zelChartReportSubTypeIfCanBeChartOrReportType, row->Attr, chartOrReportType, row->Reserved()))
        return;
    const bool written = writeSetting([&](rt::Variant& n) {
        gZel.ModifyChartReportSubTypeTableRecord(zelMTRTEdit, gDb, rsChartReportSubType, n, zelCRSTANone, zelCRTNone,
                                                 rt::Variant::missing(), chartOrReportType);
    });
    if (!written)
        return;
    UpdateChartReportDetailsWindow();
    drawDetails(*MainWindow());
}

void ShowChartReportDetailsWindow(int32_t number) {
    frmMain& f = *MainWindow();
    // The global is set before the read, so it keeps the number even when the row is missing and
    // the window is left unchanged.
    gCurrentChartReportSubTypeNumber = number;
    const std::optional<ChartReportRow> row = ReadChartReportRow(number);
    if (!row)
        return;
    SetLabelCaption(f.lblTB(1), row->Name, true, 0, false, true);
    // File Print is enabled only for reports. The chart shows for form 0 and the rich text for any
    // other form.
    f.mnuFilePrint->setEnabled(row->ChartOrReportType != 0);
    f.mscCRD(0)->setVisible(row->ChartOrReportType == 0);
    f.rtfCRD(0)->setVisible(row->ChartOrReportType != 0);
    UpdateChartReportDetailsWindow();
    drawDetails(f);
    detailslist::LayOutShownView(wndChartReportDetails);
}

void UpdateChartReportDetailsWindow() {
    frmMain& f = *MainWindow();
    const std::optional<ChartReportRow> row = ReadChartReportRow(gCurrentChartReportSubTypeNumber);
    if (!row)
        return;
    // Any nonzero form counts as a report.
    const bool report = row->ChartOrReportType != 0;
    ViewMenu& m = viewMenu();
    f.mnuFilePrint->setEnabled(report);
    m.PrintSepBar->setVisible(report);
    m.Print->setVisible(report);
    m.Save->setVisible(report);
    // Whether the kind may also be shown in the other form.
    const bool both = kindAllows(zelChartReportSubTypeIfCanBeChartOrReportType, row->Attr, report ? 0 : 1, row->Reserved());
    // The button of the current form is shown down and the other one up.
    f.txcCRDChartOrReportType(report ? 1 : 0)->SetStatus(tarnix::txcDown);
    f.txcCRDChartOrReportType(report ? 0 : 1)->SetStatus(tarnix::txcUp);
    f.txcCRDChartOrReportType(0)->setVisible(both);
    f.txcCRDChartOrReportType(1)->setVisible(both);
    f.cmdCRD(2)->setVisible(report);
    // The mark and its label show only while the definition is customised.
    const bool customized = gRavlet().ChartReportHasBeenCustomized(rsChartReportSubType, gCurrentChartReportSubTypeNumber);
    f.imgCRD(0)->setVisible(customized);
    f.lblCRD(1)->setVisible(customized);
    f.cmdCRD(1)->setVisible(true);
}

void CustomizeShownChartReport() {
    frmMain& f = *MainWindow();
    try {
        // The controls are updated only when the library reports a change, so the customised mark
        // follows the change.
        if (gRavlet().CustomizeChartReport(gDb, rsChartReportSubType, gCurrentChartReportSubTypeNumber, f.mscCRD(0), f.rtfCRD(0)))
            UpdateChartReportDetailsWindow();
    } catch (const rt::Error& e) {
        // A cancel in the library's dialog shows no message.
        if (e.number() != zelENCancel)
            reportLibraryFailure(QStringLiteral("不能定制此图形报表。"), e);
    }
}

void AddShownChartReportToFavorites() {
    const std::optional<ChartReportRow> row = ReadChartReportRow(gCurrentChartReportSubTypeNumber);
    if (!row)
        return;
    try {
        // The copy takes the definition's own name and parameters.
        gRavlet().AddToFavorites(gDb, rsChartReportSubType, row->Number, row->Name, row->Parameter1, row->Parameter2);
    } catch (const rt::Error& e) {
        if (e.number() != zelENCancel)
            reportLibraryFailure(QStringLiteral("不能将此图形报表加入“我的最爱”。"), e);
    }
}

bool SaveChartReport() {
    frmMain& f = *MainWindow();
    const int pointer = f.MousePointer();
    f.setMousePointer(vbf::vbHourglass);
    vbf::CommonDialog* dlg = f.dlgPelora(0);
    // With CancelError set, cancelling the dialog throws. The throw is caught below and returns
    // false.
    dlg->CancelError = true;
    dlg->Filter = QStringLiteral("Lumarin报表文件(*.rtf)|*.rtf");
    dlg->Flags = vbf::cdlOFNOverwritePrompt | vbf::cdlOFNHideReadOnly | vbf::cdlOFNPathMustExist | vbf::cdlOFNExplorer |
                 vbf::cdlOFNLongNames;
    dlg->DialogTitle = QStringLiteral("保存报表");
    dlg->DefaultExt.clear();
    dlg->FileName.clear();
    try {
        dlg->ShowSave();
    } catch (const rt::Error&) {
        f.setMousePointer(pointer);
        return false;
    }
    // Pending events are processed before the file is written.
    vbf::DoEvents();
    const QString path = dlg->FileName;
    // An empty path saves nothing and returns false.
    if (path.isEmpty()) {
        f.setMousePointer(pointer);
        return false;
    }
    // The report goes to a new file beside the chosen one, which then takes the chosen name: an
    // existing file is replaced only by a complete report, and stays as it was when writing fails.
    bool saved = false;
    try {
        rt::ReplacingFile file(path, QStringLiteral("save"), true);
        f.rtfCRD(0)->SaveFile(file.temporaryPath());
        file.commit();
        saved = true;
    } catch (const rt::Error&) {
        saved = false;
    }
    f.setMousePointer(pointer);
    // A failed save leaves the chosen file as it was and shows a message that names the path.
    if (!saved)
        rt::MsgBox(QStringLiteral("不能保存报表文件“") + QDir::toNativeSeparators(path) +
                       QStringLiteral("”。请检查该文件夹是否可写入以及磁盘是否还有空间。"),
                   rt::vbExclamation, gAppTitle);
    return saved;
}

bool PrintChartReport() {
    frmMain& f = *MainWindow();
    vbf::CommonDialog* dlg = f.dlgPelora(1);
    dlg->CancelError = true;
    dlg->Flags = vbf::cdlPDReturnDC | vbf::cdlPDNoPageNums;
    // Printing only the selection is offered only while the rich text has a selected part.
    if (f.rtfCRD(0)->SelLength() != 0)
        dlg->Flags |= vbf::cdlPDSelection;
    try {
        dlg->ShowPrinter();
    } catch (const rt::Error&) {
        return false;
    }
    QPrinter* printer = dlg->printer();
    // The flags as the dialog left them choose between the selection and all pages.
    printer->setPrintRange((dlg->Flags & vbf::cdlPDSelection) ? QPrinter::Selection : QPrinter::AllPages);
    try {
        rt::HourglassCursor busy;
        f.rtfCRD(0)->SelPrint(*printer);
        return true;
    } catch (const rt::Error& e) {
        rt::MsgBox(QStringLiteral("不能打印此报表。") + e.description(), rt::vbExclamation, gAppTitle);
        return false;
    }
}

void UpdateChartReportMenuChecks() {
    frmMain& f = *MainWindow();
    // Groups that are hidden are skipped.
    for (int k : f.mnuChartReportType.indices()) {
        vbf::Menu* group = f.mnuChartReportType(k);
        if (!group->Visible())
            continue;
        for (QObject* o : group->children())
            if (auto* item = qobject_cast<vbf::Menu*>(o))
                item->setChecked(gCurrentWindow == wndChartReportDetails && !item->Tag().isEmpty() &&
                                 item->Tag().toInt() == gCurrentChartReportSubTypeNumber);
    }
}

namespace {
// A name field of the row a table recordset finds by its number; empty when there is none.
QString nameOf(const dao::RecordsetPtr& rs, int32_t number, const char* field, rt::Variant* parent = nullptr,
               const char* parentField = nullptr) {
    // Moves the given recordset's current record. On a miss the parent is left as it was, so
    // callers start it null and test it afterwards.
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->Seek(u"=", rt::Variant(number));
    if (rs->NoMatch())
        return {};
    if (parent && parentField)
        *parent = rs->Fields(parentField);
    return rt::CStr(rs->Fields(field));
}
} // namespace

QString ReservedFavoriteName(const ChartReportRow& row) {
    // Starts from the title and adds names from the outer record to the inner one, joined with
    // ':'. For example, title T, category A and subcategory B give "T:A:B". A missing parent drops
    // its part, while a missing inner record leaves an empty part such as "T:".
    QStringList parts{row.Title};
    rt::Variant up;
    switch (row.Attr) {
    case zelCRSTARESAccountBalance:
    case zelCRSTARESAccountPriceHistory:
        // The account parts come from the globals of the account view, not from a table lookup.
        parts << rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, gCurrentAccountType)) << gCurrentAccountName;
        break;
    case zelCRSTARESAccountItemPriceHistory: {
        const QString item = nameOf(rsAccountItem, gAccountItemDetailsNumber, "AccountItemName", &up, "AccountItemTypeNumber");
        if (!up.isNull())
            parts << nameOf(rsAccountItemType, rt::CLng(up), "AccountItemTypeName");
        parts << item;
        break;
    }
    case zelCRSTARESPayeeActivity: parts << nameOf(rsPayee, gPayeeDetailsNumber, "PayeeName"); break;
    case zelCRSTARESCategoryActivity:
        if (gCategoryDetailsRowType == 3 || gCategoryDetailsRowType == 6) {
            const QString sub = nameOf(rsSubCategory, gCategoryDetailsNumber, "SubCategoryName", &up, "CategoryNumber");
            if (!up.isNull())
                parts << nameOf(rsCategory, rt::CLng(up), "CategoryName");
            parts << sub;
        } else {
            parts << nameOf(rsCategory, gCategoryDetailsNumber, "CategoryName");
        }
        break;
    case zelCRSTARESClassificationActivity:
        if (gClassificationDetailsRowType == 3) {
            const QString sub = nameOf(rsClassificationSubItem, gClassificationDetailsNumber, "ClassificationSubItemName",
                                       &up, "ClassificationItemNumber");
            rt::Variant top;
            // With no item there is no classification to look up, so both outer parts are left
            // out.
            const QString item = up.isNull() ? QString()
                                             : nameOf(rsClassificationItem, rt::CLng(up), "ClassificationItemName", &top,
                                                      "ClassificationNumber");
            if (!top.isNull())
                parts << nameOf(rsClassification, rt::CLng(top), "ClassificationName");
            parts << item << sub;
        } else {
            const QString item = nameOf(rsClassificationItem, gClassificationDetailsNumber, "ClassificationItemName", &up,
                                        "ClassificationNumber");
            if (!up.isNull())
                parts << nameOf(rsClassification, rt::CLng(up), "ClassificationName");
            parts << item;
        }
        break;
    // The kinds not listed keep the definition's name and take no title.
    default: return row.Name;
    }
    return parts.join(QLatin1Char(':'));
}

void SetReservedChartTitleRefresher(int32_t attr, std::function<void()> refresh) {
    // One refresher per kind: setting one again replaces the earlier one. An empty function is
    // skipped when run.
    titleRefreshers()[attr] = std::move(refresh);
}

namespace {

// Add to favourites from the pop-up: a reserved view chart proposes its title and the record it
// shows; a definition of its own proposes its name and keeps its own parameters, so a copy shows
// the same record as the original.
void popupAddToFavorites() {
    const std::optional<ChartReportRow> row = ReadChartReportRow(gCurrentChartReportSubTypeNumber);
    if (!row)
        return;
    QString name = row->Name;
    rt::Variant p1 = row->Reserved() ? rt::Variant::null() : row->Parameter1;
    rt::Variant p2 = row->Reserved() ? rt::Variant::null() : row->Parameter2;
    // Only the kinds from account balance to classification activity take their view's record and
    // a built name. Other reserved rows get null parameters and their own name.
    if (row->Reserved() && row->Attr >= zelCRSTARESAccountBalance && row->Attr <= zelCRSTARESClassificationActivity) {
        std::tie(p1, p2) = reservedParameters(row->Attr);
        name = ReservedFavoriteName(*row);
    }
    try {
        gRavlet().AddToFavorites(gDb, rsChartReportSubType, row->Number, name, p1, p2);
    } catch (const rt::Error& e) {
        if (e.number() != zelENCancel)
            reportLibraryFailure(QStringLiteral("不能将此图形报表加入“我的最爱”。"), e);
    }
}

void popupCustomize() {
    frmMain& f = *MainWindow();
    const std::optional<ChartReportRow> row = ReadChartReportRow(gCurrentChartReportSubTypeNumber);
    if (!row)
        return;
    // Same rule as redraw: a row that is not reserved, or any row while the details view is
    // current, is customised in the details controls.
    const bool inDetails = !row->Reserved() || gCurrentWindow == wndChartReportDetails;
    rt::Variant p1 = rt::Variant::null(), p2 = rt::Variant::null();
    if (!inDetails)
        std::tie(p1, p2) = reservedParameters(row->Attr);
    try {
        const bool changed = gRavlet().CustomizeChartReport(gDb, rsChartReportSubType, row->Number,
                                                            inDetails ? f.mscCRD(0) : reservedViewChart(f, row->Attr),
                                                            inDetails ? f.rtfCRD(0) : nullptr, p1, p2);
        if (!changed)
            return;
        if (gCurrentWindow == wndChartReportDetails)
            UpdateChartReportDetailsWindow();
        else if (row->Reserved()) {
            // Account price history shares the refresher of account balance, and every other kind
            // looks up its own.
            const auto it = titleRefreshers().find(row->Attr == zelCRSTARESAccountPriceHistory ? zelCRSTARESAccountBalance : row->Attr);
            if (it != titleRefreshers().end() && it->second)
                it->second();
        }
    } catch (const rt::Error& e) {
        if (e.number() != zelENCancel)
            reportLibraryFailure(QStringLiteral("不能定制此图形报表。"), e);
    }
}

// Items are created under mnuChartReportView in call order, which is their order in the menu.
// Index -1 marks an item that is not part of a control array.
vbf::Menu* menuItem(frmMain& f, const char* name, const char* caption, int index = -1) {
    auto* m = new vbf::Menu(f.mnuChartReportView, QString::fromUtf8(caption));
    m->setName(QString::fromLatin1(name));
    if (index >= 0)
        m->setIndex(index);
    f.registerControlPublic(QString::fromLatin1(name), index, m);
    return m;
}

const ViewInstaller installModChartReportDetails([](frmMain& f) {
    ViewMenu& m = viewMenu();
    const char* const types[] = {"线型(&L)", "柱型(&B)", "饼型(&P)"};
    for (int i = 0; i < 3; ++i) {
        m.ChartType[i] = menuItem(f, "mnuChartReportViewChartType", types[i], i);
        QObject::connect(m.ChartType[i], &vbf::Menu::Click, &f, [i] {
            // Clicking the type that is already checked writes nothing.
            if (!viewMenu().ChartType[i]->Checked())
                ChangeChartType(gCurrentChartReportSubTypeNumber, i);
        });
    }
    m.LegendSepBar = menuItem(f, "mnuChartReportViewLegendSepBar", "-");
    m.Legend = menuItem(f, "mnuChartReportViewLegend", "显示图例(&E)");
    m.AddToFavoritesSepBar = menuItem(f, "mnuChartReportViewAddToFavoritesSepBar", "-");
    m.AddToFavorites = menuItem(f, "mnuChartReportViewAddToFavorites", "加入“我的最爱”(&A)...");
    m.CustomizeSepBar = menuItem(f, "mnuChartReportViewCustomizeSepBar", "-");
    m.Customize = menuItem(f, "mnuChartReportViewCustomize", "定制(&C)...");
    m.PrintSepBar = menuItem(f, "mnuChartReportViewPrintSepBar", "-");
    m.Print = menuItem(f, "mnuChartReportViewPrint", "打印(&P)...");
    m.Save = menuItem(f, "mnuChartReportViewSave", "保存报表(&S)...");
    QObject::connect(m.Legend, &vbf::Menu::Click, &f,
                     [] { ChangeChartLegend(gCurrentChartReportSubTypeNumber, !viewMenu().Legend->Checked()); });
    QObject::connect(m.AddToFavorites, &vbf::Menu::Click, &f, [] { popupAddToFavorites(); });
    QObject::connect(m.Customize, &vbf::Menu::Click, &f, [] { popupCustomize(); });
    QObject::connect(m.Print, &vbf::Menu::Click, &f, [] { PrintChartReport(); });
    QObject::connect(m.Save, &vbf::Menu::Click, &f, [] { SaveChartReport(); });
    // File Print prints only while the details view is current.
    QObject::connect(f.mnuFilePrint, &vbf::Menu::Click, &f, [] {
        if (gCurrentWindow == wndChartReportDetails)
            PrintChartReport();
    });

    f.viewHooks[wndChartReportDetails].show = [](const rt::Variant& k1, const rt::Variant&, const rt::Variant&) {
        // The first key is the definition number.
        ShowChartReportDetailsWindow(rt::CLng(k1));
    };
    f.updateChartReportMenuChecks = [] { UpdateChartReportMenuChecks(); };

    // The cmdCRD buttons are 0 Customize, 1 Add to favourites and 2 Save.
    f.cmdCRD.on(&vbf::CommandButton::Click, &f, [](int index) {
        switch (index) {
        case 0: CustomizeShownChartReport(); break;
        case 1: AddShownChartReportToFavorites(); break;
        case 2: SaveChartReport(); break;
        default: break;
        }
    });
    f.cmdCRD.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) { gWindowFocus[wndChartReportDetails] = f.cmdCRD(index); });
    f.mscCRD.on(&chart::ChartControl::GotFocus, &f, [&f](int) { gWindowFocus[wndChartReportDetails] = f.mscCRD(0); });
    f.rtfCRD.on(&chart::RichTextControl::GotFocus, &f, [&f](int) { gWindowFocus[wndChartReportDetails] = f.rtfCRD(0); });
    f.txcCRDChartOrReportType.on(&TxButton::MouseDown, &f, [&f](int index, short& button, short&, float&, float&) {
        // The index of the pressed button is the new form, written only when that button is not
        // already down.
        if ((button & 1) && f.txcCRDChartOrReportType(index)->Status() != tarnix::txcDown)
            ChangeChartOrReportType(index);
    });
    f.txcCRDChartOrReportType.on(&TxButton::GotFocus, &f, [&f](int) { f.FocusCurrentWindow(); });
    // Turns a position inside the chart or rich text into a form position. Attribute 0 is passed
    // because PopupChartReportView ignores it in the details view.
    const auto popupAt = [&f](QWidget* over, double x, double y) {
        const double left = f.picWindow(wndChartReportDetails)->Left() + vbf::Control::of(over)->Left();
        const double top = f.picWindow(wndChartReportDetails)->Top() + vbf::Control::of(over)->Top();
        PopupChartReportView(f, wndChartReportDetails, 0, left + x, top + y);
    };
    f.mscCRD.on(&chart::ChartControl::MouseUp, &f, [&f, popupAt](int index, int button, int, double x, double y) {
        if (index != 0 || !(button & 2))
            return;
        popupAt(f.mscCRD(0), x, y);
        // When the chart is hidden because a report is shown, focus moves to the rich text.
        if (!f.mscCRD(0)->isVisible())
            f.rtfCRD(0)->setFocus();
    });
    f.rtfCRD.on(&chart::RichTextControl::MouseUp, &f, [&f, popupAt](int index, int button, int, double x, double y) {
        if (index == 0 && (button & 2))
            popupAt(f.rtfCRD(0), x, y);
    });
});

} // namespace
