#pragma once
// A menu: a title in a form's menu bar, a submenu or an item, with Caption ("&" marks the access
// key; "-" makes a separator that can be hidden on its own), Checked, Enabled, Visible and Tag.
//
// Click of an item runs when it is chosen (or its shortcut pressed); Click of a menu that has items
// runs just before it drops down, so that its handler can set the items up. A top-level menu with
// Visible = False is used as a pop-up menu (Form::PopupMenu).
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace vbf {

class Form;

class Menu : public QObject {
    Q_OBJECT
public:
    // A top-level menu of the form's menu bar.
    Menu(Form* form, const QString& caption);
    // An item (or submenu) of a menu; placed after `after` when given, else at the end.
    Menu(Menu* parent, const QString& caption, Menu* after = nullptr);
    ~Menu() override;

    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }
    int Index() const { return m_index; }
    void setIndex(int i) { m_index = i; }
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    QString Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    void setShortcut(const QKeySequence& keys);

    Menu* parentMenu() const { return m_parent; }
    Form* form() const { return m_form; }
    QAction* action() const { return m_action; }
    // The drop-down of this menu, made when the first item is added.
    QMenu* menu();
    // True when something handles Click (a check that no item is left without an action).
    bool hasClickHandler() const;

signals:
    void Click();

private:
    void insertAction(QAction* before);
    QAction* m_action = nullptr;
    QPointer<QMenu> m_menu;
    QPointer<Menu> m_parent;
    Form* m_form = nullptr;
    QString m_tag;
    int m_index = -1;
};

} // namespace vbf
