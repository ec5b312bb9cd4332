/*
 * Shared machinery for the details views' lists in FlexGrid controls: pure sign and flag-byte
 * rules, filling, sorting, totalling and column fitting, comment boxes, reserved charts, the flag,
 * void, edit and move commands, and the grids' mouse, focus and Edit-menu wiring. Fill clears
 * per-fill caches of payee names, account data, transaction directions and sort keys, then adds a
 * row per record, sorts, fits the elastic column and selects the first row. Each transaction row
 * keeps its record number as row data, its whole transaction in column 4 when the list has that
 * column, and its signed amount as a raw key in the last column, which ShowTotal sums. Commands
 * act on the selected row's whole transaction and call a refresh only after a successful write.
 */
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modDetailsList.h"

#include "pelora/frmMain.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmMoveTo.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Units.h"
#include "platform/forms/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

using modPayeesAndCategories::SqlNumber;

namespace detailslist {

// --- pure rules ------------------------------------------------------------------------------

rt::Currency SignedAmount(const SignInput& in, bool payeeRule) {
    // A void transaction counts as zero.
    if (in.isVoid)
        return {};
    const auto owes = [](int32_t type) { return type == zelATLiability || type == zelATCreditorRights; };
    // reversed chooses which direction is negated. Fund accounts negate decreases, unless
    // payeeRule is set and the account is a liability or creditor-rights account, which negate
    // increases instead. Investment accounts make the same test on the type of the other account,
    // and give no reversal when that type is absent. Any other basic type keeps the stored total
    // as it is.
    bool reversed = false;
    if (in.basicAccountType & zelBATFund)
        reversed = payeeRule && owes(in.accountType);
    else if (in.basicAccountType & zelBATInvestment)
        reversed = payeeRule && in.toOrFundAccountType && owes(*in.toOrFundAccountType);
    else
        return in.total;
    // Example: a fund checking account with direction Decrease and total 50 shows -50, while a
    // liability account under payeeRule with direction Increase and total 50 also shows -50.
    const int32_t negating = reversed ? zelIODTIncrease : zelIODTDecrease;
    return in.direction == negating ? rt::Currency() - in.total : in.total;
}

int32_t FlagByteAfterMark(int32_t stored, int32_t flag, bool fundAccount) {
    // The byte packs two 4-bit flags: the low nibble for a fund account and the high nibble for
    // the other side. The 128 bit is removed first and is not written back. For stored 149, f is
    // 21. Setting flag 3 on the fund side gives (21/16)*16+3 = 19, and on the other side
    // 3*16+(21&15) = 53.
    const int32_t f = stored >= 128 ? stored - 128 : stored;
    return fundAccount ? (f / 16) * 16 + flag : flag * 16 + (f & 15);
}

int32_t ShownFlag(int32_t stored, bool fundAccount) {
    // Reads the nibble that FlagByteAfterMark writes. Stored 149 shows 5 for a fund account and 1
    // otherwise.
    const int32_t f = stored >= 128 ? stored - 128 : stored;
    return fundAccount ? (f & 15) : (f / 16) & 15;
}

// The raw integer of the currency, so ShowTotal sums exact values without parsing the formatted
// text.
QString AmountKey(rt::Currency amount) { return QString::number(amount.raw()); }

// A key that is not an integer, such as an empty cell, counts as zero.
rt::Currency AmountFromKey(const QString& key) {
    bool ok = false;
    const qlonglong raw = key.toLongLong(&ok);
    return ok ? rt::Currency::fromRaw(raw) : rt::Currency();
}

namespace {
frmMain& F() { return *MainWindow(); }

QString limited(vbf::FlexGrid* g, const QString& text, int col) {
    // A text well inside its column needs no shortening: measuring it here spares the library's
    // fitting, which a list of thousands of rows would feel.
    const double width = g->ColWidth(col);
    // Two extra characters give a margin. The pixel width is converted to twips to compare with
    // the column width.
    if (QFontMetrics(g->font()).horizontalAdvance(text + QStringLiteral("XX")) * vbf::twipsPerPixelX(g) < width)
        return text;
    return gZel.LimitedStr(text, g->font(), static_cast<float>(width), true, 1, false, true);
}

// What a fill reads again and again, kept for the fill: the accounts' types, the directions of
// the transaction types, and the sort keys of the listed records.
struct AccountInfo {
    // The account's type and the basic-type bits derived from it.
    int32_t type = 0, basic = 0;
};
// Keyed by account number. A cached nullopt records an account that was not found, so it is not
// sought again during the fill.
std::unordered_map<int32_t, std::optional<AccountInfo>>& accountCache() {
    static std::unordered_map<int32_t, std::optional<AccountInfo>> cache;
    return cache;
}
// The key is (0 for fund or 1 for basic, transaction type, account type or basic type). The first
// part keeps the two tables' answers apart even when the other parts are equal.
std::map<std::tuple<int, int32_t, int32_t>, int32_t>& directionCache() {
    static std::map<std::tuple<int, int32_t, int32_t>, int32_t> cache;
    return cache;
}
struct SortKey {
    double date = 0;
    QString number;
};
// The date serial and transaction number of each record number, written by fillCells and read by
// CompareTransactions.
std::unordered_map<int32_t, SortKey>& sortKeys() {
    static std::unordered_map<int32_t, SortKey> keys;
    return keys;
}
std::unordered_map<int32_t, QString>& payeeNames() {
    static std::unordered_map<int32_t, QString> names;
    return names;
}
// Fill calls this before reading, so a fill never reuses values from an earlier one. Between fills
// the last fill's entries remain for PayeeName and CompareTransactions.
void clearCaches() {
    payeeNames().clear();
    accountCache().clear();
    directionCache().clear();
    sortKeys().clear();
}

// Saves the main window's pointer, shows the hourglass and restores the saved pointer when it
// leaves scope, also when an rt::Error is caught by the caller.
struct Pointer {
    int saved;
    Pointer() : saved(F().MousePointer()) { F().setMousePointer(vbf::vbHourglass); }
    ~Pointer() { F().setMousePointer(saved); }
};

int32_t basicTypeOf(int32_t accountType) {
    return rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
}

// Whether the account of a transaction has the fund bit (the side whose flag is shown).
bool fundAccountOf(int32_t accountNumber) {
    // An account that is not found counts as not fund.
    return viewrec::Seek(rsAccount, accountNumber) &&
           (basicTypeOf(rt::CLng(rsAccount->Fields("AccountType"))) & zelBATFund) != 0;
}

std::optional<AccountInfo> accountInfo(int32_t account) {
    auto& cache = accountCache();
    const auto it = cache.find(account);
    if (it != cache.end())
        return it->second;
    std::optional<AccountInfo> info;
    if (viewrec::Seek(rsAccount, account)) {
        info = AccountInfo{};
        info->type = rt::CLng(rsAccount->Fields("AccountType"));
        info->basic = basicTypeOf(info->type);
    }
    cache.emplace(account, info);
    return info;
}

int32_t directionOf(bool fund, int32_t transactionType, int32_t typeOrBasic) {
    auto& cache = directionCache();
    const auto key = std::make_tuple(fund ? 0 : 1, transactionType, typeOrBasic);
    const auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Fund accounts ask the fund-account table with the account type, and other accounts ask the
    // basic-account table with the basic type.
    const int32_t d =
        fund ? rt::CLng(gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                               transactionType, typeOrBasic))
             : rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(
                   zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, transactionType, typeOrBasic, QString(), false));
    cache.emplace(key, d);
    return d;
}

