#pragma once
// The timer control: raises Timer every Interval milliseconds while Enabled and Interval > 0.
#include <QObject>
#include <QTimer>

namespace vbf {

class TimerControl : public QObject {
    Q_OBJECT
public:
    explicit TimerControl(QObject* parent = nullptr);
    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int Index() const { return m_index; }
    void setIndex(int i) { m_index = i; }
    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }

signals:
    void Timer();

private:
    void apply();
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
    int m_index = -1;
};

} // namespace vbf
