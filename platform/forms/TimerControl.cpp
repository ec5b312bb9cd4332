#include "platform/forms/TimerControl.h"

namespace vbf {

TimerControl::TimerControl(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &TimerControl::Timer);
}

void TimerControl::setInterval(int ms) {
    m_interval = std::max(0, ms);
    apply();
}

void TimerControl::setEnabled(bool on) {
    m_enabled = on;
    apply();
}

// Setting Interval or Enabled restarts the count, as the forms runtime does.
void TimerControl::apply() {
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

} // namespace vbf
