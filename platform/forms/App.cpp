/*
 * Keeps the application's process-wide properties (title, version data, help file, main window,
 * command line and the single-copy lock) in one record built on first use and reached through
 * state(). The App statics only read and write that record. PrevInstance claims a per-user lock
 * file on its first call and caches the answer for the rest of the process. installQtTranslations
 * loads Qt's translations once. The command-line text is stored by setCommandLine and read back by
 * Command.
 */
#include "platform/forms/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>
#include <memory>

namespace vbf {

namespace {
struct AppState {
    QString title;
    QString productName;
    QString companyName;
    int major = 0, minor = 0, revision = 0;
    QString helpFile;
    QPointer<QWidget> mainWindow;
    QString commandLine;
    // Held for the whole process, because destroying the QLockFile would release the lock that
    // marks this copy as running.
    std::unique_ptr<QLockFile> instanceLock;
    // After the first PrevInstance call, 0 means this copy took the lock and 1 means it could not.
    int prevInstance = -1; // -1 not asked yet
};

// A function-local static is built on first call, so no App accessor depends on the order in which
// globals are initialised.
AppState& state() {
    static AppState s;
    return s;
}
} // namespace

QString App::Path() { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

QString App::EXEName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString App::Title() {
    const QString& t = state().title;
    // An empty title, including the initial one, falls back to the Qt application name.
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

void App::setTitle(const QString& title) { state().title = title; }
QString App::ProductName() { return state().productName; }
QString App::CompanyName() { return state().companyName; }
int App::Major() { return state().major; }
int App::Minor() { return state().minor; }
int App::Revision() { return state().revision; }

void App::setVersionInfo(const QString& productName, const QString& companyName, int major, int minor, int revision) {
    AppState& s = state();
    s.productName = productName;
    s.companyName = companyName;
    s.major = major;
    s.minor = minor;
    s.revision = revision;
}

QString App::HelpFile() { return state().helpFile; }
void App::setHelpFile(const QString& path) { state().helpFile = path; }

bool App::installQtTranslations() {
    // The static's initialiser runs only once, even with concurrent callers, so later calls return
    // the first result without loading again.
    static const bool installed = [] {
        // "qt_zh_CN" names the catalogues of every Qt module installed (qtbase's dialogs among them).
        auto* translator = new QTranslator(QCoreApplication::instance());
        const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
        if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        return QCoreApplication::installTranslator(translator);
    }();
    return installed;
}

bool App::PrevInstance() {
    AppState& s = state();
    if (s.prevInstance < 0) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // The runtime directory may not exist yet, and the lock file cannot be created without it.
        QDir().mkpath(dir);
        s.instanceLock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + QCoreApplication::applicationName() +
                                                     QStringLiteral(".instance.lock"));
        s.instanceLock->setStaleLockTime(0); // a lock left by a crashed copy is stale once its process is gone
        // A timeout of 0 returns at once. Any failure to take the lock, not only a lock held by
        // another copy, is recorded as a previous instance.
        s.prevInstance = s.instanceLock->tryLock(0) ? 0 : 1;
    }
    return s.prevInstance == 1;
}

// The QPointer in the state yields null once the window has been destroyed.
QWidget* App::mainWindow() { return state().mainWindow; }
void App::setMainWindow(QWidget* w) { state().mainWindow = w; }

QString Command() { return state().commandLine; }
void setCommandLine(const QString& text) { state().commandLine = text; }

QString commandLineFromArgs(int argc, char** argv) {
    QStringList parts;
    // Starts at 1 to skip the program name. Example: the arguments a b (one argument containing a
    // blank) and x give "a b" x.
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        // An argument that already begins with a quote is left as it is, so it is not quoted
        // twice.
        if (a.contains(QLatin1Char(' ')) && !a.startsWith(QLatin1Char('"')))
            a = QLatin1Char('"') + a + QLatin1Char('"');
        parts << a;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace vbf
