/*
 * Implements toolbar buttons as thin wrappers over QActions owned by the QToolBar, together with
 * the toolbar's Add and its lookups. Add makes an action (a separator for tbrSeparator), makes
 * check and group buttons checkable, and puts group buttons into one QActionGroup shared by the
 * whole toolbar. It then stores a ToolbarButton whose index is its 1-based position. Each action's
 * triggered signal emits ButtonClick with that button's pointer. Lookups by key or index raise
 * forms errors when nothing matches.
 */
#include "platform/forms/Toolbar.h"

#include "platform/forms/FormsError.h"
#include "platform/forms/ImageList.h"

#include <QAction>
#include <QActionGroup>

namespace vbf {

// The button's properties read and write its QAction directly, so a change shows on the toolbar at
// once; the button itself holds only its key, index and tag.
QString ToolbarButton::Caption() const { return m_action->text(); }
void ToolbarButton::setCaption(const QString& c) { m_action->setText(c); }
QString ToolbarButton::ToolTipText() const { return m_action->toolTip(); }
void ToolbarButton::setToolTipText(const QString& t) { m_action->setToolTip(t); }
bool ToolbarButton::Enabled() const { return m_action->isEnabled(); }
void ToolbarButton::setEnabled(bool on) { m_action->setEnabled(on); }
bool ToolbarButton::Visible() const { return m_action->isVisible(); }
void ToolbarButton::setVisible(bool on) { m_action->setVisible(on); }
bool ToolbarButton::Value() const { return m_action->isChecked(); }
void ToolbarButton::setValue(bool on) { m_action->setChecked(on); }

Toolbar::Toolbar(QWidget* container) : QToolBar(hostOf(container)), Control(this) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::Add(const QString& key, const QString& caption, int style, const QString& image) {
    // An empty key is never treated as a duplicate, so several buttons may have no key. The check
    // runs before any action is added, so a duplicate key adds nothing.
    for (const auto& b : m_buttons)
        if (!key.isEmpty() && b->Key() == key)
            raiseForms(errKeyNotUnique, QStringLiteral("键“%1”已经存在").arg(key));
    QAction* a = style == tbrSeparator ? addSeparator() : addAction(caption);
    if (style == tbrCheck || style == tbrButtonGroup)
        a->setCheckable(true);
    if (style == tbrButtonGroup) {
        // The group is found again by its object name rather than kept in a member: every
        // group-style button of this toolbar joins the one QActionGroup made for the first of
        // them.
        auto* group = findChild<QActionGroup*>(QStringLiteral("vbf.buttonGroup"));
        if (!group) {
            group = new QActionGroup(this);
            group->setObjectName(QStringLiteral("vbf.buttonGroup"));
        }
        group->addAction(a);
    }
    // The icon is taken only when an image list was set before Add; setting a list later leaves
    // buttons already added without pictures.
    if (m_images && !image.isEmpty())
        a->setIcon(m_images->icon(image));
    // The index is the count before the push plus one, so the third button added gets 3;
    // separators count as well.
    m_buttons.push_back(std::make_unique<ToolbarButton>(a, key, int(m_buttons.size()) + 1));
    ToolbarButton* button = m_buttons.back().get();
    // The captured pointer stays valid as the vector grows, since only the unique_ptrs move.
    connect(a, &QAction::triggered, this, [this, button] { emit ButtonClick(button); });
    return *button;
}

ToolbarButton& Toolbar::Buttons(const QString& key) {
    // Returns the first button with this key; Buttons("") finds the first button added without a
    // key.
    for (const auto& b : m_buttons)
        if (b->Key() == key)
            return *b;
    raiseForms(errElementNotFound, QStringLiteral("找不到按钮“%1”").arg(key));
}

ToolbarButton& Toolbar::Buttons(int index) {
    // Index 1 maps to m_buttons[0]; 0, negatives and anything above the count raise.
    if (index < 1 || index > ButtonsCount())
        raiseForms(errElementNotFound, QStringLiteral("找不到按钮 %1").arg(index));
    return *m_buttons[size_t(index - 1)];
}

} // namespace vbf
