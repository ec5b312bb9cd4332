// The register's set-up, fill, row passes, refresh after a change and layout.
#include "pelora/register/modAccountRegister.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister_Internal.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "pelora/tryStep.h"
#include "pelora/ViewInstaller.h"
#include "platform/db/Database.h"
#include "platform/db/QueryRows.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QFontMetrics>
#include <QTimer>

#include <array>

#include <memory>

using namespace regview;

namespace {

// The column count set for fund and investment registers, and the size of RowTexts. The last of
// the eight is the zero-width column, which no pass fills.
constexpr int kNewRowCols = 8;

// Stored records keyed by transaction record number. Each data row's RowData holds that same
// number, which is how recordOfRow finds a row's record.
QHash<int32_t, RegisterRecord> gRows;

// The basic account type of an account type, asked once per type.
int basicTypeOf(int accountType) {
    // The cache is never cleared, so an account type's basic type is read from the library only
    // once per run.
    static QHash<int, int> known;
    const auto it = known.constFind(accountType);
    if (it != known.constEnd()) return *it;
    const int basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
    known.insert(accountType, basic);
    return basic;
}

// The row's own account (its AccountNumber) with its type and basic type.
struct OwnAccount {
    int type = zelATNone;
    int basic = zelBATNone;
};
OwnAccount ownAccountOf(const RegisterRecord& r) {
    OwnAccount own;
    if (r.accountNumber.isNull()) return own;
    // An account whose type the source does not know keeps zelATNone and zelBATNone.
    if (const auto t = RegisterSource().AccountType(r.accountNumber.toLong())) {
        own.type = *t;
        own.basic = basicTypeOf(*t);
    }
    return own;
}

const RegisterRecord* recordOfRow(int row) {
    vbf::FlexGrid* g = RegisterGrid();
    const auto it = gRows.constFind(g->RowData(row));
    // A row whose RowData matches no stored record, such as the new-transaction row, yields null,
    // and RegisterCellText then returns an empty text.
    return it == gRows.constEnd() ? nullptr : &*it;
}

// Fits a cell text to a column: as it is when it fits, else shortened with an ellipsis.
class Fitter {
public:
    Fitter() : m_metrics(RegisterGrid()->font()) {
        // Twips per pixel comes from the register window's scale. The widest glyph of the grid
        // font is kept in pixels.
        m_twipsPerPixel = form().picWindow(wndAccountRegister)->ScaleX(1, vbf::vbPixels, vbf::vbTwips);
        m_maxChar = m_metrics.maxWidth();
    }
    QString operator()(const QString& text, int col) const {
        const double width = RegisterGrid()->ColWidth(col);
        // Most cells are much narrower than their column: no measuring for those.
        if (double(text.size()) * m_maxChar * m_twipsPerPixel <= width) return text;
        if (m_metrics.horizontalAdvance(text) * m_twipsPerPixel <= width) return text;
        // The text is shortened to the column's width in twips through the library.
        return gZel.LimitedStr(text, RegisterGrid()->font(), float(width), true, 1, false, true);
    }

private:
    QFontMetricsF m_metrics;
    // Replaced in the constructor by the window's actual scale.
    double m_twipsPerPixel = 15;
    double m_maxChar = 0;
};

// One fitter per fill, refresh or layout change: its font measure is made once, not per row.
std::unique_ptr<Fitter> gFitter;
const Fitter& fitter() {
    // Made on first use after a reset. FillRegister, RefreshRegisterAfterChange and the layout
    // routines reset it, so a changed font or scale is measured afresh.
    if (!gFitter) gFitter = std::make_unique<Fitter>();
    return *gFitter;
}
void resetFitter() { gFitter.reset(); }

QString textOf(const rt::Variant& v) { return v.isNull() ? QString() : v.toString(); }

void resetActivityButton(TxButton* b) {
    // SetupAccountRegister blanks every button this way before it captions those its account type
    // has. Visibility follows whether the edit area is shown.
    b->SetCaption(QString());
    b->SetEnabled(false);
    b->SetStatus(tarnix::txcUp);
    b->setTag(QString());
    b->setVisible(gShowTransactionEditArea);
}

} // namespace

