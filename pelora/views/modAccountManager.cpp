/*
 * Lists every account of the open file and runs the commands on them. RefreshAccountManager walks
 * rsAccount by its primary index and has AddAccountListItem append one item per row. Each item's
 * tag holds the account number, and selection, the commands, deleting and renaming all find their
 * account again through that tag. The buttons cmdAM, the Edit menu's mnuAME family and the style
 * menu's added "新帐户" item all lead into cmdAM_Click or the command functions. The file keeps some
 * state of its own: the sort column and direction, the two added menu items, and the list position
 * of the last right-button press, which listMouseUp uses to place its popup. The installer at the
 * end connects the hooks and events on the main form.
 */
#include "pelora/views/modAccountManager.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/menus/modEditMenuApply.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ListView.h"
#include "platform/forms/WhenActive.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "vosket/clsVosket.h"

#include <QPointer>

// Only a MouseDown whose first argument is 1 drops the menu, but the access key drops it in every
// case. When the button gets the focus it hands it straight to the current window, so the button
// never keeps it. The lambdas capture `f` by reference and use it as the connection context, so
// they are disconnected along with the form.
void ConnectViewButton(frmMain& f, TxButton* button, std::function<void()> dropDown) {
    QObject::connect(button, &TxButton::MouseDown, &f, [dropDown](short& pressed, short&, float&, float&) {
        if (pressed == 1)
            dropDown();
    });
    QObject::connect(button, &TxButton::AccessKeyPress, &f, [dropDown](short&) { dropDown(); });
    QObject::connect(button, &TxButton::GotFocus, &f, [&f] { f.FocusCurrentWindow(); });
}

namespace modAccountManager {

namespace {
// The sort of the list: the column (1-based) and its direction; the first column ascending at start.
int gSortColumn = 1;
bool gSortDescending = false;
// The style menu's own items below the four styles.
QPointer<vbf::Menu> gNewAccountSepBar, gNewAccount;
// Where the right button went down in the list (twips of the list).
double gRightX = 0, gRightY = 0;

// The view's single list is looked up on every call and never cached.
vbf::ListView* list() { return MainWindow()->lvwAM(0); }

// The number is read back from the item's tag. With no selection, `has` is false and the result is
// 0. A tag that is not a number also gives 0, through QString::toInt.
int32_t selectedKey(bool& has) {
    vbf::ListItem* item = list()->SelectedItem();
    has = item != nullptr;
    return has ? item->Tag().toInt() : 0;
}

// The index is set before each seek because Seek searches by the recordset's current index.
// Callers must check NoMatch afterwards.
void seekAccount(int32_t number) {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(number));
}

void applySort(vbf::ListView* l) {
    // gSortColumn is 1-based and the list's sort key is 0-based, so column 1 (the name) becomes
    // key 0.
    l->setSortKey(gSortColumn - 1);
    l->setSortOrder(gSortDescending ? vbf::lvwDescending : vbf::lvwAscending);
    l->setSorted(true);
}

// The list item of an account number, or null.
vbf::ListItem* itemOf(int32_t number) {
    vbf::ListView* l = list();
    // The tag is compared as text with the number's decimal form, the same form AddAccountListItem
    // writes into it.
    for (int i = 1; i <= l->ListItemsCount(); ++i)
        if (l->ListItems(i)->Tag() == QString::number(number))
            return l->ListItems(i);
    return nullptr;
}

void updateEditMenu(bool popup) {
    frmMain* f = MainWindow();
    // The hook may be unset, so it is checked first. `popup` is true only while the Edit menu is
    // being shown as a right-click popup.
    if (f->updateViewEditMenu)
        f->updateViewEditMenu(popup);
}
} // namespace

// --- pure rules ---------------------------------------------------------------------------------------

rt::Currency ShownBalance(rt::Currency stored, int32_t basicAccountType) {
    // Example: a stored balance of -150.00 on a type without the assets bit shows as 150.00. With
    // the bit set, the stored value is shown unchanged.
    return (basicAccountType & zelBATAssets) ? stored : -stored;
}

int PositionAfterRemoval(int removedPosition, int remaining) {
    // Examples: removing item 3 and leaving 5 gives 3, the item that moved up. Removing the last
    // item 5 and leaving 4 gives 4. An emptied list gives 0.
    if (remaining <= 0)
        return 0;
    return std::min(removedPosition, remaining);
}

