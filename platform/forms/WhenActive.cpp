#include "platform/forms/WhenActive.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <utility>

namespace vbf {

namespace {

// Waits, as a child of the widget, for the pop-up to hide or the window to be activated, and
// looks again from the event queue each time: the activation settles (the focus goes back into
// the window) before the command runs.
class ActivationWait final : public QObject {
public:
    ActivationWait(QWidget* widget, std::function<void()> run) : QObject(widget), m_run(std::move(run)) { later(); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            later();
        }
        return false;
    }

private:
    void later() {
        QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }

    void look() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->installEventFilter(this);
            return;
        }
        QWidget* window = static_cast<QWidget*>(parent())->window();
        if (!window->isActiveWindow()) {
            window->installEventFilter(this);
            return;
        }
        // The command may close the widget's window: this waiter leaves it first.
        std::function<void()> run = std::move(m_run);
        setParent(nullptr);
        const std::unique_ptr<ActivationWait> self(this);
        run();
    }

    std::function<void()> m_run;
};

} // namespace

void whenActive(QWidget* widget, std::function<void()> run) {
    if (widget && run)
        new ActivationWait(widget, std::move(run));
}

} // namespace vbf
