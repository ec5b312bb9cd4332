/*
 * Drives the payee details view: on show it records the payee number and a row type in globals,
 * titles the view, stacks the nine text boxes under the rename button, loads the payee's fields,
 * fills the shared transaction list with that payee's type 0 and 1 records and draws the activity
 * chart. Each box writes back on LostFocus through CommitPayeeField, which sends only its own
 * field. Transaction edits, flags, voids and moves go through detailslist and then
 * RefreshPayeeDetailsTransactions, which redoes just the selected row. A static ViewInstaller
 * binds the list to the main window's grids and wires the grid, chart, button and box events.
 */
#include <QPointer>
#include "pelora/views/modPayeeDetails.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modDetailsList.h"
#include "pelora/views/frmModifyPayee.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace modPayeeDetails {

namespace {
// Each function below reaches the main window through this, so it expects MainWindow() to be set
// when called.
frmMain& F() { return *MainWindow(); }

// The nine fields of the boxes txtPD(0..8), in order.
const char* const kFields[9] = {"Province", "City", "Address", "PC", "PhoneNumber", "BankName", "AccountNames", "Accounts", "Comment"};

detailslist::TxList& list() {
    // A function-local static, so the list exists before the installer fills in its grid fields
    // and is the same object that Transactions() hands out.
    static detailslist::TxList l;
    return l;
}

void showChart() {
    // The caption in lblPD(12) is set first, then the reserved chart is drawn into mscPD(0), keyed
    // by the current payee with the second key left missing.
    F().lblPD(12)->setCaption(detailslist::ReservedChartTitle(zelCRSTARESPayeeActivity));
    detailslist::DrawReservedChart(zelCRSTARESPayeeActivity, F().mscPD(0), rt::Variant(gPayeeDetailsNumber),
                                   rt::Variant::missing());
}

void arrange() {
    frmMain& f = F();
    // Stacking starts 60 units below the rename button; e.g. a button with top 120 and height 360
    // puts txtPD(0) at 540, and each later box follows its predecessor's height plus 60.
    double y = f.cmdPD(0)->Top() + f.cmdPD(0)->Height() + 60;
    for (int k = 0; k <= 8; ++k) {
        vbf::TextBox* box = f.txtPD(k);
        vbf::Label* label = f.lblPD(k + 2);
        // Boxes 2 and 8 centre their labels on the heights of boxes 1 and 7 instead of their own,
        // while y still advances by the box's own height.
        const double h = k == 2 ? f.txtPD(1)->Height() : k == 8 ? f.txtPD(7)->Height() : box->Height();
        label->Move(label->Left(), y + (h - label->Height()) / 2);
        box->Move(box->Left(), y);
        y += box->Height() + 60;
    }
}

void showFields() {
    frmMain& f = F();
    // When the payee is not found, each box is cleared instead of keeping the previous payee's
    // text.
    const bool found = viewrec::Seek(rsPayee, gPayeeDetailsNumber);
    for (int k = 0; k <= 8; ++k) {
        const QString text = found ? viewrec::Text(rsPayee, kFields[k]) : QString();
        vbf::TextBox* box = f.txtPD(k);
        box->setText(text);
        // CanLeavePayeeDetails reads DataChanged, so text put in by loading must not leave the
        // flag set.
        box->setDataChanged(false);
        box->setSelStart(0);
        box->setSelLength(text.size());
    }
}

// The category cell of a transaction: "category" or "category:subcategory".
QString categoryText(int32_t record) {
    if (!viewrec::Seek(rsTransactionRecord, record))
        return {};
    const auto category = viewrec::Long(rsTransactionRecord, "CategoryNumber");
    if (!category)
        return {};
    const auto sub = viewrec::Long(rsTransactionRecord, "SubCategoryNumber");
    QString text = viewrec::TextOf(rsCategory, *category, "CategoryName");
    // The subcategory is appended only if it exists and is filed under the same category; e.g.
    // category 4 with a subcategory of category 7 shows just the category name.
    if (sub && viewrec::Seek(rsSubCategory, *sub) && rt::CLng(rsSubCategory->Fields("CategoryNumber")) == *category)
        text += QLatin1Char(':') + viewrec::Text(rsSubCategory, "SubCategoryName");
    return text;
}
} // namespace

detailslist::TxList& Transactions() { return list(); }

void ShowPayeeDetailsTitle() {
    const QString name = viewrec::TextOf(rsPayee, gPayeeDetailsNumber, "PayeeName");
    SetLabelCaption(F().lblTB(1), name, true, 0, false, true);
    SetLabelCaption(F().lblPD(1), name, true, 0, false, true);
    showChart();
}

