/*
 * The view of one account item: its name and type, up to four editable fields chosen by the item
 * type, the quantity held with its latest price and value, a price-history chart, and a sorted
 * list of the item's transactions. ShowAccountItemDetailsWindow stores the item number in
 * gAccountItemDetailsNumber, and every other routine seeks rsAccountItem again by that number, so
 * it is the state they all share. Each box is committed alone through txtAID_LostFocus, which the
 * leave check also drives through the hidden button cmdAID(1). The installer at the end wires the
 * view hooks, control events, Edit menu items and the layout fitting chain into the main form.
 */
#include "pelora/views/modAccountItemDetails.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/ViewInstaller.h"
#include "pelora/menus/modEditMenuApply.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/views/frmModifyAccountItem.h"
#include "pelora/views/modAccountDetails.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modDetailsList.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/clsRavlet.h"

#include <array>

namespace modAccountItemDetails {

namespace {
// The stored field behind each box txtAID(0..3), in box order; the item type's attribute decides
// whether each one shows and what its caption says.
const std::array<const char*, 4> kFields = {"AccountItemCode", "ParValue", "MaturityDate", "Comment"};
// A hidden grid column holding the record number of the transaction that owns the row: the row's
// own record, or for a split part the transaction it belongs to.
constexpr int kOwnerCol = 6;

frmMain& form() { return *MainWindow(); }
vbf::FlexGrid* list() { return form().msgAID(1); }

// Positions rsAccountItem on the current item; every routine that reads the item calls this first
// and stops when it returns false, because the number may no longer be in the file.
bool seekItem() {
    rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItem->Seek(u"=", rt::Variant(gAccountItemDetailsNumber));
    return !rsAccountItem->NoMatch();
}

// Follows rsAccountItem's current record to its type, so seekItem must succeed first.
void seekItemType() {
    rsAccountItemType->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItemType->Seek(u"=", rsAccountItem->Fields("AccountItemTypeNumber"));
}

QString textOf(const rt::Variant& v) { return v.isNull() ? QString() : rt::CStr(v); }

// Shortens text to the current width of column col in the list's font, through the library's
// LimitedStr.
QString fitted(const QString& text, int col) {
    return gZel.LimitedStr(text, list()->font(), float(list()->ColWidth(col)), true, 1, false, true);
}

void selectAll(vbf::TextBox* box) {
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
}

// Column 1 gets the account name of the row's transaction, fitted to the column's width; it is
// empty when the record, its account number or the account is missing. It is refitted for every
// row whenever that column's width changes.
void fitAccountCell(int row) {
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(list()->RowData(row)));
    QString name;
    if (!rsTransactionRecord->NoMatch() && !rsTransactionRecord->Fields("AccountNumber").isNull()) {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccount->Seek(u"=", rsTransactionRecord->Fields("AccountNumber"));
        if (!rsAccount->NoMatch())
            name = rt::CStr(rsAccount->Fields("AccountName"));
    }
    list()->setTextMatrix(row, 1, fitted(name, 1));
}

// Fills columns 0 and 2 to 5 from the transaction record whose number is the row data; a row whose
// record is gone is left as it is. Column 1 is filled by fitAccountCell.
void fillRow(int row) {
    vbf::FlexGrid* g = list();
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(g->RowData(row)));
    if (rsTransactionRecord->NoMatch())
        return;
    const auto& t = rsTransactionRecord;
    const rt::Variant date = t->Fields("TransactionDate");
    const int32_t recordType = rt::CLng(t->Fields("TransactionRecordType"));
    const int32_t type = rt::CLng(t->Fields("TransactionType"));
    const rt::Variant quantity = t->Fields("Quantity"), price = t->Fields("Price"), total = t->Fields("Total");
    // The account's basic type chooses the transaction type's name; it stays 0 when the record has
    // no account or the account is missing.
    int32_t basic = 0;
    if (!t->Fields("AccountNumber").isNull()) {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccount->Seek(u"=", t->Fields("AccountNumber"));
        if (!rsAccount->NoMatch())
            basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, rt::CLng(rsAccount->Fields("AccountType"))));
    }
    // A date on or after 31 Dec 9999 is shown blank, like a missing one.
    const bool noDate = date.isNull() || rt::CDate(date) >= rt::DateSerial(9999, 12, 31);
    g->setTextMatrix(row, 0, noDate ? QString() : rt::CStr(rt::Format(date, gDateFormat)));
    g->setTextMatrix(row, 2, rt::CStr(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, type, basic,
                                                                              QString(), false)));
    g->setTextMatrix(row, 3, quantity.isNull() ? QString() : fitted(rt::CStr(FormatQuantity(rt::CDbl(quantity))), 3));
    g->setTextMatrix(row, 4, price.isNull() ? QString() : fitted(rt::CStr(rt::Format(price, QStringLiteral("#,##0.00####"))), 4));
    // With bit 1 of the record type set, the amount column shows the void marker instead of the
    // total: type 5 (bits 4 and 1) shows the marker, while type 4 shows the total.
    const QString amount = (recordType & 1) ? QStringLiteral("*作废*")
                                            : (total.isNull() ? QString() : rt::CStr(rt::Format(total, QStringLiteral("#,##0.00"))));
    g->setTextMatrix(row, 5, fitted(amount, 5));
}

