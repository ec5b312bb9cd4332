// The main window's Edit menu and chart-report submenus, made from their models when the window is
// made and brought in step with them at every rebuild: the model computes, this module reads the
// window for the model's inputs and writes the model's state into the menus.
#include "pelora/menus/modEditMenuApply.h"

#include "pelora/frmMain.h"
#include "pelora/menus/modEditMenuRecords.h"
#include "pelora/modGlobal.h"
#include "pelora/ViewInstaller.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

namespace menus {

namespace {

// One family of Edit-menu items: the control name its items are registered under, the model member
// whose items they mirror, and, for families with a mark-as submenu, the item that submenu hangs
// from.
struct FamilySpec {
    const char* name;
    MenuArray EditMenu::*family;
    int markAsIndex = -1;  // the item that holds the family's mark-as submenu
    MarkAsMenu EditMenu::*markAs = nullptr;
};

// The order here is the order in which makeEditMenu appends the families under mnuEdit after
// mnuWDE, and the order applyEditMenu walks them. Each markAsIndex must be below its family's
// size, since makeEditMenu takes the holder item at that index; for mnuARE, item 17 receives the
// flag items, the separator and the void item.
const FamilySpec kFamilies[] = {
    {"mnuARE", &EditMenu::mnuARE, 17, &EditMenu::mnuAREMarkAs},
    {"mnuPCE", &EditMenu::mnuPCE},
    {"mnuAME", &EditMenu::mnuAME},
    {"mnuIME", &EditMenu::mnuIME},
    {"mnuCRE", &EditMenu::mnuCRE},
    {"mnuPACE", &EditMenu::mnuPACE},
    {"mnuAIDE", &EditMenu::mnuAIDE, 9, &EditMenu::mnuAIDEMarkAs},
    {"mnuPDE", &EditMenu::mnuPDE, 13, &EditMenu::mnuPDEMarkAs},
    {"mnuCDE", &EditMenu::mnuCDE, 19, &EditMenu::mnuCDEMarkAs},
    {"mnuCLDE", &EditMenu::mnuCLDE, 19, &EditMenu::mnuCLDEMarkAs},
    {"mnuBUDE", &EditMenu::mnuBUDE},
};

// Position k is the control name given to every item under mnuChartReportType(k); the six entries
// match the six vectors of mChartItems.
const char* const kChartReportSubMenus[] = {
    "mnuChartReportSpendingHabitsTypeSubType", "mnuChartReportWhatIHaveTypeSubType",
    "mnuChartReportWhatIOweTypeSubType",       "mnuChartReportInvestmentsTypeSubType",
    "mnuChartReportBudgetTypeSubType",         "mnuChartReportBasicTypeSubType",
};

// Only the caption is compared first, so a caption the model left unchanged gets no setCaption
// call; tag, enabled, checked and visible are written on every apply.
void apply(vbf::Menu* m, const MenuItem& item) {
    if (m->Caption() != item.Caption)
        m->setCaption(item.Caption);
    m->setTag(item.Tag);
    m->setEnabled(item.Enabled);
    m->setChecked(item.Checked);
    m->setVisible(item.Visible);
}

// The menus of one window, made from the models and kept in step with them.
class EditMenuBinding : public QObject {
public:
    // The form is the QObject parent, so the binding lives as long as the window. The order
    // matters: the model is built, the flag items are filled in, and the controls are made from
    // that model before applyEditMenu, which indexes the control vectors makeEditMenu filled.
    explicit EditMenuBinding(frmMain& f) : QObject(&f), mForm(f) {
        // binding() finds the existing binding by this name; a different name would make it create
        // a second binding and a second set of menus.
        setObjectName(QStringLiteral("EditMenuBinding"));
        mModel = EditMenuFromForm();
        try {
            // If the flag types cannot be built, the mark-as flag items stay as the form-built
            // model had them.
            BuildFlagTypeMenus(mModel, gZel);
        } catch (const std::exception&) {
        }
        makeEditMenu();
        // Each chart group starts with a single blank item; the real items come with
        // buildChartReportMenus.
        mCharts = ChartReportMenusFromForm();
        makeChartReportMenus();
        applyEditMenu();
    }

