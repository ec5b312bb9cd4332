#include "platform/forms/Focus.h"

#include "platform/forms/Control.h"

#include <QApplication>
#include <QFocusEvent>
#include <QObject>
#include <QPointer>

#include <unordered_map>

namespace vbf {

namespace {

struct WindowFocus {
    QPointer<QWidget> current; // the control that had the last GotFocus in this window
    bool dispatching = false;
};

class FocusTracker : public QObject {
public:
    FocusTracker() : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, &FocusTracker::onFocusChanged);
    }

private:
    static Control* focusedControlIn(QWidget* window) {
        QWidget* fw = QApplication::focusWidget();
        if (!fw || fw->window() != window)
            return nullptr;
        return Control::of(fw);
    }

    void onFocusChanged(QWidget*, QWidget* now) {
        Control* c = Control::of(now);
        if (!c)
            return; // focus on a widget that is no control (a message box button): nothing to raise
        QWidget* window = c->widget()->window();
        WindowFocus& state = m_windows[window];
        if (state.dispatching)
            return; // the loop below looks at the focus again when the handler returns
        state.dispatching = true;
        const QPointer<QWidget> guardWindow(window);
        // A handler may move the focus again; follow it a bounded number of times.
        for (int round = 0; round < 8 && guardWindow; ++round) {
            Control* target = focusedControlIn(window);
            Control* previous = state.current ? Control::of(state.current) : nullptr;
            if (!target || target == previous)
                break;
            QPointer<QWidget> targetWidget(target->widget());
            state.current = nullptr;
            if (previous)
                previous->raiseLostFocus();
            if (!guardWindow || !targetWidget || focusedControlIn(window) != target)
                continue; // LostFocus sent the focus elsewhere; the receiving control never got it
            state.current = targetWidget;
            target->raiseGotFocus();
        }
        // A window closed by a handler leaves no entry behind: another window made later at the
        // same address starts afresh.
        if (guardWindow)
            state.dispatching = false;
        else
            m_windows.erase(window);
        pruneClosedWindows();
    }

    void pruneClosedWindows() {
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (!it->second.current && !it->second.dispatching)
                it = m_windows.erase(it);
            else
                ++it;
        }
    }

    // Node-based: the entry of a window whose dispatch is under way stays where it is while the
    // handlers it raises bring other windows in (a dialog shown from LostFocus), and pruning
    // never removes an entry that is dispatching.
    std::unordered_map<QWidget*, WindowFocus> m_windows;
};

} // namespace

void ensureFocusTracking() {
    static QPointer<FocusTracker> tracker;
    if (!tracker && qApp)
        tracker = new FocusTracker;
}

bool keepSelectionForMenuBar(QWidget* editor, QEvent* e) {
    if (e->type() != QEvent::FocusOut || static_cast<QFocusEvent*>(e)->reason() != Qt::MenuBarFocusReason)
        return false;
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(editor, &out);
    return true;
}

} // namespace vbf
