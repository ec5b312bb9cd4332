/*
 * Shows help through a replaceable seam: helpSeam returns the installed seam, or else a default
 * that opens a local HTML page with the system's URL handler. Each help file's pages sit in a
 * folder beside it, one page per context number plus an index page.
 */
#include "platform/forms/Help.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Shell.h"

#include <QFileInfo>
#include <QUrl>

namespace vbf {

namespace {
class DefaultHelpSeam : public HelpSeam {
public:
    // Quit does nothing. Only a context command uses its number and every other command shows the
    // index; a missing context page also falls back to the index.
    void showHelp(const QString& helpFile, int command, int context) override {
        if (command == cdlHelpQuit)
            return;
        QString page = helpPagePath(helpFile, command == cdlHelpContext ? context : 0);
        if (!QFileInfo::exists(page))
            page = helpPagePath(helpFile, 0);
        // Nothing visible happens when no program opens the page: the caller is told, to say so.
        if (!OpenURL(QUrl::fromLocalFile(page).toString()))
            raiseForms(errHelpFailed, QStringLiteral("无法显示帮助：没有能够打开帮助网页的浏览器。请安装一个网页浏览器后再试。"));
    }
};

HelpSeam* g_installed = nullptr;
} // namespace

HelpSeam& helpSeam() {
    static DefaultHelpSeam fallback;
    return g_installed ? *g_installed : fallback;
}

HelpSeam* setHelpSeam(HelpSeam* seam) {
    HelpSeam* previous = g_installed;
    // The previous seam is returned so that a caller can restore it; installing null brings back
    // the default.
    g_installed = seam;
    return previous;
}

QString helpPagePath(const QString& helpFile, int context) {
    const QFileInfo fi(helpFile);
    // For example, "/docs/app.hlp" with context 12 gives "/docs/app.help/12.html", and a context
    // of 0 or below gives "index.html".
    const QString folder = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".help");
    return folder + QLatin1Char('/') + (context > 0 ? QString::number(context) : QStringLiteral("index")) +
           QStringLiteral(".html");
}

} // namespace vbf