    // The model as last applied, returned by AppliedEditMenu; each update takes it by move and
    // stores the result.
    EditMenu mModel;
    ChartReportMenus mCharts;

    // applyEditMenu runs whether or not the update threw, so the controls always show what mModel
    // now holds.
    void rebuild(bool popup) {
        try {
            mModel = UpdateViewEditMenu(std::move(mModel), popup, ReadEditMenuInput(mForm), gZel);
        } catch (const std::exception&) {
            // the rebuild never stops half-way: what it could not read stays as it was
        }
        applyEditMenu();
    }

    // Connected to mnuEdit's Click in makeEditMenu: before the menu opens, only the clipboard and
    // find items are recomputed, not the whole view rebuild.
    void dropDown() {
        try {
            mModel = UpdateClipboardAndFindItems(std::move(mModel), ReadEditMenuInput(mForm), gZel);
        } catch (const std::exception&) {
        }
        applyEditMenu();
    }

    // The new model may give a group more or fewer subtype items than before;
    // applyChartReportMenus makes or drops controls to match.
    void buildChartReportMenus() {
        mCharts = BuildChartReportMenus(std::move(mCharts), gDb, gZel);
        applyChartReportMenus();
    }

    // Only the checks change; groups hidden by the model are skipped. An item is checked only
    // while the chart report details window is shown and its Tag, read as a number, equals the
    // current subtype number: Tag "42" is checked when gCurrentChartReportSubTypeNumber is 42, and
    // an empty Tag is never checked.
    void updateChartReportChecks() {
        for (std::size_t k = 0; k < mCharts.size(); ++k) {
            if (!mCharts[k].Group.Visible)
                continue;
            for (MenuItem& item : mCharts[k].SubTypes)
                item.Checked = gCurrentWindow == wndChartReportDetails && !item.Tag.isEmpty() &&
                               item.Tag.toLong() == gCurrentChartReportSubTypeNumber;
        }
        applyChartReportMenus();
    }

private:
    // Each model item gets one control under mnuEdit, registered with the form under its family
    // name and index so the views' modules can find it and connect its click. mnuWDE comes first,
    // then the families of kFamilies, then each family's mark-as items under its holder item.
    void makeEditMenu() {
        vbf::Menu* edit = mForm.mnuEdit;
        const auto make = [&](vbf::Menu* parent, const QString& name, int index, const MenuItem& item) {
            auto* m = new vbf::Menu(parent, item.Caption);
            m->setName(name);
            m->setIndex(index);
            mForm.registerControlPublic(name, index, m);
            return m;
        };
        // Entry i is the shortcut of mnuWDE item i; nullptr leaves that item without one.
        const char* shortcuts[] = {nullptr, "Ctrl+X", "Ctrl+C", "Ctrl+V", nullptr, "Ctrl+F", "F3"};
        for (std::size_t i = 0; i < mModel.mnuWDE.size(); ++i) {
            vbf::Menu* m = make(edit, QStringLiteral("mnuWDE"), int(i), mModel.mnuWDE[i]);
            if (shortcuts[i])
                m->setShortcut(QKeySequence(QString::fromLatin1(shortcuts[i])));
            mWDE.push_back(m);
        }
        for (const FamilySpec& spec : kFamilies) {
            // operator[] creates the family's empty vector on first use; applyEditMenu reads the
            // same key.
            std::vector<vbf::Menu*>& items = mFamilies[spec.name];
            const MenuArray& family = mModel.*spec.family;
            for (std::size_t i = 0; i < family.size(); ++i)
                items.push_back(make(edit, QString::fromLatin1(spec.name), int(i), family[i]));
            if (!spec.markAs)
                continue;
            vbf::Menu* holder = items[std::size_t(spec.markAsIndex)];
            const MarkAsMenu& markAs = mModel.*spec.markAs;
            MarkAsControls& c = mMarkAs[spec.name];
            const QString base = QString::fromLatin1(spec.name) + QStringLiteral("MarkAs");
            for (std::size_t i = 0; i < markAs.Flags.size(); ++i)
                c.flags.push_back(make(holder, base + QStringLiteral("Flag"), int(i), markAs.Flags[i]));
            // The separator and the void item are single controls and are registered with index
            // -1, unlike the indexed flag items.
            c.sepBar = make(holder, base + QStringLiteral("VoidSepBar"), -1, markAs.VoidSepBar);
            c.voidItem = make(holder, base + QStringLiteral("Void"), -1, markAs.Void);
        }
        // Each click on the Edit menu title refreshes the clipboard and find items through
        // dropDown.
        connect(edit, &vbf::Menu::Click, this, [this] { dropDown(); });
    }