// With bit 4 of recordType set, the record is a split part, and its owner is the transaction the
// split info names for it; when no split info matches, the owner stays the record itself.
void addRow(int32_t record, int32_t recordType) {
    int32_t owner = record;
    if (recordType & 4) {
        rsSplitTransactionInfo->setIndex(QStringLiteral("SplitTransactionRecordNumberIndex"));
        rsSplitTransactionInfo->Seek(u"=", rt::Variant(record));
        if (!rsSplitTransactionInfo->NoMatch())
            owner = rt::CLng(rsSplitTransactionInfo->Fields("TransactionRecordNumber"));
    }
    vbf::FlexGrid* g = list();
    // The old row count is the index of the row that setRows adds at the end.
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowData(row, record);
    g->setTextMatrix(row, kOwnerCol, QString::number(owner));
    fillRow(row);
}

// The list's order: date, transaction type, record number.
void compareRows(int r1, int r2, int& cmp) {
    // Each key seeks the row's record again, which moves rsTransactionRecord; the record number
    // breaks ties, so rows with the same date and type still have one fixed order.
    const auto key = [](int row) {
        rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
        rsTransactionRecord->Seek(u"=", rt::Variant(list()->RowData(row)));
        return std::tuple<double, int32_t, int32_t>(rt::CDate(rsTransactionRecord->Fields("TransactionDate")).serial,
                                                    rt::CLng(rsTransactionRecord->Fields("TransactionType")),
                                                    list()->RowData(row));
    };
    const auto a = key(r1), b = key(r2);
    // Tuples compare field by field: on the same date, type 3 sorts before type 7, giving -1.
    cmp = a < b ? -1 : (b < a ? 1 : 0);
}

// True only when the list has rows beyond the fixed ones and the current row is one of them.
bool hasDataRow() {
    vbf::FlexGrid* g = list();
    return g->Rows() > g->FixedRows() && g->Row() >= g->FixedRows() && g->Row() <= g->Rows() - 1;
}

// The row's own record (a split part itself), or nothing without a data row.
std::optional<int32_t> selectedRecord() {
    if (!hasDataRow())
        return std::nullopt;
    return list()->RowData(list()->Row());
}