namespace regview {

frmMain& form() { return *MainWindow(); }
bool isFundRegister() { return (gCurrentAccountFlags & zelBATFund) != 0; }
QHash<int32_t, RegisterRecord>& rows() { return gRows; }

bool rereadRow(int32_t n) {
    // Only the stored copy changes. A record gone from the table is dropped from gRows, and the
    // grid rows are left for the caller.
    const auto r = RegisterRecordOf(n);
    if (!r) {
        gRows.remove(n);
        return false;
    }
    gRows.insert(n, *r);
    return true;
}

RedrawOff::RedrawOff() : m_was(RegisterGrid()->Redraw()) {
    // Drawing is switched off only when it was on. A nested RedrawOff therefore does nothing, and
    // only the outermost one switches drawing back on.
    if (m_was) RegisterGrid()->setRedraw(false);
}
RedrawOff::~RedrawOff() {
    // Skipped once the main window is gone, and when the state already matches.
    if (MainWindow() && RegisterGrid()->Redraw() != m_was) RegisterGrid()->setRedraw(m_was);
}

// The previous pointer is restored, so nested hourglasses end with the pointer the first one
// found.
Hourglass::Hourglass() : m_was(vbf::Screen::MousePointer()) { vbf::Screen::setMousePointer(vbf::vbHourglass); }
Hourglass::~Hourglass() { vbf::Screen::setMousePointer(m_was); }

QString failureDetail(const std::exception& e) {
    QString detail;
    // An rt::Error's own description is preferred. what() is used only when that is empty, and is
    // read as local 8-bit text.
    if (const auto* err = dynamic_cast<const rt::Error*>(&e)) detail = err->description();
    if (detail.isEmpty()) detail = QString::fromLocal8Bit(e.what());
    return detail;
}

void ReportFailure(const QString& what, const QString& detail) {
    // The message is the failure, a line asking the user to contact the developer, a blank line,
    // then the detail.
    rt::MsgBox(what + QStringLiteral("请与程序开发商联系。\n\n") + detail, rt::vbCritical, gAppTitle);
}

void ReportFailure(const QString& what, const std::exception& e) { ReportFailure(what, failureDetail(e)); }

RegisterDateRange CurrentDateRange() {
    // The range type is applied to today, bounded by the library's earliest and latest dates.
    const QDate today = QDate::currentDate();
    return GetRegisterDateRange(gDateRangeType, rt::DateSerial(today.year(), today.month(), today.day()),
                                gZel.zelMinDate(), gZel.zelMaxDate());
}

RegisterRowFilter CurrentRowFilter() {
    const RegisterDateRange range = CurrentDateRange();
    return {gCurrentAccountNumber, range.fromDate, range.toDate, gRangeType};
}

bool RegisterListsRow(const RegisterRecord& r) { return RegisterListsRow(r, CurrentRowFilter()); }

bool RegisterListsRow(const RegisterRecord& r, const RegisterRowFilter& filter) {
    // The filter sees only these facts. For a split part, the parent's account is added below when
    // it can be found.
    RegisterRowFacts facts;
    facts.transactionDate = r.transactionDate;
    facts.transactionType = r.transactionType;
    facts.transactionRecordType = r.transactionRecordType;
    facts.accountNumber = r.accountNumber;
    facts.toOrFundAccountNumber = r.toOrFundAccountNumber;
    facts.transactionFlagType = r.transactionFlagType;
    if (r.transactionRecordType & zelTRTSplit) {
        // A split part: its parent decides in whose registers it shows. An index is set only when
        // another is in force: setting one rebuilds the recordset's order and moves it to its
        // first row, which a fill that meets thousands of split parts would pay for each time.
        const auto useIndex = [](const dao::RecordsetPtr& rs, const QString& name) {
            if (rs->Index() != name) rs->setIndex(name);
        };
        useIndex(rsSplitTransactionInfo, QStringLiteral("SplitTransactionRecordNumberIndex"));
        // Seeking moves the shared split-info and transaction recordsets. If either lookup fails,
        // parentFound stays false and IsRegisterRowShown decides on that basis.
        rsSplitTransactionInfo->Seek(u"=", rt::Variant(int32_t(r.transactionRecordNumber)));
        if (!rsSplitTransactionInfo->NoMatch()) {
            const rt::Variant parent = rsSplitTransactionInfo->Fields(u"TransactionRecordNumber");
            useIndex(rsTransactionRecord, QStringLiteral("PrimaryIndex"));
            rsTransactionRecord->Seek(u"=", parent);
            if (!rsTransactionRecord->NoMatch()) {
                facts.parentFound = true;
                facts.parentAccountNumber = rsTransactionRecord->Fields(u"AccountNumber");
            }
        }
    }
    // The same test decides which rows FillRegister keeps and whether RefreshRegisterAfterChange
    // shows a changed record.
    return IsRegisterRowShown(facts, filter);
}

// --- the row passes ---------------------------------------------------------------------------------
//
// The grid keeps no text of a data row until the row is shown or read: a pass marks its columns of
// a row (or of every row) to be made again, and the grid asks RegisterCellText for each marked
// cell it needs. A screen of rows costs the same in a register of twenty rows and of twenty
// thousand, and every cell is made from the stored row as it is when it is made.

namespace {

// Each column belongs to one pass, and one function makes all of a pass's columns for a row at
// once. None marks columns that no pass makes.
enum class Pass { None, Cells, Description, TypeAndPrice, Balance };

// Fund columns follow the headers set in SetupAccountRegister: number, date, payee, flag,
// decrease, increase, balance. Other registers use date, item, type, flag, quantity, price, total.
// Column 7 and any column past it get None.
Pass passOf(int col) {
    if (isFundRegister()) {
        switch (col) {
        case 0: case 1: case 3: case 4: case 5: return Pass::Cells;
        case 2: return Pass::Description;
        case 6: return Pass::Balance;
        default: return Pass::None;
        }
    }
    switch (col) {
    case 0: case 3: case 4: case 6: return Pass::Cells;
    case 1: return Pass::Description;
    case 2: case 5: return Pass::TypeAndPrice;
    default: return Pass::None;
    }
}

std::uint64_t columnsOf(Pass pass) {
    // A bit per column of the pass. For example, the fund Cells pass sets bits 0, 1, 3, 4 and 5,
    // which is 59.
    std::uint64_t columns = 0;
    for (int c = 0; c < kNewRowCols; ++c)
        if (passOf(c) == pass) columns |= std::uint64_t(1) << c;
    return columns;
}

using RowTexts = std::array<QString, kNewRowCols>;

void makeCells(const RegisterRecord& rec, RowTexts& out) {
    const RegisterRecord* r = &rec;
    const StoredRegisterSource& src = RegisterSource();
    const OwnAccount own = ownAccountOf(*r);
    const Fitter& fit = fitter();
    const long account = gCurrentAccountNumber;
    // A fund amount goes into the decrease column or the increase column by its direction in this
    // account, and the other column is left empty.
    if (isFundRegister()) {
        out[0] = textOf(CellTransactionNumber(0, *r, src));
        out[1] = CellDate(*r, src);
        out[3] = textOf(CellFlag(2, *r, account));
        const QString amount = fit(textOf(CellAmount(0, *r, gCurrentAccountFlags, false)), 4);
        const bool decrease = CellIncreaseOrDecrease(*r, account, own.type, own.basic) == zelIODTDecrease;
        out[4] = decrease ? amount : QString();
        out[5] = decrease ? QString() : amount;
    } else {
        out[0] = CellDate(*r, src);
        out[3] = textOf(CellFlag(2, *r, account));
        out[4] = fit(CellQuantityText(*r), 4);
        // An investment row's total is made here, while its balance pass is never used: passOf
        // gives column 6 of a non-fund register to Cells.
        out[6] = fit(textOf(CellAmount(0, *r, gCurrentAccountFlags, true)), 6);
    }
}

void makeDescription(const RegisterRecord& rec, RowTexts& out) {
    const RegisterRecord* r = &rec;
    const StoredRegisterSource& src = RegisterSource();
    const OwnAccount own = ownAccountOf(*r);
    const Fitter& fit = fitter();
    const long account = gCurrentAccountNumber;
    // With appearance 1, each cell holds several lines joined by carriage returns, and the row
    // heights from SetupRegisterColumns make room for them.
    const bool several = gAppearanceType == 1;
    QStringList lines;
    if (isFundRegister()) {
        lines << fit(textOf(CellPayee(0, *r, src)), 2);
        if (several) {
            QString c = textOf(CellCategory(0, *r, account, gCurrentAccountFlags, own.basic, false, src));
            // A split row's category is the reserved split name. The classification cells are told
            // so through isSplit.
            const bool isSplit = c == gReservedSplit && !c.isEmpty();
            if (!c.isEmpty()) {
                const QString s = textOf(CellSubCategoryOrAccount(0, *r, account, src));
                if (!s.isEmpty()) c += u':' + s;
            }
            lines << fit(c, 2);
            // Fund rows have the payee, category, up to two classification lines and the comment,
            // so 3 to 5 lines in all. This matches the line count in SetupRegisterColumns, which
            // caps at 5.
            const int classifications = src.ClassificationCount();
            const auto pair = [&](auto item, auto sub) {
                QString i = textOf(item(0, *r, account, isSplit, src));
                if (!i.isEmpty()) {
                    const QString s = textOf(sub(0, *r, account, isSplit, src));
                    if (!s.isEmpty()) i += u':' + s;
                }
                lines << fit(i, 2);
            };
            if (classifications >= 1) pair(CellClassification1Item, CellClassification1SubItem);
            if (classifications >= 2) pair(CellClassification2Item, CellClassification2SubItem);
            lines << fit(InvestmentCommentText(*r, account, own.basic, src), 2);
        }
        out[2] = lines.join(u'\r');
    } else {
        lines << fit(textOf(CellAccountItem(0, *r, src)), 1);
        if (several) {
            // The transfer account is preferred, and the row's account is shown only when there is
            // none.
            QString t = textOf(CellTransferAccount(0, *r, account, src));
            if (t.isEmpty()) t = textOf(CellAccount(0, *r, gCurrentAccountFlags, src));
            lines << fit(t, 1);
            lines << fit(InvestmentCommentText(*r, account, own.basic, src), 1);
        }
        out[1] = lines.join(u'\r');
    }
}

void makeTypeAndPrice(const RegisterRecord& rec, RowTexts& out) {
    const RegisterRecord* r = &rec;
    const StoredRegisterSource& src = RegisterSource();
    const OwnAccount own = ownAccountOf(*r);
    const Fitter& fit = fitter();
    const long account = gCurrentAccountNumber;
    // The type as seen from this register, named through the basic-type table for the current
    // account's flags.
    const long t = CellTransactionType(*r, account, gCurrentAccountType, own.type, own.basic, src);
    QStringList type{gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, int32_t(t),
                                                             gCurrentAccountFlags, QString(), false)
                         .toString()};
    QStringList price{fit(CellPriceText(*r), 5)};
    // With appearance 1, the category and sub-category go under the type, and the commission goes
    // under the price when there is one.
    if (gAppearanceType == 1) {
        const QString c = textOf(CellCategory(0, *r, account, gCurrentAccountFlags, own.basic, false, src));
        if (!c.isEmpty()) {
            type << fit(c, 2);
            const QString s = textOf(CellSubCategoryOrAccount(0, *r, account, src));
            if (!s.isEmpty()) type << fit(gSubCategoryPrefix + s, 2);
        }
        const QString fee = CellCommissionText(*r, own.basic);
        if (!fee.isEmpty()) price << fit(fee, 5);
    }
    out[2] = type.join(u'\r');
    out[5] = price.join(u'\r');
}

void makeBalance(const RegisterRecord& r, RowTexts& out) {
    // Balances are read from the source, whose cache FillRegisterBalanceColumn clears after the
    // library rewrites them.
    out[6] = fitter()(CellBalanceText(r, gCurrentAccountNumber, gCurrentAccountFlags, RegisterSource()), 6);
}

// Only marks cells: their texts are made through RegisterCellText when the grid needs them.
void markRow(int row, Pass pass) { RegisterGrid()->MarkCellsPending(row, row, columnsOf(pass)); }

void markEveryDataRow(Pass pass) {
    vbf::FlexGrid* g = RegisterGrid();
    // Data rows run from the first unfixed row to the next-to-last row, because the last row is
    // the new-transaction row. With no data rows, nothing is marked.
    if (g->Rows() - 2 >= g->FixedRows()) g->MarkCellsPending(g->FixedRows(), g->Rows() - 2, columnsOf(pass));
}

// A cell that could not be made stays empty; the user is told once per fill, after the painting
// that asked for it.
bool gCellFailureTold = false;

// gCellFailureTold is cleared only by FillRegister, so after a fill at most one message appears
// however many cells fail.
void tellCellFailure(const std::exception& e) {
    if (gCellFailureTold) return;
    gCellFailureTold = true;
    // Posted to the event loop so that no message box opens in the middle of painting. The detail
    // is copied because the exception does not outlive this call.
    QTimer::singleShot(0, [detail = failureDetail(e)] { ReportFailure(QStringLiteral("不能显示此帐户的交易。"), detail); });
}

} // namespace

