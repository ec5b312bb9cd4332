// View switching: GotoWindow with its back history, the check of the target's record keys, the
// focus memory and the Go menu.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/viewHistory.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace {
// A recordset that was never opened counts as empty, just like one with no rows.
bool isEmptyTable(const dao::RecordsetPtr& rs) { return !rs || rs->RecordCount() == 0; }

// This is true when the file holds no category whose CategoryType is other than 2. It uses the
// same query as the category case of ResolveViewTarget, so back history and forward switching
// agree on when that view has nothing to show.
bool noUserCategory() {
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT * FROM Category WHERE CategoryType<> 2 ORDER BY CategoryNumber"), dao::dbOpenSnapshot);
    const bool none = rs->EOF_();
    rs->Close();
    return none;
}

// Whether a key names a record of a table (by PrimaryIndex); a key that is no whole number names none.
bool hasRecord(const dao::RecordsetPtr& rs, const rt::Variant& key) {
    // Null and Empty are turned away before any conversion is tried.
    if (key.isNull() || key.isEmpty())
        return false;
    // CLng throws rt::Error on a key that does not convert, and that is caught as "no record". A
    // successful Seek also leaves the recordset on the matched row, and callers read its fields
    // afterwards.
    try {
        const int32_t n = rt::CLng(key);
        rs->setIndex(QStringLiteral("PrimaryIndex"));
        rs->Seek(u"=", rt::Variant(n));
        return !rs->NoMatch();
    } catch (const rt::Error&) {
        return false;
    }
}

// This moves to the lowest key in PrimaryIndex order. Callers must first make sure the table has
// rows, or MoveFirst has nothing to land on.
rt::Variant firstKey(const dao::RecordsetPtr& rs, const char* field) {
    rs->setIndex(QStringLiteral("PrimaryIndex"));
    rs->MoveFirst();
    return rs->Fields(field);
}

// The single-key rule: the key stays when it names a record, else the first record's number.
void resolveSingleKey(const dao::RecordsetPtr& rs, const char* field, rt::Variant& k1, rt::Variant& k2, rt::Variant& k3) {
    // For example, key "7" with account 7 present becomes the Long 7. Key 99 with no such account
    // becomes the first AccountNumber. Either way the second and third keys are cleared.
    if (!hasRecord(rs, k1))
        k1 = firstKey(rs, field);
    else
        k1 = rt::Variant(rt::CLng(k1));
    k2 = rt::Variant::null();
    k3 = rt::Variant::null();
}

bool isSet(const rt::Variant& v) { return !v.isNull() && !v.isEmpty(); }
} // namespace