// The amount of the current record of rsTransactionRecord, signed for the list.
rt::Currency signedAmountOfCurrent(bool payeeRule) {
    SignInput in;
    in.total = rt::CCur(rsTransactionRecord->Fields("Total"));
    // Bit 1 of the record type marks a void; the lookups are skipped for it.
    in.isVoid = (rt::CLng(rsTransactionRecord->Fields("TransactionRecordType")) & 1) != 0;
    if (in.isVoid)
        return {};
    const int32_t type = rt::CLng(rsTransactionRecord->Fields("TransactionType"));
    const std::optional<int32_t> other = viewrec::Long(rsTransactionRecord, "ToOrFundAccountNumber");
    const std::optional<AccountInfo> account = accountInfo(rt::CLng(rsTransactionRecord->Fields("AccountNumber")));
    // An unknown account keeps the stored total unsigned.
    if (!account)
        return in.total;
    in.accountType = account->type;
    in.basicAccountType = account->basic;
    if (in.basicAccountType & zelBATFund) {
        in.direction = directionOf(true, type, in.accountType);
    } else if (in.basicAccountType & zelBATInvestment) {
        in.direction = directionOf(false, type, in.basicAccountType);
        if (other)
            if (const std::optional<AccountInfo> fund = accountInfo(*other))
                in.toOrFundAccountType = fund->type;
    }
    return SignedAmount(in, payeeRule);
}

