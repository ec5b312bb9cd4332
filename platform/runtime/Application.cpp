/*
 * Keeps one process-wide error trap and a flag that stops the trap from running inside itself.
 * Application::notify catches any std::exception that escapes event delivery and passes it to
 * trapError. trapError calls the trap, or shows the default message box when no trap is set or a
 * trap is already running. An error thrown by the trap is shown in a message box and swallowed.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace rt {

namespace {
ErrorTrap& currentTrap() {
    // A function-local static, made on first use and empty at first; an empty trap means the
    // default message.
    static ErrorTrap trap;
    return trap;
}
bool gInTrap = false;
} // namespace

ErrorTrap setErrorTrap(ErrorTrap trap) {
    ErrorTrap previous = std::move(currentTrap());
    currentTrap() = std::move(trap);
    return previous;
}

QString unhandledErrorText(const std::exception& error) {
    if (const auto* e = dynamic_cast<const rt::Error*>(&error))
        return QStringLiteral("运行时错误 '%1':\r\n\r\n%2").arg(e->number()).arg(e->description());
    return QStringLiteral("运行时错误:\r\n\r\n%1").arg(QString::fromUtf8(error.what()));
}

void trapError(const std::exception& error) {
    // An error raised by the trap itself (its message box, its repair) is only shown: a trap
    // never runs inside itself.
    if (gInTrap || !currentTrap()) {
        try {
            // A failure of the message box itself is swallowed too, so nothing leaves trapError.
            MsgBox(unhandledErrorText(error), vbCritical);
        } catch (...) {
        }
        return;
    }
    gInTrap = true;
    try {
        currentTrap()(error);
    } catch (const std::exception& inner) {
        try {
            MsgBox(unhandledErrorText(inner), vbCritical);
        } catch (...) {
        }
    } catch (...) {
    }
    // Reached after the trap returns or after any exception from it has been caught, so the next
    // error is trapped again.
    gInTrap = false;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        trapError(error);
    }
    // After a trapped error the event is reported as handled.
    return true;
}

} // namespace rt
