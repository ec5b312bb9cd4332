// Docking of controls along the top and bottom edges of their container (Control::setAlign).
#include "platform/forms/Control.h"

#include "platform/forms/FormsError.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <vector>

namespace vbf {

namespace {

// Kept as a child of the widget that holds the docked controls: places them whenever the holder
// or one of them changes size or visibility.
class DockLayout : public QObject {
public:
    // The layout is a child of the holder, so it is destroyed with it, and it filters the holder's
    // own events so that a resize, show or hide of the container places the docked controls again.
    explicit DockLayout(QWidget* host) : QObject(host), m_host(host) {
        setObjectName(QStringLiteral("vbf.dock"));
        host->installEventFilter(this);
    }

    // Looks for the layout by its object name among direct children only, so all docked controls
    // of one holder share one list and one placing pass; the first dock on a holder creates it.
    static DockLayout* of(QWidget* host) {
        if (auto* d = host->findChild<DockLayout*>(QStringLiteral("vbf.dock"), Qt::FindDirectChildrenOnly))
            return d;
        return new DockLayout(host);
    }

    // Undocking first keeps one entry per control when its Align changes, for example from Top to
    // Bottom; the entry then goes to the end, so the control is placed inside those docked before
    // it.
    void dock(QWidget* w, int align) {
        undock(w);
        m_docked.push_back({w, align});
        w->installEventFilter(this);
        place();
    }

    void undock(QWidget* w) {
        // Also drops entries whose widget was destroyed, because the QPointer turned null, so the
        // list does not keep dead entries.
        std::erase_if(m_docked, [w](const Entry& e) { return !e.widget || e.widget == w; });
        w->removeEventFilter(this);
    }

    // Top controls stack down from y = 0 in list order and bottom controls stack up from the
    // holder's height; each spans the full width and keeps its own height. For example, with a
    // holder 300 high, a top 20, a bottom 30 and a top 25 land at 0, 270 and 20.
    void place() {
        // setGeometry sends Resize and Move events to the docked widgets, which this filter sees;
        // the flag stops that re-entrant call from placing again.
        if (m_placing)
            return;
        m_placing = true;
        int top = 0, bottom = m_host->height();
        for (const Entry& e : m_docked) {
            if (!e.widget || e.widget->isHidden())
                continue;
            const int h = e.widget->height();
            if (e.align == vbAlignTop) {
                e.widget->setGeometry(0, top, m_host->width(), h);
                top += h;
            } else {
                bottom -= h;
                e.widget->setGeometry(0, bottom, m_host->width(), h);
            }
        }
        m_placing = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
            // A Move of a docked control is ignored, since placing moves them itself; every other
            // listed event, and any event of the holder, places again.
            if (watched == m_host || e->type() != QEvent::Move)
                place();
            break;
        default: break;
        }
        // Returning false lets the watched widgets still get every event.
        return false;
    }

private:
    struct Entry {
        QPointer<QWidget> widget;
        int align;
    };
    QWidget* m_host;
    std::vector<Entry> m_docked;
    bool m_placing = false;
};

} // namespace

void Control::setAlign(int align) {
    // Only None, Top and Bottom are accepted.
    if (align != vbAlignNone && align != vbAlignTop && align != vbAlignBottom)
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的属性值：Align = %1").arg(align));
    QWidget* host = m_self->parentWidget();
    m_align = align;
    // A control without a parent widget has nothing to dock in, so the value is only recorded.
    if (!host)
        return;
    DockLayout* layout = DockLayout::of(host);
    if (align == vbAlignNone)
        layout->undock(m_self);
    else
        layout->dock(m_self, align);
}

} // namespace vbf
