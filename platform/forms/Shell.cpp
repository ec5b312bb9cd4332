/*
 * Opens URLs and paths with the desktop and starts helper programs. OpenURL first normalises its
 * target into a URL string. It then hands that string to the installed opener, or to
 * QDesktopServices when none is installed. The helper programs are found by searching the
 * executable path for a fixed list of names.
 */
#include "platform/forms/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vbf {

namespace {
UrlOpener& installedOpener() {
    // Empty until setUrlOpener installs one; shared by every call.
    static UrlOpener opener;
    return opener;
}

QString normalised(const QString& target) {
    const QUrl url(target);
    // A scheme of one letter is a drive letter, as in "C:\docs\a.htm", so that target is treated
    // as a local path instead.
    if (url.scheme().size() > 1)
        return url.toString();
    // Backslashes become slashes first, so "C:\docs\a.htm" becomes a file URL for C:/docs/a.htm.
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(target)).toString();
}
} // namespace

bool OpenURL(const QString& target) {
    const QString url = normalised(target);
    // An empty std::function converts to false, so the desktop opener is used.
    if (const UrlOpener& o = installedOpener())
        return o(url);
    return QDesktopServices::openUrl(QUrl(url));
}

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = installedOpener();
    installedOpener() = std::move(opener);
    return previous;
}

namespace {
QString firstInstalled(std::initializer_list<const char*> names) {
    // Names are tried in list order; the first one found wins.
    for (const char* name : names) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// An empty program fails without trying to launch; the program is started detached, with no
// arguments.
bool startProgram(const QString& program) { return !program.isEmpty() && QProcess::startDetached(program, {}); }
} // namespace

QString calculatorProgram() {
    return firstInstalled({"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"});
}

bool StartCalculator() { return startProgram(calculatorProgram()); }

QString systemInfoProgram() {
    return firstInstalled({"gnome-system-monitor", "kinfocenter", "hardinfo", "mate-system-monitor", "xfce4-taskmanager"});
}

bool StartSystemInfo() { return startProgram(systemInfoProgram()); }

} // namespace vbf
