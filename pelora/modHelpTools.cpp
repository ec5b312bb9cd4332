/*
 * Carries out the Help and Tools menu commands. Help topics go through a common dialog; the local
 * FAQ and the web pages go to the desktop's URL opener; the calculator and the options and about
 * dialogs are started from here. The about-box texts are built from the application object and the
 * system's information. Each help call reports its own failure in a message box, so callers need
 * only its boolean result.
 */
#include "pelora/modHelpTools.h"

#include "pelora/frmAbout.h"
#include "pelora/frmMain.h"
#include "pelora/frmOptions.h"
#include "pelora/modDialogText.h"
#include "pelora/modGlobal.h"
#include "pelora/modLatestVersion.h"
#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Shell.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

namespace modHelpTools {

namespace {
// The line break used in every multi-line message and in the joined system-information text.
const QString CRLF = QStringLiteral("\r\n");
} // namespace

bool ShowHelpTopic(int command, int context)
{
    try {
        frmMain* f = MainWindow();
        // A local dialog stands in when there is no main window or it has no dialog at index 0, so
        // help can still be shown; the local one lives only until this function returns.
        vbf::CommonDialog local;
        vbf::CommonDialog* dlg = f && f->dlgPelora.exists(0) ? f->dlgPelora(0) : &local;
        // With CancelError set, a failure of ShowHelp arrives as an rt::Error, which the catch
        // below turns into the message box and a false result.
        dlg->CancelError = true;
        dlg->HelpCommand = command;
        dlg->HelpContext = context;
        dlg->HelpFile = gHelpFile;
        dlg->ShowHelp();
        return true;
    } catch (const rt::Error& error) {
        rt::MsgBox(error.description(), rt::vbOKOnly | rt::vbExclamation, gAppTitle);
        return false;
    }
}

void ShowHelpFinder()
{
    // Tested here because ShowHelpTopic itself does not check for an empty help file.
    if (gHelpFile.isEmpty()) {
        rt::MsgBox(QStringLiteral("该程序的这个版本无对应的帮助文件。请与程序开发商联系。"),
                   rt::vbOKOnly | rt::vbInformation, gAppTitle);
        return;
    }
    // The finder command takes context 0; a topic that cannot be shown is reported inside
    // ShowHelpTopic.
    ShowHelpTopic(vbf::cdlHelpFinder, 0);
}

void ShowQuickInduction()
{
    // The topic is offered, not required: without a help file nothing is said.
    if (!gHelpFile.isEmpty())
        ShowHelpTopic(vbf::cdlHelpContext, QuickInductionHelpContext);
}

// The page comes with the program, beside it (gAppPath is the user's data folder here).
void OpenLocalFAQ()
{
    vbf::OpenURL(QUrl::fromLocalFile(QDir(vbf::App::Path()).filePath(QStringLiteral("faq.htm"))).toString());
}

void OpenLumarinHomePage() { vbf::OpenURL(modLatestVersion::WebPageAddress(QStringLiteral("/lumarin/"))); }

void OpenFAQsOnWebsite() { vbf::OpenURL(modLatestVersion::WebPageAddress(QStringLiteral("/lumarin/faq.htm"))); }

void OpenMakerHomePage() { vbf::OpenURL(modLatestVersion::WebPageAddress(QStringLiteral("/"))); }

QString NoCalculatorMessage()
{
    return QStringLiteral("不能启动计算器程序。") + CRLF + CRLF
           + QStringLiteral("可能是本机未安装计算器程序。您可以用系统的软件管理程序安装一个计算器程序")
           + QStringLiteral("（例如 gnome-calculator、kcalc、galculator 或 xcalc）后再试。");
}

void StartCalculator()
{
    // An empty program name means no calculator was found, so the not-installed message is shown
    // and nothing is started.
    const QString program = vbf::calculatorProgram();
    if (program.isEmpty()) {
        rt::MsgBox(NoCalculatorMessage(), rt::vbOKOnly | rt::vbExclamation, gAppTitle);
        return;
    }
    // A program that was found but still fails to start is named in the message, first by file
    // name and then by full path.
    if (!vbf::StartCalculator())
        rt::MsgBox(QStringLiteral("不能启动计算器程序") + QFileInfo(program).fileName()
                       + QStringLiteral("。可能原因是：") + CRLF + CRLF
                       + QStringLiteral("程序文件不能运行：") + program,
                   rt::vbOKOnly | rt::vbExclamation, gAppTitle);
}

bool ShowOptions()
{
    // A new dialog is made on each call; the modal Show returns only once the dialog is closed.
    auto* dialog = new frmOptions;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    // Read before the dialog is unloaded below, while the object is still in hand.
    const bool changed = dialog->RemindAdvanceDaysSettingChanged;
    // The dialog may have unloaded itself while closing; only if it has not is it unloaded here.
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return changed;
}

void ShowAbout()
{
    auto* dialog = new frmAbout;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
}

QString ProgramVersionText()
{
    return modDialogText::AboutVersionText(vbf::App::Major(), vbf::App::Minor(), vbf::App::Revision());
}

QString NoticeText()
{
    return QStringLiteral("本软件受著作权法保护。版权所有 (C) ") + vbf::App::CompanyName()
           + QStringLiteral("。未经许可，不得复制或传播本软件的全部或部分。");
}

QString SupportMailAddress() { return QStringLiteral("support@lumarin.example"); }

QString SystemInformationText()
{
    QStringList lines;
    lines << QStringLiteral("操作系统：") + QSysInfo::prettyProductName();
    lines << QStringLiteral("内核：") + QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    lines << QStringLiteral("处理器架构：") + QSysInfo::currentCpuArchitecture();
    lines << QStringLiteral("计算机名：") + QSysInfo::machineHostName();
    // primaryScreen can be null when there is no screen; the screen line is then left out and the
    // other lines are still given.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        lines << QStringLiteral("屏幕：") + QString::number(size.width()) + QStringLiteral(" × ")
                     + QString::number(size.height()) + QStringLiteral(" 像素，")
                     + QString::number(qRound(screen->logicalDotsPerInch())) + QStringLiteral(" DPI");
    }
    lines << QStringLiteral("区域设置：") + QLocale::system().name();
    lines << QStringLiteral("Qt 版本：") + QString::fromLatin1(qVersion());
    // The lines are joined by CRLF, with no break after the last one.
    return lines.join(CRLF);
}

} // namespace modHelpTools
