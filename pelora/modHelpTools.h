#pragma once
// The commands of the Help and Tools menus that the main window's menu handlers call: help topics,
// the local and web FAQ pages, the web site's pages, the calculator, the options dialog and the
// about box, and the texts of the about box and the splash.
#include <QString>

namespace modHelpTools {

// The quick-start help topic.
constexpr int QuickInductionHelpContext = 100;

// Opens the help file (`gHelpFile`, which must be set) through the main window's common dialog
// with a help command and context. When the help engine cannot show it (no browser), the user is
// told with the engine's own description and the exclamation icon; false then.
bool ShowHelpTopic(int command, int context);

// Help > contents and search. Without a help file: an information message.
void ShowHelpFinder();
// Help > quick start, and a new data file's first showing: the quick-start topic. Without a help
// file nothing is said; a topic that cannot be shown is told as every help call tells it.
void ShowQuickInduction();

// Help > FAQ: the page "faq.htm" in the program's folder (beside the program, not the data folder).
void OpenLocalFAQ();
// The web site's pages: the product's home page, the FAQ page there, and the maker's home page.
void OpenLumarinHomePage();
void OpenFAQsOnWebsite();
void OpenMakerHomePage();

// Tools > calculator: the desktop's calculator, or a message that none is installed.
void StartCalculator();
// The message shown when no calculator program is installed.
QString NoCalculatorMessage();

// Tools > options: shows the options dialog; true when the number of days announced ahead changed
// (the caller then refreshes the due-transaction alert of the finance-of-the-day view).
bool ShowOptions();

// Help > about.
void ShowAbout();

// The about box's and the splash's version line ("版本:1.58").
QString ProgramVersionText();
// The maker's notice of the about box and the splash.
QString NoticeText();
// The support mail address of the about box.
QString SupportMailAddress();
// This machine's system information, as the about box shows it.
QString SystemInformationText();

} // namespace modHelpTools