void SortAfterColumnClick(int column, int& key, bool& descending) {
    // Example: with key 2 ascending, a click on column 2 makes it descending. A following click on
    // column 4 makes 4 the key and keeps the order descending.
    if (column == key)
        descending = !descending;
    else
        key = column;
}

QString NameInUseMessage(const QString& typeName, const QString& name) {
    return QStringLiteral("已有一") + typeName + QStringLiteral("帐户名称为“") + name + QStringLiteral("”。请选择一个另外的名称。");
}

// --- the view -------------------------------------------------------------------------------------------

void ShowAccountManagerWindow() { RefreshAccountManager(); }

void RefreshAccountManager() {
    // The hourglass is restored when the function returns by any path. The list is cleared first,
    // so a missing or empty recordset leaves an empty list. A failure skips the reselection and
    // the button update below.
    rt::HourglassCursor hourglass;
    vbf::ListView* l = list();
    l->Clear();
    try {
        if (rsAccount && rsAccount->RecordCount() > 0) {
            rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
            // The loop leaves rsAccount at EOF.
            for (rsAccount->MoveFirst(); !rsAccount->EOF_(); rsAccount->MoveNext())
                AddAccountListItem();
        }
        SelectCurrentAccountInList();
        UpdateAccountManagerButtons();
    } catch (const std::exception&) {
        // A refill that fails keeps the items added so far.
    }
}

vbf::ListItem* AddAccountListItem() {
    // The caller must position rsAccount on the row to show; every field is read from that current
    // row.
    const int32_t number = rt::CLng(rsAccount->Fields("AccountNumber"));
    const int32_t type = rt::CLng(rsAccount->Fields("AccountType"));
    const QString icon = rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeIconKey, type));
    vbf::ListView* l = list();
    // The item key is built from the account number with an "a" in front.
    vbf::ListItem* item = l->Add(QStringLiteral("a%1").arg(number), rt::CStr(rsAccount->Fields("AccountName")), icon, icon);
    item->setTag(QString::number(number));
    // Null fields show as empty text instead of going through CStr.
    const auto textOf = [](const rt::Variant& v) { return v.isNull() ? QString() : rt::CStr(v); };
    item->setSubItems(1, rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, type)));
    item->setSubItems(2, textOf(rsAccount->Fields("Accounts")));
    item->setSubItems(3, textOf(rsAccount->Fields("BankName")));
    // The sign of the balance comes from the basic account type of the account's type, not from
    // the type itself.
    const int32_t basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type));
    const rt::Currency shown = ShownBalance(rt::CCur(rsAccount->Fields("Balance")), basic);
    item->setSubItems(4, rt::CStr(rt::Format(rt::Variant(shown), QStringLiteral("#,##0.00"))));
    // The balance column sorts by the amount, not by its text ("1,000.00" after "200.00").
    item->setSubItemSortValue(4, shown.toDouble());
    return item;
}

void SelectCurrentAccountInList() {
    vbf::ListView* l = list();
    // A current account type of 255 skips the search. If nothing is selected afterwards, the first
    // item is selected; an empty list selects nothing.
    if (gCurrentAccountType != 255)
        if (vbf::ListItem* item = itemOf(gCurrentAccountNumber); item && !item->Selected())
            item->setSelected(true);
    if (l->ListItemsCount() > 0 && !l->SelectedItem())
        l->ListItems(1)->setSelected(true);
}

void UpdateAccountManagerButtons() {
    frmMain* f = MainWindow();
    const bool selected = list()->SelectedItem() != nullptr;
    // Buttons 0, 1 and 3 (register, details, delete) need a selected account. Button 2 (new
    // account) is always enabled.
    for (int i : {0, 1, 3})
        f->cmdAM(i)->setEnabled(selected);
    f->cmdAM(2)->setEnabled(true);
}

// --- commands ---------------------------------------------------------------------------------------------

void cmdAM_Click(int index) {
    frmMain* f = MainWindow();
    bool has = false;
    const int32_t key = selectedKey(has);
    switch (index) {
    case 0:
    case 1:
        // Without a selection both buttons do nothing. Otherwise the account number is passed as
        // the window's first key and the other two keys are Null.
        if (has)
            f->GotoWindow(index == 0 ? wndAccountRegister : wndAccountDetails, rt::Variant(key), rt::Variant::null(),
                          rt::Variant::null(), false);
        break;
    case 2: NewAccountCommand(); break;
    case 3: DeleteSelectedAccount(); break;
    default: break;
    }
}

