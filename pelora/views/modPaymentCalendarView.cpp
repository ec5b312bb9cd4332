// The payment calendar's month grid, occurrence list and balance preview. The schedules, accounts
// and marks are read with a few queries per fill; amounts stay exact currency from the file to
// the screen.
#include "pelora/register/frmBalance.h"
#include "pelora/views/modPaymentCalendar.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/ViewGrids.h"
#include "pelora/views/modPaymentCalendarRules.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace {

frmMain& form() { return *MainWindow(); }
vbf::FlexGrid* monthGrid() { return form().msgPC(4); }
vbf::FlexGrid* occurrences() { return form().msgPC(1); }
vbf::FlexGrid* preview() { return form().msgPC(3); }
constexpr int kDateColumn = 5;

// A scheduled transaction as the list shows it.
struct ScheduleRow {
    schedule::Schedule s;
    rt::Currency total;
    int32_t account = 0;
    int32_t type = 0;
    std::optional<int32_t> other, payee;
    QString payeeName; // empty without a payee (or with one no longer in the file)
};

std::optional<int32_t> optionalLong(const rt::Variant& v) {
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return rt::CLng(v);
}

std::map<int32_t, QString> readPayeeNames() {
    std::map<int32_t, QString> out;
    dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out[rt::CLng(rs->Fields(0))] = rt::CStr(rs->Fields(1));
    rs->Close();
    return out;
}

// Every schedule (or the one numbered `only`) with what the list shows of it, the payees' names
// read with one query.
std::map<int32_t, ScheduleRow> readScheduleRows(std::optional<int32_t> only = std::nullopt) {
    std::map<int32_t, ScheduleRow> out;
    const std::map<int32_t, QString> payees = readPayeeNames();
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT T1.TransactionRecordNumber, T1.TransactionDate, T2.FrequencyType, T2.FrequencyExtInfo, "
                       "T2.LastDueDate, T1.Total, T1.AccountNumber, T1.TransactionType, T1.ToOrFundAccountNumber, "
                       "T1.PayeeNumber FROM TransactionRecord AS T1, PaymentCalendar AS T2 "
                       "WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber") +
            (only ? QStringLiteral(" AND T2.TransactionRecordNumber=?") : QString()) +
            QStringLiteral(" ORDER BY T2.TransactionRecordNumber"),
        only ? dao::Params{rt::Variant(*only)} : dao::Params{}, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        ScheduleRow r;
        r.s.number = rt::CLng(rs->Fields(0));
        r.s.next = rt::CDate(rs->Fields(1)).datePart();
        r.s.frequency = rt::CLng(rs->Fields(2));
        r.s.every = rt::CLng(rs->Fields(3));
        r.s.last = rt::CDate(rs->Fields(4)).datePart();
        r.total = rs->Fields(5).isNull() ? rt::Currency() : rt::CCur(rs->Fields(5));
        r.account = rs->Fields(6).isNull() ? 0 : rt::CLng(rs->Fields(6));
        r.type = rt::CLng(rs->Fields(7));
        r.other = optionalLong(rs->Fields(8));
        r.payee = optionalLong(rs->Fields(9));
        if (r.payee)
            if (const auto it = payees.find(*r.payee); it != payees.end())
                r.payeeName = it->second;
        out[r.s.number] = r;
    }
    rs->Close();
    return out;
}

std::map<int32_t, calendar::PreviewAccount> readAccounts() {
    std::map<int32_t, calendar::PreviewAccount> out;
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT AccountNumber, AccountName, AccountType, Balance FROM Account"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        calendar::PreviewAccount a;
        a.name = rt::CStr(rs->Fields(1));
        a.type = rt::CLng(rs->Fields(2));
        a.basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, a.type));
        a.balance = rs->Fields(3).isNull() ? rt::Currency() : rt::CCur(rs->Fields(3));
        out[rt::CLng(rs->Fields(0))] = a;
    }
    rs->Close();
    return out;
}

std::vector<std::pair<int32_t, rt::Date>> readMarks() {
    std::vector<std::pair<int32_t, rt::Date>> out;
    dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber, TransactionDate FROM CheckInfo "
                                                             "ORDER BY TransactionRecordNumber, TransactionDate"),
                                              dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out.emplace_back(rt::CLng(rs->Fields(0)), rt::CDate(rs->Fields(1)).datePart());
    rs->Close();
    return out;
}

bool isMarked(int32_t number, rt::Date date) {
    rsCheckInfo->setIndex(QStringLiteral("PrimaryIndex"));
    rsCheckInfo->Seek(u"=", rt::Variant(number), rt::Variant(date));
    return !rsCheckInfo->NoMatch();
}

