#pragma once
// Opening web pages, mail links and local pages with the desktop's programs, and starting a
// calculator. Opening goes through a replaceable opener so that tests see what would be opened.
#include <QString>
#include <functional>

namespace vbf {

// Opens "http://...", "mailto:..." or "file:///..." (a plain path is taken as a local file).
// Returns false when nothing could open it.
bool OpenURL(const QString& target);

using UrlOpener = std::function<bool(const QString& url)>;
// Installs an opener (an empty one: the desktop's again); returns the previous one.
UrlOpener setUrlOpener(UrlOpener opener);

// Starts the first calculator program installed here; false when there is none.
bool StartCalculator();
// The calculator program that StartCalculator would start (empty when none is installed).
QString calculatorProgram();

// Starts the desktop's system-information program (for the about box); false when there is none.
bool StartSystemInfo();
QString systemInfoProgram();

} // namespace vbf
