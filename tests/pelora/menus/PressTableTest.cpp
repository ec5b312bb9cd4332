// Everything a user can press on the main window's menus and toolbar, in the register and on its
// entry row, and on the other views (their view buttons, Edit-menu items, buttons and right-click
// areas), walked the way a user presses it (the menu title clicked and the item clicked, Alt and
// access keys, a shortcut, a click or a right click on the named control), each with the effect
// it must have; and every menu item and button of the main window, the register and the
// register's dialogs checked to have a handler unless it is listed as inert, with its reason.
#include "tests/pelora/menus/MenuHands.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/PopupSupport.h"
#include "tests/pelora/register/RegisterTestSupport.h"
#include "tests/pelora/ViewInput.h"

#include "pelora/menus/modEditMenuApply.h"
#include "pelora/register/frmBalance.h"
#include "pelora/register/frmFindFundTransactions.h"
#include "pelora/register/frmFindInvestmentTransactions.h"
#include "pelora/register/frmMoveTo.h"
#include "platform/forms/Shell.h"
#include "platform/forms/Toolbar.h"

#include <QToolButton>

using registertest::RegisterTest;

namespace {

// How the user reaches the control.
enum class Way {
    Mouse,       // a menu item: its title clicked in the menu bar, then each item; a control: a click
    AccessKeys,  // Alt and the title's key, then each item's key
    Shortcut,    // the item's shortcut pressed on the window
    RightClick,  // the right button released over the control (a grid's current row, a list's first item)
    Toolbar,     // the toolbar button of that key clicked
};

// What must follow.
enum class Effect {
    View,        // the view numbered `expect` is shown
    Dialog,      // a modal dialog of class `expect` was shown (and cancelled)
    Modeless,    // a modeless dialog of class `expect` is open
    FileAsked,   // a file dialog was shown (and cancelled)
    Help,        // the help engine was called
    Url,         // a page was opened through the shell
    EditState,   // the entry row's edit state is `expect`
    Popup,       // a pop-up menu holding an item whose caption begins with `expect` opened (and closed)
};

struct Press {
    const char* control;  // "mnuGotoWindow(3)", "cmdARTE(0)", a toolbar button's key
    Way way;
    const char* keys;     // the shortcut, for Way::Shortcut
    Effect effect;
    const char* expect;
    bool inRegister;      // pressed with the register of the largest account shown
    bool onRow;           // with the register's first transaction row selected
    int view = -1;        // pressed with this view shown (a details view with its first record)
};

// The main window's menu bar and toolbar first, then the register and its entry row.
const Press kPresses[] = {
    {"mnuGotoWindow(2)", Way::Mouse, nullptr, Effect::View, "2", false, false},
    {"mnuGotoWindow(3)", Way::AccessKeys, nullptr, Effect::View, "3", false, false},
    {"mnuGotoBack", Way::Mouse, nullptr, Effect::View, "2", false, false},
    {"mnuGotoWindow(4)", Way::Mouse, nullptr, Effect::View, "4", false, false},
    {"mnuGotoWindow(5)", Way::AccessKeys, nullptr, Effect::View, "5", false, false},
    {"mnuGotoWindow(6)", Way::Mouse, nullptr, Effect::View, "6", false, false},
    {"mnuGotoWindow(0)", Way::AccessKeys, nullptr, Effect::View, "0", false, false},
    {"mnuToolsBudget", Way::Mouse, nullptr, Effect::View, "15", false, false},
    {"mnuToolsOptions", Way::AccessKeys, nullptr, Effect::Dialog, "frmOptions", false, false},
    {"mnuFileBackup", Way::Mouse, nullptr, Effect::Dialog, "frmBackup", false, false},
    {"mnuFileOpen", Way::AccessKeys, nullptr, Effect::FileAsked, "", false, false},
    {"mnuHelpFinder", Way::Mouse, nullptr, Effect::Help, "", false, false},
    {"mnuHelpLumarinHomePage", Way::Mouse, nullptr, Effect::Url, "", false, false},
    {"mnuHelpAbout", Way::AccessKeys, nullptr, Effect::Dialog, "frmAbout", false, false},
    {"AccountManager", Way::Toolbar, nullptr, Effect::View, "3", false, false},
    {"PaymentCalendar", Way::Toolbar, nullptr, Effect::View, "2", false, false},
    {"Back", Way::Toolbar, nullptr, Effect::View, "3", false, false},
    {"AccountRegister", Way::Toolbar, nullptr, Effect::View, "1", false, false},
    {"FinanceOfTheDay", Way::Toolbar, nullptr, Effect::View, "0", false, false},
    // The register, its Edit menu and its entry row.
    {"mnuWDE(5)", Way::Shortcut, "Ctrl+F", Effect::Modeless, "frmFindFundTransactions", true, false},
    {"mnuWDE(5)", Way::Mouse, nullptr, Effect::Modeless, "frmFindFundTransactions", true, false},
    {"mnuARE(23)", Way::Mouse, nullptr, Effect::EditState, "1", true, false},
    {"mnuARE(2)", Way::AccessKeys, nullptr, Effect::EditState, "0", true, false},
    {"cmdARTE(0)", Way::Mouse, nullptr, Effect::EditState, "1", true, false},
    {"fraAR(0)", Way::RightClick, nullptr, Effect::Popup, "取消(&L)", true, false},
    {"cmdARTE(3)", Way::Mouse, nullptr, Effect::EditState, "0", true, false},
    {"mnuARE(4)", Way::Mouse, nullptr, Effect::EditState, "2", true, true},
    {"mnuARE(2)", Way::Mouse, nullptr, Effect::EditState, "0", true, false},
    {"cmdARTE(1)", Way::Mouse, nullptr, Effect::EditState, "2", true, true},
    {"cmdARTE(3)", Way::Mouse, nullptr, Effect::EditState, "0", true, false},
    {"msgAR(0)", Way::RightClick, nullptr, Effect::Popup, "编辑(&E)", true, true},
    {"mnuARE(20)", Way::Mouse, nullptr, Effect::Dialog, "frmMoveTo", true, true},
    {"cmdAR(1)", Way::Mouse, nullptr, Effect::Dialog, "frmBalance", true, false},
    {"txcAR(0)", Way::Mouse, nullptr, Effect::Popup, "按日期排序(&D)", true, false},
    {"cmdAR(0)", Way::Mouse, nullptr, Effect::View, "9", true, false},
    // The other views: their view buttons, Edit-menu items and right-click areas.
    {"txcFTD(0)", Way::Mouse, nullptr, Effect::Popup, "循环显示(&Y)", false, false, wndFinanceOfTheDay},
    {"msgPC(4)", Way::RightClick, nullptr, Effect::Popup, "新建下次到期日为", false, false, wndPaymentCalendar},
    {"txcPC(0)", Way::Mouse, nullptr, Effect::Popup, "显示每项预期交易，按收付人排序(&P)", false, false, wndPaymentCalendar},
    {"mnuAME(2)", Way::Mouse, nullptr, Effect::View, "9", false, false, wndAccountManager},
    {"mnuAME(1)", Way::AccessKeys, nullptr, Effect::View, "1", false, false, wndAccountManager},
    {"lvwAM(0)", Way::RightClick, nullptr, Effect::Popup, "更改帐户名称(&R)...", false, false, wndAccountManager},
    {"txcIM(0)", Way::Mouse, nullptr, Effect::Popup, "显示所有投资项目(&I)", false, false, wndInvestmentManager},
    {"mnuCRE(1)", Way::Mouse, nullptr, Effect::View, "14", false, false, wndChartReport},
    {"msgCR(0)", Way::RightClick, nullptr, Effect::Popup, "显示此图形报表(&G)", false, false, wndChartReport},
    {"mnuPACE(1)", Way::AccessKeys, nullptr, Effect::View, "12", false, false, wndPayeesAndCategories},
    {"msgPAC(1)", Way::RightClick, nullptr, Effect::Popup, "详细资料(&G)", false, false, wndPayeesAndCategories},
    {"txcBUD(0)", Way::Mouse, nullptr, Effect::Popup, "按季度显示(&Q)", false, false, wndBudget},
    {"cmdAD(1)", Way::Mouse, nullptr, Effect::View, "1", false, false, wndAccountDetails},
    {"msgCD(0)", Way::RightClick, nullptr, Effect::Popup, "详细资料(&G)", false, false, wndCategoryDetails},
};

// Menu items and buttons that have no handler of their own, each with why.
const std::map<QString, const char*> kInert = {
    {"mnuWDE(0)", "the empty first item of the Edit menu: choosing it does nothing"},
    {"mnuInvestmentAccount(0)", "the first investment account item is made again for each file; its handler comes with it"},
    {"mnuFileRecentFile(0)", "hidden until a recent file is listed; its click is connected when it is filled"},
    {"cmdAR(5)", "the register's hidden relayout button: pressed by the program, never by the user"},
    {"cmdAR(6)", "hidden: commits a list field for the program"},
    {"cmdAR(7)", "hidden: commits a text box for the program"},
};

class PressTableTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_TRUE(activateMain());
        before = vbf::setUrlOpener([this](const QString& url) {
            urls << url;
            return true;
        });
    }
    void TearDown() override {
        vbf::setUrlOpener(before);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main() && w->isVisible() && qobject_cast<vbf::Form*>(w)) w->close();
        RegisterTest::TearDown();
    }

    QObject* named(const QString& text) {
        const qsizetype open = text.indexOf(u'(');
        const QString name = open < 0 ? text : text.left(open);
        const int index = open < 0 ? -1 : text.mid(open + 1).chopped(1).toInt();
        if (QObject* o = main().objectByName(name, index)) return o;
        for (vbf::Menu* m : main().findChildren<vbf::Menu*>())
            if (m->objectName() == name && m->Index() == index) return m;
        return nullptr;
    }

    template <class Dialog>
    bool modelessOpen(const QString& cls) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == cls) return true;
        return false;
    }

    // Presses one row of the table; the failure, empty when the effect followed.
    QString press(const Press& p) {
        if (p.inRegister && (gCurrentWindow != wndAccountRegister || gCurrentAccountNumber != h.largestAccount)) {
            if (gEditState != 0) RegisterEditCommand(2);
            showRegister(h.largestAccount);
        }
        if (p.view >= 0 && gCurrentWindow != p.view) {
            if (gEditState != 0) RegisterEditCommand(2);
            const rt::Variant none = rt::Variant::null();
            main().GotoWindow(p.view, none, none, none, false);
            testsupport::settle();
            if (gCurrentWindow != p.view) return QStringLiteral("view %1 not shown").arg(p.view);
        }
        // Keys go to the active window: the user brings the main window back to the front after
        // a dialog it opened (a find dialog stays open; on a screen without a window manager no
        // one gives the activation back when a dialog closes).
        if (QApplication::activeWindow() != &main() && !activateMain()) return QStringLiteral("main window not active");
        if (p.onRow) {
            SelectGridRow(0, grid(), gGridEventsEnabled, false, grid()->FixedRows());
            OnRegisterSelectionChanged();
        }
        const std::size_t dialogs = seam.dialogs.size(), files = seam.files.size(), helps = help.calls.size();
        const qsizetype opened = urls.size();
        QObject* target = nullptr;
        if (p.way != Way::Toolbar) {
            target = named(QString::fromLatin1(p.control));
            if (!target) return QStringLiteral("no control of that name");
        }
        popuptest::Popup popup;
        switch (p.way) {
        case Way::Mouse:
            if (auto* m = qobject_cast<vbf::Menu*>(target)) {
                if (const auto done = menuhands::chooseByMouse(main(), m); !done) return done.failure;
            } else if (auto* w = qobject_cast<QWidget*>(target)) {
                if (p.effect == Effect::Popup)
                    popup = popuptest::popUpAndChoose([&] { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, 6)); });
                else
                    menuhands::act([&] { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, 6)); });
            }
            break;
        case Way::AccessKeys: {
            const auto done = menuhands::chooseByAccessKeys(main(), qobject_cast<vbf::Menu*>(target));
            if (!done) return done.failure;
            break;
        }
        case Way::Shortcut: {
            const QKeySequence keys(QString::fromLatin1(p.keys));
            menuhands::press(main(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
            break;
        }
        case Way::RightClick: {
            auto* w = qobject_cast<QWidget*>(target);
            if (auto* g = qobject_cast<vbf::FlexGrid*>(w)) {
                if (g->Rows() <= g->FixedRows()) return QStringLiteral("the grid lists no row");
                const int row = std::max(g->Row(), g->FixedRows());
                popup = popuptest::popUpAndChoose([&] { popuptest::rightClickRow(g, row); });
            }
            else if (auto* l = qobject_cast<vbf::ListView*>(w))
                popup = popuptest::popUpAndChoose([&] { viewinput::rightClickItem(l, l->ListItems(1)); });
            else
                popup = popuptest::popUpAndChoose([&] { menuhands::rightClick(w, QPoint(w->width() - 4, w->height() - 4)); });
            break;
        }
        case Way::Toolbar: {
            vbf::ToolbarButton& b = main().tlbToolbar->Buttons(QString::fromLatin1(p.control));
            auto* button = qobject_cast<QToolButton*>(main().tlbToolbar->widgetForAction(b.action()));
            if (!button || !button->isVisible() || !button->isEnabled()) return QStringLiteral("toolbar button hidden or disabled");
            menuhands::act([&] { QTest::mouseClick(button, Qt::LeftButton); });
            break;
        }
        }
        testsupport::settle();
        const QString expect = QString::fromUtf8(p.expect);
        switch (p.effect) {
        case Effect::View:
            return gCurrentWindow == expect.toInt() ? QString() : QStringLiteral("view shown: %1").arg(gCurrentWindow);
        case Effect::Dialog:
            return seam.dialogs.size() > dialogs && seam.dialogs.back().className == expect ? QString()
                                                                                             : QStringLiteral("no dialog");
        case Effect::Modeless:
            return modelessOpen<QWidget>(expect) ? QString() : QStringLiteral("no modeless dialog open");
        case Effect::FileAsked: return seam.files.size() > files ? QString() : QStringLiteral("no file dialog");
        case Effect::Help: return help.calls.size() > helps ? QString() : QStringLiteral("no help call");
        case Effect::Url: return urls.size() > opened ? QString() : QStringLiteral("no page opened");
        case Effect::EditState:
            return gEditState == expect.toInt() ? QString() : QStringLiteral("edit state %1").arg(gEditState);
        case Effect::Popup:
            return popup.opened && std::any_of(popup.shown.begin(), popup.shown.end(),
                                               [&](const QString& item) { return item.startsWith(expect); })
                       ? QString()
                                                                : QStringLiteral("pop-up: ") + popup.shown.join(u' ');
        }
        return {};
    }

    QStringList urls;
    vbf::UrlOpener before;
};