void mnuAME_Click(int index) {
    // Indices the switch does not name do nothing.
    switch (index) {
    case 1: cmdAM_Click(0); break;
    case 2: cmdAM_Click(1); break;
    case 4: StartRename(); break;
    case 5: cmdAM_Click(3); break;
    case 7: cmdAM_Click(2); break;
    default: break;
    }
}

void NewAccountCommand() {
    // Without an open database there is nothing to add to.
    if (!gDb)
        return;
    rt::HourglassCursor hourglass;
    bool hasAccount = false, hasAssociated = false;
    int32_t account = 0, associated = 0;
    try {
        clsVosket wizard;
        wizard.ShowVosket(gDb, gHelpFile, 101, zelBATAll, rt::Variant(QString()), false);
        // GetResult reports the new account and, where there is one, an associated account created
        // with it.
        wizard.GetResult(hasAccount, account, hasAssociated, associated);
    } catch (const std::exception&) {
        // A wizard that could not open leaves the list as it was.
        return;
    }
    if (!hasAccount)
        return;
    try {
        seekAccount(account);
        // Each new account is appended only if its row is found. Only the first one becomes the
        // selected item.
        vbf::ListItem* added = rsAccount->NoMatch() ? nullptr : AddAccountListItem();
        if (hasAssociated) {
            seekAccount(associated);
            if (!rsAccount->NoMatch())
                AddAccountListItem();
        }
        if (added)
            added->setSelected(true);
    } catch (const std::exception&) {
    }
    // The Edit menu and the buttons are updated even when adding the items failed.
    updateEditMenu(false);
    UpdateAccountManagerButtons();
}