void fillCells(TxList& list, int row) {
    vbf::FlexGrid* g = list.grid;
    // A record no longer found leaves the row as it is. The sort key is stored here so that
    // sorting does not seek each record again.
    if (!viewrec::Seek(rsTransactionRecord, g->RowData(row)))
        return;
    const QString number = viewrec::Text(rsTransactionRecord, "TransactionNumber");
    g->setTextMatrix(row, 0, number);
    const rt::Variant date = rsTransactionRecord->Fields("TransactionDate");
    sortKeys()[g->RowData(row)] = SortKey{date.isNull() ? 0 : rt::CDate(date).serial, number};
    QString dateText;
    if (!date.isNull()) {
        const rt::Date d = rt::CDate(date);
        // A date on the library's maximum date shows blank, and the time part is dropped by
        // flooring.
        if (std::floor(d.serial) != std::floor(gZel.zelMaxDate().serial))
            dateText = rt::Format(rt::Variant(rt::Date(std::floor(d.serial))), gDateFormat);
    }
    g->setTextMatrix(row, 1, dateText);
    const bool isVoid = (rt::CLng(rsTransactionRecord->Fields("TransactionRecordType")) & 1) != 0;
    const rt::Currency amount = signedAmountOfCurrent(list.payeeRule);
    // A void shows its mark in place of the amount, while its key (zero) still goes to the last
    // column.
    const QString text = isVoid ? QStringLiteral("*作废*") : rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00"));
    g->setTextMatrix(row, 3, limited(g, text, 3));
    // The last column carries the amount key that ShowTotal sums.
    g->setTextMatrix(row, g->Cols() - 1, AmountKey(amount));
}

void fillElasticCell(TxList& list, int row) {
    vbf::FlexGrid* g = list.grid;
    // Column 2 is the elastic column. Its text comes from the list's callback, is empty without
    // one, and is shortened to the column's current width.
    g->setTextMatrix(row, 2, limited(g, list.elasticText ? list.elasticText(g->RowData(row)) : QString(), 2));
}
} // namespace

// Does nothing when there is no main window.
void LayOutShownView(int window) {
    if (frmMain* f = MainWindow())
        f->picWindow_Resize(window);
}

// Gives the column what the grid's inner width leaves after the other columns, but never less than
// the sample's width, through elasticColumnWidth. The width is set only when it differs by at
// least half a pixel, and the header grid gets the same width. Returns whether it changed. A
// column out of range returns false.
bool FitListColumn(vbf::FlexGrid* g, int column, vbf::FlexGrid* heads, const QString& sample) {
    if (column < 0 || column >= g->Cols())
        return false;
    const double tpp = vbf::twipsPerPixelX(g);
    const double minWidth = std::round(vbf::TextWidth(g->font(), sample, vbf::vbTwips, g));
    std::vector<double> others;
    // The last column is left out of the widths the column must share the grid with.
    for (int c = 0; c < g->Cols() - 1; ++c)
        if (c != column)
            others.push_back(g->ColWidth(c));
    // Rows that do not fit the grid's height bring the vertical scroll bar: its width is not the
    // column's, or the last column would be pushed out of view.
    double rowsHeight = 0;
    for (int r = 0; r < g->Rows(); ++r)
        rowsHeight += g->RowHeight(r);
    const int bar = g->verticalScrollBar() ? g->verticalScrollBar()->sizeHint().width() : 0;
    // Heights are compared in twips: the rows' total against the grid's height inside its frame.
    const double innerHeight = (g->height() - 2 * g->frameWidth()) * vbf::twipsPerPixelY(g);
    const double barWidth = rowsHeight > innerHeight ? bar : 0;
    const double inner = (g->width() - 2 * g->frameWidth() - barWidth) * tpp;
    const double width = pelora::layout::elasticColumnWidth(inner, others, minWidth, tpp);
    const bool changed = std::abs(g->ColWidth(column) - width) >= tpp / 2;
    if (changed)
        g->setColWidth(column, width);
    if (heads && column < heads->Cols())
        heads->setColWidth(column, g->ColWidth(column));
    return changed;
}

// Cached per fill, so a payee named on many rows is sought once.
QString PayeeName(int32_t payee) {
    auto& names = payeeNames();
    const auto it = names.find(payee);
    if (it != names.end())
        return it->second;
    const QString name = viewrec::TextOf(rsPayee, payee, "PayeeName");
    names.emplace(payee, name);
    return name;
}

// Appends a row for a record and returns it, or returns -1 and adds nothing for an unknown record.
// In lists with the whole column, a split part (record-type bit 4) is mapped to its whole
// transaction through the split index. When no match is found, the record's own number is kept.
int AddRow(TxList& list, int32_t record) {
    vbf::FlexGrid* g = list.grid;
    if (!viewrec::Seek(rsTransactionRecord, record))
        return -1;
    int32_t whole = record;
    if (list.withWholeColumn && (rt::CLng(rsTransactionRecord->Fields("TransactionRecordType")) & 4) != 0) {
        rsSplitTransactionInfo->setIndex(QStringLiteral("SplitTransactionRecordNumberIndex"));
        rsSplitTransactionInfo->Seek(u"=", rt::Variant(record));
        if (!rsSplitTransactionInfo->NoMatch())
            whole = rt::CLng(rsSplitTransactionInfo->Fields("TransactionRecordNumber"));
    }
    g->AddItem(QString(), g->Rows());
    const int row = g->Rows() - 1;
    // The row data must be set before fillCells, which seeks the record by it.
    g->setRowData(row, record);
    if (list.withWholeColumn)
        g->setTextMatrix(row, 4, QString::number(whole));
    fillCells(list, row);
    return row;
}

