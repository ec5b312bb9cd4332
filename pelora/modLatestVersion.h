#pragma once
// Help > check latest version: fetches "/lumarin/lvi.txt" from the program's web site, reads it,
// compares its version with the running program's, and says that the program is up to date,
// opens the new-version dialog, or tells why nothing could be learnt.
//
// The web site's host is the setting General/WebHost ("host" or "host:port", or a whole address
// beginning with "http://" or "https://"); the web pages of the Help menu live there as well.
#include <QString>

namespace modLatestVersion {

// The version file's first line, compared exactly.
inline const QString LatestVersionInfoTitle = QStringLiteral("Lumarin Latest Version Info");

// What the version file says. Lines end at any run of CR and LF, so blank lines do not count.
struct LatestVersionInfo {
    QString fields[6];        // lines 1 to 6 as read
    bool valid = false;       // title right, three whole numbers, both links present
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString newsURL;          // line 5
    QString downloadURL;      // line 6
    QString releaseNotes;     // from the first character of line 7 to the end, breaks kept
};

LatestVersionInfo ParseLatestVersionInfo(const QString& text);

// True when the file's version is newer than the program's (an equal version is not).
bool IsNewerVersion(int fileMajor, int fileMinor, int fileRevision, int appMajor, int appMinor, int appRevision);

enum class Verdict {
    NoAnswer,   // nothing arrived: no connection, no server, a failed or timed-out request
    Damaged,    // an answer that is not a sound version file
    UpToDate,
    NewVersion,
};
Verdict JudgeLatestVersion(const QString& text, int appMajor, int appMinor, int appRevision,
                           LatestVersionInfo* info = nullptr);

// The messages of the check (the new-version case opens a dialog instead).
QString UpToDateMessage();
QString CannotCheckMessage(Verdict why);

// Links from the version file are opened only when they are web pages (http: or https: with a
// host): a file of unknown origin must not make the desktop open a local file or a program.
bool IsWebLink(const QString& url);
// Opens a web link through the desktop; anything else opens nothing. Failures are not reported.
void OpenWebLink(const QString& url);

// The web site's address without a trailing "/" (from General/WebHost) and one of its pages.
QString WebSiteAddress();
QString WebPageAddress(const QString& path);
// The setting that names the web site; an empty text falls back to the default, written back.
inline const QString WebHostSection = QStringLiteral("General");
inline const QString WebHostKey = QStringLiteral("WebHost");
inline const QString DefaultWebHost = QStringLiteral("www.lumarin.example");
QString WebHost();

// The address of the version file.
QString LatestVersionInfoAddress();

// Seconds the fetch waits for the web site before it counts as no answer.
constexpr int FetchTimeoutSeconds = 5;

// The whole command: fetch (main window disabled, the wait window shown), judge, answer.
void CheckLatestVersion();

} // namespace modLatestVersion