// The grid's cell source, installed at load. The whole pass is built and only the asked column is
// returned. A column past the pass columns returns empty before any indexing, and a failure leaves
// the cell empty.
QString RegisterCellText(int row, int col) {
    const Pass pass = passOf(col);
    const RegisterRecord* r = pass == Pass::None ? nullptr : recordOfRow(row);
    if (!r) return {};
    try {
        RowTexts t;
        switch (pass) {
        case Pass::Cells: makeCells(*r, t); break;
        case Pass::Description: makeDescription(*r, t); break;
        case Pass::TypeAndPrice: makeTypeAndPrice(*r, t); break;
        case Pass::Balance: makeBalance(*r, t); break;
        case Pass::None: break;
        }
        return t[std::size_t(col)];
    } catch (const std::exception& e) {
        tellCellFailure(e);
        return {};
    }
}

void FillRegisterRowCells(int row) { markRow(row, Pass::Cells); }
void FillRegisterRowDescription(int row) { markRow(row, Pass::Description); }
void FillRegisterRowTypeAndPrice(int row) { markRow(row, Pass::TypeAndPrice); }
void FillRegisterRowBalance(int row) { markRow(row, Pass::Balance); }
void FillRegisterDescriptionColumn() { markEveryDataRow(Pass::Description); }
void FillRegisterTypeAndPriceColumns() { markEveryDataRow(Pass::TypeAndPrice); }
// Unlike the other column passes, this one also drops the cached balances, because balances change
// for every row after a changed one.
void FillRegisterBalanceColumn() {
    // The running balances were rewritten by the library: each is read again when its cell is made.
    RegisterSource().ForgetBalances();
    markEveryDataRow(Pass::Balance);
}

} // namespace regview

// --- the public routines -----------------------------------------------------------------------------

vbf::FlexGrid* RegisterGrid() { return form().msgAR(0); }

std::optional<int32_t> RegisterSelectedRecordNumber() {
    frmMain* f = MainWindow();
    if (!f) return std::nullopt;
    vbf::FlexGrid* g = f->msgAR(0);
    // Nothing is returned for the fixed rows or the new-transaction row, and nothing when no main
    // window exists.
    if (g->Row() < g->FixedRows() || g->Row() >= g->Rows() - 1) return std::nullopt;
    return g->RowData(g->Row());
}