    // Each group gets one item at index 0 so it has a child before the first build.
    void makeChartReportMenus() {
        for (std::size_t k = 0; k < mCharts.size(); ++k) {
            vbf::Menu* group = mForm.mnuChartReportType(int(k));
            mChartItems[k].push_back(newChartItem(group, k, 0));
        }
    }

    // The caption stays empty until applyChartReportMenus writes the model's item. The click
    // handler reads the Tag when clicked, so a rebuild that changes the Tag needs no new
    // connection.
    vbf::Menu* newChartItem(vbf::Menu* group, std::size_t k, int index) {
        auto* m = new vbf::Menu(group, QString());
        const QString name = QString::fromLatin1(kChartReportSubMenus[k]);
        m->setName(name);
        m->setIndex(index);
        mForm.registerControlPublic(name, index, m);
        connect(m, &vbf::Menu::Click, this, [this, m] {
            // The Tag names the definition; the one already shown is not shown again.
            bool ok = false;
            const int32_t number = m->Tag().toInt(&ok);
            // A Tag that is not a number, such as an empty one, makes the click do nothing.
            if (!ok || (gCurrentWindow == wndChartReportDetails && gCurrentChartReportSubTypeNumber == number))
                return;
            mForm.GotoWindow(wndChartReportDetails, rt::Variant(number), rt::Variant::null(), rt::Variant::null(),
                             false);
        });
        return m;
    }

    // Walks the controls in the order makeEditMenu made them, item i of each family onto control
    // i.
    void applyEditMenu() {
        for (std::size_t i = 0; i < mWDE.size(); ++i)
            apply(mWDE[i], mModel.mnuWDE[i]);
        for (const FamilySpec& spec : kFamilies) {
            const std::vector<vbf::Menu*>& items = mFamilies[spec.name];
            const MenuArray& family = mModel.*spec.family;
            for (std::size_t i = 0; i < family.size(); ++i)
                apply(items[i], family[i]);
            if (!spec.markAs)
                continue;
            const MarkAsMenu& markAs = mModel.*spec.markAs;
            MarkAsControls& c = mMarkAs[spec.name];
            // A model holding more flag items than controls were made for leaves the extra ones
            // without a control; the loop stops at the shorter of the two.
            for (std::size_t i = 0; i < markAs.Flags.size() && i < c.flags.size(); ++i)
                apply(c.flags[i], markAs.Flags[i]);
            apply(c.sepBar, markAs.VoidSepBar);
            apply(c.voidItem, markAs.Void);
        }
    }