// After an edit, move, flag or void of the selected row's transaction: the figures, the rows and
// the chart are read again from the file and the row is selected again.
void refreshAccountItemTransaction() {
    // The selection is read before the refill, because the refill clears the grid and selects the
    // first data row.
    const std::optional<int32_t> selected = selectedRecord();
    ShowAccountItemDetailsValues();
    FillAccountItemDetailsTransactionList();
    if (!selected)
        return;
    // When the record no longer appears in the list, the first data row chosen by the refill stays
    // selected.
    for (int r = list()->FixedRows(); r < list()->Rows(); ++r)
        if (list()->RowData(r) == *selected) {
            SelectGridRow(0, list(), gGridEventsEnabled, true, r);
            break;
        }
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

// The whole transaction of the selected row (the parent of a split part) in the transaction edit
// dialog.
void editSelectedTransaction() {
    if (!hasDataRow())
        return;
    // The owner column is used rather than the row data, so a split part opens its whole parent
    // transaction.
    if (detailslist::EditTransactionRecord(list()->TextMatrix(list()->Row(), kOwnerCol).toInt()))
        refreshAccountItemTransaction();
}

// Moving, flagging and voiding act on the row's own record: a split part alone.
void moveSelectedTransaction() {
    if (const auto r = selectedRecord(); r && detailslist::MoveTransactionRecord(*r, true))
        refreshAccountItemTransaction();
}

// The refresh is passed as a callback, so it runs only through MarkFlag.
void markSelectedTransaction(int32_t flag) {
    if (const auto r = selectedRecord())
        detailslist::MarkFlag(*r, flag, detailslist::FlagSide::Own, refreshAccountItemTransaction);
}

void voidSelectedTransaction() {
    if (const auto r = selectedRecord())
        detailslist::ToggleRecordVoid(*r, refreshAccountItemTransaction);
}

// Index 1 edits unless DeferWhilePopup takes the click, and 11 moves. Indexes 3 to 7 open another
// view for the key in the item's Tag: 3 and 4 the account register, 5 payee details, 6 category
// details with the key first, 7 category details with the key second. Any other index, a missing
// item or an empty Tag does nothing.
void mnuAIDE_Click(frmMain& f, int index) {
    if (index == 1) {
        if (!detailslist::DeferWhilePopup("mnuAIDE", 1))
            editSelectedTransaction();
        return;
    }
    if (index == 11) {
        moveSelectedTransaction();
        return;
    }
    if (index < 3 || index > 7)
        return;
    auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuAIDE"), index));
    if (!m || m->Tag().isEmpty())
        return;
    // The Tag is read with toInt, so text that is not a number becomes key 0.
    const rt::Variant key(m->Tag().toInt()), none = rt::Variant::null();
    if (index <= 4)
        f.GotoWindow(wndAccountRegister, key, none, none, false);
    else if (index == 5)
        f.GotoWindow(wndPayeeDetails, key, none, none, false);
    else if (index == 6)
        f.GotoWindow(wndCategoryDetails, key, none, none, false);
    else
        f.GotoWindow(wndCategoryDetails, none, key, none, false);
}

// Shows the stored value of box i, unchanged.
void fillBox(int i) {
    vbf::TextBox* box = form().txtAID(i);
    const char* const fields[4] = {"AccountItemCode", "ParValue", "MaturityDate", "Comment"};
    const rt::Variant v = rsAccountItem->Fields(fields[i]);
    // The par value is shown grouped with two decimals and the maturity date in the global date
    // format; the code, the comment and any null value are shown as text.
    if (!v.isNull() && i == 1)
        box->setText(rt::CStr(rt::Format(v, QStringLiteral("#,##0.00"))));
    else if (!v.isNull() && i == 2)
        box->setText(rt::CStr(rt::Format(v, gDateFormat)));
    else
        box->setText(textOf(v));
    // Clearing DataChanged marks the box as matching the file, so its focus loss and the leave
    // check skip it.
    box->setDataChanged(false);
    selectAll(box);
}

// A write the library refused is reported once; the box falls back to what the file keeps (or,
// when the item cannot be read any more, to what it showed before the edit), so that the view can
// be left and no text is shown as stored that is not.
void writeRefused(int index) {
    rt::MsgBox(QStringLiteral("不能保存此投资项目的信息。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    // The seek may throw when the item can no longer be read; the box is then reverted instead.
    try {
        if (seekItem()) {
            fillBox(index);
            return;
        }
    } catch (const rt::Error&) {
    }
    form().txtAID(index)->RevertChanges();
}
} // namespace

// Keeps the longest prefix whose code-page-936 length is at most maxBytes, never splitting a
// surrogate pair; a character that cannot be measured ends the text there. With maxBytes 5, "ab汉字"
// gives "ab汉": 1+1+2 bytes fit, and 字 would make 6. A limit of 0 or less returns the text
// unchanged.
QString FitToBytes936(const QString& text, int maxBytes) {
    if (maxBytes <= 0)
        return text;
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate at the very end of the text is measured alone.
        const int step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const auto n = rt::tryLenB936(QStringView(text).mid(i, step));
        if (!n || bytes + *n > maxBytes)
            break;
        bytes += *n;
        out += text.mid(i, step);
        // Together with the loop's ++i, this skips both halves of a pair.
        i += step - 1;
    }
    return out;
}

// Empty text is accepted and marked empty, which clears the field. Other text is accepted only
// when it converts to currency and is above zero, so "0" and "-5" are refused; text that fails to
// convert is refused too.
ParValueEntry CheckParValue(const QString& trimmedText) {
    ParValueEntry e;
    if (trimmedText.isEmpty()) {
        e.accepted = e.empty = true;
        return e;
    }
    try {
        e.amount = rt::CCur(rt::Variant(trimmedText));
        e.accepted = e.amount > rt::Currency();
    } catch (const rt::Error&) {
        e.accepted = false;
    }
    return e;
}

// Makes itemNumber current and fills every part of the view, doing nothing when the item is
// missing. The type's basic account type name goes into the heading and the tooltip of the view
// switcher.
void ShowAccountItemDetailsWindow(int32_t itemNumber) {
    frmMain& f = form();
    gAccountItemDetailsNumber = itemNumber;
    if (!seekItem())
        return;
    seekItemType();
    const QString kind = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName,
                                                               rt::CLng(rsAccountItemType->Fields("BasicAccountType"))));
    f.lblTB(0)->setCaption(kind + QStringLiteral("项目详细资料:"));
    f.PlaceTitleAfterHeading();
    f.txcTB(0)->setToolTip(QStringLiteral("查看其他") + kind + QStringLiteral("项目的详细资料"));
    SetLabelCaption(f.lblAID(3), rt::CStr(rsAccountItemType->Fields("AccountItemTypeName")), true, 0, false, true);
    ShowAccountItemDetailsName();
    ArrangeAccountItemDetailsFields();
    ShowAccountItemDetailsValues();
    FillAccountItemDetailsFields();
    FillAccountItemDetailsTransactionList();
    detailslist::LayOutShownView(wndAccountItemDetails);
}