int32_t WholeOfRow(const TxList& list, int row) {
    // Column 4 holds the whole transaction only in lists built with it. Otherwise the row's own
    // record is the whole.
    return list.withWholeColumn ? list.grid->TextMatrix(row, 4).toInt() : list.grid->RowData(row);
}

void RemoveGridRow(vbf::FlexGrid* g, int row) {
    // When one data row is left, the grid is shrunk to its fixed rows instead of removing the
    // item.
    if (g->Rows() > g->FixedRows() + 1)
        g->RemoveItem(row);
    else
        g->setRows(g->FixedRows());
}

void RemoveRowsOf(TxList& list, int32_t whole) {
    vbf::FlexGrid* g = list.grid;
    // r advances only past kept rows, because a removal moves the next row into r. All rows of the
    // same whole transaction go together.
    for (int r = g->FixedRows(); r < g->Rows();) {
        if (WholeOfRow(list, r) == whole)
            RemoveGridRow(g, r);
        else
            ++r;
    }
}

bool FitElasticColumn(TxList& list, int mode) {
    vbf::FlexGrid* g = list.grid;
    // Grids with fewer than 4 columns have no elastic column and are left alone.
    if (g->Cols() < 4)
        return false;
    const bool redraw = g->Redraw();
    const bool changed = FitListColumn(g, 2, list.header, list.elasticSample);
    // Mode 1 always refills the elastic cells, mode 0 only when the width changed, and any other
    // mode never. Redraw is off while refilling and the caller's setting is restored after.
    // Returns whether it refilled.
    const bool refit = mode == 1 || (mode == 0 && changed);
    if (refit) {
        g->setRedraw(false);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            fillElasticCell(list, r);
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    return refit;
}

// Sums the stored keys rather than the shown text, so voids count zero and shortened cells do not
// matter.
rt::Currency ShowTotal(TxList& list) {
    vbf::FlexGrid* g = list.grid;
    rt::Currency sum;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        sum = sum + AmountFromKey(g->TextMatrix(r, g->Cols() - 1));
    if (list.totalLabel)
        SetLabelCaption(list.totalLabel, rt::Format(rt::Variant(sum), QStringLiteral("#,##0.00")), true, 1, false, true);
    return sum;
}

// Orders by date serial, then transaction number compared case-sensitively, then record number, so
// two distinct records never compare equal. Keys missing from the cache are read from the record
// but not stored. An unknown record sorts as date 0 with an empty number.
int CompareTransactions(int32_t a, int32_t b) {
    const auto read = [](int32_t n) {
        auto& keys = sortKeys();
        const auto it = keys.find(n);
        if (it != keys.end())
            return it->second;
        SortKey k;
        if (viewrec::Seek(rsTransactionRecord, n)) {
            const rt::Variant d = rsTransactionRecord->Fields("TransactionDate");
            k.date = d.isNull() ? 0 : rt::CDate(d).serial;
            k.number = viewrec::Text(rsTransactionRecord, "TransactionNumber");
        }
        return k;
    };
    const SortKey ka = read(a), kb = read(b);
    if (ka.date != kb.date)
        return ka.date < kb.date ? -1 : 1;
    if (const int c = QString::compare(ka.number, kb.number, Qt::CaseSensitive))
        return c < 0 ? -1 : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void ConnectCompare(vbf::FlexGrid* grid, const std::function<int(int32_t, int32_t)>& compare) {
    // Hands the compare function the record numbers of the two rows.
    QObject::connect(grid, &vbf::FlexGrid::Compare, grid, [grid, compare](int r1, int r2, int& cmp) {
        cmp = compare(grid->RowData(r1), grid->RowData(r2));
    });
}

void SortAndSelect(TxList& list, std::optional<int32_t> select) {
    SortGrid(list.grid, gGridEventsEnabled, true, false, false);
    if (select)
        SelectGridRow(1, list.grid, gGridEventsEnabled, true, *select);
}

// The query's record numbers are gathered and the query closed before AddRow seeks
// rsTransactionRecord row by row. On a library error the grid keeps what was added so far, and the
// destructors still restore the pointer and redraw. Redraw resumes before the total label is set.
void Fill(TxList& list, const QString& sql) {
    Pointer pointer;
    clearCaches();
    vbf::FlexGrid* g = list.grid;
    try {
        ClearGrid(g, false);
        {
            NoRedraw quiet(g);
            dao::RecordsetPtr rs = viewrec::Query(gDb, sql);
            std::vector<int32_t> records;
            for (; !rs->EOF_(); rs->MoveNext())
                records.push_back(rt::CLng(rs->Fields("TransactionRecordNumber")));
            rs->Close();
            for (int32_t r : records)
                AddRow(list, r);
            SortGrid(g, gGridEventsEnabled, true, false, false);
            FitElasticColumn(list, 1);
            SelectGridRow(0, g, gGridEventsEnabled, true, 0);
        }
        ShowTotal(list);
    } catch (const rt::Error&) {
    }
}

int SelectedRow(vbf::FlexGrid* grid) {
    const int r = grid->Row();
    // Returns -1 when there are no data rows or the current row is a fixed one.
    return grid->Rows() > grid->FixedRows() && r >= grid->FixedRows() && r < grid->Rows() ? r : -1;
}

// --- name list -------------------------------------------------------------------------------------

bool FitNameColumn(NameList& list, int mode) {
    // Works like FitElasticColumn for column 0, with no header grid. Each name comes from the
    // list's callback and is shortened to the width.
    vbf::FlexGrid* g = list.grid;
    if (g->Cols() < 2)
        return false;
    const bool redraw = g->Redraw();
    const bool changed = FitListColumn(g, 0, nullptr, list.sample);
    const bool refit = mode == 1 || (mode == 0 && changed);
    if (refit) {
        g->setRedraw(false);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            g->setTextMatrix(r, 0, limited(g, list.name(g->RowData(r)), 0));
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    return refit;
}

// Rows are added with empty text, each carrying its number from numberField. The names are written
// by the FitNameColumn call in mode 1, which refills every row.
void FillNames(NameList& list, const QString& sql, const char* numberField) {
    Pointer pointer;
    vbf::FlexGrid* g = list.grid;
    try {
        ClearGrid(g, false);
        dao::RecordsetPtr rs = viewrec::Query(gDb, sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            g->AddItem(QString(), g->Rows());
            g->setRowData(g->Rows() - 1, rt::CLng(rs->Fields(numberField)));
        }
        rs->Close();
        SortGrid(g, gGridEventsEnabled, true, false, false);
        FitNameColumn(list, 1);
        SelectGridRow(0, g, gGridEventsEnabled, true, 0);
    } catch (const rt::Error&) {
    }
}

// --- chart and comment ---------------------------------------------------------------------------

QString ReservedChartTitle(int32_t attribute) {
    // Joins the date-range description and the reserved definition's title with the character
    // between them. Gives an empty text when the seek for the kind's reserved number fails.
    const int32_t n = ::FindReservedChartReportSubTypeNumber(attribute);
    if (!viewrec::Seek(rsChartReportSubType, n))
        return {};
    const dao::RecordsetPtr& rs = rsChartReportSubType;
    return rt::CStr(gZel.GetDateRangeTypeInfo(zelDateRangeTypeDescription, rt::CLng(rs->Fields("DateRangeType")),
                                              rt::CLng(rs->Fields("DateRangeExtInfo")), rs->Fields("FromDate"),
                                              rs->Fields("ToDate"))) +
           QStringLiteral("的") + viewrec::Text(rs, "Title");
}

void DrawReservedChart(int32_t attribute, chart::ChartControl* chart, const rt::Variant& p1, const rt::Variant& p2) {
    const int32_t n = ::FindReservedChartReportSubTypeNumber(attribute);
    // The chart is drawn from the reserved definition's number, which is 0 when the file has none.
    try {
        gRavlet().ShowChartReport(gDb, rsChartReportSubType, n, chart, nullptr, p1, p2);
    } catch (const rt::Error&) {
        // A chart that cannot be drawn leaves the control as it was; the list is what the view is for.
    }
}

namespace {
// Counts the commits that passed the unchanged and focus checks; BoxesOffered reads it.
int gBoxesOffered = 0;
}

int BoxesOffered() { return gBoxesOffered; }

bool CommitBox(vbf::TextBox* box, int window, const std::function<void(const QString&)>& write, const QString& failure,
               const std::function<std::optional<QString>()>& stored) {
    // An unchanged box writes nothing and succeeds.
    if (!box->DataChanged())
        return true;
    // Focus that has moved outside this view's panel writes nothing and returns true. The box
    // keeps its changed state for a later commit.
    if (vbf::Control* active = vbf::Screen::ActiveControl()) {
        if (!F().picWindow(window)->isAncestorOf(active->widget()))
            return true;
    }
    ++gBoxesOffered;
    const QString text = rt::Trim(box->Text());
    box->setText(text);
    // The hourglass ends with its scope, before any message is shown.
    bool refused = false;
    {
        rt::HourglassCursor hourglass;
        try {
            write(text);
        } catch (const rt::Error&) {
            refused = true;
        }
    }
    if (refused) {
        // The library kept the stored value: say so once, and show what the file holds.
        rt::MsgBox(failure, rt::vbExclamation, gAppTitle);
        std::optional<QString> kept;
        try {
            kept = stored();
        } catch (const rt::Error&) {
        }
        // If the stored value cannot be read either, the box reverts its edit and the commit
        // fails.
        if (!kept) {
            box->RevertChanges();
            return false;
        }
        box->setText(*kept);
    }
    // Afterwards the box is marked unchanged and its whole text selected. Returns false when the
    // write was refused.
    box->setDataChanged(false);
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
    return !refused;
}

// --- flag and void ---------------------------------------------------------------------------------

namespace {
// Writes the record type or the flag byte of transaction n, keeping every other field; the
// running balances follow in the register's order.
void writeMarks(int32_t n, int32_t recordType, int32_t flagType) {
    // Callers pass zelTRTNone for the record type or zelTFTNone for the flag byte, depending on
    // which one they leave alone.
    const rt::Variant m = rt::Variant::missing();
    rt::Variant number(n);
    gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone, m, m, recordType, m,
                                            m, m, m, m, m, m, m, m, m, flagType, m, m, m, m, m, zelFTNone, m, m,
                                            gFundOrderType);
}
} // namespace

namespace {
// The whole transaction of the selected row; nothing when no row is selected.
std::optional<int32_t> selectedWhole(TxList& list) {
    const int row = SelectedRow(list.grid);
    if (row < 0)
        return std::nullopt;
    return WholeOfRow(list, row);
}

// Writes the marks; any refusal of the library is the one failure message of the command.
bool markAndRefresh(int32_t n, int32_t recordType, int32_t flagType, const QString& failure,
                    const std::function<void()>& refresh) {
    // The hourglass covers only the write. The refresh runs only after a successful write, and a
    // failure shows the message and returns false.
    bool failed = false;
    {
        rt::HourglassCursor hourglass;
        try {
            writeMarks(n, recordType, flagType);
        } catch (const rt::Error&) {
            failed = true;
        }
    }
    if (failed) {
        rt::MsgBox(failure, rt::vbCritical, gAppTitle);
        return false;
    }
    refresh();
    return true;
}
} // namespace

bool MarkFlag(int32_t record, int32_t flag, FlagSide side, const std::function<void()>& refresh) {
    if (!viewrec::Seek(rsTransactionRecord, record))
        return false;
    const int32_t stored = rt::CLng(rsTransactionRecord->Fields("TransactionFlagType"));
    const int32_t account = rt::CLng(rsTransactionRecord->Fields("AccountNumber"));
    // FlagSide::Own always writes the fund nibble. Shown writes it only when the transaction's
    // account is a fund account, and the other nibble otherwise.
    const bool own = side == FlagSide::Own || fundAccountOf(account);
    // Setting the flag already shown writes nothing and returns false.
    if (ShownFlag(stored, own) == flag)
        return false;
    return markAndRefresh(record, zelTRTNone, FlagByteAfterMark(stored, flag, own),
                          QStringLiteral("不能设置此交易的标志。请与程序开发商联系。"), refresh);
}

bool ToggleRecordVoid(int32_t record, const std::function<void()>& refresh) {
    if (!viewrec::Seek(rsTransactionRecord, record))
        return false;
    const int32_t t = rt::CLng(rsTransactionRecord->Fields("TransactionRecordType"));
    // Flips bit 1 of the record type, for example 4 to 5 and 5 back to 4.
    return markAndRefresh(record, (t & 1) ? t - 1 : t + 1, zelTFTNone,
                          QStringLiteral("不能设置此交易为作废。请与程序开发商联系。"), refresh);
}

bool SetFlag(TxList& list, int32_t flag, const std::function<void()>& refresh) {
    const std::optional<int32_t> n = selectedWhole(list);
    return n && MarkFlag(*n, flag, FlagSide::Shown, refresh);
}

bool ToggleVoid(TxList& list, const std::function<void()>& refresh) {
    const std::optional<int32_t> n = selectedWhole(list);
    return n && ToggleRecordVoid(*n, refresh);
}

// Returns false when the form has no menu item of that name and index. Otherwise each click runs
// the command.
bool ConnectEditMenuItem(const char* name, int index, const std::function<void()>& run) {
    auto* item = qobject_cast<vbf::Menu*>(F().objectByName(QString::fromLatin1(name), index));
    if (!item)
        return false;
    QObject::connect(item, &vbf::Menu::Click, item, [run] { run(); });
    return true;
}

void ConnectGoToItems(const char* family, int first, bool withPayee) {
    struct Target {
        int window;
        int keyPlace;
    };
    // Items first onward map in order to: two account-register items, account-item details, payee
    // details when withPayee is set, category details with key places 0 and 1, then classification
    // details twice with places 1 and 2. That is 9 items, or 10 with payee. Place 1 makes window
    // 13 show an item and place 2 a sub-item.
    std::vector<Target> targets{{wndAccountRegister, 0}, {wndAccountRegister, 0}, {wndAccountItemDetails, 0}};
    if (withPayee)
        targets.push_back({wndPayeeDetails, 0});
    for (const Target t : {Target{wndCategoryDetails, 0}, Target{wndCategoryDetails, 1}, Target{wndClassificationDetails, 1},
                           Target{wndClassificationDetails, 2}, Target{wndClassificationDetails, 1},
                           Target{wndClassificationDetails, 2}})
        targets.push_back(t);
    for (size_t i = 0; i < targets.size(); ++i) {
        const int index = first + static_cast<int>(i);
        const Target t = targets[i];
        const QString name = QString::fromLatin1(family);
        ConnectEditMenuItem(family, index, [name, index, t] {
            // The item is looked up again at click time so its current Tag is used, and a missing
            // item does nothing.
            auto* item = qobject_cast<vbf::Menu*>(F().objectByName(name, index));
            if (!item)
                return;
            // The record number goes as the item's text, as the view switch takes any key.
            rt::Variant keys[3] = {rt::Variant::null(), rt::Variant::null(), rt::Variant::null()};
            keys[t.keyPlace] = rt::Variant(item->Tag());
            F().GotoWindow(t.window, keys[0], keys[1], keys[2], false);
        });
    }
}

// Returns true when the dialog closed without Cancel.
bool EditTransactionRecord(int32_t n) {
    // A reconciled transaction is changed only when the user says so.
    if (!ConfirmChangeReconciled(n) || !viewrec::Seek(rsTransactionRecord, n))
        return false;
    const rt::Date date = rt::CDate(rsTransactionRecord->Fields("TransactionDate"));
    const std::optional<int32_t> item = viewrec::Long(rsTransactionRecord, "AccountItemNumber");
    const int32_t account = rt::CLng(rsTransactionRecord->Fields("AccountNumber"));
    int32_t type = rt::CLng(rsTransactionRecord->Fields("TransactionType"));
    // Checks and ATM withdrawals open as decreases, and both transfer directions open as
    // transfers.
    if (type == zelTTCheck || type == zelTTATM)
        type = zelTTDecrease;
    else if (type == zelTTTransferTo || type == zelTTTransferFrom)
        type = zelTTTransfer;
    // An account that is not found leaves the basic type at 0.
    int32_t basic = 0;
    if (viewrec::Seek(rsAccount, account))
        basic = basicTypeOf(rt::CLng(rsAccount->Fields("AccountType")));
    auto* d = new frmEditTransaction(MainWindow());
    d->BasicAccountType = basic;
    d->DefaultAccountItemNumber = item.value_or(0);
    d->DefaultAccountNumber = account;
    d->EditTransactionType = 2;
    d->EnterPaymentCalendarTransactionWork = false;
    d->HasDefaultAccountItemNumber = item.has_value();
    d->HasDefaultAccountNumber = true;
    d->IsPaymentCalendarTransaction = false;
    d->ShowCmdAllDonotEnterNow = false;
    d->TransactionDate = date;
    d->TransactionRecordNumber = n;
    d->TransactionType = type;
    d->Show(vbf::vbModal, MainWindow());
    const bool saved = !d->Cancel;
    vbf::Unload(d);
    return saved;
}

bool EditTransaction(TxList& list) {
    const std::optional<int32_t> n = selectedWhole(list);
    return n && EditTransactionRecord(*n);
}

bool MoveTransactionRecord(int32_t record, std::optional<bool> ownAccount) {
    if (!ConfirmChangeReconciled(record) || !viewrec::Seek(rsTransactionRecord, record))
        return false;
    // An explicit ownAccount is used as given. Otherwise it follows whether the transaction's
    // account is a fund account.
    const bool own = ownAccount ? *ownAccount : fundAccountOf(rt::CLng(rsTransactionRecord->Fields("AccountNumber")));
    auto* d = new frmMoveTo();
    d->MoveAccountNumber = own;
    d->TransactionRecordNumber = record;
    d->Show(vbf::vbModal, MainWindow());
    // The result is the dialog's Success, read before unloading.
    const bool moved = d->Success;
    vbf::Unload(d);
    return moved;
}

bool MoveTransaction(TxList& list) {
    const std::optional<int32_t> n = selectedWhole(list);
    return n && MoveTransactionRecord(*n, std::nullopt);
}

// --- the lists' mouse, keyboard and focus ------------------------------------------------------------

namespace {
// Does nothing when the main window has no edit-menu callback.
void rebuildEditMenu(bool popup) {
    if (F().updateViewEditMenu)
        F().updateViewEditMenu(popup);
}

void setSelectionColours(vbf::FlexGrid* g, bool focused) {
    const QPalette p = QApplication::palette();
    // Focused grids use the highlight colours, and unfocused grids the button and window-text
    // colours.
    g->setBackColorSel(p.color(focused ? QPalette::Highlight : QPalette::Button));
    g->setForeColorSel(p.color(focused ? QPalette::HighlightedText : QPalette::WindowText));
}

// The right button released over a data cell: the row is selected and the Edit menu pops up for
// it; a command kept back while it was open runs once it has closed.
void popupEditMenu(vbf::FlexGrid* g, int window, double x, double y) {
    frmMain& f = F();
    const int r = g->MouseRow(), c = g->MouseCol();
    // Clicks on fixed rows or outside the cells are ignored.
    if (r < g->FixedRows() || r > g->Rows() - 1 || c < 0 || c > g->Cols() - 1)
        return;
    SelectGridRow(0, g, gGridEventsEnabled, true, r);
    rebuildEditMenu(false);
    // While mPopupMenuShowing is set, DeferWhilePopup stores a chosen command in mPopupMenuChoice
    // instead of running it. The menu is rebuilt in popup form before showing and back in normal
    // form after.
    f.mPopupMenuShowing = true;
    f.mPopupMenuChoice = nullptr;
    rebuildEditMenu(true);
    vbf::PictureBox* panel = f.picWindow(window);
    // Grid coordinates are offset by the panel and the grid to reach the main window's
    // coordinates.
    f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + x, panel->Top() + g->Top() + y);
    rebuildEditMenu(false);
    f.mPopupMenuShowing = false;
    // The QPointer becomes null if the chosen item is destroyed while the menu is open, so no
    // click is sent then.
    QPointer<vbf::Menu> choice = f.mPopupMenuChoice;
    f.mPopupMenuChoice = nullptr;
    if (choice)
        emit choice->Click();
}
} // namespace

void ConnectListEvents(vbf::FlexGrid* g, int window) {
    QObject::connect(g, &vbf::FlexGrid::GotFocus, g, [g, window] {
        setSelectionColours(g, true);
        // Records this grid as the window's focused control before the menu is rebuilt for it.
        gWindowFocus[window] = g;
        rebuildEditMenu(false);
    });
    QObject::connect(g, &vbf::FlexGrid::LostFocus, g, [g, window] {
        setSelectionColours(g, false);
        // Within the view the menu follows the focus; a view left rebuilds it when the next is shown.
        vbf::Control* active = vbf::Screen::ActiveControl();
        if (active && active->widget() && F().picWindow(window)->isAncestorOf(active->widget()))
            rebuildEditMenu(false);
    });
    QObject::connect(g, &vbf::FlexGrid::EnterCell, g, [] {
        if (gGridEventsEnabled)
            rebuildEditMenu(false);
    });
    QObject::connect(g, &vbf::FlexGrid::MouseMove, g, [g](int button, int, double, double) {
        // With the left button held, selects the row under the mouse; a fixed row is clamped to
        // the first data row.
        if (!(button & 1))
            return;
        const int r = g->MouseRow();
        if (r >= 0 && r <= g->Rows() - 1)
            SelectGridRow(0, g, gGridEventsEnabled, true, std::max(r, g->FixedRows()));
        rebuildEditMenu(false);
    });
    QObject::connect(g, &vbf::FlexGrid::MouseUp, g, [g, window](int button, int, double x, double y) {
        if (vbf::Screen::ActiveControl() != g)
            g->setFocus();
        // The left button keeps the selected row in view, and the right button opens the Edit
        // menu.
        if (button == 1)
            EnsureGridRowVisible(g);
        else if (button & 2)
            popupEditMenu(g, window, x, y);
    });
}

// True means the popup is open and the command was stored for popupEditMenu to emit after the menu
// closes. The caller should not run the command itself then.
bool DeferWhilePopup(const char* name, int index) {
    frmMain& f = F();
    if (!f.mPopupMenuShowing)
        return false;
    f.mPopupMenuChoice = qobject_cast<vbf::Menu*>(f.objectByName(QString::fromLatin1(name), index));
    return true;
}

// Saves the grid's redraw setting and turns redraw off. The destructor restores the saved setting
// only when it differs.
NoRedraw::NoRedraw(vbf::FlexGrid* grid) : g(grid), saved(grid->Redraw()) { g->setRedraw(false); }

NoRedraw::~NoRedraw() {
    if (g->Redraw() != saved)
        g->setRedraw(saved);
}

} // namespace detailslist
