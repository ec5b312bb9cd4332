#pragma once
// Shared fixtures of the button tests: a button as a designer or a program makes it, a log
// of what it reports in order (events, property changes, repaints with the status painted),
// and rendering to an image at one device pixel per pixel.
#include "tarnix/TxCommandButton.h"
#include <QEvent>
#include <QImage>
#include <QStringList>
#include <memory>

namespace tarnixtest {

using namespace tarnix;

// Plain colours (&H00BBGGRR) that are easy to tell apart in a rendered image.
inline constexpr OleColor kRed = 0x0000FF;
inline constexpr OleColor kGreen = 0x00FF00;
inline constexpr OleColor kBlue = 0xFF0000;
inline constexpr OleColor kWhite = 0xFFFFFF;
inline constexpr OleColor kBlack = 0x000000;
inline constexpr OleColor kYellow = 0x00FFFF;

inline QRgb rgbOf(OleColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A new control as a designer places it (its name becomes its caption), then put in the
// run-time mode unless asked otherwise.
inline std::unique_ptr<TxCommandButton> newButton(const QString& name = QStringLiteral("txcTest"), int w = 128,
                                                  int h = 27, bool userMode = true) {
    auto b = std::make_unique<TxCommandButton>();
    b->setObjectName(name);
    b->resize(w, h);
    TxAmbient ambient;
    ambient.UserMode = userMode;
    b->SetAmbient(ambient);
    b->InitProperties();
    return b;
}

// Distinct plain colours for every part of the frame, so that each pixel tells which part
// painted it.
inline void useTestColors(TxCommandButton& b) {
    b.SetBackColor(kWhite);
    b.SetBackColor1(kRed);
    b.SetBackColor2(kBlue);
    b.SetBackColor3(kGreen);
    b.SetBorderColor(kBlack);
    b.SetForeColor(kBlack);
    b.SetForeColorDisabled(kYellow);
}

inline QImage render(TxCommandButton& b) {
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Records, in order, each event the button raises, each property change it reports and
// each repaint with the status it showed ("paint:down"). Mouse events note the button and
// the coordinates in the container's units.
class EventLog : public QObject {
public:
    explicit EventLog(TxCommandButton& b) : m_button(b) {
        b.installEventFilter(this);
        QObject::connect(&b, &TxCommandButton::Click, this, [this] { entries << QStringLiteral("Click"); });
        QObject::connect(&b, &TxCommandButton::AccessKeyPress, this,
                         [this](short& k) { entries << QStringLiteral("AccessKeyPress:%1").arg(k); });
        QObject::connect(&b, &TxCommandButton::MouseDown, this,
                         [this](short& bt, short&, float& x, float& y) { mouse("MouseDown", bt, x, y); });
        QObject::connect(&b, &TxCommandButton::MouseMove, this,
                         [this](short& bt, short&, float& x, float& y) { mouse("MouseMove", bt, x, y); });
        QObject::connect(&b, &TxCommandButton::MouseUp, this,
                         [this](short& bt, short&, float& x, float& y) { mouse("MouseUp", bt, x, y); });
        QObject::connect(&b, &TxCommandButton::propertyChanged, this,
                         [this](const QString& n) { entries << QStringLiteral("changed:") + n; });
    }
    QStringList entries;
    QStringList take() { return std::exchange(entries, {}); }
    // Entries without the mouse moves, for sequences where only the transitions matter.
    QStringList withoutMoves() const {
        QStringList out;
        for (const QString& e : entries)
            if (!e.startsWith(QStringLiteral("MouseMove")))
                out << e;
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &m_button && e->type() == QEvent::Paint)
            entries << (m_button.Status() == txcDown ? QStringLiteral("paint:down") : QStringLiteral("paint:up"));
        return false;
    }

private:
    void mouse(const char* name, short button, float x, float y) {
        entries << QStringLiteral("%1:%2@%3,%4").arg(QLatin1String(name)).arg(button).arg(double(x)).arg(double(y));
    }
    TxCommandButton& m_button;
};

} // namespace tarnixtest