class OccurrenceRows;

// The data read for the last fill: the rows' schedules and the accounts, and the list's rows.
struct ListState {
    std::map<int32_t, ScheduleRow> schedules;
    std::map<int32_t, calendar::PreviewAccount> accounts;
    std::shared_ptr<OccurrenceRows> rows;
};
ListState& state() {
    static ListState s;
    return s;
}

QString fitted(vbf::FlexGrid* g, const QString& text, int col) {
    return gZel.LimitedStr(text, g->font(), float(g->ColWidth(col)), true, 1, false, true);
}

// Keeps the preview's amounts whole: an amount column is widened to its widest text (the elastic
// account column gives the room), never cut with an ellipsis.
void widenToFit(vbf::FlexGrid* g, vbf::FlexGrid* heads, int col, const QString& text) {
    form().picPelora(0)->setFont(g->font());
    const double w = form().picPelora(0)->TextWidth(text + QStringLiteral("X"));
    if (g->ColWidth(col) < w) {
        g->setColWidth(col, w);
        heads->setColWidth(col, w);
    }
}

// What every row of one schedule shows: its account and its amount as seen from that account.
struct ScheduleTexts {
    QString account, amount;
};
ScheduleTexts scheduleTexts(const ScheduleRow& r) {
    const auto account = state().accounts.find(r.account);
    rt::Currency amount = r.total;
    std::optional<int32_t> shown;
    if (account != state().accounts.end() && (account->second.basic & zelBATFund)) {
        if (rt::CLng(gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType, r.type,
                                                            account->second.type)) == zelIODTDecrease)
            amount = -amount;
        shown = r.account;
    } else if (account != state().accounts.end()) {
        if (rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                             r.type, account->second.basic, QString(), false)) ==
            zelIODTDecrease)
            amount = -amount;
        shown = r.other;
    }
    const auto shownAccount = shown ? state().accounts.find(*shown) : state().accounts.end();
    return {shownAccount == state().accounts.end() ? QString() : fitted(occurrences(), shownAccount->second.name, 3),
            rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00"))};
}

vbf::Picture checkPicture(bool checked) {
    vbf::ImageList* images = form().ilsPelora(0);
    return images->Count() > 0 ? images->ListImages(checked ? QStringLiteral("Checked") : QStringLiteral("Unchecked")).Picture
                               : vbf::Picture();
}

// The occurrence list's rows, made only as the grid asks for them (the rows on screen, and the
// rows that code reads): the list of a file with years of overdue schedules holds hundreds of
// thousands of occurrences. Each schedule's texts, each day's text and each fitted payee are
// made once and kept until the next fill.
class OccurrenceRows : public vbf::FlexRowSource {
public:
    struct Item {
        double due = 0;
        const ScheduleRow* schedule = nullptr;
    };
    std::map<int32_t, ScheduleRow> schedules; // the rows' own: a later fill reads new ones
    std::vector<Item> items;
    rt::Date until;                           // the last day listed
    std::set<std::pair<int32_t, double>> marked;

    OccurrenceRows() {
        mChecked.picture = checkPicture(true);
        mUnchecked.picture = checkPicture(false);
        mChecked.pictureAlignment = mUnchecked.pictureAlignment = vbf::flexAlignCenterCenter;
    }
    int count() const override { return int(items.size()); }
    std::int32_t data(int row) const override { return items[size_t(row)].schedule->s.number; }
    QString text(int row, int col) const override {
        const Item& it = items[size_t(row)];
        switch (col) {
        case 1: {
            auto d = mDates.find(it.due);
            if (d == mDates.end())
                d = mDates.emplace(it.due, rt::Format(rt::Variant(rt::Date(it.due)), gDateFormat)).first;
            return d->second;
        }
        case 2: {
            auto p = mPayees.find(it.schedule->s.number);
            if (p == mPayees.end())
                p = mPayees.emplace(it.schedule->s.number, fitted(occurrences(), it.schedule->payeeName, 2)).first;
            return p->second;
        }
        case 3: return texts(*it.schedule).account;
        case 4: return texts(*it.schedule).amount;
        case kDateColumn: return QString::number(qint64(it.due));
        default: return QString();
        }
    }
    const vbf::FlexCellStyle* style(int row, int col) const override {
        if (col != 0)
            return nullptr;
        const Item& it = items[size_t(row)];
        return marked.count({it.schedule->s.number, it.due}) ? &mChecked : &mUnchecked;
    }
    // The payee column's width changed: its texts are fitted again as they are shown.
    void refitPayees() { mPayees.clear(); }
    // A schedule changed: its texts are made again as they are shown.
    void forget(int32_t number) {
        mPayees.erase(number);
        mTexts.erase(number);
    }

private:
    const ScheduleTexts& texts(const ScheduleRow& r) const {
        auto t = mTexts.find(r.s.number);
        if (t == mTexts.end())
            t = mTexts.emplace(r.s.number, scheduleTexts(r)).first;
        return t->second;
    }
    vbf::FlexCellStyle mChecked, mUnchecked;
    mutable std::map<double, QString> mDates;
    mutable std::map<int32_t, QString> mPayees;
    mutable std::map<int32_t, ScheduleTexts> mTexts;
};