// The name goes to both the title label and the view's own label, and the chart is drawn again
// with it.
void ShowAccountItemDetailsName() {
    if (!seekItem())
        return;
    const QString name = rt::CStr(rsAccountItem->Fields("AccountItemName"));
    SetLabelCaption(form().lblTB(1), name, true, 0, false, true);
    SetLabelCaption(form().lblAID(1), name, true, 0, false, true);
    ShowAccountItemDetailsChart();
}

// Lays the view out top to bottom below cmdAID(0), with a gap of 60 between rows. A field the item
// type's attribute hides is hidden and takes no space, so the fields below it move up.
void ArrangeAccountItemDetailsFields() {
    frmMain& f = form();
    if (!seekItem())
        return;
    seekItemType();
    const int32_t attr = rt::CLng(rsAccountItemType->Fields("AccountItemTypeAttr"));
    double y = f.cmdAID(0)->Top() + f.cmdAID(0)->Height() + 60;
    const auto place = [](QWidget* w, vbf::Control* c, double top) { c->Move(c->Left(), top, c->Width(), c->Height()); (void)w; };
    place(f.lblAID(2), f.lblAID(2), y);
    place(f.lblAID(3), f.lblAID(3), y);
    y += f.lblAID(3)->Height() + 60;
    for (int i = 0; i < 4; ++i) {
        vbf::Label* caption = f.lblAID(4 + i);
        vbf::TextBox* box = f.txtAID(i);
        const QString field = QString::fromLatin1(kFields[size_t(i)]);
        if (!rt::CBool(gZel.GetAccountItemTypeInfo(zelAccountItemTypeColumnBoolean, attr, field))) {
            caption->setVisible(false);
            box->setVisible(false);
            continue;
        }
        caption->setCaption(rt::CStr(gZel.GetAccountItemTypeInfo(zelAccountItemTypeColumnString, attr, field)) +
                            QStringLiteral(":"));
        // The comment box's caption is centred on the height of box 2 rather than on its own box's
        // height.
        const double h = i == 3 ? f.txtAID(2)->Height() : box->Height();
        place(caption, caption, y + (h - caption->Height()) / 2);
        place(box, box, y);
        caption->setVisible(true);
        box->setVisible(true);
        y += box->Height() + 60;
    }
    // Three caption-and-value label pairs follow the fields; values 9, 11 and 13 are the figures
    // ShowAccountItemDetailsValues sets.
    for (int pair : {8, 10, 12}) {
        place(f.lblAID(pair), f.lblAID(pair), y);
        place(f.lblAID(pair + 1), f.lblAID(pair + 1), y);
        y += f.lblAID(pair + 1)->Height() + 60;
    }
}