void DeleteSelectedAccount() {
    bool has = false;
    const int32_t key = selectedKey(has);
    if (!has)
        return;
    // Nothing is deleted unless the user answers Yes.
    if (rt::MsgBox(QStringLiteral("若您删除此帐户，则该帐户的所有交易均将被删除且不能恢复。\r\n\r\n确实要删除此帐户吗？"),
                   rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes)
        return;
    // If the library refuses, the list and the current account are left unchanged.
    if (!DeleteAccountRecord(key)) {
        rt::MsgBox(QStringLiteral("不能删除此帐户。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    vbf::ListView* l = list();
    // The position is read before the removal. Example: deleting the third of three items selects
    // the new last item, at position 2.
    const int position = l->SelectedItem()->Index();
    l->Remove(position);
    const int next = PositionAfterRemoval(position, l->ListItemsCount());
    if (next > 0)
        l->ListItems(next)->setSelected(true);
    // The successor's number is passed on, so that the newly selected account can become current.
    AfterAccountDeleted(key, next > 0 ? rt::Variant(l->ListItems(next)->Tag().toInt()) : rt::Variant::null());
    updateEditMenu(false);
    UpdateAccountManagerButtons();
}

bool DeleteAccountRecord(int32_t accountNumber) {
    rt::HourglassCursor hourglass;
    try {
        rt::Variant number(accountNumber);
        // Missing fills the parameters the delete does not use.
        const rt::Variant M = rt::Variant::missing();
        return gZel.ModifyAccountTableRecord(zelMTRTDel, gDb, rsAccount, number, zelATNone, M, M, M, M, M, M, M, M, M, M,
                                             M, M, M, M, M, gFundOrderType);
    } catch (const std::exception&) {
        // Any exception is reported as a refusal.
        return false;
    }
}

void AfterAccountDeleted(int32_t accountNumber, const rt::Variant& successor) {
    // The back history and the views' remembered keys forget the account.
    for (size_t i = gHistoryWindow.size(); i-- > 0;) {
        const int32_t w = gHistoryWindow[i];
        const rt::Variant& k = gHistoryKey1[i];
        // Only numeric keys are compared. Other windows' entries and Null or Empty keys are kept.
        const bool names = (w == wndAccountRegister || w == wndAccountDetails) && !k.isNull() && !k.isEmpty() &&
                           rt::IsNumeric(k) && rt::CLng(k) == accountNumber;
        if (names && i + 1 < gHistoryWindow.size()) {
            gHistoryWindow.erase(gHistoryWindow.begin() + long(i));
            gHistoryKey1.erase(gHistoryKey1.begin() + long(i));
            gHistoryKey2.erase(gHistoryKey2.begin() + long(i));
            gHistoryKey3.erase(gHistoryKey3.begin() + long(i));
        }
    }
    for (int w : {int(wndAccountRegister), int(wndAccountDetails)}) {
        const rt::Variant& k = gWindowKey1[size_t(w)];
        if (!k.isNull() && !k.isEmpty() && rt::IsNumeric(k) && rt::CLng(k) == accountNumber)
            gWindowKey1[size_t(w)] = rt::Variant::null();
    }
    // Only when the deleted account was the current one does the current account change.
    if (gCurrentAccountType == 255 || gCurrentAccountNumber != accountNumber)
        return;
    SetCurrentAccount(0, false);
    if (!successor.isNull())
        ChangeRegisterAccount(rt::CLng(successor));
}

// The label editor opens once the menu the rename was chosen in has closed and the window is
// active again: a late activation change would otherwise take the focus from it as it opens.
void StartRename() {
    vbf::whenActive(list(), [] {
        // The selection is checked again when the callback runs, because it can change before
        // then.
        if (list()->SelectedItem())
            list()->StartLabelEdit();
    });
}

void AfterLabelEdit(int& Cancel, QString& NewString) {
    bool has = false;
    const int32_t key = selectedKey(has);
    // Setting Cancel to 1 keeps the old label.
    if (!has) {
        Cancel = 1;
        return;
    }
    int32_t type = 0;
    try {
        // The account type is read before the rename, since the name-in-use message needs its type
        // name.
        seekAccount(key);
        type = rt::CLng(rsAccount->Fields("AccountType"));
    } catch (const std::exception&) {
        Cancel = 1;
        return;
    }
    const QString name = rt::Trim(NewString);
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("帐户名称不能为空。请输入一个非空的名称。"), rt::vbExclamation, gAppTitle);
        Cancel = 1;
        return;
    }
    // 0 means the rename succeeded. A library error keeps its number, and any other exception
    // becomes -1.
    long error = 0;
    {
        rt::HourglassCursor hourglass;
        try {
            rt::Variant number(key);
            // Only the name is passed, so the account type is not changed.
            gZel.ModifyAccountTableRecord(zelMTRTEdit, gDb, rsAccount, number, zelATNone, rt::Variant(name));
        } catch (const rt::Error& e) {
            error = e.number();
        } catch (const std::exception&) {
            error = -1;
        }
    }
    if (error == 0) {
        NewString = name;
        // The label takes the trimmed text when the edit ends; the renamed account becomes current.
        ChangeRegisterAccount(key);
        return;
    }
    Cancel = 1;
    // A name already in use gets the message naming the account type. Every other failure gets the
    // general message.
    if (error == zelENNameIsBeingUsed)
        rt::MsgBox(NameInUseMessage(rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, type)), name), rt::vbExclamation,
                   gAppTitle);
    else
        rt::MsgBox(QStringLiteral("不能更改此帐户的名称。您可以用另外的名称试一试，如果仍有问题，请与程序开发商联系。"),
                   rt::vbCritical, gAppTitle);
}

namespace {
// The right button released in the list: over a selected account the Edit menu's family of this
// view pops up, over no selection the style menu with "新帐户(&N)".
void listMouseUp(frmMain& f, int button) {
    if (button != 2)
        return;
    vbf::PictureBox* panel = f.picWindow(wndAccountManager);
    // gRightX and gRightY are relative to the list. The panel's and the list's offsets turn them
    // into form coordinates for PopupMenu.
    const double x = panel->Left() + list()->Left() + gRightX;
    const double y = panel->Top() + list()->Top() + gRightY;
    if (list()->SelectedItem()) {
        // The Edit menu is updated for the popup before it is shown and set back once PopupMenu
        // returns.
        updateEditMenu(true);
        f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, x, y);
        updateEditMenu(false);
    } else {
        f.PopupMenu(f.mnuAccountView, vbf::vbPopupMenuRightButton, x, y);
    }
}

void viewButtonDown(frmMain& f) {
    TxButton* b = f.txcAM(0);
    // The "新帐户" items are hidden while the menu drops down from the view button, so they appear
    // only in the list's right-click popup. They are shown again once DropDown returns.
    if (gNewAccountSepBar)
        gNewAccountSepBar->setVisible(false);
    if (gNewAccount)
        gNewAccount->setVisible(false);
    const double x = f.picWindow(wndAccountManager)->Left() + b->Left();
    const double y = f.picWindow(wndAccountManager)->Top() + b->Top() + b->Height();
    f.DropDown(b, f.mnuAccountView, x, y);
    if (gNewAccountSepBar)
        gNewAccountSepBar->setVisible(true);
    if (gNewAccount)
        gNewAccount->setVisible(true);
}