// The list's rows come from the last fill's source, unless code wrote to them since.
OccurrenceRows* activeRows() {
    const auto& rows = state().rows;
    return rows && occurrences()->RowSource() == rows ? rows.get() : nullptr;
}

void setCheckPicture(vbf::FlexGrid* g, int row, bool checked) {
    if (OccurrenceRows* rows = activeRows()) {
        const std::pair<int32_t, double> key{OccurrenceNumber(row), OccurrenceDate(row).serial};
        if (checked)
            rows->marked.insert(key);
        else
            rows->marked.erase(key);
        g->RefreshRowSource();
        return;
    }
    SetGridCellPicture(g, row, 0, checkPicture(checked), 4);
}

// Rewrites the payee cells, fitting each schedule's payee once.
void refitPayees() {
    vbf::FlexGrid* g = occurrences();
    if (OccurrenceRows* rows = activeRows()) {
        rows->refitPayees();
        g->RefreshRowSource();
        return;
    }
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    std::map<int32_t, QString> fittedPayees;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        const int32_t n = g->RowData(r);
        auto it = fittedPayees.find(n);
        if (it == fittedPayees.end()) {
            const auto s = state().schedules.find(n);
            it = fittedPayees.emplace(n, s == state().schedules.end() ? QString() : fitted(g, s->second.payeeName, 2)).first;
        }
        g->setTextMatrix(r, 2, it->second);
    }
    g->setRedraw(redraw);
}

void refreshChecks() {
    vbf::FlexGrid* g = occurrences();
    std::set<std::pair<int32_t, double>> marked;
    for (const auto& [n, d] : readMarks())
        marked.insert({n, d.serial});
    if (OccurrenceRows* rows = activeRows()) {
        rows->marked = std::move(marked);
        g->RefreshRowSource();
        return;
    }
    const vbf::Picture checked = checkPicture(true), unchecked = checkPicture(false);
    SetGridColumnPictures(g, 0, 4, [&](int r) {
        return marked.count({OccurrenceNumber(r), OccurrenceDate(r).serial}) ? checked : unchecked;
    });
}