// The quantity is summed over every account whose basic type shares a bit with the item type's
// basic account type; an account whose total throws is skipped. "<无交易>" shows when no account gave
// a total. The value is quantity × latest price, with 0 when there is no price: 100 × 12.5 shows
// 1,250.00.
void ShowAccountItemDetailsValues() {
    frmMain& f = form();
    if (!seekItem())
        return;
    seekItemType();
    const int32_t m = rt::CLng(rsAccountItemType->Fields("BasicAccountType"));
    double q = 0;
    bool found = false;
    std::vector<int32_t> accounts;
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    if (rsAccount->RecordCount() > 0)
        for (rsAccount->MoveFirst(); !rsAccount->EOF_(); rsAccount->MoveNext())
            if (rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, rt::CLng(rsAccount->Fields("AccountType")))) & m)
                accounts.push_back(rt::CLng(rsAccount->Fields("AccountNumber")));
    for (int32_t a : accounts) {
        try {
            q += gZel.TotalQuantity(gDb, a, gAccountItemDetailsNumber);
            found = true;
        } catch (const std::exception&) {
        }
    }
    // The price stays empty when LatestPrice throws.
    std::optional<double> price;
    try {
        price = gZel.LatestPrice(rsLatestPriceInfo, gAccountItemDetailsNumber);
    } catch (const std::exception&) {
    }
    SetLabelCaption(f.lblAID(9), found ? rt::CStr(FormatQuantity(q)) : QStringLiteral("<无交易>"), true, 0, false, true);
    SetLabelCaption(f.lblAID(11), price ? rt::CStr(rt::Format(rt::Variant(*price), QStringLiteral("#,##0.00####")))
                                        : QStringLiteral("<无价格>"),
                    true, 0, false, true);
    SetLabelCaption(f.lblAID(13),
                    rt::CStr(rt::Format(rt::Variant(rt::Currency::fromDouble(q * price.value_or(0))), QStringLiteral("#,##0.00"))),
                    true, 0, false, true);
}

void FillAccountItemDetailsFields() {
    if (!seekItem())
        return;
    for (int i = 0; i < 4; ++i)
        fillBox(i);
}

// When the file has no reserved price-history definition, the caption is left as it was.
void UpdateAccountItemDetailsChartTitle() {
    if (const auto n = reservedcharts::Number(zelCRSTARESAccountItemPriceHistory))
        form().lblAID(15)->setCaption(reservedcharts::Title(*n));
}

// The chart is drawn for the current item, which is passed as its key; exceptions from drawing are
// ignored.
void ShowAccountItemDetailsChart() {
    UpdateAccountItemDetailsChartTitle();
    const auto n = reservedcharts::Number(zelCRSTARESAccountItemPriceHistory);
    if (!n)
        return;
    try {
        gRavlet().ShowChartReport(gDb, rsChartReportSubType, *n, form().mscAID(0), nullptr, rt::Variant(gAccountItemDetailsNumber));
    } catch (const std::exception&) {
    }
}

