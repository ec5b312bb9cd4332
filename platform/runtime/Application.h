#pragma once
// The application object of a program on this platform. An error that escapes an event handler
// (a click, a key, a timer, a slot run by either) ends in the error trap instead of ending the
// program: the event is dropped, the trap tells the user, and the program goes on with its data as
// the failed step left it. A program sets its own trap to treat errors it knows (a damaged data
// file, say); the default trap shows the error's number and description.
#include <QApplication>

#include <exception>
#include <functional>

namespace rt {

using ErrorTrap = std::function<void(const std::exception&)>;

// Sets the trap; gives back the one it replaces. An empty trap restores the default.
ErrorTrap setErrorTrap(ErrorTrap trap);
// Runs the trap on an error (what notify does with an error escaping a handler).
void trapError(const std::exception& error);
// The default trap's message for an error: "运行时错误 'N':" and the description.
QString unhandledErrorText(const std::exception& error);

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace rt