// Deletes the marks the list can no longer show: in view type 0 those beyond the list's last day
// (a later month shown, marked, and left) and in the other types those off the next due date;
// in every type a mark off its schedule's chain, which can never be entered.
void dropStaleMarks(rt::Date until) {
    std::vector<dao::Params> stale;
    for (const auto& [n, d] : readMarks()) {
        const auto it = state().schedules.find(n);
        const bool onChain = it != state().schedules.end() && it->second.s.fallsOn(d);
        const bool keep = onChain && (gPaymentCalendarViewType == 0 ? d <= until : d == it->second.s.next);
        if (!keep)
            stale.push_back({rt::Variant(n), rt::Variant(d)});
    }
    if (!stale.empty())
        gDb->ExecuteEach(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"), stale);
}

// Gives the list its rows in their order: the occurrences of every schedule sorted by the view
// type's order; the grid asks for the texts of the rows it shows. View type 0 lists every
// occurrence up to its last day (hundreds of thousands on a file with years of overdue
// schedules): its order, the due date, then the payee, then the schedule, is the due date then the
// schedule's place among the schedules ranked by payee and number, so those rows are sorted on
// two numbers and payees are compared only in ranking the schedules.
void writeRows(rt::Date until) {
    vbf::FlexGrid* g = occurrences();
    auto rows = std::make_shared<OccurrenceRows>();
    rows->schedules = state().schedules;
    rows->until = until;
    const int view = gPaymentCalendarViewType;
    if (view == 0) {
        std::vector<const ScheduleRow*> ranked;
        ranked.reserve(rows->schedules.size());
        for (const auto& [n, r] : rows->schedules)
            ranked.push_back(&r);
        std::stable_sort(ranked.begin(), ranked.end(), [](const ScheduleRow* a, const ScheduleRow* b) {
            return calendar::CompareOccurrences(0, {rt::Date(), a->payeeName, a->s.number},
                                                {rt::Date(), b->payeeName, b->s.number}) < 0;
        });
        // Each schedule's dates in rank order; placed by due date, ties keep the rank order.
        std::vector<OccurrenceRows::Item> byRank;
        for (const ScheduleRow* r : ranked)
            r->s.forEachOccurrence(r->s.next.datePart(), until, [&](rt::Date d) {
                byRank.push_back({d.serial, r});
                return true;
            });
        rows->items = calendar::OrderByDay(std::move(byRank), [](const OccurrenceRows::Item& i) { return i.due; });
    } else {
        struct Keyed {
            calendar::OccurrenceKey key;
            const ScheduleRow* schedule;
        };
        std::vector<Keyed> keyed;
        for (const auto& [n, r] : rows->schedules)
            for (rt::Date d : calendar::ListedOccurrences(r.s, view, until))
                keyed.push_back({calendar::OccurrenceKey{d, r.payeeName, n}, &r});
        std::stable_sort(keyed.begin(), keyed.end(), [view](const Keyed& a, const Keyed& b) {
            return calendar::CompareOccurrences(view, a.key, b.key) < 0;
        });
        rows->items.reserve(keyed.size());
        for (const Keyed& k : keyed)
            rows->items.push_back({k.key.due.serial, k.schedule});
    }
    state().rows = rows;
    g->setRowSource(rows);
}

// The schedules of the list's rows, as the month grid's due days need them.
std::vector<schedule::Schedule> listedSchedules() {
    std::vector<schedule::Schedule> out;
    out.reserve(state().schedules.size());
    for (const auto& [n, r] : state().schedules)
        out.push_back(r.s);
    return out;
}

// The list's rows as the grid holds them: the row source of the last fill unless code wrote to
// the grid since, and the grid row of its first item.
struct SourcedRows {
    OccurrenceRows* rows = nullptr;
    int first = 0;
};
SourcedRows sourcedRows() {
    OccurrenceRows* rows = activeRows();
    return {rows, rows ? occurrences()->Rows() - rows->count() : 0};
}

// Selects the last row of schedule `selectNumber` due on `selectDue` (on any day when the date
// is 0) when there is one, else the first row.
void selectRow(int32_t selectNumber, rt::Date selectDue) {
    vbf::FlexGrid* g = occurrences();
    int target = g->Rows() > g->FixedRows() ? g->FixedRows() : -1;
    const auto wanted = [&](int32_t number, rt::Date due) {
        return number == selectNumber && (selectDue.serial == 0 || due == selectDue);
    };
    if (const SourcedRows sourced = sourcedRows(); sourced.rows && selectNumber) {
        const auto& items = sourced.rows->items;
        for (size_t i = items.size(); i-- > 0;)
            if (wanted(items[i].schedule->s.number, rt::Date(items[i].due))) {
                target = sourced.first + int(i);
                break;
            }
    } else {
        for (int r = g->FixedRows(); r < g->Rows() && selectNumber; ++r)
            if (wanted(OccurrenceNumber(r), OccurrenceDate(r)))
                target = r;
    }
    if (target >= 0) {
        g->setRow(target);
        g->setCol(0);
        g->setColSel(g->Cols() - 1);
    }
}


// Runs `change` on the list's rows with the grid's events and drawing held, then shows the marks,
// fits the payee column, selects as selectRow does and fills the preview again.
void changeRows(const std::function<void()>& change, int32_t selectNumber, rt::Date selectDue) {
    vbf::FlexGrid* g = occurrences();
    const bool events = gGridEventsEnabled;
    gGridEventsEnabled = false;
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    change();
    refreshChecks();
    FitPaymentCalendarPayeeColumn(1);
    selectRow(selectNumber, selectDue);
    g->setRedraw(redraw);
    gGridEventsEnabled = events;
    OnOccurrenceSelectionChanged();
    RefreshBalancePreview();
}

// Fills the list from the file (dropping stale marks first when asked) and selects as selectRow
// does. The schedules come from `schedules` when the caller has read them.
void fillList(bool dropStale, int32_t selectNumber = 0, rt::Date selectDue = rt::Date(),
              std::map<int32_t, ScheduleRow>* schedules = nullptr) {
    changeRows(
        [&] {
            state().schedules = schedules ? std::move(*schedules) : readScheduleRows();
            state().accounts = readAccounts();
            const rt::Date until = ListUntil();
            if (dropStale)
                dropStaleMarks(until);
            ClearGrid(occurrences(), false);
            writeRows(until);
        },
        selectNumber, selectDue);
}

// After a command on schedule `number` alone: its rows are taken out of the list and its present
// ones (none when it is gone) put in their places, the other rows kept as they are; then the
// marks, the selection and the preview as after a fill. False when the list's rows are not those
// a fill would keep (code wrote to the grid, or the list was filled for another last day), for a
// fill to do it all.
bool updateOneSchedule(int32_t number, int32_t selectNumber, rt::Date selectDue) {
    OccurrenceRows* rows = activeRows();
    if (!rows || rows->until != ListUntil())
        return false;
    changeRows(
        [&] {
            std::map<int32_t, ScheduleRow> read = readScheduleRows(number);
            state().accounts = readAccounts();
            using Item = OccurrenceRows::Item;
            std::erase_if(rows->items, [number](const Item& i) { return i.schedule->s.number == number; });
            rows->forget(number);
            const auto it = read.find(number);
            if (it == read.end()) {
                rows->schedules.erase(number);
                state().schedules.erase(number);
                occurrences()->RefreshRowSource();
                return;
            }
            // In place: the other rows keep pointing at their schedules.
            const ScheduleRow* changed = &(rows->schedules[number] = it->second);
            state().schedules[number] = it->second;
            const int view = gPaymentCalendarViewType;
            std::vector<Item> added;
            for (rt::Date d : calendar::ListedOccurrences(changed->s, view, rows->until))
                added.push_back({d.serial, changed});
            const auto key = [](const Item& i) {
                return calendar::OccurrenceKey{rt::Date(i.due), i.schedule->payeeName, i.schedule->s.number};
            };
            std::vector<Item> merged;
            merged.reserve(rows->items.size() + added.size());
            std::merge(rows->items.begin(), rows->items.end(), added.begin(), added.end(), std::back_inserter(merged),
                       [&](const Item& a, const Item& b) {
                           if (view != 2 && a.due != b.due)
                               return a.due < b.due;
                           return calendar::CompareOccurrences(view, key(a), key(b)) < 0;
                       });
            rows->items = std::move(merged);
            occurrences()->RefreshRowSource();
        },
        selectNumber, selectDue);
    return true;
}

// The month grid's parts for the month shown, its due days from `schedules`.
void drawMonth(int parts, int year, int month, const std::vector<schedule::Schedule>& schedules);

} // namespace

