// The payees-and-categories view's commands (Details, New, Modify, Delete), its view-type menus
// and its grid and button events, and the installer that plugs the view into the main window.
#include <QPointer>
#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmModifyCategory.h"
#include "pelora/views/frmModifyClassification.h"
#include "pelora/views/frmModifyClassificationItem.h"
#include "pelora/views/frmModifyClassificationSubItem.h"
#include "pelora/views/frmModifyPayee.h"
#include "pelora/views/frmModifySubCategory.h"
#include "pelora/views/frmNewCategoryOrSubCategory.h"
#include "pelora/views/frmNewClassification.h"
#include "pelora/views/frmNewClassificationItemOrSubItem.h"
#include "pelora/views/modDetailsList.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modPayeesAndCategoriesNew.h"
#include "pelora/views/modViewRecords.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace modPayeesAndCategories {

namespace {
// msgPAC(1) is the list of records; every command and event here reads the selected row and its
// record number from that grid.
frmMain& F() { return *MainWindow(); }
vbf::FlexGrid* grid() { return F().msgPAC(1); }
// A null variant, passed to GotoWindow for the record slots that a details view does not use.
const rt::Variant none = rt::Variant::null();

// Fails when the grid has no rows or its current row is outside them. Otherwise it fills the grid
// row, the record number from RowData and the kind from the hidden last column. A title row passes
// this test, so each caller still checks the kind.
bool selectedRow(int& row, int32_t& number, int& kind) {
    vbf::FlexGrid* g = grid();
    row = g->Row();
    if (g->Rows() <= 0 || row < 0 || row >= g->Rows())
        return false;
    number = g->RowData(row);
    kind = RowKind(row);
    return true;
}

// Shows a record dialog modally, reads it and unloads it; true when it changed something.
template <class D>
bool runDialog(D* d) {
    // The modal Show returns only when the dialog closes. Cancel is read before Unload, which ends
    // the dialog.
    d->Show(vbf::vbModal, MainWindow());
    const bool done = !d->Cancel;
    vbf::Unload(d);
    return done;
}

// The row kind chooses both the details window and the argument slot the number goes in. For
// example, list 1 with kind 6 (an expense subcategory) passes the number as the second argument of
// wndCategoryDetails. In a classification list, kinds 1, 2 and 3 use slots one, two and three.
// Title rows (kinds 1 and 4 in list 1) open nothing.
void details() {
    int row, kind;
    int32_t n;
    if (!selectedRow(row, n, kind))
        return;
    const rt::Variant v(n);
    const int list = gPayeesAndCategoriesType;
    if (list == 0)
        F().GotoWindow(wndPayeeDetails, v, none, none, false);
    else if (list == 1 && (kind == 2 || kind == 5))
        F().GotoWindow(wndCategoryDetails, v, none, none, false);
    else if (list == 1 && (kind == 3 || kind == 6))
        F().GotoWindow(wndCategoryDetails, none, v, none, false);
    else if (list >= 2 && kind >= 1 && kind <= 3)
        F().GotoWindow(wndClassificationDetails, kind == 1 ? v : none, kind == 2 ? v : none, kind == 3 ? v : none, false);
}

// The row kind of a new category or subcategory, by the type of the category the library wrote.
int categorySide(int32_t categoryNumber) {
    // Returns 0 only when the category is found and is of the income type. It returns 1 for any
    // other type and also when the record is not found, so such a row is placed on the expense
    // side.
    return viewrec::Seek(rsCategory, categoryNumber) && rt::CLng(rsCategory->Fields("CategoryType")) == zelCTIncome ? 0 : 1;
}

// New works with or without a selected row; the selected row only sets the defaults of the dialog
// that opens.
void create() {
    int row = 0, kind = 0;
    int32_t n = 0;
    const bool hasRow = selectedRow(row, n, kind);
    const int list = gPayeesAndCategoriesType;
    if (list == 0) {
        if (const auto payee = NewPayee())
            UpdatePayeesAndCategoriesList(zelMTRTNew, *payee, 1);
        return;
    }
    if (list == 1) {
        bool newCategory = true;
        int defaultType = zelCTIncome;
        int32_t parent = 0;
        // On a category row, the user first chooses between a category and a subcategory. The
        // category's side becomes the default type and the category becomes the default parent.
        if (hasRow && (kind == 2 || kind == 5)) {
            auto* chooser = new frmNewCategoryOrSubCategory;
            chooser->DefaultNewCategory = true;
            chooser->Show(vbf::vbModal, MainWindow());
            const bool cancelled = chooser->Cancel;
            newCategory = chooser->NewCategory;
            vbf::Unload(chooser);
            if (cancelled)
                return;
            defaultType = kind == 2 ? zelCTIncome : zelCTExpense;
            parent = n;
        } else if (hasRow && (kind == 3 || kind == 6)) {
            newCategory = false;
            if (!viewrec::Seek(rsSubCategory, n))
                return;
            parent = rt::CLng(rsSubCategory->Fields("CategoryNumber"));
        } else if (hasRow && kind == 4) {
            defaultType = zelCTExpense;
        }
        if (newCategory) {
            if (const auto c = NewCategory(defaultType))
                UpdatePayeesAndCategoriesList(zelMTRTNew, *c, categorySide(*c) == 0 ? 2 : 5);
        } else if (const auto s = NewSubCategory(parent)) {
            // The side is read from the parent the user finally chose, which may differ from the
            // default parent.
            UpdatePayeesAndCategoriesList(zelMTRTNew, s->number, categorySide(s->parent) == 0 ? 3 : 6);
        }
        return;
    }
    // List 2 shows the first classification (type 0) and list 3 shows the second (type 1).
    const int type = list == 2 ? 0 : 1;
    bool newItem = true;
    int32_t parentItem = 0;
    // On an item row the user picks an item or a sub-item; the item is the default parent of a
    // sub-item.
    if (hasRow && kind == 2) {
        auto* chooser = new frmNewClassificationItemOrSubItem;
        chooser->DefaultNewClassificationItem = true;
        chooser->Show(vbf::vbModal, MainWindow());
        const bool cancelled = chooser->Cancel;
        newItem = chooser->NewClassificationItem;
        vbf::Unload(chooser);
        if (cancelled)
            return;
        parentItem = n;
    } else if (hasRow && kind == 3) {
        newItem = false;
        if (!viewrec::Seek(rsClassificationSubItem, n))
            return;
        parentItem = rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber"));
    }
    if (newItem) {
        if (const auto item = NewClassificationItem(type))
            UpdatePayeesAndCategoriesList(zelMTRTNew, *item, 2);
    } else if (const auto sub = NewClassificationSubItem(type, parentItem)) {
        UpdatePayeesAndCategoriesList(zelMTRTNew, sub->number, 3);
    }
}

// Each dialog gets the record number of the selected row; title rows match no branch and open
// nothing.
void modify() {
    int row, kind;
    int32_t n;
    if (!selectedRow(row, n, kind))
        return;
    const int list = gPayeesAndCategoriesType;
    bool done = false;
    if (list == 0) {
        auto* d = new frmModifyPayee;
        d->PayeeNumber = n;
        done = runDialog(d);
    } else if (list == 1 && (kind == 2 || kind == 5)) {
        auto* d = new frmModifyCategory;
        d->CategoryNumber = n;
        done = runDialog(d);
    } else if (list == 1 && (kind == 3 || kind == 6)) {
        auto* d = new frmModifySubCategory;
        d->SubCategoryNumber = n;
        done = runDialog(d);
    } else if (list >= 2 && kind == 1) {
        auto* d = new frmModifyClassification;
        d->ClassificationNumber = n;
        done = runDialog(d);
        // When the classification dialog reports a change, the tab captions are built again.
        if (done)
            UpdateClassificationTabCaptions();
    } else if (list >= 2 && kind == 2) {
        auto* d = new frmModifyClassificationItem;
        d->ClassificationItemNumber = n;
        done = runDialog(d);
    } else if (list >= 2 && kind == 3) {
        auto* d = new frmModifyClassificationSubItem;
        d->ClassificationSubItemNumber = n;
        done = runDialog(d);
    }
    // This return covers both a cancelled dialog and a row that opened no dialog.
    if (!done)
        return;
    // A category moved to the other side belongs under the other title, with its subcategories:
    // the list is made again and the category selected where it now stands.
    if (list == 1 && (kind == 2 || kind == 5) && viewrec::Seek(rsCategory, n)) {
        // A category type of 0 maps to kind 2 and any other type to kind 5; a difference from the
        // old kind means the category changed side.
        const int newKind = rt::CLng(rsCategory->Fields("CategoryType")) == 0 ? 2 : 5;
        if (newKind != kind) {
            RefillCurrentList();
            // The row is found by both number and kind, since a subcategory may carry the same
            // number.
            SelectGridRow(2, grid(), gGridEventsEnabled, true, n, newKind);
            return;
        }
    }
    // Otherwise the row is updated where it stands; the grid row is passed here, not the record
    // number.
    UpdatePayeesAndCategoriesList(zelMTRTEdit, grid()->Row(), 0);
}

// Three UTF-8 messages for one row kind: the warning and question shown before the delete, and the
// message shown when it fails.
struct DeleteText {
    const char* warning;
    const char* question;
    const char* failure;
};

// Each row kind gets its texts and a library delete call on its own table. Any other kind, such as
// a title row, returns before the user is asked.
void remove() {
    int row, kind;
    int32_t n;
    if (!selectedRow(row, n, kind))
        return;
    const int list = gPayeesAndCategoriesType;
    DeleteText t{};
    std::function<void(rt::Variant&)> call;
    if (list == 0 && kind == 1) {
        t = {"删除此收付人后将不能恢复；且交易记录中此收付人的信息将被设置为空。", "确实要删除此收付人吗？",
             "不能删除此收付人。请与程序开发商联系。"};
        call = [](rt::Variant& v) { gZel.ModifyPayeeTableRecord(zelMTRTDel, gDb, rsPayee, v); };
    } else if (list == 1 && (kind == 2 || kind == 5)) {
        t = {"若删除此收支类别，则该收支类别的子类别也将被一并删除且不能恢复；交易记录中此收支类别及相应子类别的信息将被设置为空。",
             "确实要删除此收支类别吗？", "不能删除此收支类别。请与程序开发商联系。"};
        call = [](rt::Variant& v) { gZel.ModifyCategoryTableRecord(zelMTRTDel, gDb, rsCategory, v, zelCANone, zelCTNone); };
    } else if (list == 1 && (kind == 3 || kind == 6)) {
        t = {"删除此收支子类别后将不能恢复；且交易记录中此收支子类别的信息将被设置为空。", "确实要删除此收支子类别吗？",
             "不能删除此收支子类别。请与程序开发商联系。"};
        call = [](rt::Variant& v) { gZel.ModifySubCategoryTableRecord(zelMTRTDel, gDb, rsSubCategory, v); };
    } else if (list >= 2 && kind == 1) {
        t = {"若删除此交易分类，则该交易分类的项目及子项目也将被一并删除且不能恢复；交易记录中此交易分类及相应项目及子项目的信息将被设置为空。",
             "确实要删除此交易分类吗？", "不能删除此交易分类。请与程序开发商联系。"};
        call = [](rt::Variant& v) { gZel.ModifyClassificationTableRecord(zelMTRTDel, gDb, rsClassification, v); };
    } else if (list >= 2 && kind == 2) {
        t = {"若删除此分类项目，则该分类项目的子项目也将被一并删除且不能恢复；交易记录中此分类项目及相应子项目的信息将被设置为空。",
             "确实要删除此分类项目吗？", "不能删除此分类项目。请与程序开发商联系。"};
        call = [](rt::Variant& v) { gZel.ModifyClassificationItemTableRecord(zelMTRTDel, gDb, rsClassificationItem, v); };
    } else if (list >= 2 && kind == 3) {
        t = {"删除此分类子项目后将不能恢复；且交易记录中此分类子项目的信息将被设置为空。", "确实要删除此分类子项目吗？",
             "不能删除此分类子项目。请与程序开发商联系。"};
        call = [](rt::Variant& v) {
            gZel.ModifyClassificationSubItemTableRecord(zelMTRTDel, gDb, rsClassificationSubItem, v);
        };
    } else {
        return;
    }
    // The warning and the question are joined with a blank line between them.
    const QString prompt = QString::fromUtf8(t.warning) + QStringLiteral("\r\n\r\n") + QString::fromUtf8(t.question);
    // Any answer but Yes leaves the record untouched.
    if (rt::MsgBox(prompt, rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes)
        return;
    bool failed = false;
    {
        // The inner block ends the hourglass before the failure message is shown.
        rt::HourglassCursor hourglass;
        // Only rt::Error is caught and turned into the failure message; any other exception leaves
        // this function.
        try {
            rt::Variant v(n);
            call(v);
        } catch (const rt::Error&) {
            failed = true;
        }
    }
    if (failed) {
        rt::MsgBox(QString::fromUtf8(t.failure), rt::vbCritical, gAppTitle);
        return;
    }
    // After a classification is deleted, its list no longer fits. The view moves to list 2 when
    // any classification remains, and to the payees list otherwise.
    if (list >= 2 && kind == 1) {
        UpdateClassificationTabCaptions();
        F().SetPayeesAndCategoriesType(rsClassification->RecordCount() >= 1 ? 2 : 0, 1);
        return;
    }
    // Any other deleted row is taken out at its grid row.
    UpdatePayeesAndCategoriesList(zelMTRTDel, grid()->Row(), 0);
}
} // namespace

void RunCommand(int command) {
    // Without an open database, no command runs.
    if (!gDb)
        return;
    switch (command) {
    case 0: details(); break;
    case 1: create(); break;
    case 2: modify(); break;
    case 3: remove(); break;
    default: break;
    }
}

void mnuPACE_Click(int index) {
    // Edit-menu entries 1, 3, 4 and 5 map to Details, New, Modify and Delete; any other index does
    // nothing.
    switch (index) {
    case 1: RunCommand(0); break;
    case 3: RunCommand(1); break;
    case 4: RunCommand(2); break;
    case 5: RunCommand(3); break;
    default: break;
    }
}

namespace {
// The sort keys of a row, read afresh from the tables.
RowKey rowKey(int list, int row) {
    // The kind comes from the grid, but the texts are read again from the tables. A record that is
    // not found keeps empty keys, which compare first.
    RowKey k;
    k.kind = RowKind(row);
    const int32_t n = grid()->RowData(row);
    if (list == 0) {
        if (!viewrec::Seek(rsPayee, n))
            return k;
        const QString name = viewrec::Text(rsPayee, "PayeeName");
        const QString phone = viewrec::Text(rsPayee, "PhoneNumber");
        const QString accounts = viewrec::Text(rsPayee, "Accounts");
        k.key1 = name;
        // Payee view type 2 compares accounts before the phone number; every other type compares
        // the phone number first. For example, two payees with the same name are ordered by their
        // accounts text under type 2.
        k.key2 = gPayeeViewType == 2 ? accounts : phone;
        k.key3 = gPayeeViewType == 2 ? phone : accounts;
    } else if (list == 1) {
        if (k.kind == 2 || k.kind == 5) {
            // A category row fills only key1. A subcategory fills key1 with its category's name
            // and key2 with its own, so it sorts right after its category.
            k.key1 = viewrec::TextOf(rsCategory, n, "CategoryName");
        } else if ((k.kind == 3 || k.kind == 6) && viewrec::Seek(rsSubCategory, n)) {
            k.key2 = viewrec::Text(rsSubCategory, "SubCategoryName");
            k.key1 = viewrec::TextOf(rsCategory, rt::CLng(rsSubCategory->Fields("CategoryNumber")), "CategoryName");
        }
    } else {
        // Items and sub-items follow the same pattern; the classification row (kind 1) gets no
        // keys.
        if (k.kind == 2) {
            k.key1 = viewrec::TextOf(rsClassificationItem, n, "ClassificationItemName");
        } else if (k.kind == 3 && viewrec::Seek(rsClassificationSubItem, n)) {
            k.key2 = viewrec::Text(rsClassificationSubItem, "ClassificationSubItemName");
            k.key1 = viewrec::TextOf(rsClassificationItem,
                                     rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber")),
                                     "ClassificationItemName");
        }
    }
    return k;
}

void msgPAC_Compare(int Row1, int Row2, int& Cmp) {
    const int list = gPayeesAndCategoriesType;
    const int viewType = list == 0 ? gPayeeViewType : list == 1 ? gCategoryViewType : gClassificationViewType;
    // The grid's own Cmp is passed as `unchanged`, so for an out-of-range view type the grid keeps
    // its value.
    Cmp = CompareRows(list, viewType, rowKey(list, Row1), rowKey(list, Row2), Cmp);
}

// The button is pressed only when enabled, so Enter or a double click on a row without details
// does nothing. The button's Click runs RunCommand(0).
void pressDetails() {
    if (F().cmdPAC(0)->isEnabled())
        F().cmdPAC(0)->setValue(true);
}

// Both the current row and the row under the mouse must be data rows below the fixed rows, and the
// column must be inside the grid. A double click on the header therefore opens nothing.
void msgPAC_DblClick() {
    vbf::FlexGrid* g = grid();
    const int r = g->MouseRow(), c = g->MouseCol();
    if (g->Row() >= g->FixedRows() && g->Row() < g->Rows() && r >= g->FixedRows() && r < g->Rows() && c >= 0 &&
        c < g->Cols())
        pressDetails();
}

// Only rows below the fixed rows are selected, and the selection change is then handled directly.
void selectUnderMouse() {
    vbf::FlexGrid* g = grid();
    const int r = g->MouseRow();
    if (r >= g->FixedRows() && r < g->Rows()) {
        SelectGridRow(0, g, gGridEventsEnabled, true, r);
        OnPayeesAndCategoriesSelectionChanged();
    }
}

// The left button only scrolls the current row into view. The right button selects the row under
// the mouse and opens the Edit menu there.
void msgPAC_MouseUp(int Button, double X, double Y) {
    frmMain& f = F();
    vbf::FlexGrid* g = grid();
    if (Button == 1) {
        EnsureGridRowVisible(g);
        return;
    }
    if (Button != 2)
        return;
    selectUnderMouse();
    // updateViewEditMenu is called with true before the popup and with false after it returns, so
    // the menu is set up only while the popup shows.
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(true);
    vbf::PictureBox* panel = f.picWindow(wndPayeesAndCategories);
    // X and Y are grid coordinates. They are moved into the window by adding the panel's and the
    // grid's left and top.
    f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + X, panel->Top() + g->Top() + Y);
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

void txcPAC_MouseDown() {
    frmMain& f = F();
    const int list = gPayeesAndCategoriesType;
    // The menu follows the list: 0 payees, 1 categories, 2 or 3 classifications.
    vbf::Menu* menu = list == 0 ? f.mnuPayeeView : list == 1 ? f.mnuCategoryView : f.mnuClassificationView;
    TxButton* b = f.txcPAC(0);
    vbf::PictureBox* panel = f.picWindow(wndPayeesAndCategories);
    // The menu drops below the button: its top is the panel top plus the button's top and height.
    f.DropDown(b, menu, panel->Left() + b->Left(), panel->Top() + b->Top() + b->Height());
    f.FocusCurrentWindow();
}

void txcType_MouseDown(int i) {
    frmMain& f = F();
    TxButton* b = f.txcPACPayeesAndCategoriesType(i);
    // A button that is already down is the current list, so the click only returns focus.
    if (b->Status() == tarnix::txcDown) {
        f.FocusCurrentWindow();
        return;
    }
    // List 2 needs one classification and list 3 needs two; with no recordset open, the count is
    // 0.
    const int count = rsClassification ? static_cast<int>(rsClassification->RecordCount()) : 0;
    if ((i == 2 && count < 1) || (i == 3 && count < 2)) {
        TxButton* current = f.txcPACPayeesAndCategoriesType(gPayeesAndCategoriesType);
        // The buttons show the chosen list as down while the new-classification dialog is open; a
        // cancel puts them back.
        b->SetStatus(tarnix::txcDown);
        current->SetStatus(tarnix::txcUp);
        auto* d = new frmNewClassification;
        d->Show(vbf::vbModal, MainWindow());
        const bool cancelled = d->Cancel;
        const int32_t created = d->ClassificationNumber;
        vbf::Unload(d);
        if (cancelled) {
            current->SetStatus(tarnix::txcDown);
            b->SetStatus(tarnix::txcUp);
        } else {
            UpdateClassificationTabCaptions();
            rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
            rsClassification->MoveFirst();
            // The first record by the primary index decides the list. For example, with no
            // classifications, a click on list 3 makes one; it is first, so list 2 opens.
            const bool first = rt::CLng(rsClassification->Fields("ClassificationNumber")) == created;
            f.SetPayeesAndCategoriesType(first ? 2 : 3, 1);
        }
    } else {
        f.SetPayeesAndCategoriesType(i, 1);
    }
    f.FocusCurrentWindow();
}

// The current view type carries the check mark; the menu toggles its mark before the click
// arrives, so the view type itself is asked, and a click on it only puts the mark back.
void viewTypeClicked(int32_t current, int index, bool (frmMain::*setter)(int32_t, int)) {
    (F().*setter)(index, index == current ? 2 : 1);
}

const ViewInstaller installModPayeesAndCategoriesCommands([](frmMain& f) {
    // The static QPointer becomes null when its window is destroyed, so a new main window connects
    // the Edit-menu entries again.
    f.viewHooks[wndPayeesAndCategories].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        // Connected once for each main window made.
        static QPointer<QObject> editMenuConnectedTo;
        if (editMenuConnectedTo != MainWindow()) {
            bool connected = false;
            for (int i : {1, 3, 4, 5})
                connected = detailslist::ConnectEditMenuItem("mnuPACE", i, [i] { mnuPACE_Click(i); });
            // The window is recorded only when the connection reports success, so otherwise the
            // next show tries again.
            if (connected)
                editMenuConnectedTo = MainWindow();
        }
        ShowPayeesAndCategoriesWindow();
    };
    f.viewHooks[wndPayeesAndCategories].refill = [] { RefillCurrentList(); };
    // The earlier fitting handler is kept, and every routine but this one is passed on to it.
    auto previousFitting = f.layoutHost().viewFitting;
    f.layoutHost().viewFitting = [previousFitting](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::PayeesAndCategoriesNameColumn) {
            if (gDb)
                FitPayeesAndCategoriesNameColumn(arg, mode);
            // The name-column routine counts as handled even when no database is open and nothing
            // is fitted.
            return true;
        }
        return previousFitting ? previousFitting(routine, mode, arg) : false;
    };
    vbf::FlexGrid* g = f.msgPAC(1);
    QObject::connect(g, &vbf::FlexGrid::Compare, g, [](int r1, int r2, int& cmp) { msgPAC_Compare(r1, r2, cmp); });
    QObject::connect(g, &vbf::FlexGrid::DblClick, g, [] { msgPAC_DblClick(); });
    // Key 13 (Enter) on a data row acts as the Details button.
    QObject::connect(g, &vbf::FlexGrid::KeyPress, g, [](int& key) {
        vbf::FlexGrid* grid = F().msgPAC(1);
        if (key == 13 && grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows())
            pressDetails();
    });
    QObject::connect(g, &vbf::FlexGrid::EnterCell, g, [] {
        // Cell entries are ignored while gGridEventsEnabled is false.
        if (gGridEventsEnabled)
            OnPayeesAndCategoriesSelectionChanged();
    });
    // Dragging with the left button moves the selection with the mouse.
    QObject::connect(g, &vbf::FlexGrid::MouseMove, g, [](int button, int, double, double) {
        if (button == 1)
            selectUnderMouse();
    });
    QObject::connect(g, &vbf::FlexGrid::MouseUp, g, [](int button, int, double x, double y) { msgPAC_MouseUp(button, x, y); });
    for (int i = 0; i < 2; ++i) {
        vbf::FlexGrid* grid = f.msgPAC(i);
        // Both grids record themselves as the view's focus holder when they get focus.
        QObject::connect(grid, &vbf::FlexGrid::GotFocus, grid, [grid] { gWindowFocus[wndPayeesAndCategories] = grid; });
    }
    // One loop wires the four command buttons and the four list-switch buttons by the same index.
    for (int i = 0; i < 4; ++i) {
        vbf::CommandButton* b = f.cmdPAC(i);
        QObject::connect(b, &vbf::CommandButton::Click, b, [i] { RunCommand(i); });
        QObject::connect(b, &vbf::CommandButton::GotFocus, b, [b] { gWindowFocus[wndPayeesAndCategories] = b; });
        TxButton* t = f.txcPACPayeesAndCategoriesType(i);
        QObject::connect(t, &TxButton::MouseDown, t, [i](short& button, short&, float&, float&) {
            if (button == 1)
                txcType_MouseDown(i);
        });
    }
    TxButton* view = f.txcPAC(0);
    QObject::connect(view, &TxButton::MouseDown, view, [](short& button, short&, float&, float&) {
        if (button == 1)
            txcPAC_MouseDown();
    });
    // The access key opens the view-type menu just as a left click does.
    QObject::connect(view, &TxButton::AccessKeyPress, view, [](short&) { txcPAC_MouseDown(); });
    // Focus on the view button is handed back to the current window.
    QObject::connect(view, &TxButton::GotFocus, view, [] { F().FocusCurrentWindow(); });
    for (int i : f.mnuPayeeViewType.indices())
        QObject::connect(f.mnuPayeeViewType(i), &vbf::Menu::Click, f.mnuPayeeViewType(i),
                         [i] { viewTypeClicked(gPayeeViewType, i, &frmMain::SetPayeeViewType); });
    for (int i : f.mnuCategoryViewType.indices())
        QObject::connect(f.mnuCategoryViewType(i), &vbf::Menu::Click, f.mnuCategoryViewType(i),
                         [i] { viewTypeClicked(gCategoryViewType, i, &frmMain::SetCategoryViewType); });
    for (int i : f.mnuClassificationViewType.indices())
        QObject::connect(f.mnuClassificationViewType(i), &vbf::Menu::Click, f.mnuClassificationViewType(i),
                         [i] { viewTypeClicked(gClassificationViewType, i, &frmMain::SetClassificationViewType); });
});
} // namespace

} // namespace modPayeesAndCategories