    // Brings each group's controls to the model's count. Surplus controls are hidden and deleted
    // from the end; new ones take the next index. With 3 controls and a model of 1, items 2 and 1
    // go; with a model of 4, item 3 is made.
    void applyChartReportMenus() {
        for (std::size_t k = 0; k < mCharts.size(); ++k) {
            std::vector<QPointer<vbf::Menu>>& items = mChartItems[k];
            const MenuArray& model = mCharts[k].SubTypes;
            vbf::Menu* group = mForm.mnuChartReportType(int(k));
            while (items.size() > model.size()) {
                // QPointer turns null when the control was already destroyed elsewhere, and then
                // only the entry is dropped.
                if (vbf::Menu* gone = items.back()) {
                    gone->setVisible(false);
                    // deleteLater defers destruction to the event loop, so this also holds when
                    // the rebuild runs inside that item's own click handler.
                    gone->deleteLater();
                }
                items.pop_back();
            }
            while (items.size() < model.size())
                items.push_back(newChartItem(group, k, int(items.size())));
            for (std::size_t i = 0; i < model.size(); ++i)
                apply(items[i], model[i]);
            group->setVisible(mCharts[k].Group.Visible);
        }
    }

    // The controls of one family's mark-as submenu, keyed in mMarkAs by the family name.
    struct MarkAsControls {
        std::vector<vbf::Menu*> flags;
        vbf::Menu* sepBar = nullptr;
        vbf::Menu* voidItem = nullptr;
    };
    frmMain& mForm;
    std::vector<vbf::Menu*> mWDE;
    std::map<QString, std::vector<vbf::Menu*>> mFamilies;
    std::map<QString, MarkAsControls> mMarkAs;
    // One vector per entry of kChartReportSubMenus, indexed by group position k.
    std::array<std::vector<QPointer<vbf::Menu>>, 6> mChartItems;
};

// Creates the binding on first use, whether from the installer or from AppliedEditMenu, and
// returns the same one afterwards.
EditMenuBinding& binding(frmMain& f) {
    auto* b = f.findChild<EditMenuBinding*>(QStringLiteral("EditMenuBinding"), Qt::FindDirectChildrenOnly);
    if (!b)
        b = new EditMenuBinding(f);
    return *b;
}

// A null grid gives the default state. RowData and RowKind are only read when Row lies within 0 to
// Rows-1; RowKind is the selected row's last column as a number, 0 when that text is not one.
GridState gridState(vbf::FlexGrid* g) {
    GridState s;
    if (!g)
        return s;
    s.Row = g->Row();
    s.FixedRows = g->FixedRows();
    s.Rows = g->Rows();
    if (s.Row >= 0 && s.Row < s.Rows) {
        s.RowData = g->RowData(s.Row);
        bool ok = false;
        s.RowKind = g->TextMatrix(s.Row, g->Cols() - 1).trimmed().toInt(&ok);
        if (!ok)
            s.RowKind = 0;
    }
    return s;
}

// A control array without the index gives nullptr rather than a control.
vbf::FlexGrid* grid(const CtlArray<vbf::FlexGrid>& array, int index) {
    return array.exists(index) ? array(index) : nullptr;
}

// The view's list whose selected row the family follows.
vbf::FlexGrid* viewList(frmMain& f, int window) {
    switch (window) {
    case wndAccountRegister: return grid(f.msgAR, 0);
    case wndPaymentCalendar: return grid(f.msgPC, 1);
    case wndInvestmentManager: return grid(f.msgIM, 1);
    case wndChartReport: return grid(f.msgCR, 0);
    case wndPayeesAndCategories: return grid(f.msgPAC, 1);
    case wndAccountItemDetails: return grid(f.msgAID, 1);
    case wndPayeeDetails: return grid(f.msgPD, 1);
    case wndCategoryDetails: return grid(f.msgCD, 2);
    case wndClassificationDetails: return grid(f.msgCLD, 2);
    case wndBudget: return grid(f.msgBUD, 0);
    default: return nullptr;
    }
}

// A read that throws a std::exception leaves the fields it did not reach at their defaults.
template <class F>
void tryRead(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

namespace {
// The widget that had the focus before the menu bar took it (Alt and an access key open a menu
// from the keyboard, and the menu bar holds the focus until the menu closes).
QPointer<QWidget> gFocusBeforeMenuBar;
} // namespace

// The focus watcher is connected once, on the first call. It remembers the widget that lost the
// focus to the menu bar, but not when the focus passes from one menu bar to another, so the
// remembered widget stays the editing one.
QWidget* FocusedForEditing() {
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            if (qobject_cast<QMenuBar*>(now) && old && !qobject_cast<QMenuBar*>(old))
                gFocusBeforeMenuBar = old;
        });
        return true;
    }();
    (void)watching;
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus))
        return gFocusBeforeMenuBar;
    return focus;
}