TEST_F(PressTableTest, EveryPressOfTheTableHasItsEffect) {
    QStringList failures;
    for (const Press& p : kPresses) {
        QString failure;
        try {
            failure = press(p);
        } catch (const std::exception& e) {
            failure = QStringLiteral("error raised: ") + QString::fromUtf8(e.what());
        }
        if (!failure.isEmpty())
            failures << QString::fromLatin1(p.control) + QStringLiteral(": ") + failure;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// Every menu item of the main window and every button of the register, its entry row and the
// register's dialogs answers its press, unless it is listed as inert. A view connects its own
// Edit-menu items when it is first shown, before which no user sees them: every view is shown
// first.
TEST_F(PressTableTest, EveryMenuItemAndButtonHasAHandlerOrIsListedAsInert) {
    menuhands::showEveryView(main());
    showRegister(h.largestAccount);
    std::vector<menuhands::Pressable> all = menuhands::menuItems(main());
    for (const auto& b : menuhands::buttons(*main().picWindow(wndAccountRegister))) all.push_back(b);
    for (const auto& b : menuhands::buttons(*main().picToolbar)) all.push_back(b);
    frmFindFundTransactions fund;
    frmFindInvestmentTransactions investment;
    frmMoveTo move;
    frmBalance balance;
    for (QWidget* dialog : std::initializer_list<QWidget*>{&fund, &investment, &move, &balance})
        for (auto b : menuhands::buttons(*dialog)) {
            b.name = QString::fromLatin1(dialog->metaObject()->className()) + u'.' + b.name;
            all.push_back(b);
        }
    const QStringList unhandled = menuhands::unhandled(all, kInert);
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(u'\n').toStdString();
    // The toolbar's buttons answer through its one ButtonClick.
    EXPECT_TRUE(menuhands::listens(main().tlbToolbar, QMetaMethod::fromSignal(&vbf::Toolbar::ButtonClick)));
}

} // namespace