std::optional<RegisterRecord> RegisterRecordOf(int32_t n) {
    if (!rsTransactionRecord) return std::nullopt;
    // The index is set on every call, which also moves the shared recordset. Callers that hold a
    // position in it lose that position.
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(n));
    // A missing record, or an unopened recordset, gives nullopt. rereadRow and
    // RefreshRegisterAfterChange treat that as "no longer listed".
    if (rsTransactionRecord->NoMatch()) return std::nullopt;
    return ReadRegisterRecord(*rsTransactionRecord);
}

const RegisterCellSource& RegisterCells() { return RegisterSource(); }

EntryHooks& RegisterEntryHooks() {
    // Empty until other code assigns its members. Each use here checks a member before calling it.
    static EntryHooks hooks;
    return hooks;
}

RegisterDialogs& RegisterDialogHooks() {
    static RegisterDialogs hooks;
    return hooks;
}

void UpdateRegisterBalanceLabels() {
    frmMain& f = form();
    const auto show = [&](int32_t account, vbf::Label* label) {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccount->Seek(u"=", rt::Variant(account));
        // An account that cannot be found leaves its label as it was.
        if (rsAccount->NoMatch()) return;
        rt::Currency b = rt::CCur(rsAccount->Fields(u"Balance"));
        // A liability account's stored balance is shown negated. For example, a stored balance of
        // -500 shows as 500.00.
        if (basicTypeOf(rt::CLng(rsAccount->Fields(u"AccountType"))) & zelBATLiability) b = -b;
        SetLabelCaption(label, rt::Format(rt::Variant(b), QStringLiteral("#,##0.00")), true, 0, false, true);
    };
    show(gCurrentAccountNumber, f.lblAR(4));
    // The second label is written only when the current account has an associated account.
    if (gHasAssociatedAccount) show(gAssociatedAccountNumber, f.lblAR(2));
}

void OnRegisterSelectionChanged() {
    frmMain& f = form();
    // Both updates are optional hooks and are skipped when unset.
    if (f.updateViewEditMenu) f.updateViewEditMenu(false);
    if (gShowTransactionEditArea && RegisterEntryHooks().showSelectionInEditArea)
        RegisterEntryHooks().showSelectionInEditArea();
}

namespace {

// Every column the row passes make.
std::uint64_t allPassColumns() {
    // The same seven columns, 0 to 6, for both kinds of register. Column 7 is never marked.
    return columnsOf(Pass::Cells) | columnsOf(Pass::Description) | columnsOf(Pass::TypeAndPrice) |
           columnsOf(Pass::Balance);
}

// Puts one changed row where the register's order wants it, the other rows being in order: where
// a sort of every row would put it, found by halving.
void placeRowInOrder(int row) {
    // This relies on every other data row already being in order. A comparison with no answer
    // counts as equal.
    vbf::FlexGrid* g = RegisterGrid();
    const int first = g->FixedRows();
    const int last = g->Rows() - 2;
    const auto before = [&](int a, int b) { return CompareGridRows(a, b).value_or(0) < 0; };
    const auto after = [&](int a, int b) { return CompareGridRows(a, b).value_or(0) > 0; };
    // The row stays when neither neighbour is out of order with it.
    if ((row == first || !after(row - 1, row)) && (row == last || !after(row, row + 1))) return;
    // The other rows, k = 0 .. others-1, in their order; the row lands before the first of them
    // that comes after it.
    const auto other = [&](int k) { return first + k + (first + k >= row ? 1 : 0); };
    int lo = 0, hi = last - first;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // The comparison is strict, so an equal row stays ahead of the moved one. When no other
        // row comes after it, lo reaches the count of others and the row goes last.
        if (before(row, other(mid))) hi = mid;
        else lo = mid + 1;
    }
    // The other rows before position lo stay ahead of it.
    g->MoveRow(row, first + lo);
}

// Keeps the selected transaction (or the new-transaction row) selected while rows move, as a sort
// of the grid does.
class KeepSelection {
public:
    KeepSelection() {
        vbf::FlexGrid* g = RegisterGrid();
        // The new-transaction row is remembered as such, since its RowData does not name a record.
        m_onNewRow = g->Row() == g->Rows() - 1;
        m_data = g->RowData(g->Row());
    }
    KeepSelection(bool onNewRow, int32_t data) : m_onNewRow(onNewRow), m_data(data) {}
    void restore() const {
        vbf::FlexGrid* g = RegisterGrid();
        // With only the new-transaction row left, there is nothing to reselect.
        if (g->Rows() - g->FixedRows() <= 1) return;  // nothing moved
        const bool saved = gGridEventsEnabled;
        // Grid events are held off while selecting so that the selection handlers do not run for
        // this move. The earlier flag is put back afterwards.
        gGridEventsEnabled = false;
        if (m_onNewRow) SelectGridRow(0, g, gGridEventsEnabled, false, g->Rows() - 1);
        else SelectGridRow(1, g, gGridEventsEnabled, false, m_data, 0, 0, 0);
        gGridEventsEnabled = saved;
    }

private:
    bool m_onNewRow = false;
    int32_t m_data = 0;
};

} // namespace