void ShowPayeeDetailsWindow(int32_t payeeNumber) {
    // Connected once for each main window made.
    static QPointer<QObject> editMenuConnectedTo;
    // The pointer is set only when the first menu connection succeeds, so a failed connect is
    // retried on the next show; QPointer turns null when the window is destroyed, so a new main
    // window compares unequal and is wired again.
    if (editMenuConnectedTo != MainWindow()) {
        if (detailslist::ConnectEditMenuItem("mnuPDE", 1, [] {
                if (!detailslist::DeferWhilePopup("mnuPDE", 1))
                    EditTransaction();
            }))
            editMenuConnectedTo = MainWindow();
        detailslist::ConnectEditMenuItem("mnuPDE", 15, [] { MoveTransaction(); });
        detailslist::ConnectGoToItems("mnuPDE", 3, false);
        for (int flag = 0; flag <= 2; ++flag)
            detailslist::ConnectEditMenuItem("mnuPDEMarkAsFlag", flag, [flag] { SetFlag(flag); });
        detailslist::ConnectEditMenuItem("mnuPDEMarkAsVoid", -1, [] { ToggleVoid(); });
    }
    // Row type 0 means nothing is remembered; a first show or a change of payee sets it to 1, the
    // payee row kind of the payees-and-categories list.
    if (payeeNumber != gPayeeDetailsNumber || gPayeeDetailsRowType == 0) {
        gPayeeDetailsNumber = payeeNumber;
        gPayeeDetailsRowType = 1;
    }
    ShowPayeeDetailsTitle();
    arrange();
    showFields();
    // Only transaction record types 0 and 1 of this payee are listed; SqlNumber renders the number
    // into the SQL text.
    detailslist::Fill(list(), QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType= 0 OR "
                                             "TransactionRecordType= 1) AND PayeeNumber=") +
                                  modPayeesAndCategories::SqlNumber(gPayeeDetailsNumber));
    showChart();
    // The menu hook may be unset, so it is tested before the call.
    if (F().updateViewEditMenu)
        F().updateViewEditMenu(false);
}

bool CommitPayeeField(int index) {
    // An index outside 0..8 names no box and is reported as success.
    if (index < 0 || index > 8)
        return true;
    return detailslist::CommitBox(
        F().txtPD(index), wndPayeeDetails,
        [index](const QString& text) {
            rt::Variant n(gPayeeDetailsNumber);
            // Only slot index gets the text; the other eight stay missing, e.g. index 3 sends the
            // new text in the PC position and nothing else.
            std::array<rt::Variant, 9> values;
            values.fill(rt::Variant::missing());
            values[index] = rt::Variant(text);
            gZel.ModifyPayeeTableRecord(zelMTRTEdit, gDb, rsPayee, n, rt::Variant::missing(), values[0], values[1],
                                        values[2], values[3], values[4], values[5], values[6], values[7], values[8]);
        },
        QStringLiteral("不能更改收付人信息。请与程序开发商联系。"),
        [index]() -> std::optional<QString> {
            // The reread callback gives nullopt when the payee row is gone, otherwise the stored
            // text of the same field.
            if (!viewrec::Seek(rsPayee, gPayeeDetailsNumber))
                return std::nullopt;
            return viewrec::Text(rsPayee, kFields[index]);
        });
}

bool CanLeavePayeeDetails() {
    frmMain& f = F();
    vbf::Control* active = vbf::Screen::ActiveControl();
    // For each changed box, moving focus to cmdPD(0) fires its LostFocus commit; BoxesOffered
    // shows whether that commit ran. If the count did not move, the index goes into cmdPD(1)'s Tag
    // and setValue(true) triggers its Click, which commits that index. Focus then returns to the
    // control active on entry, and the result is true in every case.
    for (int i = 0; i <= 8; ++i) {
        if (!f.txtPD(i)->DataChanged())
            continue;
        const int offered = detailslist::BoxesOffered();
        f.cmdPD(0)->setFocus();
        // Leaving the box may have offered it already (and told the user of a refusal).
        if (detailslist::BoxesOffered() == offered) {
            f.cmdPD(1)->setTag(QString::number(i));
            f.cmdPD(1)->setValue(true);
        }
    }
    if (active)
        active->widget()->setFocus();
    return true;
}

void RenamePayee() {
    auto* d = new frmModifyPayee;
    d->PayeeNumber = gPayeeDetailsNumber;
    // The modal show returns once the dialog closes; Cancel is read before Unload, and the title
    // is redrawn only when the dialog was not cancelled.
    d->Show(vbf::vbModal, MainWindow());
    const bool done = !d->Cancel;
    vbf::Unload(d);
    if (done)
        ShowPayeeDetailsTitle();
}

bool FitPayeeDetailsCategoryColumn(int mode) { return detailslist::FitElasticColumn(list(), mode); }