const ViewInstaller installModAccountManager([](frmMain& f) {
    f.viewHooks[wndAccountManager].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        ShowAccountManagerWindow();
    };
    f.refreshAccountManager = [] { RefreshAccountManager(); };
    f.selectCurrentAccountInList = [] { SelectCurrentAccountInList(); };
    f.newAccountCommand = [] { NewAccountCommand(); };

    vbf::ListView* l = f.lvwAM(0);
    // With manual label editing, a rename starts only through StartRename.
    l->setLabelEdit(vbf::lvwManual);
    // Each installation starts with the first column ascending.
    gSortColumn = 1;
    gSortDescending = false;
    applySort(l);
    f.cmdAM.on(&vbf::CommandButton::Click, &f, [](int index) { cmdAM_Click(index); });
    f.cmdAM.on(&vbf::CommandButton::GotFocus, &f,
               [&f](int index) { gWindowFocus[wndAccountManager] = f.cmdAM(index); });
    QObject::connect(l, &vbf::ListView::GotFocus, &f, [l] { gWindowFocus[wndAccountManager] = l; });
    // Clicking an item makes its account the program's current account.
    QObject::connect(l, &vbf::ListView::ItemClick, &f, [](vbf::ListItem* item) {
        if (item)
            ChangeRegisterAccount(item->Tag().toInt());
        UpdateAccountManagerButtons();
    });
    QObject::connect(l, &vbf::ListView::DblClick, &f, [] {
        if (list()->SelectedItem())
            cmdAM_Click(0);
    });
    QObject::connect(l, &vbf::ListView::KeyPress, &f, [](int& key) {
        // Key code 13 (Enter) on a selected item opens the register, as a double click does.
        if (key == 13 && list()->SelectedItem())
            cmdAM_Click(0);
    });
    QObject::connect(l, &vbf::ListView::ColumnClick, &f, [](int column) {
        SortAfterColumnClick(column, gSortColumn, gSortDescending);
        applySort(list());
    });
    QObject::connect(l, &vbf::ListView::AfterLabelEdit, &f, [](int& cancel, QString& text) { AfterLabelEdit(cancel, text); });
    QObject::connect(l, &vbf::ListView::MouseDown, &f, [](int button, int, double x, double y) {
        // Only a right-button press is recorded; listMouseUp reads the position on release.
        if (button == 2) {
            gRightX = x;
            gRightY = y;
        }
    });
    QObject::connect(l, &vbf::ListView::MouseUp, &f, [&f](int button, int, double, double) { listMouseUp(f, button); });
    menus::AppliedEditMenu(f); // makes the Edit menu's items, so that their clicks can be connected
    // Indices with no such menu item make qobject_cast return null and are skipped.
    for (int i = 1; i <= 7; ++i)
        if (auto* m = qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuAME"), i)))
            QObject::connect(m, &vbf::Menu::Click, &f, [i] { mnuAME_Click(i); });

    for (int i : f.mnuAccountViewType.indices())
        QObject::connect(f.mnuAccountViewType(i), &vbf::Menu::Click, &f, [&f, i] {
            // The menu has already turned the item's check mark over: the style decides.
            if (i == gAccountViewType)
                f.mnuAccountViewType(i)->setChecked(true);
            else
                f.SetAccountViewType(i);
        });
    // These items are appended below the styles. QPointer lets viewButtonDown tell whether they
    // still exist.
    gNewAccountSepBar = new vbf::Menu(f.mnuAccountView, QStringLiteral("-"));
    gNewAccountSepBar->setName(QStringLiteral("mnuAccountViewNewAccountSepBar"));
    gNewAccount = new vbf::Menu(f.mnuAccountView, QStringLiteral("新帐户(&N)"));
    gNewAccount->setName(QStringLiteral("mnuAccountViewNewAccount"));
    QObject::connect(gNewAccount.data(), &vbf::Menu::Click, &f, [] { NewAccountCommand(); });

    ConnectViewButton(f, f.txcAM(0), [&f] { viewButtonDown(f); });
});
} // namespace

} // namespace modAccountManager