// The grid, the stored records and the source's caches are rebuilt together from the query. Only
// data rows and RowData are set here, while every cell is left pending. Returns false after a
// reported failure, and the selection handlers run in either case.
bool FillRegister() {
    frmMain& f = form();
    resetFitter();
    // A new fill may report one cell failure again.
    gCellFailureTold = false;
    const Hourglass hourglass;
    const RedrawOff off;
    vbf::FlexGrid* g = f.msgAR(0);
    bool ok = true;
    try {
        ClearGrid(g, true);
        gRows.clear();
        RegisterSource().Forget();
        const RegisterRowFilter filter = CurrentRowFilter();
        gRegisterQuery = RegisterQueryText(gCurrentAccountNumber, filter.fromDate, filter.toDate);
        std::vector<RegisterRecord> shown;
        std::optional<RegisterRecordReader> reader;
        dao::ReadQueryRows(*gDb, gRegisterQuery, {}, [&](const dao::QueryRow& row) {
            // The reader is set up from the first row the query returns, and then reads every row.
            if (!reader) reader.emplace(row);
            RegisterRecord r = reader->read(row);
            if (RegisterListsRow(r, filter)) shown.push_back(std::move(r));
        });
        // All rows at once before the new-transaction row, each with that row's height; their
        // cells are made when they are shown.
        const int first = g->Rows() - 1;
        const double height = g->RowHeight(first);
        g->setRows(g->Rows() + int(shown.size()));
        // Sorted before they go into the grid, as a stable sort of the grid would put them, and the
        // row at the current cell stays selected as there.
        const int current = g->Row();
        // The current row index now falls on the grown rows. Its record is taken from the unsorted
        // list, so the record that stood at the current row before sorting is the one reselected
        // afterwards.
        const KeepSelection selection(current == g->Rows() - 1,
                                      current >= first && current < g->Rows() - 1
                                          ? int32_t(shown[std::size_t(current - first)].transactionRecordNumber)
                                          : g->RowData(current));
        // The sort is stable, so records that compare equal keep the query's order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const RegisterRecord& a, const RegisterRecord& b) { return CompareRegisterRecords(a, b) < 0; });
        // The old new-transaction row became a data row, so the new last row is blanked and given
        // RowData 0 and the row height.
        for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(g->Rows() - 1, c, QString());
        g->setRowData(g->Rows() - 1, 0);
        g->setRowHeight(g->Rows() - 1, height);
        gRows.reserve(qsizetype(shown.size()));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int row = first + int(i);
            const int32_t n = int32_t(shown[i].transactionRecordNumber);
            g->setRowData(row, n);
            g->setRowHeight(row, height);
            // Records are moved into gRows, and shown is not read again except for its size.
            gRows.insert(n, std::move(shown[i]));
        }
        // No text is made here: each cell is made from gRows when it is first shown.
        if (!shown.empty()) g->MarkCellsPending(first, first + int(shown.size()) - 1, allPassColumns());
        // Mode 1 always marks the description column again after the width is set.
        ResizeRegisterColumns(1);
        selection.restore();
        SelectGridRow(4, g, gGridEventsEnabled, false, 0, 0, 0, g->Rows() - 1);
        UpdateRegisterBalanceLabels();
    } catch (const std::exception& e) {
        ok = false;
        ReportFailure(QStringLiteral("不能显示此帐户的交易。"), e);
    }
    // Runs after a failure too, so the menu and edit area follow the emptied grid.
    OnRegisterSelectionChanged();
    return ok;
}

void RefreshRegisterAfterChange(int mode, int32_t value) {
    // Mode 1 passes a record number to add or update. Mode 2 passes the grid row of a changed
    // record. Mode 4 passes a grid row to remove. Any other mode does nothing.
    if (mode != 1 && mode != 2 && mode != 4) return;
    resetFitter();
    const Hourglass hourglass;
    const RedrawOff off;
    vbf::FlexGrid* g = RegisterGrid();
    try {
        RegisterSource().Forget();
        bool shown = false;
        int32_t r = 0;
        int changedRow = -1;
        if (mode == 1 || mode == 2) {
            // This early return skips the selection handlers at the end.
            if (mode == 2 && (value < g->FixedRows() || value >= g->Rows() - 1)) return;  // never the new row
            r = mode == 1 ? value : g->RowData(value);
            const auto record = RegisterRecordOf(r);
            // A record that is gone, or that the current filter no longer lists, is not shown.
            shown = record && RegisterListsRow(*record);
            if (shown) {
                gRows.insert(r, *record);
                int row = value;
                if (mode == 1) {
                    // A row the register already lists (the entry row may report it twice) is
                    // brought up to date, never doubled.
                    row = -1;
                    // A linear scan, in which the last matching row wins.
                    for (int i = g->FixedRows(); i <= g->Rows() - 2; ++i)
                        if (g->RowData(i) == r) row = i;
                    if (row < 0) {
                        // Inserted just above the new-transaction row, with that row's height, so
                        // the new-transaction row stays last.
                        row = g->Rows() - 1;
                        const double height = g->RowHeight(row);
                        g->AddItem(QString(), row);
                        g->setRowData(row, r);
                        g->setRowHeight(row, height);
                    }
                }
                g->MarkCellsPending(row, row, allPassColumns());
                changedRow = row;
            } else if (mode == 2) {
                // The record was dropped from the list, so its row is removed below.
                gRows.remove(r);
            }
        }
        if (mode == 4 || (mode == 2 && !shown)) {
            // Only a data row is ever removed: the new-transaction row stays last.
            if (value >= g->FixedRows() && value < g->Rows() - 1) {
                gRows.remove(g->RowData(value));
                g->RemoveItem(value);
            }
        }
        // Mode 0 marks the description column only if the elastic column's width changed.
        ResizeRegisterColumns(0);
        // Every running balance from the changed row on may have moved: the balance cells are
        // made again from the stored balances when they are shown.
        if (isFundRegister()) FillRegisterBalanceColumn();
        // The other rows are in order already: only the changed one may have to move.
        const KeepSelection selection;
        if (changedRow >= 0) placeRowInOrder(changedRow);
        selection.restore();
        // A shown changed record ends up selected, wherever it was moved to.
        if (shown) SelectGridRow(1, g, gGridEventsEnabled, false, r);
        UpdateRegisterBalanceLabels();
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("不能显示更改后的交易。"), e);
    }
    OnRegisterSelectionChanged();
}

// --- layout -------------------------------------------------------------------------------------------

bool SetupRegisterColumns(int mode) {
    // Line counts match makeDescription: one line in the plain appearance, 3 in an investment
    // register, and 3 plus the classification count (at most 5) in a fund register.
    resetFitter();
    const RedrawOff off;
    vbf::FlexGrid* g = RegisterGrid();
    const bool fund = isFundRegister();
    int lines = 1;
    if (gAppearanceType != 0)
        lines = fund ? (RegisterSource().ClassificationCount() > 2 ? 5 : 3 + RegisterSource().ClassificationCount()) : 3;
    // For example, a grid line of 15 and a line height of 240 with 5 lines give 1215.
    const double h = gGridLineWidth + double(gEditRowLineHeight) * lines;
    bool refreshed = false;
    // Word wrap, row heights and headers change only when the new-transaction row's height differs
    // from the wanted height.
    if (std::abs(g->RowHeight(g->Rows() - 1) - h) > 0.5) {
        g->setWordWrap(gAppearanceType != 0);
        for (int row = g->FixedRows(); row < g->Rows(); ++row) g->setRowHeight(row, h);
        if (fund) {
            const QString payee = gZel.GetAccountTypeInfo(zelAccountTypePayeeTitle, gCurrentAccountType).toString();
            g->setTextMatrix(0, 2, gAppearanceType == 0 ? payee : payee + QStringLiteral("/类别/注释"));
        } else if (gCurrentAccountFlags & zelBATInvestment) {
            const bool one = gAppearanceType == 0;
            g->setTextMatrix(0, 1, one ? QStringLiteral("项目") : QStringLiteral("项目/资金/注释"));
            g->setTextMatrix(0, 2, one ? QStringLiteral("交易") : QStringLiteral("交易/类别"));
            g->setTextMatrix(0, 5, one ? QStringLiteral("价格") : QStringLiteral("价格/费用"));
        }
        // Mode 0 refreshes only after a change, mode 1 always, and mode 2 never.
        // SetupAccountRegister uses mode 2 because FillRegister marks every cell right after it.
        if (mode == 0) refreshed = true;
    }
    if (mode == 1) refreshed = true;
    if (refreshed) {
        FillRegisterDescriptionColumn();
        if (!fund) FillRegisterTypeAndPriceColumns();
    }
    return refreshed;
}

