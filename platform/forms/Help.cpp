#include "platform/forms/Help.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Shell.h"

#include <QFileInfo>
#include <QUrl>

namespace vbf {

namespace {
class DefaultHelpSeam : public HelpSeam {
public:
    void showHelp(const QString& helpFile, int command, int context) override {
        if (command == cdlHelpQuit)
            return;
        QString page = helpPagePath(helpFile, command == cdlHelpContext ? context : 0);
        if (!QFileInfo::exists(page))
            page = helpPagePath(helpFile, 0);
        OpenURL(QUrl::fromLocalFile(page).toString());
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
    g_installed = seam;
    return previous;
}

QString helpPagePath(const QString& helpFile, int context) {
    const QFileInfo fi(helpFile);
    const QString folder = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".help");
    return folder + QLatin1Char('/') + (context > 0 ? QString::number(context) : QStringLiteral("index")) +
           QStringLiteral(".html");
}

} // namespace vbf
