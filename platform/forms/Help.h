#pragma once
// The help seam: opening a help topic by context number. The program's help is a folder of HTML
// pages next to the help file's name ("Pelora.hlp" stands for the folder "Pelora.help" holding
// "<context>.html" and "index.html"); a test installs its own seam to see what was asked.
#include <QString>

namespace vbf {

class HelpSeam {
public:
    virtual ~HelpSeam() = default;
    // command: cdlHelpContext (1) opens the topic `context`, cdlHelpContents/cdlHelpFinder the index.
    virtual void showHelp(const QString& helpFile, int command, int context) = 0;
};

// The default seam opens the page with the desktop's browser and raises errHelpFailed (32751) when
// nothing could open it.
HelpSeam& helpSeam();
// Installs a seam (nullptr: the default again); returns the previous one.
HelpSeam* setHelpSeam(HelpSeam* seam);

// The page the default seam opens for a help file and context (0: the index page).
QString helpPagePath(const QString& helpFile, int context);

} // namespace vbf
