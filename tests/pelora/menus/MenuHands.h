#pragma once
// The main window's menus and buttons as a user reaches them: a menu title clicked in the menu
// bar and an item clicked in the menu that drops down (through its submenus), the same by access
// keys (Alt and the title's underlined letter, then the item's), a shortcut pressed on the window,
// a button clicked; and an inventory of everything a user can press, with whether a handler
// listens to it, for the walks over a table of expected effects.
#include "pelora/frmMain.h"
#include "tests/support/Settle.h"
#include "pelora/modGlobal.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/forms/Menu.h"
#include "tarnix/TxCommandButton.h"
#include "tests/pelora/menus/PopupSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace menuhands {

// The access key of a caption ("查找(&F)" gives F); a null character when it has none.
inline QChar accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The chain from the menu-bar title down to the item.
inline std::vector<vbf::Menu*> pathTo(vbf::Menu* item) {
    std::vector<vbf::Menu*> path;
    for (vbf::Menu* m = item; m; m = m->parentMenu())
        path.insert(path.begin(), m);
    return path;
}

inline QMenu* waitForPopup(QMenu* previous, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (m && m != previous && m->isVisible()) {
            // The window system's news of the menu showing (on some platforms it takes the
            // focus) is handled while the menu is open, as it is when a person looks at it;
            // handled after the menu closed, it would leave the closed menu the active window.
            testsupport::settle();
            return m;
        }
        QTest::qWait(5);
    }
    return nullptr;
}

inline void closePopups() {
    while (QWidget* p = QApplication::activePopupWidget())
        p->close();
    testsupport::settle();
}

// What went wrong on the way to an item; empty when it was chosen.
struct Outcome {
    QString failure;
    explicit operator bool() const { return failure.isEmpty(); }
};

// Something the user does that may open a modal dialog which a scripted answer closes: runs it
// with the dialog's own loop free to run.
inline void act(const std::function<void()>& f) {
    f();
    testsupport::settle();
}

// The title clicked in the menu bar, then each submenu and the item clicked in the menus that
// drop down. Fails, leaving no menu open, when a step is hidden or disabled.
inline Outcome chooseByMouse(frmMain& f, vbf::Menu* item) {
    const std::vector<vbf::Menu*> path = pathTo(item);
    if (path.size() < 2)
        return {QStringLiteral("not an item of a menu-bar menu")};
    QMenuBar* bar = f.menuBar();
    QAction* title = path[0]->action();
    if (!title->isVisible() || !title->isEnabled())
        return {QStringLiteral("menu title hidden or disabled: ") + title->text()};
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* open = waitForPopup(nullptr);
    if (!open)
        return {QStringLiteral("menu did not drop down: ") + title->text()};
    for (std::size_t k = 1; k < path.size(); ++k) {
        QAction* a = path[k]->action();
        if (!open->actions().contains(a) || !a->isVisible() || !a->isEnabled() || a->isSeparator()) {
            const QString why = QStringLiteral("item hidden or disabled: ") + path[k]->Caption();
            closePopups();
            return {why};
        }
        const QPoint at = open->actionGeometry(a).center();
        if (k + 1 < path.size()) {
            QTest::mouseMove(open, at);
            QTest::mouseClick(open, Qt::LeftButton, {}, at);
            QMenu* sub = waitForPopup(open);
            if (!sub) {
                closePopups();
                return {QStringLiteral("submenu did not open: ") + path[k]->Caption()};
            }
            open = sub;
        } else {
            QTest::mouseMove(open, at);
            act([&] { QTest::mouseClick(open, Qt::LeftButton, {}, at); });
        }
    }
    closePopups();
    return {};
}

// Alt with the title's access key, then the access key of each submenu and of the item.
inline Outcome chooseByAccessKeys(frmMain& f, vbf::Menu* item) {
    const std::vector<vbf::Menu*> path = pathTo(item);
    const QChar top = accessKey(path[0]->Caption());
    if (top.isNull())
        return {QStringLiteral("menu title has no access key: ") + path[0]->Caption()};
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f);
    QTest::keyClick(target, Qt::Key(top.unicode()), Qt::AltModifier);
    QMenu* open = waitForPopup(nullptr);
    if (!open)
        return {QStringLiteral("Alt+") + top + QStringLiteral(" opened no menu")};
    for (std::size_t k = 1; k < path.size(); ++k) {
        const QChar key = accessKey(path[k]->Caption());
        if (key.isNull()) {
            closePopups();
            return {QStringLiteral("item has no access key: ") + path[k]->Caption()};
        }
        if (k + 1 < path.size()) {
            QTest::keyClick(open, Qt::Key(key.unicode()));
            QMenu* sub = waitForPopup(open);
            if (!sub) {
                closePopups();
                return {QStringLiteral("submenu did not open by its key: ") + path[k]->Caption()};
            }
            open = sub;
        } else {
            act([&] { QTest::keyClick(open, Qt::Key(key.unicode())); });
        }
    }
    closePopups();
    return {};
}