// Rebuilds the list from the file: records of types 0, 1, 4 and 5 for this item, except
// split-shares transactions. The rows are then sorted, the account column is fitted and the first
// data row is selected, with drawing held off throughout. Any exception ends the fill, leaving the
// rows added so far.
void FillAccountItemDetailsTransactionList() {
    rt::HourglassCursor hourglass;
    vbf::FlexGrid* g = list();
    const bool redraw = g->Redraw();
    ClearGrid(g, false);
    g->setRedraw(false);
    try {
        const auto n = [](int32_t v) { return rt::Str(rt::Variant(v)); };
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType=") + n(0) +
                QStringLiteral(" OR TransactionRecordType=") + n(1) + QStringLiteral(" OR TransactionRecordType=") + n(4) +
                QStringLiteral(" OR TransactionRecordType=") + n(5) + QStringLiteral(") AND AccountItemNumber=") +
                n(gAccountItemDetailsNumber) + QStringLiteral(" AND TransactionType<>") + n(zelTTSplitShares),
            dao::dbOpenSnapshot);
        // All numbers are read and the snapshot is closed before addRow, which seeks
        // rsTransactionRecord and other recordsets for each row.
        std::vector<std::pair<int32_t, int32_t>> records;
        for (; !rs->EOF_(); rs->MoveNext())
            records.emplace_back(rt::CLng(rs->Fields("TransactionRecordNumber")), rt::CLng(rs->Fields("TransactionRecordType")));
        rs->Close();
        for (const auto& [record, recordType] : records)
            addRow(record, recordType);
        // The order comes from compareRows, through the grid's Compare event connected in the
        // installer.
        SortGrid(g, gGridEventsEnabled, true, false, false);
        // Mode 1 fills column 1 for every row, which addRow leaves empty.
        FitAccountItemDetailsAccountColumn(1);
        SelectGridRow(0, g, gGridEventsEnabled, true, g->FixedRows());
    } catch (const std::exception&) {
    }
    // Drawing comes back on every exit.
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    ShowAccountItemDetailsChart();
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

