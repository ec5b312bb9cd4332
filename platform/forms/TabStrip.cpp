/*
 * Wraps QTabBar so that every change of tab goes through trySelect. Mouse press, arrow and
 * Ctrl+Tab keys, and setSelectedItem all call it. trySelect emits BeforeClick with a cancel flag,
 * changes the tab while signals are blocked, and then emits Click. Tabs are 1-based outside the
 * class and 0-based inside it. A tab's key is kept as its tab data, and its tooltip is reported as
 * Tag.
 */
#include "platform/forms/TabStrip.h"

#include "platform/forms/FormsError.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vbf {

TabStrip::TabStrip(QWidget* container) : QTabBar(hostOf(container)), Control(this) {
    setFocusPolicy(Qt::StrongFocus);
    setDrawBase(true);
}

TabStrip::Tab TabStrip::Add(const QString& key, const QString& caption) {
    // An empty key skips the uniqueness check, so any number of tabs may have no key.
    if (!key.isEmpty() && indexOfKey(key) >= 0)
        raiseForms(errKeyNotUnique, QStringLiteral("键“%1”已经存在").arg(key));
    // Adding the first tab makes it current, and QTabBar would emit currentChanged; blocking keeps
    // Add silent.
    const QSignalBlocker block(this);
    const int i = addTab(caption);
    setTabData(i, key);
    return Tabs(i + 1);
}

int TabStrip::indexOfKey(const QString& key) const {
    // A linear scan; the first tab whose key matches wins, which matters only for empty keys.
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toString() == key)
            return i;
    return -1;
}

TabStrip::Tab TabStrip::Tabs(int index) const {
    if (index < 1 || index > count())
        raiseForms(errElementNotFound, QStringLiteral("找不到选项卡 %1").arg(index));
    const int i = index - 1;
    return Tab{tabData(i).toString(), tabText(i), tabToolTip(i), index};
}

TabStrip::Tab TabStrip::Tabs(const QString& key) const {
    const int i = indexOfKey(key);
    if (i < 0)
        raiseForms(errElementNotFound, QStringLiteral("找不到选项卡“%1”").arg(key));
    return Tabs(i + 1);
}

// With no current tab, a default Tab with Index 0 is returned.
TabStrip::Tab TabStrip::SelectedItem() const { return currentIndex() >= 0 ? Tabs(currentIndex() + 1) : Tab{}; }

bool TabStrip::trySelect(int zeroBased) {
    // tabAt gives -1 off any tab, and that index is rejected here. Picking the current tab fires
    // no events.
    if (zeroBased < 0 || zeroBased >= count() || zeroBased == currentIndex())
        return false;
    int cancel = 0;
    // A handler sets Cancel to a nonzero value to keep the current tab.
    emit BeforeClick(cancel);
    if (cancel)
        return false;
    {
        // Blocking QTabBar's own signals leaves Click as the only notice of the change.
        const QSignalBlocker block(this);
        setCurrentIndex(zeroBased);
    }
    emit Click();
    return true;
}

bool TabStrip::setSelectedItem(int index) {
    // Out of range raises an error here instead of returning false.
    if (index < 1 || index > count())
        raiseForms(errElementNotFound, QStringLiteral("找不到选项卡 %1").arg(index));
    return trySelect(index - 1);
}

bool TabStrip::setSelectedItem(const QString& key) { return setSelectedItem(Tabs(key).Index); }

void TabStrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        // The tab changes on press. The base handler is skipped so that QTabBar cannot select the
        // tab on its own, bypassing BeforeClick.
        trySelect(tabAt(e->position().toPoint()));
        return;
    }
    QTabBar::mousePressEvent(e);
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
    const bool ctrlTab = (e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab);
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || ctrlTab) {
        // Ctrl+Shift+Tab arrives as Key_Backtab, and Shift counts as backwards too.
        const bool back = e->key() == Qt::Key_Left || e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        // Wraps around: with 3 tabs, going back from 0 gives (0 + 2) % 3 = 2, and going forward
        // from 2 gives 0. On an empty strip the index computes to 0, which trySelect rejects.
        trySelect((currentIndex() + (back ? count() - 1 : 1)) % std::max(1, count()));
        return;
    }
    QTabBar::keyPressEvent(e);
}

// The wheel event goes on to the parent, so scrolling over the strip never changes the tab.
void TabStrip::wheelEvent(QWheelEvent* e) { e->ignore(); }

} // namespace vbf