bool ResizeRegisterColumns(int mode) {
    resetFitter();
    frmMain& f = form();
    vbf::FlexGrid* g = f.msgAR(0);
    const bool wasDrawing = g->Redraw();
    // The visibility test of the last column needs the scroll bars of the rows as they are now:
    // drawing switched on once lays them out.
    g->setRedraw(false);
    g->setRedraw(true);
    g->setRedraw(false);
    int e = -1;
    double m = 0;
    if (isFundRegister()) {
        // The payee column of a fund register, or the item column of an investment register, takes
        // up the grid's spare width. Other registers keep their widths.
        e = 2;
        m = gFundRegisterMinColWidth;
    } else if (gCurrentAccountFlags & zelBATInvestment) {
        e = 1;
        m = gInvestmentRegisterMinColWidth;
    }
    bool refreshed = false;
    if (e >= 0) {
        const double old = g->ColWidth(e);
        double s = m;
        for (int c = 0; c < g->Cols(); ++c)
            if (c != e) s += g->ColWidth(c);
        // For example, a grid width of 10000, other columns summing to 7000 and m = 1500 give s =
        // 8500 and width = 10000 + 1500 − 8500 = 3000. Never less than m.
        double width = g->Width() > s ? g->Width() + m - s : m;
        g->setColWidth(e, width);
        const double pixel = f.picWindow(wndAccountRegister)->ScaleX(1, vbf::vbPixels, vbf::vbTwips);
        if (width > m) {
            // Narrowed a pixel at a time until the last column is visible, for example once a
            // vertical scroll bar has taken part of the width, but never below m.
            while (width > m && !g->ColIsVisible(g->Cols() - 1)) {
                width = std::max(m, width - pixel);
                g->setColWidth(e, width);
            }
            // The zero-width last column counts as visible when it ends at the right edge: the
            // columns then fill the grid exactly, without a horizontal scroll bar.
        }
        // Mode 0 refreshes only if the width actually moved, and mode 1 always.
        refreshed = (mode == 0 && std::abs(g->ColWidth(e) - old) > 0.5);
    }
    if (mode == 1) refreshed = true;
    if (refreshed) FillRegisterDescriptionColumn();
    // Returns drawing to the state found at entry.
    if (g->Redraw() != wasDrawing) g->setRedraw(wasDrawing);
    return refreshed;
}

bool UpdateEditAreaHeight(int mode, bool forAllKinds, float& height) {
    frmMain& f = form();
    const double buttons = f.cmdARTE(0)->Top() + f.cmdARTE(0)->Height() + 30;
    // For example, with the buttons ending at 370 (400 with the gap), 3 rows and a line height of
    // 240, the result is 400 + 765 − 15 + 120 = 1270.
    const auto areaHeight = [&](long rows) { return buttons + rows * (double(gEditRowLineHeight) + 15) - 15 + 120; };
    if (forAllKinds) {
        const long rowsFund = rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionEditAreaRows, zelBATFund));
        const long rowsInv =
            rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionEditAreaRows, zelBATInvestment));
        // For all kinds, the larger of the fund area (with its activity buttons) and the
        // investment area is written into height. Nothing is resized, and false is returned.
        height = float(std::max(f.txcARActivity(0)->Height() + areaHeight(rowsFund), areaHeight(rowsInv)));
        return false;
    }
    if (gCurrentAccountType == zelATNone) return false;
    // Classification counts above 2 use the two-classification row count.
    const int k = std::min(2, RegisterSource().ClassificationCount());
    static const int32_t kinds[] = {zelTransactionEditAreaRows0, zelTransactionEditAreaRows1, zelTransactionEditAreaRows2};
    const long rows = gZel.GetTransactionEditAreaInfo(kinds[k], gCurrentAccountFlags);
    double h = areaHeight(rows);
    // Fund registers add the row of activity buttons above the edit frame.
    if (isFundRegister()) h += f.txcARActivity(0)->Height();
    bool pressed = false;
    if (std::abs(f.lblAR(5)->Height() - h) > 0.5) {
        f.lblAR(5)->setHeight(h);
        pressed = mode == 0;
    }
    if (mode == 1) pressed = true;
    // Clicking the button applies the new panel height. Mode 0 clicks only when the height
    // changed, mode 1 always, and other modes never.
    if (pressed) f.cmdAR(5)->Click();
    return pressed;
}

// --- set-up --------------------------------------------------------------------------------------------

void FillEntryRowCategoryList(int32_t dependentMode) {
    frmMain& f = form();
    const bool fund = isFundRegister();
    // Fund registers read the type's own direction, while other registers read the direction it
    // gives the fund account. The list is told only whether that direction is a decrease.
    const int32_t direction = rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(
        fund ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
             : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
        gEditTransactionType, gCurrentAccountFlags));
    FillCategoryCombo(*f.cboARTE(4), cslIncome | cslExpense | cslReserved | cslClearFirst, gCurrentAccountFlags, false,
                      false, 0, dependentMode, dependentMode == 2 ? nullptr : f.cboARTE(5), true,
                      direction == zelIODTDecrease);
}