void RefreshPayeeDetailsTransactions(int modifyType) {
    // Only edits are handled; any other modify type returns at once, before the menu update.
    if (modifyType != zelMTRTEdit)
        return;
    detailslist::TxList& l = list();
    vbf::FlexGrid* g = l.grid;
    const int row = detailslist::SelectedRow(g);
    if (row < 0)
        return;
    const detailslist::NoRedraw quiet(g);
    try {
        const int32_t n = g->RowData(row);
        std::optional<int32_t> keep;
        // The row is kept only if the record still exists and still belongs to this payee; an edit
        // that moved it to another payee drops it from the list.
        if (viewrec::Seek(rsTransactionRecord, n)) {
            const auto payee = viewrec::Long(rsTransactionRecord, "PayeeNumber");
            if (payee && *payee == gPayeeDetailsNumber)
                keep = n;
        }
        // Every row of the record is removed and at most one fresh row is added back, so a changed
        // date, amount or flag is redrawn from the database.
        detailslist::RemoveRowsOf(l, n);
        if (keep)
            detailslist::AddRow(l, n);
        // Mode 1 is passed when a row was added back, 0 when the row was only removed.
        detailslist::FitElasticColumn(l, keep ? 1 : 0);
        detailslist::SortAndSelect(l, keep);
        detailslist::ShowTotal(l);
        showChart();
    } catch (const rt::Error&) {
    }
    // Reached after a swallowed error too, so the menu state follows whatever the list now holds.
    if (F().updateViewEditMenu)
        F().updateViewEditMenu(false);
}

void EditTransaction() {
    if (detailslist::EditTransaction(list()))
        RefreshPayeeDetailsTransactions(zelMTRTEdit);
}

bool SetFlag(int32_t flag) {
    return detailslist::SetFlag(list(), flag, [] { RefreshPayeeDetailsTransactions(zelMTRTEdit); });
}

bool ToggleVoid() {
    return detailslist::ToggleVoid(list(), [] { RefreshPayeeDetailsTransactions(zelMTRTEdit); });
}

bool MoveTransaction() {
    if (!detailslist::MoveTransaction(list()))
        return false;
    RefreshPayeeDetailsTransactions(zelMTRTEdit);
    return true;
}

namespace {
// Runs with the main window to point the shared list at the view's grids and label and to connect
// the view's events.
const ViewInstaller installModPayeeDetails([](frmMain& f) {
    detailslist::TxList& l = list();
    l.grid = f.msgPD(1);
    l.header = f.msgPD(0);
    l.totalLabel = f.lblPD(15);
    l.window = wndPayeeDetails;
    l.withWholeColumn = false;
    l.payeeRule = true;
    l.elasticSample = QStringLiteral("类别X");
    l.elasticText = categoryText;
    // The first view key is taken as the payee number; the other two keys are ignored.
    f.viewHooks[wndPayeeDetails].show = [](const rt::Variant& k1, const rt::Variant&, const rt::Variant&) {
        ShowPayeeDetailsWindow(rt::CLng(k1));
        detailslist::LayOutShownView(wndPayeeDetails);
    };
    f.viewHooks[wndPayeeDetails].canLeave = [] { return CanLeavePayeeDetails(); };
    detailslist::ConnectCompare(l.grid, detailslist::CompareTransactions);
    vbf::FlexGrid* g = l.grid;
    QObject::connect(g, &vbf::FlexGrid::DblClick, g, [g] {
        if (detailslist::SelectedRow(g) >= 0)
            EditTransaction();
    });
    QObject::connect(g, &vbf::FlexGrid::KeyPress, g, [g](int& key) {
        // Key code 13 (Enter) on a selected row opens the same edit as a double click.
        if (key == 13 && detailslist::SelectedRow(g) >= 0)
            EditTransaction();
    });
    detailslist::ConnectListEvents(g, wndPayeeDetails);
    ConnectReservedChartPopup(f, wndPayeeDetails, f.mscPD(0), [] { return zelCRSTARESPayeeActivity; });
    QObject::connect(f.mscPD(0), &chart::ChartControl::GotFocus, &f, [&f] { gWindowFocus[wndPayeeDetails] = f.mscPD(0); });
    SetReservedChartTitleRefresher(zelCRSTARESPayeeActivity, [] {
        F().lblPD(12)->setCaption(detailslist::ReservedChartTitle(zelCRSTARESPayeeActivity));
    });
    QObject::connect(f.cmdPD(0), &vbf::CommandButton::Click, f.cmdPD(0), [] { RenamePayee(); });
    QObject::connect(f.cmdPD(0), &vbf::CommandButton::GotFocus, f.cmdPD(0), [] { gWindowFocus[wndPayeeDetails] = F().cmdPD(0); });
    // The Tag read here is the box index stored by CanLeavePayeeDetails.
    QObject::connect(f.cmdPD(1), &vbf::CommandButton::Click, f.cmdPD(1), [] { CommitPayeeField(F().cmdPD(1)->Tag().toInt()); });
    for (int i = 0; i <= 8; ++i) {
        vbf::TextBox* box = f.txtPD(i);
        QObject::connect(box, &vbf::TextBox::GotFocus, box, [box] { gWindowFocus[wndPayeeDetails] = box; });
        QObject::connect(box, &vbf::TextBox::LostFocus, box, [i] { CommitPayeeField(i); });
    }
    // Wraps the earlier fitting hook: the payee category column routine is claimed here and
    // reported as handled even with no open database, other routines go to the earlier hook, or
    // give false when none was set.
    auto previous = f.layoutHost().viewFitting;
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::PayeeDetailsCategoryColumn) {
            if (gDb)
                FitPayeeDetailsCategoryColumn(mode);
            return true;
        }
        return previous ? previous(routine, mode, arg) : false;
    };
});
} // namespace

} // namespace modPayeeDetails