// Adjusts the elastic account column 1, measured with msgAID(0) and a sample text. In mode 1, or
// when the width changed, every row's account name is fitted again with drawing off. The result
// tells whether the rows were refitted.
bool FitAccountItemDetailsAccountColumn(int mode) {
    vbf::FlexGrid* g = list();
    const bool redraw = g->Redraw();
    const bool changed = pelora::layout::fitElasticColumn(*g, 1, -1, form().msgAID(0), QStringLiteral("帐户X"), false);
    bool refitted = false;
    if (mode == 1 || changed) {
        g->setRedraw(false);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            fitAccountCell(r);
        refitted = true;
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    return refitted;
}

// For each box with unsaved text, focus is moved to cmdAID(0) so the box's focus loss commits it.
// If the box is still changed, it is committed through the hidden cmdAID(1) with its index in the
// Tag. Focus ending up elsewhere means a commit was refused and the box took focus back, so
// leaving is refused. On success, focus returns to the control that was active at the start.
bool CanLeaveAccountItemDetails() {
    frmMain& f = form();
    vbf::Control* active = vbf::Screen::ActiveControl();
    for (int i = 0; i < 4; ++i) {
        if (!f.txtAID(i)->DataChanged())
            continue;
        f.cmdAID(0)->setFocus();
        // Moving the focus may already have committed (or refused) the box through its focus loss.
        if (vbf::Screen::ActiveControl() != f.cmdAID(0))
            return false;
        if (!f.txtAID(i)->DataChanged())
            continue;
        f.cmdAID(1)->setTag(QString::number(i));
        // Setting Value raises the button's Click, which the installer routes to txtAID_LostFocus
        // with the Tag's index.
        f.cmdAID(1)->setValue(true);
        if (vbf::Screen::ActiveControl() != f.cmdAID(0))
            return false;
    }
    if (active && active->widget())
        active->widget()->setFocus();
    return true;
}

// Commits box index when its text changed. When focus moved outside this view's picture, nothing
// is committed and the box stays changed for the leave check. Box 1 takes a par value above zero
// or empty, box 2 a valid date or empty, box 0 a code within the field's byte limit, and box 3 the
// trimmed text.
void txtAID_LostFocus(int index) {
    frmMain& f = form();
    if (index < 0 || index > 3)
        return;
    vbf::TextBox* box = f.txtAID(index);
    if (!box->DataChanged())
        return;
    if (vbf::Control* active = vbf::Screen::ActiveControl())
        if (active->widget() && !f.picWindow(wndAccountItemDetails)->isAncestorOf(active->widget()))
            return;
    std::array<rt::Variant, 4> value;
    // Only the edited field gets a value; the other three are passed as missing.
    value.fill(rt::Variant::missing());
    QString shown;
    switch (index) {
    case 1: {
        const ParValueEntry e = CheckParValue(TrimBoxText(*box));
        if (!e.accepted) {
            rt::MsgBox(QStringLiteral("请输入一个有效的金额数，金额数应大于0。请重新输入。"), rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(box);
            return;
        }
        // An emptied box stores null.
        value[1] = e.empty ? rt::Variant::null() : rt::Variant(e.amount);
        if (!e.empty)
            shown = rt::CStr(rt::Format(rt::Variant(e.amount), QStringLiteral("#,##0.00")));
        break;
    }
    case 2: {
        // A date ValidateDateText refuses leaves the box changed and uncommitted.
        if (!ValidateDateText(*box))
            return;
        const QString text = rt::Trim(box->Text());
        value[2] = text.isEmpty() ? rt::Variant::null() : rt::Variant(gZel.ConvertToDate(text));
        if (!text.isEmpty())
            shown = rt::CStr(rt::Format(value[2], gDateFormat));
        break;
    }
    default: {
        QString text = TrimBoxText(*box);
        if (index == 0) {
            // The code is measured as its field measures it: in code-page-936 bytes.
            const int limit = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("AccountItem"), QStringLiteral("AccountItemCode"));
            const auto bytes = rt::tryLenB936(text);
            if (!bytes || *bytes > limit) {
                // With a limit of 20, the message allows 20 symbols or 10 Chinese characters,
                // since each of those takes two bytes here.
                rt::MsgBox(QStringLiteral("代码只能为") + QString::number(limit) + QStringLiteral("个数字、字母或其他符号，或者为") +
                               QString::number(limit / 2) + QStringLiteral("个汉字。请重新输入。"),
                           rt::vbExclamation, gAppTitle);
                FocusAndSelectAll(box);
                return;
            }
        }
        value[size_t(index)] = rt::Variant(text);
        break;
    }
    }
    bool written = false;
    {
        rt::HourglassCursor hourglass;
        try {
            rt::Variant item(gAccountItemDetailsNumber);
            const rt::Variant M = rt::Variant::missing();
            written = gZel.ModifyAccountItemTableRecord(zelMTRTEdit, gDb, rsAccountItem, item, M, M, value[0], value[1],
                                                        value[2], value[3]);
        } catch (const std::exception&) {
            written = false;
        }
    }
    // A refused or throwing write is reported, and the box is reset by writeRefused.
    if (!written)
        return writeRefused(index);
    // Only the par value and the date have display text to put back; the code, the comment and
    // emptied boxes keep what was typed.
    if (!shown.isEmpty())
        box->setText(shown);
    box->setDataChanged(false);
    selectAll(box);
}

namespace {
// Runs when the view is installed on the main form, registering the show and leave hooks that the
// form calls with the item number as key1.
const ViewInstaller installModAccountItemDetails([](frmMain& f) {
    f.viewHooks[wndAccountItemDetails].show = [](const rt::Variant& key1, const rt::Variant&, const rt::Variant&) {
        ShowAccountItemDetailsWindow(rt::CLng(key1));
    };
    f.viewHooks[wndAccountItemDetails].canLeave = [] { return CanLeaveAccountItemDetails(); };
    // The hidden button is made only when absent and exists only so that the leave check can
    // commit a box through its Click.
    if (!f.cmdAID.exists(1))
        f.place(f.cmdAID, 1, new vbf::CommandButton(f.picWindow(wndAccountItemDetails)), 240, 4800, 195, 195)->setVisible(false);
    f.cmdAID.on(&vbf::CommandButton::Click, &f, [&f](int index) {
        if (index == 1) {
            // The box index comes from the Tag that CanLeaveAccountItemDetails set.
            txtAID_LostFocus(f.cmdAID(1)->Tag().toInt());
            return;
        }
        // The rename: the item's name is shown again when the dialog changed it.
        if (index == 0 && entrycheck::showDialog<frmModifyAccountItem>(
                              [](frmModifyAccountItem& d) { d.AccountItemNumber = gAccountItemDetailsNumber; },
                              [](frmModifyAccountItem& d) { return !d.Cancel; }))
            ShowAccountItemDetailsName();
    });
    // gWindowFocus remembers, per view, the control that last had focus.
    f.cmdAID.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) {
        if (index == 0)
            gWindowFocus[wndAccountItemDetails] = f.cmdAID(0);
    });
    f.txtAID.on(&vbf::TextBox::GotFocus, &f, [&f](int index) { gWindowFocus[wndAccountItemDetails] = f.txtAID(index); });
    f.txtAID.on(&vbf::TextBox::LostFocus, &f, [](int index) { txtAID_LostFocus(index); });
    // The code box never takes more than its field holds, counted in code-page-936 bytes.
    QObject::connect(f.txtAID(0), &vbf::TextBox::Change, &f, [&f] {
        vbf::TextBox* box = f.txtAID(0);
        // Nothing is checked while no database is open, since the limit comes from the file's
        // field definitions.
        if (!gDb)
            return;
        const int limit = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("AccountItem"), QStringLiteral("AccountItemCode"));
        const QString fit = FitToBytes936(box->Text(), limit);
        if (fit != box->Text()) {
            // The caret keeps its place, clamped to the shortened text's length.
            const int caret = std::min<int>(box->SelStart(), fit.size());
            box->setText(fit);
            box->setSelStart(caret);
        }
    });
    QObject::connect(f.mscAID(0), &chart::ChartControl::GotFocus, &f,
                     [&f] { gWindowFocus[wndAccountItemDetails] = f.mscAID(0); });
    QObject::connect(f.msgAID(1), &vbf::FlexGrid::Compare, &f, [](int r1, int r2, int& cmp) { compareRows(r1, r2, cmp); });
    detailslist::ConnectListEvents(f.msgAID(1), wndAccountItemDetails);
    ConnectReservedChartPopup(f, wndAccountItemDetails, f.mscAID(0), [] { return zelCRSTARESAccountItemPriceHistory; });
    SetReservedChartTitleRefresher(zelCRSTARESAccountItemPriceHistory, [] { UpdateAccountItemDetailsChartTitle(); });
    QObject::connect(f.msgAID(1), &vbf::FlexGrid::DblClick, &f, [] { editSelectedTransaction(); });
    // The Enter key (13) edits like a double click.
    QObject::connect(f.msgAID(1), &vbf::FlexGrid::KeyPress, &f, [](int& key) {
        if (key == 13)
            editSelectedTransaction();
    });
    menus::AppliedEditMenu(f); // makes the Edit menu's items, so that their clicks can be connected
    // Every item from 1 to 11 that exists is connected; mnuAIDE_Click ignores indexes it does not
    // handle.
    for (int i = 1; i <= 11; ++i)
        if (auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuAIDE"), i)))
            QObject::connect(m, &vbf::Menu::Click, &f, [&f, i] { mnuAIDE_Click(f, i); });
    // Flags 0 to 2 each mark the selected row's own record.
    for (int flag = 0; flag <= 2; ++flag)
        if (auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuAIDEMarkAsFlag"), flag)))
            QObject::connect(m, &vbf::Menu::Click, &f, [flag] { markSelectedTransaction(flag); });
    if (auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuAIDEMarkAsVoid"))))
        QObject::connect(m, &vbf::Menu::Click, &f, [] { voidSelectedTransaction(); });
    // Chains onto the previous fitting routine: this view answers only the account-column request
    // and returns false while no database is open, and any other request goes to the previous
    // routine, or gets false when there is none.
    auto previous = f.layoutHost().viewFitting;
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::AccountItemDetailsAccountColumn) {
            if (gDb)
                FitAccountItemDetailsAccountColumn(mode);
            return gDb != nullptr;
        }
        return previous ? previous(routine, mode, arg) : false;
    };
});
} // namespace

} // namespace modAccountItemDetails