// A key pressed where the focus is (or on the window when nothing in it has the focus).
inline void press(frmMain& f, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &f)
        target = &f;
    act([&] { QTest::keyClick(target, key, mods); });
}

// The right button released over a point of a control (its centre when none is given).
inline void rightClick(QWidget* w, QPoint at = {}) {
    if (at.isNull())
        at = w->rect().center();
    QTest::mouseClick(w, Qt::RightButton, {}, at);
}

// The middle of a grid row's first scrolling cell in the grid's viewport, the row scrolled into
// view first.
inline QPoint pointOfRow(vbf::FlexGrid* g, int row) {
    const int y = popuptest::middleOfRow(g, row);
    double x = 0;
    for (int c = 0; c < g->FixedCols(); ++c)
        x += g->ColWidth(c);
    return {qRound(x / vbf::twipsPerPixelX(g)) + 8, y};
}

// --- what a user can press, and who listens ---------------------------------------------------

// Every view the user can go to shown once through the view switch (a details view with the
// first record of its kind): a view connects its Edit-menu items, its pop-ups and its buttons
// when it is first shown, before which the user cannot see them.
inline void showEveryView(frmMain& f) {
    const rt::Variant none = rt::Variant::null();
    for (int w : {wndFinanceOfTheDay, wndAccountRegister, wndPaymentCalendar, wndAccountManager, wndInvestmentManager,
                  wndChartReport, wndPayeesAndCategories, wndAccountDetails, wndAccountItemDetails, wndPayeeDetails,
                  wndCategoryDetails, wndClassificationDetails, wndChartReportDetails, wndBudget}) {
        f.GotoWindow(w, none, none, none, false);
        testsupport::settle();
    }
    f.GotoWindow(wndFinanceOfTheDay, none, none, none, false);
    testsupport::settle();
}

// Whether any handler is connected to a signal of an object (QObject keeps the question to
// itself; a member pointer named through a class that makes it public asks it).
inline bool listens(const QObject* sender, const QMetaMethod& signal) {
    struct Peek : QObject {
        using QObject::isSignalConnected;
    };
    constexpr auto connected = &Peek::isSignalConnected;
    return sender && signal.isValid() && (sender->*connected)(signal);
}

// A pressable thing and its name as the forms know it ("mnuWDE(5)", "cmdARTE(2)").
struct Pressable {
    QString name;
    QString caption;
    bool handled = false;
};

inline QString nameOf(const QObject* o, int index) {
    return index >= 0 ? o->objectName() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')') : o->objectName();
}

// A menu item that chooses something (separators and items that hold a submenu left out), with
// whether its Click has a handler.
inline std::optional<Pressable> pressable(vbf::Menu* m) {
    if (!m->parentMenu() || m->action()->isSeparator() || m->action()->menu())
        return std::nullopt;
    return Pressable{nameOf(m, m->Index()), m->Caption(), m->hasClickHandler()};
}

// Every menu item of a window that chooses something.
inline std::vector<Pressable> menuItems(QWidget& window) {
    std::vector<Pressable> out;
    for (vbf::Menu* m : window.findChildren<vbf::Menu*>())
        if (auto p = pressable(m)) out.push_back(*p);
    return out;
}

// Every command button and drawn button under a widget, with whether its press has a handler
// (Click for a command button; MouseDown, MouseUp, Click or its access key for a drawn button).
inline std::vector<Pressable> buttons(QWidget& under) {
    std::vector<Pressable> out;
    for (vbf::CommandButton* b : under.findChildren<vbf::CommandButton*>())
        out.push_back({nameOf(b, b->Index()), b->Caption(), b->hasClickHandler()});
    for (TxButton* b : under.findChildren<TxButton*>()) {
        const auto* c = vbf::Control::of(b);
        const bool handled = listens(b, QMetaMethod::fromSignal(&TxButton::Click)) ||
                             listens(b, QMetaMethod::fromSignal(&TxButton::MouseDown)) ||
                             listens(b, QMetaMethod::fromSignal(&TxButton::MouseUp));
        out.push_back({c ? nameOf(b, c->Index()) : b->objectName(), b->Caption(), handled});
    }
    return out;
}

// The pressables without a handler that are not listed as inert, each with its caption.
inline QStringList unhandled(const std::vector<Pressable>& all, const std::map<QString, const char*>& inert) {
    QStringList out;
    for (const auto& p : all)
        if (!p.handled && !inert.count(p.name.section(QLatin1Char(' '), 0, 0)))
            out << p.name + QStringLiteral(" \"") + p.caption + QLatin1Char('"');
    return out;
}

} // namespace menuhands
