#pragma once
// The application object: program folder, title, version numbers, help file, the main window,
// one running copy per user (PrevInstance), and the raw command line.
#include <QString>

class QWidget;

namespace vbf {

class App {
public:
    // Folder of the running program, without a trailing separator.
    static QString Path();
    // Program file name without extension.
    static QString EXEName();
    static QString Title();
    static void setTitle(const QString& title);
    static QString ProductName();
    static QString CompanyName();
    static int Major();
    static int Minor();
    static int Revision();
    // Sets ProductName, CompanyName and the version numbers (the program does it at start-up).
    static void setVersionInfo(const QString& productName, const QString& companyName, int major, int minor, int revision);
    static QString HelpFile();
    static void setHelpFile(const QString& path);

    // True when another copy of the program already runs for this user. The first call claims the
    // per-user lock named after the application; the answer stays the same for the process.
    static bool PrevInstance();

    // Loads Qt's own Simplified Chinese translations (the file, print and message dialogs, the
    // text boxes' context menus), so that every window Qt draws speaks the program's language.
    // Once per process; false when the translations are not installed (Qt then speaks English).
    static bool installQtTranslations();

    // The window that owns modal dialogs shown without an explicit owner.
    static QWidget* mainWindow();
    static void setMainWindow(QWidget* w);
};

// The command line after the program name, unparsed, quotes kept.
QString Command();
// Sets the text Command() returns (the program's main passes its arguments in; tests set it).
void setCommandLine(const QString& text);
// Rebuilds the raw text from main's arguments: the arguments joined by one blank, each kept as it
// arrived (quotes the shell removed cannot be recovered; arguments with blanks are quoted again).
QString commandLineFromArgs(int argc, char** argv);

} // namespace vbf