int ShownYear() { return monthGrid()->RowData(0); }
int ShownMonth() { return monthGrid()->ColData(0); }
rt::Date ListUntil() { return rt::Date(double(monthGrid()->ColData(1))); }
int32_t OccurrenceNumber(int row) { return occurrences()->RowData(row); }
rt::Date OccurrenceDate(int row) {
    const SourcedRows sourced = sourcedRows();
    if (sourced.rows && row >= sourced.first && row < sourced.first + sourced.rows->count())
        return rt::Date(sourced.rows->items[size_t(row - sourced.first)].due);
    return rt::Date(occurrences()->TextMatrix(row, kDateColumn).toDouble());
}

int SelectedOccurrenceRow() {
    vbf::FlexGrid* g = occurrences();
    return g->Rows() > g->FixedRows() && g->Row() >= g->FixedRows() && g->Row() < g->Rows() ? g->Row() : -1;
}

void ShowPaymentCalendarWindow() {
    frmMain& f = form();
    ConnectEditMenuFamily(f, QStringLiteral("mnuPCE"), [&f](int index) {
        const auto tagged = [&f, index] { return qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuPCE"), index))->Tag(); };
        const auto dayOf = [&](int item) {
            return rt::Date(qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuPCE"), item))->Tag().toDouble());
        };
        const auto go = [&f](int window, int keyPlace, int32_t k) {
            rt::Variant keys[3] = {rt::Variant::null(), rt::Variant::null(), rt::Variant::null()};
            keys[keyPlace] = rt::Variant(k);
            f.GotoWindow(window, keys[0], keys[1], keys[2], false);
        };
        switch (index) {
        case 1: EditSelectedSchedule(); break;
        case 2: SkipSelectedOccurrence(); break;
        case 3: EnterSelectedOccurrence(); break;
        case 5: case 6: go(wndAccountRegister, 0, tagged().toInt()); break;
        case 7: go(wndAccountItemDetails, 0, tagged().toInt()); break;
        case 8: go(wndPayeeDetails, 0, tagged().toInt()); break;
        case 9: go(wndCategoryDetails, 0, tagged().toInt()); break;
        case 10: go(wndCategoryDetails, 1, tagged().toInt()); break;
        case 11: case 13: go(wndClassificationDetails, 1, tagged().toInt()); break;
        case 12: case 14: go(wndClassificationDetails, 2, tagged().toInt()); break;
        case 15: go(wndAccountDetails, 0, tagged().toInt()); break;
        case 17: DeleteSelectedSchedule(); break;
        case 19: {
            // Adjusts the balance of the preview row's account; the preview follows a written adjustment.
            auto* dialog = new frmBalance();
            dialog->AccountNumber = tagged().toInt();
            dialog->Show(vbf::vbModal, &f);
            const bool balanced = dialog->Balanced;
            vbf::Unload(dialog);
            if (balanced)
                RefreshBalancePreview();
            break;
        }
        case 21: MarkOccurrencesByDay(dayOf(21), true); break;
        case 22: MarkOccurrencesByDay(dayOf(21), false); break;
        case 24: NewSchedule(dayOf(21)); break;
        default: break;
        }
    });
    FitCalendarGrid();
    rt::HourglassCursor busy;
    try {
        // One read of the schedules serves the month's due days and the list.
        std::map<int32_t, ScheduleRow> schedules = readScheduleRows();
        std::vector<schedule::Schedule> chains;
        for (const auto& [n, r] : schedules)
            chains.push_back(r.s);
        drawMonth(3, f.updPC(0)->Value(), f.cboPC(0)->ItemData(f.cboPC(0)->ListIndex()), chains);
        UpdatePaymentCalendarViewCaptions();
        fillList(true, 0, rt::Date(), &schedules);
    } catch (const rt::Error&) {
    }
}

void FitCalendarGrid() {
    // The day columns share the grid's inside equally and the week rows the height below the
    // heading row, in whole pixels, the last ones taking the rest; measured from the grid's own
    // size (the panel may not be shown yet, and the layout may have resized the grid).
    vbf::FlexGrid* g = monthGrid();
    // The whole month always shows: the grid never scrolls.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const double px = form().picWindow(wndPaymentCalendar)->ScaleX(1, vbf::vbPixels, vbf::vbTwips);
    const double py = form().picWindow(wndPaymentCalendar)->ScaleY(1, vbf::vbPixels, vbf::vbTwips);
    const int cols = g->Cols(), rows = g->Rows(), fixed = g->FixedRows();
    const int innerW = g->width() - 2 * g->frameWidth() - cols * g->GridLineWidth() - 1;
    const int innerH = g->height() - 2 * g->frameWidth() - rows * g->GridLineWidth() - 1;
    if (innerW <= cols || innerH <= rows)
        return;
    const int w = innerW / cols;
    for (int c = 0; c < cols; ++c)
        g->setColWidth(c, (c < cols - 1 ? w : innerW - w * (cols - 1)) * px);
    int headH = 0;
    for (int r = 0; r < fixed; ++r)
        headH += int(g->RowHeight(r) / py + 0.5);
    const int weeks = rows - fixed;
    const int h = (innerH - headH) / weeks;
    if (h <= 0)
        return;
    for (int r = fixed; r < rows; ++r)
        g->setRowHeight(r, (r < rows - 1 ? h : innerH - headH - h * (weeks - 1)) * py);
}

void DrawCalendarMonth(int parts, int year, int month) {
    std::vector<schedule::Schedule> schedules;
    try {
        if (parts & 2)
            schedules = ReadSchedules();
    } catch (const rt::Error&) {
    }
    drawMonth(parts, year, month, schedules);
}

namespace {
void drawMonth(int parts, int year, int month, const std::vector<schedule::Schedule>& schedules) {
    frmMain& f = form();
    vbf::FlexGrid* g = monthGrid();
    const bool events = gGridEventsEnabled;
    gGridEventsEnabled = false;
    const int pointer = f.MousePointer();
    f.setMousePointer(vbf::vbHourglass);
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    try {
        const rt::Date first = rt::DateSerial(year, month, 1);
        const int offset = rt::Weekday(first) - 1; // Sunday 0
        const rt::Date today = rt::Today();
        // The due days of the 42 days shown, each schedule's chain walked once.
        std::vector<double> dueDays;
        if (parts & 2)
            dueDays = schedule::DueDaysBetween(schedules, rt::Date(first.serial - offset),
                                               rt::Date(first.serial - offset + 41));
        vbf::ImageList* images = f.ilsPelora(1);
        for (int r = 1; r <= 6 && r < g->Rows(); ++r) {
            for (int c = 0; c < 7 && c < g->Cols(); ++c) {
                const rt::Date d(first.serial + (r - 1) * 7 + c - offset);
                g->setRow(r);
                g->setCol(c);
                if (parts & 1) {
                    g->setText(QString::number(rt::Day(d)));
                    if (d == today) {
                        g->setCellForeColor(g->BackColor());
                        g->setCellBackColor(g->ForeColor());
                    } else {
                        g->setCellBackColor(g->BackColor());
                        g->setCellForeColor(rt::Month(d) == month ? g->ForeColor() : g->GridColor());
                    }
                }
                if (parts & 2) {
                    if (std::binary_search(dueDays.begin(), dueDays.end(), d.serial) && images->Count() > 0) {
                        g->setCellPictureAlignment(vbf::flexAlignCenterBottom);
                        g->setCellPicture(images->ListImages(QStringLiteral("DueDate")).Picture);
                    } else {
                        g->setCellPicture(vbf::Picture());
                    }
                }
            }
        }
        g->setRow(1);
        g->setCol(offset);
        if (parts & 1) {
            g->setRowData(0, year);
            g->setColData(0, month);
            g->setRowData(1, int32_t(today.serial));
            g->setColData(1, int32_t(calendar::ListUntilDate(year, month, today, gPaymentCalendarLastYear).serial));
        }
    } catch (const rt::Error&) {
    }
    g->setRedraw(redraw);
    gGridEventsEnabled = events;
    f.setMousePointer(pointer);
}
} // namespace

void RefreshOccurrenceList() {
    rt::HourglassCursor busy;
    try {
        fillList(true);
    } catch (const rt::Error&) {
    }
}

void RefreshOccurrencesAndDueDays() {
    RefreshOccurrenceList();
    drawMonth(2, ShownYear(), ShownMonth(), listedSchedules());
}

void UpdateOccurrenceRows(int mode, int32_t number, bool onlyBeforeFirst) {
    if (mode != 1 && mode != 2 && mode != 4)
        return;
    (void)onlyBeforeFirst; // the schedule's rows are read again from its present next due date
    rt::HourglassCursor busy;
    try {
        const int row = SelectedOccurrenceRow();
        int32_t keepNumber = row >= 0 ? OccurrenceNumber(row) : 0;
        rt::Date keepDue = row >= 0 && mode == 2 ? OccurrenceDate(row) : rt::Date();
        if (mode == 1) {
            const std::optional<schedule::Schedule> s = ReadSchedule(number);
            keepNumber = number;
            keepDue = s ? s->next : rt::Date();
        }
        // A command on one schedule changes its rows alone; the marks' commands change no row.
        if (number == 0 && mode == 2 && activeRows() && activeRows()->until == ListUntil()) {
            changeRows([] {}, keepNumber, keepDue);
        } else if (number == 0 || !updateOneSchedule(number, keepNumber, keepDue)) {
            fillList(false, keepNumber, keepDue);
        }
        if (mode != 2)
            drawMonth(2, ShownYear(), ShownMonth(), listedSchedules());
    } catch (const rt::Error&) {
    }
}

void RefreshBalancePreview() {
    frmMain& f = form();
    vbf::FlexGrid* g = preview();
    rt::HourglassCursor busy;
    const bool events = gGridEventsEnabled;
    gGridEventsEnabled = false;
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    try {
        std::map<int32_t, calendar::PreviewAccount> accounts = readAccounts();
        std::map<int32_t, std::vector<calendar::PreviewPart>> parts;
        std::vector<calendar::PreviewOccurrence> marked;
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT T1.TransactionRecordNumber, T2.TransactionType, T2.AccountNumber, T2.ToOrFundAccountNumber, "
                           "T2.Total FROM CheckInfo AS T1, TransactionRecord AS T2 "
                           "WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber ORDER BY T1.TransactionRecordNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            calendar::PreviewOccurrence o;
            const int32_t n = rt::CLng(rs->Fields(0));
            o.type = rt::CLng(rs->Fields(1));
            o.account = rs->Fields(2).isNull() ? 0 : rt::CLng(rs->Fields(2));
            o.other = optionalLong(rs->Fields(3));
            o.total = rs->Fields(4).isNull() ? rt::Currency() : rt::CCur(rs->Fields(4));
            auto it = parts.find(n);
            if (it == parts.end()) {
                std::vector<calendar::PreviewPart> list;
                dao::RecordsetPtr p = gDb->OpenRecordset(
                    QStringLiteral("SELECT T1.TransactionType, T1.AccountNumber, T1.ToOrFundAccountNumber, T1.Total FROM "
                                   "TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                   "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") +
                        rt::Str(n),
                    dao::dbOpenSnapshot);
                for (; !p->EOF_(); p->MoveNext())
                    list.push_back({rt::CLng(p->Fields(0)), p->Fields(1).isNull() ? 0 : rt::CLng(p->Fields(1)),
                                    optionalLong(p->Fields(2)),
                                    p->Fields(3).isNull() ? rt::Currency() : rt::CCur(p->Fields(3))});
                p->Close();
                it = parts.emplace(n, std::move(list)).first;
            }
            o.parts = it->second;
            marked.push_back(std::move(o));
        }
        rs->Close();
        const std::vector<calendar::PreviewRow> rows = calendar::BalancePreview(marked, accounts, gZel);
        ClearGrid(g, false);
        for (const calendar::PreviewRow& r : rows) {
            g->setRows(g->Rows() + 1);
            const int row = g->Rows() - 1;
            g->setRowData(row, r.account);
            const QString before = rt::Format(rt::Variant(r.beforeShown), QStringLiteral("#,##0.00"));
            const QString after = rt::Format(rt::Variant(r.afterShown), QStringLiteral("#,##0.00"));
            widenToFit(g, f.msgPC(2), 2, before);
            widenToFit(g, f.msgPC(2), 3, after);
            g->setTextMatrix(row, 1, r.insufficient ? QStringLiteral("余额不够") : QString());
            g->setTextMatrix(row, 2, before);
            g->setTextMatrix(row, 3, after);
            // The exact after-entry balance, for the Edit menu and anyone who reads the row.
            g->setTextMatrix(row, 4, r.after.toString());
        }
        FitPaymentCalendarAccountColumn(1);
        if (g->Rows() > g->FixedRows()) {
            g->setRow(g->FixedRows());
            g->setCol(0);
            g->setColSel(g->Cols() - 1);
        }
    } catch (const rt::Error&) {
    }
    g->setRedraw(redraw);
    gGridEventsEnabled = events;
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

bool FitPaymentCalendarPayeeColumn(int mode) {
    frmMain& f = form();
    vbf::FlexGrid* g = occurrences();
    f.picPelora(0)->setFont(g->font());
    const bool changed =
        pelora::layout::fitElasticColumn(*g, 2, f.picPelora(0)->TextWidth(QStringLiteral("收付人X")), f.msgPC(0));
    if (mode == 1 || changed) {
        refitPayees();
        return true;
    }
    return false;
}

bool FitPaymentCalendarAccountColumn(int mode) {
    frmMain& f = form();
    vbf::FlexGrid* g = preview();
    f.picPelora(0)->setFont(g->font());
    const bool changed =
        pelora::layout::fitElasticColumn(*g, 0, f.picPelora(0)->TextWidth(QStringLiteral("帐户X")), f.msgPC(2));
    if (mode == 1 || changed) {
        const bool redraw = g->Redraw();
        g->setRedraw(false);
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const auto it = state().accounts.find(g->RowData(r));
            g->setTextMatrix(r, 0, it == state().accounts.end() ? QString() : fitted(g, it->second.name, 0));
        }
        g->setRedraw(redraw);
        return true;
    }
    return false;
}

void UpdatePaymentCalendarButtons() {
    frmMain& f = form();
    const bool row = SelectedOccurrenceRow() >= 0;
    const bool marks = rsCheckInfo && rsCheckInfo->RecordCount() > 0;
    f.cmdPC(1)->setEnabled(row);
    f.cmdPC(2)->setEnabled(row);
    f.cmdPC(3)->setEnabled(marks);
    f.cmdPC(4)->setEnabled(marks);
}

void OnOccurrenceSelectionChanged() {
    UpdatePaymentCalendarButtons();
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

void ToggleOccurrenceMark(int row) {
    vbf::FlexGrid* g = occurrences();
    if (row < g->FixedRows() || row >= g->Rows())
        return;
    const int32_t n = OccurrenceNumber(row);
    const rt::Date d = OccurrenceDate(row);
    try {
        if (isMarked(n, d)) {
            rsCheckInfo->Delete();
        } else {
            gDb->Execute(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
                         {rt::Variant(n), rt::Variant(d)}, dao::dbFailOnError);
        }
    } catch (const rt::Error& e) {
        rt::MsgBox(QStringLiteral("不能更改此次预期交易的标记。") + e.description(), rt::vbExclamation, gAppTitle);
        return;
    }
    setCheckPicture(g, row, isMarked(n, d));
    RefreshBalancePreview();
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
    UpdatePaymentCalendarButtons();
}

void ShowChosenMonth() {
    frmMain& f = form();
    if (!gDb)
        return;
    const int m = f.cboPC(0)->ItemData(f.cboPC(0)->ListIndex());
    const int y = f.updPC(0)->Value();
    if (int32_t(rt::Today().serial) != monthGrid()->RowData(1) || m != ShownMonth() || y != ShownYear()) {
        DrawCalendarMonth(3, y, m);
        f.SetPaymentCalendarViewType(0, 1);
    }
}