EditMenuInput ReadEditMenuInput(frmMain& f) {
    EditMenuInput in;
    in.CurrentWindow = gCurrentWindow;
    QWidget* focus = FocusedForEditing();
    // focusedWidget is compared by identity with the grids below and is cast to the text-editing
    // controls.
    vbf::Control* focused = focus ? vbf::Control::of(focus) : nullptr;
    QWidget* focusedWidget = focused ? dynamic_cast<QWidget*>(focused) : nullptr;

    const int w = gCurrentWindow;
    if (vbf::FlexGrid* list = viewList(f, w))
        in.List = gridState(list);
    // The payment calendar has three grids: index 1 for occurrences, 3 for the balance preview, 4
    // for the month.
    if (w == wndPaymentCalendar) {
        in.BalancePreview = gridState(grid(f.msgPC, 3));
        if (vbf::FlexGrid* month = grid(f.msgPC, 4)) {
            const GridState g = gridState(month);
            in.MonthGrid.Row = g.Row;
            in.MonthGrid.Col = month->Col();
            in.MonthGrid.FixedRows = g.FixedRows;
            in.MonthGrid.Rows = g.Rows;
            in.MonthGrid.Cols = month->Cols();
            in.MonthGrid.Month = month->ColData(0);
            in.MonthGrid.Year = month->RowData(0);
            // HasDueMark is true when the month grid's current cell holds a picture.
            in.MonthGrid.HasDueMark = !month->CellPicture().isNull();
        }
        if (focusedWidget == grid(f.msgPC, 1))
            in.Focus = FocusedGrid::OccurrenceList;
        else if (focusedWidget == grid(f.msgPC, 3))
            in.Focus = FocusedGrid::BalancePreview;
        else if (focusedWidget == grid(f.msgPC, 4))
            in.Focus = FocusedGrid::MonthGrid;
    }
    if (w >= wndAccountItemDetails && w <= wndClassificationDetails) {
        if (w == wndCategoryDetails)
            in.ChildList = gridState(grid(f.msgCD, 0));
        if (w == wndClassificationDetails)
            in.ChildList = gridState(grid(f.msgCLD, 0));
        // focusedWidget is tested first because viewList can return nullptr, and a null focus
        // would otherwise match a null list.
        if (focusedWidget && focusedWidget == viewList(f, w))
            in.Focus = FocusedGrid::TransactionList;
        else if (focusedWidget && (focusedWidget == grid(f.msgCD, 0) || focusedWidget == grid(f.msgCLD, 0)))
            in.Focus = FocusedGrid::ChildList;
    }
    if (w == wndAccountManager && f.lvwAM.exists(0))
        in.HasSelectedAccount = f.lvwAM(0)->SelectedItem() != nullptr;

    in.CurrentAccountNumber = gCurrentAccountNumber;
    in.CurrentAccountType = gCurrentAccountType;
    in.CurrentAccountFlags = gCurrentAccountFlags;
    in.EditState = gEditState;
    in.EditTransactionType = gEditTransactionType;
    in.EditHasAccountItem = gEditHasAccountItem;
    in.PayeesAndCategoriesType = gPayeesAndCategoriesType;
    in.CategoryDetailsRowType = gCategoryDetailsRowType;
    in.ClassificationDetailsNumber = gClassificationDetailsNumber;
    in.ClassificationDetailsRowType = gClassificationDetailsRowType;
    in.FundFindCondition = gFundFindCondition;
    in.InvestmentFindCondition = gInvestmentFindCondition;

    // The focused control as the text-editing items see it.
    if (auto* t = qobject_cast<vbf::TextBox*>(focusedWidget)) {
        in.FocusKind = FocusedControlKind::TextBox;
        in.FocusHasSelText = !t->SelText().isEmpty();
        in.FocusLocked = t->Locked();
    } else if (auto* r = qobject_cast<chart::RichTextControl*>(focusedWidget)) {
        in.FocusKind = FocusedControlKind::RichTextBox;
        in.FocusHasSelText = !r->SelText().isEmpty();
        in.FocusLocked = r->Locked();
    } else if (auto* c = qobject_cast<vbf::ComboBox*>(focusedWidget)) {
        in.FocusKind = FocusedControlKind::ComboBox;
        // A combo box whose Style is 2 counts as a drop-down list and then never reports selected
        // text.
        in.FocusIsDropDownList = c->Style() == 2;
        in.FocusHasSelText = !in.FocusIsDropDownList && !c->SelText().isEmpty();
        in.FocusLocked = c->Locked();
    }
    // A clipboard read that throws leaves ClipboardHasText false.
    tryRead([&] { in.ClipboardHasText = !vbf::Clipboard::GetText().isEmpty(); });

    // The records the selected row names, each read by its key.
    if (!gDb)
        return in;
    MenuRecords& r = in.Records;
    const bool listRow = in.List.HasDataRow();
    switch (w) {
    case wndAccountRegister:
    case wndAccountItemDetails:
    case wndPayeeDetails:
    case wndCategoryDetails:
    case wndClassificationDetails:
        if (listRow)
            tryRead([&] { ReadTransactionRecords(gDb, in.List.RowData, r); });
        break;
    case wndPaymentCalendar:
        if (listRow)
            tryRead([&] { ReadTransactionRecords(gDb, in.List.RowData, r); });
        if (in.BalancePreview.HasDataRow())
            tryRead([&] { ReadAccountRecord(gDb, in.BalancePreview.RowData, r); });
        break;
    case wndInvestmentManager:
        // Only rows whose last column reads 2 are account item rows whose records are read.
        if (listRow && in.List.RowKind == 2) {
            tryRead([&] { ReadAccountItemRecords(gDb, in.List.RowData, r); });
            // The library's own answer whether the item may be deleted: any error it raises
            // (a transaction refers to the item, the item is missing) disables delete.
            rt::Variant number(in.List.RowData);
            // canDelete is set before the call so that only a call that returns without throwing
            // leaves it true.
            bool canDelete = false;
            try {
                canDelete = true;
                gZel.ModifyAccountItemTableRecord(zelMTRTIfCanDel, gDb, rsAccountItem, number);
            } catch (const std::exception&) {
                canDelete = false;
            }
            // The answer is stored under the row's key.
            r.AccountItemCanDelete[in.List.RowData] = canDelete;
        }
        break;
    case wndChartReport:
        if (listRow)
            tryRead([&] { ReadChartReportSubTypeRecord(gDb, in.List.RowData, r); });
        break;
    case wndPayeesAndCategories:
        if (listRow)
            tryRead([&] { ReadCategoryRecord(gDb, in.List.RowData, r); });
        break;
    default:
        break;
    }
    return in;
}

// Both accessors create the binding if the window has none yet.
const EditMenu& AppliedEditMenu(frmMain& f) { return binding(f).mModel; }
const ChartReportMenus& AppliedChartReportMenus(frmMain& f) { return binding(f).mCharts; }

namespace {

// Hooks the form's three menu callbacks to the binding; capturing it by reference holds because
// the binding is a child of the same form.
const ViewInstaller installModEditMenuApply([](frmMain& f) {
    EditMenuBinding& b = binding(f);
    f.updateViewEditMenu = [&b](bool popup) { b.rebuild(popup); };
    f.buildChartReportMenus = [&b] { b.buildChartReportMenus(); };
    f.updateChartReportMenuChecks = [&b] { b.updateChartReportChecks(); };
});

} // namespace

} // namespace menus
