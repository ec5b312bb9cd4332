#include "platform/forms/Focus.h"

#include "platform/forms/Control.h"

#include <QApplication>
#include <QHash>
#include <QObject>
#include <QPointer>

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
        if (guardWindow)
            m_windows[window].dispatching = false;
        pruneClosedWindows();
    }

    void pruneClosedWindows() {
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (!it.value().current && !it.value().dispatching)
                it = m_windows.erase(it);
            else
                ++it;
        }
    }

    QHash<QWidget*, WindowFocus> m_windows;
};

} // namespace

void ensureFocusTracking() {
    static QPointer<FocusTracker> tracker;
    if (!tracker && qApp)
        tracker = new FocusTracker;
}

} // namespace vbf

