/*
 * Checks the web site for a newer version of the program. fetchLatestVersionInfo downloads the
 * version file while the main window is disabled and a wait window is shown;
 * ParseLatestVersionInfo splits the text into lines and fields, JudgeLatestVersion turns it into a
 * verdict, and CheckLatestVersion shows the message or the new-version dialog for that verdict.
 * The site's address comes from the General/WebHost setting through WebHost and WebSiteAddress,
 * which the Help menu's page commands use as well.
 */
#include "pelora/modLatestVersion.h"

#include "pelora/frmCheckLatestVersionMessage.h"
#include "pelora/frmHasNewVersion.h"
#include "pelora/modDialogText.h"
#include "pelora/modGlobal.h"
#include "pelora/modSettings.h"
#include "platform/forms/App.h"
#include "platform/forms/Inet.h"
#include "platform/forms/Shell.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace modLatestVersion {

namespace {

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// On a conversion error the value is left unassigned and false is returned.
bool toWholeNumber(const QString& text, int& value)
{
    try {
        value = rt::CLng(rt::Variant(text));
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

LatestVersionInfo ParseLatestVersionInfo(const QString& text)
{
    LatestVersionInfo info;
    // line counts the lines already ended; stop marks where the release notes begin and stays at
    // the end of the text when there are no notes.
    int line = 0;
    qsizetype stop = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isLineBreak(c)) {
            // The first non-break character after six ended lines starts the notes. Example:
            // "T\r\n1\r\n58\r\n0\r\nA\r\nB\r\nnotes" fills fields 0 to 5 and sets stop at the "n"
            // of "notes".
            if (line >= 6) {
                stop = i;
                break;
            }
            info.fields[line] += c;
        } else if (i + 1 == text.size() || !isLineBreak(text.at(i + 1))) {
            ++line;  // the last break of a run ends the line
        }
    }
    // Evaluation stops at the first field that does not convert, so later fields are not read and
    // stay 0.
    const bool numbers = toWholeNumber(info.fields[1], info.major) && toWholeNumber(info.fields[2], info.minor)
                         && toWholeNumber(info.fields[3], info.revision);
    info.newsURL = info.fields[4];
    info.downloadURL = info.fields[5];
    // With six lines or fewer, stop is the text's size and the notes are empty.
    info.releaseNotes = text.mid(stop);
    info.valid = info.fields[0] == LatestVersionInfoTitle && numbers && !info.newsURL.isEmpty()
                 && !info.downloadURL.isEmpty();
    return info;
}

bool IsNewerVersion(int fileMajor, int fileMinor, int fileRevision, int appMajor, int appMinor, int appRevision)
{
    // Compared part by part, most significant first: 2.0.0 against 1.9.9 is newer because 2 > 1;
    // 1.58.0 against 1.58.0 reaches the revision, where 0 > 0 is false, so it is not newer.
    if (fileMajor != appMajor)
        return fileMajor > appMajor;
    if (fileMinor != appMinor)
        return fileMinor > appMinor;
    return fileRevision > appRevision;
}

Verdict JudgeLatestVersion(const QString& text, int appMajor, int appMinor, int appRevision, LatestVersionInfo* info)
{
    // Nothing arrived; info is then left as the caller passed it.
    if (text.isEmpty())
        return Verdict::NoAnswer;
    const LatestVersionInfo read = ParseLatestVersionInfo(text);
    // info is filled even when the file is not valid.
    if (info)
        *info = read;
    if (!read.valid)
        return Verdict::Damaged;
    return IsNewerVersion(read.major, read.minor, read.revision, appMajor, appMinor, appRevision)
               ? Verdict::NewVersion
               : Verdict::UpToDate;
}

QString UpToDateMessage()
{
    return QStringLiteral("您当前使用的") + gAppTitle + QStringLiteral("软件已经是最新版本！");
}

QString CannotCheckMessage(Verdict why)
{
    // Every verdict other than NoAnswer is given the reason of a missing or damaged file.
    const QString reason = why == Verdict::NoAnswer ? QStringLiteral("未连接到因特网或不能连接相关服务器。")
                                                    : QStringLiteral("服务器上相关文件不存在或已被破坏。");
    return modDialogText::FailureMessage(
        QStringLiteral("无法从网上获取") + gAppTitle + QStringLiteral("软件最新版本信息。"), reason);
}

bool IsWebLink(const QString& url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void OpenWebLink(const QString& url)
{
    if (IsWebLink(url))
        vbf::OpenURL(url.trimmed());
}

QString WebHost()
{
    // The setting is trimmed before the test, so a host of only spaces also counts as empty and is
    // replaced by the default.
    QString host = settings::ReadString(WebHostSection, WebHostKey, DefaultWebHost).trimmed();
    if (host.isEmpty()) {
        settings::TrySave(WebHostSection, WebHostKey, DefaultWebHost);
        host = DefaultWebHost;
    }
    return host;
}

QString WebSiteAddress()
{
    QString host = WebHost();
    while (host.endsWith(u'/'))
        host.chop(1);
    if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return host;
    return QStringLiteral("http://") + host;
}

QString WebPageAddress(const QString& path) { return WebSiteAddress() + path; }

QString LatestVersionInfoAddress() { return WebPageAddress(QStringLiteral("/lumarin/lvi.txt")); }

namespace {

struct Answer {
    QString text;         // empty when nothing arrived
    bool refused = false; // the site answered, but with an error (the file is not there)
};

// The version file as the web site answers. The main window takes no input meanwhile and the wait
// window is shown; both are restored before this returns.
Answer fetchLatestVersionInfo()
{
    QWidget* main = vbf::App::mainWindow();
    // The override cursor set here is restored at the end; the request's errors are caught, so
    // every path reaches the restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (main)
        main->setEnabled(false);
    // Guarded: the user may close the window by its close box while the answer is awaited, which
    // unloads and frees it.
    QPointer<frmCheckLatestVersionMessage> wait = new frmCheckLatestVersionMessage;
    wait->Show(vbf::vbModeless);
    wait->Refresh();

    Answer answer;
    vbf::Inet inet;
    // The request waits at most FetchTimeoutSeconds seconds.
    inet.RequestTimeout = FetchTimeoutSeconds;
    try {
        answer.text = inet.OpenURL(LatestVersionInfoAddress());
    } catch (const rt::Error&) {
        // No connection, no server or no answer in time: nothing arrived. A server that answered
        // with an error status has no such file.
        answer.refused = inet.ResponseCode() != 0;
    }

    if (wait)
        wait->Hide();
    // Pending events run after the wait window is hidden and before it is unloaded; the QPointer
    // tests cover a window the user closed and freed meanwhile.
    QCoreApplication::processEvents();
    if (wait)
        vbf::Unload(wait);
    if (main) {
        main->setEnabled(true);
        main->activateWindow();
        main->setFocus();
        main->update();
    }
    QGuiApplication::restoreOverrideCursor();
    return answer;
}

} // namespace

void CheckLatestVersion()
{
    const Answer answer = fetchLatestVersionInfo();
    LatestVersionInfo info;
    // A refused request is judged damaged without being parsed; otherwise an empty text becomes
    // NoAnswer in JudgeLatestVersion.
    const Verdict verdict =
        answer.refused ? Verdict::Damaged
                       : JudgeLatestVersion(answer.text, vbf::App::Major(), vbf::App::Minor(), vbf::App::Revision(), &info);
    const QString title = gAppTitle;
    switch (verdict) {
    case Verdict::UpToDate:
        rt::MsgBox(UpToDateMessage(), rt::vbOKOnly | rt::vbInformation, title);
        break;
    case Verdict::NewVersion: {
        auto* dialog = new frmHasNewVersion;
        // info was filled by JudgeLatestVersion, which is the only way to reach this verdict.
        dialog->SetPara(info.major, info.minor, info.revision, info.newsURL, info.downloadURL, info.releaseNotes);
        dialog->Show(vbf::vbModal, vbf::App::mainWindow());
        if (!dialog->isUnloaded())
            vbf::Unload(dialog);
        break;
    }
    case Verdict::NoAnswer:
    case Verdict::Damaged:
        rt::MsgBox(CannotCheckMessage(verdict), rt::vbOKOnly | rt::vbExclamation, title);
        break;
    }
}

} // namespace modLatestVersion