// Checks a view switch before it happens and rewrites the keys in place to ones the view can show.
// It returns false when the window index is out of range or the view has nothing to show. Views
// without a case here take their keys unchanged.
bool frmMain::ResolveViewTarget(int32_t window, rt::Variant& key1, rt::Variant& key2, rt::Variant& key3) {
    if (window < 0 || window >= kWindowCount)
        return false;
    // Only when all three keys are null are the keys remembered for that view used. A single given
    // key is kept, and the others stay null.
    if (key1.isNull() && key2.isNull() && key3.isNull()) {
        key1 = gWindowKey1[window];
        key2 = gWindowKey2[window];
        key3 = gWindowKey3[window];
    }
    switch (window) {
    case wndAccountRegister:
        // With no accounts, the register first offers the new-account command, then checks again.
        // It refuses only if the user still created none.
        if (isEmptyTable(rsAccount)) {
            if (newAccountCommand)
                newAccountCommand();
            if (isEmptyTable(rsAccount)) {
                rt::MsgBox(QStringLiteral("要使用帐户登记薄，必须至少建立一个帐户。"), rt::vbInformation, gAppTitle);
                return false;
            }
        }
        resolveSingleKey(rsAccount, "AccountNumber", key1, key2, key3);
        return true;
    case wndAccountDetails:
        if (isEmptyTable(rsAccount))
            return false;
        resolveSingleKey(rsAccount, "AccountNumber", key1, key2, key3);
        return true;
    case wndAccountItemDetails:
        if (isEmptyTable(rsAccountItem))
            return false;
        resolveSingleKey(rsAccountItem, "AccountItemNumber", key1, key2, key3);
        return true;
    case wndPayeeDetails:
        if (isEmptyTable(rsPayee))
            return false;
        resolveSingleKey(rsPayee, "PayeeNumber", key1, key2, key3);
        return true;
    case wndChartReportDetails:
        if (isEmptyTable(rsChartReportSubType))
            return false;
        resolveSingleKey(rsChartReportSubType, "ChartReportSubTypeNumber", key1, key2, key3);
        return true;
    // Type-2 categories never appear in this view. The query's first row serves as the fallback
    // and as the emptiness check.
    case wndCategoryDetails: {
        dao::RecordsetPtr q = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM Category WHERE CategoryType<> 2 ORDER BY CategoryNumber"), dao::dbOpenSnapshot);
        if (q->EOF_())
            return false;
        bool stays = false;
        if (isSet(key1)) {
            // The && stops Fields from being read when the seek found nothing. On a match,
            // rsCategory sits on that category, so CategoryType is its own.
            stays = hasRecord(rsCategory, key1) && rt::CLng(rsCategory->Fields("CategoryType")) != 2;
            if (stays)
                key1 = rt::Variant(rt::CLng(key1));
            // A category key outranks a subcategory key. The subcategory key is dropped even when
            // the category key fails and the first category is taken.
            key2 = rt::Variant::null();
        } else if (isSet(key2)) {
            stays = hasRecord(rsSubCategory, key2);
            if (stays)
                key2 = rt::Variant(rt::CLng(key2));
        }
        if (!stays) {
            key1 = q->Fields("CategoryNumber");
            key2 = rt::Variant::null();
        }
        key3 = rt::Variant::null();
        return true;
    }
    // The most general set key wins. Deeper keys are cleared when a shallower one stays, while
    // shallower keys that were not set stay null.
    case wndClassificationDetails: {
        if (isEmptyTable(rsClassification))
            return false;
        bool stays = false;
        if (isSet(key1)) {
            stays = hasRecord(rsClassification, key1);
            if (stays) {
                key1 = rt::Variant(rt::CLng(key1));
                key2 = rt::Variant::null();
                key3 = rt::Variant::null();
            }
        } else if (isSet(key2)) {
            stays = hasRecord(rsClassificationItem, key2);
            if (stays) {
                key2 = rt::Variant(rt::CLng(key2));
                key3 = rt::Variant::null();
            }
        } else if (isSet(key3)) {
            stays = hasRecord(rsClassificationSubItem, key3);
            if (stays)
                key3 = rt::Variant(rt::CLng(key3));
        }
        // For example, key1 = 3 with classification 3 deleted gives the first classification, with
        // no item or subitem.
        if (!stays) {
            key1 = firstKey(rsClassification, "ClassificationNumber");
            key2 = rt::Variant::null();
            key3 = rt::Variant::null();
        }
        return true;
    }
    default:
        return true;
    }
}

// Only these six views have a leave check. A view whose hook is not assigned may always be left.
bool frmMain::CanLeaveCurrentWindow() {
    const int w = gCurrentWindow;
    switch (w) {
    case wndAccountDetails:
    case wndAccountItemDetails:
    case wndPayeeDetails:
    case wndCategoryDetails:
    case wndClassificationDetails:
    case wndBudget:
        return !viewHooks[w].canLeave || viewHooks[w].canLeave();
    default:
        return true;
    }
}

// Without an open file, only the Finance of the day view can be reached.
void frmMain::GotoWindow(int32_t window, rt::Variant key1, rt::Variant key2, rt::Variant key3, bool goBack) {
    if (!gDb && window != wndFinanceOfTheDay)
        return;
    const int pointer = MousePointer();
    try {
        switchWindow(window, key1, key2, key3, goBack);
    } catch (const rt::Error& e) {
        setMousePointer(pointer);
        gSwitchingWindow = false;
        // A read that meets a damaged page is told as such, never left as an empty view.
        if (IsDamagedFileError(e))
            OfferRepairOfDamagedFile();
        else
            throw;
    }
}