void SetupAccountRegister(int32_t accountNumber) {
    frmMain& f = form();
    // The account is switched only when it differs or when none is loaded yet.
    if (accountNumber != gCurrentAccountNumber || gCurrentAccountType == zelATNone) ChangeRegisterAccount(accountNumber);
    // The source's caches are cleared before anything here reads classification counts or cells.
    RegisterSource().Forget();
    ConnectActivityButtons(f);
    const bool fund = isFundRegister();
    const bool investment = !fund && (gCurrentAccountFlags & zelBATInvestment);

    // Title bar: the account type's large icon and the account's name.
    if (vbf::ImageList* icons = f.lvwAM(0)->Icons()) {
        const QString key = gZel.GetAccountTypeInfo(zelAccountTypeIconKey, gCurrentAccountType).toString();
        if (icons->contains(key)) f.imgTB(0)->setPicture(icons->ListImages(key).Picture);
    }
    if (f.lblTB.exists(1)) SetLabelCaption(f.lblTB(1), gCurrentAccountName, true, 0, false, true);

    if (RegisterEntryHooks().layoutEditRow) RegisterEntryHooks().layoutEditRow(gShowTransactionEditArea);

    // The entry row's lists.
    if (investment) FillAccountItemCombo(*f.cboARTE(0), gCurrentAccountFlags, false, 0);
    if (fund) {
        FillAccountCombo(*f.cboARTE(1), zelBATFund, false, 0);
        FillAccountCombo(*f.cboARTE(2), zelBATFund, false, 0);
    }
    FillPayeeCombo(*f.cboARTE(3), false, 0);
    FillEntryRowCategoryList(2);
    if (fund) {
        FillClassificationItemCombo(*f.cboARTE(6), 0, false, 0, 2, nullptr);
        FillClassificationItemCombo(*f.cboARTE(8), 1, false, 0, 2, nullptr);
    }
    FillTransactionNumberCombo(*f.cboARTE(10), false, 0);

    vbf::FlexGrid* g = f.msgAR(0);
    // Drawing stays off through the whole set-up. FillRegister's RedrawOff then finds it off and
    // leaves it off, and it is switched on only at the end.
    g->setRedraw(false);
    try {
        // The columns of the account's kind.
        if (fund || investment) {
            vbf::PictureBox* measure = f.picPelora(0);
            measure->setFont(g->font());
            const auto w = [&](const QString& sample) { return measure->TextWidth(sample); };
            g->setCols(kNewRowCols);
            for (int c = 0; c < kNewRowCols; ++c) g->setFixedAlignment(c, 4);  // centre, centre
            QStringList headers;
            std::vector<double> widths;
            std::vector<int> aligns;
            if (fund) {
                headers = {QStringLiteral("号码"), QStringLiteral("日期"),
                           gZel.GetAccountTypeInfo(zelAccountTypePayeeTitle, gCurrentAccountType).toString(),
                           QStringLiteral("C"),
                           gZel.GetAccountTypeInfo(zelAccountTypeDecreaseTitle, gCurrentAccountType).toString(),
                           gZel.GetAccountTypeInfo(zelAccountTypeIncreaseTitle, gCurrentAccountType).toString(),
                           gZel.GetAccountTypeInfo(zelAccountTypeColumnString, gCurrentAccountType, QStringLiteral("Balance")).toString(),
                           QString()};
                // Widths are measured from sample texts with a trailing X for a margin. The payee
                // column starts at its minimum, and ResizeRegisterColumns widens it.
                widths = {w(QStringLiteral("12345678X")), w(QStringLiteral("2000-10-01X")), gFundRegisterMinColWidth,
                          w(QStringLiteral("CX")), w(QStringLiteral("1,234,567.00X")), w(QStringLiteral("1,234,567.00X")),
                          w(QStringLiteral("12,345,678.00X")), 0};
            } else {
                // The longest type name for the basic type without its fund bit, plus one
                // character.
                const int len = rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionTypeNameLen,
                                                                      gCurrentAccountFlags & ~zelBATFund));
                headers = {QStringLiteral("日期"), QStringLiteral("项目"), QStringLiteral("交易"), QStringLiteral("C"),
                           QStringLiteral("数量"), QStringLiteral("价格"), QStringLiteral("合计"), QString()};
                // As wide as the longest type name; never narrower than its heading.
                widths = {w(QStringLiteral("2000-10-01X")), gInvestmentRegisterMinColWidth,
                          std::max(w(QString(len + 1, QLatin1Char(' '))), w(QStringLiteral("交易/类别X"))), w(QStringLiteral("CX")),
                          w(QStringLiteral("1,234,567X")), w(QStringLiteral("1,234,567.00X")),
                          w(QStringLiteral("12,345,678.00X")), 0};
            }
            // Left top, centre top, right top.
            aligns = {0, 0, 0, 3, 6, 6, 6, 0};
            for (int c = 0; c < kNewRowCols; ++c) {
                g->setTextMatrix(0, c, headers[c]);
                g->setColAlignment(c, aligns[std::size_t(c)]);
                g->setColWidth(c, widths[std::size_t(c)]);
            }
            // The row height is set again for the appearance below.
            g->setRowHeight(g->Rows() - 1, 0);
        }
        SetLabelCaption(f.lblAR(3),
                        (fund ? QStringLiteral("当前") : QStringLiteral("帐户")) +
                            gZel.GetAccountTypeInfo(zelAccountTypeColumnString, gCurrentAccountType, QStringLiteral("Balance")).toString(),
                        true, 1, true, true);

        // The transaction-type area.
        const int buttonCount = int(f.txcARActivity.indices().size());
        if (fund) {
            const rt::Variant types = gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeCollection, zelTTNone,
                                                                              gCurrentAccountType);
            for (int i : f.txcARActivity.indices()) resetActivityButton(f.txcARActivity(i));
            int b = 0;
            // Types beyond the number of buttons get no button. For example, the third button
            // reads its type's name with "(&3)" and holds the type number as its tag.
            if (types.isArray())
                for (int i = types.lbound(); i <= types.ubound() && b < buttonCount; ++i, ++b) {
                    const int32_t type = rt::CLng(types(i));
                    TxButton* button = f.txcARActivity(b);
                    button->SetCaption(gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeName, type,
                                                                               gCurrentAccountType).toString() +
                                       QStringLiteral("(&") + QString::number(b + 1) + u')');
                    button->SetEnabled(true);
                    button->setTag(QString::number(type));
                }
            f.cboARTE(11)->setVisible(false);
            vbf::Label* panel = f.lblAR(5);
            const double bh = f.txcARActivity(0)->Height();
            // The edit frame sits inside the panel, below the activity buttons, with a 60-twip
            // margin.
            f.fraAR(0)->Move(panel->Left() + 60, panel->Top() + bh + 60, panel->Width() - 120, panel->Height() - bh - 120);
        } else if (investment) {
            const rt::Variant types = gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection,
                                                                              zelTTNone, gCurrentAccountFlags);
            vbf::ComboBox* list = f.cboARTE(11);
            list->Clear();
            if (types.isArray())
                for (int i = types.lbound(); i <= types.ubound(); ++i) {
                    const int32_t type = rt::CLng(types(i));
                    // The split-shares type is left out of the type list.
                    if (type == zelTTSplitShares) continue;
                    AddListItem(list, gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, type,
                                                                              gCurrentAccountFlags).toString(),
                                type, false);
                }
            list->setListIndex(-1);
            list->setTag(QString());
            for (int i : f.txcARActivity.indices()) f.txcARActivity(i)->setVisible(false);
            vbf::Label* panel = f.lblAR(5);
            f.fraAR(0)->Move(panel->Left() + 60, panel->Top() + 60, panel->Width() - 120, panel->Height() - 120);
        }

        // The side buttons, one gap apart, and the panel behind them.
        const double gap = f.cmdAR(0)->Top() - f.lblAR(6)->Top();
        vbf::CommandButton* last = f.cmdAR(0);
        const auto below = [&](vbf::CommandButton* b) {
            b->setVisible(true);
            b->setTop(last->Top() + last->Height() + gap);
            last = b;
        };
        if (fund) {
            for (auto* c : {static_cast<QWidget*>(f.lblAR(1)), static_cast<QWidget*>(f.lblAR(2)),
                            static_cast<QWidget*>(f.cmdAR(2)), static_cast<QWidget*>(f.cmdAR(3))})
                c->setVisible(false);
            below(f.cmdAR(1));
            rsAssociatedAccountInfo->setIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
            rsAssociatedAccountInfo->Seek(u"=", rt::Variant(gCurrentAccountNumber));
            // The current account is looked up as the associated side of a pair. The button then
            // names the other account's basic type and opens that account through its tag.
            if (rsAssociatedAccountInfo->NoMatch()) {
                f.cmdAR(4)->setVisible(false);
            } else {
                const int32_t other = rt::CLng(rsAssociatedAccountInfo->Fields(u"AccountNumber"));
                rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
                rsAccount->Seek(u"=", rt::Variant(other));
                const int basic = rsAccount->NoMatch() ? zelBATNone : basicTypeOf(rt::CLng(rsAccount->Fields(u"AccountType")));
                f.cmdAR(4)->setCaption(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basic).toString() +
                                       QStringLiteral("帐户"));
                f.cmdAR(4)->setTag(QString::number(other));
                below(f.cmdAR(4));
            }
        } else if (investment) {
            f.cmdAR(1)->setVisible(false);
            below(f.cmdAR(2));
            below(f.cmdAR(3));
            if (gHasAssociatedAccount) {
                rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
                rsAccount->Seek(u"=", rt::Variant(gAssociatedAccountNumber));
                // An associated account that cannot be found gives zelATNone as its type, and the
                // label is still shown.
                const int type = rsAccount->NoMatch() ? zelATNone : rt::CLng(rsAccount->Fields(u"AccountType"));
                f.lblAR(1)->setVisible(true);
                SetLabelCaption(f.lblAR(1),
                                QStringLiteral("资金帐户") +
                                    gZel.GetAccountTypeInfo(zelAccountTypeColumnString, type, QStringLiteral("Balance")).toString(),
                                true, 1, true, true);
                f.lblAR(2)->setVisible(true);
                f.cmdAR(4)->setCaption(QStringLiteral("资金帐户"));
                f.cmdAR(4)->setTag(QString::number(gAssociatedAccountNumber));
                below(f.cmdAR(4));
            } else {
                f.lblAR(1)->setVisible(false);
                f.lblAR(2)->setVisible(false);
                f.cmdAR(4)->setVisible(false);
            }
        }
        vbf::Label* side = f.lblAR(6);
        // The panel is resized to end one gap below the last shown button. The two shapes then run
        // as 60-twip strips along its bottom and right edges.
        side->setHeight(last->Top() + last->Height() + gap - side->Top());
        f.shpAR(4)->Move(side->Left() + 60, side->Top() + side->Height(), side->Width(), 60);
        f.shpAR(5)->Move(side->Left() + side->Width(), side->Top() + 60, 60, side->Height());

        SetupRegisterColumns(2);
        float unused = 0;
        // Mode 0 resizes the edit area and clicks its button only if the height changed. The
        // computed height is not used here.
        UpdateEditAreaHeight(0, false, unused);
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("不能显示此帐户的登记薄。"), e);
    }
    // Runs even after a failed set-up, and turns the hourglass and failure reporting on again for
    // the fill.
    FillRegister();
    g->setRedraw(true);
}

