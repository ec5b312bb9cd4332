#pragma once
// Program entry and start-up: one running copy per user, the splash, the global state, the main
// window, and the data file to start with.
#include <QString>
#include <QStringList>

#include <functional>

namespace modStart {

// The program's version, handed to the data-file library (which accepts or refuses files by it).
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 0;
inline constexpr int kRevision = 0;

// The whole program: makes the application object, runs start-up and then the event loop.
int Main(int argc, char** argv);

// Start-up inside an existing application object: false when the program must end at once (a
// second copy, or the user chose to quit instead of opening a file).
bool Start();

// Gives the global state its initial values (environment, date format, none values).
void InitGlobals();

// Opens or creates the data file to start with; newFile becomes true when it created one.
// Afterwards a file is open, or the user chose to quit and the main window is unloaded.
void OpenFileAtStart(bool& newFile);

// The data file named when the program was started (empty: none); tests set it.
void setCommandPath(const QString& path);
QString commandPath();
// Copies the sample file made with the program into the data folder, once.
void InstallSampleFile();

// The path of the data file to open from the program's arguments: one argument is the path (a
// path with blanks arrives whole when quoted); several unquoted pieces are joined by one blank.
QString PathFromArguments(const QStringList& args);
// Another data folder than the user's (tests), and whether unloading the main window ends the
// event loop (tests keep theirs).
void setDataFolder(const QString& folder);
void setQuitOnUnload(bool on);
bool quitOnUnload();

// Told the name of each start-up step as it ends ("splash", "globals", "window made", "window
// loaded", "window shown", "file opened", "file set up"), for a caller that times them; none by
// default.
void setStepObserver(std::function<void(const char* step)> observer);

// The user's data folder (the place of the default file and the sample), with a closing separator.
QString DataFolder();

} // namespace modStart