void frmMain::switchWindow(int32_t window, rt::Variant key1, rt::Variant key2, rt::Variant key3, bool goBack) {
    // A view that refuses to be left keeps everything as it was, its pending edits included; only
    // then is the register's pending entry dropped, and File > Print follows the view shown.
    if (!CanLeaveCurrentWindow())
        return;

    const int pointer = MousePointer();
    setMousePointer(vbf::vbHourglass);
    // On a back step the window argument is ignored, and the target comes from the history.
    int32_t target = window;
    if (goBack) {
        // A history entry whose view now has no records is treated as gone and pruned, so Back
        // skips it.
        const auto gone = [](int v) {
            switch (v) {
            case wndAccountRegister:
            case wndAccountDetails: return isEmptyTable(rsAccount);
            case wndAccountItemDetails: return isEmptyTable(rsAccountItem);
            case wndPayeeDetails: return isEmptyTable(rsPayee);
            case wndCategoryDetails: return noUserCategory();
            case wndClassificationDetails: return isEmptyTable(rsClassification);
            case wndChartReportDetails: return isEmptyTable(rsChartReportSubType);
            default: return false;
            }
        };
        ViewHistory h = CurrentHistory();
        h.prune(gone);
        h.compact();
        // Entry size-2 is the one before the current view. With fewer than two entries, Back lands
        // on Finance of the day.
        if (h.size() < 2) {
            target = wndFinanceOfTheDay;
            key1 = key2 = key3 = rt::Variant::null();
        } else {
            const ViewHistoryEntry& e = h.entries()[h.size() - 2];
            target = e.window;
            key1 = e.key1;
            key2 = e.key2;
            key3 = e.key3;
        }
        // The pruned history is stored before the target is resolved. A target that then fails to
        // resolve still falls back to Finance of the day rather than aborting.
        StoreHistory(h);
        if (!ResolveViewTarget(target, key1, key2, key3)) {
            target = wndFinanceOfTheDay;
            key1 = key2 = key3 = rt::Variant::null();
        }
    } else if (!ResolveViewTarget(target, key1, key2, key3)) {
        setMousePointer(pointer);
        return;
    }

    // gCurrentWindow still names the view being left here. The pending entry is dropped only when
    // leaving the register.
    if (gCurrentWindow == wndAccountRegister && gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    mnuFilePrint->setEnabled(false);

    gSwitchingWindow = true;
    // Focus is put on txcTB(1) while panels are hidden and shown, when that control is there and
    // visible.
    if (txcTB.exists(1) && txcTB(1)->isVisible())
        txcTB(1)->setFocus();
    for (int v = 0; v < kWindowCount; ++v) {
        vbf::PictureBox* p = picWindow(v);
        if (v == target) {
            // The show hook loads the view before its panel becomes visible. Refresh runs only for
            // a panel that was hidden.
            if (viewHooks[v].show)
                viewHooks[v].show(key1, key2, key3);
            if (p->isHidden()) {
                p->setVisible(true);
                p->Refresh();
            }
        } else if (!p->isHidden()) {
            p->setVisible(false);
        }
    }

    ViewHistory h = CurrentHistory();
    // For example, a back step from [A, B, C] removes C and B, then appends B, giving [A, B], so
    // the view returned to is not recorded twice.
    if (goBack) {
        h.removeLast();
        h.removeLast();
    }
    h.append({target, key1, key2, key3});
    h.compact();
    StoreHistory(h);

    SetTitleBar(target);
    // The toolbar button is written only when its state differs. The menu item is set every time.
    const bool canGoBack = gHistoryWindow.size() > 1;
    if (tlbToolbar->Buttons(QStringLiteral("Back")).Enabled() != canGoBack)
        tlbToolbar->Buttons(QStringLiteral("Back")).setEnabled(canGoBack);
    mnuGotoBack->setEnabled(canGoBack);

    gCurrentWindow = target;
    // These keys are what ResolveViewTarget falls back to the next time this view is asked for
    // with all-null keys.
    gWindowKey1[target] = key1;
    gWindowKey2[target] = key2;
    gWindowKey3[target] = key3;

    if (closeFindDialogs)
        closeFindDialogs();
    for (int i : mnuGotoWindow.indices())
        mnuGotoWindow(i)->setChecked(i == target);
    if (updateViewEditMenu)
        updateViewEditMenu(false);
    if (gDb && updateChartReportMenuChecks)
        updateChartReportMenuChecks();
    // This runs after gCurrentWindow names the new view, since FocusCurrentWindow reads it.
    FocusCurrentWindow();
    setMousePointer(pointer);
    // The switching flag is cleared before WindowShown is emitted, so receivers see the switch as
    // finished.
    gSwitchingWindow = false;
    emit WindowShown(target);
}

// Each table row holds a first control, used when the view has no remembered focus, and a fallback
// control, each with its control index. Indices 7 and 8 have none and give nullptr.
QWidget* frmMain::DefaultFocusControl(int window, bool fallback) const {
    struct Pair { const char* first; int i1; const char* second; int i2; };
    static const Pair table[kWindowCount] = {
        {"mscFTD", 0, "mscFTD", 0}, {"cmdARTE", 0, "txtARTE", 2}, {"cmdPC", 0, "cmdPC", 0},
        {"cmdAM", 2, "cmdAM", 2},   {"cmdIM", 2, "cmdIM", 2},     {"cmdCR", 0, "msgCR", 0},
        {"cmdPAC", 1, "cmdPAC", 1}, {nullptr, 0, nullptr, 0},     {nullptr, 0, nullptr, 0},
        {"cmdAD", 0, "cmdAD", 0},   {"cmdAID", 0, "cmdAID", 0},   {"cmdPD", 0, "cmdPD", 0},
        {"cmdCD", 0, "msgCD", 2},   {"cmdCLD", 0, "cmdCLD", 0},   {"cmdCRD", 0, "cmdCRD", 0},
        {"msgBUD", 0, "msgBUD", 0},
    };
    if (window < 0 || window >= kWindowCount)
        return nullptr;
    const Pair& p = table[window];
    // The load starts the budget view with no remembered control; its fallback is the grid.
    if (!fallback && window == wndBudget)
        return nullptr;
    const char* name = fallback ? p.second : p.first;
    if (!name)
        return nullptr;
    return controlByName(QString::fromLatin1(name), fallback ? p.i2 : p.i1);
}

// The remembered control is used while it is visible and enabled. Otherwise the fallback is used,
// and a view with nothing remembered gets its first control, except the budget, which goes
// straight to its fallback. A control found hidden or disabled is left unfocused.
void frmMain::FocusCurrentWindow() {
    QWidget* c = gWindowFocus[gCurrentWindow];
    if (!c)
        c = gCurrentWindow == wndBudget ? DefaultFocusControl(gCurrentWindow, true)
                                         : DefaultFocusControl(gCurrentWindow, false);
    else if (!c->isVisible() || !c->isEnabled())
        c = DefaultFocusControl(gCurrentWindow, true);
    if (c && c->isVisible() && c->isEnabled())
        c->setFocus();
}

// -1 is never used as a window here. With goBack set, switchWindow takes the target from the
// history.
void frmMain::mnuGotoBack_Click() {
    GotoWindow(-1, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), true);
}

void frmMain::mnuGotoWindow_Click(int index) {
    // Account type 255 sends a null key, so the remembered or first account is shown. Otherwise
    // the current account is shown. Choosing the view already shown does nothing.
    if (index == wndAccountRegister) {
        if (gCurrentWindow == wndAccountRegister)
            return;
        GotoWindow(wndAccountRegister,
                   gCurrentAccountType == 255 ? rt::Variant::null() : rt::Variant(gCurrentAccountNumber),
                   rt::Variant::null(), rt::Variant::null(), false);
        return;
    }
    if (index == gCurrentWindow)
        return;
    GotoWindow(index, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
}

void frmMain::mnuToolsBudget_Click() {
    if (gCurrentWindow != wndBudget)
        GotoWindow(wndBudget, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
}
