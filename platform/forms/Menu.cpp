#include "platform/forms/Menu.h"

#include <QSignalBlocker>

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <cmath>

namespace vbf {

namespace {
bool isSeparatorCaption(const QString& caption) { return caption == QLatin1String("-"); }
} // namespace

Menu::Menu(Form* form, const QString& caption) : QObject(form), m_form(form) {
    m_menu = form->menuBar()->addMenu(caption);
    m_action = m_menu->menuAction();
    connect(m_menu, &QMenu::aboutToShow, this, &Menu::Click);
}

Menu::Menu(Menu* parent, const QString& caption, Menu* after) : QObject(parent), m_parent(parent), m_form(parent->form()) {
    m_action = new QAction(this);
    setCaption(caption);
    // A chosen item keeps its check mark: only the program checks and unchecks items (a checkable
    // action would toggle itself before its Click runs).
    connect(m_action, &QAction::triggered, this, [this](bool checked) {
        if (m_action->isCheckable()) {
            const QSignalBlocker quiet(m_action);
            m_action->setChecked(!checked);
        }
        emit Click();
    });
    QMenu* host = parent->menu();
    QAction* before = nullptr;
    if (after) {
        const QList<QAction*> actions = host->actions();
        const qsizetype at = actions.indexOf(after->action());
        if (at >= 0 && at + 1 < actions.size())
            before = actions[at + 1];
    }
    host->insertAction(before, m_action);
    // Shortcuts work while the menu is closed, and even when a pop-up-only menu is hidden.
    if (m_form)
        m_form->addAction(m_action);
}

Menu::~Menu() {
    if (m_parent)
        delete m_action; // a top-level menu's action belongs to its QMenu
    delete m_menu.data();
}

QMenu* Menu::menu() {
    if (!m_menu) {
        m_menu = new QMenu(Caption());
        m_action->setMenu(m_menu);
        connect(m_menu, &QMenu::aboutToShow, this, &Menu::Click);
    }
    return m_menu;
}

QString Menu::Caption() const { return m_action->isSeparator() ? QStringLiteral("-") : m_action->text(); }

void Menu::setCaption(const QString& caption) {
    // A separator draws only its line: the styles draw a separator's text beside it.
    const bool separator = isSeparatorCaption(caption);
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

bool Menu::Checked() const { return m_action->isChecked(); }

void Menu::setChecked(bool on) {
    m_action->setCheckable(on || m_action->isCheckable());
    m_action->setChecked(on);
}

bool Menu::Enabled() const { return m_action->isEnabled(); }
void Menu::setEnabled(bool on) { m_action->setEnabled(on); }
bool Menu::Visible() const { return m_action->isVisible(); }
void Menu::setVisible(bool on) { m_action->setVisible(on); }

void Menu::setShortcut(const QKeySequence& keys) {
    m_action->setShortcut(keys);
    m_action->setShortcutContext(Qt::WindowShortcut);
}

void Form::PopupMenu(Menu* menu, int flags) { PopupMenu(menu, flags, std::nan(""), std::nan("")); }

// Blocks until the pop-up closes; the chosen item's Click has run by then. Without
// vbPopupMenuRightButton only the left button chooses.
void Form::PopupMenu(Menu* menu, int flags, double x, double y) {
    if (!menu)
        return;
    QMenu* m = menu->menu();
    // The click that closes the pop-up outside it must not reach the window below as well.
    m->setAttribute(Qt::WA_NoMouseReplay);
    QPoint global = QCursor::pos();
    if (!std::isnan(x) && !std::isnan(y)) {
        const QPoint local(int(std::lround(x / ScaleX(1, vbPixels))), int(std::lround(y / ScaleY(1, vbPixels))));
        global = client()->mapToGlobal(local);
    }
    if (flags & vbPopupMenuCenterAlign)
        global.rx() -= m->sizeHint().width() / 2;
    struct RightButtonFilter : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
            return mouse && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
        }
    } filter;
    if (!(flags & vbPopupMenuRightButton))
        m->installEventFilter(&filter);
    emit menu->Click(); // the pop-up's own set-up hook, as when it drops down from the menu bar
    const QSignalBlocker noSecondHook(m);
    m->exec(global);
    m->removeEventFilter(&filter);
}

bool Menu::hasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&Menu::Click)); }

} // namespace vbf