// --- installation ------------------------------------------------------------------------------------------

static const ViewInstaller installModAccountRegister([](frmMain& f) {
    // Showing the register view sets up the account given as its first key.
    f.viewHooks[wndAccountRegister].show = [](const rt::Variant& key1, const rt::Variant&, const rt::Variant&) {
        SetupAccountRegister(rt::CLng(key1));
    };
    // At load: the register panel's least height counts the highest edit area of any account kind,
    // and the entry row starts at rest (no edit, OK and Cancel disabled).
    f.showHideTransactionEditArea = [](bool show) { ShowHideTransactionEditArea(show); };
    f.viewHooks[wndAccountRegister].atLoad = [&f] {
        tryStep([&] { UpdateEditAreaHeight(2, true, f.mRegisterTopMaxHeight); });
        tryStep([&] { EndEditTransaction(true, true, 0); });
    };
    auto previous = f.layoutHost().viewFitting;
    // Wraps the earlier fitting routine. Register columns are handled here and reported as handled
    // even when no account or database is open, while any other routine is passed to the earlier
    // one.
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::RegisterColumns) {
            if (gCurrentAccountType != zelATNone && gDb) ResizeRegisterColumns(mode);
            return true;
        }
        return previous ? previous(routine, mode, arg) : false;
    };
    auto previousOverGrid = f.layoutHost().editRowOverGrid;
    // The entry row's own placement hook wins, and the earlier routine is used only when that hook
    // is unset.
    f.layoutHost().editRowOverGrid = [previousOverGrid] {
        if (RegisterEntryHooks().positionEditRowOverGrid) RegisterEntryHooks().positionEditRowOverGrid();
        else if (previousOverGrid) previousOverGrid();
    };
    f.closeFindDialogs = CloseFindDialogs;
    // From here on, the grid asks RegisterCellText for every pending cell.
    f.msgAR(0)->setCellSource(RegisterCellText);
    InstallRegisterEvents(f);
});
