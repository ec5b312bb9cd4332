#pragma once
// Implementation of routeKeyEvent (declared with the controls that use it).
#include "platform/forms/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vbf {

namespace detail {
// Set while a replaced key is delivered, so that it is not routed a second time.
inline bool& replayingKey() {
    static thread_local bool replaying = false;
    return replaying;
}
} // namespace detail

template <class C>
bool routeKeyEvent(C* control, QObject* target, QEvent* e) {
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || detail::replayingKey())
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const int original = keyCodeOf(ke);
    int code = original;
    const int shift = shiftOf(ke->modifiers());
    if (e->type() == QEvent::KeyRelease) {
        emit control->KeyUp(code, shift);
        return original != 0 && code == 0;
    }
    emit control->KeyDown(code, shift);
    if (original != 0 && code == 0)
        return true;
    const int typed = keyAsciiOf(ke);
    if (typed == 0 || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    int ascii = typed;
    emit control->KeyPress(ascii);
    if (ascii == 0)
        return true;
    if (ascii != typed) {
        QKeyEvent replaced(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(QChar(ascii)));
        detail::replayingKey() = true;
        QCoreApplication::sendEvent(target, &replaced);
        detail::replayingKey() = false;
        return true;
    }
    return false;
}

} // namespace vbf
